// A message box whose text is taller than the screen (the "Could not open"
// box of a link to a book whose address runs to some thousands of
// characters) stands between the title bar and the soft-key bar, the keys
// beside it greyed, and its text scrolls: the page keys, Up and Down, Home
// and End, the wheel and the scroll bar at its right edge (its arrows, its
// thumb dragged) bring its end into view, and Enter still answers it. Caught: the box took the whole screen, over
// the title bar and the keys, and its text was cut at the box's foot (the
// last line half drawn), the end of the address lost.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace modal_long_text_test {

using crawler::Session;
using crawler::State;

constexpr char kPage[] = "\\My Documents\\links.html";

// A page whose one link leads to a book that is not there, its address
// some 3,000 characters long and ending in "end_of_the_name.corv".
std::string LongLinkPage() {
  std::string folder;
  while (folder.size() < 3000) folder += "a_very_long_folder_name_that_goes_on_";
  return "<html><head><title>Links</title></head><body><p><a href=\"" + folder +
         "end_of_the_name.corv\">Far away</a></p></body></html>";
}

const crawler::WindowRecord* Shown(const State& state, const std::string& className) {
  for (const crawler::WindowRecord* window : state.VisibleTopLevel())
    if (window->className == className) return window;
  return nullptr;
}

// Whether the shown soft-key bar's keys act (drawn black) or are greyed.
bool KeysAct(const State& state) {
  const crawler::WindowRecord* bar = Shown(state, "menu_worker");
  if (bar == nullptr) return false;
  for (const crawler::WindowRecord& window : state.windows)
    if (window.parent == bar->handle && window.className == "ToolbarWindow32") return window.enabled;
  return false;
}

struct ScreenCase {
  const char* screen;
  const char* golden;  // the box scrolled to its end ("" for none)
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.screen; }

class ModalLongText : public programtest::ProgramTestWithParam<ScreenCase> {};

TEST_P(ModalLongText, TheBoxStaysBesideTheBarsAndItsTextScrolls) {
  const ScreenCase& c = GetParam();
  programtest::WriteHostFile(kPage, LongLinkPage());
  Session session({kPage}, {{"TESSALYN_SCREEN", c.screen}});
  const State page = session.Step("settle\n");
  ASSERT_TRUE(page.read);
  // The link is the page's first line.
  const State box = session.Step("tap 40 40\nsettle\n");
  ASSERT_EQ(box.modal, 1) << crawler::Describe(box);
  const crawler::WindowRecord* shown = Shown(box, "TessalynMessageBox");
  const crawler::WindowRecord* title = Shown(box, "HHTaskBar");
  const crawler::WindowRecord* bar = Shown(box, "menu_worker");
  ASSERT_NE(shown, nullptr) << crawler::Describe(box);
  ASSERT_NE(title, nullptr) << crawler::Describe(box);
  ASSERT_NE(bar, nullptr) << crawler::Describe(box);
  EXPECT_GE(shown->rect.top, title->rect.bottom) << "the box covers the title bar: " << crawler::Describe(box);
  EXPECT_LE(shown->rect.bottom, bar->rect.top) << "the box covers the soft keys: " << crawler::Describe(box);
  EXPECT_TRUE(bar->hit) << crawler::Describe(box);
  EXPECT_FALSE(KeysAct(box)) << crawler::Describe(box);

  // The keys scroll the text, and never answer the box.
  const State scrolled = session.Step("key next\nkey down\nkey up\nkey prior\nkey 35\nsettle\n");
  EXPECT_EQ(scrolled.modal, 1) << crawler::Describe(scrolled);
  if (*c.golden != 0) {
    ASSERT_TRUE(session.Step(programtest::ShotLine(c.golden)).read);
    programtest::ExpectGolden(c.golden, c.golden);
  }
  // A tap on the scroll bar's up arrow (at the top of its right edge, in
  // the box's client area) scrolls it, and answers nothing.
  const int stripX = shown->rect.right - 12;
  const State tapped = session.Step("tap " + std::to_string(stripX) + " " + std::to_string(shown->rect.top + 12) +
                                    "\nwheel 1 " + std::to_string(shown->rect.CentreX()) + " " +
                                    std::to_string(shown->rect.CentreY()) + "\nsettle\n");
  EXPECT_EQ(tapped.modal, 1) << crawler::Describe(tapped);
  // From the top (Home), the thumb dragged down past the strip's foot
  // shows the end again.
  if (*c.golden != 0) {
    const std::string thumb = std::to_string(shown->rect.top + 26);
    const std::string foot = std::to_string(shown->rect.bottom - 20);
    ASSERT_TRUE(session.Step("key 36\ndrag " + std::to_string(stripX) + " " + thumb + " " + std::to_string(stripX) +
                             " " + foot + " 12\nsettle\n" + programtest::ShotLine("dragged.png"))
                    .read);
    programtest::ExpectGolden("dragged.png", c.golden);
  }

  const State answered = session.Step("key return\nsettle\n");
  EXPECT_EQ(answered.modal, 0) << crawler::Describe(answered);
  EXPECT_EQ(Shown(answered, "TessalynMessageBox"), nullptr) << crawler::Describe(answered);
  EXPECT_TRUE(KeysAct(answered)) << crawler::Describe(answered);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Screens, ModalLongText,
                         ::testing::Values(ScreenCase{"240x320", "modal_long_text_end.png"},
                                           ScreenCase{"640x480", ""}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           return std::string("Screen") + info.param.screen;
                         });

}  // namespace modal_long_text_test
