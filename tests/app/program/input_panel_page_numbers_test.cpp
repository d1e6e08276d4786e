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
#include "tests/app/program/page_line_shots.h"
#include "tests/app/program/program_fixture.h"

namespace input_panel_page_numbers_test {

namespace {

using namespace programtest;
using namespace longbook;
using namespace pagelines;

constexpr char kBook[] = "\\eBooks\\licences.pdb";
constexpr int kForwardPages = 40;
constexpr int kPage = 19;
// The input panel's button at the right end of the soft-key bar.
const std::string kPanel = "tap 228 308\nsettle\n";
// At 240x320 the panel takes the 80 rows above the soft-key bar's 26; the
// position bar sits on it.
constexpr int kPanelBarTop = 320 - 26 - 80 - kPositionBarHeight;

using InputPanelPageNumbers = ProgramTest;

TEST_F(InputPanelPageNumbers, APageKeptUnderThePanelIsNumberedByTheHeightItIsShownAt) {
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", Licences({"GPL-3"})));
  SetProgressBar(true);
  std::string output;
  // The panel's walk: raised on page 1, paged forwards with a shot of each.
  ASSERT_EQ(RunToEnd({kBook}, "settle\n" + kPanel + ForwardShots(kForwardPages) + "quit\n", &output), 0) << output;
  const ForwardWalk panel = ReadForwardWalk(kForwardPages, kPanelBarTop);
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
  const int holding = panel.Holding(TextRows("up.png", kPanelBarTop));
  ASSERT_GT(holding, kPage) << "no page of the panel's walk holds the first line shown";
  EXPECT_EQ(NumberHash("up.png", kPanelBarTop), panel.numbers[holding - 1]) << "not numbered as page " << holding;
  // Down again: the page and the number it had before.
  EXPECT_EQ(UnmarkedPageHash("down.png"), UnmarkedPageHash("before.png"));
}

}  // namespace
}  // namespace input_panel_page_numbers_test
