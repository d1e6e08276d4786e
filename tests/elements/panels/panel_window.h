// What the panel tests share: a shown top-level window of the headless
// device owned by a drawing surface (so paints, stylus messages and focus
// reach the element tree), a page element under everything that paints a
// pattern, a timer table of that window, and reading the window's pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/system/timer_table.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/input/device_input.h"
#include "platform/testing/gdi.h"
#include "platform/testing/windows.h"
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

class PanelWindowTest : public ::testing::Test {
 protected:
  // The screen is the device profile's; the window covers it.
  void MakeWindow(int32_t width, int32_t height) {
    ASSERT_TRUE(surface.CreateSurfaceWindow(true, nullptr, Rect{0, 0, width, height}, false));
    ShowWindow(surface.Window(), SW_SHOW);
    // Active, as the reader's window is: a tap then activates nothing.
    SetForegroundWindow(surface.Window());
    RECT client{};
    GetClientRect(surface.Window(), &client);
    width_ = client.right;
    height_ = client.bottom;
    SetOwnerWindow(&timers, surface.Window());
    page.SetParent(&surface);
    devtest::PumpMessages();
    surface.Redraw(nullptr);
    ValidateRect(surface.Window(), nullptr);
  }
  void SetUp() override { MakeWindow(240, 320); }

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
  uint32_t Pixel(int x, int y) { return devtest::WindowPixelRgb(surface.Window(), x, y); }
  bool HasUpdate() {
    RECT r{};
    return GetUpdateRect(surface.Window(), &r, FALSE) != 0;
  }

  OneFaceFontTable fonts;
  DrawingSurface surface{&fonts};
  PatternPage page{&surface};
  TimerTable timers;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace paneltest
