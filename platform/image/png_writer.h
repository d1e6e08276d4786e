// Writes pictures as PNG files (8-bit RGB) through libpng: screenshots of
// the device's screen, and pictures of bitmaps and DCs in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace image {

// `pixels`: `height` rows of `width` 0x00RRGGBB values, `stride` values
// from one row to the next. False on any failure (nothing usable is left
// at `path` then).
bool WritePngRgb(const std::string& path, const uint32_t* pixels, int width, int height, int stride);
// The same with each row asked of `rowOf` (the row's index, where to put its
// `width` values) as it is written, so the picture need not be held as RGB
// values whole. The file is created before the first row is asked for.
bool WritePngRows(const std::string& path, int width, int height,
                  const std::function<void(int row, uint32_t* pixels)>& rowOf);

}  // namespace image
