// A reading colour chosen from the keyboard alone: on the Colors page of
// the options Space opens the palette of the focused colour button, the
// arrows move the sunken cell, Enter (or Space) takes its colour and the
// button shows it; Escape leaves the colour as it was. The palette took no
// key but Escape, so without a stylus a colour could not be chosen. The
// real program, headless; the button's place from the backend's state
// dump, its colour from the screenshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/library_at_start.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace colour_picker_keys_test {
namespace {

using crawler::Session;
using crawler::State;
using crawler::Tap;

// The library's Menu from its bottom ("Exit", "About", "Delete",
// "Properties...", "Options..."), then the options' third page.
const std::string kColorsPage =
    "key f2\nsettle\nkey up\nkey up\nkey up\nkey up\nkey up\nkey return\nsettle\n"
    "key control+tab\nkey control+tab\nsettle\n";

struct Case {
  const char* name;
  const char* keys;  // with the text colour's palette open
  int red, green, blue;  // the text colour button's face afterwards
};
// The text colour is black, the pen palette's first cell (column 0, row 0);
// a cell's red is 85 times its column, its green 85 times its row, its
// blue 85 times (column / 4 + row / 2).
const Case kCases[] = {
    {"RightAndEnter", "key right\nkey return\n", 85, 0, 0},
    {"DownAndSpace", "key down\nkey space\n", 0, 85, 0},
    // Column 7: red 85 x 7 = 595, 83 in 8 bits; blue 85 x (7 / 4).
    {"LeftWrapsToTheRowsEnd", "key left\nkey return\n", 83, 0, 85},
    {"EscapeKeepsTheColour", "key right\nkey escape\n", 0, 0, 0},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The first shown push button of the page from the top: the text colour's.
const crawler::WindowRecord* TextColourButton(const State& state) {
  const crawler::WindowRecord* first = nullptr;
  for (const crawler::WindowRecord& w : state.windows)
    if (w.className == "BUTTON" && w.visible && w.rect.top > 26 && (first == nullptr || w.rect.top < first->rect.top))
      first = &w;
  return first;
}

class ColourPickerKeys : public programtest::ProgramTestWithParam<Case> {};

TEST_P(ColourPickerKeys, TheArrowsMoveTheCellAndEnterTakesIt) {
  Session session({});
  State library = crawler::LibraryAtStart(session);
  ASSERT_TRUE(library.read);
  const State colours = session.Step(kColorsPage);
  const crawler::WindowRecord* button = TextColourButton(colours);
  ASSERT_NE(button, nullptr) << crawler::Describe(colours);
  const int x = (button->rect.left + button->rect.right) / 2, y = (button->rect.top + button->rect.bottom) / 2;

  testpng::Picture shot;
  session.StepWithShot("key space\nsettle\n" + std::string(GetParam().keys) + "settle\n", &shot);
  ASSERT_GT(shot.width, 0);
  const uint32_t pixel = shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.width) + x];
  const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
  // The screen keeps 5, 6 and 5 bits of the channels.
  EXPECT_NEAR(red, GetParam().red, 8);
  EXPECT_NEAR(green, GetParam().green, 4);
  EXPECT_NEAR(blue, GetParam().blue, 8);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Keys, ColourPickerKeys, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace colour_picker_keys_test
