// Choosing the encoding of a text file that has no byte-order mark: most
// text written on a desktop today is UTF-8 without a mark, and an HTML file
// often names its own encoding in a META tag. A file is taken as UTF-8 when
// its bytes above 127 form well-formed UTF-8 sequences (all of them, or
// at least as many sequences as code-page letters that form none: a Latin-1
// word or curly quotes pasted into a UTF-8 file), whatever a META names; pure
// ASCII or text in a code page (accented letters that form no sequence)
// keeps the default code page, or the one an HTML file's META names.
#pragma once

#include <cstdint>

// Bytes of an HTML file's start that are searched for a META charset.
constexpr uint32_t kCharsetDeclarationScanBytes = 4096;

// The code page an HTML text's first bytes declare with
// <meta charset="NAME"> or <meta http-equiv="Content-Type"
// content="text/html; charset=NAME">, or with an XML declaration
// <?xml version="1.0" encoding="NAME"?> at its very start (white space
// before it allowed); 0 when none is declared, or the name is not one of
// the code pages the device converts. Comments are skipped.
int32_t DeclaredMarkupCodePage(const uint8_t* bytes, uint32_t length);

// The code page named by a charset label (case-insensitive, surrounding
// white space ignored); 0 for an unknown label.
int32_t CodePageOfCharsetName(const uint8_t* name, uint32_t length);

// Whether a whole text without a byte-order mark is UTF-8, perhaps with
// code-page characters mixed in (Utf8Validator::MostlyUtf8 over all of it;
// such text converts with ConvertFromUtf8WithCp1252Bytes). Readers of a
// small file a user may write use it to choose between UTF-8 and their code
// page.
bool IsUtf8Text(const uint8_t* bytes, uint32_t length);

// UTF-16 without a byte-order mark (as `iconv -t UTF-16LE` writes it):
// the byte order a text's first bytes show, 1 little-endian, 2 big-endian,
// 0 when they are not UTF-16. Text in a code page or UTF-8 holds no zero
// bytes; UTF-16 of Latin, Greek or Cyrillic letters, digits, blanks and line
// ends has a zero in the high byte of most units, so the zeros fall mostly
// on one side of each pair. Chinese or Japanese text, with few such units,
// is told by its line ends: units of one order only, and every unit with a
// zero high byte an ASCII character.
int32_t Utf16OrderWithoutMark(const uint8_t* bytes, uint32_t length);

// Incremental check of UTF-8: feed the text in pieces, then ask for the
// judgement (LooksLikeUtf8, MostlyUtf8). After a byte that cannot be UTF-8
// it goes on counting, from the next byte that may begin a character, so
// that UTF-8 with a few code-page characters mixed in (a Latin-1 word
// pasted into a UTF-8 file) is told from text in a code page.
class Utf8Validator {
 public:
  // False once the text seen so far cannot be UTF-8 throughout.
  bool Feed(const uint8_t* bytes, uint32_t length);
  // True when everything fed was well-formed UTF-8 holding at least one
  // byte above 127. A sequence cut by the end counts as well-formed only
  // when `cutShort` says the text was not read to its end.
  bool LooksLikeUtf8(bool cutShort) const;
  // LooksLikeUtf8, or UTF-8 with bytes of a code page mixed in: its
  // well-formed sequences of two to four bytes are at least as many as the
  // stray letters (bytes from 0xC0 up that begin no whole sequence). Text in
  // a code page forms such a sequence only by chance (an accented capital
  // followed by a symbol of 0x80-0xBF), while its accented letters stand
  // alone. Stray bytes of 0x80-0xBF (curly quotes, dashes and other
  // symbols, which a paste brings in pairs) weigh nothing either way.
  bool MostlyUtf8(bool cutShort) const;
  // True when the stray letters are so many more than the sequences that
  // further text would hardly change MostlyUtf8.
  bool PlainlyNotUtf8() const { return illFormed_ >= wellFormed_ + kPlainMargin; }
  // Whether a byte was fed that tells UTF-8 from a code page: a
  // well-formed sequence, or a code-page letter. Stray punctuation of a
  // code page (0x80-0xBF) alone tells nothing, no more than ASCII does.
  bool SawTellingByte() const { return wellFormed_ > 0 || illFormed_ > 0; }

 private:
  static constexpr uint32_t kPlainMargin = 64;
  bool bad_ = false;
  bool sawHigh_ = false;
  uint32_t pending_ = 0;   // continuation bytes still expected
  uint8_t lowerBound_ = 0x80;  // the next continuation byte's range (overlongs, surrogates)
  uint8_t upperBound_ = 0xBF;
  uint32_t wellFormed_ = 0;  // sequences of two to four bytes
  uint32_t illFormed_ = 0;   // bytes from 0xC0 up that begin no whole sequence
};
