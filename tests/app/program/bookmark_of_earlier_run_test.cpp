// A bookmark made in an earlier run under another layout (the text larger
// now, or the screen turned), opened from the Annotations page, in the
// reader as a whole (headless, driven step by step, read back from its
// screenshots): it shows the page that paging from the first page shows
// holding the mark, under that page's number, as a bookmark of this run
// does. Caught: a run does not know the layout of a mark it did not make,
// so the mark came back as saved: a page starting at the mark, which lies
// between two pages of this layout's walk, under the number of the one
// holding it (page 63 of the larger text began inside a paragraph that
// page 63 paging from the first page shows whole).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/harbour_book.h"
#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace bookmark_of_earlier_run_test {

namespace {

using namespace programtest;
using longbook::Presses;

constexpr char kBook[] = "\\eBooks\\harbour.corv";
constexpr int kMarkedPage = 61;
// The soft-key bar below the page differs by the roads behind it.
constexpr int kSoftKeyBarHeight = 26;

// The reading Menu's "Add bookmark" (upright screen).
const std::string kAddBookmark = "tap 75 307\nsettle\ntap 45 187\nsettle\n";

struct OtherLayout {
  const char* id;
  std::string change;  // made at the start of the second run
};

void PrintTo(const OtherLayout& layout, std::ostream* out) { *out << layout.id; }

const OtherLayout kLayouts[] = {
    // The reading Menu's "Text size" and its "Increase".
    {"LargerText", "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 268\nsettle\n"},
    // The first hardware button, set to turn the screen.
    {"Turned", "key app1\nsettle\n"},
};

// The Menu's item `item`, or its "Navigate" pop-up's.
Look MenuItem(crawler::Session& session, const std::string& item, bool navigate = false) {
  Look look = See(session, "settle\n");
  look = See(session, look.KeyTap(kMenuSoftKey));
  if (navigate) look = See(session, look.ItemTap("Navigate"));
  return See(session, look.ItemTap(item));
}

// The page shown, as the Go to page bar names it ("Go to page N of M");
// the bar is closed again on that page.
int PageShown(crawler::Session& session) {
  const Look look = MenuItem(session, "Page number", true);
  const int page = NumberAfter(look.dump, "Go to page ");
  See(session, "key escape\nsettle\n");
  return page;
}

}  // namespace

using BookmarkOfEarlierRun = ProgramTestWithParam<OtherLayout>;

TEST_P(BookmarkOfEarlierRun, OpensOnThePageOfThisLayoutsWalkHoldingIt) {
  WriteCorvBook(kBook, HarbourBook());
  SetProgressBar(true);
  SetFirstButtonAction(4);  // the rotate command
  ASSERT_TRUE(Runs({kBook}, "settle\n" + Presses("next", kMarkedPage - 1) + kAddBookmark + "quit\n"));

  crawler::Session session({kBook});
  See(session, GetParam().change);
  Look look = MenuItem(session, "Annotations");
  ASSERT_EQ(look.rows.size(), 1u) << look.dump;
  testpng::Picture mark;
  See(session, "key down\nsettle\nkey return\nsettle\n", &mark);
  const int page = PageShown(session);
  ASSERT_GT(page, 1) << "no page number";

  // Paging from the first page: the same page under the same number.
  look = MenuItem(session, "Page number", true);
  See(session, "key 0x24\nsettle\nkey escape\nsettle\n");
  testpng::Picture walked;
  See(session, Presses("next", page - 1), &walked);
  EXPECT_EQ(DifferingPixels(mark, walked, kPageTop, mark.height - kSoftKeyBarHeight), 0)
      << "the mark's page is not page " << page << " of paging from the first page";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Layouts, BookmarkOfEarlierRun, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<OtherLayout>& info) { return std::string(info.param.id); });

}  // namespace bookmark_of_earlier_run_test
