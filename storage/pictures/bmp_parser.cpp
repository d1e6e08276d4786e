// The BMP parser: a Windows bitmap file with an information header of 40
// bytes or more, 1, 2, 4 or 8 bits per pixel, uncompressed, RLE8 or RLE4.
// The planes field carries the transparent index (n >= 2: index n - 2).
// Direct-colour files (16, 24 or 32 bits, uncompressed or with bit-field
// masks) are read through a fixed palette (bmp_direct_colour.h): such files
// are what picture tools write by default, and a reader that refused them
// would leave the picture unseen; they have no transparent index.
//
// Refused: another signature, a header too short to hold the fields read
// here, a width or height that is 0 or does not fit in 16 bits (height
// INT_MIN included, whose absolute value does not exist), another depth or
// compression, a run-length compression that does not match the depth,
// bit fields on another depth or with masks whose bits are not contiguous,
// a colour table or an uncompressed pixel array (rows x 4-byte-aligned
// stride) that passes the end of the data.
#include <cstdint>

#include "foundation/streams/byte_order.h"
#include "storage/pictures/bmp_direct_colour.h"
#include "storage/pictures/image_decoder.h"

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
// Direct colour: the compression that gives the channel masks, and where
// they are (after a 40-byte header, or inside a longer one: the same place).
constexpr uint32_t kCompressionBitFields = 3;
constexpr uint32_t kMasksAt = 54;

bool IsDirectColourDepth(uint32_t bits) { return bits == 16 || bits == 24 || bits == 32; }

}  // namespace

bool ImageDecoder::ParseBmp() {
  const uint8_t* d = data_;
  const uint64_t n = length_;
  if (n < kFileHeaderBytes + kInfoHeaderBytes || d[0] != 'B' || d[1] != 'M') return false;

  uint32_t pixelOffset = LoadU32LE(d + 10);
  uint32_t headerSize = LoadU32LE(d + 14);
  int32_t width = static_cast<int32_t>(LoadU32LE(d + 18));
  int32_t height = static_cast<int32_t>(LoadU32LE(d + 22));
  uint16_t planes = LoadU16LE(d + 26);
  uint16_t bits = LoadU16LE(d + 28);
  uint32_t compression = LoadU32LE(d + 30);
  uint32_t coloursUsed = LoadU32LE(d + 46);

  if (headerSize < kInfoHeaderBytes) return false;
  const bool direct = IsDirectColourDepth(bits);
  if (direct) {
    // The masks (red, green, blue) of the layout, or of the file.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bits != 16) {
      masks[0] = 0xFF0000;
      masks[1] = 0xFF00;
      masks[2] = 0xFF;
    }
    if (compression == kCompressionBitFields) {
      if (bits == 24 || n < kMasksAt + 12) return false;
      for (int c = 0; c < 3; ++c) masks[c] = LoadU32LE(d + kMasksAt + 4 * c);
    } else if (compression != kBmpCompressionNone) {
      return false;
    }
    for (int c = 0; c < 3; ++c)
      if (!MakeColourChannel(masks[c], &channels_[c])) return false;
    compression = kBmpCompressionNone;
  } else {
    if (compression > kBmpCompressionRle4) return false;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return false;
    if (compression == kBmpCompressionRle8 && bits != 8) return false;
    if (compression == kBmpCompressionRle4 && bits != 4) return false;
  }
  if (width <= 0 || width > 0xFFFF) return false;
  if (height == 0 || height < -0xFFFF || height > 0xFFFF) return false;
  bool topDown = height < 0;
  uint32_t rows = static_cast<uint32_t>(topDown ? -height : height);

  uint64_t paletteCount = direct ? kDirectColourPaletteCount : coloursUsed != 0 ? coloursUsed : (1u << bits);
  uint64_t tableAt = uint64_t{kFileHeaderBytes} + headerSize;
  if (!direct && tableAt + 4 * paletteCount > n) return false;
  if (pixelOffset >= n) return false;
  if (compression == kBmpCompressionNone) {
    uint64_t rowBytes = (uint64_t(width) * bits + 7) / 8;
    uint64_t stride = (rowBytes + 3) & ~uint64_t{3};
    if (pixelOffset + stride * rows > n) return false;
  }

  kind_ = kImageKindBmp;
  width_ = static_cast<uint16_t>(width);
  height_ = static_cast<uint16_t>(rows);
  pixelCount_ = uint32_t{width_} * height_;
  topDown_ = topDown;
  sourceBits_ = static_cast<uint8_t>(bits);
  compression_ = static_cast<uint8_t>(compression);
  transparentIndex_ = planes >= 2 && !direct ? planes - 2 : -1;
  palette_ = direct ? DirectColourPalette() : d + tableAt;
  paletteCount_ = static_cast<uint32_t>(paletteCount);
  pixelData_ = d + pixelOffset;
  return true;
}
