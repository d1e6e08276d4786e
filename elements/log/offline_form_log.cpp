// The offline form log: key records, counted texts and queued submissions
// in one sorted record database.
#include "elements/log/offline_form_log.h"

#include <cstring>
#include <new>

#include "elements/log/cart.h"
#include "foundation/files/file_mode.h"
#include "platform/memory/allocator.h"
#include "storage/container/palm_database.h"
#include "storage/container/stream_factory.h"

// One submission being written: its records are [firstIndex, firstIndex +
// written), the last of them locked as `current`.
class FormRecordWriter {
 public:
  // The database index of the submission's first record; all of its records follow this one
  // without a gap.
  uint16_t firstIndex = 0;
  uint16_t written = 0;
  RecordBuffer* current = nullptr;
  // The byte offset in current where the next write goes; it starts just past the header.
  uint32_t offset = 0;
  // The sequence stored in bytes 8..11 of each record of this submission, the same in all of them.
  int32_t sequence = -1;
  uint32_t keyIdentifier = 0;
  // The key record this submission wrote (none when it was there before):
  // a submission that is not kept takes it away again.
  bool keyInserted = false;
  uint16_t keyIndex = 0;
  // Set only by EndFormRecord; without it Close keeps nothing.
  bool finished = false;
  // A record could not be shrunk to what was written: the submission would
  // carry zeros a reader takes for fields, so it is not kept.
  bool failed = false;
};

namespace {

// Read-write, created when missing.
constexpr uint32_t kLogOpenMode = kFileModeRead | kFileModeWrite | kFileModeOpenAlways;
// This header attribute bit is cleared each time the log is opened.
constexpr uint16_t kBackupPendingAttribute = 0x0008;
// A key record is a type byte, valueA, valueB, a zero byte, a 16-bit big-endian text length and
// then one byte per character.
constexpr uint32_t kKeyHeaderBytes = 6;
constexpr uint32_t kMaxKeyTextLength = 0xFFFF;
constexpr uint32_t kCountedTextChars = 32;

// Both stores write big-endian, the high byte first.
void StoreU16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value >> 8);
  at[1] = static_cast<uint8_t>(value);
}

void StoreU32(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value >> 24);
  at[1] = static_cast<uint8_t>(value >> 16);
  at[2] = static_cast<uint8_t>(value >> 8);
  at[3] = static_cast<uint8_t>(value);
}

uint32_t LoadU32(const uint8_t* at) {
  return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// Bytes [from, to) of two records, a missing byte sorting first.
int CompareRange(const uint8_t* a, uint32_t aSize, const uint8_t* b, uint32_t bSize, uint32_t from, uint32_t to) {
  // Where one record ends inside the range it sorts first. Comparing sizes 3 and 5 over [1, 4)
  // stops at byte 3 with -1, and when both run out at the same byte the records are equal.
  for (uint32_t i = from; i < to; ++i) {
    const bool hasA = i < aSize;
    const bool hasB = i < bSize;
    if (!hasA || !hasB) return hasA == hasB ? 0 : (hasA ? 1 : -1);
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// The log's order: the type byte, then per type: key records by their
// values and text (the shorter text first when one begins the other),
// counted texts by their 32 text bytes, form records by their header.
int CompareLogBytes(const uint8_t* a, uint32_t aSize, const uint8_t* b, uint32_t bSize) {
  // An empty record sorts before every nonempty one.
  if (aSize == 0 || bSize == 0) return aSize == bSize ? 0 : (aSize == 0 ? -1 : 1);
  if (a[0] != b[0]) return a[0] < b[0] ? -1 : 1;
  switch (a[0]) {
    case kLogKeyRecord: {
      if (int c = CompareRange(a, aSize, b, bSize, 1, 4); c != 0) return c;
      // A key record cut shorter than its header is ordered by size alone once bytes 1..3 are
      // equal.
      if (aSize < kKeyHeaderBytes || bSize < kKeyHeaderBytes) return aSize < bSize ? -1 : (aSize > bSize ? 1 : 0);
      const uint32_t aLength = ((uint32_t{a[4]} << 8) | a[5]);
      const uint32_t bLength = ((uint32_t{b[4]} << 8) | b[5]);
      // The stated text length is capped at the bytes the record actually holds, so a damaged
      // length word never reads past the record. A length of 100 in a 20-byte record counts as 14.
      const uint32_t aText = aLength < aSize - kKeyHeaderBytes ? aLength : aSize - kKeyHeaderBytes;
      const uint32_t bText = bLength < bSize - kKeyHeaderBytes ? bLength : bSize - kKeyHeaderBytes;
      const uint32_t shorter = aText < bText ? aText : bText;
      // The common prefix decides first; when one text begins the other, the shorter sorts first,
      // so "ab" comes before "abc".
      if (int c = std::memcmp(a + kKeyHeaderBytes, b + kKeyHeaderBytes, shorter); c != 0) return c < 0 ? -1 : 1;
      return aText == bText ? 0 : (aText < bText ? -1 : 1);
    }
    case kLogCountedTextRecord:
      return CompareRange(a, aSize, b, bSize, 1, 1 + kCountedTextChars);
    case kLogFormRecord:
      return CompareRange(a, aSize, b, bSize, 1, kLogFormHeaderBytes);
    default:
      // Records of any other type compare as equal.
      return 0;
  }
}

struct KeyBytes {
  const uint8_t* data;
  uint32_t size;
};

int CompareRecordWithKey(const RecordView* record, const void* key, void*) {
  const KeyBytes* k = static_cast<const KeyBytes*>(key);
  // A record with no data compares as an empty record.
  return CompareLogBytes(record->data, record->data == nullptr ? 0 : record->size, k->data, k->size);
}

bool IsTrimmed(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

OfflineFormLog* OfflineFormLog::Open(const WCHAR* path) {
  if (path == nullptr) return nullptr;
  int32_t error = 0;
  bool setAside = false;
  PalmDatabase* database =
      OpenRecordDatabase(path, kLogOpenMode, MakeFourCC("LogF"), MakeFourCC("CORV"), &error, &setAside);
  if (database == nullptr) return nullptr;
  uint16_t attributes = 0;
  // The attribute is written back only when the header words could be read.
  if (database->GetHeaderWords(&attributes, nullptr, nullptr, nullptr, nullptr)) {
    attributes = static_cast<uint16_t>(attributes & ~kBackupPendingAttribute);
    database->SetHeaderWords(&attributes, nullptr, nullptr, nullptr, nullptr);
  }
  OfflineFormLog* log = new (std::nothrow) OfflineFormLog(database);
  if (log == nullptr) {
    // When the log object cannot be made, the database is deleted instead of leaking.
    delete database;
    return nullptr;
  }
  log->damagedFileSetAside_ = setAside;
  return log;
}

// The notice is reported once; later calls return false.
bool OfflineFormLog::TakeDamagedFileNotice() {
  const bool notice = damagedFileSetAside_;
  damagedFileSetAside_ = false;
  return notice;
}

OfflineFormLog::~OfflineFormLog() {
  delete cart_;
  delete database_;
}

Cart* OfflineFormLog::GetCart(const SharedWideString& name) {
  // The first call's name fixes the cart, and later names are ignored. A failed allocation returns
  // null and is tried again on the next call.
  if (cart_ == nullptr) cart_ = new (std::nothrow) Cart(name);
  return cart_;
}

bool OfflineFormLog::Save() { return database_ != nullptr && database_->Save(); }

// The binary search yields either the matching record's index or the index at which the new key
// keeps the records sorted.
bool OfflineFormLog::FindOrInsertKey(const SharedWideString& text, uint8_t valueA, uint8_t valueB,
                                     uint32_t* identifier, KeyPlace* place) {
  // The length word is 16 bits: a longer text has no key record.
  if (database_ == nullptr || text.length > kMaxKeyTextLength) return false;
  const uint32_t size = kKeyHeaderBytes + text.length;
  uint8_t* bytes = static_cast<uint8_t*>(DeviceAlloc(size));
  if (bytes == nullptr) return false;
  bytes[0] = kLogKeyRecord;
  bytes[1] = valueA;
  bytes[2] = valueB;
  bytes[3] = 0;
  StoreU16(bytes + 4, text.length);
  const char16_t* chars = text.Chars();
  // Only the low byte of each character is stored, so U+0141 and U+0041 both store 0x41 and texts
  // differing only in high bytes share one key.
  for (uint32_t i = 0; i < text.length; ++i) bytes[kKeyHeaderBytes + i] = static_cast<uint8_t>(chars[i]);
  KeyBytes key{bytes, size};
  uint16_t index = 0;
  bool found = database_->BinarySearchRecords(CompareRecordWithKey, nullptr, &key, &index);
  const bool inserted = !found;
  if (!found) found = InsertKeyRecord(index, bytes, size);
  uint32_t id = 0;
  found = found && database_->GetRecordInfo(index, nullptr, &id);
  if (found && id == 0) {
    // A fresh database hands out identifier 0 first (and a file of an
    // earlier version may hold such a key), but the desktop cannot route a
    // submission filed under key 0: a copy of the key takes the next
    // identifier and the record of identifier 0 goes.
    found = InsertKeyRecord(index, bytes, size) && database_->GetRecordInfo(index, nullptr, &id) && id != 0;
    // On success the original record, pushed to index + 1, is deleted, leaving the copy at index.
    // On failure the record at index is deleted and false is returned.
    database_->DeleteRecord(found ? static_cast<uint16_t>(index + 1) : index);
  }
  DeviceFree(bytes);
  if (!found) return false;
  *identifier = id;
  if (place != nullptr) {
    place->inserted = inserted;
    place->index = index;
  }
  return true;
}

bool OfflineFormLog::InsertKeyRecord(uint16_t index, const uint8_t* bytes, uint32_t size) {
  RecordBuffer* record = database_->InsertRecord(index, size);
  if (record == nullptr) return false;
  const bool written = record->Write(0, bytes, size);
  database_->ReleaseRecord(record, true);
  // A record whose write failed is deleted, so no blank record stays among the sorted ones.
  if (!written) database_->DeleteRecord(index);
  return written;
}

void OfflineFormLog::AddTextRecord(const TextRecord& record) {
  uint32_t identifier = 0;
  if (!FindOrInsertKey(record.url, static_cast<uint8_t>(record.zero), static_cast<uint8_t>(record.encoding),
                       &identifier, nullptr))
    return;
  LogHost host{};
  // Only the first 10 characters of the prefix are kept.
  const uint32_t length = record.prefix.length < 10 ? record.prefix.length : 10;
  if (length != 0) std::memcpy(host.prefix, record.prefix.Chars(), length * sizeof(char16_t));
  host.prefixLength = static_cast<int32_t>(length);
  host.keyIdentifier = identifier;
  hosts_.Append(host);
}

// Surrounding spaces, tabs and line ends are trimmed, and the host with the longest prefix that
// begins the trimmed text wins; of equal prefixes the first one listed wins. With prefixes "a" and
// "ab", the text "abc" goes to "ab".
void OfflineFormLog::AddTextList(const SharedWideString& text) {
  if (database_ == nullptr || hosts_.Count() == 0 || text.length == 0) return;
  const char16_t* chars = text.Chars();
  uint32_t begin = 0;
  uint32_t end = text.length;
  while (begin < end && IsTrimmed(chars[begin])) ++begin;
  while (end > begin && IsTrimmed(chars[end - 1])) --end;
  if (begin == end) return;
  const char16_t* trimmed = chars + begin;
  const uint32_t length = end - begin;

  const LogHost* winner = nullptr;
  for (uint32_t i = 0; i < hosts_.Count(); ++i) {
    const LogHost* host = hosts_.At(i);
    const uint32_t prefix = static_cast<uint32_t>(host->prefixLength);
    if (prefix > length || std::memcmp(host->prefix, trimmed, prefix * sizeof(char16_t)) != 0) continue;
    if (winner == nullptr || host->prefixLength > winner->prefixLength) winner = host;
  }
  if (winner == nullptr) return;

  // A counted text record holds the type, the low bytes of the first 32 characters zero-padded,
  // the winner's key identifier at byte 33 and a count of 1 at byte 37.
  uint8_t bytes[kLogCountedTextBytes] = {};
  bytes[0] = kLogCountedTextRecord;
  for (uint32_t i = 0; i < length && i < kCountedTextChars; ++i) bytes[1 + i] = static_cast<uint8_t>(trimmed[i]);
  StoreU32(bytes + 33, winner->keyIdentifier);
  StoreU32(bytes + 37, 1);
  KeyBytes key{bytes, kLogCountedTextBytes};
  uint16_t index = 0;
  // Only the 32 text bytes are compared, so the same text under another host increments the
  // existing record and leaves its key identifier as it was.
  if (database_->BinarySearchRecords(CompareRecordWithKey, nullptr, &key, &index)) {
    RecordBuffer* record = database_->LockRecord(index, true);
    if (record == nullptr) return;
    bool changed = false;
    if (record->GetSize() >= kLogCountedTextBytes) {
      uint8_t count[4];
      // The count is raised only when the record is long enough to hold it, and changed tells
      // ReleaseRecord whether the record was written.
      StoreU32(count, LoadU32(record->GetData() + 37) + 1);
      changed = record->Write(37, count, 4);
    }
    database_->ReleaseRecord(record, changed);
    return;
  }
  RecordBuffer* record = database_->InsertRecord(index, kLogCountedTextBytes);
  if (record == nullptr) return;
  const bool written = record->Write(0, bytes, kLogCountedTextBytes);
  database_->ReleaseRecord(record, true);
  if (!written) database_->DeleteRecord(index);
}

FormRecordWriter* OfflineFormLog::BeginFormRecord(const SharedWideString& action, uint8_t method, uint8_t encoding) {
  uint32_t identifier = 0;
  KeyPlace place;
  if (database_ == nullptr || !FindOrInsertKey(action, method, encoding, &identifier, &place)) return nullptr;
  uint8_t header[kLogFormHeaderBytes] = {};
  header[0] = kLogFormRecord;
  StoreU32(header + 4, identifier);
  // Sequence 0xFFFFFFFF in the search key makes the search land after the form records of this key
  // whose sequence is lower. Whether a record was found is ignored; only the position is used.
  StoreU32(header + 8, 0xFFFFFFFFu);
  StoreU32(header + 12, kLogFormCodePage);
  StoreU32(header + 16, kLogFormHeaderBytes);
  KeyBytes key{header, kLogFormHeaderBytes};
  uint16_t index = 0;
  database_->BinarySearchRecords(CompareRecordWithKey, nullptr, &key, &index);

  FormRecordWriter* writer = new (std::nothrow) FormRecordWriter;
  if (writer == nullptr) {
    ForgetKey(place, identifier);
    return nullptr;
  }
  writer->firstIndex = index;
  writer->keyIdentifier = identifier;
  writer->keyInserted = place.inserted;
  writer->keyIndex = place.index;
  // The new submission's sequence follows the one before its first index.
  writer->sequence = SequenceBefore(index);
  // Without a first record nothing could ever be written: no submission.
  if (!OpenNextRecord(writer)) {
    ForgetKey(place, identifier);
    delete writer;
    return nullptr;
  }
  return writer;
}

// The sequence follows the form record just before the first index,
// whoever's it is. A record cut too short to hold its sequence (the end of
// a damaged log) is passed over, so that the new submission never takes a
// number a submission before it already has.
int32_t OfflineFormLog::SequenceBefore(uint16_t index) {
  // The sequence word occupies bytes 8..11, so a record needs 12 bytes to hold it.
  constexpr uint32_t kSequenceEnd = 12;
  for (uint32_t at = index; at > 0; --at) {
    RecordBuffer* before = database_->LockRecord(static_cast<uint16_t>(at - 1), false);
    if (before == nullptr) return 0;
    const uint32_t size = before->GetSize();
    const uint8_t* data = before->GetData();
    const bool form = size != 0 && data != nullptr && data[0] == kLogFormRecord;
    // A previous sequence of 4 gives 5, and a non-form record just before gives 0.
    const int32_t sequence = form && size >= kSequenceEnd ? static_cast<int32_t>(LoadU32(data + 8) + 1) : 0;
    database_->ReleaseRecord(before, false);
    if (!form || size >= kSequenceEnd) return sequence;
  }
  return 0;
}

void OfflineFormLog::ForgetKey(const KeyPlace& place, uint32_t identifier) {
  if (!place.inserted) return;
  uint32_t id = 0;
  // The key is deleted only when this submission inserted it and the record at its index still
  // carries the same identifier, so a record that has since moved into that index is left alone.
  if (database_->GetRecordInfo(place.index, nullptr, &id) && id == identifier) database_->DeleteRecord(place.index);
}

bool OfflineFormLog::OpenNextRecord(FormRecordWriter* writer) {
  if (writer->written == 0xFFFF) return false;
  const uint32_t at = uint32_t{writer->firstIndex} + writer->written;
  // Record indices are 16-bit, so a submission cannot reach past index 0xFFFF.
  if (at > 0xFFFF) return false;
  RecordBuffer* record = database_->InsertRecord(static_cast<uint16_t>(at), kLogFormRecordBytes);
  // When a full-size record cannot be inserted, a smaller one is tried.
  if (record == nullptr) record = database_->InsertRecord(static_cast<uint16_t>(at), kLogFormRecordFallbackBytes);
  if (record == nullptr) return false;
  uint8_t header[kLogFormHeaderBytes] = {};
  header[0] = kLogFormRecord;
  StoreU32(header + 4, writer->keyIdentifier);
  StoreU32(header + 8, static_cast<uint32_t>(writer->sequence));
  StoreU32(header + 12, kLogFormCodePage);
  StoreU32(header + 16, kLogFormHeaderBytes);
  // written and current are set before the header is written, so a failed header write can still
  // be released and counted by FinishCurrentRecord.
  ++writer->written;
  writer->current = record;
  writer->offset = kLogFormHeaderBytes;
  if (!record->Write(0, header, kLogFormHeaderBytes)) {
    FinishCurrentRecord(writer);
    return false;
  }
  return true;
}

void OfflineFormLog::FinishCurrentRecord(FormRecordWriter* writer) {
  if (writer->current == nullptr) return;
  const uint16_t index = static_cast<uint16_t>(writer->firstIndex + writer->written - 1);
  const bool shrink = writer->offset < writer->current->GetSize();
  database_->ReleaseRecord(writer->current, true);
  writer->current = nullptr;
  // The record is cut to the bytes actually written, and a failed cut marks the whole submission
  // as failed.
  if (shrink && !database_->ResizeRecord(index, writer->offset)) writer->failed = true;
}

bool OfflineFormLog::WriteChars(FormRecordWriter* writer, const char16_t* chars, uint32_t count) {
  uint32_t done = 0;
  while (done < count) {
    if (writer->current == nullptr) return false;
    // Characters go out big-endian, two bytes each, and room counts whole characters; a single
    // byte left over counts as no room. With 5 bytes left the room is 2 and a new record is opened
    // after them.
    const uint32_t room = (writer->current->GetSize() - writer->offset) / 2;
    if (room == 0) {
      FinishCurrentRecord(writer);
      if (!OpenNextRecord(writer)) return false;
      continue;
    }
    uint32_t n = count - done < room ? count - done : room;
    uint8_t* out = writer->current->GetWritableData();
    if (out == nullptr) return false;
    for (uint32_t i = 0; i < n; ++i) {
      out[writer->offset + 2 * i] = static_cast<uint8_t>(chars[done + i] >> 8);
      out[writer->offset + 2 * i + 1] = static_cast<uint8_t>(chars[done + i]);
    }
    writer->offset += 2 * n;
    done += n;
  }
  return true;
}

bool OfflineFormLog::AppendField(FormRecordWriter* writer, const SharedWideString& name,
                                 const SharedWideString& value) {
  if (writer == nullptr || writer->current == nullptr || writer->finished) return false;
  // The length word counts the name, '=' and the value in bytes, but not itself or the padding.
  // The field a=bc gives 2 * (1 + 1 + 2) = 8.
  const uint64_t bytes = 2 * (uint64_t{name.length} + 1 + value.length);
  if (bytes > 0xFFFFFFFFu) return false;
  // The length word is never split across records.
  if (writer->current->GetSize() - writer->offset < 4) {
    FinishCurrentRecord(writer);
    if (!OpenNextRecord(writer)) return false;
  }
  uint8_t word[4];
  StoreU32(word, static_cast<uint32_t>(bytes));
  if (!writer->current->Write(writer->offset, word, 4)) return false;
  writer->offset += 4;
  const char16_t equals = u'=';
  if (!WriteChars(writer, name.Chars(), name.length) || !WriteChars(writer, &equals, 1) ||
      !WriteChars(writer, value.Chars(), value.length))
    return false;
  // Filler up to the next multiple of four from the record's start (the
  // record keeps zeros there; a record's size is a multiple of four).
  const uint32_t padded = (writer->offset + 3) & ~3u;
  // Padding rounds the offset within the current record up to a multiple of four; offset 27 gets
  // one filler byte and becomes 28.
  static const uint8_t kZeros[4] = {};
  if (padded != writer->offset) {
    const uint32_t fill = padded - writer->offset;
    if (!writer->current->Write(writer->offset, kZeros, fill)) return false;
    writer->offset = padded;
  }
  return true;
}

void OfflineFormLog::EndFormRecord(FormRecordWriter* writer) {
  // Only marks the submission complete; its last record stays locked until Close.
  if (writer != nullptr) writer->finished = true;
}

void OfflineFormLog::DeleteWrittenRecords(FormRecordWriter* writer) {
  // Deleting from the last record back keeps the indices of the records not yet deleted unchanged.
  for (uint16_t i = writer->written; i > 0; --i)
    database_->DeleteRecord(static_cast<uint16_t>(writer->firstIndex + i - 1));
  writer->written = 0;
}

bool OfflineFormLog::Close(FormRecordWriter* writer) {
  if (writer == nullptr) return false;
  FinishCurrentRecord(writer);
  // A submission is kept only when it was ended, no record failed to shrink, at least one record
  // exists and the database saves.
  bool kept = writer->finished && !writer->failed && writer->written != 0;
  if (kept && !Save()) kept = false;
  if (!kept) {
    // Nothing of a submission that is not kept stays, its key included.
    DeleteWrittenRecords(writer);
    KeyPlace place;
    place.inserted = writer->keyInserted;
    place.index = writer->keyIndex;
    ForgetKey(place, writer->keyIdentifier);
  }
  // The writer is deleted whether or not the submission was kept.
  delete writer;
  return kept;
}
