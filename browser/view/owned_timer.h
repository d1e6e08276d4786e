// A repeating timer of a window that calls its owner only while the timer
// lives. The timer's id is the OwnedTimer's address, and the callback looks
// the id up among the live timers, so that a message of a timer already
// deleted (queued before it went) reaches nothing.
#pragma once

#include "platform/windows/windows.h"

class OwnedTimer {
 public:
  using Handler = void (*)(void* owner);
  OwnedTimer(void* owner, Handler handler);
  ~OwnedTimer();
  OwnedTimer(const OwnedTimer&) = delete;
  OwnedTimer& operator=(const OwnedTimer&) = delete;

  // Starts the timer on `window` every `periodMs`; nothing when it runs
  // already, when the window is null or when the timer cannot be set.
  void Start(HWND window, UINT periodMs);
  void Stop();
  bool Running() const { return window_ != nullptr; }

 private:
  static void OnTimer(HWND, UINT, UINT_PTR id, DWORD);
  UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }

  static OwnedTimer* g_live;
  void* owner_;
  Handler handler_;
  OwnedTimer* next_ = nullptr;
  HWND window_ = nullptr;
};
