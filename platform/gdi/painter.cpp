// Span shapes and lines.
#include "platform/gdi/painter.h"

#include "platform/gdi/clip_rects.h"

#include <cstdlib>

namespace gdi_internal {

void DrawSpanShape(Painter& painter, int top, const std::vector<RowSpan>& spans, int penWidth, bool hasPen,
                   uint32_t penRaw, bool hasBrush, uint32_t brushRaw, int rop2) {
  const int rows = static_cast<int>(spans.size());
  const int w = hasPen ? (penWidth < 1 ? 1 : penWidth) : 0;
  for (int i = 0; i < rows; ++i) {
    const RowSpan span = spans[i];
    if (span.left > span.right) continue;
    const int y = top + i;
    // The inside: pixels whose every neighbour within the pen's width
    // (counted along rows and columns, so the outline is one pixel thin
    // on slopes too) lies in the shape.
    int innerLeft = span.left + w, innerRight = span.right - w;
    for (int j = i - w; j <= i + w && w > 0; ++j) {
      if (j == i) continue;
      if (j < 0 || j >= rows || spans[j].left > spans[j].right) {
        innerLeft = 1;
        innerRight = 0;
        break;
      }
      const int reach = w - (j < i ? i - j : j - i);
      if (spans[j].left + reach > innerLeft) innerLeft = spans[j].left + reach;
      if (spans[j].right - reach < innerRight) innerRight = spans[j].right - reach;
    }
    if (innerLeft > innerRight) {
      if (hasPen) painter.Span(y, span.left, span.right + 1, penRaw, rop2);
      continue;
    }
    if (hasPen) {
      painter.Span(y, span.left, innerLeft, penRaw, rop2);
      painter.Span(y, innerRight + 1, span.right + 1, penRaw, rop2);
    }
    if (hasBrush) painter.Span(y, innerLeft, innerRight + 1, brushRaw, rop2);
  }
}

// The points of the line are those of the step-by-step walk (one pixel a
// step along the longer axis, the other axis stepping when its error term
// wraps), found in closed form: point i lies at `i` steps along the major
// axis and `MinorSteps(i)` along the minor one. Only the steps whose major
// coordinate can touch the clip are visited, so a line from a damaged
// drawing that reaches two billion pixels away costs no more than one
// across the screen.
namespace {

int64_t MinorSteps(int64_t i, int64_t major, int64_t minor) {
  // The walk's error starts at half the major length and loses `minor` a
  // step; each time it would fall below zero the minor axis steps.
  const __int128 numerator = static_cast<__int128>(i) * minor - major / 2 + major - 1;
  return static_cast<int64_t>(numerator / major);
}

}  // namespace

void DrawLinePixels(Painter& painter, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int width, uint32_t raw,
                    int rop2) {
  const int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = y1 > y0 ? y1 - y0 : y0 - y1;
  const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  const bool xMajor = dx > dy;
  const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  if (major == 0) return;
  const int half = (width - 1) / 2;
  const int reach = width > 1 ? width : 1;
  // The steps whose major coordinate lies within a pen's width of the clip.
  const RECT bounds = ListBounds(painter.Clip());
  const int64_t low = int64_t{xMajor ? bounds.left : bounds.top} - reach;
  const int64_t high = int64_t{xMajor ? bounds.right : bounds.bottom} + reach;
  const int64_t start = xMajor ? x0 : y0, step = xMajor ? sx : sy;
  int64_t first = step > 0 ? low - start : start - high;
  int64_t last = step > 0 ? high - start : start - low;
  if (first < 0) first = 0;
  if (last > major - 1) last = major - 1;
  for (int64_t i = first; i <= last; ++i) {
    const int64_t along = MinorSteps(i, major, minor);
    const int64_t x = xMajor ? x0 + sx * i : x0 + sx * along;
    const int64_t y = xMajor ? y0 + sy * along : y0 + sy * i;
    // Within reach of the clip on the minor axis too; elsewhere nothing shows.
    if (x < int64_t{bounds.left} - reach || x > int64_t{bounds.right} + reach || y < int64_t{bounds.top} - reach ||
        y > int64_t{bounds.bottom} + reach)
      continue;
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    if (width <= 1) {
      painter.Pixel(px, py, raw, rop2);
    } else {
      painter.Fill(RECT{px - half, py - half, px - half + width, py - half + width}, raw, rop2);
    }
  }
}

}  // namespace gdi_internal
