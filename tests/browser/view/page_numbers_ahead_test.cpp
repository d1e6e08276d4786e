// The numbers of a book's pages learned in idle time: once the book is
// open, the view's idle walk learns every page start a slice at a time
// (the clock moving by the timer's period, the window's messages run
// between), without a road asking, and stops once the walk reached the
// text's end; it learns nothing after the book is closed. The count it
// leaves is the count of pages paging forward shows.
#include <string>
#include <vector>

#include "layout/pages/layout_context.h"
#include "platform/threads/threads.h"
#include "platform/windows/message_queue.h"
#include "tests/browser/view/view_fixture.h"

namespace viewtest {
namespace {

using PageNumbersAhead = ViewTest;

// Idle time: the clock moves by the walk's period, then the messages run.
void Idle(int periods) {
  for (int i = 0; i < periods; ++i) {
    Sleep(DocumentView::kPageWalkPeriodMs);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
}

TEST_F(PageNumbersAhead, IdleTimeLearnsEveryPageAndStops) {
  ASSERT_TRUE(OpenBook(u"\\numbers.prc", MarkupBook(NumberedParagraphs(400))));
  harness.Paint();
  LayoutContext* layout = view().GetLayout();
  ASSERT_FALSE(layout->PageNumbersKnown());
  EXPECT_TRUE(view().LearnsPageNumbersAhead()) << "the walk did not start with the book";
  for (int round = 0; round < 2000 && view().LearnsPageNumbersAhead(); ++round) Idle(1);
  EXPECT_FALSE(view().LearnsPageNumbersAhead());
  ASSERT_TRUE(layout->PageNumbersKnown());
  const int32_t count = layout->GetPageCount();
  EXPECT_GT(count, 20);
  // Paging forward (a step of +2, a page) reaches the last page after
  // count - 1 steps, and no step goes beyond it.
  int steps = 0;
  for (uint32_t before = layout->GetCurrentPosition(); steps < 1000; ++steps) {
    view().GoToPageRelative(+2, 1, 255);
    if (layout->GetCurrentPosition() == before) break;
    before = layout->GetCurrentPosition();
  }
  EXPECT_EQ(steps + 1, count);
  EXPECT_EQ(layout->GetCurrentPageNumber(), count);
}

TEST_F(PageNumbersAhead, AClosedBookLearnsNothingMore) {
  ASSERT_TRUE(OpenBook(u"\\numbers.prc", MarkupBook(NumberedParagraphs(400))));
  harness.Paint();
  Idle(2);
  const uint32_t learned = view().GetLayout()->LearnedPageCount();
  ASSERT_FALSE(view().GetLayout()->PageNumbersKnown());
  view().CloseCurrentDocument();
  EXPECT_FALSE(view().LearnsPageNumbersAhead());
  Idle(20);
  if (LayoutContext* layout = view().GetLayout()) { EXPECT_EQ(layout->LearnedPageCount(), learned); }
}

}  // namespace
}  // namespace viewtest
