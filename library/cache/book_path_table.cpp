// Open addressing with linear probing; a removal shifts the later members
// of its run back, so that no marker of a removed key is left behind.
#include "library/cache/book_path_table.h"

#include <new>

#include "browser/loader/book_entry.h"

namespace {

uint16_t Fold(uint16_t unit) { return unit >= 'A' && unit <= 'Z' ? static_cast<uint16_t>(unit + 32) : unit; }

}  // namespace

uint32_t BookPathHash(const SharedWideString& path) {
  uint32_t hash = 2166136261u;
  for (uint32_t i = 0; i < path.length; ++i) {
    hash = (hash ^ Fold(path.Chars()[i])) * 16777619u;
  }
  hash ^= hash >> 15;
  hash *= 0x2C1B3C6Du;
  hash ^= hash >> 12;
  return hash;
}

BookPathTable::~BookPathTable() { delete[] slots_; }

void BookPathTable::Clear() {
  delete[] slots_;
  slots_ = nullptr;
  size_ = 0;
  count_ = 0;
}

uint32_t BookPathTable::SlotOf(const SharedWideString& key, uint32_t hash) const {
  const uint32_t mask = size_ - 1;
  uint32_t slot = hash & mask;
  while (slots_[slot].key != nullptr &&
         (slots_[slot].hash != hash || !SameBookPath(*slots_[slot].key, key))) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

bool BookPathTable::Grow() {
  const uint32_t size = size_ == 0 ? 64 : size_ * 2;
  if (size == 0 || size > 0x40000000u) return false;
  Slot* grown = new (std::nothrow) Slot[size]();
  if (grown == nullptr) return false;
  Slot* old = slots_;
  const uint32_t oldSize = size_;
  slots_ = grown;
  size_ = size;
  for (uint32_t i = 0; i < oldSize; ++i) {
    if (old[i].key == nullptr) continue;
    uint32_t slot = old[i].hash & (size_ - 1);
    while (slots_[slot].key != nullptr) slot = (slot + 1) & (size_ - 1);
    slots_[slot] = old[i];
  }
  delete[] old;
  return true;
}

void* BookPathTable::Find(const SharedWideString& path) const {
  if (count_ == 0) return nullptr;
  return slots_[SlotOf(path, BookPathHash(path))].value;
}

bool BookPathTable::Insert(const SharedWideString* key, void* value, bool replace) {
  if (key == nullptr) return false;
  if ((count_ + 1) * 2 > size_ && !Grow()) return false;
  const uint32_t hash = BookPathHash(*key);
  Slot& slot = slots_[SlotOf(*key, hash)];
  if (slot.key != nullptr) {
    if (replace) slot = Slot{key, value, hash};
    return true;
  }
  slot = Slot{key, value, hash};
  ++count_;
  return true;
}

bool BookPathTable::Remove(const SharedWideString& key, const void* value) {
  if (count_ == 0) return false;
  const uint32_t mask = size_ - 1;
  uint32_t hole = SlotOf(key, BookPathHash(key));
  if (slots_[hole].key == nullptr || slots_[hole].value != value) return false;
  slots_[hole] = Slot{nullptr, nullptr, 0};
  --count_;
  // Moves back each later member of the run whose home is not between the
  // hole and its own slot, so that every member stays reachable.
  for (uint32_t next = (hole + 1) & mask; slots_[next].key != nullptr; next = (next + 1) & mask) {
    const uint32_t home = slots_[next].hash & mask;
    const bool reachable = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
    if (reachable) continue;
    slots_[hole] = slots_[next];
    slots_[next] = Slot{nullptr, nullptr, 0};
    hole = next;
  }
  return true;
}
