// The small text operations of the index widget: where a typed text holds a
// wildcard, the Hangul consonants typed as compatibility letters turned into
// the letters the index sorts by, the comparison that ignores the letters
// a phonetic input mode adds while the user composes, the LIKE pattern a
// wildcard text becomes, and the check that keeps a page's record-set name
// from being anything but a name when it is joined into script text.
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"

// True at the first '*', '?', U+FF0A or U+FF1F; *before receives the number
// of characters in front of it.
bool FindWildcard(const WCHAR* text, uint32_t count, uint32_t* before);
bool FindWildcard(const SharedWideString& text, uint32_t* before);

// Replaces each Hangul compatibility consonant (U+3131 to U+314E) in place
// through the compatibility-jamo table; true when any character changed.
bool NormalizeJamo(SharedWideString* text);

// For the phonetic input modes (0x10000, 0x20000, 0x50000 in bits 16-19)
// the texts are compared skipping ASCII letters and the Hangul vowel jamo
// U+314F-U+3163; every other mode compares exactly. True when equal.
bool CompareSkippingPhoneticLetters(const SharedWideString& a, const SharedWideString& b, uint32_t inputMode);

// The text as the quoted part of a LIKE comparison: quotes doubled, '?' and
// U+FF1F as '_', '*' and U+FF0A as '%'. False when memory runs out.
bool BuildLikePattern(const SharedWideString& text, SharedWideString* out);

// The look-up query of a wildcard text: the SQL widget's own query followed
// by " AND orth LIKE '<pattern>'", or a LIKE over the table of that id.
bool BuildLikeQueryText(const SharedWideString& text, const SharedWideString& ownQuery, int32_t tableId,
                        SharedWideString* out);

// A record-set name is run as script text ("name(__global_recordset)"), so
// only a plain name is accepted: letters, digits, '_' and '$', not starting
// with a digit, parts joined by '.'.
bool IsPlainScriptName(const SharedWideString& name);

// A text made only of blanks, digits and lower-case ASCII letters: the
// exact-label search passes it on.
bool IsLowerAsciiText(const SharedWideString& text);

// True when every character is a blank (space, tab, line breaks).
bool IsBlankText(const SharedWideString& text);
