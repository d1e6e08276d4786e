// Painting a free-hand drawing of 5,000 points (50 strokes of 100 points, a
// zigzag over the whole frame in two colours) on a 480 x 640 screen: the
// page colour, every stroke clipped to the display rectangle, per
// iteration. The goal is under 5 ms a paint: an opaque drawing is painted
// again after every undo and colour change.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/bench_device_root.h"
#include "elements/sketch/sketch_drawing.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/windows/windows.h"
#include "tests/support/one_face_font_table.h"

namespace {

constexpr int kStrokes = 50;
constexpr int kPointsPerStroke = 100;

void PaintDrawing(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_sketch_paint");
  OneFaceFontTable fonts;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"SketchBench";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, u"SketchBench", u"", WS_POPUP | WS_VISIBLE, 0, 0, 480, 640, nullptr, nullptr,
                                nullptr, nullptr);
  {
    DrawingSurface surface(&fonts);
    surface.SetWindow(window);
    // The open layout's frame in 480 x 640 with 25-pixel tools and tabs.
    const Rect frame{26, 1, 428, 613};
    SketchDrawing drawing(&surface);
    drawing.SetDisplayRect(frame);
    for (int s = 0; s < kStrokes; ++s) {
      const Color colour = (s % 2) != 0 ? Color::FromRgb(200, 0, 0) : Color::FromRgb(0, 0, 0);
      Point last{frame.x + (s * 37) % frame.width, frame.y + (s * 53) % frame.height};
      for (int p = 1; p < kPointsPerStroke; ++p) {
        const Point next{frame.x + (s * 37 + p * 97) % frame.width, frame.y + (s * 53 + p * 61) % frame.height};
        if (!drawing.AddPoint(last, next, colour, false)) {
          state.SkipWithError("no room for the points");
          return;
        }
        last = next;
      }
    }
    drawing.SetDisplayRect(frame);
    for (auto _ : state) {
      surface.BeginDraw(false);
      drawing.Paint();
      surface.EndDraw();
    }
    state.counters["points"] = drawing.PointCount();
    state.counters["strokes"] = drawing.StrokeCount();
  }
  DestroyWindow(window);
}

}  // namespace

BENCHMARK(PaintDrawing)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The device's screen: a 480 x 640 window needs a screen that large.
  setenv("TESSALYN_SCREEN", "480x640", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
