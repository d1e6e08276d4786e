// A drawing's chunk from a book's side file: the input is the chunk. Reading
// must never crash, hang nor allocate beyond it; what it accepts is painted
// into a small bitmap in a few display rectangles (one without area) and
// written back, and what was written reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "elements/sketch/sketch_drawing.h"
#include "foundation/streams/byte_stream.h"
#include "layout/drawing/drawing_surface.h"
#include "fuzz/per_input.h"

namespace {

// One surface drawing into a 120 x 160 bitmap, made once.
DrawingSurface* Surface() {
  static DrawingSurface* surface = nullptr;
  static TargetBitmap target;
  if (surface == nullptr) {
    surface = new DrawingSurface(nullptr);
    surface->CreateDibBitmap(&target.image, Size{120, 160});
    target.width = 120;
    target.height = 160;
    if (!target.image.IsValid()) std::abort();
    surface->SetTargetBitmap(&target);
  }
  return surface;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::ForgetJournals();
  if (size > (1u << 20)) return 0;
  ByteStream stream;
  if (size != 0 && !stream.WriteBytes(data, static_cast<uint32_t>(size))) return 0;
  DrawingSurface* surface = Surface();
  SketchDrawing drawing(surface);
  if (!drawing.Read(0, 1, 0xFFFFFF0Fu, &stream)) return 0;
  const Rect displays[] = {{1, 1, 118, 158}, {-50, 30, 400, 20}, {10, 10, 0, 40}, {5, 5, 1, 1}};
  for (const Rect& display : displays) {
    drawing.SetDisplayRect(display);
    if (surface->BeginDraw(false)) {
      drawing.Paint();
      surface->EndDraw();
    }
    drawing.AddPoint(Point{display.x, display.y}, Point{display.x + 3, display.y + 2}, Color{0}, false);
  }
  ByteStream written;
  uint32_t packed = 0;
  if (drawing.Write(&written, &packed)) {
    SketchDrawing again(nullptr);
    if (!again.Read(0, 1, packed, &written) || again.PointCount() != drawing.PointCount()) std::abort();
  }
  return 0;
}
