// The drawing's chunk, byte for byte against one written by hand, its
// refusal of damaged chunks, the packed page colour, and the mapping of
// the capture frame onto the display rectangle.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "elements/sketch/sketch_drawing.h"
#include "layout/shapes/shape_area.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace sketch_drawing_test {

namespace {

// Appends the value as four bytes, most significant first, the word order of the chunk; 200
// becomes 00 00 00 C8.
void Put32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

// Two strokes over six points in a 200 x 100 frame at (1, 2), opaque: a
// black one of four points and a red one of two.
std::vector<uint8_t> GoldenChunk() {
  // The layout is a 32-byte header of eight words, then 16 bytes per stroke (kind, first point,
  // end point, colour), then the point count and two words per point: 32 + 2 × 16 + 4 + 6 × 8 =
  // 116 bytes.
  const uint8_t bytes[] = {
      0x41, 0x44, 0x51, 0x4D, 0x00, 0x00, 0x00, 0x01,                          // "ADQM", version 1
      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02,                          // x 1, y 2
      0x00, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00, 0x64,                          // 200 x 100
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,                          // opaque, 2 strokes
      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04,  // polyline [0, 4)
      0x00, 0x00, 0x00, 0x00,                                                  // black
      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x06,  // polyline [4, 6)
      0x00, 0xFF, 0x00, 0x00,                                                  // red
      0x00, 0x00, 0x00, 0x06,                                                  // 6 points
      0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x14,
      0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x14,
      0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x08,
  };
  // Each call returns a fresh copy, so a test can patch its bytes without touching the next case.
  return std::vector<uint8_t>(bytes, bytes + sizeof bytes);
}

// The default packed value 0xFFFFFF0F has the low marker set and unpacks to white.
bool ReadChunk(SketchDrawing* drawing, const std::vector<uint8_t>& bytes, uint32_t packed = 0xFFFFFF0Fu) {
  ByteStream stream;
  // An empty vector leaves the stream empty without calling WriteBytes.
  if (!bytes.empty()) stream.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // The mark range 10 to 20 comes first; the round-trip test reads it back through MarkStart and
  // MarkEnd.
  return drawing->Read(10, 20, packed, &stream);
}

// Copies the stream one byte at a time, up to Size, so a written chunk compares directly with
// GoldenChunk.
std::vector<uint8_t> Bytes(const ByteStream& stream) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < stream.Size(); ++i) out.push_back(stream.ByteAt(i));
  return out;
}

// Reading the golden chunk and writing it again must give the same 116 bytes and the same packed
// page colour.
TEST(SketchDrawing, TheGoldenChunkReadsAndWritesBackByteForByte) {
  SketchDrawing drawing(nullptr);
  // 0x1122330F packs red 0x11, green 0x22 and blue 0x33 above the low marker 0x0F.
  ASSERT_TRUE(ReadChunk(&drawing, GoldenChunk(), 0x1122330Fu));
  EXPECT_EQ(drawing.MarkStart(), 10u);
  EXPECT_EQ(drawing.MarkEnd(), 20u);
  ASSERT_EQ(drawing.StrokeCount(), 2u);
  ASSERT_EQ(drawing.PointCount(), 6u);
  EXPECT_EQ(drawing.StrokeAt(0).colour, Color::FromRgb(0, 0, 0));
  EXPECT_EQ(drawing.StrokeAt(1).colour, Color::FromRgb(255, 0, 0));
  EXPECT_EQ(drawing.StrokeAt(1).first, 4u);
  // Point 5 is the last pair of the golden points, 7 and 8.
  EXPECT_EQ(drawing.PointAt(5), (SketchPoint{7, 8}));
  EXPECT_FALSE(drawing.IsTransparent());
  // The width 200 comes from the fifth header word, 0xC8.
  EXPECT_EQ(drawing.SourceRect().width, 200);
  EXPECT_EQ(drawing.PageColour(), Color::FromRgb(0x11, 0x22, 0x33));

  ByteStream out;
  uint32_t packed = 0;
  // Write fills both the stream and the packed page colour; the next test passes nullptr for the
  // colour.
  ASSERT_TRUE(drawing.Write(&out, &packed));
  EXPECT_EQ(Bytes(out), GoldenChunk());
  EXPECT_EQ(packed, 0x1122330Fu);
}

TEST(SketchDrawing, NoColourIsWrittenWithItsFlagAndReadBack) {
  SketchDrawing drawing(nullptr);
  drawing.SetDisplayRect(Rect{0, 0, 50, 50});
  // One AddPoint call on an empty drawing makes one stroke, so the chunk holds a single stroke
  // record right after the 32-byte header.
  ASSERT_TRUE(drawing.AddPoint(Point{1, 1}, Point{5, 5}, Color{Color::kNoColor}, false));
  ByteStream out;
  ASSERT_TRUE(drawing.Write(&out, nullptr));
  const std::vector<uint8_t> bytes = Bytes(out);
  // The stroke's colour: flag 0xFF, then the no-colour value's components.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 44, bytes.begin() + 48), (std::vector<uint8_t>{0xFF, 0, 0, 0}));
  SketchDrawing again(nullptr);
  // The bytes written are read back with the default packed colour, and the flag byte must bring
  // back no colour rather than black.
  ASSERT_TRUE(ReadChunk(&again, bytes));
  EXPECT_TRUE(again.StrokeAt(0).colour.IsNone());
}

TEST(SketchDrawing, PageColourPacksRedGreenBlueAboveTheLowMarker) {
  // Red, green and blue fill the top three bytes and 0x0F fills the low one: 0x12 0x34 0x56 0x0F.
  EXPECT_EQ(PackPageColour(Color::FromRgb(0x12, 0x34, 0x56)), 0x1234560Fu);
  EXPECT_EQ(UnpackPageColour(0x1234560Fu), Color::FromRgb(0x12, 0x34, 0x56));
  // Low four bits not all set: white.
  EXPECT_EQ(UnpackPageColour(0x12345607u), Color::FromRgb(255, 255, 255));
  // Zero has none of the marker bits set, so it also gives white.
  EXPECT_EQ(UnpackPageColour(0), Color::FromRgb(255, 255, 255));
}

// A patch of the golden chunk: `size` bytes kept (0: all), then words
// written big-endian at their offsets.
struct Damage {
  // Labels the case in the trace when a check fails.
  const char* what;
  // The number of bytes kept from the front; 0 keeps all 116, so the one-byte case stands for an
  // almost empty chunk.
  uint32_t keep;
  // Pairs of (byte offset, value), each value overwriting four bytes at its offset, most
  // significant first.
  std::vector<std::pair<uint32_t, uint32_t>> words;
};

TEST(SketchDrawing, DamagedChunksDoNotOpen) {
  // The offsets follow the golden layout: 0 tag, 4 version, 16 and 20 width and height, 28 stroke
  // count, 36 and 40 the first stroke's range, 52 and 56 the second's, 64 the point count. For
  // example, "points left over" ends the second stroke at 5, so point 5 belongs to no stroke. 0x68
  // keeps 104 bytes, which is 12 short of the points. 0xFFFFFF00 read as a signed height is −256.
  const Damage cases[] = {
      {"tag in the other byte order", 0, {{0, 0x4D514441u}}},
      {"version 2", 0, {{4, 2}}},
      {"35 bytes", 35, {}},
      {"nothing", 1, {}},
      {"stroke count far past the bytes", 0, {{28, 0x10000000u}}},
      {"stroke count one past", 0, {{28, 3}}},
      {"point count past the bytes", 0, {{64, 7}}},
      {"point count 0x20000000", 0, {{64, 0x20000000u}}},
      {"stroke range past the points", 0, {{56, 7}}},
      {"first stroke not at 0", 0, {{36, 1}}},
      {"strokes overlap", 0, {{52, 3}}},
      {"a gap between strokes", 0, {{52, 5}, {56, 6}}},
      {"a stroke ending before it begins", 0, {{40, 4}, {52, 4}, {56, 3}}},
      {"points left over", 0, {{56, 5}}},
      {"zero-width source with strokes", 0, {{16, 0}}},
      {"negative-height source with strokes", 0, {{20, 0xFFFFFF00u}}},
      {"the points cut short", 0x68, {}},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = GoldenChunk();
    // Truncation runs before any words are written, so every patched offset must still lie inside
    // the bytes that are kept.
    if (c.keep != 0) bytes.resize(c.keep);
    for (const auto& [offset, value] : c.words) {
      // Byte i takes bits 24 − 8i of the value, the same order Put32 uses.
      for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
    SketchDrawing drawing(nullptr);
    // A refused chunk must also leave no strokes or points behind, not a partly read drawing.
    EXPECT_FALSE(ReadChunk(&drawing, bytes));
    EXPECT_EQ(drawing.StrokeCount(), 0u);
    EXPECT_EQ(drawing.PointCount(), 0u);
  }
}

TEST(SketchDrawing, AChunkWithoutStrokesMayHaveAnEmptySource) {
  std::vector<uint8_t> bytes;
  // The words are tag, version, x 0, y 0, width 0, height 0, transparent flag 1, no strokes and no
  // points: 36 bytes that are accepted despite the empty source.
  for (uint32_t word : {SketchDrawing::kChunkTag, 1u, 0u, 0u, 0u, 0u, 1u, 0u, 0u}) Put32(&bytes, word);
  SketchDrawing drawing(nullptr);
  ASSERT_TRUE(ReadChunk(&drawing, bytes));
  EXPECT_TRUE(drawing.IsTransparent());
  drawing.SetDisplayRect(Rect{3, 4, 30, 40});
  // The empty source takes its width from the display rectangle that is set afterwards.
  EXPECT_EQ(drawing.SourceRect().width, 30);
}

TEST(SketchDrawing, ACaptureIn200By100ShownIn100By100IsHalved) {
  SketchDrawing drawing(nullptr);
  drawing.SetDisplayRect(Rect{0, 0, 200, 100});
  // The source frame is the 200 × 100 display that is in place while the points are captured.
  ASSERT_TRUE(drawing.AddPoint(Point{0, 0}, Point{200, 100}, Color::FromRgb(0, 0, 0), false));
  ASSERT_TRUE(drawing.AddPoint(Point{200, 100}, Point{60, 40}, Color::FromRgb(0, 0, 0), false));
  // The new display is 100 wide but still 100 high, yet the expected points halve both axes: x 10
  // + 200 / 2 = 110, y 20 + 100 / 2 = 70.
  drawing.SetDisplayRect(Rect{10, 20, 100, 100});
  EXPECT_EQ(drawing.ToDisplay(SketchPoint{200, 100}), (Point{110, 70}));
  EXPECT_EQ(drawing.ToDisplay(SketchPoint{60, 40}), (Point{40, 40}));
  // Mapping back from the display recovers the stored source point exactly.
  EXPECT_EQ(drawing.ToSource(Point{40, 40}), (SketchPoint{60, 40}));
}

TEST(SketchDrawing, HugeFramesMapWithoutWrapping) {
  // 64-bit scales: a 2,000,000-pixel source on a 100-pixel display.
  std::vector<uint8_t> bytes;
  // The words are the header (source 2,000,000 × 1000, opaque, one stroke), the stroke (kind 1,
  // points [0, 2), colour 0) and the point count 2.
  for (uint32_t word : {SketchDrawing::kChunkTag, 1u, 0u, 0u, 2000000u, 1000u, 0u, 1u, 1u, 0u, 2u, 0u, 2u}) {
    Put32(&bytes, word);
  }
  // The second point holds the extreme signed values −2^31 and 2^31 − 1.
  for (uint32_t word : {2000000u, 1000u, 0x80000000u, 0x7FFFFFFFu}) Put32(&bytes, word);
  SketchDrawing drawing(nullptr);
  ASSERT_TRUE(ReadChunk(&drawing, bytes));
  drawing.SetDisplayRect(Rect{0, 0, 100, 100});
  // 100 / 2,000,000 in 16.16 is 3: the point lands at 2,000,000 x 3 >> 16.
  EXPECT_EQ(drawing.ToDisplay(drawing.PointAt(0)).x, 91);
  // The far point's mapped x stays at or below zero and its y at or above zero, so the signs of
  // the source coordinates survive scaling.
  const Point far = drawing.ToDisplay(drawing.PointAt(1));
  EXPECT_LE(far.x, 0);
  EXPECT_GE(far.y, 0);
}

TEST(SketchDrawing, ADisplayWithoutAreaCapturesNothing) {
  SketchDrawing drawing(nullptr);
  drawing.SetDisplayRect(Rect{0, 0, 0, 50});
  // Capture into a display with zero width is refused, and nothing is stored.
  EXPECT_FALSE(drawing.AddPoint(Point{0, 0}, Point{0, 1}, Color::FromRgb(0, 0, 0), false));
  EXPECT_TRUE(drawing.IsEmpty());
}

TEST(SketchDrawing, UndoRemovesTheLastStrokeWithItsPoints) {
  SketchDrawing drawing(nullptr);
  drawing.SetDisplayRect(Rect{0, 0, 100, 100});
  // Each call here adds a two-point stroke, so removing the second stroke leaves 2 points.
  ASSERT_TRUE(drawing.AddPoint(Point{1, 1}, Point{5, 5}, Color::FromRgb(0, 0, 0), false));
  ASSERT_TRUE(drawing.AddPoint(Point{5, 5}, Point{9, 1}, Color::FromRgb(255, 0, 0), false));
  ASSERT_EQ(drawing.StrokeCount(), 2u);
  drawing.RemoveLastStroke(false);
  EXPECT_EQ(drawing.StrokeCount(), 1u);
  EXPECT_EQ(drawing.PointCount(), 2u);
  drawing.RemoveLastStroke(false);
  // Removing a stroke from an empty drawing leaves it empty with no points.
  drawing.RemoveLastStroke(false);
  EXPECT_TRUE(drawing.IsEmpty());
  EXPECT_EQ(drawing.PointCount(), 0u);
}

TEST(SketchDrawing, DeflateShrinksBothSidesOfEachAxis) {
  Rect r{10, 20, 30, 40};
  // Each side moves in by its amount: x 10 → 11 and width 30 − 2 = 28; y 20 → 22 and height 40 − 4
  // = 36.
  DeflateRect(&r, 1, 2);
  EXPECT_EQ(r.x, 11);
  EXPECT_EQ(r.y, 22);
  EXPECT_EQ(r.width, 28);
  EXPECT_EQ(r.height, 36);
  // Inflating by the same amounts restores the original size.
  InflateRect(&r, 1, 2);
  EXPECT_EQ(r.width, 30);
}

}  // namespace

}  // namespace sketch_drawing_test
