// A page's script whose loop never ends and whose every step is slow (each
// copies a text of two million characters), in the whole program: from a
// link, and from a timer the link starts. The instruction budget alone
// stopped such a loop only after hours, and the reader, frozen meanwhile,
// took no key. The run is now stopped after a few seconds of real time as
// a run out of budget is: one error box says so, a key answers it, and the
// page's next link then turns the page. The time the script waits on the
// dialogs it opened is not the script's: a script that goes on after such
// waits runs to its end.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/app/program/program_fixture.h"

namespace script_slow_steps_test {
namespace {

using namespace programtest;

// The loop: a text of 2^21 characters, then copies of it for ever. (No
// quote, so that it fits in a timer's text inside the link's attribute.)
constexpr char kSlowLoop[] =
    "s = String.fromCharCode(120); for (i = 0; i != 21; i++) s = s + s; t = s; "
    "for (;;) t = s + t.substring(0, 10);";

// A page of three links, one a line: `start` runs, a second link turns to
// page 2, then prose over several pages.
std::string SlowPage(const std::string& start) {
  std::string html = "<html><head><title>Slow</title></head><body><p><a href=\"#\" onclick=\"" + start +
                     " return false;\">start</a></p><p><a href=\"#\" onclick=\"document.goto_page(2); "
                     "return false;\">page two</a></p>";
  for (int i = 1; i <= 30; ++i)
    html += "<p>Paragraph " + std::to_string(i) + " tells of the boats that come in at dusk.</p>";
  return html + "</body></html>";
}

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

using ScriptSlowSteps = ProgramTest;

TEST_F(ScriptSlowSteps, AnEndlessLoopOfSlowStepsIsStoppedAndTheReaderAnswers) {
  const struct {
    const char* name;
    std::string start;
  } cases[] = {
      {"link", kSlowLoop},
      {"timer", "setTimeout('" + std::string(kSlowLoop) + "', 0);"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteHostFile("\\My Documents\\slow.html", SlowPage(c.start));
    const std::string name = c.name;
    Program program({"\\My Documents\\slow.html"},
                    "settle\n" + ShotLine(name + "_first.png") + "tap 25 40\nsettle\n" + StateLine(name + "_box.txt") +
                        "key return\nsettle\n" + StateLine(name + "_answered.txt") + "tap 25 62\nsettle\n" +
                        ShotLine(name + "_two.png") + "quit\n");
    ASSERT_TRUE(program.started());
    ASSERT_EQ(program.Wait(std::chrono::seconds(60)), 0) << "the reader stayed frozen\n" << program.Output();
    EXPECT_TRUE(program.Clean()) << program.Output();
    const std::string box = ReadWorkFile(name + "_box.txt");
    EXPECT_NE(WindowLine(box, "class", "TessalynMessageBox"), "") << "no message\n" << box;
    const std::string answered = ReadWorkFile(name + "_answered.txt");
    EXPECT_NE(answered.find("modal 0\n"), std::string::npos) << "a second message\n" << answered;
    EXPECT_GT(PageNumberDifference(Shot(name + "_first.png"), Shot(name + "_two.png")), 0)
        << "the next link did not turn the page";
  }
}

// The open-file dialog (window.browse) kept up longer than the bound, then
// four times more for a little under a second each (between them enough
// script work for the time to be read): the script goes on with a loop of
// a hundred thousand steps and turns the page, and no box comes. (Counted,
// the short waits alone overrun the bound; a page of boxes that a script
// opens one after another, answered as they come, is alike.)
TEST_F(ScriptSlowSteps, WaitsOnDialogsTheScriptOpenedAreNotCounted) {
  WriteHostFile("\\My Documents\\slow.html",
                SlowPage("window.browse(); for (k = 0; k != 4; k++) { for (j = 0; j != 200; j++) y = j; "
                         "window.browse(); } for (i = 0; i != 100000; i++) x = i; document.goto_page(2);"));
  std::string input = "settle\n" + ShotLine("first.png") + "tap 25 40\nsettle\n" + StateLine("dialog.txt") +
                      "wait 4000\nkey escape\nsettle\n";
  for (int i = 0; i < 4; ++i) input += "wait 900\nkey escape\nsettle\n";
  ASSERT_TRUE(Runs({"\\My Documents\\slow.html"}, input + StateLine("left.txt") + ShotLine("left.png") + "quit\n"));
  const std::string dialog = ReadWorkFile("dialog.txt");
  ASSERT_NE(dialog.find("modal 1\n"), std::string::npos) << "no dialog\n" << dialog;
  const std::string left = ReadWorkFile("left.txt");
  EXPECT_EQ(WindowLine(left, "class", "TessalynMessageBox"), "") << left;
  EXPECT_NE(left.find("modal 0\n"), std::string::npos) << left;
  EXPECT_GT(PageNumberDifference(Shot("first.png"), Shot("left.png")), 0) << "the script did not go on";
}

}  // namespace
}  // namespace script_slow_steps_test
