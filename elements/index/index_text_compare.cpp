// The index widget's text operations (see index_text_compare.h).
#include "elements/index/index_text_compare.h"

#include "foundation/characters/char_class.h"

namespace {

bool IsWildcard(WCHAR c) { return c == u'*' || c == u'?' || c == 0xFF0A || c == 0xFF1F; }

bool IsPhoneticMode(uint32_t inputMode) {
  // Only bits 16-19 choose the mode and the other bits are ignored, so 0x10003 still counts as
  // phonetic.
  const uint32_t mode = inputMode & 0xF0000u;
  return mode == 0x10000u || mode == 0x20000u || mode == 0x50000u;
}

bool IsSkippedLetter(WCHAR c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0x314F && c <= 0x3163);
}

bool IsNameStart(WCHAR c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u'$';
}

bool IsNamePart(WCHAR c) { return IsNameStart(c) || (c >= u'0' && c <= u'9'); }

// Each byte is widened to a WCHAR and appended one at a time; a failed append stops it and leaves
// the characters appended so far in out.
bool AppendAscii(SharedWideString* out, const char* text) {
  uint32_t n = 0;
  while (text[n] != '\0') ++n;
  for (uint32_t i = 0; i < n; ++i) {
    const WCHAR c = static_cast<WCHAR>(text[i]);
    if (!out->AppendChars(&c, 1)) return false;
  }
  return true;
}

}  // namespace

bool FindWildcard(const WCHAR* text, uint32_t count, uint32_t* before) {
  for (uint32_t i = 0; i < count; ++i) {
    if (IsWildcard(text[i])) {
      if (before != nullptr) *before = i;
      return true;
    }
  }
  // With no wildcard, *before is the whole count, so a caller can use it as the literal prefix
  // length in both cases.
  if (before != nullptr) *before = count;
  return false;
}

bool FindWildcard(const SharedWideString& text, uint32_t* before) {
  return FindWildcard(text.Chars(), text.length, before);
}

bool NormalizeJamo(SharedWideString* text) {
  bool changed = false;
  for (uint32_t i = 0; i < text->length; ++i) {
    const WCHAR c = text->Chars()[i];
    // Only U+3131 to U+314E are looked up, and a character the table maps to itself is skipped
    // before MakeWritable is called.
    if (c < 0x3131 || c > 0x314E) continue;
    const WCHAR mapped = CompatJamoIndex(c);
    if (mapped == c) continue;
    // On a failure the earlier replacements stay, and the result tells only whether any of them
    // happened.
    if (!text->MakeWritable()) return changed;
    WCHAR* at = text->WritePointer(i, 1);
    if (at == nullptr) return changed;
    *at = mapped;
    changed = true;
  }
  return changed;
}

bool CompareSkippingPhoneticLetters(const SharedWideString& a, const SharedWideString& b, uint32_t inputMode) {
  const WCHAR* x = a.Chars();
  const WCHAR* y = b.Chars();
  if (!IsPhoneticMode(inputMode)) {
    if (a.length != b.length) return false;
    for (uint32_t i = 0; i < a.length; ++i) {
      if (x[i] != y[i]) return false;
    }
    return true;
  }
  // i and j advance separately, so skipped letters may sit anywhere in either text: in mode
  // 0x10000 "x1y" equals "1", but "1" differs from "12".
  uint32_t i = 0;
  uint32_t j = 0;
  for (;;) {
    while (i < a.length && IsSkippedLetter(x[i])) ++i;
    while (j < b.length && IsSkippedLetter(y[j])) ++j;
    // Equal only when both texts run out together; trailing skipped letters on either side have
    // already been passed over.
    if (i == a.length || j == b.length) return i == a.length && j == b.length;
    if (x[i] != y[j]) return false;
    ++i;
    ++j;
  }
}

bool BuildLikePattern(const SharedWideString& text, SharedWideString* out) {
  out->Clear();
  for (uint32_t i = 0; i < text.length; ++i) {
    WCHAR c = text.Chars()[i];
    // The quote is appended here and again below, doubling it as a quoted LIKE literal needs: it's
    // becomes it''s.
    if (c == u'\'') {
      if (!out->AppendChars(&c, 1)) return false;
    } else if (c == u'?' || c == 0xFF1F) {
      c = u'_';
    } else if (c == u'*' || c == 0xFF0A) {
      c = u'%';
    }
    if (!out->AppendChars(&c, 1)) return false;
  }
  return true;
}

bool BuildLikeQueryText(const SharedWideString& text, const SharedWideString& ownQuery, int32_t tableId,
                        SharedWideString* out) {
  SharedWideString pattern;
  if (!BuildLikePattern(text, &pattern)) return false;
  out->Clear();
  // A widget query is joined unchanged, and the pattern becomes one more condition after it.
  if (!ownQuery.IsEmpty()) {
    if (!out->Append(ownQuery) || !AppendAscii(out, " AND orth LIKE '")) return false;
  } else {
    char number[16];
    uint32_t n = 0;
    // A negative id becomes 0. Digits come out lowest first and are then reversed: 42 gives
    // reversed "24", then number "42". A uint32_t has at most ten digits, so 16 bytes hold it with
    // the terminator.
    uint32_t value = tableId < 0 ? 0u : static_cast<uint32_t>(tableId);
    char reversed[16];
    do {
      reversed[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    for (uint32_t i = 0; i < n; ++i) number[i] = reversed[n - 1 - i];
    number[n] = '\0';
    if (!AppendAscii(out, "SELECT * FROM '$tableid=") || !AppendAscii(out, number) ||
        !AppendAscii(out, "' AS tab WHERE tab LIKE '")) {
      return false;
    }
  }
  const WCHAR quote = u'\'';
  return out->Append(pattern) && out->AppendChars(&quote, 1);
}

bool IsPlainScriptName(const SharedWideString& name) {
  if (name.IsEmpty()) return false;
  // partStart is set at the start and after each '.', where only a name-start character is
  // allowed: "a.b_1" passes, while ".a", "1a" and "a..b" fail.
  bool partStart = true;
  for (uint32_t i = 0; i < name.length; ++i) {
    const WCHAR c = name.Chars()[i];
    if (c == u'.') {
      if (partStart) return false;
      partStart = true;
      continue;
    }
    if (partStart ? !IsNameStart(c) : !IsNamePart(c)) return false;
    partStart = false;
  }
  // An empty last part, as in "a.", leaves partStart set and fails.
  return !partStart;
}

bool IsLowerAsciiText(const SharedWideString& text) {
  for (uint32_t i = 0; i < text.length; ++i) {
    const WCHAR c = text.Chars()[i];
    // Upper case, punctuation and any non-ASCII character reject the text; an empty text passes.
    if (!(c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'))) return false;
  }
  return true;
}

// An empty text counts as blank.
bool IsBlankText(const SharedWideString& text) {
  for (uint32_t i = 0; i < text.length; ++i) {
    const WCHAR c = text.Chars()[i];
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') return false;
  }
  return true;
}
