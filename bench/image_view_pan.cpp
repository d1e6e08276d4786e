// The image view on a 480 x 640 screen with a 3000 x 2000 picture:
//  - a pan of the picture at 200 % (200 moves, the picture moving by 4 and
//    6 pixels in turn, 5 on average, both ways), which scrolls the screen
//    and stretches only the strips the move exposed, against a full redraw
//    at the same zoom (goal: a move at least 10 times faster);
//  - a full redraw at 50 % from the pre-scaled copy against one stretched
//    from the picture (goal: at least 3 times faster).
// Builds with the test hooks (the Debug build) also count, once and
// outside the timing, the pixels each move stretches, from the graphics
// journal (goal: at most (5 + 1) x 640 + (5 + 1) x 480 on average).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_device_root.h"
#include "browser/host/view_application.h"
#include "elements/media/image_view_element.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/objects/inline_image.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#include "tests/support/file_document_stream.h"
#include "tests/support/one_face_font_table.h"
#include "tests/support/picture_builder.h"
#ifdef TESSALYN_TEST_HOOKS
#include "platform/testing/gdi.h"
#endif

namespace {

constexpr int32_t kWidth = 480;
constexpr int32_t kHeight = 640;
constexpr int32_t kMoves = 200;

// The 3000 x 2000 picture, an 8-bit BMP of a banded pattern.
InlineImage* BigPicture() {
  picture::BmpFileFields bmp;
  bmp.width = 3000;
  bmp.height = 2000;
  bmp.bits = 8;
  bmp.coloursUsed = 256;
  bmp.palette = picture::TestPaletteQuads(256);
  bmp.pixels = picture::BmpPixelArray(picture::PatternIndices(3000, 2000, 256, 5), 3000, 2000, 8, false);
  MemoryDocumentStream* stream = new MemoryDocumentStream(picture::BuildBmp(bmp));
  InlineImage* image = InlineImage::Create();
  const bool loaded = image != nullptr && image->Load(stream);
  stream->Release();
  if (!loaded && image != nullptr) {
    image->Release();
    return nullptr;
  }
  return image;
}

// The element over the whole window of a 480 x 640 surface.
struct Stage {
  OneFaceFontTable fonts;
  DrawingSurface surface{&fonts};
  ImageView* view = nullptr;

  bool Make() {
    if (!surface.CreateSurfaceWindow(true, nullptr, Rect{0, 0, kWidth, kHeight}, false)) return false;
    ShowWindow(surface.Window(), SW_SHOW);
    view = new ImageView(&surface, nullptr);
    InlineImage* image = BigPicture();
    const bool refused = image == nullptr || view->SetImage(image);
    if (image != nullptr) image->Release();
    if (refused) return false;
    view->SetParent(&surface);
    Rect rest;
    view->Arrange(&rest, Rect{0, 0, kWidth, kHeight});
    return view->Viewport().View().width == kWidth && view->Viewport().View().height == kHeight;
  }
  ~Stage() { delete view; }
};

// The pen's point for move i of a pan that goes one way for 50 moves and
// back for the next 50: steps of 2 and 3 pixels in turn, so the picture
// (moved by twice the pen) moves by 4 and 6.
Point PenAt(int i) {
  const int phase = i % 100;
  const int forward = phase < 50 ? phase : 100 - phase;
  const int travelled = forward / 2 * 5 + (forward % 2) * 2;
  return Point{300 - travelled, 400 - travelled};
}

#ifdef TESSALYN_TEST_HOOKS
// Pixels the journal's stretches wrote: each StretchBlt's target inside
// the clip in force.
int64_t StretchedPixels(const std::vector<std::string>& journal) {
  bool clipped = false;
  Rect clip;
  int64_t pixels = 0;
  for (const std::string& line : journal) {
    int a = 0, b = 0, c = 0, d = 0;
    if (line.rfind("SelectClipRgn(null)", 0) == 0) {
      clipped = false;
    } else if (std::sscanf(line.c_str(), "IntersectClipRect(%d,%d,%d,%d)", &a, &b, &c, &d) == 4) {
      Rect next{a, b, c - a, d - b};
      if (clipped) Rect::Intersect(clip, next, &next);
      clip = next;
      clipped = true;
    } else if (std::sscanf(line.c_str(), "StretchBlt(%d,%d,%d,%d", &a, &b, &c, &d) == 4) {
      Rect drawn{a, b, c, d};
      Rect screen{0, 0, kWidth, kHeight};
      if (clipped && !Rect::Intersect(drawn, clip, &drawn)) continue;
      if (!Rect::Intersect(drawn, screen, &drawn) || drawn.IsEmpty()) continue;
      pixels += int64_t{drawn.width} * drawn.height;
    }
  }
  return pixels;
}
#endif

void PanAt200(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_image_view_pan");
  Stage stage;
  if (!stage.Make()) {
    state.SkipWithError("no window or the picture was refused");
    return;
  }
  ImageView& view = *stage.view;
  view.ZoomAboutCentre(512);
  if (view.Viewport().Zoom() != 512) {
    state.SkipWithError("not at 200 %");
    return;
  }
  view.OnPointerDown(PenAt(0));
#ifdef TESSALYN_TEST_HOOKS
  devtest::ClearGdiJournal();
  devtest::SetGdiJournal(true);
  for (int i = 1; i <= kMoves; ++i) view.OnPointerMove(true, PenAt(i));
  devtest::SetGdiJournal(false);
  state.counters["stretched_px_per_move"] = static_cast<double>(StretchedPixels(devtest::GdiJournal())) / kMoves;
  state.counters["goal_px_per_move"] = (5 + 1) * kHeight + (5 + 1) * kWidth;
  devtest::ClearGdiJournal();
#endif
  int i = 0;
  for (auto _ : state) {
    ++i;
    view.OnPointerMove(true, PenAt(i));
  }
  view.OnPointerUp(PenAt(i));
}

void RedrawAt200(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_image_view_pan");
  Stage stage;
  if (!stage.Make()) {
    state.SkipWithError("no window or the picture was refused");
    return;
  }
  stage.view->ZoomAboutCentre(512);
  for (auto _ : state) stage.view->Redraw(nullptr);
}

// A redraw at 50 %: from the pre-scaled copy (argument 1) or stretched from
// the picture (0).
void RedrawAt50(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_image_view_pan");
  Stage stage;
  if (!stage.Make()) {
    state.SkipWithError("no window or the picture was refused");
    return;
  }
  stage.view->ZoomAboutCentre(128);
  const bool copy = state.range(0) != 0;
  if (copy && !stage.view->EnsureScaledCopy()) {
    state.SkipWithError("no pre-scaled copy");
    return;
  }
  if (stage.view->HasScaledCopy() != copy) {
    state.SkipWithError("the copy is not as asked");
    return;
  }
  for (auto _ : state) stage.view->Redraw(nullptr);
}

}  // namespace

BENCHMARK(PanAt200)->Iterations(kMoves)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawAt200)->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawAt50)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // The device's screen: the view is 480 x 640.
  setenv("TESSALYN_SCREEN", "480x640", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
