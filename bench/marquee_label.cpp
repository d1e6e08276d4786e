// One scroll tick of a marquee label (a title wider than its 200-pixel
// label on a 480 x 640 screen): the text's bitmap is made once, so a tick
// only copies it into the label's bounds. Builds with the test hooks (the
// Debug build) also check, once and outside the timing, that a tick makes
// no bitmap and draws nothing outside the bounds; the element tests check
// the same in every test run.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_device_root.h"
#include "elements/media/marquee_label.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#include "tests/support/one_face_font_table.h"
#ifdef TESSALYN_TEST_HOOKS
#include "platform/testing/gdi.h"
#endif

namespace {

constexpr Rect kBounds{140, 300, 200, 20};

#ifdef TESSALYN_TEST_HOOKS
// Whether one tick made no bitmap and drew only inside the bounds (the
// clip the label sets is its bounds; every drawing call comes after it).
bool TickStaysInside(TimerTable* timers, TimerId id) {
  const int bitmaps = devtest::CreatedGdiObjects(GdiKind::Bitmap);
  devtest::ClearGdiJournal();
  devtest::SetGdiJournal(true);
  timers->Dispatch(id);
  devtest::SetGdiJournal(false);
  if (devtest::CreatedGdiObjects(GdiKind::Bitmap) != bitmaps) return false;
  const std::string clip = "IntersectClipRect(" + std::to_string(kBounds.x) + "," + std::to_string(kBounds.y) + "," +
                           std::to_string(kBounds.x + kBounds.width) + "," +
                           std::to_string(kBounds.y + kBounds.height) + ")";
  bool clipped = false;
  for (const std::string& line : devtest::GdiJournal()) {
    if (line == clip) clipped = true;
    if (line.rfind("SelectClipRgn(null)", 0) == 0) clipped = false;
    const bool draws = line.rfind("BitBlt(", 0) == 0 || line.rfind("TransparentImage(", 0) == 0 ||
                       line.rfind("Rectangle(", 0) == 0 || line.rfind("ExtTextOutW(", 0) == 0 ||
                       line.rfind("Polyline(", 0) == 0;
    if (draws && !clipped) return false;
  }
  return true;
}
#endif

void MarqueeTick(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_marquee_label");
  OneFaceFontTable fonts;
  DrawingSurface surface(&fonts);
  if (!surface.CreateSurfaceWindow(true, nullptr, Rect{0, 0, 480, 640}, false)) {
    state.SkipWithError("no window");
    return;
  }
  ShowWindow(surface.Window(), SW_SHOW);
  TimerTable timers;
  SetOwnerWindow(&timers, surface.Window());
  {
    MarqueeLabel label(&surface, &timers);
    label.SetParent(&surface);
    label.SetFont(FontSpec{14, 0, 1}, false);
    const std::u16string title = u"A title far too long for the label that shows it";
    SharedWideString text;
    text.FromChars(reinterpret_cast<const WCHAR*>(title.data()), static_cast<uint32_t>(title.size()));
    label.SetText(text, false);
    Rect rest;
    label.Arrange(&rest, kBounds);
    if (!label.IsScrolling() || timers.Count() != 1) {
      state.SkipWithError("the label does not scroll");
      return;
    }
    const TimerId id = static_cast<TimerId>(timers.EntryAt(0)->platformId);
    timers.Dispatch(id);  // the first tick draws the text's bitmap
#ifdef TESSALYN_TEST_HOOKS
    if (!TickStaysInside(&timers, id)) {
      state.SkipWithError("a tick made a bitmap or drew outside the label");
      return;
    }
#endif
    for (auto _ : state) timers.Dispatch(id);
    state.counters["offset"] = label.ScrollOffset();
  }
}

BENCHMARK(MarqueeTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
