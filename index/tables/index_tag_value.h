// The first value of one tag of an index entry, for callers that need a
// single number (a position, a reference) and treat a missing or unreadable
// tag alike.
#pragma once

#include <cstdint>

#include "index/tables/index_entry_reader.h"
#include "index/tables/index_entry_ref.h"

class IndexTable;

// False when the entry cannot be read, lacks the tag or the tag is empty.
inline bool ReadFirstTagValue(IndexTable* table, const IndexEntryRef& entry, uint32_t tag, uint32_t* value) {
  IndexEntryReader reader;
  if (!reader.Init(table) || reader.Attach(entry) != 0) return false;
  uint32_t span = 0;
  uint32_t perItem = 0;
  if (reader.SeekTag(tag, &span, &perItem) != 0 || span == 0) return false;
  return reader.ReadValues(value, 1, false) == 0;
}
