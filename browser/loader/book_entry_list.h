// BookEntryList: a list of book entries (the catalogue's list of all
// entries, which owns them, or its list of dictionaries, which does not).
// Indexes given to its users count only the valid entries; removal puts
// the last entry in the freed place.
#pragma once

#include <cstdint>

#include "foundation/containers/segmented_array_typed.h"
#include "foundation/wide_string/shared_wide_string.h"

class BookEntry;

class BookEntryList {
 public:
  BookEntryList();
  BookEntryList(const BookEntryList&) = delete;
  BookEntryList& operator=(const BookEntryList&) = delete;

  bool Append(BookEntry* entry) { return entries_.Append(entry) >= 0; }
  // False when the entry is not listed.
  bool Remove(BookEntry* entry);
  // Deletes every entry (the owning list) and empties the list.
  void DeleteAll();
  void Clear() { entries_.Clear(); }
  uint32_t Count() const { return entries_.Count(); }
  BookEntry* At(uint32_t index) const { return entries_[index]; }

  uint32_t CountValid() const;
  // The n-th valid entry, or null.
  BookEntry* GetValid(uint32_t n) const;
  // The n-th valid entry's database name, path, display title; false
  // when n is out of range.
  bool GetTitle(uint32_t n, SharedWideString* out) const;
  bool GetPath(uint32_t n, SharedWideString* out) const;
  bool GetDisplayTitle(uint32_t n, SharedWideString* out) const;

  // The valid dictionaries whose input language is A (0: any) or B, as
  // indexes among the valid entries: those whose output is `output`
  // first, then the monolingual ones, then the rest. Languages compare on
  // their low 10 bits; a dictionary of input language 0 is never given.
  // Mode '.' keeps only bilingual dictionaries, '/' only monolingual ones.
  // True when anything was added to `indexes`.
  bool FindDictionaries(uint32_t inputA, uint32_t inputB, uint32_t output, SegmentedTypedArray<uint32_t>* indexes,
                        WCHAR mode) const;

 private:
  SegmentedTypedArray<BookEntry*> entries_;
};
