// Open addressing with linear probing; a removal shifts the later members
// of its run back, so that no marker of a removed key is left behind.
#include "library/cache/book_path_table.h"

#include <cstring>
#include <new>

#include "browser/loader/book_entry.h"

namespace {

// Four UTF-16 units with their ASCII capitals made small at once: a unit
// below 0x8000 whose value lies in 'A'..'Z' gains 0x20. Each unit is
// lifted to 0x8000 and more first, so that no subtraction borrows from its
// neighbour.
uint64_t FoldFourUnits(uint64_t units) {
  constexpr uint64_t kHighBits = 0x8000800080008000ull;
  const uint64_t lifted = units | kHighBits;
  const uint64_t fromA = lifted - 0x0041004100410041ull;  // high bit: the unit is 'A' or above
  const uint64_t pastZ = lifted - 0x005B005B005B005Bull;  // high bit: above 'Z'
  const uint64_t capitals = fromA & ~pastZ & ~units & kHighBits;
  return units + (capitals >> 10);
}

uint64_t MixWord(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
  return hash ^ (hash >> 32);
}

// The same path, letter case aside: most lookups meet a path spelt as the
// one filed, told by one comparison of the bytes.
bool SamePath(const SharedWideString& filed, const SharedWideString& path) {
  if (filed.length != path.length) return false;
  if (filed.length == 0 || std::memcmp(filed.Chars(), path.Chars(), filed.length * sizeof(WCHAR)) == 0) return true;
  return SameBookPath(filed, path);
}

}  // namespace

uint32_t BookPathHash(const SharedWideString& path) {
  // Four units a step (a library looks up thousands of paths).
  const WCHAR* units = path.Chars();
  uint64_t hash = 0x9E3779B97F4A7C15ull ^ path.length;
  uint32_t i = 0;
  for (; i + 4 <= path.length; i += 4) {
    uint64_t word;
    std::memcpy(&word, units + i, sizeof word);
    hash = MixWord(hash, FoldFourUnits(word));
  }
  if (i < path.length) {
    uint64_t word = 0;
    std::memcpy(&word, units + i, (path.length - i) * sizeof(WCHAR));
    hash = MixWord(hash, FoldFourUnits(word));
  }
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ull;
  hash ^= hash >> 32;
  return static_cast<uint32_t>(hash);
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
         (slots_[slot].hash != hash || !SamePath(*slots_[slot].key, key))) {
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
