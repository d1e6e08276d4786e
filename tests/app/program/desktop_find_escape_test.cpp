// Escape in the Find bar's search text closes the bar, as its Close does,
// and the keys go back to the page: Page Down then turns it. Caught: the
// edit took Escape and ignored it, and the bar stayed.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_find_escape_test {

using namespace programtest;

using DesktopFindEscape = ProgramTest;

TEST_F(DesktopFindEscape, EscapeClosesTheBarAndThePageTakesTheKeysAgain) {
  // The reading bar's Menu key and its "Find..." item on the default screen.
  const std::string input = "settle\n" + ShotLine("first.png") + "tap 75 307\nsettle\ntap 50 205\nsettle\n" +
                            "type lamp\nkey escape\nsettle\nstate " + WorkPath("closed.txt") + "\n" +
                            ShotLine("closed.png") + "key next\nsettle\n" + ShotLine("next.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  EXPECT_EQ(WindowLine(ReadWorkFile("closed.txt"), "class", "EDIT"), "") << "the Find bar stayed";
  const testpng::Picture first = Shot("first.png");
  ASSERT_GT(first.width, 0);
  EXPECT_EQ(DifferingPixels(first, Shot("closed.png"), kPageTop, kPageBottom), 0) << "the bar left its mark";
  EXPECT_GT(DifferingPixels(first, Shot("next.png"), kPageTop, kPageBottom), 2000) << "Page Down did not turn";
}

}  // namespace desktop_find_escape_test
