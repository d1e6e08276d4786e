// Comparisons of a table's keys with a text: the text brought into the
// table's key form, the like pattern record, the n-gram narrowing of a like
// node through the table's following table, and the anagram letter record.
#include <cstring>

#include "foundation/code_pages/code_page.h"
#include "foundation/streams/byte_order.h"
#include "index/query/index_query_result.h"
#include "index/query/query_anagram.h"
#include "index/search/key_collation.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"
#include "platform/memory/allocator.h"

namespace {

// Positional n-grams are looked up only for characters that stand fewer than this many places from
// the pattern's start or end.
constexpr uint32_t kPositionalNgrams = 15;

// Same layout as the anagram code: two-byte codes are written big-endian, any other width as one
// byte.
void PutComparedCode(uint8_t* out, uint32_t at, uint32_t code, uint32_t width) {
  if (width == 2) StoreU16BE(out + at, static_cast<uint16_t>(code));
  else out[at] = static_cast<uint8_t>(code);
}

// A growable byte buffer owned by one builder call.
struct Bytes {
  uint8_t* data = nullptr;
  uint32_t length = 0;
  uint32_t capacity = 0;
  ~Bytes() { DeviceFree(data); }
  // Grows to 64 bytes first and then doubles. If a grow fails, the old block stays owned and is
  // freed by the destructor, and the false return stops the build.
  bool Put(uint32_t code, uint32_t width) {
    if (length + width > capacity) {
      const uint32_t grown = capacity < 32 ? 64 : capacity * 2;
      void* block = DeviceRealloc(data, grown);
      if (block == nullptr) return false;
      data = static_cast<uint8_t*>(block);
      capacity = grown;
    }
    PutComparedCode(data, length, code, width);
    length += width;
    return true;
  }
};

}  // namespace

// Splits the text into segments at the any-run code and records the literal prefix that comes
// before the first wildcard. Ignorable codes are dropped from both, and a run code leaves only a
// segment boundary. Example with one-byte codes: "ab%c_d" gives prefix "ab" (2 characters),
// pattern bytes "abc_d" and segment lengths 2 and 3. Empty text, or text made only of ignorable
// codes, returns true with empty still set.
bool IndexQueryResult::BuildPatternRecord(QueryPatternRecord* record, const uint8_t* text, uint32_t length,
                                          uint32_t anyCharacter, uint32_t anyRun) {
  record->pattern.ClearPattern();
  record->pattern.anyCharacter = anyCharacter;
  record->anyRunCode = anyRun;
  record->prefixCharacters = 0;
  record->longPrefix = 0;
  record->empty = 1;
  if (length == 0) return true;
  const IndexCollation& c = table_->Header().collation;
  const uint32_t width = CodeWidth(c);
  const uint32_t n = length / width;
  Bytes prefix;
  Bytes pattern;
  // One slot per code plus the first segment: each code opens at most one new segment.
  uint32_t* segments = static_cast<uint32_t*>(DeviceAlloc(sizeof(uint32_t) * (n + 1)));
  if (segments == nullptr) return false;
  uint32_t segmentCount = 1;
  segments[0] = 0;
  bool inPrefix = true;
  bool meaningful = false;
  bool ok = true;
  for (uint32_t i = 0; i < n && ok; ++i) {
    const uint32_t code = KeyCodeAt(text, i, width);
    // A run code ends the prefix and opens a new empty segment; the code itself is not kept in the
    // pattern bytes.
    if (code == anyRun) {
      inPrefix = false;
      meaningful = true;
      segments[segmentCount++] = 0;
      continue;
    }
    const bool wildcard = code == anyCharacter;
    if (!wildcard && CodeWeight(c, code) == 0) continue;  // ignorable
    meaningful = true;
    if (wildcard) inPrefix = false;
    if (inPrefix) {
      ok = prefix.Put(code, width);
      ++record->prefixCharacters;
    }
    ok = ok && pattern.Put(code, width);
    segments[segmentCount - 1] += width;
  }
  if (ok && meaningful) {
    ok = record->pattern.SetPatternBytes(pattern.data, pattern.length, segments, segmentCount) &&
         record->pattern.SetPrefix(prefix.data, prefix.length);
    record->empty = 0;
    // More than two literal prefix characters count as a long prefix, which adds one point of
    // strength.
    record->longPrefix = record->prefixCharacters > 2 ? 1 : 0;
  }
  DeviceFree(segments);
  // A failure leaves the same empty record as empty text does, but reports false.
  if (!ok) {
    record->pattern.ClearPattern();
    record->prefixCharacters = 0;
    record->empty = 1;
  }
  return ok;
}

// Adds a like or not-like leaf for the converted text and opens the table's following table the
// first time one is needed; a positive like is then intersected with n-gram lists taken from that
// table.
int32_t IndexQueryResult::AddKeyCompareNode(const uint8_t* text, uint32_t length, bool negate, uint32_t anyCharacter,
                                            uint32_t anyRun, bool required) {
  if (table_ == nullptr) return 1;
  QueryNode* node = NewNode(negate ? kQueryNotLike : kQueryLike);
  if (node == nullptr) return 1;
  if (!BuildPatternRecord(&node->pattern, text, length, anyCharacter, anyRun)) return 1;
  if (followingTable_ == nullptr && table_->Header().followingTable != 0) {
    if (table_->OpenFollowingTable(&followingTable_) != 0) return 1;
  }
  // Negated nodes, and tables without a following table, keep the like node alone, tested key by
  // key.
  if (negate || followingTable_ == nullptr) return 0;
  const int32_t narrowed = NarrowByNgrams(node->pattern, required);
  // Only a required node is taken back when narrowing fails; otherwise the status is passed on and
  // the node stays.
  if (narrowed != 0 && required) {
    // The like node is the one before the narrowing's nodes: none were added.
    RemoveLastNode();
  }
  return narrowed;
}

// The two rarest n-gram lists of a pattern and the pattern's strength (a
// long literal prefix, a literal prefix, and each list found count one);
// false when the following table cannot be read.
bool IndexQueryResult::ChooseNgramSlots(const QueryPatternRecord& record, NgramSlot* slots, uint32_t* strength) {
  // The reader is set up only to check that the following table can be read.
  IndexTable* following = followingTable_;
  IndexEntryReader reader;
  if (!reader.Init(following)) return false;
  const IndexCollation& c = table_->Header().collation;
  const uint32_t width = CodeWidth(c);
  // The n-gram's characters go through the key map, so that every form of
  // a letter finds the one list.
  auto mapped = [&](uint32_t code) { return HasKeyMap(c) ? CodeWeight(c, code) : code; };
  // A found list takes the first of the two slots that holds a larger size; lists that are not
  // found are ignored.
  auto consider = [&](const uint8_t* key, uint32_t keyLength) {
    IndexEntryRef ref;
    uint32_t size = 0;
    int32_t tag = -1;
    if (!FindNgramList(following, key, keyLength, &ref, &size, &tag)) return;
    for (uint32_t s = 0; s < 2; ++s) {
      NgramSlot& slot = slots[s];
      if (slot.size > size) {
        slot.size = size;
        slot.entry = ref;
        slot.tag = tag;
        break;
      }
    }
  };
  const uint8_t* bytes = record.pattern.bytes;
  uint32_t offset = 0;
  for (uint32_t k = 0; k < record.pattern.segmentCount; ++k) {
    const uint32_t codes = record.pattern.segments[k] / width;
    const uint8_t* segment = bytes + offset;
    offset += record.pattern.segments[k];
    const bool first = k == 0;
    const bool last = k + 1 == record.pattern.segmentCount;
    for (uint32_t i = 0; i < codes; ++i) {
      const uint32_t code = KeyCodeAt(segment, i, width);
      // "_" is never part of an n-gram, but counts as a position.
      if (code == record.pattern.anyCharacter) continue;
      // Room for five two-byte codes, the length of the longest (positional) n-gram.
      uint8_t key[10];
      PutComparedCode(key, 0, mapped(code), width);
      consider(key, width);
      if (i + 1 < codes) {
        const uint32_t next = KeyCodeAt(segment, i + 1, width);
        if (next != record.pattern.anyCharacter) {
          PutComparedCode(key, width, mapped(next), width);
          consider(key, 2 * width);
        }
      }
      // A positional n-gram is the character, three markers ('a' for a place counted from the
      // start, 'b' for one counted from the end) and 101 plus the place.
      auto positional = [&](uint32_t marker, uint32_t place) {
        PutComparedCode(key, 0, mapped(code), width);
        for (uint32_t j = 1; j <= 3; ++j) PutComparedCode(key, j * width, marker, width);
        PutComparedCode(key, 4 * width, 101 + place, width);
        consider(key, 5 * width);
      };
      // From the first segment's start, place 0 and places inside the literal prefix are skipped;
      // from the last segment's end, every place within reach is looked up. Example: pattern "abc"
      // with a 3-character prefix looks up only c at place 0 from the end.
      if (first && i >= 1 && i < kPositionalNgrams && i >= record.prefixCharacters) positional('a', i);
      if (last && codes - 1 - i < kPositionalNgrams) positional('b', codes - 1 - i);
    }
  }
  *strength = record.longPrefix + (record.prefixCharacters != 0 ? 1 : 0);
  // Strength adds one for each slot that found a list, so it ranges from 0 to 4.
  for (uint32_t s = 0; s < 2; ++s) *strength += slots[s].tag >= 0 ? 1 : 0;
  return true;
}

// Appends the lists after the like node in postfix order, each followed by an intersection
// operator, so the like node is intersected with the first list and that result with the second.
int32_t IndexQueryResult::NarrowByNgrams(const QueryPatternRecord& record, bool required) {
  IndexTable* following = followingTable_;
  NgramSlot slots[2];
  uint32_t strength = 0;
  if (!ChooseNgramSlots(record, slots, &strength)) return 1;
  // A required like node needs strength 2, for example a literal prefix plus one found list.
  if (required && strength < 2) return 1;
  if (intersectNgramLists_ != 0 && slots[0].tag >= 0 && slots[1].tag >= 0) {
    // like AND (first AND second): the lists joined once, here.
    if (AddSharedLinkNode(following, slots[0].entry, slots[0].tag, slots[1].entry, slots[1].tag) != 0) return 1;
    return AddOperator(kQueryIntersection);
  }
  for (const NgramSlot& slot : slots) {
    if (slot.tag < 0) continue;
    if (AddLinkNode(following, slot.entry, slot.tag, false) != 0) return 1;
    if (AddOperator(kQueryIntersection) != 0) return 1;
  }
  // When neither list is found and the node is not required, the like node stands alone and scans.
  return 0;
}

// Runs the required-node checks without adding nodes. It returns -1 when the record cannot be
// built or the table cannot be opened, and 1 when the node would be refused. Otherwise it returns
// 0, with *rarestList set to the smallest found list size; *rarestList stays 0xFFFFFFFF when the
// strength came from the prefix alone.
int32_t IndexQueryResult::WeighRequiredLikePattern(const uint8_t* text, uint32_t length, uint32_t anyCharacter,
                                                  uint32_t anyRun, uint32_t* rarestList) {
  *rarestList = 0xFFFFFFFFu;
  if (table_ == nullptr) return -1;
  QueryPatternRecord record{};
  // Clears the pattern on every return path.
  struct Cleared {
    QueryPatternRecord& r;
    ~Cleared() { r.pattern.ClearPattern(); }
  } cleared{record};
  if (!BuildPatternRecord(&record, text, length, anyCharacter, anyRun)) return -1;
  if (followingTable_ == nullptr && table_->Header().followingTable != 0) {
    if (table_->OpenFollowingTable(&followingTable_) != 0) return -1;
  }
  if (followingTable_ == nullptr) return 0;  // taken without narrowing
  NgramSlot slots[2];
  uint32_t strength = 0;
  // A following table that cannot be read refuses the node as the builder
  // would.
  if (!ChooseNgramSlots(record, slots, &strength) || strength < 2) return 1;
  for (const NgramSlot& slot : slots) {
    // A list held in its entry is a handful of values.
    if (slot.tag >= 0 && slot.size < *rarestList) *rarestList = slot.size;
  }
  return 0;
}

int32_t IndexQueryResult::AddPatternNode(const uint8_t* letters, uint32_t length, bool negate, uint32_t maxLeftover,
                                         uint32_t jokers) {
  if (table_ == nullptr) return 1;
  QueryNode* node = NewNode(negate ? kQueryNotAnagram : kQueryAnagram);
  if (node == nullptr) return 1;
  return BuildLetterRecord(table_->Header().collation, letters, length, maxLeftover, jokers, &node->letters) ? 0 : 1;
}

// Converts the text to the table's key form and adds the leaf for the comparison code; any other
// code is refused with 1. Anagram text holds the letters, one '?' per joker and an optional '%'
// followed by the leftover count: "abc?%1" gives letters "abc", one joker and leftover 1.
int32_t IndexQueryResult::AddComparison(const SharedWideString& text, int32_t code, bool required) {
  if (table_ == nullptr) return 1;
  if (code != kCompareLike && code != kCompareNotLike && code != kCompareAnagram && code != kCompareNotAnagram &&
      code != kCompareEqual && code != kCompareNotEqual) {
    return 1;
  }
  SharedWideString letters;
  letters.Assign(text);
  uint32_t leftover = 0;
  uint32_t jokers = 0;
  if (code == kCompareAnagram || code == kCompareNotAnagram) {
    uint32_t percent = 0;
    if (text.FindChar('%', &percent)) {
      SharedWideString number;
      number.AssignFrom(text, percent + 1);
      // A count that does not parse refuses the comparison.
      if (!number.ParseUnsigned(10, &leftover)) return 1;
      letters.AssignSubstring(text, 0, percent);
    }
    jokers = letters.CountChar('?');
    if (jokers != 0 && !letters.RemoveChar(u'?')) return 1;
  }
  const IndexCollation& c = table_->Header().collation;
  const uint32_t width = CodeWidth(c);
  const uint32_t n = letters.length;
  // Key bytes: at most four per character, two when encoded.
  const uint32_t capacity = n * 4 + 4;
  uint8_t* converted = static_cast<uint8_t*>(DeviceAlloc(capacity));
  uint8_t* work = static_cast<uint8_t*>(DeviceAlloc(capacity));
  if (converted == nullptr || work == nullptr) {
    DeviceFree(converted);
    DeviceFree(work);
    return 1;
  }
  uint32_t length = 0;
  bool unrepresentable = false;
  bool failed = false;
  uint32_t anyCharacter = '_';
  uint32_t anyRun = '%';
  const int32_t cp = static_cast<int32_t>(table_->GetCodePage());
  // UTF-16 keys are encoded through the collation; a true return from EncodeKey marks the text
  // unrepresentable.
  if (c.utf16Keys) {
    if (n != 0)
      unrepresentable = EncodeKey(c, letters.Chars(), n, kCodePageUtf16, converted, capacity, &length, nullptr);
    uint8_t code[4];
    uint32_t codeLength = 0;
    const WCHAR underscore = u'_';
    const WCHAR percent = u'%';
    // '_' and '%' keep their wildcard role only when each encodes to a single code of the key
    // width; otherwise they get values above any 16-bit code, so no text code can equal them.
    anyCharacter =
        EncodeKey(c, &underscore, 1, kCodePageUtf16, code, sizeof(code), &codeLength, nullptr) || codeLength != width
            ? 0xFFFFFFFFu
            : KeyCodeAt(code, 0, width);
    anyRun = EncodeKey(c, &percent, 1, kCodePageUtf16, code, sizeof(code), &codeLength, nullptr) || codeLength != width
                 ? 0xFFFFFFFEu
                 : KeyCodeAt(code, 0, width);
  } else if (n != 0) {
    // Code page 1252 is converted character by character, and any character answered above 0xFF
    // fails the conversion.
    if (cp == kCodePage1252) {
      for (uint32_t i = 0; i < n && !failed; ++i) {
        const uint32_t b = CharToCp1252Approx(letters.Chars()[i], 0x100);
        if (b > 0xFF) failed = true;
        else work[length++] = static_cast<uint8_t>(b);
      }
    } else {
      uint32_t out = capacity;
      bool replaced = false;
      if (WideToMultiByte(letters.Chars(), n * sizeof(WCHAR), cp, work, &out, &replaced) != kConvertOk) failed = true;
      else length = out;
    }
    if (!failed) {
      const IndexHeader& h = table_->Header();
      // On tables with ligatures the bytes pass through the ligature map, and the mapped length
      // replaces the converted one.
      if (h.ligatureCount != 0) {
        length = MapLigatures(work, length, converted, capacity, h.ligatures, h.ligatureCount, true);
      } else {
        std::memcpy(converted, work, length);
      }
    }
  }
  // A failed conversion adds no node and returns 1.
  int32_t result = 1;
  if (!failed) {
    switch (code) {
      case kCompareLike:
      case kCompareNotLike:
        // A text the keys cannot hold gets a constant node instead of a key comparison.
        result = unrepresentable ? AddConstantNode(code == kCompareLike)
                                 : AddKeyCompareNode(converted, length, code == kCompareNotLike, anyCharacter, anyRun,
                                                     required);
        break;
      case kCompareAnagram:
      case kCompareNotAnagram:
        result = AddPatternNode(converted, length, code == kCompareNotAnagram, leftover, jokers);
        break;
      default:
        result = unrepresentable ? AddConstantNode(code == kCompareEqual)
                                 : AddRangeNode(converted, length, code == kCompareNotEqual);
        break;
    }
  }
  // Both buffers are freed on every path after their allocation.
  DeviceFree(converted);
  DeviceFree(work);
  return result;
}
