// ListIconCache: the few icons a list box shows, kept loaded. Six entries;
// a miss reuses an empty entry or the least recently used one. Allocated
// on first use, so a list without icons costs nothing.
#pragma once

#include <cstdint>

#include "foundation/geometry/rect.h"

class IconImage;

class ListIconCache {
 public:
  static constexpr int kEntries = 6;

  ListIconCache() = default;
  ~ListIconCache();
  ListIconCache(const ListIconCache&) = delete;
  ListIconCache& operator=(const ListIconCache&) = delete;

  // The icon of that resource identifier (null, size 0, when it cannot be
  // loaded or memory runs out); *size receives its size.
  IconImage* Get(int32_t iconId, Size* size);

  // For tests: the identifier held by an entry (-1 none) and its stamp.
  int32_t IdAt(int index) const;
  uint32_t StampAt(int index) const;
  uint32_t Loads() const { return loads_; }

 private:
  struct Entry {
    IconImage* image = nullptr;
    uint32_t stamp = 0;
    int32_t id = -1;
  };
  Entry* entries_ = nullptr;
  uint32_t loads_ = 0;
};
