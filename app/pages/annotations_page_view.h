// AnnotationsPageView: the list of the current book's annotations as the
// application controller drives it. The page itself lives in the library
// (which the application frame may not include); the program installs its
// maker at start. Without a maker the controller has no annotations page
// and skips every step of it.
#pragma once

#include <cstdint>

#include "platform/types/geometry_types.h"
#include "platform/types/window_handle.h"

class ApplicationController;

class AnnotationsPageView {
 public:
  virtual ~AnnotationsPageView() = default;
  // The page's windows, children of the main window (hidden).
  virtual bool Create(HWND owner) = 0;
  virtual void Show(bool show) = 0;
  virtual bool IsShown() const = 0;
  // The area the main window gives its pages.
  virtual void Layout(const RECT& area) = 0;
  // The annotations read again from the book's side file.
  virtual void Fill() = 0;
  virtual void RefreshBar() = 0;
  // A command of the main window: true when the page, shown, took it.
  virtual bool OnCommand(uint32_t command) = 0;
  // The focus to the list when shown; true when it took it.
  virtual bool TakeFocus() = 0;
  virtual HWND Window() const = 0;
};

// Makes the annotations page of a controller (released with delete); null
// when it cannot be made.
using AnnotationsPageMaker = AnnotationsPageView* (*)(ApplicationController* controller);
void SetAnnotationsPageMaker(AnnotationsPageMaker maker);
AnnotationsPageMaker GetAnnotationsPageMaker();
