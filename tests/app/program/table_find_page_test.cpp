// A Find whose match lies in a table cell, in a book with text before the
// table: the page the search shows is laid out inside its table (its grid
// drawn), and Page Down goes on to the table's next rows. (The page showed
// the cell's text as plain lines with the rest of the page empty, and Page
// Down then showed an empty page.)
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"

namespace table_find_page_test {

namespace {

using namespace programtest;
using namespace findbartaps;

// The docked find bar's Close.
const std::string kCloseFindBar = "tap 225 216\n";

// Paragraphs that fill the first page, then a table of 12 rows of two
// bordered cells; "quokka" stands only in row 7's second cell.
std::string TableBook() {
  std::string html = "<html><body>";
  for (int i = 0; i < 6; ++i)
    html += "<p>Opening paragraph " + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry.</p>";
  html += "<table border=1>";
  for (int r = 0; r < 12; ++r)
    html += "<tr><td>row " + std::to_string(r) + "</td><td>cell " + std::string(r == 7 ? "quokka" : "plain") +
            " text of row " + std::to_string(r) + " that runs on</td></tr>";
  return html + "</table><p>After the table.</p></body></html>";
}

// The longest run of dark pixels down one pixel column of the page (a
// cell's border; a letter is at most a line high).
int LongestVerticalRun(const testpng::Picture& page, int top, int bottom) {
  int longest = 0;
  for (int x = 0; x < page.width; ++x) {
    int run = 0;
    for (int y = top; y < bottom; ++y) {
      const uint32_t pixel = page.pixels[static_cast<size_t>(y) * page.width + x] & 0xFFFFFF;
      run = pixel == 0 ? run + 1 : 0;
      if (run > longest) longest = run;
    }
  }
  return longest;
}

struct FindCase {
  const char* name;
  bool corv;  // a corv book, else an HTML file
};

class TableFindPage : public ProgramTestWithParam<FindCase> {};

TEST_P(TableFindPage, TheFoundPageShowsTheGridAndPageDownGoesOn) {
  const FindCase& c = GetParam();
  const std::string book = c.corv ? "\\eBooks\\table.corv" : "\\My Documents\\table.html";
  if (c.corv) {
    WriteCorvBook(book, TableBook());
  } else {
    WriteHostFile(book, TableBook());
  }
  const std::string input = "settle\n" + kMenu + "settle\n" + kMenuFind + "settle\nkey q\nkey u\nkey o\nkey k\nsettle\n" +
                            kFindWithPanel + "settle\n" + kCloseFindBar + "settle\n" + ShotLine("found.png") +
                            "key next\nsettle\n" + ShotLine("next.png") + "quit\n";
  ASSERT_TRUE(Runs({book}, input));
  const testpng::Picture found = Shot("found.png");
  const testpng::Picture next = Shot("next.png");
  ASSERT_EQ(found.width, 240) << c.name;
  ASSERT_EQ(next.width, 240) << c.name;
  const int bottom = kPageBottom - kPositionBarHeight - 2;
  // Two rows of the table at least stand on the found page, the height of
  // their borders more than three lines of text.
  EXPECT_GT(LongestVerticalRun(found, kPageTop, bottom), 60) << c.name << ": the found page shows no table grid";
  EXPECT_GT(InkPixels(found, kPageTop + 120, bottom), 300) << c.name << ": the found page is empty below its top";
  EXPECT_GT(InkPixels(next, kPageTop, bottom), 600) << c.name << ": Page Down shows an empty page";
  EXPECT_GT(DifferingPixels(found, next, kPageTop, bottom), 300) << c.name << ": Page Down did not move";
}

INSTANTIATE_TEST_SUITE_P(Books, TableFindPage,
                         ::testing::Values(FindCase{"html", false}, FindCase{"corv", true}),
                         [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace table_find_page_test
