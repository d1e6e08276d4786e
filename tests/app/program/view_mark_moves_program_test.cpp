// Moving between bookmarks by the reading-position bar's caps, in the real
// program: three bookmarks made from the Menu on three pages; from the
// first page the right cap (next) shows each marked page in turn and wraps
// to the first, the left cap (previous) walks them the other way and wraps
// to the last; Back after a move shows the page left. Without a bookmark
// the caps are part of the track.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view_mark_moves_program_test {
namespace {

using namespace programtest;

// The Menu's "Add bookmark"; Navigate's "Start reading" (a book without a
// guide: its first page).
const std::string kAddBookmark = "tap 60 307\nsettle\ntap 60 188\nsettle\n";
const std::string kStartReading = "tap 60 307\nsettle\ntap 60 170\nsettle\ntap 200 171\nsettle\n";
// The bar's caps: the arrows at the track's ends, left of the page number.
constexpr int kBarTop = kPageBottom - kPositionBarHeight;
const std::string kPreviousCap = "tap 5 " + std::to_string(kBarTop + kPositionBarHeight / 2) + "\nsettle\n";
const std::string kNextCap = "tap 164 " + std::to_string(kBarTop + kPositionBarHeight / 2) + "\nsettle\n";

std::string Pages(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "key next\n";
  return keys + "settle\n";
}

int PageDifference(const std::string& a, const std::string& b) {
  return DifferingPixels(Shot(a + ".png"), Shot(b + ".png"), kPageTop, kBarTop);
}

using ViewMarkMovesProgram = ProgramTest;

TEST_F(ViewMarkMovesProgram, TheCapsWalkTheBookmarksBothWaysAndWrap) {
  WriteCorvBook("\\eBooks\\marks.corv", ProseHtml("Marks", 120), "Marks");
  std::string input = "settle\n" + ShotLine("first.png") + kNextCap + ShotLine("unmarked.png") + kStartReading;
  // Marks on pages 4, 9 and 15.
  input += Pages(3) + kAddBookmark + ShotLine("mark0.png") + Pages(5) + kAddBookmark + ShotLine("mark1.png") +
           Pages(6) + kAddBookmark + ShotLine("mark2.png") + kStartReading + ShotLine("start.png");
  for (int i = 0; i < 4; ++i) input += kNextCap + ShotLine("next" + std::to_string(i) + ".png");
  for (int i = 0; i < 4; ++i) input += kPreviousCap + ShotLine("previous" + std::to_string(i) + ".png");
  input += kStartReading + kNextCap + "key back\nsettle\n" + ShotLine("back.png");
  ASSERT_TRUE(Runs({"\\eBooks\\marks.corv"}, input + "quit\n"));

  ASSERT_EQ(PageDifference("first", "start"), 0) << "Start reading did not show the first page";
  EXPECT_GT(PageDifference("first", "unmarked"), 0) << "without marks a tap on the track moves the page";
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < i; ++j) ASSERT_GT(PageDifference("mark" + std::to_string(i), "mark" + std::to_string(j)), 0);
  const int nextMarks[] = {0, 1, 2, 0};
  const int previousMarks[] = {2, 1, 0, 2};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PageDifference("mark" + std::to_string(nextMarks[i]), "next" + std::to_string(i)), 0) << "next";
    EXPECT_EQ(PageDifference("mark" + std::to_string(previousMarks[i]), "previous" + std::to_string(i)), 0)
        << "previous";
  }
  EXPECT_EQ(PageDifference("first", "back"), 0) << "Back did not return to the page the move left";
}

}  // namespace
}  // namespace view_mark_moves_program_test
