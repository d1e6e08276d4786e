/*
 * Keeps a sketch as strokes, each with a kind, a colour and a half-open range [first, end) into
 * one shared point array, stored in a source coordinate frame. Read parses a big-endian chunk (an
 * eight-word header, 16 bytes per stroke, a point count, then 8 bytes per point) and rejects it
 * unless the stroke ranges tile the points in order. Write emits the same layout. SetDisplayRect
 * derives the 16.16 scales that ToSource and ToDisplay use, so it must run before AddPoint
 * captures or Paint draws.
 */
#include "elements/sketch/sketch_drawing.h"

#include <cmath>

#include "layout/drawing/drawing_surface.h"

namespace {

constexpr int64_t kOne = 0x10000;  // 1.0 in 16.16

// 128 bits: a delta of two 32-bit coordinates times a scale of up to 2^48
// does not fit 64.
int32_t MapAxis(int64_t to, int64_t from, int64_t value, int64_t scale) {
  // The shift by 16 drops the scale's fraction. For example, value 110, from 10, scale 0x8000
  // (0.5) and to 0 give 50. Results beyond int32 saturate.
  const __int128 mapped = static_cast<__int128>(to) + ((static_cast<__int128>(value) - from) * scale >> 16);
  if (mapped > INT32_MAX) return INT32_MAX;
  if (mapped < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(mapped);
}

bool ReadWord(ByteStream* stream, uint32_t* value) { return stream->ReadU32BE(value, 1); }

// A colour as four bytes: a flag (0xFF for no colour), then red, green and
// blue.
bool ReadColour(ByteStream* stream, Color* colour) {
  uint8_t bytes[4];
  if (!stream->ReadBytes(bytes, 4)) return false;
  if (bytes[0] == 0xFF) {
    colour->SetNone();
  } else {
    *colour = Color::FromRgb(bytes[1], bytes[2], bytes[3]);
  }
  return true;
}

void WriteColour(ByteStream* stream, Color colour) {
  uint8_t bytes[4];
  // A colour that is none still writes whatever ToRgb gives into the last three bytes; ReadColour
  // ignores them when the flag is 0xFF.
  bytes[0] = colour.IsNone() ? 0xFF : 0;
  colour.ToRgb(&bytes[1], &bytes[2], &bytes[3]);
  stream->WriteBytes(bytes, 4);
}

void WriteWord(ByteStream* stream, uint32_t value) { stream->WriteU32BE(&value, 1); }

// Clips the segment a-b to the rectangle's pixels (its last row and column
// included), so that the platform never walks a line of far-away points.
// False when nothing of it is inside.
bool ClipSegment(const Rect& rect, Point* a, Point* b) {
  const double left = rect.x, top = rect.y;
  const double right = static_cast<double>(rect.Right() - 1), bottom = static_cast<double>(rect.Bottom() - 1);
  const double x0 = a->x, y0 = a->y, dx = static_cast<double>(b->x) - x0, dy = static_cast<double>(b->y) - y0;
  // Liang-Barsky clipping: t0 and t1 bound the part of a + t(b - a) inside the rectangle. An edge
  // with p < 0 is one the segment enters and raises t0; an edge with p > 0 is one it leaves and
  // lowers t1.
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge is either wholly outside it (q < 0) or gets no limit on t
    // from it.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  auto place = [&](double t, Point* out) {
    // Rounding to nearest (adding 0.5, then floor) and then clamping keeps a computed end from
    // landing one pixel outside the rectangle.
    double x = x0 + t * dx + 0.5, y = y0 + t * dy + 0.5;
    if (x < left) x = left;
    if (x > right) x = right;
    if (y < top) y = top;
    if (y > bottom) y = bottom;
    out->x = static_cast<int32_t>(std::floor(x));
    out->y = static_cast<int32_t>(std::floor(y));
  };
  Point from = *a, to = *b;
  if (t0 > 0.0) place(t0, &from);
  if (t1 < 1.0) place(t1, &to);
  *a = from;
  *b = to;
  return true;
}

}  // namespace

uint32_t PackPageColour(Color colour) {
  uint8_t r = 0, g = 0, b = 0;
  colour.ToRgb(&r, &g, &b);
  // Red, green and blue go in the top three bytes and 0x0F in the low bits as a mark. For example,
  // pure red packs to 0xFF00000F.
  return (static_cast<uint32_t>(r) << 24) | (static_cast<uint32_t>(g) << 16) | (static_cast<uint32_t>(b) << 8) | 0x0Fu;
}

Color UnpackPageColour(uint32_t packed) {
  // A word without the mark, such as 0, reads as white.
  if ((packed & 0x0Fu) != 0x0Fu) return Color::FromRgb(255, 255, 255);
  return Color::FromRgb(static_cast<uint8_t>(packed >> 24), static_cast<uint8_t>(packed >> 16),
                        static_cast<uint8_t>(packed >> 8));
}

SketchDrawing::SketchDrawing(DrawingSurface* surface) : surface_(surface) {}

void SketchDrawing::Clear() {
  strokes_.Clear();
  points_.Clear();
}

// ---- The chunk

bool SketchDrawing::Read(uint32_t start, uint32_t end, uint32_t packedColour, ByteStream* stream) {
  Clear();
  markStart_ = start;
  markEnd_ = end;
  packedColour_ = packedColour;
  pageColour_ = UnpackPageColour(packedColour);
  // The marks and the page colour stay set even when the chunk is refused, because Clear resets
  // only strokes and points.
  if (stream == nullptr || stream->Remaining() < kHeaderBytes) return false;
  // The header words are: tag, version, the source rectangle's x, y, width and height, the
  // transparency flag, and the stroke count.
  uint32_t head[8];
  if (!stream->ReadU32BE(head, 8)) return false;
  if (head[0] != kChunkTag || head[1] != kChunkVersion) return false;
  source_ = Rect{static_cast<int32_t>(head[2]), static_cast<int32_t>(head[3]), static_cast<int32_t>(head[4]),
                 static_cast<int32_t>(head[5])};
  transparent_ = head[6] != 0 ? 1 : 0;
  uint32_t pointCount = 0;
  // Strokes with an empty source rectangle are refused because SetDisplayRect could not scale
  // them. On any failure, Clear drops the partly read strokes and points.
  const bool ok = ReadStrokes(stream, head[7]) && ReadWord(stream, &pointCount) && ReadPoints(stream, pointCount) &&
                  RangesTilePoints() && (strokes_.Count() == 0 || !source_.IsEmpty());
  if (!ok) Clear();
  return ok;
}

bool SketchDrawing::ReadStrokes(ByteStream* stream, uint32_t count) {
  // The strokes and the point count must be there before anything is
  // reserved for them.
  if (static_cast<uint64_t>(count) * 16 + 4 > stream->Remaining()) return false;
  if (!strokes_.Reserve(count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t words[3];
    SketchStroke stroke;
    if (!stream->ReadU32BE(words, 3) || !ReadColour(stream, &stroke.colour)) return false;
    stroke.kind = words[0];
    stroke.first = words[1];
    stroke.end = words[2];
    if (strokes_.Append(stroke) < 0) return false;
  }
  return true;
}

bool SketchDrawing::ReadPoints(ByteStream* stream, uint32_t count) {
  // The count is checked against what remains before anything is reserved, so a count larger than
  // the data fails without a large reservation.
  if (static_cast<uint64_t>(count) * 8 > stream->Remaining()) return false;
  if (!points_.Reserve(count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t words[2];
    if (!stream->ReadU32BE(words, 2)) return false;
    if (points_.Append(SketchPoint{static_cast<int32_t>(words[0]), static_cast<int32_t>(words[1])}) < 0)
      return false;
  }
  return true;
}

bool SketchDrawing::RangesTilePoints() const {
  uint32_t next = 0;
  for (uint32_t i = 0; i < strokes_.Count(); ++i) {
    const SketchStroke& stroke = *strokes_.At(i);
    // Each stroke must start where the previous one ended and must not run backwards. For example,
    // [0,3), [3,3), [3,7) with 7 points passes, while a gap or an overlap fails.
    if (stroke.first != next || stroke.end < stroke.first) return false;
    next = stroke.end;
  }
  return next == points_.Count();
}

bool SketchDrawing::Write(ByteStream* stream, uint32_t* packedColour) const {
  if (packedColour != nullptr) *packedColour = packedColour_;
  const uint64_t size = kHeaderBytes + static_cast<uint64_t>(strokes_.Count()) * 16 +
                        static_cast<uint64_t>(points_.Count()) * 8;
  const uint32_t before = stream->Size();
  if (size > UINT32_MAX - before) return false;
  // Reserve the whole chunk: the writes below cannot fail afterwards.
  if (!stream->Resize(before + static_cast<uint32_t>(size))) return false;
  stream->Resize(before);
  const uint32_t head[8] = {kChunkTag,
                            kChunkVersion,
                            static_cast<uint32_t>(source_.x),
                            static_cast<uint32_t>(source_.y),
                            static_cast<uint32_t>(source_.width),
                            static_cast<uint32_t>(source_.height),
                            transparent_ != 0 ? 1u : 0u,
                            strokes_.Count()};
  stream->WriteU32BE(head, 8);
  for (uint32_t i = 0; i < strokes_.Count(); ++i) {
    const SketchStroke& stroke = *strokes_.At(i);
    const uint32_t words[3] = {stroke.kind, stroke.first, stroke.end};
    stream->WriteU32BE(words, 3);
    WriteColour(stream, stroke.colour);
  }
  WriteWord(stream, points_.Count());
  for (uint32_t i = 0; i < points_.Count(); ++i) {
    const SketchPoint& point = *points_.At(i);
    const uint32_t words[2] = {static_cast<uint32_t>(point.x), static_cast<uint32_t>(point.y)};
    stream->WriteU32BE(words, 2);
  }
  return stream->Size() == before + size;
}

// ---- Frames and scales

void SketchDrawing::SetDisplayRect(const Rect& rect) {
  display_ = rect;
  // With no strokes yet, the source frame simply becomes the display frame at scale 1, so capture
  // starts in display coordinates.
  if (strokes_.Count() == 0) {
    source_ = rect;
    toSource_ = kOne;
    toDisplay_ = kOne;
    return;
  }
  // A display without area shows nothing and captures nothing; the scales
  // are left as they were. A source without area never gets here with
  // strokes: Read refuses it and capture starts from a display with area.
  if (rect.IsEmpty() || source_.IsEmpty()) return;
  // Each ratio is source units per display pixel in 16.16, and the larger one wins so that the
  // whole source fits. For example, a 200x100 source in a 100x100 display gives rx 2.0 and ry 1.0,
  // so toSource is 2.0 and toDisplay is 0.5.
  const int64_t rx = int64_t{source_.width} * kOne / rect.width;
  const int64_t ry = int64_t{source_.height} * kOne / rect.height;
  if (ry < rx) {
    toSource_ = rx;
    toDisplay_ = int64_t{rect.width} * kOne / source_.width;
  } else {
    toSource_ = ry;
    toDisplay_ = int64_t{rect.height} * kOne / source_.height;
  }
}

Point SketchDrawing::ToDisplay(SketchPoint point) const {
  return Point{MapAxis(display_.x, source_.x, point.x, toDisplay_), MapAxis(display_.y, source_.y, point.y, toDisplay_)};
}

SketchPoint SketchDrawing::ToSource(Point point) const {
  return SketchPoint{MapAxis(source_.x, display_.x, point.x, toSource_),
                     MapAxis(source_.y, display_.y, point.y, toSource_)};
}

// ---- Editing

bool SketchDrawing::AddPoint(Point from, Point to, Color colour, bool replace) {
  if (display_.IsEmpty()) return false;
  const SketchPoint start = ToSource(from);
  const SketchPoint end = ToSource(to);
  SketchStroke* last = strokes_.Count() != 0 ? strokes_.At(strokes_.Count() - 1) : nullptr;
  // The points join the last stroke only if it is a non-empty polyline in the same colour whose
  // last point equals the new start. Otherwise a new stroke begins at start.
  const bool goesOn = last != nullptr && last->kind == kPolyline && last->colour == colour && last->end > last->first &&
                      *points_.At(last->end - 1) == start;
  if (!goesOn) {
    // Room for the stroke's two points first, so that a stroke is never
    // added without its points.
    const uint32_t first = points_.Count();
    if (!points_.Reserve(first + 2)) return false;
    SketchStroke stroke;
    stroke.kind = kPolyline;
    stroke.colour = colour;
    stroke.first = first;
    stroke.end = first + 1;
    if (strokes_.Append(stroke) < 0) return false;
    points_.Append(start);
    last = strokes_.At(strokes_.Count() - 1);
  }
  // Only the last stroke grows, so its end is the point count.
  if (replace && last->end > last->first) {
    *points_.At(last->end - 1) = end;
    return true;
  }
  if (points_.Append(end) < 0) return false;
  last->end = points_.Count();
  return true;
}

void SketchDrawing::RemoveLastStroke(bool repaint) {
  const uint32_t count = strokes_.Count();
  if (count == 0) return;
  // Raw blocks: shortening the counts is the whole removal.
  points_.count = strokes_.At(count - 1)->first;
  strokes_.count = count - 1;
  if (!repaint || surface_ == nullptr) return;
  // An opaque sketch fills its own background, so painting it in place covers the removed stroke.
  // A transparent one has its area invalidated instead.
  if (transparent_ != 0) {
    surface_->InvalidateRect(&display_);
    return;
  }
  if (surface_->BeginDraw(false)) {
    Paint();
    surface_->EndDraw();
  }
}

void SketchDrawing::SetPageColour(Color colour) {
  pageColour_ = colour;
  packedColour_ = PackPageColour(colour);
}

// ---- Painting

void SketchDrawing::GetBounds(Rect* out) const {
  *out = Rect{0, 0, 0, 0};
  // A transparent sketch reports empty bounds. An opaque one reaches one pixel beyond the display
  // on each side: display 10,10,100x50 gives 9,9,102x52.
  if (transparent_ != 0) return;
  *out = Rect{display_.x - 1, display_.y - 1, display_.width + 2, display_.height + 2};
}

void SketchDrawing::Paint() {
  if (surface_ == nullptr || display_.IsEmpty()) return;
  // Without a saved state the clip could not be given back.
  if (!surface_->SaveState()) return;
  surface_->ClipToRect(display_);
  if (transparent_ == 0) {
    surface_->SetPenColor(pageColour_);
    surface_->SetFillColor(pageColour_);
    surface_->DrawRect(display_, true);
  }
  for (uint32_t i = 0; i < strokes_.Count(); ++i) PaintStroke(*strokes_.At(i));
  surface_->RestoreState();
}

void SketchDrawing::PaintStroke(const SketchStroke& stroke) {
  // A stroke with fewer than two points draws nothing. Each segment is clipped in display
  // coordinates before DrawLine.
  if (stroke.end - stroke.first < 2) return;
  surface_->SetPenColor(stroke.colour);
  Point previous = ToDisplay(*points_.At(stroke.first));
  for (uint32_t i = stroke.first + 1; i < stroke.end; ++i) {
    const Point next = ToDisplay(*points_.At(i));
    Point a = previous, b = next;
    if (ClipSegment(display_, &a, &b)) surface_->DrawLine(a, b);
    previous = next;
  }
}
