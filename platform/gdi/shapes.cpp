// Lines, rectangles, ellipses, round rectangles, polygons and pixels, with
// the device's edge rules (see gdi.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gdi/clip_rects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/shape_rows.h"

using namespace gdi_internal;

namespace {

// The pen and brush of a shape call, as raw values of the target.
struct ShapeTools {
  // penWidth stays 1 when there is no pen.
  bool hasPen = false, hasBrush = false;
  uint32_t penRaw = 0, brushRaw = 0;
  int penWidth = 1;
};

// painter.Raw dereferences the target bitmap, so this must only be called after painter.Ready()
// succeeds, as every caller here does.
ShapeTools ToolsOf(DeviceContext* dc, Painter& painter) {
  ShapeTools tools;
  if (const PenObject* pen = DrawingPen(dc)) {
    tools.hasPen = true;
    tools.penRaw = painter.Raw(pen->colour);
    tools.penWidth = pen->width;
  }
  if (const BrushObject* brush = DrawingBrush(dc)) {
    tools.hasBrush = true;
    tools.brushRaw = painter.Raw(brush->colour);
  }
  return tools;
}

// A point in target coordinates, in 64 bits: the DC's origin may move a
// coordinate near the ends of the int range beyond it.
int64_t WideX(const Painter& painter, int x) { return int64_t{x} + painter.X(0); }
// painter.Y(0) gives the DC's offset alone. Adding it in 64 bits keeps the sum exact: y =
// 2147483647 with offset 10 gives 2147483657 rather than wrapping.
int64_t WideY(const Painter& painter, int y) { return int64_t{y} + painter.Y(0); }

// The half-open box of a shape call in target coordinates, corners in any
// order; with no pen it loses its last column and row, as on the device.
// In 64 bits: the DC's origin may move a box given at the ends of the int
// range beyond it.
bool ShapeBox(Painter& painter, const ShapeTools& tools, int left, int top, int right, int bottom, WideBox* box) {
  // Corners are normalised, so (10,10,0,0) gives the same box as (0,0,10,10).
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Rectangle(0,0,10,10) with a pen covers target 0..10 exclusive, 10×10 pixels. Without a pen it
  // covers 0..9, 9×9 pixels.
  const int64_t lessOne = tools.hasPen ? 0 : 1;
  const int64_t dx = painter.X(0), dy = painter.Y(0);
  *box = WideBox{left + dx, top + dy, right - lessOne + dx, bottom - lessOne + dy};
  // A box that is empty after trimming draws nothing; for example, a no-pen box (0,0,1,5) has
  // right equal to left.
  return box->right > box->left && box->bottom > box->top;
}

ShapeInk InkOf(const ShapeTools& tools, bool withPen, int rop2) {
  return ShapeInk{tools.penWidth, withPen && tools.hasPen, tools.penRaw, tools.hasBrush, tools.brushRaw, rop2};
}

// A box clamped to a little beyond the clip: what a fill of it draws.
RECT ClampedRect(const Painter& painter, const WideBox& box, int penWidth) {
  // Rows are clamped to one beyond the clip bounds and columns through ClampColumn, so the int
  // RECT holds even for a box at the ends of the 64-bit range. Fill then cuts it by each clip
  // rectangle.
  const RECT bounds = ListBounds(painter.Clip());
  const auto row = [&](int64_t y) {
    const int64_t low = int64_t{bounds.top} - 1, high = int64_t{bounds.bottom} + 1;
    return static_cast<int>(y < low ? low : y > high ? high : y);
  };
  return RECT{ClampColumn(painter, box.left, penWidth), row(box.top), ClampColumn(painter, box.right, penWidth),
              row(box.bottom)};
}

// Every row the same span: a rectangle.
class RectangleRows final : public SpanSource {
 public:
  explicit RectangleRows(RowSpan span) : span_(span) {}
  RowSpan At(int64_t) const override { return span_; }

 private:
  RowSpan span_;
};

// The rows of the ellipse inscribed in the box.
class EllipseRows final : public SpanSource {
 public:
  // a_ and b_ are the semi-axes and cx_, cy_ the centre, all in target pixels. A box 0..10 wide
  // gives a_ = 5 and cx_ = 5.
  EllipseRows(const Painter& painter, const WideBox& box, int penWidth)
      : painter_(painter),
        box_(box),
        penWidth_(penWidth),
        a_(static_cast<double>(box.Width()) / 2.0),
        b_(static_cast<double>(box.Rows()) / 2.0),
        cx_((static_cast<double>(box.left) + static_cast<double>(box.right)) / 2.0),
        cy_((static_cast<double>(box.top) + static_cast<double>(box.bottom)) / 2.0) {}
  RowSpan At(int64_t row) const override {
    // Each row is sampled at its pixel centre, so dy runs through (-1, 1) inside the ellipse.
    const double dy = (static_cast<double>(box_.top + row) + 0.5 - cy_) / b_;
    const double inside = 1.0 - dy * dy;
    if (inside < 0) return RowSpan{1, 0};
    const double hw = a_ * std::sqrt(inside);
    // The span holds the columns whose centres x + 0.5 lie within [cx − hw, cx + hw], and the
    // epsilon admits a centre exactly on the edge. For box (0,0,10,10) at row 0: dy = −0.9, hw ≈
    // 2.18, left = ceil(2.32) = 3, right = floor(6.68) = 6.
    const auto left = static_cast<int64_t>(std::ceil(cx_ - hw - 0.5 - 1e-9));
    const auto right = static_cast<int64_t>(std::floor(cx_ + hw - 0.5 + 1e-9));
    // A row too thin to hold any pixel centre becomes empty.
    if (left > right) return RowSpan{1, 0};
    // Columns are computed in 64 bits and clamped only at the end, so the RowSpan fits an int.
    return RowSpan{ClampColumn(painter_, left, penWidth_), ClampColumn(painter_, right, penWidth_)};
  }

 private:
  const Painter& painter_;
  WideBox box_;
  int penWidth_;
  double a_, b_, cx_, cy_;
};

// A rectangle whose corners are the quarters of an ew x eh ellipse: its
// top half shapes the first eh / 2 rows, its bottom half the last ones.
class RoundRectRows final : public SpanSource {
 public:
  RoundRectRows(const Painter& painter, const WideBox& box, int penWidth, int64_t ew, int64_t eh)
      : painter_(painter), box_(box), penWidth_(penWidth), ew_(ew), eh_(eh) {}
  RowSpan At(int64_t row) const override {
    const int64_t rows = box_.Rows();
    // The corner band is eh / 2 rows. A width or height under 2 gives square corners.
    const int64_t cornerRows = ew_ >= 2 && eh_ >= 2 ? eh_ / 2 : 0;
    int64_t inset = 0;
    // k is the row's distance from the nearer edge within a corner band, mirroring the bottom onto
    // the top, and −1 in the middle. With 20 rows and a band of 3, row 18 gives k = 1 and row 10
    // gives −1.
    const int64_t k = row < cornerRows ? row : rows - 1 - row < cornerRows ? rows - 1 - row : -1;
    if (k >= 0) {
      const double a = static_cast<double>(ew_) / 2.0, b = static_cast<double>(eh_) / 2.0;
      const double dy = (static_cast<double>(k) + 0.5 - b) / b;
      const double hw = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
      // inset is how many columns each side loses. For ew = eh = 6 at k = 0: dy ≈ −0.83, hw ≈
      // 1.66, inset = ceil(0.84) = 1. At k = 1 it is ceil(−0.10) = 0.
      inset = static_cast<int64_t>(std::ceil(a - hw - 0.5 - 1e-9));
    }
    // The right column is box_.right − 1 because the box excludes its right edge.
    return RowSpan{ClampColumn(painter_, box_.left + inset, penWidth_),
                   ClampColumn(painter_, box_.right - 1 - inset, penWidth_)};
  }

 private:
  const Painter& painter_;
  WideBox box_;
  int penWidth_;
  int64_t ew_, eh_;
};

}  // namespace

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
  DeviceContext* dc = Dc(handle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->position;
  // The position is stored in logical coordinates. MoveToEx neither draws nor journals.
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  DeviceContext* dc = Dc(handle);
  Journal("LineTo(%d,%d)", x, y);
  if (!dc) return FALSE;
  Painter painter(dc);
  const PenObject* pen = DrawingPen(dc);
  // Nothing is drawn without a target, a clip or a visible pen, yet the position still moves and
  // TRUE is returned.
  if (painter.Ready() && pen) {
    // The end point is left out, so in a chain of LineTo calls each joint is drawn only by the
    // segment that starts there.
    DrawLinePixels(painter, WideX(painter, dc->position.x), WideY(painter, dc->position.y), WideX(painter, x),
                   WideY(painter, y),
                   pen->width, painter.Raw(pen->colour), dc->rop2);
  }
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  DeviceContext* dc = Dc(handle);
  Journal("Polyline(%d)", count);
  // Fewer than two points fail. A missing target or pen draws nothing but succeeds.
  if (!dc || !points || count < 2) return FALSE;
  Painter painter(dc);
  const PenObject* pen = DrawingPen(dc);
  if (!painter.Ready() || !pen) return TRUE;
  const uint32_t raw = painter.Raw(pen->colour);
  // Each segment leaves out its end point, so inner joints are drawn once and the final point is
  // not drawn.
  for (int i = 1; i < count; ++i) {
    DrawLinePixels(painter, WideX(painter, points[i - 1].x), WideY(painter, points[i - 1].y),
                   WideX(painter, points[i].x), WideY(painter, points[i].y), pen->width, raw, dc->rop2);
  }
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = Dc(handle);
  Journal("Rectangle(%d,%d,%d,%d)", left, top, right, bottom);
  if (!dc) return FALSE;
  Painter painter(dc);
  if (!painter.Ready()) return TRUE;
  const ShapeTools tools = ToolsOf(dc, painter);
  WideBox box;
  if (!ShapeBox(painter, tools, left, top, right, bottom, &box)) return TRUE;
  // Without a pen there is no outline to keep apart from the inside, so the brush is filled
  // straight over the clamped box.
  if (!tools.hasPen) {
    if (tools.hasBrush) painter.Fill(ClampedRect(painter, box, tools.penWidth), tools.brushRaw, dc->rop2);
    return TRUE;
  }
  // Every row shares one span, clamped so that it fits an int.
  const RectangleRows rows(
      RowSpan{ClampColumn(painter, box.left, tools.penWidth), ClampColumn(painter, box.right - 1, tools.penWidth)});
  DrawClippedShape(painter, box, rows, InkOf(tools, true, dc->rop2));
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = Dc(handle);
  Journal("Ellipse(%d,%d,%d,%d)", left, top, right, bottom);
  if (!dc) return FALSE;
  Painter painter(dc);
  if (!painter.Ready()) return TRUE;
  const ShapeTools tools = ToolsOf(dc, painter);
  WideBox box;
  if (!ShapeBox(painter, tools, left, top, right, bottom, &box)) return TRUE;
  const EllipseRows rows(painter, box, tools.penWidth);
  DrawClippedShape(painter, box, rows, InkOf(tools, true, dc->rop2));
  return TRUE;
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  DeviceContext* dc = Dc(handle);
  Journal("RoundRect(%d,%d,%d,%d,%d,%d)", left, top, right, bottom, ellipseWidth, ellipseHeight);
  if (!dc) return FALSE;
  Painter painter(dc);
  if (!painter.Ready()) return TRUE;
  const ShapeTools tools = ToolsOf(dc, painter);
  WideBox box;
  if (!ShapeBox(painter, tools, left, top, right, bottom, &box)) return TRUE;
  // The corner ellipse is clamped to the box. A negative size becomes 0, which gives square
  // corners.
  const int64_t ew = std::clamp<int64_t>(ellipseWidth, 0, box.Width());
  const int64_t eh = std::clamp<int64_t>(ellipseHeight, 0, box.Rows());
  const RoundRectRows rows(painter, box, tools.penWidth, ew, eh);
  DrawClippedShape(painter, box, rows, InkOf(tools, true, dc->rop2));
  return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
  DeviceContext* dc = Dc(handle);
  Journal("Polygon(%d)", count);
  if (!dc || !points || count < 2) return FALSE;
  Painter painter(dc);
  if (!painter.Ready()) return TRUE;
  const ShapeTools tools = ToolsOf(dc, painter);
  // The fill needs three points, while the outline below is drawn for two or more. Two points draw
  // one line there and back.
  if (tools.hasBrush && count >= 3) {
    // Alternate filling: pixel centres between pairs of edge crossings.
    int top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
      top = std::min<int>(top, points[i].y);
      bottom = std::max<int>(bottom, points[i].y);
    }
    // Only the rows the clip reaches.
    const RECT bounds = ListBounds(painter.Clip());
    // The rows are logical. The clip's bounds minus the Y offset limit the loop, so y +
    // painter.Y(0) below is a target row that fits an int.
    const int64_t firstRow = std::max<int64_t>(top, int64_t{bounds.top} - painter.Y(0));
    const int64_t endRow = std::min<int64_t>(bottom, int64_t{bounds.bottom} - painter.Y(0));
    std::vector<double> crossings;
    for (int64_t y = firstRow; y < endRow; ++y) {
      crossings.clear();
      const double yc = y + 0.5;
      for (int i = 0; i < count; ++i) {
        const POINT& p = points[i];
        const POINT& q = points[(i + 1) % count];
        // An edge counts when exactly one end lies at or above the row centre. Horizontal edges
        // never count, and a vertex on a row centre counts only for edges that leave it downward.
        if ((p.y <= yc) == (q.y <= yc)) continue;
        crossings.push_back(p.x + (yc - p.y) * (static_cast<double>(q.x) - p.x) / (static_cast<double>(q.y) - p.y));
      }
      std::sort(crossings.begin(), crossings.end());
      // Crossings are taken in sorted pairs, inside then outside, and an odd crossing left over is
      // ignored.
      for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
        // ceil(c − 0.5) is the first column whose centre lies at or past c. Crossings 2.3 and 7.8
        // give columns [2, 8), that is, centres 2.5 through 7.5.
        const auto x0 = static_cast<int64_t>(std::ceil(crossings[k] - 0.5));
        const auto x1 = static_cast<int64_t>(std::ceil(crossings[k + 1] - 0.5));
        painter.Span(static_cast<int>(y + painter.Y(0)), ClampColumn(painter, x0 + painter.X(0), 1),
                     ClampColumn(painter, x1 + painter.X(0), 1), tools.brushRaw, dc->rop2);
      }
    }
  }
  // The outline is drawn after the fill. Each edge, including the closing one, leaves out its end,
  // so each vertex is drawn once.
  if (tools.hasPen) {
    for (int i = 0; i < count; ++i) {
      const POINT& p = points[i];
      const POINT& q = points[(i + 1) % count];
      DrawLinePixels(painter, WideX(painter, p.x), WideY(painter, p.y), WideX(painter, q.x), WideY(painter, q.y),
                     tools.penWidth,
                     tools.penRaw, dc->rop2);
    }
  }
  return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
  DeviceContext* dc = Dc(handle);
  Journal("SetPixel(%d,%d,0x%06x)", x, y, colour);
  if (!dc) return CLR_INVALID;
  Painter painter(dc);
  if (!painter.Ready()) return CLR_INVALID;
  // These are X and Y of the logical point, that is, the point with the DC's offset added.
  const int tx = painter.X(x), ty = painter.Y(y);
  for (const RECT& c : painter.Clip()) {
    if (tx >= c.left && tx < c.right && ty >= c.top && ty < c.bottom) {
      const uint32_t raw = painter.Raw(colour);
      // The raw value is written directly, without dc->rop2.
      WriteRaw(painter.Bitmap(), tx, ty, raw);
      painter.Touched();
      // The colour returned is read back from the stored raw value, not the one passed in.
      return RgbToColour(RawToRgb(painter.Bitmap(), raw));
    }
  }
  // A point outside every clip rectangle is left unwritten.
  return CLR_INVALID;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  DeviceContext* dc = Dc(handle);
  // GetPixel reads without a Painter, so it never marks the DC changed, and it is not journalled.
  if (!dc || !dc->target) return CLR_INVALID;
  const int tx = x + dc->OffsetX(), ty = y + dc->OffsetY();
  for (const RECT& c : dc->EffectiveClip()) {
    if (tx >= c.left && tx < c.right && ty >= c.top && ty < c.bottom) {
      return RgbToColour(RawToRgb(*dc->target, ReadRaw(*dc->target, tx, ty)));
    }
  }
  return CLR_INVALID;
}
