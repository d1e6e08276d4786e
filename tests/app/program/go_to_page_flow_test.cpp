// The go-to-page dialog in the whole program, opened by a tap on the
// position bar's page number: it shows docked above the bar with its title
// line and track bar, its track bar takes the keys and moves the page, and
// Escape closes it, giving the window back its book title.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";

// The page number at the right end of the position bar, and the band above
// the bar where the dialog docks.
constexpr int kBarTop = kPageBottom - kPositionBarHeight;
const std::string kPageNumber = "tap 230 " + std::to_string(kBarTop + kPositionBarHeight / 2) + "\n";
constexpr int kDockTop = kBarTop - 70;
constexpr int kTitleBottom = 26;

using GoToPageFlow = ProgramTest;

TEST_F(GoToPageFlow, TheDialogShowsTakesTheKeysMovesThePageAndCloses) {
  SetProgressBar(true);
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, ShotLine("start.png") + kPageNumber + "settle\n" +
                                    ShotLine("dialog.png") + "key right\nsettle\nkey right\nsettle\n" +
                                    ShotLine("moved.png") + "key escape\n" + ShotLine("closed.png") +
                                    "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture start = Shot("start.png");
  const testpng::Picture dialog = Shot("dialog.png");
  const testpng::Picture moved = Shot("moved.png");
  const testpng::Picture closed = Shot("closed.png");
  ASSERT_EQ(start.width, 240) << output;
  ASSERT_EQ(dialog.width, 240) << output;
  // Docked over the page's bottom: its title line and track bar.
  EXPECT_GT(DifferingPixels(start, dialog, kDockTop, kBarTop), 1000) << "the dialog is not seen";
  // The track bar took the keys: another page above the dialog.
  EXPECT_GT(DifferingPixels(dialog, moved, kPageTop, kDockTop), 500) << "the keys did not move the page";
  // Closed: the dialog's band shows the page again, the title is the book's.
  EXPECT_GT(DifferingPixels(moved, closed, kDockTop, kBarTop), 500) << "the dialog did not close";
  EXPECT_EQ(DifferingPixels(start, closed, 0, kTitleBottom), 0) << "the title is not the book's";
}

}  // namespace
