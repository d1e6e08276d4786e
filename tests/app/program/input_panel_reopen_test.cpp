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
#include "tests/app/program/page_line_shots.h"
#include "tests/app/program/program_fixture.h"

namespace input_panel_reopen_test {

namespace {

using namespace programtest;
using namespace longbook;
using namespace pagelines;

constexpr char kBook[] = "\\eBooks\\licences.pdb";
constexpr int kForwardPages = 40;
// The input panel's button at the right end of the soft-key bar.
const std::string kPanel = "tap 228 308\nsettle\n";
constexpr int kBarTop = kPageBottom - kPositionBarHeight;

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
  const ForwardWalk forward = ReadForwardWalk(kForwardPages, kBarTop);
  // Each shot's number is the one of the forward page holding its first
  // line, and they fall by one.
  const char* const shots[] = {"reopened.png", "back1.png", "back2.png"};
  int previous = 0;
  for (const char* shot : shots) {
    const int holding = forward.Holding(TextRows(shot, kBarTop));
    ASSERT_GT(holding, 1) << shot << ": no forward page holds its first line";
    EXPECT_EQ(NumberHash(shot, kBarTop), forward.numbers[holding - 1]) << shot << ": not numbered as page " << holding;
    if (previous != 0) {
      EXPECT_EQ(holding, previous - 1) << shot;
    }
    previous = holding;
  }
}

}  // namespace
}  // namespace input_panel_reopen_test
