// PageTextArena: where the builder keeps the texts of a page's items.
// A text that lives in the document's blocks must be copied before the
// stream gives the blocks back; copying each word into a buffer of its own
// costs two allocations per word, the largest part of the pager's
// allocation. The arena instead copies words one after another into a
// shared chunk, and each item's text is a view of it ({offset, length} in
// the chunk's buffer, which counts one reference per view).
//
// Nothing ever writes into a chunk behind a view: while the arena still
// fills a chunk it holds a reference of its own, so no view is the unique
// owner; once the arena moved on, a view that is left alone may write only
// past its own characters, where no other view lives.
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"

class PageTextArena {
 public:
  PageTextArena() = default;
  PageTextArena(const PageTextArena&) = delete;
  PageTextArena& operator=(const PageTextArena&) = delete;
  ~PageTextArena();

  // *out becomes a copy of the n units (a view of the current chunk; a
  // buffer of its own for a long text). False when memory runs out; *out
  // is then unchanged.
  bool Keep(const WCHAR* units, uint32_t n, SharedWideString* out);

  // Units per chunk, and the longest text copied into one.
  static constexpr uint32_t kChunkUnits = 4096;
  static constexpr uint32_t kLongestShared = 256;

 private:
  SharedWideBuffer* chunk_ = nullptr;  // one reference held by the arena
  uint32_t used_ = 0;                  // units of the chunk already given out
};
