// The n-gram lists of a following table as its keys name them: for each
// n-gram key, whether its entry was found, the entry, and the tag and size
// of its list. A like pattern is narrowed by the rarest lists of its
// n-grams, so every pattern reads the answers for all of them; a spelling
// look-up weighs some forty patterns of one word, and the look-ups after it
// name the same common n-grams again. Kept with the table, each key is
// searched once for as long as the table lives instead of once per query.
// A direct-mapped table of 4,096 answers (some 150 KB, allocated on first
// use): an English dictionary's patterns name about two thousand distinct
// n-grams, which 1,024 slots held too few of. A collision only costs a
// search again, and without memory nothing is kept.
#pragma once

#include <cstdint>
#include <cstring>

#include "index/tables/index_entry_ref.h"
#include "platform/memory/allocator.h"

class NgramListCache {
 public:
  // Keys longer than this are never kept.
  static constexpr uint32_t kKeyBytes = 10;

  struct Answer {
    IndexEntryRef entry;
    uint32_t size = 0;
    int32_t tag = -1;
    bool found = false;
  };

  NgramListCache() = default;
  NgramListCache(const NgramListCache&) = delete;
  NgramListCache& operator=(const NgramListCache&) = delete;
  ~NgramListCache() { DeviceFree(items_); }

  // The answer kept for the key under this store generation.
  bool Find(uint32_t generation, const uint8_t* key, uint32_t length, Answer* answer) const {
    if (items_ == nullptr || length > kKeyBytes) return false;
    const Item& item = items_[Slot(key, length)];
    if (!item.used || item.generation != generation || item.length != length ||
        std::memcmp(item.key, key, length) != 0)
      return false;
    *answer = item.answer;
    return true;
  }

  void Keep(uint32_t generation, const uint8_t* key, uint32_t length, const Answer& answer) {
    if (length > kKeyBytes) return;
    if (items_ == nullptr) {
      items_ = static_cast<Item*>(DeviceAllocZeroed(sizeof(Item) * kSlots));
      if (items_ == nullptr) return;
    }
    Item& item = items_[Slot(key, length)];
    item.generation = generation;
    std::memcpy(item.key, key, length);
    item.length = static_cast<uint8_t>(length);
    item.used = true;
    item.answer = answer;
  }

 private:
  static constexpr uint32_t kSlots = 4096;
  struct Item {
    uint32_t generation;
    uint8_t key[kKeyBytes];
    uint8_t length;
    bool used;
    Answer answer;
  };
  // FNV-1a over the key's bytes.
  static uint32_t Slot(const uint8_t* key, uint32_t length) {
    uint32_t h = 2166136261u;
    for (uint32_t i = 0; i < length; ++i) h = (h ^ key[i]) * 16777619u;
    return (h ^ (h >> 16)) % kSlots;
  }
  Item* items_ = nullptr;
};
