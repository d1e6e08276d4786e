// A window timer that reaches its owner only while it lives (owned_timer.h).
#include "browser/view/owned_timer.h"

#include "platform/windows/timers.h"

OwnedTimer* OwnedTimer::g_live = nullptr;

OwnedTimer::OwnedTimer(void* owner, Handler handler) : owner_(owner), handler_(handler) {
  next_ = g_live;
  g_live = this;
}

OwnedTimer::~OwnedTimer() {
  Stop();
  for (OwnedTimer** link = &g_live; *link != nullptr; link = &(*link)->next_) {
    if (*link == this) {
      *link = next_;
      break;
    }
  }
}

void OwnedTimer::Start(HWND window, UINT periodMs) {
  if (window_ != nullptr || window == nullptr) return;
  if (SetTimer(window, Id(), periodMs, &OwnedTimer::OnTimer) != 0) window_ = window;
}

void OwnedTimer::Stop() {
  if (window_ != nullptr) KillTimer(window_, Id());
  window_ = nullptr;
}

// The handler may stop or delete the timer: nothing of it is touched after.
void OwnedTimer::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  for (OwnedTimer* timer = g_live; timer != nullptr; timer = timer->next_) {
    if (timer->Id() == id) {
      timer->handler_(timer->owner_);
      return;
    }
  }
}
