// A table row taller than the page loses nothing: it is cut between its
// lines and continues on the next page, inside its table. A one-cell
// bordered table of 50 words, at the normal text size and one step larger,
// in an HTML file and in a corv book, a two-column table of prose with
// WIDTH=100%, of words that fit side by side and of words that do not, a
// group of rows joined by a spanning cell, a table inside a cell, and a
// tall row after a short one. Each cell's first and last words (in
// colours of their own) stand on exactly one page; no page but the last
// is left half empty; every page back is the page paging forward showed
// under its number; and the second page, left and reopened, comes back as
// it was. (The row was drawn cut at the page's foot, its last lines shown
// on no page; a spanning group lost everything below the foot; a tall row
// after a short one left the page empty below the short one.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

namespace tall_table_row_test {

namespace {

using namespace programtest;

const std::string kTextSizeIncrease = "tap 75 307\nsettle\ntap 50 267\nsettle\ntap 150 268\nsettle\n";
constexpr int kPages = 9;

// The lowest row of the page holding anything but white.
int LowestInk(const testpng::Picture& picture) {
  for (int y = kPageBottom - kPositionBarHeight - 3; y >= kPageTop; --y)
    for (int x = 0; x < picture.width; ++x)
      if ((picture.pixels[static_cast<size_t>(y) * picture.width + x] & 0xFFFFFF) != 0xFFFFFF) return y;
  return kPageTop;
}

int PixelsOf(const testpng::Picture& picture, uint32_t colour) {
  int count = 0;
  for (int y = kPageTop; y < kPageBottom - kPositionBarHeight - 2; ++y)
    for (int x = 0; x < picture.width; ++x)
      count += (picture.pixels[static_cast<size_t>(y) * picture.width + x] & 0xFFFFFF) == colour ? 1 : 0;
  return count;
}

std::string Coloured(const std::string& word, const char* colour) {
  return std::string("<font color=\"") + colour + "\">" + word + "</font>";
}

// `count` words, the first one coloured `first`, then "last" coloured
// `last`.
std::string Words(int count, const std::string& stem, const char* first, const char* last) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const std::string word = stem + std::to_string(i);
    text += (i == 0 ? Coloured(word, first) : word) + " ";
  }
  return text + Coloured("last", last);
}

struct RowCase {
  const char* name;
  std::string table;
  bool larger;  // one text size step up
  bool corv;    // a corv book, else an HTML file
};

class TallTableRow : public ProgramTestWithParam<RowCase> {};

TEST_P(TallTableRow, EveryWordIsShownOnceAndEveryRoadShowsTheSamePages) {
  const RowCase& c = GetParam();
  const std::string html = "<html><body>" + c.table + "<p>After the table.</p></body></html>";
  const std::string book = c.corv ? "\\eBooks\\row.corv" : "\\My Documents\\row.html";
  if (c.corv) {
    WriteCorvBook(book, html);
  } else {
    WriteHostFile(book, html);
  }
  const std::string larger = c.larger ? kTextSizeIncrease : "";
  std::string input = "settle\n" + larger + ShotLine("page1.png");
  for (int page = 2; page <= kPages; ++page)
    input += "key next\nsettle\n" + ShotLine("page" + std::to_string(page) + ".png");
  for (int page = kPages - 1; page >= 1; --page)
    input += "key prior\nsettle\n" + ShotLine("back" + std::to_string(page) + ".png");
  // Back on the second page, where the reader is left.
  input += "key next\nsettle\n" + ShotLine("again2.png") + "quit\n";
  ASSERT_TRUE(Runs({book}, input));
  ASSERT_TRUE(Runs({book}, "settle\n" + ShotLine("reopened.png") + "quit\n"));

  // The pages up to the last (Page Down no longer moves there).
  const int bottom = kPageBottom - kPositionBarHeight;
  std::vector<testpng::Picture> pages;
  for (int page = 1; page <= kPages; ++page) {
    const testpng::Picture shot = Shot("page" + std::to_string(page) + ".png");
    ASSERT_EQ(shot.width, 240) << c.name << ": no page " << page;
    if (!pages.empty() && DifferingPixels(pages.back(), shot, kPageTop, bottom) == 0) break;
    pages.push_back(shot);
  }
  const int last = static_cast<int>(pages.size());
  ASSERT_GE(last, 2) << c.name << ": the table stands on one page";
  ASSERT_LT(last, kPages) << c.name << ": more pages than expected";
  const struct {
    uint32_t colour;
    const char* markup;
    const char* what;
  } words[] = {{0xFF0000, "#ff0000", "the first cell's first word"},
               {0x0000FF, "#0000ff", "the first cell's last word"},
               {0x00FF00, "#00ff00", "the second cell's first word"},
               {0xFF00FF, "#ff00ff", "the second cell's last word"}};
  for (const auto& word : words) {
    if (c.table.find(word.markup) == std::string::npos) continue;
    int shownOn = 0;
    for (const testpng::Picture& page : pages) shownOn += PixelsOf(page, word.colour) > 8 ? 1 : 0;
    EXPECT_EQ(shownOn, 1) << c.name << ": " << word.what << " stands on " << shownOn << " pages";
  }
  // A row taller than the page can stand on no page whole: it starts on
  // the page where the rows before it end, rather than leave that page
  // empty below them.
  for (int page = 1; page < last; ++page)
    EXPECT_GT(LowestInk(pages[page - 1]), (kPageTop + bottom) / 2) << c.name << ": page " << page << " is half empty";
  // Shot "backN" follows kPages - N presses of Page Up from the last page.
  for (int shot = kPages - 1; shot >= 1; --shot) {
    const int page = last - (kPages - shot) > 1 ? last - (kPages - shot) : 1;
    EXPECT_EQ(DifferingPixels(pages[page - 1], Shot("back" + std::to_string(shot) + ".png"), kPageTop, bottom), 0)
        << c.name << ": paging back does not show page " << page << " again";
  }
  EXPECT_EQ(DifferingPixels(pages[1], Shot("again2.png"), kPageTop, bottom), 0)
      << c.name << ": Page Up then Page Down does not show the second page again";
  EXPECT_EQ(DifferingPixels(pages[1], Shot("reopened.png"), kPageTop, bottom), 0)
        << c.name << ": the second page is not shown again after reopening";
}

// Two columns of prose whose widest words cannot stand side by side on the
// 240-pixel page: the table is wider than the page and scrolls sideways,
// and its row, taller than the page, still loses no line.
const std::string kWideProse =
    "<p>Before the table.</p><table width=100% border=1><tr><td>" + Coloured("THIS", "#ff0000") +
    " SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS AS IS AND ANY EXPRESS OR IMPLIED "
    "WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A "
    "PARTICULAR PURPOSE ARE " +
    Coloured("DISCLAIMED", "#0000ff") + "</td><td>" + Coloured("Neither", "#00ff00") +
    " the name of the copyright holder nor the names of its contributors may be used to endorse or promote "
    "products derived from this software without specific prior written permission. Redistributions in "
    "binary form must reproduce the above copyright " +
    Coloured("notice", "#ff00ff") + "</td></tr></table>";

const std::string kOneCell =
    "<table border=1><tr><td>" + Words(50, "word", "#ff0000", "#0000ff") + "</td></tr></table>";

// A cell spanning twelve rows beside them, the group taller than the page,
// at the table's top or below a short row: the spanning cell's words and
// the last row's.
std::string SpanGroup(bool belowARow) {
  std::string table = std::string("<table border=1>") + (belowARow ? "<tr><td>a short row</td></tr>" : "") +
                      "<tr><td rowspan=12>" + Words(40, "span", "#ff0000", "#0000ff") +
                      "</td><td>" + Coloured("row0", "#00ff00") + " a b c d e f g</td></tr>";
  for (int row = 1; row < 12; ++row)
    table += "<tr><td>row " + std::to_string(row) + " of the group" + (row == 11 ? " " + Coloured("end", "#ff00ff") : "") +
             " words words</td></tr>";
  return table + "</table>";
}

// A table inside a cell, taller than the page, with text before it in its
// cell and a cell of text beside it. (The markup reader closes the outer
// table's row at the inner table, whose rows become the table's own.)
std::string InnerTable() {
  std::string inner = "<table border=1>";
  for (int row = 0; row < 16; ++row)
    inner += "<tr><td>inner " + (row == 0 ? Coloured("first", "#00ff00") : std::to_string(row)) + "</td><td>words of row " +
             (row == 15 ? Coloured("end", "#ff00ff") : std::to_string(row)) + "</td></tr>";
  inner += "</table>";
  return "<table border=1><tr><td>Some words before the inner table. " + inner +
         "</td><td>" + Words(8, "beside", "#ff0000", "#0000ff") + "</td></tr></table>";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TallTableRow,
    ::testing::Values(RowCase{"one cell", kOneCell, false, false}, RowCase{"one cell larger", kOneCell, true, false},
                      RowCase{"one cell book", kOneCell, false, true},
                      RowCase{"two columns",
                              "<table width=100% border=1><tr><td>" + Words(60, "left", "#ff0000", "#0000ff") + "</td><td>" +
                                  Words(60, "right", "#00ff00", "#ff00ff") + "</td></tr></table>",
                              false, false},
                      RowCase{"wide prose", kWideProse, false, false},
                      RowCase{"span group", SpanGroup(false), false, false},
                      RowCase{"span group book", SpanGroup(false), false, true},
                      RowCase{"span group below a row", SpanGroup(true), false, false},
                      RowCase{"inner table", InnerTable(), false, false},
                      RowCase{"inner table book", InnerTable(), false, true},
                      RowCase{"inner tall cell",
                              "<table border=1><tr><td>x<table border=1><tr><td>" +
                                  Words(50, "word", "#ff0000", "#0000ff") + "</td></tr></table></td><td>beside</td></tr></table>",
                              false, false},
                      RowCase{"tall second row",
                              "<table border=1><tr><td>a short row</td></tr><tr><td>" +
                                  Words(50, "word", "#ff0000", "#0000ff") + "</td></tr></table>",
                              false, false}),
    [](const ::testing::TestParamInfo<RowCase>& info) {
      std::string name;
      for (const char* p = info.param.name; *p != '\0'; ++p)
        if (*p != ' ') name += *p;
      return name;
    });

}  // namespace

}  // namespace tall_table_row_test

namespace tall_table_row_test {

namespace {

using namespace programtest;

class TallTableRowGrid : public ProgramTest {};

// The rightmost black pixel of the page's middle row.
int RightmostBlack(const testpng::Picture& picture) {
  const int y = (kPageTop + kPageBottom - kPositionBarHeight) / 2;
  for (int x = picture.width - 1; x >= 0; --x)
    if ((picture.pixels[static_cast<size_t>(y) * picture.width + x] & 0xFFFFFF) == 0) return x;
  return -1;
}

// A two-column table as wide as the page, cut in its first column: every
// page of it shows the whole grid, the second column's box empty until its
// text comes (it was drawn as wide as the first column alone).
TEST_F(TallTableRowGrid, EveryPageOfTheRowShowsTheWholeTable) {
  WriteHostFile("\\My Documents\\grid.html", "<html><body><table width=100% border=1><tr><td>" +
                                                 Words(60, "left", "#ff0000", "#0000ff") +
                                                 "</td><td>right</td></tr></table></body></html>");
  std::string input = "settle\n" + ShotLine("page1.png") + "key next\nsettle\n" + ShotLine("page2.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\My Documents\\grid.html"}, input));
  const int right1 = RightmostBlack(Shot("page1.png"));
  const int right2 = RightmostBlack(Shot("page2.png"));
  EXPECT_GT(right1, 200) << "the first page's table ends at " << right1;
  EXPECT_EQ(right1, right2);
}

}  // namespace

}  // namespace tall_table_row_test
