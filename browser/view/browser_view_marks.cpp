// The browser view's mark changes: the application's sink is told, so that
// a mark reaches the book's side file on disk when it is made, changed or
// deleted, not only at the next save of the reading state.
#include "browser/host/browser_event_sink.h"
#include "browser/view/browser_view.h"

void BrowserView::OnMarkChanged(uint32_t mark, bool added) {
  (void)mark;
  (void)added;
  if (eventSink_ != nullptr) eventSink_->SaveReadingState(this, eventSinkContext_);
}
