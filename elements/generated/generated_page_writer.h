// GeneratedPageWriter: writes a small book of the native container format
// from HTML text, so that the loader opens a page the program composes (the
// cart, the drug interactions) like any book. Text goes into records of
// 4096 bytes; "filepos" links whose targets are not yet known are written as
// "00000000" and patched at Finish, when record 0 (the book header) is
// written too. The first failure sets a flag that stops all further writing,
// and Finish then closes the container and reports it, so no half-written
// page is ever handed on.
#pragma once

#include <cstdint>
#include <cstring>

#include "foundation/containers/segmented_array_typed.h"
#include "foundation/system/random_generator.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "platform/types/device_types.h"

class PalmDatabase;
class RecordBuffer;
class ViewEnvironment;

constexpr int32_t kGeneratedUtf16 = 65002;
constexpr int32_t kGeneratedUtf8 = 65001;
constexpr uint32_t kGeneratedRecordBytes = 4096;
constexpr uint32_t kGeneratedHeaderBytes = 224;  // record 0 before the title
constexpr uint32_t kMaxPlaceholderValues = 8;
constexpr int32_t kMaxLinkTarget = 99999999;  // the most a link's field holds

// Bytes a fill may read past the end of a template's pieces or of a value
// marked padded: it copies short runs as one block of this size, which
// may run past their end.
constexpr uint32_t kEncodedSlack = 64;

// "00" to "99", two characters a number, in one byte a character and in
// UTF-16 big-endian (a link's field is written from them, two digits at a
// time).
inline constexpr auto kDigitPairTable = [] {
  struct Table {
    char pairs[200];
    uint8_t wide[400];
  } table{};
  for (int i = 0; i < 100; ++i) {
    table.pairs[2 * i] = static_cast<char>('0' + i / 10);
    table.pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    table.wide[4 * i + 1] = static_cast<uint8_t>('0' + i / 10);
    table.wide[4 * i + 3] = static_cast<uint8_t>('0' + i % 10);
  }
  return table;
}();
inline constexpr const char* kDigitPairs = kDigitPairTable.pairs;
inline constexpr const uint8_t* kWideDigitPairs = kDigitPairTable.wide;

// Bytes in a writer's code page followed by kEncodedSlack readable bytes:
// a piece of a page written many times (a label with the markup after it,
// a template's fixed text).
struct PagePiece {
  const uint8_t* bytes = nullptr;
  uint32_t length = 0;
};

// Copies n bytes that are followed by kEncodedSlack readable bytes into
// memory with room for kEncodedSlack bytes past them: in whole blocks of
// kEncodedSlack bytes up to four of them, else a plain copy. The pieces of
// a page are mostly that short; a copy of a fixed size costs no branch on
// a length that varies from piece to piece, and no call.
[[gnu::always_inline]] inline void CopyPadded(uint8_t* __restrict out, const uint8_t* __restrict from, uint32_t n) {
  if (n > 4 * kEncodedSlack) {
    std::memcpy(out, from, n);
    return;
  }
  uint32_t i = 0;
  do {
    std::memcpy(out + i, from + i, kEncodedSlack);
    i += kEncodedSlack;
  } while (i < n);
}

// Appends a piece at `out` (CopyPadded); where its bytes end.
[[gnu::always_inline]] inline uint8_t* AppendPagePiece(uint8_t* out, const PagePiece& piece) {
  CopyPadded(out, piece.bytes, piece.length);
  return out + piece.length;
}

// Text already in a writer's code page, encoded once for a page that
// writes it many times (a label, a template's pieces). Owns its bytes,
// which are followed by kEncodedSlack readable bytes.
class EncodedText {
 public:
  EncodedText() = default;
  ~EncodedText() { delete[] bytes_; }
  EncodedText(const EncodedText&) = delete;
  EncodedText& operator=(const EncodedText&) = delete;

  const uint8_t* Bytes() const { return bytes_; }
  uint32_t Length() const { return length_; }

 private:
  friend class GeneratedPageWriter;
  uint8_t* bytes_ = nullptr;
  uint32_t length_ = 0;
};

// One value of FillPlaceholders: a text, bytes already in the writer's code
// page, or (neither) a decimal number, -1 standing for empty text.
struct PlaceholderValue {
  const WCHAR* text = nullptr;
  uint32_t length = 0;  // units of text, or bytes of encoded
  int32_t number = -1;
  const uint8_t* encoded = nullptr;
  bool padded = false;  // kEncodedSlack bytes may be read past the encoded bytes
  // A link's value only: `number` is the position it leads to, known
  // already, so that its field is written at once and needs no fix-up.
  bool target = false;

  static PlaceholderValue Text(const WCHAR* t, uint32_t n) { return {t, n, -1, nullptr, false}; }
  static PlaceholderValue Text(const SharedWideString& s) {
    return {s.length == 0 ? u"" : s.Chars(), s.length, -1, nullptr, false};
  }
  static PlaceholderValue Number(int32_t n) { return {nullptr, 0, n, nullptr, false}; }

  static PlaceholderValue Encoded(const uint8_t* bytes, uint32_t n) {
    static const uint8_t kNone[1] = {0};
    return {nullptr, n, -1, bytes == nullptr ? kNone : bytes, false};
  }
  // Encoded bytes followed by kEncodedSlack readable bytes.
  static PlaceholderValue Padded(const uint8_t* bytes, uint32_t n) {
    static const uint8_t kNone[kEncodedSlack] = {};
    return {nullptr, n, -1, bytes == nullptr ? kNone : bytes, true};
  }
  static PlaceholderValue Encoded(const EncodedText& e) { return Padded(e.Bytes(), e.Length()); }
  // For "###HREF###": a link to a position known before it is written
  // (at most kMaxLinkTarget: a larger one fails the page).
  static PlaceholderValue Target(int32_t position) { return {nullptr, 0, position, nullptr, false, true}; }
  bool IsNumber() const { return text == nullptr && encoded == nullptr; }
};

// A template's text with its complete placeholders found once ("###",
// a name, "###"), for a page that fills the same template many times. It
// points into the text, which the caller keeps. Only the first
// kMaxPlaceholderValues + 1 placeholders are kept: a fill has at most
// kMaxPlaceholderValues values, so it fails at the one after them anyway.
struct PageTemplate {
  struct Placeholder {
    uint32_t open;   // offset of the opening "###"
    uint32_t close;  // offset of the closing "###"
    bool href;       // "###HREF###": a link's fix-up
  };

  const WCHAR* text = u"";
  uint32_t length = 0;
  uint32_t count = 0;
  Placeholder placeholders[kMaxPlaceholderValues + 1] = {};

  void Parse(const WCHAR* templateText, uint32_t templateLength);
};

// A parsed template encoded once in a writer's code page
// (GeneratedPageWriter::EncodeTemplate): its text less the placeholders,
// with each link's field of zeros already in place, and where each
// placeholder's value goes. Filling it copies runs of these bytes between
// the values and converts nothing; a link costs no copy of its own.
struct EncodedTemplate {
  uint32_t count = 0;
  bool href[kMaxPlaceholderValues + 1] = {};
  // Offset in `bytes` of placeholder i's value (of a link's zeros).
  uint32_t hole[kMaxPlaceholderValues + 1] = {};
  EncodedText bytes;
};

class GeneratedPageWriter {
 public:
  // Strings come from the environment's string table (null: from the
  // program's own table in the user-interface language).
  explicit GeneratedPageWriter(ViewEnvironment* environment);
  ~GeneratedPageWriter();
  GeneratedPageWriter(const GeneratedPageWriter&) = delete;
  GeneratedPageWriter& operator=(const GeneratedPageWriter&) = delete;

  // Creates the container (in memory when the create flag is set) with
  // room for the header and title, and the first text record. True on
  // failure, the writer then closed.
  bool Open(const WCHAR* path, uint32_t titleByteLength, int32_t codePage);
  // Appends bytes already in the writer's code page. Inline for the
  // common case of bytes that fit in the current record with room to
  // spare (a record that fills is finished in WriteBytes).
  void WriteText(const uint8_t* bytes, uint32_t byteCount) {
    if (byteCount < kGeneratedRecordBytes - offset_ && previous_ == nullptr && record_ != nullptr && failed_ == 0) {
      std::memcpy(data_ + offset_, bytes, byteCount);
      offset_ += byteCount;
      return;
    }
    WriteBytes(bytes, byteCount);
  }
  // Appends pieces as one run: copied in blocks straight into the current
  // record when they end kEncodedSlack bytes before its end (the common
  // case, inline, with no check per piece: bytes past the offset are not
  // text until it moves over them), else piece by piece with WriteText,
  // which finishes a record that fills.
  void WritePieces(const PagePiece* pieces, uint32_t count) {
    uint64_t bytes = 0;
    for (uint32_t i = 0; i < count; ++i) bytes += pieces[i].length;
    if (bytes <= kGeneratedRecordBytes - kEncodedSlack - offset_ && offset_ <= kGeneratedRecordBytes - kEncodedSlack &&
        previous_ == nullptr && record_ != nullptr && failed_ == 0) {
      uint8_t* out = data_ + offset_;
      for (uint32_t i = 0; i < count; ++i) out = AppendPagePiece(out, pieces[i]);
      offset_ += static_cast<uint32_t>(bytes);
      return;
    }
    for (uint32_t i = 0; i < count; ++i) WriteText(pieces[i].bytes, pieces[i].length);
  }
  // A run of `bytes` bytes known beforehand, written straight into the
  // current record by the caller (AppendPagePiece, which may write
  // kEncodedSlack bytes past each piece): where it starts, or null when it
  // would reach the record's last kEncodedSlack bytes or nothing can be
  // written (the caller then writes its pieces with WritePieces).
  // EndRun(bytes) makes the run text. For a page whose runs have a fixed
  // number of pieces: no list of them to make and walk.
  uint8_t* RunRoom(uint64_t bytes) {
    if (bytes <= kGeneratedRecordBytes - kEncodedSlack - offset_ && offset_ <= kGeneratedRecordBytes - kEncodedSlack &&
        previous_ == nullptr && record_ != nullptr && failed_ == 0) {
      return data_ + offset_;
    }
    return nullptr;
  }
  void EndRun(uint32_t bytes) { offset_ += bytes; }
  // Appends UTF-16 text, converted to the writer's code page.
  void WriteWide(const WCHAR* text, uint32_t length);
  void WriteString(uint32_t stringId);
  // A string-table text in the user-interface language.
  void LoadText(uint32_t stringId, SharedWideString* text) const;
  // Writes a template whose "###name###" placeholders take the values in
  // order; "###HREF###" records a link fix-up keyed by its value. A value
  // left over fails the page.
  void FillPlaceholders(const WCHAR* text, uint32_t length, const PlaceholderValue* values, uint32_t count);
  // FillPlaceholders over a template parsed beforehand.
  void FillTemplate(const PageTemplate& page, const PlaceholderValue* values, uint32_t count);
  // FillPlaceholders over a template encoded beforehand.
  void FillTemplate(const EncodedTemplate& page, const PlaceholderValue* values, uint32_t count);
  // The text in the writer's code page, as WriteWide would write it: for a
  // text written many times. False when memory runs out.
  bool Encode(const WCHAR* text, uint32_t length, EncodedText* out) const;
  // The same into memory the caller gives, with room for EncodedRoom
  // bytes; the bytes written.
  uint32_t EncodeInto(const WCHAR* text, uint32_t length, uint8_t* out) const { return EncodeUnits(text, length, out); }
  // Bytes below 0x80 taken as the characters of those codes, as EncodeInto
  // writes them, into memory with room for EncodedRoom bytes; the bytes
  // written. kNotAscii, what `out` holds being then undefined, when a byte
  // is 0x80 or above or, with `markup`, one that markup escapes ('&', '<',
  // '>'): the caller decodes (and escapes) such a text instead. Checked as
  // the bytes are copied, so that they are read once.
  static constexpr uint32_t kNotAscii = 0xFFFFFFFFu;
  uint32_t EncodeAsciiInto(const uint8_t* text, uint32_t length, uint8_t* out, bool markup) const;
  uint64_t EncodedRoom(uint32_t length) const {
    return static_cast<uint64_t>(codePage_ == kGeneratedUtf16 ? 2 : 3) * length;
  }
  // A number's decimal digits in the writer's code page (none for -1) into
  // memory with room for 24 bytes; the bytes written.
  uint32_t EncodeNumber(int32_t number, uint8_t* out) const;
  // The template's pieces encoded. False when memory runs out.
  bool EncodeTemplate(const PageTemplate& page, EncodedTemplate* out) const;
  // FillPlaceholders over a string-table template.
  void FillString(uint32_t stringId, const PlaceholderValue* values, uint32_t count);
  // The current position becomes the target of every fix-up of the key; a
  // key that already had a target fails the page.
  void SetAnchor(int32_t key);
  void AddReference(int32_t key, int32_t position);
  // Finishes the text, patches the fix-ups and writes record 0. A unique
  // identifier of -1 is drawn from the generator. True on failure (the
  // writer is then closed); a fix-up without a target fails.
  bool Finish(uint32_t pageType, int32_t codePage, int64_t uniqueId, const uint8_t* title,
              uint32_t titleByteLength);
  // Hands the container to the caller (null when none is open).
  PalmDatabase* Close();

  bool Failed() const { return failed_ != 0; }
  bool IsOpen() const { return database_ != nullptr; }
  // Bytes of text written so far: the position the book reader gives the
  // next character (in UTF-16 too, where a character is two positions).
  int32_t Position() const { return static_cast<int32_t>(finishedRecords_ * kGeneratedRecordBytes + offset_); }
  // A link's field: the position's eight digits, leading zeros and all, at
  // `field` in the writer's code page, taken two at a time from a table
  // (a patch writes them so, and a page that knows a link's target writes
  // them itself); the bytes of a digit. The position is at most
  // kMaxLinkTarget. Inline: a page writes one a link.
  uint32_t LinkField(uint32_t value, uint8_t* field) const {
    const uint32_t high = value / 10000;
    const uint32_t low = value % 10000;
    const uint32_t pairs[4] = {high / 100, high % 100, low / 100, low % 100};
    if (codePage_ == kGeneratedUtf16) {
      for (uint32_t i = 0; i < 4; ++i) std::memcpy(field + 4 * i, kWideDigitPairs + 4 * pairs[i], 4);
      return 2;
    }
    for (uint32_t i = 0; i < 4; ++i) std::memcpy(field + 2 * i, kDigitPairs + 2 * pairs[i], 2);
    return 1;
  }
  uint32_t TextRecordCount() const { return finishedRecords_; }
  void SetCreateFlag(bool create) { create_ = create ? 1 : 0; }
  RandomGenerator& Random() { return random_; }
  ViewEnvironment* Environment() const { return environment_; }

 private:
  struct FixUp {
    int32_t reference;  // -1 none
    int32_t key;
    int32_t target;  // -1 none
  };

  void Fail() const;
  void WriteBytes(const uint8_t* bytes, uint32_t byteCount);
  void WritePlaceholderValue(const PageTemplate::Placeholder& placeholder, const PlaceholderValue& value);
  static const WCHAR* ValueText(const PageTemplate::Placeholder& placeholder, const PlaceholderValue& value,
                                WCHAR* digits, uint32_t* length);
  bool FillTemplateInRecord(const PageTemplate& page, const PlaceholderValue* values, uint32_t count);
  // The links of one fill left to fix up: their keys and offsets from the
  // fill's start.
  struct FillLinks {
    uint32_t count = 0;
    int32_t keys[kMaxPlaceholderValues];  // a known link's target
    uint32_t offsets[kMaxPlaceholderValues];
    bool known[kMaxPlaceholderValues];
  };
  // Writes the fields of the fill's known links over their zeros at
  // `start`; false when a target does not fit a field.
  bool WriteKnownLinks(const FillLinks& links, uint8_t* start) const;
  static constexpr uint32_t kNoFill = 0xFFFFFFFFu;
  // A fill larger than this goes piece by piece when it crosses a record's
  // end.
  static constexpr uint32_t kStagedFillBytes = 1024;
  uint32_t FillEncodedBytes(const EncodedTemplate& page, const PlaceholderValue* values, uint8_t* start,
                            const uint8_t* limit, FillLinks* links) const;
  uint32_t EncodeUnits(const WCHAR* text, uint32_t length, uint8_t* out) const;
  uint32_t FirstFixUpOf(int32_t key) const;
  bool AppendFixUp(const FixUp& item);
  bool AppendTextRecord();
  // Completes a UTF-8 character cut by the previous record's end.
  void FeedTrailingEntry(const uint8_t* bytes, uint32_t count);
  void FinishPreviousRecord(uint32_t trailingBytes);
  bool FinishCurrentRecord();
  // The text record a patch wrote last, kept locked for the next patch.
  struct LockedTextRecord {
    RecordBuffer* buffer = nullptr;
    uint64_t record = 0;
    uint8_t* data = nullptr;  // the buffer's bytes and size
    uint32_t size = 0;
  };
  bool PatchFixUps();
  bool PatchDigits(int32_t position, int32_t value, LockedTextRecord* locked);
  void ReleaseLocked(LockedTextRecord* locked);
  bool WriteHeader(uint32_t pageType, int32_t codePage, uint32_t textLength, uint32_t uniqueId, const uint8_t* title,
                   uint32_t titleByteLength);
  void CloseFailed();
  uint32_t Unit() const { return codePage_ == kGeneratedUtf8 ? 1 : 2; }

  PalmDatabase* database_ = nullptr;
  RecordBuffer* record_ = nullptr;  // the text record being written
  uint8_t* data_ = nullptr;
  uint32_t offset_ = 0;
  uint32_t finishedRecords_ = 0;
  uint8_t create_ = 1;
  RandomGenerator random_;
  SegmentedTypedArray<FixUp, false> fixUps_;
  bool fixUpsSorted_ = true;        // the list is in key order
  uint32_t fixUpHint_ = 0;          // where the last anchor's entries ended
  uint32_t unreferencedFixUps_ = 0;  // entries an anchor made without a link
  int32_t codePage_ = kGeneratedUtf16;
  uint32_t allocationSize_ = kGeneratedRecordBytes;
  mutable uint8_t failed_ = 0;
  ViewEnvironment* environment_;
  // UTF-8 only: the finished record still waiting for the rest of the
  // character its end cut, and how many bytes it still needs.
  RecordBuffer* previous_ = nullptr;
  uint32_t trailingNeeded_ = 0;
  uint32_t trailingHave_ = 0;
};

// Copies a text for a single-quoted script string inside a double-quoted
// attribute: '"' becomes \&quot;, "'" and "\" get a backslash, and "%"
// becomes "%25" when percentEscape is set. False when memory runs out.
bool EscapeScriptString(const SharedWideString& text, bool percentEscape, SharedWideString* out);
// Copies a text for markup: "&", "<" and ">" become their entities.
bool EscapeMarkupText(const SharedWideString& text, SharedWideString* out);
// The same into memory the caller gives, with room for
// kMarkupEscapeGrowth units a unit of text; the units written.
constexpr uint32_t kMarkupEscapeGrowth = 5;  // "&amp;"
uint32_t EscapeMarkupUnits(const WCHAR* text, uint32_t length, WCHAR* out);
