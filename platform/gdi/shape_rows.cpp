// Shapes drawn over only the rows the clip reaches (see shape_rows.h).
#include "platform/gdi/shape_rows.h"

#include "platform/gdi/clip_rects.h"

namespace gdi_internal {

namespace {

bool EmptySpan(const RowSpan& span) { return span.left > span.right; }

}  // namespace

int ClampColumn(const Painter& painter, int64_t x, int penWidth) {
  const RECT bounds = ListBounds(painter.Clip());
  const int64_t margin = int64_t{penWidth < 1 ? 1 : penWidth} + 1;
  const int64_t low = bounds.left - margin, high = bounds.right + margin;
  return static_cast<int>(x < low ? low : x > high ? high : x);
}

void DrawClippedShape(Painter& painter, const WideBox& box, const SpanSource& spans, const ShapeInk& ink) {
  const int w = ink.hasPen ? (ink.penWidth < 1 ? 1 : ink.penWidth) : 0;
  const int64_t rows = box.Rows();
  const RECT bounds = ListBounds(painter.Clip());
  const int64_t first = bounds.top - box.top > 0 ? bounds.top - box.top : 0;
  const int64_t end = bounds.bottom - box.top < rows ? bounds.bottom - box.top : rows;
  for (int64_t i = first; i < end; ++i) {
    const RowSpan span = spans.At(i);
    if (EmptySpan(span)) continue;
    const int y = static_cast<int>(box.top + i);
    // The inside: pixels whose every neighbour within the pen's width
    // (counted along rows and columns, so the outline is one pixel thin
    // on slopes too) lies in the shape.
    int innerLeft = span.left + w, innerRight = span.right - w;
    for (int64_t j = i - w; j <= i + w && w > 0; ++j) {
      if (j == i) continue;
      const RowSpan near = j < 0 || j >= rows ? RowSpan{1, 0} : spans.At(j);
      if (EmptySpan(near)) {
        innerLeft = 1;
        innerRight = 0;
        break;
      }
      const int reach = w - static_cast<int>(j < i ? i - j : j - i);
      if (near.left + reach > innerLeft) innerLeft = near.left + reach;
      if (near.right - reach < innerRight) innerRight = near.right - reach;
    }
    if (innerLeft > innerRight) {
      if (ink.hasPen) painter.Span(y, span.left, span.right + 1, ink.penRaw, ink.rop2);
      continue;
    }
    if (ink.hasPen) {
      painter.Span(y, span.left, innerLeft, ink.penRaw, ink.rop2);
      painter.Span(y, innerRight + 1, span.right + 1, ink.penRaw, ink.rop2);
    }
    if (ink.hasBrush) painter.Span(y, innerLeft, innerRight + 1, ink.brushRaw, ink.rop2);
  }
}

}  // namespace gdi_internal
