// A two-column table of prose with WIDTH=100% whose widest words fit the
// page's width side by side shares the page, even when the cells' padding
// does not quite fit beside them: nothing of it runs off the page's right
// edge, and it gets no scroll marks (it was a few pixels wider than the
// page, so its right column was cut and scrolled).
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace table_columns_share_page_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\My Documents\\columns.html";
// The text column of the 240-pixel page ends at 220 (margins of 20).
constexpr int kColumnEnd = 221;

// Ink right of the page's text column, above the position bar.
int InkBeyondTheColumn(const testpng::Picture& page) {
  int count = 0;
  for (int y = kPageTop; y < kPageBottom - kPositionBarHeight - 2; ++y)
    for (int x = kColumnEnd + 1; x < page.width; ++x)
      count += (page.pixels[static_cast<size_t>(y) * page.width + x] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
  return count;
}

using TableColumnsSharePage = ProgramTest;

TEST_F(TableColumnsSharePage, WordsThatFitSideBySideShareThePage) {
  // With the built-in font each cell's widest word is 98 pixels: 196 side
  // by side in a column of 200, less the three pixels of the borders.
  const std::string word = "nnnnnnnnnt";
  std::string prose;
  for (int i = 0; i < 4; ++i) prose += "a " + word + " of the text ";
  WriteHostFile(kBook, "<html><body><table width=100% border=1><tr><td>" + prose + "</td><td>" + prose +
                           "</td></tr></table><p>After the table.</p></body></html>");
  ASSERT_TRUE(Runs({kBook}, "settle\n" + ShotLine("page.png") + "quit\n"));
  const testpng::Picture page = Shot("page.png");
  ASSERT_EQ(page.width, 240);
  EXPECT_GT(InkPixels(page, kPageTop, kPageTop + 100), 500) << "the table is not on the page";
  EXPECT_EQ(InkBeyondTheColumn(page), 0) << "the table runs off the page (or carries scroll marks)";
}

}  // namespace

}  // namespace table_columns_share_page_test
