// Opening and closing a 200 x 250 pop-up panel over a drawn page on a
// 480 x 640 screen: one iteration is 100 open-close cycles (the goal: under
// 100 ms). Each cycle repaints the page under the panel, saves the screen
// there and puts it back; afterwards nothing of the window is left to
// repaint (checked once, outside the timing; the tests check in the
// graphics journal that nothing is drawn outside the panel).
#include <benchmark/benchmark.h>

#include "bench/bench_device_root.h"
#include "elements/panels/popup_panel.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/windows/messages.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#include "tests/support/one_face_font_table.h"

namespace {

constexpr int kCycles = 100;

// The page: bands of colour, painted wherever asked.
class BandPage : public UIElement {
 public:
  explicit BandPage(DrawingSurface* surface) : surface_(surface) {}
  bool HitTest(Point) override { return true; }
  void Paint(const Rect& rect, uint32_t) override { Draw(&rect); }
  void Redraw(const Rect* rect) override { Draw(rect); }
  void Arrange(Rect* remaining, const Rect& rect) override { *remaining = rect; }
  int32_t GetLayer() override { return 0; }

 private:
  void Draw(const Rect* rect) {
    surface_->BeginDraw(false);
    if (rect != nullptr) surface_->SetClipRect(*rect);
    for (int32_t x = 0; x < 480; x += 32) {
      const uint8_t shade = static_cast<uint8_t>(x / 2);
      surface_->SetFillColor(Color::FromRgb(shade, 90, static_cast<uint8_t>(255 - shade)));
      surface_->SetPenColor(Color::FromRgb(shade, 90, static_cast<uint8_t>(255 - shade)));
      surface_->DrawRect(Rect{x, 0, 32, 640}, true);
    }
    surface_->EndDraw();
  }
  DrawingSurface* surface_;
};

class FilledPanel : public PopupPanel {
 public:
  explicit FilledPanel(DrawingSurface* owner) : PopupPanel(owner, false) {}
  void Redraw(const Rect*) override {
    Owner()->BeginDraw(false);
    Owner()->SetFillColor(Color::FromRgb(250, 250, 220));
    Owner()->SetPenColor(Color::FromRgb(0, 0, 0));
    Owner()->DrawRect(ScreenRect(), true);
    Owner()->EndDraw();
  }
};

void OpenCloseCycles(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_popup_panel");
  OneFaceFontTable fonts;
  DrawingSurface surface(&fonts);
  if (!surface.CreateSurfaceWindow(true, nullptr, Rect{0, 0, 480, 640}, false)) {
    state.SkipWithError("no window");
    return;
  }
  ShowWindow(surface.Window(), SW_SHOW);
  BandPage page(&surface);
  page.SetParent(&surface);
  surface.Redraw(nullptr);
  ValidateRect(surface.Window(), nullptr);
  {
    FilledPanel panel(&surface);
    panel.SetScreenRect(Rect{140, 195, 200, 250}, &surface, 0);
    for (auto _ : state) {
      for (int i = 0; i < kCycles; ++i) {
        panel.SetOpen(true);
        panel.SetOpen(false);
      }
    }
  }
  RECT update{};
  if (GetUpdateRect(surface.Window(), &update, FALSE)) state.SkipWithError("the window was left to repaint");
  state.counters["cycles"] = kCycles;
}

BENCHMARK(OpenCloseCycles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
