// ListIconCache: loading, reusing and replacing the cached icons.
#include "elements/lists/list_icon_cache.h"

#include <new>

#include "layout/objects/icon_image.h"

// Releases each loaded image and then frees the array; a cache that was never used has no array
// and does nothing here.
ListIconCache::~ListIconCache() {
  if (entries_ == nullptr) return;
  for (int i = 0; i < kEntries; ++i) {
    if (entries_[i].image != nullptr) entries_[i].image->Release();
  }
  delete[] entries_;
}

IconImage* ListIconCache::Get(int32_t iconId, Size* size) {
  *size = Size{};
  if (iconId < 0) return nullptr;
  if (entries_ == nullptr) {
    entries_ = new (std::nothrow) Entry[kEntries];
    if (entries_ == nullptr) return nullptr;
  }
  // A hit or a fresh load takes a stamp one above the newest in the cache. With stamps 3, 5 and 0
  // the icon used gets 6 and becomes the most recent.
  uint32_t newest = 0;
  for (int i = 0; i < kEntries; ++i) {
    if (entries_[i].stamp > newest) newest = entries_[i].stamp;
  }
  for (int i = 0; i < kEntries; ++i) {
    Entry& entry = entries_[i];
    if (entry.id == iconId && entry.image != nullptr) {
      entry.stamp = newest + 1;
      *size = entry.image->IconSize();
      return entry.image;
    }
  }
  // An empty entry first, else the one used longest ago.
  int victim = -1;
  for (int i = 0; i < kEntries && victim < 0; ++i) {
    if (entries_[i].image == nullptr) victim = i;
  }
  if (victim < 0) {
    // With no empty entry the lowest stamp is replaced, and the first of equal stamps wins.
    victim = 0;
    for (int i = 1; i < kEntries; ++i) {
      if (entries_[i].stamp < entries_[victim].stamp) victim = i;
    }
  }
  Entry& entry = entries_[victim];
  // The old image is released before the load. A failed load therefore leaves the entry empty,
  // with id -1 and stamp 0, and the next miss takes that entry first.
  if (entry.image != nullptr) entry.image->Release();
  // Every load attempt is counted, whether it succeeds or fails.
  ++loads_;
  entry.image = IconImage::Create(static_cast<uint32_t>(iconId));
  entry.id = entry.image != nullptr ? iconId : -1;
  entry.stamp = entry.image != nullptr ? newest + 1 : 0;
  if (entry.image != nullptr) *size = entry.image->IconSize();
  return entry.image;
}

int32_t ListIconCache::IdAt(int index) const {
  return entries_ != nullptr && index >= 0 && index < kEntries ? entries_[index].id : -1;
}

uint32_t ListIconCache::StampAt(int index) const {
  return entries_ != nullptr && index >= 0 && index < kEntries ? entries_[index].stamp : 0;
}
