// What the panel tests share: a shown top-level window of the headless
// device owned by a drawing surface (so paints, stylus messages and focus
// reach the element tree), a page element under everything that paints a
// pattern, a timer table of that window, and reading the window's pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/system/timer_table.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/input/device_input.h"
#include "platform/testing/gdi.h"
#include "platform/testing/windows.h"
#include "platform/windows/messages.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#include "tests/support/one_face_font_table.h"

namespace paneltest {

// The page: bands of colour with diagonal lines, painted wherever asked.
// It takes every tap (counted) and can hold the focus.
class PatternPage : public UIElement {
 public:
  explicit PatternPage(DrawingSurface* surface) : surface_(surface) {}

  bool HitTest(Point) override { return true; }
  bool OnPointerDown(Point) override {
    ++taps;
    return true;
  }
  void Paint(const Rect& rect, uint32_t) override { Draw(&rect); }
  void Redraw(const Rect* rect) override { Draw(rect); }
  void OnFocusChanged(bool focused) override { focusChanges += focused ? 1 : 0; }
  void Arrange(Rect* remaining, const Rect& rect) override { *remaining = rect; }
  int32_t GetLayer() override { return 0; }

  int taps = 0;
  int paints = 0;
  int focusChanges = 0;

 private:
  void Draw(const Rect* rect) {
    ++paints;
    Size size;
    surface_->GetClientSize(&size, true);
    surface_->BeginDraw(false);
    if (rect != nullptr) surface_->SetClipRect(*rect);
    for (int32_t x = 0; x < size.width; x += 16) {
      const uint8_t shade = static_cast<uint8_t>((x * 7) & 0xFF);
      surface_->SetFillColor(Color::FromRgb(shade, static_cast<uint8_t>(255 - shade), 128));
      surface_->SetPenColor(Color::FromRgb(shade, static_cast<uint8_t>(255 - shade), 128));
      surface_->DrawRect(Rect{x, 0, 16, size.height}, true);
    }
    surface_->SetPenColor(Color::FromRgb(0, 0, 0));
    for (int32_t y = -size.width; y < size.height; y += 24) {
      surface_->DrawLine(Point{0, y}, Point{size.width, y + size.width});
    }
    surface_->EndDraw();
  }

  DrawingSurface* surface_;
};

// Drawing calls of the journal that leave the rectangle: each call's
// own rectangle, or where it has none (lines, pixels) the clip, must lie
// inside. The copy into a pop-up panel's saved bits (a memory bitmap at 0, 0 whose
// source is the rectangle) is not drawing on the screen.
inline std::vector<std::string> DrawingOutside(const Rect& inside, const std::vector<std::string>& journal) {
  std::vector<std::string> outside;
  bool clipped = false;
  Rect clip;
  for (const std::string& line : journal) {
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    if (line.rfind("SelectClipRgn(null)", 0) == 0) {
      clipped = false;
    } else if (std::sscanf(line.c_str(), "IntersectClipRect(%d,%d,%d,%d)", &a, &b, &c, &d) == 4) {
      Rect next{a, b, c - a, d - b};
      if (clipped) Rect::Intersect(clip, next, &next);
      clip = next;
      clipped = true;
    } else if (std::sscanf(line.c_str(), "BitBlt(%d,%d,%d,%d,%d,%d", &a, &b, &c, &d, &e, &f) == 6) {
      const bool save = a == 0 && b == 0 && c == inside.width && d == inside.height && e == inside.x && f == inside.y;
      Rect drawn{a, b, c, d};
      if (clipped) Rect::Intersect(drawn, clip, &drawn);
      if (!save && !drawn.IsEmpty() && !Rect::ContainsRect(drawn, inside)) outside.push_back(line);
    } else if (std::sscanf(line.c_str(), "TransparentImage(%d,%d,%d,%d", &a, &b, &c, &d) == 4 ||
               std::sscanf(line.c_str(), "StretchBlt(%d,%d,%d,%d", &a, &b, &c, &d) == 4 ||
               std::sscanf(line.c_str(), "PatBlt(%d,%d,%d,%d", &a, &b, &c, &d) == 4) {
      Rect drawn{a, b, c, d};
      if (clipped) Rect::Intersect(drawn, clip, &drawn);
      if (!drawn.IsEmpty() && !Rect::ContainsRect(drawn, inside)) outside.push_back(line);
    } else if (std::sscanf(line.c_str(), "Rectangle(%d,%d,%d,%d)", &a, &b, &c, &d) == 4 ||
               std::sscanf(line.c_str(), "FillRect(%d,%d,%d,%d)", &a, &b, &c, &d) == 4 ||
               std::sscanf(line.c_str(), "RoundRect(%d,%d,%d,%d", &a, &b, &c, &d) == 4 ||
               std::sscanf(line.c_str(), "Ellipse(%d,%d,%d,%d)", &a, &b, &c, &d) == 4) {
      Rect drawn{a, b, c - a, d - b};
      if (clipped) Rect::Intersect(drawn, clip, &drawn);
      if (!drawn.IsEmpty() && !Rect::ContainsRect(drawn, inside)) outside.push_back(line);
    } else if (line.rfind("Polyline(", 0) == 0 || line.rfind("SetPixel(", 0) == 0 ||
               line.rfind("Polygon(", 0) == 0 || line.rfind("ExtTextOut", 0) == 0 ||
               line.rfind("DrawIconEx(", 0) == 0 || line.rfind("LineTo(", 0) == 0) {
      if (!clipped || !Rect::ContainsRect(clip, inside)) outside.push_back(line);
    }
  }
  return outside;
}

// The window's procedure: the surface's, with the timers of the test's
// table dispatched (as the application's window does with its table).
inline TimerTable*& WindowTimerTable() {
  static TimerTable* table = nullptr;
  return table;
}

inline LRESULT PanelWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && WindowTimerTable() != nullptr &&
      WindowTimerTable()->Dispatch(static_cast<TimerId>(wParam))) {
    return 0;
  }
  return DrawingSurface::SurfaceWindowProcedure(window, message, wParam, lParam);
}

class PanelWindowTest : public ::testing::Test {
 protected:
  // A shown, active top-level window over the whole screen of the device
  // profile, its messages handed to the surface.
  void MakeWindow(int32_t width, int32_t height) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &PanelWindowProcedure;
    wc.lpszClassName = u"PanelTestWindow";
    RegisterClassW(&wc);
    window_ = CreateWindowExW(0, u"PanelTestWindow", u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                              nullptr, nullptr, &surface);
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(surface.Window(), window_);
    // Active, as the reader's window is: a tap then activates nothing.
    SetForegroundWindow(window_);
    RECT client{};
    GetClientRect(window_, &client);
    width_ = client.right;
    height_ = client.bottom;
    WindowTimerTable() = &timers;
    SetOwnerWindow(&timers, window_);
    page.SetParent(&surface);
    devtest::PumpMessages();
    surface.Redraw(nullptr);
    ValidateRect(window_, nullptr);
  }
  void SetUp() override { MakeWindow(240, 320); }
  void TearDown() override {
    WindowTimerTable() = nullptr;
    if (window_ != nullptr) DestroyWindow(window_);
  }

  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    HDC dc = GetDC(surface.Window());
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) out.push_back(devtest::DcPixelRgb(dc, x, y));
    }
    ReleaseDC(surface.Window(), dc);
    return out;
  }
  // The stylus at a point of the window's client area.
  void StylusDown(int x, int y) {
    const POINT at = OnScreen(x, y);
    devinput::StylusDown(at.x, at.y);
    devtest::PumpMessages();
  }
  void StylusUp(int x, int y) {
    const POINT at = OnScreen(x, y);
    devinput::StylusUp(at.x, at.y);
    devtest::PumpMessages();
  }
  void Tap(int x, int y) {
    StylusDown(x, y);
    StylusUp(x, y);
  }
  POINT OnScreen(int x, int y) {
    POINT at{x, y};
    ClientToScreen(surface.Window(), &at);
    return at;
  }
  // One row of the window's pixels between two columns.
  std::vector<uint32_t> Row(int y, int from, int to) {
    std::vector<uint32_t> row;
    HDC dc = GetDC(surface.Window());
    for (int x = from; x < to; ++x) row.push_back(devtest::DcPixelRgb(dc, x, y));
    ReleaseDC(surface.Window(), dc);
    return row;
  }
  uint32_t Pixel(int x, int y) { return devtest::WindowPixelRgb(surface.Window(), x, y); }
  bool HasUpdate() {
    RECT r{};
    return GetUpdateRect(surface.Window(), &r, FALSE) != 0;
  }

  HWND window_ = nullptr;
  OneFaceFontTable fonts;
  DrawingSurface surface{&fonts};
  PatternPage page{&surface};
  TimerTable timers;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace paneltest
