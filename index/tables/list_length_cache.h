// The sound lengths of a table's entry lists (see index/query/entry_list.h),
// kept with the table. Finding a list's sound length reads the whole list;
// the n-gram lists that spelling look-ups and like queries name are the
// same few thousand lists again and again, each tens of kilobytes long, so
// the answer is kept for as long as the table lives instead of for one
// query. A small direct-mapped table, allocated on first use: a collision
// only costs a scan again, and without memory nothing is kept.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/memory/allocator.h"

class ListLengthCache {
 public:
  ListLengthCache() = default;
  ListLengthCache(const ListLengthCache&) = delete;
  ListLengthCache& operator=(const ListLengthCache&) = delete;
  ~ListLengthCache() { DeviceFree(items_); }

  // The length kept for this list (named by the store generation, its
  // entry record, offset and span, and the entry count it was cut by).
  bool Find(uint32_t generation, uint32_t record, uint32_t offset, uint32_t span, uint32_t entries,
            uint32_t* length) const {
    if (items_ == nullptr) return false;
    const Item& item = items_[Slot(record, offset)];
    if (!item.used || item.generation != generation || item.record != record || item.offset != offset ||
        item.span != span || item.entries != entries)
      return false;
    *length = item.length;
    return true;
  }

  void Keep(uint32_t generation, uint32_t record, uint32_t offset, uint32_t span, uint32_t entries, uint32_t length) {
    if (items_ == nullptr) {
      items_ = static_cast<Item*>(DeviceAllocZeroed(sizeof(Item) * kSlots));
      if (items_ == nullptr) return;
    }
    items_[Slot(record, offset)] = {generation, record, offset, span, entries, length, true};
  }

 private:
  static constexpr uint32_t kSlots = 1024;
  struct Item {
    uint32_t generation;
    uint32_t record;
    uint32_t offset;
    uint32_t span;
    uint32_t entries;
    uint32_t length;
    bool used;
  };
  static uint32_t Slot(uint32_t record, uint32_t offset) {
    return ((record * 2654435761u) ^ (offset * 40503u)) % kSlots;
  }
  Item* items_ = nullptr;
};
