// A message box that a page's timer raises while the soft-key bar's menu
// is open closes the menu: the menu does not stay drawn under and beside
// the box, where it took no tap while the box waited, and it does not
// come back open once the box is answered; the bar's keys come back
// enabled and the next tap on Menu opens it again. The real program on the
// headless backend, driven step by step, each step read back from the
// state dump.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace modal_box_over_menu_test {

using crawler::Session;
using crawler::State;

constexpr char kPage[] = "\\My Documents\\timer.html";
constexpr char kBoxClass[] = "TessalynMessageBox";

// A button whose timer fails after a second and a half.
constexpr char kTimerPage[] =
    "<html><head><title>Timer</title></head><body><form name=\"f\">"
    "<input type=\"button\" value=\"Go\" onclick=\"setTimeout('no_such_function()', 1500)\"></form>"
    "<p>A line of text below the button.</p></body></html>";

bool Shown(const State& state, const std::string& className) {
  for (const crawler::WindowRecord* window : state.VisibleTopLevel())
    if (window->className == className) return true;
  return false;
}

class ModalBoxOverMenu : public programtest::ProgramTestWithParam<const char*> {};

TEST_P(ModalBoxOverMenu, TheBoxClosesTheBarsMenu) {
  programtest::WriteHostFile(kPage, kTimerPage);
  Session session({kPage}, {{"TESSALYN_SCREEN", GetParam()}});
  const State page = session.Step("settle\n");
  ASSERT_TRUE(page.read);
  const std::string menuKey = TapOnKey(page, "Menu");
  ASSERT_FALSE(menuKey.empty()) << crawler::Describe(page);

  const State open = session.Step("tap 30 41\nsettle\n" + menuKey);
  ASSERT_FALSE(open.menus.empty()) << crawler::Describe(open);
  const State box = session.Step("wait 2500\nsettle\n");
  ASSERT_TRUE(Shown(box, kBoxClass)) << crawler::Describe(box);
  EXPECT_TRUE(box.menus.empty()) << "the menu stayed open beside the box: " << crawler::Describe(box);
  EXPECT_FALSE(Shown(box, "MNU")) << crawler::Describe(box);

  const State answered = session.Step("key return\nsettle\n");
  EXPECT_EQ(answered.modal, 0) << crawler::Describe(answered);
  EXPECT_FALSE(Shown(answered, kBoxClass)) << crawler::Describe(answered);
  EXPECT_TRUE(answered.menus.empty()) << "the menu came back open: " << crawler::Describe(answered);
  const std::string again = TapOnKey(answered, "Menu");
  ASSERT_FALSE(again.empty()) << crawler::Describe(answered);
  const State reopened = session.Step(again);
  EXPECT_FALSE(reopened.menus.empty()) << "Menu did not open after the box: " << crawler::Describe(reopened);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Screens, ModalBoxOverMenu, ::testing::Values("240x320", "640x480"));

}  // namespace modal_box_over_menu_test
