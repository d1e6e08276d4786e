// Direct-colour BMPs (16, 24 and 32 bits per pixel) through the palette
// decoder: each pixel's red, green and blue come from the pixel by three
// channel masks (the file's own with the bit-field compression, else the
// standard 5-5-5 and 8-8-8 layouts) and are quantised to a fixed palette of
// 6 x 7 x 6 levels, so that every output depth, the row callback and the
// palette translation work on them as on any palette picture.
#pragma once

#include <cstdint>

// The fixed palette: 4-byte entries blue, green, red, 0, as in a BMP's
// colour table.
constexpr uint32_t kDirectColourPaletteCount = 6 * 7 * 6;
const uint8_t* DirectColourPalette();

// One channel of a direct-colour pixel: the bits of a mask, scaled to 8.
struct ColourChannel {
  uint32_t mask = 0;
  uint8_t shift = 0;
  uint32_t maximum = 0;  // the mask's value moved down; 0 for an empty mask
};

// The channel of a mask; false for a mask whose bits are not contiguous.
bool MakeColourChannel(uint32_t mask, ColourChannel* channel);

// The channel's value in a pixel, 0-255.
inline uint8_t ChannelValue(const ColourChannel& channel, uint32_t pixel) {
  if (channel.maximum == 0) return 0;
  const uint64_t value = (pixel & channel.mask) >> channel.shift;
  return static_cast<uint8_t>((value * 255 + channel.maximum / 2) / channel.maximum);
}

// The index of the fixed palette's entry nearest to the colour.
inline uint8_t DirectColourIndex(uint8_t red, uint8_t green, uint8_t blue) {
  const uint32_t r = (red * 5u + 127) / 255;
  const uint32_t g = (green * 6u + 127) / 255;
  const uint32_t b = (blue * 5u + 127) / 255;
  return static_cast<uint8_t>((r * 7 + g) * 6 + b);
}
