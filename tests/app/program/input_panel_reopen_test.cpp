// The reader quit while the input panel is up, on a page reached by paging
// under the panel, and started again (headless, 240x320, read back from
// its screenshots): the book reopens without the panel on the page that
// starts where the panel's page started, numbered as the page paging from
// the first page shows holding that first line, and paging back from it
// the numbers fall by one. The place was saved under the panel's smaller
// pages, whose walk numbers it far higher than the full height does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"

namespace input_panel_reopen_test {

namespace {

using namespace programtest;
using namespace longbook;

constexpr char kBook[] = "\\eBooks\\licences.pdb";
constexpr int kForwardPages = 40;
// The input panel's button at the right end of the soft-key bar.
const std::string kPanel = "tap 228 308\nsettle\n";
constexpr int kTitleRows = 26;
constexpr int kBarTop = kPageBottom - kPositionBarHeight;
// The page number's place at the position bar's right end.
constexpr int kNumberLeft = 200;

// Hashes of the rows of the text above the position bar, left of the
// number's width.
std::vector<uint64_t> TextRows(const std::string& shot) {
  const testpng::Picture picture = Shot(shot);
  std::vector<uint64_t> rows;
  if (picture.width == 0) return rows;
  for (int y = kTitleRows; y < kBarTop; ++y) {
    uint64_t hash = 1469598103934665603ull;
    for (int x = 0; x < kNumberLeft; ++x)
      hash = (hash ^ picture.pixels[static_cast<size_t>(y) * picture.width + x]) * 1099511628211ull;
    rows.push_back(hash);
  }
  return rows;
}

// A hash of the page number at the position bar's right end.
uint64_t NumberHash(const std::string& shot) {
  const testpng::Picture picture = Shot(shot);
  if (picture.width == 0) return 0;
  uint64_t hash = 1469598103934665603ull;
  for (int y = kBarTop; y < kPageBottom; ++y)
    for (int x = kNumberLeft; x < picture.width; ++x)
      hash = (hash ^ picture.pixels[static_cast<size_t>(y) * picture.width + x]) * 1099511628211ull;
  return hash;
}

// Whether the first line of `rows` (12 rows from its first row unlike the
// blank top) lies among `page`'s rows.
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

using InputPanelReopen = ProgramTest;

TEST_F(InputPanelReopen, APlaceLeftUnderThePanelReopensNumberedByTheFullHeight) {
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", Licences({"GPL-3"})));
  SetProgressBar(true);
  std::string output;
  // Page 19, the panel raised, three pages on under it, and quit.
  ASSERT_EQ(RunToEnd({kBook}, "settle\n" + Presses("next", 18) + kPanel + Presses("next", 3) + "quit\n", &output), 0)
      << output;
  // Started again: the page it reopens on and the two before it, then page
  // 1 by Go to page (its Home key; Escape keeps the page) and the forward
  // pages from there.
  const std::string toFirst = "tap 230 " + std::to_string(kBarTop + kPositionBarHeight / 2) +
                              "\nsettle\nkey 0x24\nsettle\nkey escape\nsettle\n";
  ASSERT_EQ(RunToEnd({kBook},
                     "settle\n" + ShotLine("reopened.png") + "key prior\nsettle\n" + ShotLine("back1.png") +
                         "key prior\nsettle\n" + ShotLine("back2.png") + toFirst + ForwardShots(kForwardPages) +
                         "quit\n",
                     &output),
            0)
      << output;
  std::vector<std::vector<uint64_t>> pages;
  std::vector<uint64_t> numbers;
  for (int k = 1; k <= kForwardPages; ++k) {
    pages.push_back(TextRows("f" + std::to_string(k) + ".png"));
    numbers.push_back(NumberHash("f" + std::to_string(k) + ".png"));
  }
  // Each shot's number is the one of the forward page holding its first
  // line, and they fall by one.
  const char* const shots[] = {"reopened.png", "back1.png", "back2.png"};
  int previous = 0;
  for (const char* shot : shots) {
    const std::vector<uint64_t> rows = TextRows(shot);
    int holding = 0;
    for (int k = kForwardPages; k >= 1 && holding == 0; --k)
      if (HoldsFirstLine(pages[k - 1], rows)) holding = k;
    ASSERT_GT(holding, 1) << shot << ": no forward page holds its first line";
    EXPECT_EQ(NumberHash(shot), numbers[holding - 1]) << shot << ": not numbered as page " << holding;
    if (previous != 0) EXPECT_EQ(holding, previous - 1) << shot;
    previous = holding;
  }
}

}  // namespace
}  // namespace input_panel_reopen_test
