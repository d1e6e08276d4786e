// Comparing two screenshots of a picture that moved: what a pan or a
// drag of the image view must show.
#pragma once

#include <cstddef>

#include "tests/support/png_reader.h"

namespace programtest {

// Pixels of `moved` that are not `before` shifted by (dx, dy), inside the
// rectangle (compared where both hold the picture).
inline int ShiftedDifferences(const testpng::Picture& before, const testpng::Picture& moved, int dx, int dy,
                              int left, int top, int right, int bottom) {
  if (before.width != moved.width || before.height != moved.height || before.width == 0) return -1;
  int differing = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const int sx = x - dx, sy = y - dy;
      if (sx < left || sy < top || sx >= right || sy >= bottom) continue;
      if (moved.pixels[static_cast<size_t>(y) * moved.width + x] !=
          before.pixels[static_cast<size_t>(sy) * before.width + sx])
        ++differing;
    }
  }
  return differing;
}

}  // namespace programtest
