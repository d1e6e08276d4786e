// A screen that a page's timer shows while a message box waits: it comes
// behind the box, and the box keeps the focus and the keys. The main window
// is disabled while the box is up, so it can take no focus; the box stays
// active, its caption on the task bar, and Enter answers it instead of
// reaching the screen behind. The real program on the headless backend,
// driven step by step, each step read back from the state dump.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_runner.h"

namespace modal_screen_behind_test {

using crawler::Session;
using crawler::State;

constexpr char kPage[] = "\\My Documents\\timers.html";
constexpr char kBoxClass[] = "TessalynMessageBox";

// A page of one button: a script error after half a second (its box), and a
// second later, while the box waits, the script call that shows a screen.
std::string TimerPage(const std::string& call) {
  return "<html><head><title>Timers</title></head><body><form name=\"f\">"
         "<input type=\"button\" value=\"Go\" onclick=\"setTimeout('no_such_function()', 500); "
         "setTimeout('" +
         call +
         "', 1500)\"></form>"
         "<p>A line of text below the button.</p></body></html>";
}

// The shown message box, or null.
const crawler::WindowRecord* ShownBox(const State& state) {
  for (const crawler::WindowRecord* window : state.VisibleTopLevel())
    if (window->className == kBoxClass) return window;
  return nullptr;
}

struct ScreenCase {
  const char* name;
  const char* call;
  const char* title;  // the main window's title once the screen shows
};

class ModalScreenBehind : public programtest::ProgramTestWithParam<ScreenCase> {};

TEST_P(ModalScreenBehind, TheBoxKeepsTheFocusAndTheKeys) {
  const ScreenCase& c = GetParam();
  programtest::WriteHostFile(kPage, TimerPage(c.call));
  Session session({kPage});
  const State page = session.Step("settle\n");
  ASSERT_TRUE(page.read);
  ASSERT_NE(page.Main(), nullptr) << crawler::Describe(page);
  const int mainTop = page.Main()->rect.top;

  // The button, then both timers.
  const State behind = session.Step("tap 30 41\nwait 3000\nsettle\n");
  ASSERT_EQ(behind.modal, 1) << crawler::Describe(behind);
  const crawler::WindowRecord* box = ShownBox(behind);
  ASSERT_NE(box, nullptr) << crawler::Describe(behind);
  ASSERT_NE(behind.Main(), nullptr);
  EXPECT_EQ(behind.Main()->title, c.title) << "the screen did not show behind the box";
  EXPECT_TRUE(behind.Inside(behind.focus, box->handle)) << "the box lost the focus: " << crawler::Describe(behind);
  EXPECT_EQ(behind.active, box->handle) << "the box is no longer active: " << crawler::Describe(behind);
  EXPECT_EQ(behind.foreground, box->handle) << crawler::Describe(behind);
  EXPECT_TRUE(box->hit) << "the box is covered: " << crawler::Describe(behind);

  // Enter answers the box; the screen behind it took no key.
  const State answered = session.Step("key return\nsettle\n");
  EXPECT_EQ(answered.modal, 0) << "Enter did not reach the box: " << crawler::Describe(answered);
  EXPECT_EQ(ShownBox(answered), nullptr) << crawler::Describe(answered);
  ASSERT_NE(answered.Main(), nullptr);
  EXPECT_EQ(answered.Main()->title, c.title);
  EXPECT_EQ(answered.Main()->rect.top, mainTop) << "a key behind the box changed the screen mode";
  EXPECT_TRUE(answered.Inside(answered.focus, answered.Main()->handle)) << crawler::Describe(answered);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ModalScreenBehind,
    ::testing::Values(ScreenCase{"WordList", "display_wordlist()", "My Vocabulary List - Corvelline Reader"},
                      ScreenCase{"SearchHistory", "display_search_history()", "Search history - Corvelline Reader"}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace modal_screen_behind_test
