// A script page whose script never ends, in the whole program: the reader
// must not stay frozen while it runs. A loop that writes without end,
// computes without end, or pauses (Response.Flush) without end and without
// writing, is stopped after a few seconds of waiting with the page's error
// text, and the reader then takes its keys again. Before, only the
// script's instruction budget stopped it: a loop of writes kept the reader
// frozen for about a minute in the sanitizer build (and piled up its output
// meanwhile), an empty loop for a quarter of one, and a loop of pauses
// longer still.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace script_page_runaway_test {
namespace {

using namespace programtest;

// The rows of the page below the caption and above the menu bar.
constexpr int kCaptionBottom = 30;
constexpr int kMenuBarHeight = 40;

// \eBooks\spin.corv: a first line linking to its page "spin", whose
// template is `page`, hidden from the book's reading in a comment.
void WriteSpinBook(const std::string& page) {
  const std::string head = "<p>Pages</p><p><a href=\"\\eBooks\\spin.corv\\spin\">Open the page</a></p><!--";
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\spin.corv",
      testbuild::ScriptBook(head + page + "-->", {},
                            {{"spin", static_cast<uint32_t>(head.size()), static_cast<uint32_t>(page.size())}})));
}

using ScriptPageRunaway = ProgramTest;

// Each page opens (ending its script with the error text: the empty loop's
// page shows it below what came before), and Back then returns to the
// book's page; the whole run, the program's start and end included, takes
// well under the time the budget alone took.
TEST_F(ScriptPageRunaway, AnEndlessScriptIsStoppedAndTheReaderAnswers) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\expected.corv",
      testbuild::ScriptBook("<html><body>Before. ><html><body></table>Some error happened while executing a script."
                            "<br/><b>Script</b>: \\eBooks\\spin.corv\\spin",
                            {})));
  ASSERT_TRUE(Runs({"\\eBooks\\expected.corv"}, "settle\n" + ShotLine("expected.png") + "quit\n"));
  const struct {
    const char* name;
    const char* page;
    bool showsError;  // the first page shows the error text
  } cases[] = {
      {"writes", "<%@Language=Javascript%><html><body>Before. <% for (var i = 0; ; i++) Response.Write('<p>' + i + '</p>'); %>",
       false},
      {"loops", "<%@Language=Javascript%><html><body>Before. <% while (true) {} %>After.", true},
      // Each step is short, but the reader waits on step after step for
      // text that never comes.
      {"pauses", "<%@Language=Javascript%><html><body>Before. <% while (true) Response.Flush(); %>After.", true},
  };
  for (const auto& c : cases) {
    WriteSpinBook(c.page);
    const std::string name = c.name;
    const auto start = std::chrono::steady_clock::now();
    Program program({"\\eBooks\\spin.corv"}, "settle\n" + ShotLine(name + "_book.png") + "tap 40 58\nsettle\n" +
                                                 ShotLine(name + ".png") + "key back\nsettle\n" +
                                                 ShotLine(name + "_back.png") + "quit\n");
    ASSERT_TRUE(program.started());
    ASSERT_EQ(program.Wait(std::chrono::seconds(12)), 0) << name << ": the reader stayed frozen\n" << program.Output();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const testpng::Picture book = Shot(name + "_book.png"), page = Shot(name + ".png"), back = Shot(name + "_back.png");
    ASSERT_GT(page.width, 0) << name;
    const int bottom = page.height - kMenuBarHeight;
    EXPECT_GT(DifferingPixels(book, page, kCaptionBottom, bottom), 0) << name << ": the page did not open";
    if (c.showsError) {
      EXPECT_EQ(DifferingPixels(page, Shot("expected.png"), kCaptionBottom, bottom), 0)
          << name << ": the page does not show the error text";
    }
    EXPECT_EQ(DifferingPixels(book, back, kCaptionBottom, bottom), 0) << name << ": Back was not taken";
    RecordProperty(name + "_seconds", std::to_string(seconds));
  }
}

}  // namespace
}  // namespace script_page_runaway_test
