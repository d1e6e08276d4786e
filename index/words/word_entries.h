// Look-ups that go through a second table: a word's entries found directly
// in a table, or through a second table (readings, CJK words with kana
// endings) whose entries name entries of the first by number. Each match is
// a TextRangeRef appended to the caller's list.
#pragma once

#include <cstdint>

#include "foundation/containers/segmented_array_typed.h"
#include "index/tables/index_entry_ref.h"
#include "layout/styles/text_range_ref.h"
#include "platform/types/device_types.h"

class IndexTable;
class IndexEntryReader;

// A match is a TextRangeRef {-1, -1, 0, 1, -1, 0, 0}, which a word search
// fills with {entry record, entry, matched length (characters of the word,
// or bytes of a CJK label), 1 when the word is a key of the table itself,
// the caller's value (a dictionary's number), flag a (0: a CJK prefix
// match), flag b}.
using TextRangeList = SegmentedTypedArray<TextRangeRef, false>;

// The word's entries: its own key in the table (direct matches); else,
// with a second table, the entries that the second table's entries for the
// word name through the tag the naming table gives it; else, with cjk, the
// same for the second table's keys that begin with the word cut after its
// last CJK ideograph and hold no further ideograph. *found tells whether
// anything matched. Consumes one reference to each of secondTable and
// naming (either may be null). True when matches were added.
bool FindWordEntries(IndexTable* table, const WCHAR* word, uint32_t count, TextRangeList* matches,
                     IndexTable* secondTable, IndexTable* naming, int32_t value, bool* found, bool cjk);

// Adds a match (pattern with the entry's place) for each value of the tag
// of `entry` in the reader's table, read as an absolute entry number of
// table. True when the tag holds exactly one value per item and named at
// least one entry of the table.
bool AddLinkedEntries(IndexTable* table, TextRangeList* matches, IndexEntryReader* reader, const IndexEntryRef& entry,
                      uint32_t tag, const TextRangeRef& pattern);
