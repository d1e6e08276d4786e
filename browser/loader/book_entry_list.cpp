// Lists of book entries and the search of the installed dictionaries.
#include "browser/loader/book_entry_list.h"

#include "browser/loader/book_entry.h"

// Keeps a list of book entry pointers and answers lookups by position among the valid entries
// only, so an index n for CountValid, GetValid and the title getters skips every entry whose
// Valid() is false. The three getters all go through GetValid, which walks the list from the start
// on each call. Removal moves the last pointer into the freed slot, so entry order changes after
// any Remove. FindDictionaries numbers valid entries the same way, so its indexes can be passed
// back to GetValid as long as no entry's validity changes in between.
BookEntryList::BookEntryList() { entries_.InitWithShift(4, 0, 0); }

bool BookEntryList::Remove(BookEntry* entry) {
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    if (entries_[i] != entry) continue;
    // Moving the last pointer in keeps the array dense without shifting; when the match is itself
    // last, it is copied onto itself before the count drops.
    entries_[i] = entries_[entries_.Count() - 1];
    entries_.count -= 1;
    return true;
  }
  return false;
}

void BookEntryList::DeleteAll() {
  for (uint32_t i = 0; i < entries_.Count(); ++i) delete entries_[i];
  entries_.Clear();
}

uint32_t BookEntryList::CountValid() const {
  uint32_t valid = 0;
  for (uint32_t i = 0; i < entries_.Count(); ++i)
    if (entries_[i]->Valid()) ++valid;
  return valid;
}

BookEntry* BookEntryList::GetValid(uint32_t n) const {
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    if (!entries_[i]->Valid()) continue;
    if (n == 0) return entries_[i];
    --n;
  }
  return nullptr;
}

bool BookEntryList::GetTitle(uint32_t n, SharedWideString* out) const {
  const BookEntry* entry = GetValid(n);
  if (entry == nullptr) return false;
  *out = entry->DatabaseName();
  return true;
}

bool BookEntryList::GetPath(uint32_t n, SharedWideString* out) const {
  const BookEntry* entry = GetValid(n);
  if (entry == nullptr) return false;
  *out = entry->Path();
  return true;
}

bool BookEntryList::GetDisplayTitle(uint32_t n, SharedWideString* out) const {
  const BookEntry* entry = GetValid(n);
  if (entry == nullptr) return false;
  *out = entry->Title();
  return true;
}

bool BookEntryList::FindDictionaries(uint32_t inputA, uint32_t inputB, uint32_t output,
                                     SegmentedTypedArray<uint32_t>* indexes, WCHAR mode) const {
  constexpr uint32_t kLanguageMask = 0x3FF;
  inputA &= kLanguageMask;
  inputB &= kLanguageMask;
  output &= kLanguageMask;
  SegmentedTypedArray<uint32_t> monolingual;
  SegmentedTypedArray<uint32_t> others;
  bool added = false;
  uint32_t validIndex = 0;
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    const BookEntry* entry = entries_[i];
    if (!entry->Valid()) continue;
    // Counted before the language filters, so this index matches GetValid's numbering even though
    // skipped dictionaries take numbers too.
    const uint32_t index = validIndex++;
    const uint32_t f = entry->InputLanguage() & kLanguageMask;
    const uint32_t g = entry->OutputLanguage() & kLanguageMask;
    if (f == 0) continue;
    if (mode == u'.' && f == g) continue;
    if (mode == u'/' && f != g) continue;
    if (inputA != 0 && f != inputA && f != inputB) continue;
    if (g == output) {
      if (indexes->Append(index) >= 0) added = true;
    } else if (f == g) {
      monolingual.Append(index);
    } else {
      others.Append(index);
    }
  }
  for (uint32_t i = 0; i < monolingual.Count(); ++i)
    if (indexes->Append(monolingual[i]) >= 0) added = true;
  for (uint32_t i = 0; i < others.Count(); ++i)
    if (indexes->Append(others[i]) >= 0) added = true;
  return added;
}
