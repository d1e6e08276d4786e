// Leaving a script page through the whole reader: headless tessalyn opens
// a template's page of a book by its address, and a tap leaves it by a
// relative link with a query, an absolute link to another page of the
// book, a relative link to another book, a script that builds the next
// address from location.href, or the Submit of a GET or of a POST form;
// each shows what a plain book of the text the page names shows. From the
// page reached, a link to its own address runs it again (its session
// counts the visit) and a relative link resolves beside it, query and all.
// A link to a page the book lacks says so. The caption shows the page's
// title, and the position bar measures the page, not its head. Then a
// page's scripts end with it: a timer armed on the page never fires on the
// next one, and a window member set by one page is not there for the next
// book.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace script_page_links_program_test {

namespace {

using namespace programtest;

// The rows of the page below the caption and above the menu bar.
constexpr int kCaptionBottom = 30;
constexpr int kMenuBarHeight = 40;

struct Template {
  const char* name;
  std::string text;
};

// \eBooks\quiz.corv: a first page of its own, then the templates, hidden
// from the book's reading in a comment. The book's table of pages keeps
// the names in order.
void WriteQuizBook(std::vector<Template> templates) {
  std::sort(templates.begin(), templates.end(),
            [](const Template& a, const Template& b) { return std::string(a.name) < b.name; });
  std::string text = "<p>Quiz</p><!--";
  std::vector<testbuild::ScriptPageLink> links;
  for (const Template& t : templates) {
    links.push_back({t.name, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(t.text.size())});
    text += t.text;
  }
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\quiz.corv", testbuild::ScriptBook(text + "-->", {}, links)));
}

// The page every case starts from, one way out a line. (No ">" in the
// code of an onclick: it would end the tag.)
const char kStartPage[] =
    "<%@Language=Javascript%><html><head><title>Quiz Page</title></head><body>"
    "<p><a href=\"next?n=2\">Relative</a></p>"
    "<p><a href=\"\\eBooks\\quiz.corv\\next?n=3\">Absolute</a></p>"
    "<p><a href=\"..\\plain.corv\">Book</a></p>"
    "<p><a href=\"#\" onclick=\"var h = location.href;"
    " location.replace(h.substring(0, h.lastIndexOf('start')) + 'next?n=4&step=4'); return false;\">Location</a></p>"
    "<p><a href=\"nosuch\">Missing</a></p>"
    "<form action=\"next\" method=\"get\"><p><input type=\"text\" name=\"n\" value=\"5\" size=\"4\">"
    " <input type=\"submit\" value=\"Get\"></p></form>"
    "<form action=\"next?step=6\" method=\"post\"><p><input type=\"text\" name=\"n\" value=\"7\" size=\"4\">"
    " <input type=\"submit\" value=\"Post\"></p></form>"
    "<p><a href=\"#\" onclick=\"setTimeout('alert(\\'Too late\\')', 1500); return false;\">Timer</a></p>"
    "</body></html>";

// The page the ways lead to: its query, read by the script, and how many
// times the book's session has run it; a link to its own address, and one
// to another query of it.
const char kNextPage[] =
    "<%@Language=Javascript%><% var v = Session('visits'); if (!v) v = 0; Session('visits') = v + 1; %>"
    "<html><head><title>Next</title></head><body>"
    "<p><a href=\"next?n=2\">Same</a></p><p><a href=\"next?n=8\">Other</a></p>"
    "<p>Next page: n=<%= Request('n') %>, step=<%= Request('step') %>, visit <%= Session('visits') %>.</p>"
    "</body></html>";

void WriteBooks() {
  WriteQuizBook({{"start", kStartPage}, {"next", kNextPage}});
  WriteCorvBook("\\eBooks\\plain.corv", "<p>The plain book.</p>", "Plain");
}

const char kStart[] = "\\eBooks\\quiz.corv\\start";

using ScriptPageLinks = ProgramTest;

// The start page's ways out, where a tap takes them.
constexpr const char* kTapRelative = "tap 30 42\n";
constexpr const char* kTapAbsolute = "tap 30 64\n";
constexpr const char* kTapBook = "tap 30 86\n";
constexpr const char* kTapLocation = "tap 30 108\n";
constexpr const char* kTapMissing = "tap 30 130\n";
constexpr const char* kTapGet = "tap 90 157\n";
constexpr const char* kTapPost = "tap 97 189\n";
constexpr const char* kTapTimer = "tap 30 216\n";

// The next page's links, and the way there that comes before them.
constexpr const char* kToNextPage = "tap 30 42\nsettle\n";
constexpr const char* kTapSame = "tap 30 42\n";
constexpr const char* kTapOther = "tap 30 64\n";

// What the next page shows for a query, as a plain book of that text
// titled as the page is.
std::string NextPageText(const std::string& n, const std::string& step, const std::string& visit = "1") {
  return "<html><head><title>Next</title></head><body>"
         "<p><a href=\"next?n=2\">Same</a></p><p><a href=\"next?n=8\">Other</a></p>"
         "<p>Next page: n=" + n + ", step=" + step + ", visit " + visit + ".</p></body></html>";
}

// A state dump the run wrote (a file of WorkPath).
std::string ReadState(const std::string& name) {
  std::ifstream in(WorkPath(name));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The main window's caption in a state dump.
std::string Caption(const std::string& name) {
  const std::string text = ReadState(name);
  const std::string key = "class=\"Corvelline Reader\" title=\"";
  const size_t at = text.find(key);
  if (at == std::string::npos) return "<no main window>";
  const size_t end = text.find('"', at + key.size());
  return text.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
}

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

// Each way out of the page shows the page it names (or the other book),
// as it looks when opened on its own; the caption follows the page's
// title. A way to a page the book lacks says it could not open it.
TEST_F(ScriptPageLinks, EveryWayOutShowsThePageItNames) {
  WriteBooks();
  const struct {
    const char* what;
    std::string tap;
    std::string expected;  // the text of a plain book that looks the same
    const char* title;
  } cases[] = {
      {"a relative link with a query", kTapRelative, NextPageText("2", "undefined"), "Next"},
      {"an absolute link to another page", kTapAbsolute, NextPageText("3", "undefined"), "Next"},
      {"a relative link to another book", kTapBook, "<p>The plain book.</p>", "Plain"},
      {"an address made from location.href", kTapLocation, NextPageText("4", "4"), "Next"},
      {"a GET form's Submit", kTapGet, NextPageText("5", "undefined"), "Next"},
      {"a POST form's Submit", kTapPost, NextPageText("7", "6"), "Next"},
      // The page visited again runs again: its session counts the visit.
      {"a link to the address shown", kToNextPage + std::string(kTapSame), NextPageText("2", "undefined", "2"), "Next"},
      // Relative names of a page that has a query resolve beside it.
      {"a relative link from a page with a query", kToNextPage + std::string(kTapOther),
       NextPageText("8", "undefined", "2"), "Next"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string shot = "way" + std::to_string(n) + ".png", expected = "expected" + std::to_string(n) + ".png";
    const std::string state = "way" + std::to_string(n++) + ".txt";
    std::string output;
    ASSERT_EQ(RunToEnd({kStart}, "settle\n" + ShotLine("start.png") + StateLine("start.txt") + c.tap +
                                     ShotLine(shot) + StateLine(state) + "quit\n",
                       &output),
              0)
        << c.what << "\n" << output;
    WriteCorvBook("\\eBooks\\expected.corv", c.expected, c.title);
    ASSERT_EQ(RunToEnd({"\\eBooks\\expected.corv"}, "settle\n" + ShotLine(expected) + "quit\n", &output), 0)
        << output;
    EXPECT_EQ(Caption("start.txt"), "Quiz Page - Corvelline Reader") << "the page's own title";
    const testpng::Picture start = Shot("start.png"), way = Shot(shot), opened = Shot(expected);
    ASSERT_GT(way.width, 0) << c.what;
    ASSERT_GT(opened.width, 0) << c.what;
    const int bottom = way.height - kMenuBarHeight;
    EXPECT_GT(DifferingPixels(start, way, kCaptionBottom, bottom), 0) << c.what << " left nothing";
    EXPECT_EQ(DifferingPixels(way, opened, kCaptionBottom, bottom), 0) << c.what << " did not show what it names";
    EXPECT_EQ(Caption(state), std::string(c.title) + " - Corvelline Reader") << c.what;
  }

  std::string output;
  ASSERT_EQ(RunToEnd({kStart}, "settle\n" + std::string(kTapMissing) + StateLine("missing.txt") + "quit\n", &output),
            0)
      << output;
  const std::string missing = ReadState("missing.txt");
  EXPECT_NE(missing.find("title=\"Error\""), std::string::npos) << "no message for a page the book lacks\n" << missing;
}

// Pixels of the read part of the position bar (its blue) in the band
// along the page's bottom.
int ReadBarPixels(const testpng::Picture& picture) {
  int count = 0;
  for (int y = kPageBottom - kPositionBarHeight; y < kPageBottom && y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      const int r = (p >> 16) & 0xFF, b = p & 0xFF;
      if (b == 255 && r < 240) ++count;
    }
  }
  return count;
}

// A page that fits on one screen is at its start on the position bar: its
// head, which never shows, counts for nothing. Beside it, the next page's
// second page of text is a part read.
TEST_F(ScriptPageLinks, ThePositionBarMeasuresThePage) {
  WriteQuizBook({{"start", kStartPage},
                 {"long", "<%@Language=Javascript%><html><head><title>Long</title></head><body>"
                          "<% for (var i = 1; i <= 40; i++) Response.Write('<p>Line ' + i + '</p>'); %></body></html>"}});
  std::string output;
  ASSERT_EQ(RunToEnd({kStart}, "settle\n" + ShotLine("one.png") + "quit\n", &output), 0) << output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\quiz.corv\\long"}, "settle\n" + ShotLine("first.png") + "key next\n" +
                                                         ShotLine("second.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture one = Shot("one.png"), first = Shot("first.png"), second = Shot("second.png");
  ASSERT_GT(one.width, 0);
  ASSERT_GT(second.width, 0);
  EXPECT_EQ(ReadBarPixels(one), 0) << "a page of one screen shows a part read";
  EXPECT_EQ(ReadBarPixels(first), 0) << "the first page of a long page shows a part read";
  EXPECT_GT(ReadBarPixels(second), 0) << "the second page shows nothing read";
}

// A timer armed on a page ends with it: after a link leaves the page, its
// alert never shows over the next page. Beside it, the same timer on a
// page that stays shows its alert.
TEST_F(ScriptPageLinks, ATimerArmedOnAPageNeverFiresOnTheNext) {
  WriteBooks();
  std::string output;
  ASSERT_EQ(RunToEnd({kStart}, "settle\n" + ShotLine("start.png") + kTapTimer + "wait 2500\n" + ShotLine("stayed.png") +
                                   "quit\n",
                     &output),
            0)
      << output;
  ASSERT_EQ(RunToEnd({kStart}, "settle\n" + std::string(kTapTimer) + kTapRelative + "wait 2500\n" +
                                   ShotLine("left.png") + "quit\n",
                     &output),
            0)
      << output;
  WriteCorvBook("\\eBooks\\expected.corv", NextPageText("2", "undefined"), "Next");
  ASSERT_EQ(RunToEnd({"\\eBooks\\expected.corv"}, "settle\n" + ShotLine("expected.png") + "quit\n", &output), 0)
      << output;
  const testpng::Picture start = Shot("start.png"), stayed = Shot("stayed.png"), left = Shot("left.png"),
                         expected = Shot("expected.png");
  ASSERT_GT(stayed.width, 0);
  ASSERT_GT(left.width, 0);
  const int bottom = left.height - kMenuBarHeight;
  EXPECT_GT(DifferingPixels(start, stayed, kCaptionBottom, bottom), 0) << "the timer's alert never showed";
  EXPECT_EQ(DifferingPixels(left, expected, kCaptionBottom, bottom), 0) << "the timer fired on the next page";
}

// Two pages of a link each: the first sets a member of the window and
// leads to the second, whose link shows what it finds under that name.
// The second page shows the same whether the first came before it or not.
TEST_F(ScriptPageLinks, AWindowMemberDoesNotReachTheNextBook) {
  WriteHostFile("\\My Documents\\a.html",
                "<html><body><p><a href=\"#\" onclick=\"window.secret = 'from A'; return false;\">Set</a></p>"
                "<p><a href=\"b.html\">On to B</a></p></body></html>");
  WriteHostFile("\\My Documents\\b.html",
                "<html><body><p><a href=\"#\" onclick=\"alert('B reads ' + window.secret); return false;\">Read</a>"
                "</p></body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\a.html"},
                     "settle\ntap 20 42\ntap 30 64\nsettle\ntap 20 42\n" + ShotLine("after.png") + "quit\n", &output),
            0)
      << output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\b.html"}, "settle\n" + ShotLine("fresh.png") + "tap 20 42\n" +
                                                    ShotLine("alone.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture after = Shot("after.png"), fresh = Shot("fresh.png"), alone = Shot("alone.png");
  ASSERT_GT(after.width, 0);
  ASSERT_GT(alone.width, 0);
  const int bottom = after.height - kMenuBarHeight;
  EXPECT_GT(DifferingPixels(fresh, alone, kCaptionBottom, bottom), 0) << "the link showed nothing";
  EXPECT_EQ(DifferingPixels(after, alone, kCaptionBottom, bottom), 0) << "book B read what book A set";
}

}  // namespace

}  // namespace script_page_links_program_test
