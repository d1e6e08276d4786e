// The reading-position bar's marks in the whole program, on the sample book
// of a root made by deviceprep, driven step by step: a bookmark made on a
// page a good way into the book is drawn on the bar (seen from the first
// page: caps at the track's ends and the mark's bracket between them), and
// a tap on the bracket shows the bookmarked page again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace position_bar_marks_test {

namespace {

using crawler::Session;
using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
constexpr int kBarTop = kPageBottom - kPositionBarHeight;
const std::string kPageNumber = "tap 230 " + std::to_string(kBarTop + kPositionBarHeight / 2) + "\nsettle\n";

// The columns of the bar's band where two shots differ, in order.
std::vector<int> DifferingColumns(const testpng::Picture& a, const testpng::Picture& b) {
  std::vector<int> columns;
  if (a.width != b.width || a.height != b.height) return columns;
  for (int x = 0; x < a.width; ++x)
    for (int y = kBarTop; y < kPageBottom; ++y) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x);
      if ((a.pixels[at] & 0xFFFFFF) == (b.pixels[at] & 0xFFFFFF)) continue;
      columns.push_back(x);
      break;
    }
  return columns;
}

}  // namespace

using PositionBarMarks = ProgramTest;

TEST_F(PositionBarMarks, ABookmarkIsDrawnOnTheBarAndATapOnItShowsItsPage) {
  SetProgressBar(true);
  Session session({kSample});
  testpng::Picture start, marked, first, shown;
  Look look = See(session, "settle\n", &start);
  ASSERT_TRUE(look.state.read) << session.Output();

  // Twelve pages on, a bookmark from the Menu.
  std::string pages;
  for (int i = 0; i < 12; ++i) pages += "key next\n";
  look = See(session, pages + "settle\n");
  look = See(session, look.KeyTap(kMenuSoftKey));
  ASSERT_FALSE(look.ItemTap("Add bookmark").empty()) << look.dump;
  look = See(session, look.ItemTap("Add bookmark"), &marked);

  // Back on the first page (the Go to page bar's first-page label): the
  // page as it started, the bar with the mark.
  look = See(session, kPageNumber);
  look = See(session, look.TapOn("STATIC", "Go to first page"), &first);
  ASSERT_EQ(DifferingPixels(start, first, kPageTop, kBarTop), 0) << "not the first page";
  // With a mark the track gets its caps at both ends, and the mark's
  // bracket between them.
  const std::vector<int> columns = DifferingColumns(start, first);
  ASSERT_FALSE(columns.empty()) << "the bar did not change";
  const int capLeft = columns.front(), capRight = columns.back();
  EXPECT_LT(capLeft, 10) << "no cap at the track's start";
  std::vector<int> bracket;
  for (int x : columns)
    if (x > capLeft + 12 && x < capRight - 12) bracket.push_back(x);
  ASSERT_FALSE(bracket.empty()) << "the mark is not drawn";
  const int left = bracket.front(), right = bracket.back();
  EXPECT_LT(right - left, 8) << "more than one mark: " << left << "-" << right;

  // A tap on the mark: its page.
  look = See(session,
             "tap " + std::to_string((left + right) / 2) + " " + std::to_string(kBarTop + kPositionBarHeight / 2) +
                 "\nsettle\n",
             &shown);
  EXPECT_EQ(DifferingPixels(marked, shown, kPageTop, kBarTop), 0) << "not the bookmarked page";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace position_bar_marks_test
