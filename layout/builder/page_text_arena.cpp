// PageTextArena: word texts copied side by side into shared chunks.
#include "layout/builder/page_text_arena.h"

#include <cstring>

namespace {

// Copies a word's n units (1 to kLongestShared). A word is a few units, so
// up to 32 bytes are copied as two overlapping fixed-size moves from the
// two ends; a general copy of a length the compiler cannot see was expanded
// into a string move whose start-up outweighs such a word.
void CopyUnits(WCHAR* to, const WCHAR* from, uint32_t n) {
  const size_t bytes = static_cast<size_t>(n) * sizeof(WCHAR);
  unsigned char* const out = reinterpret_cast<unsigned char*>(to);
  const unsigned char* const in = reinterpret_cast<const unsigned char*>(from);
  auto twoEnds = [&](auto word) {
    decltype(word) head, tail;
    std::memcpy(&head, in, sizeof head);
    std::memcpy(&tail, in + bytes - sizeof tail, sizeof tail);
    std::memcpy(out, &head, sizeof head);
    std::memcpy(out + bytes - sizeof tail, &tail, sizeof tail);
  };
  struct Sixteen {
    uint64_t low, high;
  };
  if (bytes > 32) {
    std::memcpy(out, in, bytes);
  } else if (bytes > 16) {
    twoEnds(Sixteen{});
  } else if (bytes >= 8) {
    twoEnds(uint64_t{});
  } else if (bytes >= 4) {
    twoEnds(uint32_t{});
  } else {
    twoEnds(uint16_t{});
  }
}

}  // namespace

PageTextArena::~PageTextArena() { ReleaseBuffer(chunk_); }

bool PageTextArena::Keep(const WCHAR* units, uint32_t n, SharedWideString* out) {
  if (n == 0 || n > kLongestShared) return out->FromChars(units, n);
  if (chunk_ == nullptr || chunk_->capacity - used_ < n) {
    SharedWideBuffer* fresh = SharedWideBuffer::CreateOwned(kChunkUnits);
    if (fresh == nullptr) return false;
    ReleaseBuffer(chunk_);
    chunk_ = fresh;
    used_ = 0;
  }
  CopyUnits(chunk_->data + used_, units, n);
  SharedWideString view;
  view.buffer = chunk_;
  view.offset = used_;
  view.length = n;
  ++chunk_->refcount;
  used_ += n;
  *out = static_cast<SharedWideString&&>(view);
  return true;
}
