// Shapes drawn row by row over only the rows the clip reaches. A shape's
// span at each row is computed on demand instead of being stored for every
// row of its box, so a rectangle or ellipse far larger than the surface
// (a table cell two thousand million pixels high) costs what its visible
// part costs, as on the device, whose GDI clips a shape before any
// per-row work.
#pragma once

#include <cstdint>

#include "platform/gdi/painter.h"

namespace gdi_internal {

// The pen and brush of a shape, as raw values of the target.
struct ShapeInk {
  int penWidth = 1;
  bool hasPen = false;
  uint32_t penRaw = 0;
  bool hasBrush = false;
  uint32_t brushRaw = 0;
  int rop2 = 0;
};

// A box in target coordinates, right and bottom excluded, in 64 bits: a
// box given near the ends of the int range stays exact once moved by the
// DC's origin.
struct WideBox {
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  int64_t Width() const { return right - left; }
  int64_t Rows() const { return bottom - top; }
};

// A shape of box.Rows() rows whose span at row index i (0 <= i < rows) is
// answered by `spanAt`. Spans are clamped to a little beyond the clip, so
// they fit an int whatever the box.
class SpanSource {
 public:
  virtual ~SpanSource() = default;
  virtual RowSpan At(int64_t row) const = 0;
};

// Draws the rows of the shape that the painter's clip reaches: the pen's
// outline (pixels within the pen's width of the shape's edge, along rows
// and columns, looking at neighbouring rows whether visible or not) and
// the brush inside it, each pixel touched once, as DrawSpanShape does.
void DrawClippedShape(Painter& painter, const WideBox& box, const SpanSource& spans, const ShapeInk& ink);

// A column of the shape clamped to the clip's horizontal bounds widened by
// the pen's width and one pixel: what lies further out is never drawn and
// never reaches a drawn pixel's outline.
int ClampColumn(const Painter& painter, int64_t x, int penWidth);

}  // namespace gdi_internal
