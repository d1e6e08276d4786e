// Keys equal to a word with one open place (see open_place_keys.h).
#include "index/spelling/open_place_keys.h"

#include <cstring>

#include "foundation/streams/byte_order.h"
#include "index/query/query_search.h"
#include "index/search/key_collation.h"
#include "index/tables/index_table.h"

namespace {

constexpr uint32_t kKeyBytes = 520;

uint32_t CodeIn(const uint8_t* p, uint32_t i, uint32_t width) { return width == 2 ? LoadU16BE(p + 2 * i) : p[i]; }

// The codes the comparison of keys sees in a key.
uint32_t WeightedCodes(const IndexCollation& c, const uint8_t* key, uint32_t length, uint32_t width) {
  uint32_t n = 0;
  for (uint32_t i = 0; i + width <= length; i += width) n += CodeWeight(c, CodeIn(key, i / width, width)) != 0 ? 1 : 0;
  return n;
}

// The weighted code of a label after its first `skip` weighted codes;
// false when the label has no more.
bool WeightedCodeAfter(const IndexCollation& c, const uint8_t* label, uint32_t length, uint32_t width, uint32_t skip,
                       uint32_t* code) {
  for (uint32_t i = 0; i + width <= length; i += width) {
    const uint32_t k = CodeIn(label, i / width, width);
    if (CodeWeight(c, k) == 0) continue;
    if (skip == 0) {
      *code = k;
      return true;
    }
    --skip;
  }
  return false;
}

// Whether the entry's key compares equal to the key; an unreadable label
// does not.
bool KeyEquals(IndexTable* table, int32_t record, int32_t entry, const uint8_t* key, uint32_t length) {
  const uint8_t* label = nullptr;
  uint32_t labelLength = 0;
  return table->GetLabelData(record, entry, &label, &labelLength) &&
         table->CompareKeys(key, length, label, labelLength, 0) == 0;
}

}  // namespace

bool ForEachOpenPlaceKey(IndexTable* table, uint32_t entryCount, const OpenPlaceWord& word, uint32_t width,
                         bool (*add)(void* context, int32_t entry), void* context) {
  const IndexCollation& c = table->Header().collation;
  const int32_t count = static_cast<int32_t>(entryCount);
  const uint32_t at = word.beforeLength;
  uint8_t key[kKeyBytes];
  if (at + width > sizeof(key)) return true;
  std::memcpy(key, word.before, at);
  // The keys that begin with the part before the open place.
  const uint32_t before = WeightedCodes(c, word.before, at, width);
  int32_t cursor = before == 0 ? 0 : SearchEntries(table, entryCount, key, at, before, false);
  const int32_t end = before == 0 ? count : SearchEntries(table, entryCount, key, at, before, true);
  while (cursor < end) {
    const IndexEntryRef ref = table->MakeEntryRef(cursor);
    const uint8_t* label = nullptr;
    uint32_t labelLength = 0;
    uint32_t code = 0;
    if (ref.IsSentinel() || !table->GetLabelData(ref.record, ref.entry, &label, &labelLength) ||
        !WeightedCodeAfter(c, label, labelLength, width, before, &code)) {
      // Unreadable, or the part alone (it sorts first): nothing to open.
      ++cursor;
      continue;
    }
    if (width == 2) StoreU16BE(key + at, static_cast<uint16_t>(code));
    else key[at] = static_cast<uint8_t>(code);
    // The keys holding this code at the open place are a run from the
    // cursor. A whole word with it sorts inside the run when the run holds
    // it and before the next run otherwise, so each ending is sought from
    // the cursor to the end of the prefix's keys, without the run's end;
    // the keys equal to it follow the first. The run's end is then sought
    // after the last key found.
    int32_t past = cursor;
    for (uint32_t e = 0; e < word.endingCount; ++e) {
      const uint32_t length = at + width + word.endingLengths[e];
      if (length > sizeof(key)) continue;
      std::memcpy(key + at + width, word.endings[e], word.endingLengths[e]);
      int32_t n = SearchEntriesIn(table, entryCount, static_cast<uint32_t>(cursor), static_cast<uint32_t>(end), key,
                                  length, 0, false);
      while (n < end) {
        const IndexEntryRef found = table->MakeEntryRef(n);
        if (found.IsSentinel() || !KeyEquals(table, found.record, found.entry, key, length)) break;
        if (!add(context, n)) return false;
        ++n;
      }
      if (n > past) past = n;
    }
    int32_t next = SearchEntriesIn(table, entryCount, static_cast<uint32_t>(past), static_cast<uint32_t>(end), key,
                                   at + width, before + 1, true);
    if (next <= cursor) next = cursor + 1;
    cursor = next;
  }
  return true;
}
