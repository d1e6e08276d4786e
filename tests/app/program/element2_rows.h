// Rows of a list on a program's screenshot: whether two bands of rows show
// the same pixels (for a list that moved by whole rows between two shots).
#pragma once

#include "tests/support/png_reader.h"

namespace element2rows {

// True when the `height` rows of `a` from `topA` equal those of `b` from
// `topB`, from column `left` to the right edge (false when the sizes differ
// or a band leaves a picture).
inline bool SameBand(const testpng::Picture& a, int topA, const testpng::Picture& b, int topB, int height,
                     int left = 0) {
  if (a.width == 0 || a.width != b.width || topA < 0 || topB < 0 || topA + height > a.height ||
      topB + height > b.height)
    return false;
  for (int y = 0; y < height; ++y)
    for (int x = left; x < a.width; ++x)
      if (a.pixels[static_cast<size_t>(topA + y) * a.width + x] != b.pixels[static_cast<size_t>(topB + y) * b.width + x])
        return false;
  return true;
}

}  // namespace element2rows
