// ViewIdleWork (see view_idle_work.h).
#include "browser/view/view_idle_work.h"

#include "browser/view/document_view.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/windows/windows.h"

// The timer is bound to this object, so OnTimer receives this ViewIdleWork back as its owner
// pointer.
ViewIdleWork::ViewIdleWork(DocumentView* view, Step step, uint32_t periodMs)
    : view_(view), step_(step), periodMs_(periodMs), timer_(this, &ViewIdleWork::OnTimer) {}

void ViewIdleWork::Start() {
  DrawingSurface* surface = view_->Surface();
  HWND window = surface != nullptr ? surface->Window() : nullptr;
  // Climbs GetParent to the top-level window; with no surface the loop never runs and the timer
  // gets a null window.
  for (HWND parent = window; parent != nullptr; parent = GetParent(parent)) window = parent;
  timer_.Start(window, periodMs_);
}

void ViewIdleWork::OnTimer(void* owner) {
  ViewIdleWork* work = static_cast<ViewIdleWork*>(owner);
  // A false step means nothing is left, so the timer stops until Start is called again.
  if (!(work->view_->*work->step_)()) work->timer_.Stop();
}
