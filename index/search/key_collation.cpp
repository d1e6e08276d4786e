// Key forms and collation of index keys.
#include "index/search/key_collation.h"

#include "foundation/characters/char_class.h"
#include "foundation/code_pages/code_page.h"
#include "foundation/streams/byte_order.h"

// Each pair takes 4 bytes, and a second byte of 0 marks a one-byte side. Decoding swaps the roles
// of the two sides. For example, with the pair {'a','e',X,0}, encoding turns "ae" into X and
// consumes 2 bytes.
uint32_t MapLigatures(const uint8_t* source, uint32_t length, uint8_t* out, uint32_t capacity,
                      const uint8_t* pairs, uint32_t pairCount, bool encode) {
  uint32_t written = 0;
  uint32_t i = 0;
  while (i < length && written < capacity) {
    bool applied = false;
    for (uint32_t p = 0; p < pairCount; ++p) {
      const uint8_t* pair = pairs + 4 * p;
      const uint8_t* from = encode ? pair : pair + 2;
      const uint8_t* to = encode ? pair + 2 : pair;
      if (source[i] != from[0]) continue;
      uint32_t consumed = 1;
      if (from[1] != 0) {
        // A two-byte side cannot match at the last source byte, so the next pair is tried instead.
        if (i + 1 >= length || source[i + 1] != from[1]) continue;
        consumed = 2;
      }
      out[written++] = to[0];
      // When only one output byte is left, the second byte of the replacement is dropped, but the
      // source still advances past the matched bytes.
      if (to[1] != 0 && written < capacity) out[written++] = to[1];
      i += consumed;
      applied = true;
      break;
    }
    if (!applied) out[written++] = source[i++];
  }
  return written;
}

uint32_t CodeWidth(const IndexCollation& c) { return c.utf16Keys && !c.oneByteEntries ? 2 : 1; }

// Keys in code page 65002 look up the weight table, whose entries are 1 byte or 2 big-endian
// bytes. Other keys use the 256-entry ORDT byte table.
uint32_t CodeWeight(const IndexCollation& c, uint32_t code) {
  if (c.utf16Keys) {
    if (c.weights == nullptr || code >= c.characterCount) return code;
    return c.oneByteEntries ? c.weights[code] : LoadU16BE(c.weights + 2 * code);
  }
  if (c.ordt != nullptr && code < 256) return c.ordt[code];
  return code;
}

namespace {

// Uses the same bounds that CodeWeight checks, so this is true exactly when CodeWeight read a
// table entry rather than returning the code itself.
bool InTable(const IndexCollation& c, uint32_t code) {
  if (c.utf16Keys) return c.weights != nullptr && code < c.characterCount;
  return c.ordt != nullptr && code < 256;
}

// An empty weight table counts as no weights, so comparison falls back to plain bytes.
bool HasWeights(const IndexCollation& c) {
  return c.utf16Keys ? c.weights != nullptr && c.characterCount != 0 : c.ordt != nullptr;
}

// Finds a unit in the character table: its index, or -1.
int32_t CharacterIndex(const IndexCollation& c, WCHAR unit) {
  // Linear scan over the big-endian entries; with duplicate entries, the first index wins.
  for (uint32_t i = 0; i < c.characterCount; ++i) {
    if (LoadU16BE(c.characters + 2 * i) == unit) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace

// The limit caps only the label's length, not the key's. For example, key "abcd", label "abxy" and
// limit 2 give compared=2; the first 2 bytes are equal and 4 > 2, so the result is 1.
int32_t ComparePlainBytes(const uint8_t* key, uint32_t keyLength, const uint8_t* label, uint32_t labelLength,
                          uint32_t limit) {
  uint32_t compared = labelLength;
  if (limit != 0 && limit < compared) compared = limit;
  uint32_t common = keyLength < compared ? keyLength : compared;
  for (uint32_t i = 0; i < common; ++i) {
    if (key[i] != label[i]) return key[i] < label[i] ? -1 : 1;
  }
  if (keyLength < compared) return -1;
  if (keyLength > compared) return 1;
  return 0;
}

namespace {

// CompareCollated for one-byte keys under a weight table, where every code
// is in the table: the commonest comparison (searches compare a key with
// dozens of labels), so it reads the weights directly.
int32_t CompareByteWeights(const uint8_t* weights, bool tieBreak, const uint8_t* key, uint32_t keyLength,
                           const uint8_t* label, uint32_t labelLength, uint32_t limit) {
  uint32_t i = 0;
  uint32_t j = 0;
  uint32_t compared = 0;
  for (;;) {
    while (i < keyLength && weights[key[i]] == 0) ++i;
    while (j < labelLength && weights[label[j]] == 0) ++j;
    // Zero-weight codes are skipped on both sides before each pair of codes is compared, so they
    // never affect the order.
    if (i >= keyLength || j >= labelLength) break;
    if (limit != 0 && compared >= limit) break;
    const uint8_t wa = weights[key[i]];
    const uint8_t wb = weights[label[j]];
    if (wa != wb) return wa < wb ? -1 : 1;
    ++i;
    ++j;
    ++compared;
  }
  int32_t result = 0;
  // The result is 0 when the limit was reached or both sides ran out together; otherwise the side
  // that ran out first sorts lower. For example, "ab" against "abc" ends with i=2, giving -1.
  if (!(limit != 0 && compared >= limit) && !(i >= keyLength && j >= labelLength)) result = i >= keyLength ? -1 : 1;
  if (result == 0 && tieBreak) return ComparePlainBytes(key, keyLength, label, labelLength, limit);
  return result;
}

}  // namespace

int32_t CompareCollated(const IndexCollation& c, bool tieBreak, const uint8_t* key, uint32_t keyLength,
                        const uint8_t* label, uint32_t labelLength, uint32_t limit) {
  // Without weights the plain byte order decides, and tieBreak plays no part.
  if (!HasWeights(c)) return ComparePlainBytes(key, keyLength, label, labelLength, limit);
  // The ORDT covers all 256 byte values, so every code is in the table and the in-table rule below
  // never applies.
  if (!c.utf16Keys) return CompareByteWeights(c.ordt, tieBreak, key, keyLength, label, labelLength, limit);
  const uint32_t width = CodeWidth(c);
  // With 2-byte codes, an odd trailing byte is ignored.
  const uint32_t kn = keyLength / width;
  const uint32_t ln = labelLength / width;
  uint32_t i = 0;
  uint32_t j = 0;
  uint32_t compared = 0;
  // Codes beyond the table weigh themselves and are at least characterCount, which is nonzero
  // here, so only codes in the table can be skipped.
  auto skip = [&](const uint8_t* p, uint32_t n, uint32_t* at) {
    while (*at < n && CodeWeight(c, KeyCodeAt(p, *at, width)) == 0) ++*at;
  };
  skip(key, kn, &i);
  skip(label, ln, &j);
  int32_t result = 0;
  bool limitReached = false;
  while (i < kn && j < ln) {
    if (limit != 0 && compared >= limit) {
      limitReached = true;
      break;
    }
    uint32_t a = KeyCodeAt(key, i, width);
    uint32_t b = KeyCodeAt(label, j, width);
    uint32_t wa = CodeWeight(c, a);
    uint32_t wb = CodeWeight(c, b);
    // A code in the table sorts before any code outside it, whatever the weights. For example, an
    // in-table code of weight 900 against an out-of-table code 300 gives -1.
    if (wa != wb || InTable(c, a) != InTable(c, b)) {
      bool ia = InTable(c, a);
      bool ib = InTable(c, b);
      if (ia != ib) return ia ? -1 : 1;
      return wa < wb ? -1 : 1;
    }
    ++i;
    ++j;
    ++compared;
    skip(key, kn, &i);
    skip(label, ln, &j);
  }
  // When the limit is hit on the last pair, the keys count as equal even if one side has codes
  // left.
  if (limit != 0 && compared >= limit) limitReached = true;
  if (limitReached || (i >= kn && j >= ln)) result = 0;
  else if (i >= kn) result = -1;
  else result = 1;
  if (result == 0 && tieBreak) return ComparePlainBytes(key, keyLength, label, labelLength, limit);
  return result;
}

int32_t CompareCodes(uint32_t a, uint32_t b, const IndexCollation& c) {
  // The result is a signed difference, not -1/0/1, so callers test only its sign. For example,
  // weights 5 and 9 give -4.
  if (!HasWeights(c)) return static_cast<int32_t>(a) - static_cast<int32_t>(b);
  return static_cast<int32_t>(CodeWeight(c, a)) - static_cast<int32_t>(CodeWeight(c, b));
}

bool EncodeKey(const IndexCollation& c, const void* text, uint32_t length, int32_t textCodePage, uint8_t* out,
               uint32_t capacity, uint32_t* outLength, uint32_t* significant) {
  const uint8_t* bytes = static_cast<const uint8_t*>(text);
  const WCHAR* units = static_cast<const WCHAR*>(text);
  // Depends only on oneByteEntries, whereas CodeWidth also checks utf16Keys.
  const uint32_t width = c.oneByteEntries ? 1 : 2;
  bool unrepresentable = false;
  uint32_t written = 0;
  uint32_t lastSignificant = 0;
  WCHAR lastKana = 0;
  uint32_t at = 0;
  while (at < length) {
    uint32_t ch = 0;
    uint32_t used = 1;
    if (textCodePage == kCodePageUtf8) {
      used = DecodeUtf8Char(bytes + at, length - at, &ch);
      // Invalid or truncated UTF-8 ends the encoding; the rest of the text is neither written nor
      // flagged.
      if (used == 0) break;
    } else if (textCodePage == kCodePageUtf16) {
      ch = units[at];
    } else {
      ch = Cp1252ToUnicode(bytes[at]);
    }
    at += used;
    // NUL characters are dropped entirely.
    if (ch == 0) continue;
    WCHAR encoded[2];
    uint32_t n = EncodeUtf16Char(ch, encoded);
    bool characterWeighs = false;
    for (uint32_t u = 0; u < n; ++u) {
      WCHAR unit = encoded[u];
      WCHAR expanded[2];
      int count = 1;
      expanded[0] = unit;
      // Remembers the latest kana, so that a following prolonged sound mark can be expanded from
      // it.
      if (KanaVowel(unit) != 0) lastKana = unit;
      if ((unit == kProlongedSoundMark || unit == kHalfwidthProlongedSoundMark) && lastKana != 0) {
        expanded[0] = ExpandProlongedSoundMark(unit, lastKana, true);
      } else {
        count = ExpandLigature(unit, expanded, true);
      }
      for (int e = 0; e < count; ++e) {
        WCHAR v = expanded[e];
        uint32_t index = 0;
        // Units in the foldable range are stored as their character-table index, tried exactly and
        // then folded. Other units are stored as their own value in 2-byte form and are
        // unrepresentable in 1-byte form.
        if (IsFoldableRange(v)) {
          int32_t found = CharacterIndex(c, v);
          if (found < 0) found = CharacterIndex(c, FoldChar(v));
          // A unit missing from the table is still written, as index 0.
          if (found < 0) unrepresentable = true;
          else index = static_cast<uint32_t>(found);
        } else if (width == 1) {
          unrepresentable = true;
        } else {
          index = v;
        }
        // Output is cut silently at capacity, but the scan goes on, so *significant and the return
        // value still cover the whole text.
        if (written + width <= capacity) {
          if (width == 1) out[written] = static_cast<uint8_t>(index);
          else StoreU16BE(out + written, index);
          written += width;
        }
        if (CodeWeight(c, index) != 0) characterWeighs = true;
      }
    }
    // The offset lies past the character, so trailing ignorable characters are excluded. For
    // example, in "ab-" where '-' weighs 0, the offset is 2. Once unrepresentable is set, every
    // later character advances it.
    if (characterWeighs || unrepresentable) lastSignificant = at;
  }
  *outLength = written;
  if (significant) *significant = lastSignificant;
  return unrepresentable;
}

uint32_t DecodeLabel(const IndexCollation& c, const uint8_t* stored, uint32_t length, WCHAR* out,
                     uint32_t capacity) {
  if (c.characters == nullptr || c.characterCount == 0) return 0;
  const uint32_t width = c.oneByteEntries ? 1 : 2;
  const uint32_t codes = length / width;
  // Indexes to characters first, prolonged-sound codes restored.
  WCHAR chars[128];
  uint32_t n = 0;
  // At most 128 codes are decoded; the rest of a longer label is dropped.
  for (uint32_t i = 0; i < codes && n < 128; ++i) {
    uint32_t index = KeyCodeAt(stored, i, width);
    // An index beyond the table is taken as the character itself, matching how EncodeKey stores
    // units outside the foldable range in 2-byte form.
    WCHAR ch = index < c.characterCount ? static_cast<WCHAR>(LoadU16BE(c.characters + 2 * index))
                                        : static_cast<WCHAR>(index);
    chars[n++] = RestoreProlongedSoundMark(ch, true);
  }
  // Coded ligature pairs composed back into single characters.
  uint32_t written = 0;
  uint32_t i = 0;
  while (i < n && written < capacity) {
    WCHAR composed = 0;
    int used = ComposeLigature(chars + i, n - i, &composed, true);
    // A result of 2 means two characters composed into one, and 1 means one character was mapped;
    // any other result keeps the stored character.
    if (used == 2) {
      out[written++] = composed;
      i += 2;
    } else if (used == 1) {
      out[written++] = composed;
      i += 1;
    } else {
      // A lone coded first letter: keep the character as stored.
      out[written++] = chars[i];
      i += 1;
    }
  }
  return written;
}
