// PageTextArena: word texts copied side by side into shared chunks.
#include "layout/builder/page_text_arena.h"

#include <cstring>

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
  std::memcpy(chunk_->data + used_, units, n * sizeof(WCHAR));
  SharedWideString view;
  view.buffer = chunk_;
  view.offset = used_;
  view.length = n;
  ++chunk_->refcount;
  used_ += n;
  *out = static_cast<SharedWideString&&>(view);
  return true;
}
