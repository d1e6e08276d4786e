// Bookmarks spread over a book of about 560 pages (240x320), in the
// reader as a whole: twenty made every 25 pages; the annotations page lists
// them in the book's order under the numbers of their pages, scrolls to
// the last, which opens on its page; a deleted one stays deleted when the
// book is opened again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_marks_list_test {

namespace {

using namespace programtest;
using longbook::Presses;

constexpr char kBook[] = "\\eBooks\\long.corv";
constexpr int kMarks = 20;
constexpr int kSpacing = 25;

// The page number at the position bar's right end opens the Go to page
// dialog, whose title names the page shown.
const std::string kPageNumber = "tap 230 " + std::to_string(kPageBottom - kPositionBarHeight + 6) + "\nsettle\n";

// The reading Menu's "Add bookmark".
const std::string kAddBookmark = "tap 75 307\nsettle\ntap 45 187\nsettle\n";

// The page in brackets at a row's end; -1 without one.
int PageOf(const std::string& text) {
  const size_t open = text.rfind(" (");
  return open == std::string::npos ? -1 : std::atoi(text.c_str() + open + 2);
}

Look Annotations(crawler::Session& session) {
  Look look = See(session, "settle\n");
  look = See(session, look.KeyTap(kMenuSoftKey));
  return See(session, look.ItemTap("Annotations"));
}

}  // namespace

TEST(LongMarksList, TwentyBookmarksListInOrderOpenOnTheirPagesAndADeletionIsKept) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook(kBook, ProseHtml("Long", 1300));
  SetProgressBar(true);
  auto session = std::make_unique<crawler::Session>(std::vector<std::string>{kBook});
  std::string marking = "settle\n";
  for (int mark = 0; mark < kMarks; ++mark) marking += Presses("next", kSpacing) + kAddBookmark;
  Look look = See(*session, marking);

  look = Annotations(*session);
  ASSERT_EQ(look.rows.size(), static_cast<size_t>(kMarks)) << look.dump;
  EXPECT_EQ(look.Status(), std::to_string(kMarks) + " Annotations");
  for (int i = 0; i < kMarks; ++i)
    EXPECT_EQ(PageOf(look.rows[i].text), 1 + kSpacing * (i + 1)) << "row " << i << ": " << look.rows[i].text;

  // Down to the last row, below the list's foot at first; it opens on its
  // page.
  look = See(*session, Presses("down", kMarks));
  ASSERT_EQ(look.Selected(), kMarks - 1) << look.dump;
  look = See(*session, "key return\nsettle\n" + kPageNumber);
  EXPECT_EQ(NumberAfter(look.dump, "Go to page "), 1 + kSpacing * kMarks) << look.dump;
  See(*session, "key escape\nsettle\n");

  // The first deleted.
  look = Annotations(*session);
  look = See(*session, look.Hold(0));
  look = See(*session, look.ItemTap("Delete"));
  look = See(*session, look.TapOn("BUTTON", "OK"));
  ASSERT_EQ(look.rows.size(), static_cast<size_t>(kMarks - 1)) << look.dump;
  EXPECT_EQ(session->Finish(), 0) << session->Output();
  EXPECT_TRUE(session->Clean()) << session->Output();

  session = std::make_unique<crawler::Session>(std::vector<std::string>{kBook});
  look = Annotations(*session);
  ASSERT_EQ(look.rows.size(), static_cast<size_t>(kMarks - 1)) << look.dump;
  EXPECT_EQ(PageOf(look.rows[0].text), 1 + 2 * kSpacing) << look.rows[0].text;
  EXPECT_EQ(PageOf(look.rows.back().text), 1 + kSpacing * kMarks) << look.rows.back().text;
  EXPECT_EQ(session->Finish(), 0) << session->Output();
  EXPECT_TRUE(session->Clean()) << session->Output();
}

}  // namespace long_marks_list_test
