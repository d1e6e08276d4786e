// The annotations page stand-in.
#include "app/pages/list_page_stand_ins.h"

#include "platform/controls/control_classes.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

// IsWindow guards against a handle that the main window's own destruction has already destroyed
// along with its children.
PageStandIn::~PageStandIn() {
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

// A second call keeps the existing window and returns true. Without WS_VISIBLE the window starts
// hidden and of zero size until Show and Layout give it visibility and an area.
bool PageStandIn::MakeWindow(HWND owner, const WCHAR* className, uint32_t style, uint32_t id) {
  if (window_ != nullptr) return true;
  window_ = CreateWindowExW(0, className, u"", WS_CHILD | style, 0, 0, 0, 0, owner,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
  return window_ != nullptr;
}

void PageStandIn::Show(bool show) {
  // shown_ stays false without a window, so shown() never reports a page that cannot appear.
  shown_ = show && window_ != nullptr;
  if (window_ == nullptr) return;
  ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
  if (show) SetFocus(window_);
}

void PageStandIn::Layout(const RECT& area) {
  if (window_ == nullptr) return;
  MoveWindow(window_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

bool AnnotationsPageStandIn::Create(HWND owner) { return MakeWindow(owner, WC_STATICW, 0, 0x414E); }
