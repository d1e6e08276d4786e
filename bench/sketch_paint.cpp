// Painting a free-hand drawing of 5,000 points (50 strokes of 100 points in
// two colours) on a 480 x 640 screen: the page colour, every stroke clipped
// to the display rectangle, per iteration. The goal is under 5 ms a paint:
// an opaque drawing is painted again after every undo and colour change.
// Handwriting: strokes of pen steps of a few pixels, as the editor stores
// them. Zigzag: every segment jumps across the frame (about 140 pixels), a
// worst case whose time is the platform's line pixels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "bench/bench_device_root.h"
#include "elements/sketch/sketch_drawing.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/windows/windows.h"
#include "tests/support/one_face_font_table.h"

namespace {

constexpr int kStrokes = 50;
constexpr int kPointsPerStroke = 100;

// Point p of stroke s: a small loop (handwriting) or a jump across the
// frame (zigzag).
Point StrokePoint(const Rect& frame, int s, int p, bool zigzag) {
  if (zigzag) return Point{frame.x + (s * 37 + p * 97) % frame.width, frame.y + (s * 53 + p * 61) % frame.height};
  const int cx = frame.x + 40 + (s % 5) * 80, cy = frame.y + 40 + (s / 5) * 57;
  const double a = p * 0.09, r = 12.0 + p * 0.25;
  return Point{cx + static_cast<int32_t>(r * std::cos(a)), cy + static_cast<int32_t>(r * std::sin(a) * 0.8)};
}

void PaintDrawing(benchmark::State& state, bool zigzag) {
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
      Point last = StrokePoint(frame, s, 0, zigzag);
      for (int p = 1; p < kPointsPerStroke; ++p) {
        const Point next = StrokePoint(frame, s, p, zigzag);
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

void Handwriting(benchmark::State& state) { PaintDrawing(state, false); }
void Zigzag(benchmark::State& state) { PaintDrawing(state, true); }

BENCHMARK(Handwriting)->Unit(benchmark::kMillisecond);
BENCHMARK(Zigzag)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The device's screen: a 480 x 640 window needs a screen that large.
  setenv("TESSALYN_SCREEN", "480x640", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
