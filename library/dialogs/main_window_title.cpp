// The main window's title around a dialog.
#include "library/dialogs/main_window_title.h"

#include <new>

#include "platform/windows/windows.h"

// Copies the whole title into a buffer of its length plus one for the terminator, then sets the
// fixed title; window_ is set only after the copy succeeds, so Restore otherwise does nothing.
void MainWindowTitle::SaveAndSet(HWND window) {
  if (window == nullptr || !IsWindow(window)) return;
  const int length = GetWindowTextLengthW(window);
  saved_ = new (std::nothrow) WCHAR[static_cast<size_t>(length > 0 ? length : 0) + 1];
  if (saved_ == nullptr) return;
  saved_[0] = 0;
  GetWindowTextW(window, saved_, length + 1);
  window_ = window;
  SetWindowTextW(window, u"Corvelline Reader");
}

void MainWindowTitle::Restore() {
  if (window_ == nullptr || saved_ == nullptr) return;
  if (IsWindow(window_)) SetWindowTextW(window_, saved_);
  // Clearing window_ makes any later Restore do nothing; the destructor frees saved_.
  window_ = nullptr;
}
