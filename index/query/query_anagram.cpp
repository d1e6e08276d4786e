// Anagram tests and jump keys (see query_anagram.h).
#include "index/query/query_anagram.h"

#include "foundation/streams/byte_order.h"
#include "index/search/key_collation.h"
#include "platform/memory/allocator.h"

namespace {

// Bounds the distinct letters a record may hold and sizes the per-call count arrays of the test
// and the jump key, which are indexed by item; the jump key also keeps at most this many weighted
// key characters.
constexpr uint32_t kMaxLetterClasses = 256;

// Matches by weight rather than by code, so any code that shares a letter's weight finds that
// letter's item; -1 when none does. The scan is linear over the sorted items.
int32_t FindItem(const IndexCollation& c, const QueryLetterRecord& record, uint32_t code) {
  const uint32_t weight = CodeWeight(c, code);
  for (uint32_t i = 0; i < record.itemCount; ++i)
    if (CodeWeight(c, record.items[i].letter) == weight) return static_cast<int32_t>(i);
  return -1;
}

// Two-byte codes are written big-endian; any other width writes a single byte.
void PutCode(uint8_t* out, uint32_t at, uint32_t code, uint32_t width) {
  if (width == 2) StoreU16BE(out + at, static_cast<uint16_t>(code));
  else out[at] = static_cast<uint8_t>(code);
}

}  // namespace

// Anagram tests need a weight for each code: UTF-16 keys need a non-empty weight table, byte keys
// an ordt table.
bool HasKeyMap(const IndexCollation& c) {
  return c.utf16Keys ? c.weights != nullptr && c.characterCount != 0 : c.ordt != nullptr;
}

// Any previous items are freed and the record is reset, so a record can be rebuilt in place; after
// a false return the record still owns its partly filled items. Example: letters "abca" give items
// a (count 2), b and c (count 1 each) in weight order, and letterCount 4.
bool BuildLetterRecord(const IndexCollation& c, const uint8_t* letters, uint32_t length, uint32_t maxLeftover,
                       uint32_t jokers, QueryLetterRecord* record) {
  DeviceFree(record->items);
  *record = QueryLetterRecord();
  const uint32_t width = CodeWidth(c);
  const uint32_t n = length / width;
  QueryLetterItem* items = static_cast<QueryLetterItem*>(DeviceAlloc(sizeof(QueryLetterItem) * (n == 0 ? 1 : n)));
  if (items == nullptr) return false;
  record->items = items;
  uint32_t letterCount = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t code = KeyCodeAt(letters, i, width);
    // Zero-weight codes are ignorable: they count neither as letters nor as items.
    if (CodeWeight(c, code) == 0) continue;
    const int32_t found = FindItem(c, *record, code);
    if (found >= 0) {
      // Counts are bytes: a letter given more often cannot be tested.
      if (items[found].count == 255) return false;
      ++items[found].count;
    } else {
      if (record->itemCount == kMaxLetterClasses) return false;
      // Sorted by weight as items arrive (insertion keeps the list small).
      uint32_t at = record->itemCount;
      while (at > 0 && CompareCodes(items[at - 1].letter, code, c) > 0) {
        items[at] = items[at - 1];
        --at;
      }
      items[at] = {static_cast<uint16_t>(code), 1, 0};
      ++record->itemCount;
    }
    ++letterCount;
  }
  record->letterCount = letterCount;
  record->jokers = jokers;
  // The sum is taken in 64 bits so a huge joker count cannot wrap, and maxLeftover is capped at
  // every letter plus every joker.
  const uint64_t most = static_cast<uint64_t>(letterCount) + jokers;
  record->maxLeftover = most < maxLeftover ? static_cast<uint32_t>(most) : maxLeftover;
  return true;
}

// Each weighted key character uses up one remaining count of its letter or, failing that, a joker;
// *passed is how many characters were used before the first one that could not be. Example:
// letters "abc", no jokers, maxLeftover 1: key "ab" passes with one letter left over, and key
// "abd" fails at d with passed 2.
bool AnagramTest(const IndexCollation& c, const QueryLetterRecord& record, const uint8_t* key, uint32_t length,
                 uint32_t* passed) {
  uint8_t counts[kMaxLetterClasses];
  for (uint32_t i = 0; i < record.itemCount; ++i) counts[i] = record.items[i].count;
  uint32_t jokers = record.jokers;
  const uint32_t width = CodeWidth(c);
  uint32_t count = 0;
  for (uint32_t i = 0; i < length / width; ++i) {
    const uint32_t code = KeyCodeAt(key, i, width);
    if (CodeWeight(c, code) == 0) continue;
    const int32_t item = FindItem(c, record, code);
    if (item >= 0 && counts[item] > 0) {
      --counts[item];
    } else if (jokers > 0) {
      --jokers;
    } else {
      *passed = count;
      return false;
    }
    ++count;
  }
  *passed = count;
  // The letters and jokers the key left unused must not exceed maxLeftover.
  uint64_t left = jokers;
  for (uint32_t i = 0; i < record.itemCount; ++i) left += counts[i];
  return left <= record.maxLeftover;
}

// Builds the key a walk jumps to past a failing key: a kept start (the key's first m characters,
// all drawable from the letters), then one remaining letter just beyond the key's own letter at m,
// then a fill. Example with a<b<c, letters "abc", maxLeftover 0: key "bb" fails with passed 1;
// forwards, m 1 keeps "b", chooses c (above b) and fills a, giving "bca"; backwards it chooses a
// (below b) and appends c, giving "bac". -1 when no start has a letter to follow it.
int32_t AnagramJumpKey(const IndexCollation& c, const QueryLetterRecord& record, const uint8_t* key,
                        uint32_t length, uint32_t passed, bool forward, uint8_t* out, uint32_t capacity) {
  const uint32_t width = CodeWidth(c);
  // The key's characters that weigh something.
  uint32_t codes[kMaxLetterClasses];
  uint32_t n = 0;
  for (uint32_t i = 0; i < length / width && n < kMaxLetterClasses; ++i) {
    const uint32_t code = KeyCodeAt(key, i, width);
    if (CodeWeight(c, code) != 0) codes[n++] = code;
  }
  if (passed > n) passed = n;
  // The fewest of the record's letters a passing key must use; the forward fill stops at that many
  // characters.
  const uint32_t shortest = record.letterCount > record.maxLeftover ? record.letterCount - record.maxLeftover : 0;
  for (int64_t m = passed; m >= 0; --m) {
    uint8_t counts[kMaxLetterClasses];
    for (uint32_t i = 0; i < record.itemCount; ++i) counts[i] = record.items[i].count;
    bool kept = true;
    for (uint32_t i = 0; i < m; ++i) {
      const int32_t item = FindItem(c, record, codes[i]);
      if (item < 0 || counts[item] == 0) {
        kept = false;
        break;
      }
      --counts[item];
    }
    if (!kept) continue;
    // The letter at position m: the smallest remaining above the key's
    // (backwards the largest below it); past the key's end any letter
    // follows it forwards and none precedes it backwards.
    int32_t chosen = -1;
    const bool hasCode = static_cast<uint32_t>(m) < n;
    if (forward) {
      for (uint32_t i = 0; i < record.itemCount && chosen < 0; ++i)
        if (counts[i] > 0 && (!hasCode || CompareCodes(record.items[i].letter, codes[m], c) > 0))
          chosen = static_cast<int32_t>(i);
    } else if (hasCode) {
      for (int32_t i = static_cast<int32_t>(record.itemCount) - 1; i >= 0 && chosen < 0; --i)
        if (counts[i] > 0 && CompareCodes(record.items[i].letter, codes[m], c) < 0) chosen = i;
    }
    uint32_t at = 0;
    auto put = [&](uint32_t code) {
      // Characters beyond the capacity are dropped silently; the returned length is the number of
      // bytes actually written.
      if (at + width > capacity) return false;
      PutCode(out, at, code, width);
      at += width;
      return true;
    };
    if (chosen < 0 && !forward) {
      // Backwards, the kept start itself is the largest key below the
      // failing one that could still pass.
      for (uint32_t i = 0; i < m; ++i) put(codes[i]);
      return static_cast<int32_t>(at);
    }
    if (chosen < 0) continue;
    for (uint32_t i = 0; i < m; ++i) put(codes[i]);
    put(record.items[chosen].letter);
    --counts[chosen];
    uint32_t characters = static_cast<uint32_t>(m) + 1;
    if (forward) {
      for (uint32_t i = 0; i < record.itemCount && characters < shortest; ++i) {
        while (counts[i] > 0 && characters < shortest) {
          put(record.items[i].letter);
          --counts[i];
          ++characters;
        }
      }
    } else {
      for (int32_t i = static_cast<int32_t>(record.itemCount) - 1; i >= 0; --i) {
        while (counts[i] > 0) {
          put(record.items[i].letter);
          --counts[i];
        }
      }
    }
    return static_cast<int32_t>(at);
  }
  return -1;
}
