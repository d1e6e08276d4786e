// Judging a Palm Doc's text as UTF-8, and the characters its records cut.
#include "storage/books/palm_doc_encoding.h"

#include <cstring>

#include "platform/memory/allocator.h"
#include "storage/books/book_header.h"
#include "storage/compression/palmdoc.h"
#include "storage/container/palm_database.h"
#include "storage/container/record_buffer.h"
#include "storage/documents/text_encoding_detect.h"

namespace {

// As much text as a text file's check reads.
constexpr uint32_t kCheckedTextBytes = 1u << 20;

}  // namespace

bool DecodePalmDocRecord(PalmDatabase* store, const BookHeader& header, uint32_t record, uint8_t* out,
                         uint32_t capacity, uint32_t* length) {
  *length = 0;
  if (store == nullptr || record == 0 || record > header.textRecordCount || record > 0xFFFFu) return false;
  RecordBuffer* source = store->LockRecord(static_cast<uint16_t>(record), false);
  if (source == nullptr) return false;
  const uint8_t* input = source->GetData();
  const uint32_t size = source->GetSize();
  bool ok = input != nullptr || size == 0;
  if (ok && header.compression == kCompressionPalmDoc) {
    ok = DecodePalmDoc(input, size, out, capacity, length) == PalmDocResult::kOk;
  } else if (ok && header.compression == kCompressionNone) {
    ok = size <= capacity;
    if (ok && size != 0) std::memcpy(out, input, size);
    if (ok) *length = size;
  } else {
    ok = false;
  }
  store->ReleaseRecord(source, false);
  return ok;
}

bool PalmDocTextLooksLikeUtf8(PalmDatabase* store, const BookHeader& header) {
  if (header.hasNativeHeader || header.textRecordSize == 0) return false;
  if (header.compression != kCompressionNone && header.compression != kCompressionPalmDoc) return false;
  uint8_t* text = static_cast<uint8_t*>(DeviceAlloc(header.textRecordSize));
  if (text == nullptr) return false;
  Utf8Validator validator;
  uint32_t seen = 0;
  uint32_t record = 1;
  bool readable = true;
  // A first megabyte of plain ASCII says nothing either way (a long
  // English book whose accents come later), nor do curly quotes pasted into
  // it from a code page: the records after it are read up to the one that
  // holds the first well-formed sequence or code-page letter.
  for (; record <= header.textRecordCount && (seen < kCheckedTextBytes || !validator.SawTellingByte()); ++record) {
    uint32_t length = 0;
    if (!DecodePalmDocRecord(store, header, record, text, header.textRecordSize, &length)) {
      readable = false;
      break;
    }
    seen += length;
    validator.Feed(text, length);
    if (validator.PlainlyNotUtf8()) break;
  }
  DeviceFree(text);
  // A damaged record leaves the text in the device's code page, as before.
  if (!readable) return false;
  return validator.MostlyUtf8(record <= header.textRecordCount);
}

uint32_t Utf8BytesTakenByRecordBefore(PalmDatabase* store, const BookHeader& header, uint32_t record,
                                      const uint8_t* text, uint32_t length) {
  if (record <= 1 || length == 0 || text[0] < 0x80 || text[0] > 0xBF || header.textRecordSize == 0) return 0;
  uint8_t* before = static_cast<uint8_t*>(DeviceAlloc(header.textRecordSize));
  if (before == nullptr) return 0;
  uint32_t beforeLength = 0;
  uint32_t missing = 0;
  // A damaged record before took nothing: it is not read.
  if (DecodePalmDocRecord(store, header, record - 1, before, header.textRecordSize, &beforeLength)) {
    missing = Utf8BytesMissingAtEnd(before, beforeLength);
  }
  DeviceFree(before);
  uint32_t taken = 0;
  while (taken < missing && taken < length && text[taken] >= 0x80 && text[taken] <= 0xBF) ++taken;
  return taken;
}

uint32_t Utf8BytesMissingAtEnd(const uint8_t* text, uint32_t length) {
  // The last lead byte within the last three bytes, and how many bytes its
  // character takes.
  uint32_t back = 0;
  while (back < 3 && back < length) {
    const uint8_t b = text[length - 1 - back];
    if (b < 0x80) return 0;
    if (b >= 0xC0) {
      const uint32_t size = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      const uint32_t have = back + 1;
      return size > have ? size - have : 0;
    }
    ++back;
  }
  return 0;
}
