// LibraryPageView: the library page as the application controller drives
// it. The page itself lives in the library (which the application frame
// may not include); the program installs its maker at start. Without a
// maker the controller has no library page and skips every step of it.
#pragma once

#include <cstdint>

#include "foundation/encoded_string/encoded_string.h"
#include "platform/types/geometry_types.h"
#include "platform/types/window_handle.h"

class ApplicationController;

class LibraryPageView {
 public:
  virtual ~LibraryPageView() = default;
  // The page's windows, children of the main window (hidden).
  virtual bool Create(HWND owner) = 0;
  // Shown: the catalogue scanned and the rows listed again.
  virtual void Show(bool show) = 0;
  virtual bool IsShown() const = 0;
  // The area the main window gives its pages.
  virtual void Layout(const RECT& area) = 0;
  // The catalogue changed: the rows are made again.
  virtual void RebuildItems() = 0;
  // The page's soft keys follow the view (the back command's state).
  virtual void RefreshBar() = 0;
  // A command of the main window (soft keys, menus): true when the page,
  // shown, took it.
  virtual bool OnCommand(uint32_t command) = 0;
  // The focus to the list when shown; true when it took it.
  virtual bool TakeFocus() = 0;
  // Selects the row of the book at this path (UTF-16, letter case
  // ignored); false when no row shows it.
  virtual bool SelectBook(const EncodedString& path) = 0;
  virtual HWND Window() const = 0;
};

// Makes the library page of a controller (released with delete); null
// when it cannot be made.
using LibraryPageMaker = LibraryPageView* (*)(ApplicationController* controller);
void SetLibraryPageMaker(LibraryPageMaker maker);
LibraryPageMaker GetLibraryPageMaker();
