// The generated page writer: text records, link fix-ups and the header.
#include "elements/generated/generated_page_writer.h"

#include <bit>
#include <cstring>
#include <new>

#include "browser/host/view_environment.h"
#include "foundation/language/localized_strings.h"
#include "storage/container/palm_database.h"
#include "storage/container/stream_factory.h"

namespace {

constexpr uint32_t kCreateMode = 151;  // in memory, create and write
constexpr uint32_t kOpenMode = 23;
constexpr uint32_t kUtf8TrailRoom = 6;
constexpr uint32_t kPlaceholderDigits = 8;
constexpr uint32_t kHeaderLength = 208;
constexpr uint32_t kNoValue = 0xFFFFFFFFu;

void PutBig32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

void PutBig16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}

// The length of the UTF-8 sequence a lead byte starts (1 for a stray byte).
uint32_t Utf8SequenceLength(uint8_t lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The character at text[*i] in UTF-8 (a surrogate pair taken whole, a lone
// surrogate as U+FFFD), *i moved past it; the bytes written (at most 4).
uint32_t PutUtf8Character(const WCHAR* text, uint32_t length, uint32_t* i, uint8_t* out) {
  uint32_t c = text[*i];
  if (c >= 0xD800 && c < 0xDC00 && *i + 1 < length && text[*i + 1] >= 0xDC00 && text[*i + 1] < 0xE000) {
    c = 0x10000 + ((c - 0xD800) << 10) + (text[++*i] - 0xDC00);
  } else if (c >= 0xD800 && c < 0xE000) {
    c = 0xFFFD;  // a lone surrogate has no UTF-8 form
  }
  ++*i;
  if (c < 0x80) {
    out[0] = static_cast<uint8_t>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
    out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
    out[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<uint8_t>(0xF0 | (c >> 18));
  out[1] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
  return 4;
}

// Decimal digits of a non-negative number, most significant first.
uint32_t DecimalDigits(uint32_t value, char* out) {
  char reversed[10];
  uint32_t n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (uint32_t i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

// UTF-16 units as big-endian byte pairs: sixteen units at a time in two
// 16-byte vectors, then eight, then four in a 64-bit word, then one by one (a
// template's pieces are short, too short for the compiler's own vector
// loop to pay for its set-up). Each group is swapped in a local and copied
// whole, so the compiler needs no check that the bytes written overlap the
// units read.
[[gnu::always_inline]] inline void StoreBigEndianUnits(uint8_t* __restrict out, const WCHAR* __restrict text,
                                                       uint32_t n) {
  uint32_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    using Units8 = uint16_t __attribute__((vector_size(16)));
    const WCHAR* const end = text + (n & ~15u);
    for (; text != end; text += 16, out += 32) {
      Units8 low, high;
      std::memcpy(&low, text, 16);
      std::memcpy(&high, text + 8, 16);
      low = (low << 8) | (low >> 8);
      high = (high << 8) | (high >> 8);
      std::memcpy(out, &low, 16);
      std::memcpy(out + 16, &high, 16);
    }
    n &= 15u;
    if (i + 8 <= n) {
      Units8 units;
      std::memcpy(&units, text, 16);
      units = (units << 8) | (units >> 8);
      std::memcpy(out, &units, 16);
      i += 8;
    }
    constexpr uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
    if (i + 4 <= n) {
      uint64_t units;
      std::memcpy(&units, text + i, 8);
      units = ((units & kLowBytes) << 8) | ((units >> 8) & kLowBytes);
      std::memcpy(out + 2 * i, &units, 8);
      i += 4;
    }
  }
  for (; i < n; ++i) {
    uint16_t unit = static_cast<uint16_t>(text[i]);
    if constexpr (std::endian::native == std::endian::little) unit = static_cast<uint16_t>((unit >> 8) | (unit << 8));
    std::memcpy(out + 2 * i, &unit, 2);
  }
}

bool StartsPlaceholder(const WCHAR* p, const WCHAR* end) {
  return end - p >= 3 && p[0] == u'#' && p[1] == u'#' && p[2] == u'#';
}

bool IsHrefPlaceholder(const WCHAR* p, const WCHAR* end) {
  static const char16_t kHref[] = u"###HREF###";
  const uint32_t n = sizeof(kHref) / sizeof(kHref[0]) - 1;
  return static_cast<uint32_t>(end - p) >= n && std::memcmp(p, kHref, n * sizeof(WCHAR)) == 0;
}

}  // namespace

GeneratedPageWriter::GeneratedPageWriter(ViewEnvironment* environment) : environment_(environment) {
  fixUps_.Init();
}

GeneratedPageWriter::~GeneratedPageWriter() { delete Close(); }

void GeneratedPageWriter::Fail() const { failed_ = 1; }

bool GeneratedPageWriter::Open(const WCHAR* path, uint32_t titleByteLength, int32_t codePage) {
  delete Close();
  failed_ = 0;
  finishedRecords_ = 0;
  offset_ = 0;
  fixUps_.Clear();
  fixUpsSorted_ = true;
  fixUpHint_ = 0;
  unreferencedFixUps_ = 0;
  codePage_ = codePage == kGeneratedUtf8 ? kGeneratedUtf8 : kGeneratedUtf16;
  allocationSize_ = kGeneratedRecordBytes + (codePage_ == kGeneratedUtf8 ? kUtf8TrailRoom : 0);
  int32_t error = 0;
  database_ = OpenRecordDatabase(path, create_ != 0 ? kCreateMode : kOpenMode, MakeFourCC("CORV"),
                                 MakeFourCC("BOOK"), &error);
  if (database_ == nullptr || titleByteLength > 0xFFFFu) {
    CloseFailed();
    return true;
  }
  RecordBuffer* header = database_->InsertRecord(0, kGeneratedHeaderBytes + titleByteLength);
  if (header == nullptr) {
    CloseFailed();
    return true;
  }
  std::memset(header->GetWritableData(), 0, kGeneratedHeaderBytes + titleByteLength);
  database_->ReleaseRecord(header, true);
  if (!AppendTextRecord()) {
    CloseFailed();
    return true;
  }
  return false;
}

bool GeneratedPageWriter::AppendTextRecord() {
  record_ = database_->InsertRecord(database_->GetRecordCount(), allocationSize_);
  if (record_ == nullptr) {
    data_ = nullptr;
    Fail();
    return false;
  }
  data_ = record_->GetWritableData();
  offset_ = 0;
  return true;
}

void GeneratedPageWriter::WriteBytes(const uint8_t* bytes, uint32_t byteCount) {
  while (failed_ == 0 && database_ != nullptr && record_ != nullptr && byteCount != 0) {
    uint32_t room = kGeneratedRecordBytes - offset_;
    uint32_t n = byteCount < room ? byteCount : room;
    std::memcpy(data_ + offset_, bytes, n);
    if (previous_ != nullptr) FeedTrailingEntry(data_ + offset_, n);
    offset_ += n;
    bytes += n;
    byteCount -= n;
    if (offset_ < kGeneratedRecordBytes) break;
    // The record is full: it is finished now and the next one made at
    // once, so that a page of exactly one record's text has two.
    uint32_t cut = 0;
    if (codePage_ == kGeneratedUtf8) {
      for (uint32_t back = 1; back <= 3; ++back) {
        const uint8_t b = data_[kGeneratedRecordBytes - back];
        if ((b & 0xC0) == 0x80) continue;
        const uint32_t length = Utf8SequenceLength(b);
        if (length > back) cut = length - back;
        break;
      }
    }
    if (previous_ != nullptr) FinishPreviousRecord(0);
    if (cut != 0) {
      previous_ = record_;
      trailingNeeded_ = cut;
      trailingHave_ = 0;
    } else {
      const uint16_t index = record_->GetRecordIndex();
      database_->ReleaseRecord(record_, true);
      if (!database_->ResizeRecord(index, kGeneratedRecordBytes)) Fail();
    }
    record_ = nullptr;
    ++finishedRecords_;
    if (failed_ == 0) AppendTextRecord();
  }
}

void GeneratedPageWriter::FeedTrailingEntry(const uint8_t* bytes, uint32_t count) {
  uint8_t* tail = previous_->GetWritableData() + kGeneratedRecordBytes;
  while (count != 0 && trailingHave_ < trailingNeeded_) {
    tail[trailingHave_++] = *bytes++;
    --count;
  }
  if (trailingHave_ == trailingNeeded_) FinishPreviousRecord(trailingHave_);
}

void GeneratedPageWriter::FinishPreviousRecord(uint32_t trailingBytes) {
  if (previous_ == nullptr) return;
  uint32_t size = kGeneratedRecordBytes;
  if (trailingBytes != 0) {
    previous_->GetWritableData()[kGeneratedRecordBytes + trailingBytes] = static_cast<uint8_t>(trailingBytes & 0x0F);
    size += trailingBytes + 1;
  }
  const uint16_t index = previous_->GetRecordIndex();
  database_->ReleaseRecord(previous_, true);
  previous_ = nullptr;
  if (!database_->ResizeRecord(index, size)) Fail();
}

// Aligned: the speed of its loop (which the plain text's writing is
// compared with) moved by a third with where the linker happened to place
// it, from one build to the next.
[[gnu::aligned(64)]] void GeneratedPageWriter::WriteWide(const WCHAR* text, uint32_t length) {
  if (codePage_ == kGeneratedUtf16) {
    // Big-endian units straight into the record; a full record is handed
    // to WriteText, which finishes it and makes the next.
    while (length != 0 && failed_ == 0 && record_ != nullptr) {
      const uint32_t room = (kGeneratedRecordBytes - offset_) / 2;
      const uint32_t n = length < room ? length : room;
      if (n == 0) break;
      uint8_t* out = data_ + offset_;
      StoreBigEndianUnits(out, text, n);
      text += n;
      length -= n;
      if (n < room) {
        offset_ += 2 * n;
        break;
      }
      // The last unit goes through WriteText so that the full record is
      // finished there.
      const uint8_t last[2] = {out[2 * (n - 1)], out[2 * (n - 1) + 1]};
      offset_ += 2 * (n - 1);
      WriteText(last, 2);
    }
    return;
  }
  uint8_t chunk[256];
  uint32_t used = 0;
  for (uint32_t i = 0; i < length && failed_ == 0;) {
    if (used + 4 > sizeof(chunk)) {
      WriteText(chunk, used);
      used = 0;
    }
    used += PutUtf8Character(text, length, &i, chunk + used);
  }
  if (used != 0) WriteText(chunk, used);
}

void GeneratedPageWriter::LoadText(uint32_t stringId, SharedWideString* text) const {
  text->Clear();
  if (environment_ != nullptr) {
    environment_->LoadString(text, stringId);
    return;
  }
  const WCHAR* stored = LoadLocalizedString(stringId);
  uint32_t n = 0;
  while (stored != nullptr && stored[n] != 0) ++n;
  if (n != 0 && !text->FromChars(stored, n)) Fail();
}

void GeneratedPageWriter::WriteString(uint32_t stringId) {
  if (failed_ != 0) return;
  SharedWideString text;
  LoadText(stringId, &text);
  if (text.length != 0) WriteWide(text.Chars(), text.length);
}

void GeneratedPageWriter::FillString(uint32_t stringId, const PlaceholderValue* values, uint32_t count) {
  if (failed_ != 0) return;
  SharedWideString text;
  LoadText(stringId, &text);
  FillPlaceholders(text.length == 0 ? u"" : text.Chars(), text.length, values, count);
}

void PageTemplate::Parse(const WCHAR* templateText, uint32_t templateLength) {
  text = templateLength == 0 ? u"" : templateText;
  length = templateLength;
  count = 0;
  const WCHAR* const end = text + length;
  const WCHAR* p = text;
  while (count < kMaxPlaceholderValues + 1) {
    const WCHAR* open = p;
    while (open < end && !StartsPlaceholder(open, end)) ++open;
    const WCHAR* close = open < end ? open + 3 : end;
    while (close < end && !StartsPlaceholder(close, end)) ++close;
    if (open >= end || close >= end) return;
    placeholders[count++] = Placeholder{static_cast<uint32_t>(open - text), static_cast<uint32_t>(close - text),
                                        IsHrefPlaceholder(open, end)};
    p = close + 3;
  }
}

void GeneratedPageWriter::FillPlaceholders(const WCHAR* text, uint32_t length, const PlaceholderValue* values,
                                           uint32_t count) {
  PageTemplate page;
  page.Parse(text, length);
  FillTemplate(page, values, count);
}

// A placeholder's value as text: its own text, the zeros of a link, or the
// decimal digits of its number (none for -1). `digits` holds the digits.
const WCHAR* GeneratedPageWriter::ValueText(const PageTemplate::Placeholder& placeholder,
                                           const PlaceholderValue& value, WCHAR* digits, uint32_t* length) {
  static const char16_t kZeros[] = u"00000000";
  if (placeholder.href) {
    *length = kPlaceholderDigits;
    return kZeros;
  }
  if (value.text != nullptr) {
    *length = value.length;
    return value.text;
  }
  *length = 0;
  if (value.number == -1) return digits;
  char ascii[12];
  uint32_t n = 0;
  uint32_t magnitude = static_cast<uint32_t>(value.number);
  if (value.number < 0) {
    digits[n++] = u'-';
    magnitude = 0u - magnitude;
  }
  const uint32_t d = DecimalDigits(magnitude, ascii);
  for (uint32_t i = 0; i < d; ++i) digits[n++] = static_cast<WCHAR>(ascii[i]);
  *length = n;
  return digits;
}

// The whole filled template straight into the current UTF-16 record when
// it fits there with room to spare (a record that fills is finished by
// WriteText): one pass over its pieces with no call per piece. False, with
// nothing written, when it does not fit or the values do not match the
// placeholders (the piece-by-piece path then writes and fails as it
// must).
bool GeneratedPageWriter::FillTemplateInRecord(const PageTemplate& page, const PlaceholderValue* values,
                                               uint32_t count) {
  if (codePage_ != kGeneratedUtf16 || record_ == nullptr || count != page.count) return false;
  WCHAR digits[kMaxPlaceholderValues][12];
  const WCHAR* texts[kMaxPlaceholderValues];
  uint32_t lengths[kMaxPlaceholderValues];
  uint64_t units = page.length;
  for (uint32_t i = 0; i < count; ++i) {
    const PageTemplate::Placeholder& placeholder = page.placeholders[i];
    if (values[i].encoded != nullptr || values[i].target) return false;  // written piece by piece
    texts[i] = ValueText(placeholder, values[i], digits[i], &lengths[i]);
    units += lengths[i];
    units -= placeholder.close + 3 - placeholder.open;
  }
  if (2 * units >= kGeneratedRecordBytes - offset_) return false;
  // The pieces go through a local pointer, the offset being set once at
  // the end: stores through a byte pointer could otherwise change any
  // field, and the compiler would read them back after every piece.
  uint8_t* const start = data_ + offset_;
  uint8_t* out = start;
  uint32_t p = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const PageTemplate::Placeholder& placeholder = page.placeholders[i];
    StoreBigEndianUnits(out, page.text + p, placeholder.open - p);
    out += 2 * (placeholder.open - p);
    if (placeholder.href) {
      AddReference(values[i].text == nullptr ? values[i].number : -1,
                   Position() + static_cast<int32_t>(out - start));
    }
    StoreBigEndianUnits(out, texts[i], lengths[i]);
    out += 2 * lengths[i];
    p = placeholder.close + 3;
  }
  StoreBigEndianUnits(out, page.text + p, page.length - p);
  out += 2 * (page.length - p);
  offset_ += static_cast<uint32_t>(out - start);
  return true;
}

void GeneratedPageWriter::FillTemplate(const PageTemplate& page, const PlaceholderValue* values, uint32_t count) {
  if (count > kMaxPlaceholderValues) Fail();
  if (failed_ == 0 && FillTemplateInRecord(page, values, count)) return;
  uint32_t p = 0;
  for (uint32_t next = 0; failed_ == 0; ++next) {
    if (next == page.count) {
      WriteWide(page.text + p, page.length - p);
      if (next < count) Fail();  // a value left over
      return;
    }
    const PageTemplate::Placeholder& placeholder = page.placeholders[next];
    WriteWide(page.text + p, placeholder.open - p);
    if (next >= count) {
      Fail();  // a placeholder without a value
      return;
    }
    WritePlaceholderValue(placeholder, values[next]);
    p = placeholder.close + 3;
  }
}

void GeneratedPageWriter::WritePlaceholderValue(const PageTemplate::Placeholder& placeholder,
                                                const PlaceholderValue& value) {
  if (placeholder.href && value.target) {
    uint8_t field[2 * kPlaceholderDigits];
    if (value.number < 0 || value.number > kMaxLinkTarget) {
      Fail();
      return;
    }
    WriteText(field, kPlaceholderDigits * LinkField(static_cast<uint32_t>(value.number), field));
    return;
  }
  if (placeholder.href) AddReference(value.IsNumber() ? value.number : -1, Position());
  if (value.encoded != nullptr && !placeholder.href) {
    WriteText(value.encoded, value.length);
    return;
  }
  WCHAR digits[12];
  uint32_t length = 0;
  const WCHAR* text = ValueText(placeholder, value, digits, &length);
  if (length != 0) WriteWide(text, length);
}

// ---- Encoded templates and texts

// Units in the writer's code page; `out` has room for 2 bytes a unit in
// UTF-16, 3 in UTF-8.
uint32_t GeneratedPageWriter::EncodeUnits(const WCHAR* text, uint32_t length, uint8_t* out) const {
  if (codePage_ == kGeneratedUtf16) {
    StoreBigEndianUnits(out, text, length);
    return 2 * length;
  }
  uint32_t used = 0;
  for (uint32_t i = 0; i < length;) used += PutUtf8Character(text, length, &i, out + used);
  return used;
}

namespace {

using Bytes16 = uint8_t __attribute__((vector_size(16)));

bool IsMarkupSpecial(uint8_t b) { return b == '&' || b == '<' || b == '>'; }

// Nonzero bytes where the byte is 0x80 or above or, with markup, one that
// markup escapes.
template <bool kMarkup>
[[gnu::always_inline]] inline Bytes16 RejectedBytes(Bytes16 bytes) {
  Bytes16 rejected = bytes & 0x80;
  if constexpr (kMarkup) rejected |= reinterpret_cast<Bytes16>((bytes == '&') | (bytes == '<') | (bytes == '>'));
  return rejected;
}

// Sixteen bytes at `text` as big-endian UTF-16 units at `out` (each byte
// after a zero, interleaved in two vectors: the compiler does not find
// this for the plain loop); what of them is rejected goes into *rejected.
template <bool kMarkup>
[[gnu::always_inline]] inline void WidenSixteen(const uint8_t* text, uint8_t* out, Bytes16* rejected) {
  const Bytes16 zeros = {};
  Bytes16 bytes;
  std::memcpy(&bytes, text, 16);
  *rejected |= RejectedBytes<kMarkup>(bytes);
  const Bytes16 low = __builtin_shufflevector(zeros, bytes, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
  const Bytes16 high = __builtin_shufflevector(zeros, bytes, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
  std::memcpy(out, &low, 16);
  std::memcpy(out + 16, &high, 16);
}

// A text of sixteen bytes or more goes sixteen at a time, its last sixteen
// taken again where they overlap the group before (the bytes after the
// text may not be readable); a shorter one byte by byte.
template <bool kMarkup>
bool WidenAscii(const uint8_t* text, uint32_t length, uint8_t* out) {
  Bytes16 rejected = {};
  if (length >= 16) {
    uint32_t i = 0;
    for (; i + 16 <= length; i += 16) WidenSixteen<kMarkup>(text + i, out + 2 * i, &rejected);
    if (i < length) WidenSixteen<kMarkup>(text + length - 16, out + 2 * (length - 16), &rejected);
  } else {
    uint8_t any = 0;
    for (uint32_t i = 0; i < length; ++i) {
      const uint8_t b = text[i];
      any |= b & 0x80;
      if constexpr (kMarkup) any |= IsMarkupSpecial(b) ? 1 : 0;
      out[2 * i] = 0;
      out[2 * i + 1] = b;
    }
    rejected[0] = any;
  }
  uint64_t halves[2];
  std::memcpy(halves, &rejected, 16);
  return (halves[0] | halves[1]) == 0;
}

}  // namespace

uint32_t GeneratedPageWriter::EncodeAsciiInto(const uint8_t* text, uint32_t length, uint8_t* out, bool markup) const {
  if (codePage_ != kGeneratedUtf16) {
    // An ASCII character is its own UTF-8.
    uint8_t any = 0;
    for (uint32_t i = 0; i < length; ++i) {
      any |= text[i] & 0x80;
      if (markup && IsMarkupSpecial(text[i])) any = 1;
    }
    if (any != 0) return kNotAscii;
    if (length != 0) std::memcpy(out, text, length);
    return length;
  }
  const bool plain = markup ? WidenAscii<true>(text, length, out) : WidenAscii<false>(text, length, out);
  return plain ? 2 * length : kNotAscii;
}

// A number's decimal digits in the writer's code page (none for -1); `out`
// has room for 24 bytes.
uint32_t GeneratedPageWriter::EncodeNumber(int32_t number, uint8_t* out) const {
  if (number == -1) return 0;
  char ascii[12];
  uint32_t n = 0;
  uint32_t magnitude = static_cast<uint32_t>(number);
  if (number < 0) {
    ascii[n++] = '-';
    magnitude = 0u - magnitude;
  }
  n += DecimalDigits(magnitude, ascii + n);
  const uint32_t unit = Unit();
  for (uint32_t i = 0; i < n; ++i) {
    if (unit == 2) out[2 * i] = 0;
    out[unit * i + unit - 1] = static_cast<uint8_t>(ascii[i]);
  }
  return unit * n;
}

bool GeneratedPageWriter::Encode(const WCHAR* text, uint32_t length, EncodedText* out) const {
  delete[] out->bytes_;
  out->bytes_ = nullptr;
  out->length_ = 0;
  if (length > 0x3FFFFFFFu) return false;
  // Two bytes a unit in UTF-16, at most three in UTF-8, and the slack a
  // fill may read past them (all set, so that what it reads is defined).
  const size_t room = static_cast<size_t>(EncodedRoom(length)) + kEncodedSlack;
  out->bytes_ = new (std::nothrow) uint8_t[room];
  if (out->bytes_ == nullptr) return false;
  std::memset(out->bytes_, 0, room);
  out->length_ = EncodeUnits(text, length, out->bytes_);
  return true;
}

namespace {

// A link's field before its patch: eight zeros in each code page.
const uint8_t kZerosUtf16[] = {0, '0', 0, '0', 0, '0', 0, '0', 0, '0', 0, '0', 0, '0', 0, '0'};
const uint8_t kZerosUtf8[] = {'0', '0', '0', '0', '0', '0', '0', '0'};
}  // namespace

bool GeneratedPageWriter::EncodeTemplate(const PageTemplate& page, EncodedTemplate* out) const {
  // The pieces are the template less its placeholders, each encoded on its
  // own as WriteWide writes it, with a link's zeros where its placeholder
  // stood. The zeros are no longer than the "###HREF###" they replace, so
  // the template's own room holds them.
  out->count = 0;
  if (!Encode(page.text, page.length, &out->bytes)) return false;
  uint8_t* bytes = out->bytes.bytes_;
  uint32_t used = 0;
  uint32_t p = 0;
  for (uint32_t i = 0; i < page.count; ++i) {
    const PageTemplate::Placeholder& placeholder = page.placeholders[i];
    used += EncodeUnits(page.text + p, placeholder.open - p, bytes + used);
    out->hole[i] = used;
    out->href[i] = placeholder.href;
    if (placeholder.href) {
      const uint32_t n = kPlaceholderDigits * Unit();
      std::memcpy(bytes + used, codePage_ == kGeneratedUtf16 ? kZerosUtf16 : kZerosUtf8, n);
      used += n;
    }
    p = placeholder.close + 3;
  }
  used += EncodeUnits(page.text + p, page.length - p, bytes + used);
  out->bytes.length_ = used;
  out->count = page.count;
  return true;
}

// The filled template's bytes from `start` on, its values being bytes or
// numbers: one pass of copies. A copy of n bytes goes on only while
// out + n stays at `limit` (a block may spill kEncodedSlack bytes past
// it). Each link's key and offset from `start` go into the link arrays.
// The bytes written, or kNoFill when they do not fit or a value is a text
// to convert (the piece-by-piece path then writes it).
// Inline in FillTemplate, its only caller: fills are short, and the call's
// own cost (saving and restoring registers) was some 4 % of theirs.
[[gnu::always_inline]] inline uint32_t GeneratedPageWriter::FillEncodedBytes(const EncodedTemplate& page,
                                                                             const PlaceholderValue* values,
                                                                             uint8_t* start, const uint8_t* limit,
                                                                             FillLinks* links) const {
  if (start > limit) return kNoFill;
  uint8_t* out = start;
  const uint8_t* const pieces = page.bytes.Bytes();
  uint32_t from = 0;
  links->count = 0;
  for (uint32_t i = 0; i < page.count; ++i) {
    const uint32_t hole = page.hole[i];
    const PlaceholderValue& value = values[i];
    if (page.href[i]) {
      // Its zeros start the next run.
      links->keys[links->count] = value.IsNumber() ? value.number : -1;
      links->known[links->count] = value.target;
      links->offsets[links->count++] = static_cast<uint32_t>(out - start) + (hole - from);
      continue;
    }
    const uint32_t run = hole - from;
    if (run > static_cast<size_t>(limit - out)) return kNoFill;
    CopyPadded(out, pieces + from, run);
    out += run;
    from = hole;
    const uint32_t n = value.length;
    if (value.encoded != nullptr) {
      if (n > static_cast<size_t>(limit - out)) return kNoFill;
      if (value.padded) {
        CopyPadded(out, value.encoded, n);
      } else {
        std::memcpy(out, value.encoded, n);
      }
      out += n;
    } else if (value.text == nullptr) {
      uint8_t digits[24];
      const uint32_t d = EncodeNumber(value.number, digits);
      if (d > static_cast<size_t>(limit - out)) return kNoFill;
      std::memcpy(out, digits, d);
      out += d;
    } else {
      return kNoFill;
    }
  }
  const uint32_t last = page.bytes.Length() - from;
  if (last > static_cast<size_t>(limit - out)) return kNoFill;
  CopyPadded(out, pieces + from, last);
  out += last;
  return static_cast<uint32_t>(out - start);
}

// A fill is written in one of three ways. Most often straight into the
// current record, one pass of copies, when it ends kEncodedSlack bytes
// before the record's end (room for the copies' spill; a record that fills
// is finished by WriteText): bytes past the offset are not text until the
// offset moves over them, so a fill that does not fit leaves nothing
// behind. One that does not fit (near or across the record's end) is made
// in a buffer of its own and written with WriteText. A fill with a text to
// convert, or larger than that buffer, goes piece by piece.
void GeneratedPageWriter::FillTemplate(const EncodedTemplate& page, const PlaceholderValue* values,
                                       uint32_t count) {
  if (count > kMaxPlaceholderValues) Fail();
  if (failed_ == 0 && count == page.count && record_ != nullptr) {
    FillLinks links;
    uint32_t n = kNoFill;
    const int32_t position = Position();
    if (previous_ == nullptr) {
      n = FillEncodedBytes(page, values, data_ + offset_, data_ + kGeneratedRecordBytes - kEncodedSlack, &links);
      if (n != kNoFill) offset_ += n;
    }
    uint8_t staged[kStagedFillBytes + kEncodedSlack];
    const bool inRecord = n != kNoFill;
    if (!inRecord) n = FillEncodedBytes(page, values, staged, staged + kStagedFillBytes, &links);
    if (n != kNoFill) {
      if (!WriteKnownLinks(links, inRecord ? data_ + offset_ - n : staged)) {
        if (inRecord) offset_ -= n;  // nothing of the fill stays
        Fail();
        return;
      }
      for (uint32_t i = 0; i < links.count; ++i) {
        if (!links.known[i]) AddReference(links.keys[i], position + static_cast<int32_t>(links.offsets[i]));
      }
      if (!inRecord) WriteText(staged, n);
      return;
    }
  }
  const uint8_t* const pieces = page.bytes.Bytes();
  uint32_t from = 0;
  for (uint32_t next = 0; failed_ == 0; ++next) {
    const uint32_t hole = next == page.count ? page.bytes.Length() : page.hole[next];
    WriteText(pieces + from, hole - from);
    from = hole;
    if (next == page.count) {
      if (next < count) Fail();  // a value left over
      return;
    }
    if (next >= count) {
      Fail();  // a placeholder without a value
      return;
    }
    const PlaceholderValue& value = values[next];
    if (page.href[next] && value.target) {
      // Its field in place of its zeros.
      uint8_t field[2 * kPlaceholderDigits];
      if (value.number < 0 || value.number > kMaxLinkTarget) {
        Fail();
        return;
      }
      const uint32_t unit = LinkField(static_cast<uint32_t>(value.number), field);
      WriteText(field, kPlaceholderDigits * unit);
      from = hole + kPlaceholderDigits * unit;
    } else if (page.href[next]) {
      // Its zeros start the next run.
      AddReference(value.IsNumber() ? value.number : -1, Position());
    } else if (value.encoded != nullptr) {
      WriteText(value.encoded, value.length);
    } else if (value.text != nullptr) {
      WriteWide(value.text, value.length);
    } else {
      uint8_t digits[24];
      WriteText(digits, EncodeNumber(value.number, digits));
    }
  }
}

bool GeneratedPageWriter::WriteKnownLinks(const FillLinks& links, uint8_t* start) const {
  for (uint32_t i = 0; i < links.count; ++i) {
    if (!links.known[i]) continue;
    if (links.keys[i] < 0 || links.keys[i] > kMaxLinkTarget) return false;
    uint8_t field[2 * kPlaceholderDigits];
    const uint32_t unit = LinkField(static_cast<uint32_t>(links.keys[i]), field);
    std::memcpy(start + links.offsets[i], field, kPlaceholderDigits * unit);
  }
  return true;
}

// The first fix-up of the key: by binary search while the list is in key
// order (the pages add their links in key order), else by a walk. Count()
// when there is none.
uint32_t GeneratedPageWriter::FirstFixUpOf(int32_t key) const {
  const uint32_t count = fixUps_.Count();
  if (!fixUpsSorted_) {
    for (uint32_t i = 0; i < count; ++i)
      if (fixUps_.At(i)->key == key) return i;
    return count;
  }
  // A page sets its anchors in key order: the entries of the key are most
  // often those just past the last key's, where the last look-up ended.
  const uint32_t hint = fixUpHint_;
  if (hint <= count && (hint == 0 || fixUps_.At(hint - 1)->key < key) &&
      (hint == count || fixUps_.At(hint)->key >= key)) {
    return hint < count && fixUps_.At(hint)->key == key ? hint : count;
  }
  uint32_t low = 0, high = count;
  while (low < high) {
    const uint32_t middle = low + (high - low) / 2;
    if (fixUps_.At(middle)->key < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low < count && fixUps_.At(low)->key == key ? low : count;
}

bool GeneratedPageWriter::AppendFixUp(const FixUp& item) {
  const uint32_t count = fixUps_.Count();
  if (count != 0 && fixUps_.At(count - 1)->key > item.key) fixUpsSorted_ = false;
  if (fixUps_.Append(item) < 0) return false;
  if (item.reference == -1) ++unreferencedFixUps_;
  return true;
}

void GeneratedPageWriter::SetAnchor(int32_t key) {
  if (failed_ != 0) return;
  const int32_t position = Position();
  bool found = false;
  // In key order the entries of a key are together; otherwise every one is
  // looked at.
  for (uint32_t i = FirstFixUpOf(key); i < fixUps_.Count(); ++i) {
    FixUp* item = fixUps_.At(i);
    if (item->key != key) {
      if (fixUpsSorted_) break;
      continue;
    }
    if (item->target != -1) {
      Fail();  // a repeated anchor
      return;
    }
    item->target = position;
    found = true;
    fixUpHint_ = i + 1;
  }
  if (!found && !AppendFixUp(FixUp{-1, key, position})) Fail();
}

void GeneratedPageWriter::AddReference(int32_t key, int32_t position) {
  if (failed_ != 0) return;
  // Only an anchor set before its links leaves an entry without a
  // reference for a link to take.
  if (unreferencedFixUps_ != 0) {
    for (uint32_t i = FirstFixUpOf(key); i < fixUps_.Count(); ++i) {
      FixUp* item = fixUps_.At(i);
      if (item->key != key) {
        if (fixUpsSorted_) break;
        continue;
      }
      if (item->reference == -1) {
        item->reference = position;
        if (position != -1) --unreferencedFixUps_;
        return;
      }
    }
  }
  if (!AppendFixUp(FixUp{position, key, -1})) Fail();
}

bool GeneratedPageWriter::FinishCurrentRecord() {
  if (previous_ != nullptr) FinishPreviousRecord(0);  // the page ended inside the cut character
  if (record_ == nullptr) return false;
  const uint16_t index = record_->GetRecordIndex();
  database_->ReleaseRecord(record_, true);
  record_ = nullptr;
  data_ = nullptr;
  if (offset_ == 0 && finishedRecords_ != 0) return database_->DeleteRecord(index);
  if (!database_->ResizeRecord(index, offset_)) return false;
  ++finishedRecords_;
  offset_ = 0;
  return true;
}

bool GeneratedPageWriter::PatchDigits(int32_t position, int32_t value, LockedTextRecord* locked) {
  if (value < 0 || value > kMaxLinkTarget) return false;  // more digits than the field holds
  // The field goes in as few runs as the record ends allow: a field past a
  // record's end goes on at the start of the next record.
  uint8_t field[2 * kPlaceholderDigits];
  const uint32_t unit = LinkField(static_cast<uint32_t>(value), field);
  uint64_t at = static_cast<uint32_t>(position);
  const uint8_t* from = field;
  uint32_t left = kPlaceholderDigits * unit;
  while (left != 0) {
    const uint64_t record = at / kGeneratedRecordBytes + 1;
    if (record > finishedRecords_) return false;
    if (locked->buffer == nullptr || record != locked->record) {
      ReleaseLocked(locked);
      locked->buffer = database_->LockRecord(static_cast<uint16_t>(record), true);
      locked->record = record;
      if (locked->buffer == nullptr) return false;
      locked->data = locked->buffer->GetWritableData();
      locked->size = locked->buffer->GetSize();
    }
    const uint32_t offset = static_cast<uint32_t>(at % kGeneratedRecordBytes);
    const uint32_t room = kGeneratedRecordBytes - offset;
    const uint32_t run = left < room ? left : room;
    if (locked->data == nullptr || offset + run > locked->size) return false;
    // A whole field, most often: a copy of a size the compiler knows.
    if (run == 2 * kPlaceholderDigits) {
      std::memcpy(locked->data + offset, from, 2 * kPlaceholderDigits);
    } else {
      std::memcpy(locked->data + offset, from, run);
    }
    at += run;
    from += run;
    left -= run;
  }
  return true;
}

void GeneratedPageWriter::ReleaseLocked(LockedTextRecord* locked) {
  if (locked->buffer != nullptr) database_->ReleaseRecord(locked->buffer, true);
  locked->buffer = nullptr;
}

// The links are patched in the order they were written, so that most
// follow the one before in the same record: that record stays locked.
bool GeneratedPageWriter::PatchFixUps() {
  LockedTextRecord locked;
  bool ok = true;
  for (uint32_t i = 0; i < fixUps_.Count() && ok; ++i) {
    const FixUp& item = *fixUps_.At(i);
    if (item.reference == -1) continue;  // an anchor nothing links to
    // A link whose anchor was never set would point nowhere.
    ok = item.target >= 0 && PatchDigits(item.reference, item.target, &locked);
  }
  ReleaseLocked(&locked);
  return ok;
}

bool GeneratedPageWriter::WriteHeader(uint32_t pageType, int32_t codePage, uint32_t textLength, uint32_t uniqueId, const uint8_t* title,
                                      uint32_t titleByteLength) {
  RecordBuffer* buffer = database_->LockRecord(0, true);
  if (buffer == nullptr) return false;
  if (buffer->GetSize() != kGeneratedHeaderBytes + titleByteLength) {
    database_->ReleaseRecord(buffer, false);
    if (!database_->ResizeRecord(0, kGeneratedHeaderBytes + titleByteLength)) return false;
    buffer = database_->LockRecord(0, true);
    if (buffer == nullptr) return false;
  }
  uint8_t* h = buffer->GetWritableData();
  std::memset(h, 0, kGeneratedHeaderBytes);
  PutBig16(h + 0, 1);  // no compression
  PutBig32(h + 4, textLength);
  PutBig16(h + 8, finishedRecords_);
  PutBig16(h + 10, kGeneratedRecordBytes);  // bytes of text per record
  std::memcpy(h + 16, "CORV", 4);
  PutBig32(h + 20, kHeaderLength);
  PutBig32(h + 24, pageType);
  PutBig32(h + 28, static_cast<uint32_t>(codePage));
  PutBig32(h + 32, uniqueId);
  PutBig32(h + 36, 4);
  for (uint32_t i = 0; i < 10; ++i) PutBig32(h + 40 + 4 * i, kNoValue);
  PutBig32(h + 84, titleByteLength != 0 ? kGeneratedHeaderBytes : kNoValue);
  PutBig32(h + 88, titleByteLength);
  PutBig32(h + 104, 1);
  PutBig32(h + 164, kNoValue);
  PutBig32(h + 168, kNoValue);
  PutBig32(h + 192, kNoValue);
  PutBig32(h + 196, 1);
  if (titleByteLength != 0) std::memcpy(h + kGeneratedHeaderBytes, title, titleByteLength);
  database_->ReleaseRecord(buffer, true);
  return true;
}

bool GeneratedPageWriter::Finish(uint32_t pageType, int32_t codePage, int64_t uniqueId, const uint8_t* title,
                                 uint32_t titleByteLength) {
  if (database_ == nullptr) return true;
  if (title == nullptr) titleByteLength = 0;
  const uint32_t textLength = static_cast<uint32_t>(Position());
  if (failed_ != 0 || !FinishCurrentRecord() || !PatchFixUps() || titleByteLength > 0xFFFFu ||
      !WriteHeader(pageType, codePage, textLength, uniqueId == -1 ? random_.Next() : static_cast<uint32_t>(uniqueId), title,
                   titleByteLength)) {
    CloseFailed();
    return true;
  }
  return false;
}

void GeneratedPageWriter::CloseFailed() {
  Fail();
  delete Close();
}

PalmDatabase* GeneratedPageWriter::Close() {
  if (database_ == nullptr) return nullptr;
  if (previous_ != nullptr) FinishPreviousRecord(0);
  if (record_ != nullptr) {
    const uint16_t index = record_->GetRecordIndex();
    database_->ReleaseRecord(record_, true);
    record_ = nullptr;
    data_ = nullptr;
    database_->ResizeRecord(index, offset_);
  }
  PalmDatabase* out = database_;
  database_ = nullptr;
  return out;
}
