// Keys equal to a word with one open place (see open_place_keys.h).
#include "index/spelling/open_place_keys.h"

#include "foundation/streams/byte_order.h"
#include "index/query/query_search.h"
#include "index/search/key_collation.h"
#include "index/tables/index_table.h"

namespace {

uint32_t CodeIn(const uint8_t* p, uint32_t i, uint32_t width) { return width == 2 ? LoadU16BE(p + 2 * i) : p[i]; }

void PutCode(uint8_t* p, uint32_t at, uint32_t code, uint32_t width) {
  if (width == 2) StoreU16BE(p + at, static_cast<uint16_t>(code));
  else p[at] = static_cast<uint8_t>(code);
}

// The codes the comparison of keys sees in bytes [0, end).
uint32_t WeightedCodes(const IndexCollation& c, const uint8_t* key, uint32_t end, uint32_t width) {
  uint32_t n = 0;
  for (uint32_t i = 0; i + width <= end; i += width) n += CodeWeight(c, CodeIn(key, i / width, width)) != 0 ? 1 : 0;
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

}  // namespace

bool ForEachOpenPlaceKey(IndexTable* table, uint32_t entryCount, uint8_t* pattern, uint32_t length, uint32_t at,
                         uint32_t width, bool (*add)(void* context, int32_t entry), void* context) {
  const IndexCollation& c = table->Header().collation;
  const int32_t count = static_cast<int32_t>(entryCount);
  // The keys that begin with the part before the open place.
  const uint32_t before = WeightedCodes(c, pattern, at, width);
  int32_t cursor = before == 0 ? 0 : SearchEntries(table, entryCount, pattern, at, before, false);
  const int32_t end = before == 0 ? count : SearchEntries(table, entryCount, pattern, at, before, true);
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
    PutCode(pattern, at, code, width);
    const int32_t first = SearchEntries(table, entryCount, pattern, length, 0, false);
    if (first < count) {
      const int32_t last = SearchEntries(table, entryCount, pattern, length, 0, true);
      for (int32_t n = first; n < last; ++n)
        if (!add(context, n)) return false;
    }
    // Past every key holding this code at the open place.
    const int32_t next = SearchEntries(table, entryCount, pattern, at + width, before + 1, true);
    cursor = next > cursor ? next : cursor + 1;
  }
  return true;
}
