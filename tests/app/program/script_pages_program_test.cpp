// Script pages and script timers through the whole reader: headless
// tessalyn on a device root made by deviceprep opens the pages of a book
// whose templates write their page in one piece or many, pause after
// Response.Flush, redirect to another query of the same page or to another
// page, or fail; each page must look as its expected text does in a plain
// book. Then a page's links start timers: an interval whose code fails
// shows one error box and is gone once it is answered, and intervals of no
// time, or slower to run than their period, leave the input file read.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace {

using namespace programtest;

// The rows of the page below the caption and above the menu bar.
constexpr int kCaptionBottom = 30;
constexpr int kMenuBarHeight = 40;

struct Template {
  const char* name;
  std::string text;
};

// \eBooks\pages.corv: a first page with a link to `address`, then the
// templates, hidden from the book's own reading in a comment of its text.
// Page names in order, as the book's table of pages keeps them.
void WritePagesBook(const std::vector<Template>& templates, const std::string& address) {
  std::string text = "<p>Pages</p><p><a href=\"" + address + "\">Open the page</a></p><!--";
  std::vector<testbuild::ScriptPageLink> links;
  for (const Template& t : templates) {
    links.push_back({t.name, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(t.text.size())});
    text += t.text;
  }
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\pages.corv", testbuild::ScriptBook(text + "-->", {}, links)));
}

// Opens the book (or file) and shows it for a while; with `tap`, taps
// there first (the first page's link) and shows what opens.
testpng::Picture Show(const std::string& path, const std::string& shot, const std::string& tap = "") {
  std::string output;
  EXPECT_EQ(RunToEnd({path}, "settle\n" + tap + ShotLine(shot) + "quit\n", &output), 0)
      << path << "\n" << output;
  return Shot(shot);
}

// The text as a plain book shows it. Bare text: a script page, like a
// book, implies the BODY its text lacks, so a plain book of the same text
// looks alike.
testpng::Picture ShowPlain(const std::string& text, const std::string& shot) {
  EXPECT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\expected.corv", testbuild::ScriptBook(text, {})));
  return Show("\\eBooks\\expected.corv", shot);
}

using ScriptPagesProgram = ProgramTest;

// Each page shows the text its script wrote, as that text shows in a plain
// book: a page of one piece, of many, one paused by Flush (and every ten
// pieces after it), one redirected to another query of itself, one
// redirected to another page, and one whose script fails after writing
// (after a BODY of its own, as the error text opens one).
TEST_F(ScriptPagesProgram, PagesShowWhatTheirScriptsWrote) {
  const std::vector<Template> templates = {
      {"elsewhere", "<%@Language=Javascript%><% Response.Redirect('two?from=elsewhere'); %>never"},
      {"error", "<%@Language=Javascript%><html><body>Written before the error. <% nosuch(); %>never"},
      {"flush",
       "<%@Language=Javascript%>First part. <% Response.Flush(); "
       "for (var i = 1; i <= 25; i++) Response.Write(' ' + i); %> Last part."},
      {"many",
       "<%@Language=Javascript%><% for (var i = 1; i <= 3; i++) { %>row <%= i %>;<% } %> x y|"
       "<%= Request('c') %>|<%= Request() %>"},
      {"one", "<%@Language=Javascript%><% Response.Write('One piece only.'); %>"},
      {"redir",
       "<%@Language=Javascript%>Asked <% if (Request('n') != '2') Response.Redirect('?n=2'); %>"
       "for page <%= Request('n') %> of the redirect."},
      {"two", "<%@Language=Javascript%><% Response.Write('Sent from ' + Request('from') + '.'); %>"},
  };
  const struct {
    const char* address;
    const char* expected;
  } cases[] = {
      {"\\eBooks\\pages.corv\\one", "One piece only."},
      {"\\eBooks\\pages.corv\\many?a=1&b=x%20y", "row 1;row 2;row 3; x y|undefined|a=1&b=x%20y"},
      {"\\eBooks\\pages.corv\\flush",
       "First part.  1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 Last part."},
      {"\\eBooks\\pages.corv\\redir?n=1", "Asked for page 2 of the redirect."},
      {"\\eBooks\\pages.corv\\elsewhere", "Sent from elsewhere."},
      {"\\eBooks\\pages.corv\\error",
       "<html><body>Written before the error. ><html><body></table>"
       "Some error happened while executing a script."
       "<br/><b>Script</b>: \\eBooks\\pages.corv\\error"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string number = std::to_string(n++);
    WritePagesBook(templates, c.address);
    const testpng::Picture page = Show("\\eBooks\\pages.corv", "page" + number + ".png", "tap 40 58\n");
    const testpng::Picture expected = ShowPlain(c.expected, "expected" + number + ".png");
    ASSERT_GT(page.width, 0) << c.address;
    ASSERT_GT(expected.width, 0) << c.address;
    const int bottom = page.height - kMenuBarHeight;
    EXPECT_GT(InkPixels(expected, kCaptionBottom, bottom), 0) << c.expected;
    EXPECT_EQ(DifferingPixels(page, expected, kCaptionBottom, bottom), 0) << c.address << " does not read \""
                                                                          << c.expected << "\"";
  }
}

// A page of two links, one a line: the first runs `start`, the second
// shows the text `show` makes in a pop-up. (No ">" in the code: it would
// end the tag.) A link's script keeps the names it sets to itself, while
// timers run in the window's context: the timers' names are set by a
// timer's code.
std::string LinksPage(const std::string& start, const std::string& show) {
  return "<html><body><p><a href=\"#\" onclick=\"" + start + " return false;\">Start</a></p>"
         "<p><a href=\"#\" onclick=\"alert(" + show + "); return false;\">Count</a></p></body></html>";
}

// Where the two links lie on the screen.
constexpr const char* kTapStart = "tap 25 40\n";
constexpr const char* kTapCount = "tap 25 62\n";

// The page band of two shots differs nowhere.
void ExpectSamePage(const std::string& shot, const std::string& expected, const char* what) {
  const testpng::Picture a = Shot(shot), b = Shot(expected);
  ASSERT_GT(a.width, 0) << shot;
  ASSERT_GT(b.width, 0) << expected;
  EXPECT_EQ(DifferingPixels(a, b, kCaptionBottom, a.height - kMenuBarHeight), 0) << what;
}

// An interval whose code fails shows its error once: the box is up after
// the first firing, one answer closes it, and the count the page keeps
// says the code ran once. Beside it, the same taps on a page whose start
// does nothing.
TEST_F(ScriptPagesProgram, AFailingIntervalShowsOneErrorAndStops) {
  WriteHostFile("\\My Documents\\fails.html",
                LinksPage("setTimeout('fails = 0; setInterval(\\'fails++; nosuch();\\', 10);', 0);",
                          "'Failed ' + fails + ' times'"));
  WriteHostFile("\\My Documents\\once.html", LinksPage("", "'Failed 1 times'"));
  std::string output;
  EXPECT_EQ(RunToEnd({"\\My Documents\\fails.html"},
                     "wait 500\n" + std::string(kTapStart) + "wait 800\n" + ShotLine("box.png") +
                         "key return\nwait 800\n" + ShotLine("answered.png") + kTapCount + "wait 500\n" +
                         ShotLine("count.png") + "quit\n",
                     &output, {}),
            0)
      << output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\once.html"},
                     "wait 500\n" + std::string(kTapStart) + "wait 800\n" + ShotLine("started.png") + kTapCount +
                         "wait 500\n" + ShotLine("once.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture box = Shot("box.png"), started = Shot("started.png");
  ASSERT_GT(box.width, 0) << "no shot: the input file was not read";
  EXPECT_GT(DifferingPixels(box, started, kCaptionBottom, box.height - kMenuBarHeight), 0)
      << "no error box after the interval failed";
  ExpectSamePage("answered.png", "started.png", "another error box after the first was answered");
  ExpectSamePage("count.png", "once.png", "the failing code ran more than once");
}

// An interval of no time, and one whose code takes longer than its period,
// run on while every line of the input file is still read: the count link
// answers, and the program quits when the file says so.
TEST_F(ScriptPagesProgram, TimersNeverStarveTheInput) {
  const std::string start =
      "setTimeout('ticks = 0; slow = 0; setInterval(\\'ticks++\\', 0);"
      " setInterval(\\'for (var i = 0; i != 20000; i++) slow++;\\', 1);', 0);";
  WriteHostFile("\\My Documents\\ticks.html",
                LinksPage(start, "'Ticked ' + Math.min(ticks, 2) + ', ' + Math.min(slow, 1)"));
  WriteHostFile("\\My Documents\\ticking.html", LinksPage("", "'Ticked 2, 1'"));
  const std::string input =
      "wait 500\n" + std::string(kTapStart) + "wait 600\n" + kTapCount + "wait 500\n";
  {
    Program program({"\\My Documents\\ticks.html"}, input + ShotLine("ticks.png") + "quit\n");
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.Wait(std::chrono::seconds(60)), 0) << "the input file was not read to its end\n"
                                                         << program.Output();
  }
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\ticking.html"}, input + ShotLine("ticking.png") + "quit\n", &output), 0)
      << output;
  ExpectSamePage("ticks.png", "ticking.png", "the timers did not run");
}

}  // namespace
