// A stroke on the page that a message box cuts short: the stylus is pressed
// on the text, a page's timer raises a script error's box while it is held,
// and the stylus is dragged over the text and lifted while the box waits.
// The page behind the box takes none of it: no selection menu opens over
// the box (it covered the box's OK, and took no tap itself), and once the
// box is answered the next tap goes where it falls (a tap on the position
// bar turns the page or opens Go to page). Caught: the main window kept the stylus capture
// while a box disabled it, so the stroke went on behind the box; and, the
// capture taken away, the page's text kept it among its elements and took
// every later tap wherever it fell. The real program on the headless
// backend, driven step by step, each step read back from the state dump.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/png_reader.h"

namespace modal_cut_stroke_test {

using crawler::Session;
using crawler::State;

constexpr char kPage[] = "\\My Documents\\timer.html";
constexpr char kBoxClass[] = "TessalynMessageBox";

// A button whose timer fails after a second and a half, above text enough
// for several pages.
std::string TimerPage() {
  std::string text;
  for (int i = 0; i < 40; ++i)
    text += "The lamp on Harrow Point had been lit every night for a hundred and eleven years. ";
  return "<html><head><title>Timer</title></head><body><form name=\"f\">"
         "<input type=\"button\" value=\"Go\" onclick=\"setTimeout('no_such_function()', 1500)\"></form><p>" +
         text + "</p></body></html>";
}

const crawler::WindowRecord* ShownOfClass(const State& state, const std::string& className) {
  for (const crawler::WindowRecord* window : state.VisibleTopLevel())
    if (window->className == className) return window;
  return nullptr;
}

std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

class ModalCutStroke : public programtest::ProgramTestWithParam<const char*> {};

TEST_P(ModalCutStroke, ThePageBehindTheBoxTakesNoneOfTheStroke) {
  programtest::WriteHostFile(kPage, TimerPage());
  Session session({kPage}, {{"TESSALYN_SCREEN", GetParam()}});
  const State page = session.Step("settle\n");
  ASSERT_TRUE(page.read);
  ASSERT_NE(page.Main(), nullptr) << crawler::Describe(page);
  // The soft-key bar's frame: the position bar lies just above it.
  const crawler::WindowRecord* bar = ShownOfClass(page, "menu_worker");
  ASSERT_NE(bar, nullptr) << crawler::Describe(page);
  const std::string positionBar = "tap " + Point(bar->rect.right * 3 / 4, bar->rect.top - 5) + "\n";

  // The button, then the stylus pressed on the first line of text and
  // held there until the box is up.
  const State held = session.Step("tap 30 41\nsettle\npress 25 75\nwait 2500\nsettle\n");
  ASSERT_EQ(held.modal, 1) << crawler::Describe(held);
  ASSERT_NE(ShownOfClass(held, kBoxClass), nullptr) << crawler::Describe(held);

  // Dragged over two lines and lifted while the box waits.
  const State lifted = session.Step("release 100 92 3\nsettle\n");
  EXPECT_TRUE(lifted.menus.empty()) << "a menu of the page opened behind the box: " << crawler::Describe(lifted);
  EXPECT_EQ(lifted.modal, 1) << crawler::Describe(lifted);
  const crawler::WindowRecord* box = ShownOfClass(lifted, kBoxClass);
  ASSERT_NE(box, nullptr) << crawler::Describe(lifted);
  EXPECT_TRUE(box->hit) << "the box is covered: " << crawler::Describe(lifted);

  testpng::Picture before;
  const State answered = session.StepWithShot("key return\nsettle\n", &before);
  EXPECT_EQ(answered.modal, 0) << crawler::Describe(answered);
  EXPECT_TRUE(answered.menus.empty()) << crawler::Describe(answered);

  // The next tap reaches what it falls on: the position bar turns the page
  // (or, on the small screen, opens Go to page over it).
  testpng::Picture after;
  const State tapped = session.StepWithShot(positionBar + "settle\n", &after);
  ASSERT_TRUE(tapped.read);
  EXPECT_NE(before.pixels, after.pixels) << "the tap on the position bar did nothing: " << crawler::Describe(tapped);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Screens, ModalCutStroke, ::testing::Values("240x320", "480x640", "640x480"));

}  // namespace modal_cut_stroke_test
