// The keys of a table that equal a word with one place left open: the
// entries a like pattern with a single "_" matches, found by looking keys
// up instead of walking n-gram lists, which for short words are long.
// Within the keys that share the word's part before the open place, each
// character that follows that part there is taken once: the keys holding
// it are a run, where the whole word with that character is searched (one
// search, then the equal keys that follow), before the run's end is sought
// past what was found. The character inserted and the character replaced
// at one place share that part, so one pass serves both.
#pragma once

#include <cstdint>

class IndexTable;

// One word around the open place: its part before (shared by every
// ending) and what follows the place, in key form.
struct OpenPlaceWord {
  const uint8_t* before = nullptr;
  uint32_t beforeLength = 0;
  const uint8_t* endings[2] = {};
  uint32_t endingLengths[2] = {};
  uint32_t endingCount = 0;
};

// Calls `add(context, entry number)` for each entry whose key compares
// equal to before + (any one code) + an ending; `width` is the bytes of a
// code, `entryCount` the number of entries the table's records hold. An
// entry may be given more than once. False when `add` answers false.
bool ForEachOpenPlaceKey(IndexTable* table, uint32_t entryCount, const OpenPlaceWord& word, uint32_t width,
                         bool (*add)(void* context, int32_t entry), void* context);
