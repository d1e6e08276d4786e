// Learning the numbers of the book's pages ahead of the reader: the walk
// from the first page is laid out a slice of pages at a time in idle time
// (a timer of the main window, whose messages come after any input), so
// that every page's number is its place in the walk, the page count is the
// walk's length and a page back or a jump finds the walk already known.
// Started by every page change while the walk is not complete (a new
// layout after a text size change or a turn starts it afresh); stopped
// when the walk reached the text's end and when the view goes.
#include <new>

#include "browser/view/document_view.h"
#include "browser/view/owned_timer.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/pages/layout_context.h"
#include "platform/windows/windows.h"

class PageNumbersAhead {
 public:
  explicit PageNumbersAhead(DocumentView* view) : view_(view), timer_(this, &PageNumbersAhead::OnTimer) {}

  void Start() {
    DrawingSurface* surface = view_->Surface();
    HWND window = surface != nullptr ? surface->Window() : nullptr;
    for (HWND parent = window; parent != nullptr; parent = GetParent(parent)) window = parent;
    timer_.Start(window, DocumentView::kPageWalkPeriodMs);
  }

 private:
  static void OnTimer(void* owner) {
    PageNumbersAhead* walker = static_cast<PageNumbersAhead*>(owner);
    if (!walker->view_->LearnPageNumbersAhead()) walker->timer_.Stop();
  }

  DocumentView* view_;
  OwnedTimer timer_;
};

void DocumentView::WatchPageNumbers() {
  if (layout_ == nullptr || layout_->PageNumbersKnown()) return;
  if (pagesAhead_ == nullptr) pagesAhead_ = new (std::nothrow) PageNumbersAhead(this);
  if (pagesAhead_ != nullptr) pagesAhead_->Start();
}

void DocumentView::StopPageNumbers() {
  delete pagesAhead_;
  pagesAhead_ = nullptr;
}

bool DocumentView::LearnPageNumbersAhead() {
  if (layout_ == nullptr) return false;
  DrawPass pass(surface_);
  const int32_t before = layout_->GetCurrentPageNumber();
  const bool more = layout_->LearnPagesAhead(kPageWalkSlicePages);
  // The page shown may have learned its number: the bar shows it.
  if (layout_->GetCurrentPageNumber() != before) OnPositionChanged(true);
  return more;
}

int32_t DocumentView::LearnPageCount() {
  if (layout_ == nullptr) return 0;
  DrawPass pass(surface_);
  layout_->LearnAllPages();
  return layout_->GetPageCount();
}
