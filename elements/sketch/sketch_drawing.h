// SketchDrawing: one free-hand drawing of a book's page. Its strokes and
// points are kept in the frame they were captured in (the source
// rectangle) and mapped, keeping the aspect ratio, onto whatever rectangle
// it is shown in now (the display rectangle). It is saved as a chunk of
// big-endian words in its mark's data record; its page colour travels
// apart, packed, in the mark's extra value.
//
// A chunk is accepted only when its sizes and stroke ranges hold together:
// every stroke's point range begins where the previous one ended, the first
// at 0 and the last ending at the point count. That is what the writer
// produces, and it lets painting, undo and AddPoint index the point list
// without further checks. Scales and mapped coordinates are computed wider
// than 32 bits, so no size in a file can make them wrap.
#pragma once

#include <cstdint>

#include "foundation/containers/segmented_array_typed.h"
#include "foundation/geometry/rect.h"
#include "foundation/streams/byte_stream.h"
#include "layout/drawing/color.h"

class DrawingSurface;

// A stroke: a polyline over the points [first, end) of the point list.
struct SketchStroke {
  uint32_t kind = 1;
  Color colour;
  uint32_t first = 0;
  uint32_t end = 0;
};

// A point in the drawing's own frame.
struct SketchPoint {
  int32_t x = 0;
  int32_t y = 0;
};

inline bool operator==(SketchPoint a, SketchPoint b) { return a.x == b.x && a.y == b.y; }

// The page colour as side files keep it: 0xRRGGBB0F. A value whose low four
// bits are not all set unpacks to white.
uint32_t PackPageColour(Color colour);
Color UnpackPageColour(uint32_t packed);

class SketchDrawing {
 public:
  // The chunk's tag (the bytes "ADQM" in file order) and version.
  static constexpr uint32_t kChunkTag = 0x4144514Du;
  static constexpr uint32_t kChunkVersion = 1;
  static constexpr uint32_t kHeaderBytes = 36;
  static constexpr uint32_t kPolyline = 1;

  explicit SketchDrawing(DrawingSurface* surface);
  SketchDrawing(const SketchDrawing&) = delete;
  SketchDrawing& operator=(const SketchDrawing&) = delete;

  // Clears the drawing, keeps the mark's range and page colour, then reads
  // the chunk from the stream's read position. False, with the drawing
  // left empty, when the chunk is short, has another tag or version, or its
  // counts and ranges do not hold together.
  bool Read(uint32_t start, uint32_t end, uint32_t packedColour, ByteStream* stream);
  // Appends the chunk; *packedColour receives the packed page colour. The
  // whole size is reserved first: false, with nothing written, when the
  // stream cannot grow.
  bool Write(ByteStream* stream, uint32_t* packedColour) const;

  // Shows the drawing in a rectangle. Without strokes that rectangle
  // becomes the capture frame too.
  void SetDisplayRect(const Rect& rect);
  // Adds the pen movement from `from` to `to` (display coordinates) in a
  // colour: the last stroke goes on when it ends at `from` in that colour,
  // else a new stroke starts at `from`; `to` is appended, or with `replace`
  // overwrites the stroke's last point. False, with nothing changed, when
  // memory runs out or the display rectangle has no area.
  bool AddPoint(Point from, Point to, Color colour, bool replace);
  // Removes the last stroke and its points. With `repaint`, an opaque
  // drawing is painted again at once and a transparent one has its display
  // rectangle invalidated so that the page shows beneath.
  void RemoveLastStroke(bool repaint);
  // Paints into the surface's open drawing pass: the page colour when
  // opaque, then the strokes, all clipped to the display rectangle.
  void Paint();
  // Empty when transparent, else the display rectangle grown by a pixel.
  void GetBounds(Rect* out) const;

  void SetPageColour(Color colour);
  Color PageColour() const { return pageColour_; }
  uint32_t PackedColour() const { return packedColour_; }
  void SetTransparent(bool transparent) { transparent_ = transparent ? 1 : 0; }
  bool IsTransparent() const { return transparent_ != 0; }
  bool IsEmpty() const { return strokes_.Count() == 0; }

  // What tests and tools read.
  uint32_t StrokeCount() const { return strokes_.Count(); }
  const SketchStroke& StrokeAt(uint32_t i) const { return *strokes_.At(i); }
  uint32_t PointCount() const { return points_.Count(); }
  SketchPoint PointAt(uint32_t i) const { return *points_.At(i); }
  const Rect& SourceRect() const { return source_; }
  const Rect& DisplayRect() const { return display_; }
  uint32_t MarkStart() const { return markStart_; }
  uint32_t MarkEnd() const { return markEnd_; }
  // A point of the drawing's frame on the display, and back.
  Point ToDisplay(SketchPoint point) const;
  SketchPoint ToSource(Point point) const;

 private:
  void Clear();
  bool ReadStrokes(ByteStream* stream, uint32_t count);
  bool ReadPoints(ByteStream* stream, uint32_t count);
  bool RangesTilePoints() const;
  void PaintStroke(const SketchStroke& stroke);

  SegmentedTypedArray<SketchStroke, false> strokes_;
  SegmentedTypedArray<SketchPoint, false> points_;
  uint8_t transparent_ = 0;
  Color pageColour_ = Color::FromRgb(255, 255, 255);
  uint32_t markStart_ = 0;
  uint32_t markEnd_ = 0;
  uint32_t packedColour_ = 0xFFFFFF0Fu;
  Rect source_;
  Rect display_;
  // 16.16 fixed point.
  int64_t toSource_ = 0x10000;
  int64_t toDisplay_ = 0x10000;
  DrawingSurface* surface_;
};
