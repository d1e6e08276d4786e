// The fixed palette of direct-colour BMPs and their channel masks (see
// bmp_direct_colour.h).
#include "storage/pictures/bmp_direct_colour.h"

namespace {

// Builds the fixed 6 x 7 x 6 palette as a constant table of 4-byte entries.
struct CubePalette {
  uint8_t entries[kDirectColourPaletteCount * 4];
  constexpr CubePalette() : entries() {
    for (uint32_t r = 0; r < 6; ++r) {
      for (uint32_t g = 0; g < 7; ++g) {
        for (uint32_t b = 0; b < 6; ++b) {
          // Same index order as DirectColourIndex: r=1, g=2, b=3 gives (7+2)*6+3 = 57, so bytes
          // 228-231.
          uint8_t* e = entries + 4 * ((r * 7 + g) * 6 + b);
          // Integer division spreads the levels over 0-255: b=3 gives 3*255/5 = 153, and g=3 gives
          // 765/6 = 127.
          e[0] = static_cast<uint8_t>(b * 255 / 5);
          e[1] = static_cast<uint8_t>(g * 255 / 6);
          e[2] = static_cast<uint8_t>(r * 255 / 5);
          e[3] = 0;
        }
      }
    }
  }
};

// The constexpr constructor fills this table at compile time.
constexpr CubePalette kCube;

}  // namespace

const uint8_t* DirectColourPalette() { return kCube.entries; }

bool MakeColourChannel(uint32_t mask, ColourChannel* channel) {
  *channel = ColourChannel();
  // An empty mask gives maximum 0, which ChannelValue reads as 0.
  if (mask == 0) return true;
  // The mask is not zero here, so the loop ends. For 0x7E0, shift is 5 and value is 0x3F, and 0x3F
  // & 0x40 is 0, so the mask is accepted with maximum 63. For 0x500, value is 5, and 5 & 6 = 4
  // rejects it.
  uint8_t shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const uint32_t value = mask >> shift;
  // Contiguous: the value is all ones.
  if ((value & (value + 1)) != 0) return false;
  channel->mask = mask;
  channel->shift = shift;
  channel->maximum = value;
  return true;
}
