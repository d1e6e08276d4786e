// The encoding of a text without a byte-order mark (see
// text_encoding_detect.h): the META charset of an HTML file's start, and
// the check that a text is UTF-8.
#include "storage/documents/text_encoding_detect.h"

#include <cstring>

#include "foundation/code_pages/code_page.h"

namespace {

uint8_t Lower(uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c; }
bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// True when the bytes at `at` spell `word` (lower case) in any case.
bool MatchesAt(const uint8_t* bytes, uint32_t length, uint32_t at, const char* word) {
  const uint32_t n = static_cast<uint32_t>(std::strlen(word));
  if (at > length || length - at < n) return false;
  for (uint32_t i = 0; i < n; ++i)
    if (Lower(bytes[at + i]) != static_cast<uint8_t>(word[i])) return false;
  return true;
}

// Offset of the first `word` at or after `from`, before `end`; end when none.
uint32_t Find(const uint8_t* bytes, uint32_t end, uint32_t from, const char* word) {
  for (uint32_t i = from; i < end; ++i)
    if (MatchesAt(bytes, end, i, word)) return i;
  return end;
}

// The charset named inside one tag's bytes [begin, end): the value after
// `key` ("charset" in a META, "encoding" in an XML declaration), an
// optional run of white space, "=" and an optional quote. The charset
// attribute, the Content-Type value's parameter and the declaration's
// pseudo-attribute all take this shape. 0 when the tag names none the
// device knows.
int32_t CharsetInTag(const uint8_t* bytes, uint32_t begin, uint32_t end, const char* key = "charset") {
  const uint32_t keyLength = static_cast<uint32_t>(std::strlen(key));
  for (uint32_t at = Find(bytes, end, begin, key); at < end; at = Find(bytes, end, at + 1, key)) {
    uint32_t i = at + keyLength;
    while (i < end && IsSpace(bytes[i])) ++i;
    if (i >= end || bytes[i] != '=') continue;
    ++i;
    while (i < end && IsSpace(bytes[i])) ++i;
    if (i < end && (bytes[i] == '"' || bytes[i] == '\'')) ++i;
    const uint32_t nameBegin = i;
    while (i < end && bytes[i] != '"' && bytes[i] != '\'' && bytes[i] != ';' && bytes[i] != '>' &&
           bytes[i] != '/' && !IsSpace(bytes[i]))
      ++i;
    return CodePageOfCharsetName(bytes + nameBegin, i - nameBegin);
  }
  return 0;
}

struct CharsetLabel {
  const char* name;
  int32_t codePage;
};

// Labels of the code pages the device converts. A META that says UTF-16
// in a file whose start reads as ASCII cannot be right: such a file is
// read as UTF-8, as browsers do.
constexpr CharsetLabel kLabels[] = {
    {"utf-8", kCodePageUtf8},       {"utf8", kCodePageUtf8},        {"unicode-1-1-utf-8", kCodePageUtf8},
    {"utf-16", kCodePageUtf8},      {"utf-16le", kCodePageUtf8},    {"utf-16be", kCodePageUtf8},
    {"windows-1252", 1252},         {"cp1252", 1252},               {"x-cp1252", 1252},
    {"iso-8859-1", 1252},           {"iso8859-1", 1252},            {"iso_8859-1", 1252},
    {"latin1", 1252},               {"l1", 1252},                   {"us-ascii", 1252},
    {"ascii", 1252},                {"shift_jis", 932},             {"shift-jis", 932},
    {"sjis", 932},                  {"x-sjis", 932},                {"ms_kanji", 932},
    {"windows-31j", 932},           {"cp932", 932},                 {"gb2312", 936},
    {"gbk", 936},                   {"cp936", 936},                 {"x-gbk", 936},
    {"euc-kr", 949},                {"ks_c_5601-1987", 949},        {"cp949", 949},
    {"windows-949", 949},           {"big5", 950},                  {"big5-hkscs", 950},
    {"cp950", 950},                 {"euc-jp", 51932},              {"x-euc-jp", 51932},
};

// The units, at even offsets, that are a line feed or a carriage return
// with the zero byte at `zeroAt` (1: little-endian, 0: big-endian).
uint32_t LineEndUnits(const uint8_t* bytes, uint32_t length, uint32_t zeroAt) {
  uint32_t n = 0;
  for (uint32_t i = 0; i + 1 < length; i += 2) {
    const uint8_t c = bytes[i + 1 - zeroAt];
    if (bytes[i + zeroAt] == 0 && (c == '\n' || c == '\r')) ++n;
  }
  return n;
}

// Whether every unit whose high byte (at `zeroAt`) is zero is a tab, a
// line end or a printable ASCII character; zero units are let pass (the
// caller limits them).
bool ZeroHighUnitsAreText(const uint8_t* bytes, uint32_t length, uint32_t zeroAt) {
  for (uint32_t i = 0; i + 1 < length; i += 2) {
    if (bytes[i + zeroAt] != 0) continue;
    const uint8_t c = bytes[i + 1 - zeroAt];
    if (c != 0 && c != '\t' && c != '\n' && c != '\r' && (c < 0x20 || c > 0x7E)) return false;
  }
  return true;
}

}  // namespace

int32_t CodePageOfCharsetName(const uint8_t* name, uint32_t length) {
  if (name == nullptr) return 0;
  while (length > 0 && IsSpace(name[0])) {
    ++name;
    --length;
  }
  while (length > 0 && IsSpace(name[length - 1])) --length;
  for (const CharsetLabel& label : kLabels) {
    if (std::strlen(label.name) == length && MatchesAt(name, length, 0, label.name)) return label.codePage;
  }
  return 0;
}

int32_t DeclaredMarkupCodePage(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr) return 0;
  if (length > kCharsetDeclarationScanBytes) length = kCharsetDeclarationScanBytes;
  uint32_t i = 0;
  // An XHTML file may name its encoding in the XML declaration that opens
  // it, and in no META.
  while (i < length && IsSpace(bytes[i])) ++i;
  if (MatchesAt(bytes, length, i, "<?xml") && i + 5 < length && IsSpace(bytes[i + 5])) {
    const uint32_t close = Find(bytes, length, i + 5, "?>");
    const int32_t codePage = CharsetInTag(bytes, i + 5, close, "encoding");
    if (codePage != 0) return codePage;
    i = close < length ? close + 2 : length;
  }
  while (i < length) {
    if (bytes[i] != '<') {
      ++i;
      continue;
    }
    if (MatchesAt(bytes, length, i, "<!--")) {
      // A commented-out META declares nothing.
      const uint32_t close = Find(bytes, length, i + 4, "-->");
      i = close < length ? close + 3 : length;
      continue;
    }
    const uint32_t close = Find(bytes, length, i + 1, ">");
    if (MatchesAt(bytes, length, i, "<meta") && i + 5 < length && (IsSpace(bytes[i + 5]) || bytes[i + 5] == '/')) {
      // A tag cut by the end of the scanned bytes is read as far as it goes.
      const int32_t codePage = CharsetInTag(bytes, i + 5, close);
      if (codePage != 0) return codePage;
    }
    i = close < length ? close + 1 : length;
  }
  return 0;
}

bool Utf8Validator::Feed(const uint8_t* bytes, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i) {
    const uint8_t c = bytes[i];
    if (pending_ > 0) {
      if (c >= lowerBound_ && c <= upperBound_) {
        lowerBound_ = 0x80;
        upperBound_ = 0xBF;
        if (--pending_ == 0) ++wellFormed_;
        continue;
      }
      // The sequence begun is none: its bytes stand alone, and this byte
      // is looked at afresh. Its lead counts as a stray letter; the
      // continuation bytes it took are punctuation of a code page.
      bad_ = true;
      ++illFormed_;
      pending_ = 0;
      lowerBound_ = 0x80;
      upperBound_ = 0xBF;
    }
    if (c < 0x80) continue;
    sawHigh_ = true;
    if (c >= 0xC2 && c <= 0xDF) {
      pending_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      pending_ = 2;
      if (c == 0xE0) lowerBound_ = 0xA0;  // no overlong form
      if (c == 0xED) upperBound_ = 0x9F;  // no surrogate
    } else if (c >= 0xF0 && c <= 0xF4) {
      pending_ = 3;
      if (c == 0xF0) lowerBound_ = 0x90;  // no overlong form
      if (c == 0xF4) upperBound_ = 0x8F;  // nothing above U+10FFFF
    } else {
      // A stray continuation byte (0x80-0xBF) is a curly quote, a dash or
      // another symbol of a code page: UTF-8 text carries those when they
      // were pasted from a 1252 editor, two quotes a phrase, so they do not
      // count against it. C0, C1 and F5-FF are letters of a code page.
      bad_ = true;
      if (c >= 0xC0) ++illFormed_;
    }
  }
  return !bad_;
}

bool Utf8Validator::LooksLikeUtf8(bool cutShort) const {
  if (bad_ || !sawHigh_) return false;
  return pending_ == 0 || cutShort;
}

bool Utf8Validator::MostlyUtf8(bool cutShort) const {
  if (LooksLikeUtf8(cutShort)) return true;
  // A sequence cut by the text's end counts as one stray letter, its lead.
  const uint32_t cut = pending_ > 0 && !cutShort ? 1 : 0;
  return wellFormed_ > 0 && wellFormed_ >= illFormed_ + cut;
}

int32_t Utf16OrderWithoutMark(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr || length < 4) return 0;
  uint32_t zerosFirst = 0, zerosSecond = 0;
  for (uint32_t i = 0; i + 1 < length; i += 2) {
    if (bytes[i] == 0) ++zerosFirst;
    if (bytes[i + 1] == 0) ++zerosSecond;
  }
  const uint32_t units = length / 2;
  // A unit that is zero throughout is no text: a binary file has many.
  uint32_t bothZero = 0;
  for (uint32_t i = 0; i + 1 < length; i += 2)
    if (bytes[i] == 0 && bytes[i + 1] == 0) ++bothZero;
  if (bothZero * 16 > units) return 0;
  // At least a quarter of the units with a zero high byte, and the zeros
  // of the other side at most a tenth of them.
  if (zerosSecond * 4 >= units && zerosFirst * 10 <= zerosSecond) return 1;
  if (zerosFirst * 4 >= units && zerosSecond * 10 <= zerosFirst) return 2;
  // Chinese or Japanese text has few ASCII units, and characters such as
  // U+3000 and U+4E00 put zeros on the other side too. Its line ends still
  // tell: a text in a code page or UTF-8 holds no zero bytes, so line-end
  // units of one order only, and every unit with a zero high byte (in
  // that order) an ASCII character of text, make UTF-16.
  const uint32_t lineEndsLittle = LineEndUnits(bytes, length, 1);
  const uint32_t lineEndsBig = LineEndUnits(bytes, length, 0);
  if (lineEndsLittle >= 2 && lineEndsBig == 0 && ZeroHighUnitsAreText(bytes, length, 1)) return 1;
  if (lineEndsBig >= 2 && lineEndsLittle == 0 && ZeroHighUnitsAreText(bytes, length, 0)) return 2;
  return 0;
}

bool IsUtf8Text(const uint8_t* bytes, uint32_t length) {
  if (bytes == nullptr) return false;
  Utf8Validator validator;
  validator.Feed(bytes, length);
  return validator.MostlyUtf8(false);
}
