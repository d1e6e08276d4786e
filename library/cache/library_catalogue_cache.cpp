// Reading and writing the library's cache file.
#include "library/cache/library_catalogue_cache.h"

#include <cstring>

#include "app/environment/app_environment.h"
#include "browser/loader/book_entry.h"
#include "foundation/streams/byte_order.h"
#include "library/catalogue/book_catalogue.h"
#include "platform/memory/allocator.h"
#include "storage/container/palm_database_layout.h"
#include "storage/container/record_buffer.h"
#include "storage/container/stream_factory.h"

namespace {

constexpr uint32_t kType = MakeFourCC("CORV");
constexpr uint32_t kCreator = MakeFourCC("VRCA");
constexpr uint32_t kHeaderTag = MakeFourCC("VRCA");
constexpr uint32_t kDataTag = MakeFourCC("DATA");
constexpr uint32_t kBookTag = MakeFourCC("BOOK");
constexpr uint32_t kHeaderLength = 20;
// Read-only with the records loaded; writable, created anew.
constexpr uint32_t kReadMode = 297;
constexpr uint32_t kWriteMode = 791;
constexpr char kDatabaseName[] = "CorvellineCache.qvr";

uint32_t Padded(uint32_t n) { return (n + 3u) & ~3u; }

// The payload of a tagged record (behind tag and length) with its stored
// length, when the record carries the tag and holds what it says.
const uint8_t* TaggedPayload(const RecordBuffer* buffer, uint32_t tag, uint32_t* length) {
  *length = 0;
  if (buffer == nullptr || buffer->GetSize() < kRecordHeadSize) return nullptr;
  const uint8_t* data = buffer->GetData();
  if (data == nullptr || LoadU32BE(data) != tag) return nullptr;
  const uint32_t stored = LoadU32BE(data + 4);
  if (stored > buffer->GetSize() - kRecordHeadSize) return nullptr;
  *length = stored;
  return data + kRecordHeadSize;
}

// One tagged record being built: the head, then the payload.
struct RecordBytes {
  uint8_t* bytes = nullptr;
  uint32_t length = 0;  // payload bytes used (a multiple of 4)
  uint32_t capacity = 0;
};

bool Reserve(RecordBytes* record, uint32_t payload) {
  if (kRecordHeadSize + payload <= record->capacity) return true;
  uint32_t capacity = record->capacity < 256 ? 256 : record->capacity;
  while (capacity < kRecordHeadSize + payload) capacity *= 2;
  auto* grown = static_cast<uint8_t*>(DeviceRealloc(record->bytes, capacity));
  if (grown == nullptr) return false;
  record->bytes = grown;
  record->capacity = capacity;
  return true;
}

// Appends n bytes (then zeroes to a multiple of 4); the offset they start at.
bool Append(RecordBytes* record, const void* bytes, uint32_t n, uint32_t* offset) {
  const uint32_t padded = Padded(n);
  if (!Reserve(record, record->length + padded)) return false;
  uint8_t* at = record->bytes + kRecordHeadSize + record->length;
  if (n != 0) std::memcpy(at, bytes, n);
  std::memset(at + n, 0, padded - n);
  *offset = record->length;
  record->length += padded;
  return true;
}

// The strings of one book, serialised big-endian, each in its own buffer.
struct SerialisedString {
  uint8_t* bytes = nullptr;
  uint32_t length = 0;
  ~SerialisedString() { DeviceFree(bytes); }
};

bool Serialise(const SharedWideString& text, SerialisedString* out) {
  EncodedString encoded;
  if (!text.ToEncodedString(&encoded)) return false;
  encoded.SelectAll();
  if (!encoded.IsOk()) return false;
  uint32_t size = 0;
  encoded.Serialize(nullptr, &size, true);
  out->bytes = static_cast<uint8_t*>(DeviceAlloc(size != 0 ? size : 1));
  if (out->bytes == nullptr) return false;
  uint32_t written = 0;
  encoded.Serialize(out->bytes, &written, true);
  out->length = written;
  return written == size;
}

bool JoinCategories(const BookEntry& entry, SharedWideString* joined) {
  joined->Clear();
  for (uint32_t i = 0; i < entry.CategoryCount(); ++i) {
    if (i != 0 && !joined->AppendChars(u"\0", 1)) return false;
    if (!joined->Append(entry.CategoryAt(i))) return false;
  }
  return true;
}

// The pool being written: finished records and the current one.
class PoolWriter {
 public:
  ~PoolWriter() {
    for (uint32_t i = 0; i < records_.Count(); ++i) DeviceFree(records_[i].bytes);
  }
  // Room for `padded` bytes in the current record, a new one started when
  // it would pass the limit; false when memory runs out.
  bool MakeRoom(uint32_t padded) {
    if (records_.Count() != 0 && Current().length + padded <= LibraryCatalogueCache::kMaxPoolPayload) return true;
    if (records_.Count() + 2 > kPalmMaxRecords) return false;
    return records_.Append(RecordBytes()) >= 0;
  }
  RecordBytes& Current() { return records_[records_.Count() - 1]; }
  // The record index (2..) of the current record.
  uint32_t CurrentIndex() const { return records_.Count() + 1; }
  uint32_t Count() const { return records_.Count(); }
  RecordBytes& At(uint32_t i) { return records_[i]; }

 private:
  SegmentedTypedArray<RecordBytes> records_;
};

void StoreReference(uint8_t* at, uint32_t record, uint32_t offset, uint32_t length) {
  StoreU16BE(at, record);
  StoreU16BE(at + 2, offset);
  StoreU16BE(at + 4, length);
  StoreU16BE(at + 6, 0xFFFF);
}

// Writes one book: its five strings and its "BOOK" record into the pool,
// its reference into the index. False only when memory ran out; a book
// whose strings cannot fit a pool record is skipped (*written false).
bool WriteBook(const BookEntry& entry, PoolWriter* pool, RecordBytes* index, bool* written) {
  *written = false;
  SharedWideString joined;
  if (!JoinCategories(entry, &joined)) return false;
  const SharedWideString* texts[5] = {&entry.Path(), &entry.Title(), &entry.DatabaseName(), &entry.Author(), &joined};
  SerialisedString strings[5];
  for (uint32_t i = 0; i < 5; ++i) {
    if (!Serialise(*texts[i], &strings[i])) return false;
    // Too long for a 16-bit length or for one pool record: the book is
    // left out; the next walk finds it again.
    if (strings[i].length > 0xFFFF || Padded(strings[i].length) > LibraryCatalogueCache::kMaxPoolPayload) return true;
  }
  uint8_t book[LibraryCatalogueCache::kBookRecordSize] = {};
  StoreU32BE(book, kBookTag);
  constexpr uint32_t kStringOffsets[5] = {4, 12, 28, 40, 64};
  for (uint32_t i = 0; i < 5; ++i) {
    uint32_t offset = 0;
    if (!pool->MakeRoom(Padded(strings[i].length)) ||
        !Append(&pool->Current(), strings[i].bytes, strings[i].length, &offset))
      return false;
    StoreReference(book + kStringOffsets[i], pool->CurrentIndex(), offset, strings[i].length);
  }
  StoreU32BE(book + 20, static_cast<uint32_t>(entry.Kind()));
  StoreU32BE(book + 24, entry.LanguageWord());
  StoreU32BE(book + 36, entry.SideFileTime());
  StoreU32BE(book + 48, entry.FileSize());
  StoreU32BE(book + 52, entry.AddedTime());
  StoreU32BE(book + 56, entry.LastReadTime());
  StoreU32BE(book + 60, entry.Rating());
  StoreU32BE(book + 72, static_cast<uint32_t>(entry.LocationIndex()));
  StoreU32BE(book + 76, entry.Openable() ? 1 : 0);
  uint32_t offset = 0;
  if (!pool->MakeRoom(sizeof(book)) || !Append(&pool->Current(), book, sizeof(book), &offset)) return false;
  uint8_t reference[4];
  StoreU16BE(reference, pool->CurrentIndex());
  StoreU16BE(reference + 2, offset);
  uint32_t at = 0;
  if (!Append(index, reference, 4, &at)) return false;
  *written = true;
  return true;
}

// Inserts a tagged record at `index` with the payload's stored length.
bool InsertTagged(PalmDatabase* database, uint16_t index, uint32_t tag, RecordBytes* record) {
  if (!Reserve(record, record->length)) return false;
  StoreU32BE(record->bytes, tag);
  StoreU32BE(record->bytes + 4, record->length);
  RecordBuffer* buffer = database->InsertRecord(index, kRecordHeadSize + record->length);
  if (buffer == nullptr) return false;
  const bool ok = buffer->Write(0, record->bytes, kRecordHeadSize + record->length);
  database->ReleaseRecord(buffer, true);
  return ok;
}

}  // namespace

LibraryCatalogueCache::~LibraryCatalogueCache() { Close(); }

void LibraryCatalogueCache::Close() {
  PalmDatabase* database = Database();
  if (database != nullptr) {
    for (uint32_t i = 0; i < pool_.Count(); ++i)
      if (pool_[i] != nullptr) database->ReleaseRecord(pool_[i], false);
    if (index_ != nullptr) database->ReleaseRecord(index_, false);
  }
  pool_.Clear();
  poolRecords_.Clear();
  index_ = nullptr;
  bookCount_ = 0;
  TaggedRecordFile::Close();
}

int32_t LibraryCatalogueCache::OpenThroughEnvironment(const AppEnvironment& environment) {
  EncodedString path;
  if (!environment.GetCacheFilePath(&path)) return 1;
  return OpenCache(path);
}

RecordResult LibraryCatalogueCache::Open(const EncodedString& path, bool) {
  return OpenCache(path) == 0 ? RecordResult::kOk : RecordResult::kFailed;
}

int32_t LibraryCatalogueCache::OpenCache(const EncodedString& path) {
  Close();
  if (!path.IsOk()) return 1;
  EncodedString wide(path);
  wide.SelectAll();
  if (!wide.ConvertToUtf16()) return 1;
  const WCHAR* widePath = wide.CStr();
  if (widePath == nullptr) return 1;
  int32_t error = 0;
  PalmDatabase* database = OpenRecordDatabase(widePath, kReadMode, kCreator, kType, &error);
  if (database == nullptr) return 1;
  AttachDatabase(database);
  SetNoSave(true);
  // A file of another kind is not a cache, whatever its records say.
  if (LoadU32BE(database->Header().type) != kType || LoadU32BE(database->Header().creator) != kCreator) {
    Close();
    return 1;
  }
  RecordBuffer* header = database->LockRecord(0, false);
  uint32_t headerLength = 0;
  const uint8_t* words = TaggedPayload(header, kHeaderTag, &headerLength);
  const bool headerSound = words != nullptr && headerLength >= kHeaderLength;
  const uint32_t books = headerSound ? LoadU32BE(words) : 0;
  const uint32_t n = headerSound ? LoadU32BE(words + 4) : 0;
  const bool valid = headerSound && LoadU32BE(words + 8) == kHeaderWord8 && LoadU32BE(words + 12) == kHeaderWord12 &&
                     LoadU32BE(words + 16) == kHeaderWord16 &&
                     static_cast<uint64_t>(n) + 2 == database->GetRecordCount();
  if (header != nullptr) database->ReleaseRecord(header, false);
  if (!valid) {
    Close();
    return 1;
  }
  for (uint32_t i = 0; i < n; ++i) {
    RecordBuffer* buffer = database->LockRecord(static_cast<uint16_t>(2 + i), false);
    if (buffer == nullptr || pool_.Append(buffer) < 0) {
      if (buffer != nullptr) database->ReleaseRecord(buffer, false);
      Close();
      return 1;
    }
    PoolRecord view;
    view.payload = TaggedPayload(buffer, kDataTag, &view.length);
    if (poolRecords_.Append(std::move(view)) < 0) {
      Close();
      return 1;
    }
  }
  index_ = database->LockRecord(1, false);
  uint32_t indexLength = 0;
  if (index_ == nullptr || index_->GetSize() <= 7 || TaggedPayload(index_, kDataTag, &indexLength) == nullptr ||
      static_cast<uint64_t>(indexLength) < 4ull * books) {
    Close();
    return 1;
  }
  bookCount_ = books;
  return 0;
}

const uint8_t* LibraryCatalogueCache::PoolPayload(uint32_t record, uint32_t* length) const {
  *length = 0;
  if (record < 2 || record - 2 >= poolRecords_.Count()) return nullptr;
  const PoolRecord& view = poolRecords_[record - 2];
  *length = view.length;
  return view.payload;
}

const SharedWideString* LibraryCatalogueCache::PoolText(uint32_t record, const uint8_t* payload,
                                                        uint32_t length) const {
  SharedWideString& text = poolRecords_[record - 2].text;
  if (text.buffer != nullptr) return &text;
  const uint32_t units = length / 2;
  if (units == 0 || !text.Reserve(units)) return nullptr;
  WCHAR* into = text.WritePointer(0, units);
  for (uint32_t u = 0; u < units; ++u) into[u] = static_cast<WCHAR>(LoadU16BE(payload + 2 * u));
  return &text;
}

bool LibraryCatalogueCache::ReadString(const uint8_t* reference, SharedWideString* out) const {
  const uint32_t record = LoadU16BE(reference);
  const uint32_t offset = LoadU16BE(reference + 2);
  const uint32_t length = LoadU16BE(reference + 4);
  uint32_t payloadLength = 0;
  const uint8_t* payload = PoolPayload(record, &payloadLength);
  if (payload == nullptr || offset > payloadLength || length > payloadLength - offset || length < 12) return false;
  const uint8_t* cursor = payload + offset;
  // What this system writes: UTF-16 units in big-endian order, exactly as
  // many bytes as the reference says. Read straight into the wide string
  // (a cache holds five strings a book); anything else goes the general way.
  const uint32_t bytes = LoadU32BE(cursor);
  const uint32_t codePage = LoadU32BE(cursor + 4);
  if (LoadU32BE(cursor + 8) == static_cast<uint32_t>(EncodedString::kUnitUtf16) &&
      (codePage == 65002 || codePage == 0xFFFFFFFFu) && bytes == length - 12 && bytes % 2 == 0) {
    const uint32_t units = bytes / 2;
    out->Clear();
    if (units == 0) return true;
    // A string at an even offset is a view of its record's units, read
    // once for every string of the record.
    const SharedWideString* text = offset % 2 == 0 ? PoolText(record, payload, payloadLength) : nullptr;
    if (text != nullptr) {
      out->AssignSubstring(*text, (offset + 12) / 2, units);
      return true;
    }
    if (!out->Reserve(units)) return false;
    WCHAR* into = out->WritePointer(0, units);
    if (into == nullptr) return false;
    for (uint32_t u = 0; u < units; ++u) into[u] = static_cast<WCHAR>(LoadU16BE(cursor + 12 + 2 * u));
    return true;
  }
  uint32_t remaining = length;
  EncodedString text;
  // The serialised form must be exactly as long as the reference says.
  if (!text.Deserialize(&cursor, &remaining) || remaining != 0) return false;
  if (!text.ConvertToUtf16()) return false;
  return out->AssignEncodedString(text);
}

BookEntry* LibraryCatalogueCache::ReadBook(uint32_t i) const {
  if (i >= bookCount_ || index_ == nullptr) return nullptr;
  uint32_t indexLength = 0;
  const uint8_t* references = TaggedPayload(index_, kDataTag, &indexLength);
  if (references == nullptr || static_cast<uint64_t>(i) * 4 + 4 > indexLength) return nullptr;
  const uint32_t record = LoadU16BE(references + 4 * i);
  const uint32_t offset = LoadU16BE(references + 4 * i + 2);
  uint32_t payloadLength = 0;
  const uint8_t* payload = PoolPayload(record, &payloadLength);
  if (payload == nullptr || offset > payloadLength || kBookRecordSize > payloadLength - offset) return nullptr;
  const uint8_t* book = payload + offset;
  if (LoadU32BE(book) != kBookTag) return nullptr;
  SharedWideString path, title, databaseName, author, categories;
  if (!ReadString(book + 4, &path) || !ReadString(book + 12, &title) || !ReadString(book + 28, &databaseName) ||
      !ReadString(book + 40, &author) || !ReadString(book + 64, &categories)) {
    return nullptr;
  }
  // A rating outside 0..5 is not one this system wrote: the book is read
  // again from its files.
  if (LoadU32BE(book + 60) > BookEntry::kMaxRating) return nullptr;
  // Nor is a kind outside the book kinds, which no run writes: trusted, it
  // would hide the book (no page lists it) and keep the walk's own entry
  // of that path out for the whole run.
  const uint32_t kind = LoadU32BE(book + 20);
  if (kind < static_cast<uint32_t>(kBookKindFirst) || kind > static_cast<uint32_t>(kBookKindLast)) return nullptr;
  // Only an absolute device path that fits the platform's calls.
  if (path.length < 2 || path.length > kMaxPathUnits || path.Chars()[0] != u'\\') return nullptr;
  for (uint32_t c = 0; c < path.length; ++c)
    if (path.Chars()[c] == 0) return nullptr;
  auto* entry = DeviceNew<BookEntry>();
  if (entry == nullptr) return nullptr;
  entry->SetValid(false);
  entry->SetPath(path);
  entry->SetTitleText(title);
  entry->SetDatabaseName(databaseName);
  entry->SetAuthorText(author);
  entry->SetKind(static_cast<int32_t>(kind));
  entry->SetLanguageWord(LoadU32BE(book + 24));
  entry->SetSideFileTime(LoadU32BE(book + 36));
  entry->SetFileSize(LoadU32BE(book + 48));
  entry->SetAddedTime(LoadU32BE(book + 52));
  entry->SetLastReadTime(LoadU32BE(book + 56));
  entry->SetRatingValue(LoadU32BE(book + 60));
  entry->SetLocationIndex(static_cast<int32_t>(LoadU32BE(book + 72)));
  entry->SetOpenable(LoadU32BE(book + 76) != 0);
  uint32_t start = 0;
  for (uint32_t c = 0; c <= categories.length; ++c) {
    if (c < categories.length && categories.Chars()[c] != 0) continue;
    if (c > start) {
      SharedWideString name;
      name.AssignSubstring(categories, start, c - start);
      entry->AppendCategory(name);
    }
    start = c + 1;
  }
  return entry;
}

int32_t LibraryCatalogueCache::WriteAll(const AppEnvironment& environment, const BookCatalogue* catalogue) {
  Close();
  EncodedString path;
  if (catalogue == nullptr || !environment.GetCacheFilePath(&path) || !path.IsOk()) return 1;
  path.SelectAll();
  if (!path.ConvertToUtf16()) return 1;
  const WCHAR* widePath = path.CStr();
  if (widePath == nullptr) return 1;

  // The whole file is built first, so a failure leaves the old one alone.
  PoolWriter pool;
  RecordBytes index;
  uint32_t books = 0;
  bool ok = true;
  BookEntryIterator entries(catalogue, kBookKindFirst, kBookKindLast, -1);
  for (const BookEntry* entry = entries.Next(); ok && entry != nullptr; entry = entries.Next()) {
    bool written = false;
    ok = WriteBook(*entry, &pool, &index, &written);
    if (written) ++books;
  }
  RecordBytes header;
  uint32_t at = 0;
  uint8_t words[kHeaderLength];
  StoreU32BE(words, books);
  StoreU32BE(words + 4, pool.Count() != 0 ? pool.Count() : 1);
  StoreU32BE(words + 8, kHeaderWord8);
  StoreU32BE(words + 12, kHeaderWord12);
  StoreU32BE(words + 16, kHeaderWord16);
  ok = ok && Append(&header, words, sizeof(words), &at);

  int32_t error = 0;
  PalmDatabase* database = ok ? OpenRecordDatabase(widePath, kWriteMode, kCreator, kType, &error) : nullptr;
  ok = database != nullptr;
  if (ok) {
    AttachDatabase(database);
    char name[32] = {};
    std::strncpy(name, kDatabaseName, 31);
    database->SetName(name);
    ok = InsertTagged(database, 0, kHeaderTag, &header) && InsertTagged(database, 1, kDataTag, &index);
    for (uint32_t i = 0; ok && i < pool.Count(); ++i)
      ok = InsertTagged(database, static_cast<uint16_t>(2 + i), kDataTag, &pool.At(i));
    ok = ok && database->Save();
  }
  DeviceFree(header.bytes);
  DeviceFree(index.bytes);
  // Saved, or not to be saved: closing must not write it again.
  SetNoSave(true);
  Close();
  return ok ? 0 : 1;
}
