// The go-to-page bar in the whole program: each move of its track bar shows
// its page at once, and Back afterwards returns to the page the reader left
// when the bar opened, not to a page the bar merely passed over.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace go_to_page_history_flow_test {

using namespace programtest;

// The reading bar's Menu key, its "Navigate" item and that submenu's "Page
// number" (against the screen's right edge, where it covers least of the Menu); moves of the track bar, which has the focus, a page at a time;
// the bar's "Close" label; the Back key that the bar's first move gives the
// reading bar.
const std::string kOpenGoToPage = "tap 60 305\ntap 60 170\ntap 200 189\nsettle\n";
const std::string kSixPagesOn = "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nsettle\n";
const std::string kClose = "tap 215 218\nsettle\n";
const std::string kBack = "tap 18 305\nsettle\n";

using GoToPageHistoryProgram = ProgramTest;

TEST_F(GoToPageHistoryProgram, BackAfterSeveralMovesReturnsToThePageLeft) {
  WriteCorvBook("\\eBooks\\pages.corv", ProseHtml("Pages", 120));
  ASSERT_TRUE(Runs({"\\eBooks\\pages.corv"}, "settle\nkey Next\nkey Next\nsettle\n" + ShotLine("left.png") +
                                                 kOpenGoToPage + kSixPagesOn + ShotLine("dragged.png") +
                                                 kClose + kBack + ShotLine("back.png") + "quit\n"));
  const testpng::Picture left = Shot("left.png");
  ASSERT_GT(left.width, 0);
  ASSERT_GT(DifferingPixels(left, Shot("dragged.png"), kPageTop, kPageBottom), 0) << "the bar moved the page";
  EXPECT_EQ(DifferingPixels(left, Shot("back.png"), kPageTop, kPageBottom), 0)
      << "Back shows the page left when the bar opened";
}

}  // namespace go_to_page_history_flow_test
