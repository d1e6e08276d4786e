// The main window's title kept around a dialog or sheet: the whole text is
// saved (however long), the window reads "Corvelline Reader" meanwhile, and
// the saved text comes back.
#pragma once

#include "platform/types/device_types.h"
#include "platform/types/window_handle.h"

class MainWindowTitle {
 public:
  MainWindowTitle() = default;
  ~MainWindowTitle() { delete[] saved_; }
  MainWindowTitle(const MainWindowTitle&) = delete;
  MainWindowTitle& operator=(const MainWindowTitle&) = delete;

  // Nothing for a null window. Without memory for the copy the title is
  // left as it is (and so needs no restoring).
  void SaveAndSet(HWND window);
  // The saved title back (once).
  void Restore();

 private:
  HWND window_ = nullptr;
  WCHAR* saved_ = nullptr;
};
