// Learning the numbers of the book's pages ahead of the reader: the walk
// from the first page is laid out a slice of pages at a time in idle time,
// so that every page's number is its place in the walk, the page count is
// the walk's length and a page back or a jump finds the walk already
// known. Started by every page change while the walk is not complete (a
// new layout after a text size change or a turn starts it afresh); it
// stops when the walk reached the text's end, while the book's text is not
// what the reader sees, and when the book is closed. The pages it lays out
// only measure their form controls (LayoutContext::BuildsShownPage), so
// the walk changes no form. A page shown by a jump past the walk learned
// so far is moved onto the walk once the walk reaches it.
#include <new>

#include "browser/view/document_view.h"
#include "browser/view/view_idle_work.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/pages/layout_context.h"
#include "platform/time/tick_count.h"

void DocumentView::WatchPageNumbers() {
  if (layout_ == nullptr || (layout_->PageNumbersKnown() && !layout_->AwaitsWalk())) return;
  if (pagesAhead_ == nullptr)
    pagesAhead_ = new (std::nothrow) ViewIdleWork(this, &DocumentView::LearnPageNumbersAhead, kPageWalkPeriodMs);
  if (pagesAhead_ != nullptr) pagesAhead_->Start();
}

void DocumentView::StopPageNumbers() {
  delete pagesAhead_;
  pagesAhead_ = nullptr;
}

bool DocumentView::LearnPageNumbersAhead() {
  if (layout_ == nullptr || (layout_->PageNumbersKnown() && !layout_->AwaitsWalk())) return false;
  // Another element shown over the text (a dialog page, the library) or
  // another view shown: the next page change starts the walk again.
  if (!TextHasFocus() || (controller_ != nullptr && !IsActiveView())) return false;
  DrawPass pass(surface_);
  const int32_t before = layout_->GetCurrentPageNumber();
  const DWORD start = GetTickCount();
  bool more = !layout_->PageNumbersKnown();
  for (uint32_t i = 0; i < kPageWalkSlicePages && more; ++i) {
    more = layout_->LearnPagesAhead(1);
    if (GetTickCount() - start >= kPageWalkSliceMs) break;
  }
  // A page reached by a jump beyond the walk learned so far showed an
  // estimated number: once the walk has passed it, the walk's page holding
  // its start is shown in its place, numbered as paging from the first
  // page numbers it, and the pages paged to from it are the walk's.
  const bool moved = layout_->MoveOntoLearnedWalk();
  if (moved) Invalidate(false);
  // The page shown may have learned its number: the bar shows it.
  if (moved || layout_->GetCurrentPageNumber() != before) {
    learningAhead_ = 1;
    OnPositionChanged(true);
    learningAhead_ = 0;
  }
  return more;
}

bool DocumentView::LearnsPageNumbersAhead() const { return pagesAhead_ != nullptr && pagesAhead_->Running(); }
