// The library's look at a book's record 0, and decoding stored names.
#include "storage/books/book_header_summary.h"

#include <cstring>

#include "foundation/code_pages/code_page.h"
#include "foundation/files/file_mode.h"
#include "foundation/files/file_stream.h"
#include "foundation/streams/byte_order.h"
#include "platform/files/files.h"
#include "platform/memory/allocator.h"
#include "storage/books/book_header.h"
#include "storage/container/palm_database.h"
#include "storage/container/palm_database_layout.h"
#include "storage/documents/text_encoding_detect.h"

bool DecodeBookText(const uint8_t* bytes, uint32_t length, int32_t codePage, SharedWideString* out) {
  out->Clear();
  if (length == 0) return true;
  const uint32_t capacity = 2 * length + 2;
  WCHAR* units = static_cast<WCHAR*>(DeviceAlloc(capacity));
  if (units == nullptr) return false;
  uint32_t produced = capacity;
  bool ok = true;
  if (codePage == kCodePageUtf16) {
    produced = length & ~1u;
    for (uint32_t i = 0; i < produced; i += 2) units[i / 2] = LoadU16BE(bytes + i);
  } else if (codePage == kCodePageUtf8) {
    ok = ConvertFromUtf8(bytes, length, kCodePageUtf16, units, &produced, nullptr) == kConvertOk;
  } else {
    ok = MultiByteToWide(bytes, length, codePage, units, &produced) == kConvertOk;
  }
  if (ok) ok = out->FromChars(units, produced / 2);
  DeviceFree(units);
  return ok;
}

bool DecodeDatabaseName(const uint8_t* bytes, uint32_t length, SharedWideString* name) {
  // A sequence cut where a full name (31 bytes and its NUL, or 32) ends is
  // left out: the bytes before it are the name a tool could store.
  uint32_t whole = length;
  uint32_t back = 0;
  while (back < 3 && back < whole && (bytes[whole - 1 - back] & 0xC0) == 0x80) ++back;
  if (length >= 31 && back < whole && bytes[whole - 1 - back] >= 0xC0) {
    const uint8_t lead = bytes[whole - 1 - back];
    const uint32_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (back + 1 < needed) whole -= back + 1;
  }
  Utf8Validator utf8;
  utf8.Feed(bytes, whole);
  if (utf8.LooksLikeUtf8(false) && DecodeBookText(bytes, whole, kCodePageUtf8, name)) return true;
  return name->FromLatin1(bytes, length);
}

namespace {

// Parses record 0; the full name is decoded while the record is held.
bool ReadSummary(PalmDatabase* store, BookHeader* header, SharedWideString* fullName) {
  if (store == nullptr) return false;
  RecordBuffer* record0 = store->LockRecord(0, false);
  if (record0 == nullptr) return false;
  const uint8_t* bytes = record0->GetData();
  const int32_t code = ParseBookRecord0(store->Header().type, store->Header().creator, bytes, record0->GetSize(),
                                        store->GetRecordCount(), header);
  bool ok = code == kBookOk;
  if (ok && header->fullNameLength != 0) {
    const int32_t cp = header->sourceCodePage == -1 ? kCodePage1252 : header->sourceCodePage;
    if (!DecodeBookText(bytes + header->fullNameOffset, header->fullNameLength, cp, fullName)) fullName->Clear();
  }
  store->ReleaseRecord(record0, false);
  return ok;
}

bool DatabaseName(const char* stored, SharedWideString* name) {
  return DecodeDatabaseName(reinterpret_cast<const uint8_t*>(stored), static_cast<uint32_t>(strnlen(stored, 32)),
                            name);
}

bool DatabaseName(PalmDatabase* store, SharedWideString* name) { return DatabaseName(store->GetName(), name); }

// The header fields the library keeps, from a parsed record 0.
void TakeSummary(const BookHeader& header, BookHeaderSummary* summary) {
  summary->bookType = header.bookType;
  summary->codePage = header.sourceCodePage;
  summary->textLength = header.textLength;
  summary->language = header.language;
  summary->mainIndexRecord = header.specialRecords[0];
  if (header.specialRecords[0] == kNoRecord16) {
    summary->languagePair = 0xFFFF;
  } else if (static_cast<int32_t>(header.inputLanguage) >= 0) {
    summary->languagePair =
        static_cast<uint16_t>(((header.inputLanguage & 0x3FF) << 8) | (header.outputLanguage & 0x3FF));
  } else {
    summary->languagePair = 0;
  }
}

// `n` bytes at `offset` of the file, all of them or false.
bool ReadAt(FileStream* file, uint32_t offset, uint8_t* into, uint32_t n) {
  if (n == 0) return true;
  if (offset > 0x7FFFFFFFu || file->Seek(static_cast<int32_t>(offset), FILE_BEGIN) != offset) return false;
  return file->Read(into, n) == n;
}

// The first bytes of a book, read at once: the head, the entry table and
// record 0 of most books lie in them, so that one read takes all three.
constexpr uint32_t kHeadFirstReadBytes = 4096;

// `n` bytes at `offset`: from the first bytes read when they hold them,
// else read from the file; all of them or false.
bool TakeAt(FileStream* file, const uint8_t* first, uint32_t firstBytes, uint32_t offset, uint8_t* into,
            uint32_t n) {
  if (n == 0) return true;
  if (offset <= firstBytes && n <= firstBytes - offset) {
    std::memcpy(into, first + offset, n);
    return true;
  }
  return ReadAt(file, offset, into, n);
}

// A buffer of the device's heap, freed with its owner.
class HeapBytes {
 public:
  explicit HeapBytes(uint32_t n) : bytes_(static_cast<uint8_t*>(DeviceAlloc(n == 0 ? 1 : n))) {}
  ~HeapBytes() { DeviceFree(bytes_); }
  HeapBytes(const HeapBytes&) = delete;
  HeapBytes& operator=(const HeapBytes&) = delete;
  uint8_t* Get() const { return bytes_; }

 private:
  uint8_t* bytes_;
};

}  // namespace

bool PeekBookTitle(PalmDatabase* store, uint32_t* bookType, int32_t* codePage, SharedWideString* name) {
  BookHeader header;
  SharedWideString fullName;
  if (!ReadSummary(store, &header, &fullName)) return true;
  if (bookType != nullptr) *bookType = header.bookType;
  if (codePage != nullptr) *codePage = header.sourceCodePage;
  if (name != nullptr) {
    if (fullName.length != 0) {
      *name = fullName;
    } else if (!DatabaseName(store, name)) {
      return true;
    }
  }
  return false;
}

bool ReadBookHeaderSummary(PalmDatabase* store, BookHeaderSummary* summary) {
  BookHeader header;
  if (!ReadSummary(store, &header, &summary->fullName)) return true;
  TakeSummary(header, summary);
  return !DatabaseName(store, &summary->databaseName);
}

bool ReadBookHeaderSummaryOfFile(const WCHAR* path, const uint64_t* listedSize, BookHeaderSummary* summary) {
  FileStream file;
  if (path == nullptr || !file.Open(path, kFileModeReadShared, kFileAttributeArgNormal)) return true;
  uint64_t size = listedSize != nullptr ? *listedSize : file.Size();
  // As the mapped container: a file of 4 GB or more is not opened.
  if (size > 0xFFFFFFFFu || size < kPalmHeadSize) return true;
  const auto fileSize = static_cast<uint32_t>(size);
  // The file is read from its start as it was opened.
  uint8_t first[kHeadFirstReadBytes];
  const uint32_t firstBytes = file.Read(first, fileSize < kHeadFirstReadBytes ? fileSize : kHeadFirstReadBytes);
  uint8_t head[kPalmHeadSize];
  if (!TakeAt(&file, first, firstBytes, 0, head, kPalmHeadSize)) return true;
  const uint16_t count = LoadU16BE(head + kPalmCountOffset);
  if (!PalmEntriesFit(count, fileSize) || count == 0) return true;
  // The whole entry table is checked, as the container's open checks it.
  HeapBytes entries(kPalmEntrySize * count);
  if (entries.Get() == nullptr ||
      !TakeAt(&file, first, firstBytes, kPalmHeadSize, entries.Get(), kPalmEntrySize * count) ||
      !CheckPalmEntries(entries.Get(), count, fileSize))
    return true;
  PalmDatabaseHeader palm;
  DecodePalmHeader(head, &palm);
  const uint32_t offset = PalmEntryOffset(entries.Get());
  const uint32_t end = count == 1 ? fileSize : PalmEntryOffset(entries.Get() + kPalmEntrySize);
  uint32_t length = 0;
  if (!PalmRecordLength(offset, end, fileSize, &length)) return true;
  HeapBytes record0(length);
  if (record0.Get() == nullptr || !TakeAt(&file, first, firstBytes, offset, record0.Get(), length)) return true;
  BookHeader header;
  if (ParseBookRecord0(palm.type, palm.creator, record0.Get(), length, count, &header) != kBookOk) return true;
  if (header.fullNameLength != 0) {
    const int32_t cp = header.sourceCodePage == -1 ? kCodePage1252 : header.sourceCodePage;
    if (!DecodeBookText(record0.Get() + header.fullNameOffset, header.fullNameLength, cp, &summary->fullName))
      summary->fullName.Clear();
  }
  TakeSummary(header, summary);
  return !DatabaseName(palm.name, &summary->databaseName);
}
