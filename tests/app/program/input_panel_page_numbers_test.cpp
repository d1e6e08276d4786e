// The input panel raised and lowered over a page of a long book, in the
// reader as a whole (headless, 240x320, read back from its screenshots):
// the page stays where it starts (the text read does not move under the
// panel), and its number is the one the layout of the new height numbers it
// by: with the panel up, the number of the page paging from the first page
// with the panel up shows holding its first line; with the panel down
// again, the page and number it had before. Caught: the page kept the
// number of the other height's layout (page 19 read 19 with the panel up,
// where the panel's smaller pages number it 28, and once that number was
// learned, 28 with the panel down again, the page before it 18).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"

namespace input_panel_page_numbers_test {

namespace {

using namespace programtest;
using namespace longbook;

constexpr char kBook[] = "\\eBooks\\licences.pdb";
constexpr int kForwardPages = 40;
constexpr int kPage = 19;
// The input panel's button at the right end of the soft-key bar.
const std::string kPanel = "tap 228 308\nsettle\n";
// At 240x320 the panel takes the 80 rows above the soft-key bar's 26; the
// position bar sits on it, its page number at its right end.
constexpr int kTitleRows = 26;
constexpr int kPanelTop = 320 - 26 - 80;
constexpr int kNumberLeft = 200;

// Hashes of the rows of the text above the position bar, left of its
// number's width.
std::vector<uint64_t> TextRows(const std::string& shot) {
  const testpng::Picture picture = Shot(shot);
  std::vector<uint64_t> rows;
  if (picture.width == 0) return rows;
  for (int y = kTitleRows; y < kPanelTop - kPositionBarHeight; ++y) {
    uint64_t hash = 1469598103934665603ull;
    for (int x = 0; x < kNumberLeft; ++x)
      hash = (hash ^ picture.pixels[static_cast<size_t>(y) * picture.width + x]) * 1099511628211ull;
    rows.push_back(hash);
  }
  return rows;
}

// A hash of the page number at the position bar's right end, panel up.
uint64_t NumberHash(const std::string& shot) {
  const testpng::Picture picture = Shot(shot);
  if (picture.width == 0) return 0;
  uint64_t hash = 1469598103934665603ull;
  for (int y = kPanelTop - kPositionBarHeight; y < kPanelTop; ++y)
    for (int x = kNumberLeft; x < picture.width; ++x)
      hash = (hash ^ picture.pixels[static_cast<size_t>(y) * picture.width + x]) * 1099511628211ull;
  return hash;
}

// Whether the first line of `rows` (its first 12 rows that are not all
// alike, from its first row unlike the blank top) lies among `page`'s rows.
bool HoldsFirstLine(const std::vector<uint64_t>& page, const std::vector<uint64_t>& rows) {
  size_t from = 0;
  while (from < rows.size() && rows[from] == rows[0]) ++from;
  if (from + 12 > rows.size()) return false;
  for (size_t at = 0; at + 12 <= page.size(); ++at) {
    bool same = true;
    for (size_t k = 0; k < 12 && same; ++k) same = page[at + k] == rows[from + k];
    if (same) return true;
  }
  return false;
}

using InputPanelPageNumbers = ProgramTest;

TEST_F(InputPanelPageNumbers, APageKeptUnderThePanelIsNumberedByTheHeightItIsShownAt) {
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", Licences({"GPL-3"})));
  SetProgressBar(true);
  std::string output;
  // The panel's walk: raised on page 1, paged forwards with a shot of each.
  ASSERT_EQ(RunToEnd({kBook}, "settle\n" + kPanel + ForwardShots(kForwardPages) + "quit\n", &output), 0) << output;
  std::vector<std::vector<uint64_t>> panelPages;
  std::vector<uint64_t> panelNumbers;
  for (int k = 1; k <= kForwardPages; ++k) {
    panelPages.push_back(TextRows("f" + std::to_string(k) + ".png"));
    panelNumbers.push_back(NumberHash("f" + std::to_string(k) + ".png"));
  }
  // Page 1 again by Go to page (its Home key; Escape keeps the page), page
  // kPage without the panel, then the panel raised and lowered.
  const std::string toFirst = "tap 230 " + std::to_string(kPageBottom - kPositionBarHeight / 2) +
                              "\nsettle\nkey 0x24\nsettle\nkey escape\nsettle\n";
  ASSERT_EQ(RunToEnd({kBook},
                     "settle\n" + toFirst + Presses("next", kPage - 1) + ShotLine("before.png") + kPanel +
                         ShotLine("up.png") + kPanel + ShotLine("down.png") + "quit\n",
                     &output),
            0)
      << output;
  // Up: the number of the panel's page holding the first line shown.
  const std::vector<uint64_t> up = TextRows("up.png");
  int holding = 0;
  for (int k = kForwardPages; k >= 1 && holding == 0; --k)
    if (HoldsFirstLine(panelPages[k - 1], up)) holding = k;
  ASSERT_GT(holding, kPage) << "no page of the panel's walk holds the first line shown";
  EXPECT_EQ(NumberHash("up.png"), panelNumbers[holding - 1]) << "not numbered as page " << holding;
  // Down again: the page and the number it had before.
  EXPECT_EQ(UnmarkedPageHash("down.png"), UnmarkedPageHash("before.png"));
}

}  // namespace
}  // namespace input_panel_page_numbers_test
