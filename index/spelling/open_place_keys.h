// The keys of a table that equal a word with one place left open: the
// entries a like pattern with a single "_" matches, found by looking keys
// up instead of walking n-gram lists, which for short words are long.
// Within the keys that share the word's part before the open place, each
// character that follows that part there is taken once: a search for the
// whole word with that character, then a jump past every key holding it.
#pragma once

#include <cstdint>

class IndexTable;

// Calls `add(context, entry number)` for each entry whose key compares
// equal to `pattern` (key form, `width` bytes a code) with the code at byte
// `at` replaced by any code; `entryCount` is the number of entries the
// table's records hold. False when `add` answers false.
bool ForEachOpenPlaceKey(IndexTable* table, uint32_t entryCount, uint8_t* pattern, uint32_t length, uint32_t at,
                         uint32_t width, bool (*add)(void* context, int32_t entry), void* context);
