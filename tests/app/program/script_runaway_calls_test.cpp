// Scripts that call themselves without end, and script pages that pause
// inside their calls, in the whole program. A recursion a hundred thousand
// calls deep (direct, through a second function, through eval) from a link
// ends with one error box, and the page's next link then runs; from a
// script page it ends with the page's error text, and Back leaves the
// page. A script page that pauses (Response.Flush) inside a function, two
// calls deep or inside eval is taken up where it paused and reads as its
// text does in a plain book.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace script_runaway_calls_test {
namespace {

using namespace programtest;

// The rows of the page below the caption and above the menu bar.
constexpr int kCaptionBottom = 30;
constexpr int kMenuBarHeight = 40;

// The recursions, in scripts without double quotes (they sit in an
// attribute).
const char* const kRecursions[] = {
    "function f(n) { if (n == 0) return 0; return 1 + f(n - 1); } f(100000);",
    "function f(n) { if (n == 0) return 0; return g(n - 1); } function g(n) { return 1 + f(n); } f(100000);",
    "function f(n) { if (n == 0) return 0; return eval('f(' + (n - 1) + ')'); } f(100000);",
};

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }
// The link on the page's line `index` (from 0) at 240x320.
std::string TapLine(int index) { return "tap 30 " + std::to_string(42 + 22 * index) + "\nsettle\n"; }

using ScriptRunawayCalls = ProgramTest;

TEST_F(ScriptRunawayCalls, ARecursionFromALinkShowsOneBoxAndTheNextLinkRuns) {
  std::string html = "<html><head><title>Deep</title></head><body>";
  for (const char* script : kRecursions)
    html += "<p><a href=\"#\" onclick=\"" + std::string(script) + " return false;\">deep</a></p>";
  html += "<p><a href=\"#\" onclick=\"document.goto_page(2); return false;\">page two</a></p>";
  for (int i = 1; i <= 30; ++i) html += "<p>Paragraph " + std::to_string(i) + " tells of the boats at dusk.</p>";
  WriteHostFile("\\My Documents\\deep.html", html + "</body></html>");
  std::string input = "settle\n" + ShotLine("first.png");
  const int count = static_cast<int>(std::size(kRecursions));
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    input += TapLine(i) + StateLine("box" + n + ".txt") + "key return\nsettle\n" + StateLine("answered" + n + ".txt");
  }
  input += TapLine(count) + ShotLine("two.png");
  ASSERT_TRUE(Runs({"\\My Documents\\deep.html"}, input + "quit\n"));
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(kRecursions[i]);
    const std::string n = std::to_string(i);
    const std::string box = ReadWorkFile("box" + n + ".txt");
    EXPECT_NE(WindowLine(box, "class", "TessalynMessageBox"), "") << box;
    const std::string answered = ReadWorkFile("answered" + n + ".txt");
    EXPECT_NE(answered.find("modal 0\n"), std::string::npos) << "a second message\n" << answered;
  }
  EXPECT_GT(PageNumberDifference(Shot("first.png"), Shot("two.png")), 0) << "the next link did not run";
}

// \eBooks\deep.corv: a first line linking to its page "deep" (`page`).
void WriteDeepBook(const std::string& page) {
  const std::string head = "<p>Pages</p><p><a href=\"\\eBooks\\deep.corv\\deep\">Open the page</a></p><!--";
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\deep.corv",
      testbuild::ScriptBook(head + page + "-->", {},
                            {{"deep", static_cast<uint32_t>(head.size()), static_cast<uint32_t>(page.size())}})));
}

TEST_F(ScriptRunawayCalls, ARecursionInAScriptPageShowsTheErrorTextAndBackLeaves) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\expected.corv",
      testbuild::ScriptBook("<html><body>Before. ><html><body></table>Some error happened while executing a script."
                            "<br/><b>Script</b>: \\eBooks\\deep.corv\\deep",
                            {})));
  ASSERT_TRUE(Runs({"\\eBooks\\expected.corv"}, "settle\n" + ShotLine("expected.png") + "quit\n"));
  for (const char* script : kRecursions) {
    SCOPED_TRACE(script);
    WriteDeepBook(std::string("<%@Language=Javascript%><html><body>Before. <% ") + script + " %>After.");
    ASSERT_TRUE(Runs({"\\eBooks\\deep.corv"}, "settle\n" + ShotLine("book.png") + "tap 40 58\nsettle\n" +
                                                 ShotLine("page.png") + "key back\nsettle\n" + ShotLine("back.png") +
                                                 "quit\n"));
    const testpng::Picture page = Shot("page.png");
    ASSERT_GT(page.width, 0);
    const int bottom = page.height - kMenuBarHeight;
    EXPECT_EQ(DifferingPixels(page, Shot("expected.png"), kCaptionBottom, bottom), 0) << "no error text";
    EXPECT_EQ(DifferingPixels(Shot("book.png"), Shot("back.png"), kCaptionBottom, bottom), 0) << "Back was not taken";
  }
}

TEST_F(ScriptRunawayCalls, APagePausedInsideItsCallsReadsAsItsText) {
  std::string plain;
  for (int i = 0; i < 300; ++i) plain += "<p>Line " + std::to_string(i) + " of the page.</p>";
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\expected.corv", testbuild::ScriptBook(plain, {})));
  std::string paging = "settle\n";
  for (int i = 0; i < 20; ++i) paging += "key next\n";
  paging += "settle\n";
  ASSERT_TRUE(Runs({"\\eBooks\\expected.corv"}, paging + ShotLine("expected.png") + "quit\n"));
  const std::string write = "Response.Write('<p>Line ' + i + ' of the page.</p>'); Response.Flush();";
  const std::string pages[] = {
      "function w(i) { " + write + " } for (var i = 0; i < 300; i++) w(i);",
      "function w(i) { " + write + " return 1; } function v(i) { return w(i) * 2; } "
      "var s = 0; for (var i = 0; i < 300; i++) s = s + v(i);",
      "eval(\"for (var i = 0; i < 300; i++) { " + write + " }\");",
  };
  for (const std::string& script : pages) {
    SCOPED_TRACE(script);
    const std::string page = "<%@Language=Javascript%><% " + script + " %>";
    const std::string head = "<p>Pages</p><!--";
    ASSERT_TRUE(testbuild::WriteDeviceFile(
        u"\\eBooks\\deep.corv",
        testbuild::ScriptBook(head + page + "-->", {},
                              {{"deep", static_cast<uint32_t>(head.size()), static_cast<uint32_t>(page.size())}})));
    ASSERT_TRUE(Runs({"\\eBooks\\deep.corv\\deep"}, paging + ShotLine("page.png") + "quit\n"));
    const testpng::Picture shot = Shot("page.png");
    ASSERT_GT(shot.width, 0);
    EXPECT_EQ(DifferingPixels(shot, Shot("expected.png"), kCaptionBottom, shot.height - kMenuBarHeight), 0);
  }
}

}  // namespace
}  // namespace script_runaway_calls_test
