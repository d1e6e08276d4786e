// BookPathTable: a hash table from book paths (ASCII letter case ignored,
// as everywhere in the library) to the objects that own them. It grows
// with its count, so that looking a path up costs the same in a library of
// twenty books as in one of twenty thousand. The table keeps a pointer to
// each key: an owner must remove its key before changing or freeing it.
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"

class BookPathTable {
 public:
  BookPathTable() = default;
  ~BookPathTable();
  BookPathTable(const BookPathTable&) = delete;
  BookPathTable& operator=(const BookPathTable&) = delete;

  // The value filed under that path, or null.
  void* Find(const SharedWideString& path) const;
  // Files the value under its key. With a key already present, `replace`
  // decides whether the new value takes its place or is left out. False
  // when memory ran out (the table is unchanged).
  bool Insert(const SharedWideString* key, void* value, bool replace);
  // Removes the value if it is the one filed under the key; true if so.
  bool Remove(const SharedWideString& key, const void* value);
  void Clear();
  uint32_t Count() const { return count_; }

 private:
  struct Slot {
    const SharedWideString* key;
    void* value;
    uint32_t hash;
  };

  // The slot holding the key, or the empty slot where it would go.
  uint32_t SlotOf(const SharedWideString& key, uint32_t hash) const;
  bool Grow();

  Slot* slots_ = nullptr;  // null key: empty
  uint32_t size_ = 0;      // a power of two, at least twice the count
  uint32_t count_ = 0;
};

// The hash of a path with ASCII letters folded to lower case.
uint32_t BookPathHash(const SharedWideString& path);
