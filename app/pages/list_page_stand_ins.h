// The annotations page of the main window until the page itself exists:
// an empty child window of the main window laid out to the area the window
// gives it, hidden until shown.
#pragma once

#include <cstdint>

#include "foundation/encoded_string/encoded_string.h"
#include "foundation/encoded_string/encoded_string_array.h"
#include "platform/types/geometry_types.h"
#include "platform/types/window_handle.h"

struct NMHDR;

// A child window of the main window that is shown or hidden as a page.
class PageStandIn {
 public:
  PageStandIn() = default;
  PageStandIn(const PageStandIn&) = delete;
  PageStandIn& operator=(const PageStandIn&) = delete;
  virtual ~PageStandIn();

  void Show(bool show);
  virtual void Layout(const RECT& area);
  bool shown() const { return shown_; }
  HWND window() const { return window_; }

 protected:
  bool MakeWindow(HWND owner, const WCHAR* className, uint32_t style, uint32_t id);

 private:
  HWND window_ = nullptr;
  bool shown_ = false;
};

class AnnotationsPageStandIn final : public PageStandIn {
 public:
  bool Create(HWND owner);
};
