// Choosing the encoding of a text file that has no byte-order mark: most
// text written on a desktop today is UTF-8 without a mark, and an HTML file
// often names its own encoding in a META tag. A file is taken as UTF-8 only
// when every byte sequence in it is well-formed UTF-8 and at least one byte
// is above 127, whatever a META names; pure ASCII or text that is not valid
// UTF-8 (a code page's accented letters) keeps the default code page, or the
// one an HTML file's META names.
#pragma once

#include <cstdint>

// Bytes of an HTML file's start that are searched for a META charset.
constexpr uint32_t kCharsetDeclarationScanBytes = 4096;

// The code page an HTML text's first bytes declare with
// <meta charset="NAME"> or <meta http-equiv="Content-Type"
// content="text/html; charset=NAME">; 0 when none is declared, or the name
// is not one of the code pages the device converts. Comments are skipped.
int32_t DeclaredMarkupCodePage(const uint8_t* bytes, uint32_t length);

// The code page named by a charset label (case-insensitive, surrounding
// white space ignored); 0 for an unknown label.
int32_t CodePageOfCharsetName(const uint8_t* name, uint32_t length);

// Whether a whole text without a byte-order mark is UTF-8: well-formed
// UTF-8 holding at least one byte above 127 (the check of Utf8Validator
// over all of it). Readers of a small file a user may write use it to
// choose between UTF-8 and their code page.
bool IsUtf8Text(const uint8_t* bytes, uint32_t length);

// Incremental check of UTF-8: feed the text in pieces, then Finish.
class Utf8Validator {
 public:
  // False once the text seen so far cannot be UTF-8 (the rest need not be
  // fed).
  bool Feed(const uint8_t* bytes, uint32_t length);
  // True when everything fed was well-formed UTF-8 holding at least one
  // byte above 127. A sequence cut by the end counts as well-formed only
  // when `cutShort` says the text was not read to its end.
  bool LooksLikeUtf8(bool cutShort) const;
  // Whether a byte above 127 was fed.
  bool SawHigh() const { return sawHigh_; }

 private:
  bool bad_ = false;
  bool sawHigh_ = false;
  uint32_t pending_ = 0;   // continuation bytes still expected
  uint8_t lowerBound_ = 0x80;  // the next continuation byte's range (overlongs, surrogates)
  uint8_t upperBound_ = 0xBF;
};
