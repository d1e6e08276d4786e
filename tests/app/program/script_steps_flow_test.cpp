// Stepping back by script, as a reader's pages do it: a record set of a
// book's dictionary walked to its end and back through a script page, and
// a page's script links that go back and then forward again.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace script_steps_flow_test {

namespace {

using namespace programtest;

// The rows of the page below the caption and above the menu bar.
constexpr int kCaptionBottom = 30;
constexpr int kMenuBarHeight = 40;

using ScriptSteps = ProgramTest;

// From past the end, MovePrevious gives the last entry, then the one before
// it, down to the first, and then the start.
TEST_F(ScriptSteps, ARecordSetStepsBackFromItsEnd) {
  const std::string head = "<p>Words</p><p><a href=\"\\eBooks\\walk.corv\\back.asp\">Walk back</a></p><!--";
  const std::string page =
      "<%@Language=Javascript%><%"
      " var rs = sql_execute(\"select * from words where orth like 'ca%'\");"
      " while (!rs.EOF) rs.MoveNext();"
      " var t = ''; for (var i = 0; i < 3; i++) { rs.MovePrevious(); t += rs.orth + ' '; }"
      " rs.MovePrevious(); t += rs.BOF + ' ' + rs.EOF;"
      " Response.Write('Back: ' + t); %>";
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\walk.corv",
      testbuild::ScriptBook(head + page + "-->", {"ant", "cab", "cap", "cat", "dog"},
                            {{"back.asp", static_cast<uint32_t>(head.size()), static_cast<uint32_t>(page.size())}})));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\expected.corv",
                                         testbuild::ScriptBook("Back: cat cap cab true false", {})));

  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\walk.corv"},
                     ShotLine("first.png") + "tap 40 58\n" + ShotLine("walked.png") + "quit\n",
                     &output), 0) << output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\expected.corv"}, ShotLine("expected.png") + "quit\n", &output), 0)
      << output;
  const testpng::Picture first = Shot("first.png"), walked = Shot("walked.png"), expected = Shot("expected.png");
  ASSERT_GT(walked.width, 0);
  ASSERT_GT(expected.width, 0);
  const int bottom = walked.height - kMenuBarHeight;
  EXPECT_GT(DifferingPixels(first, walked, kCaptionBottom, bottom), 0) << "the tap opened the script page";
  EXPECT_EQ(DifferingPixels(walked, expected, kCaptionBottom, bottom), 0) << "the walk back found other entries";
}

// Ten pages, each with its number, a script link back and a script link
// forward on one line, and a link on to the next page below them.
void WriteSteppedPages() {
  for (int n = 1; n <= 10; ++n) {
    std::string page = "<html><body><h1>Page " + std::to_string(n) +
                       "</h1><p><a href=\"#\" onclick=\"history.back(); return false;\">Back</a> "
                       "<a href=\"#\" onclick=\"history.forward(); return false;\">Forward</a></p>"
                       "<p><a href=\"step" + std::to_string(n + 1) + ".html\">Next</a></p>";
    for (int line = 0; line < n; ++line) page += "<p>Line " + std::to_string(line) + " of page " + std::to_string(n) + ".</p>";
    WriteHostFile("\\My Documents\\step" + std::to_string(n) + ".html", page + "</body></html>");
  }
}

// A script's back shows the page before, and its forward returns to the
// page that the back left, also with the history full.
TEST_F(ScriptSteps, AScriptsBackThenForwardReturns) {
  WriteSteppedPages();
  std::string input = "settle\n";
  for (int n = 2; n <= 10; ++n) input += "tap 35 95\n" + ShotLine("step" + std::to_string(n) + ".png");
  input += "tap 35 73\n" + ShotLine("back.png") + "tap 95 73\n" + ShotLine("forward.png") + "quit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\step1.html"}, input, &output), 0) << output;
  const testpng::Picture nine = Shot("step9.png"), ten = Shot("step10.png");
  ASSERT_GT(nine.width, 0);
  const int bottom = nine.height - kMenuBarHeight;
  ASSERT_GT(DifferingPixels(nine, ten, kCaptionBottom, bottom), 0) << "the Next links were not followed";
  EXPECT_EQ(DifferingPixels(nine, Shot("back.png"), kCaptionBottom, bottom), 0) << "back did not show page 9";
  EXPECT_EQ(DifferingPixels(ten, Shot("forward.png"), kCaptionBottom, bottom), 0) << "forward did not return to page 10";
}

}  // namespace

}  // namespace script_steps_flow_test
