// StreamPalmDatabase::Save: the whole database goes to "<name>.new" beside
// the file (small records gathered into large writes), every write, the
// flush to the store and the close checked, and
// one platform call then puts it in the file's place and syncs the folder
// (see palm_database_stream.h for how the database follows the replaced
// file). The offsets and the modification date in memory take their new
// values only once the file has been replaced.
#include <cstring>

#include "foundation/files/file_mode.h"
#include "platform/core/last_error.h"
#include "platform/files/files.h"
#include "platform/memory/allocator.h"
#include "storage/container/palm_database_stream.h"

namespace {

bool WriteAll(FileStream* out, const void* data, uint32_t n) { return n == 0 || out->Write(data, n) == n; }

// Small records are gathered into blocks of this size before they are
// written: a log of many small records costs a few writes, not one per
// record. A record of a block's size or more goes out on its own.
constexpr uint32_t kSaveBlockBytes = 64 * 1024;

// The bytes of a save on their way to the file, in order.
class SaveWriter {
 public:
  // Without a block (no memory for it) every piece is written at once.
  SaveWriter(FileStream* out, uint64_t total)
      : out_(out),
        capacity_(total < kSaveBlockBytes ? static_cast<uint32_t>(total) : kSaveBlockBytes),
        block_(capacity_ != 0 ? static_cast<uint8_t*>(DeviceAlloc(capacity_)) : nullptr) {}
  ~SaveWriter() { DeviceFree(block_); }
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  bool Add(const void* data, uint32_t n) {
    if (n == 0) return true;
    if (block_ == nullptr) return WriteAll(out_, data, n);
    if (n > capacity_ - used_ && !Flush()) return false;
    if (n >= capacity_) return WriteAll(out_, data, n);
    std::memcpy(block_ + used_, data, n);
    used_ += n;
    return true;
  }
  // Writes what is gathered.
  bool Flush() {
    const uint32_t n = used_;
    used_ = 0;
    return WriteAll(out_, block_, n);
  }

 private:
  FileStream* out_;
  uint32_t capacity_;
  uint8_t* block_;
  uint32_t used_ = 0;
};

}  // namespace

WCHAR* PalmDatabaseSidePath(const WCHAR* path, const WCHAR* suffix) {
  if (!path || !suffix) return nullptr;
  size_t units = 0, suffixUnits = 0;
  while (path[units]) ++units;
  while (suffix[suffixUnits]) ++suffixUnits;
  auto* out = static_cast<WCHAR*>(DeviceAlloc((units + suffixUnits + 1) * sizeof(WCHAR)));
  if (!out) return nullptr;
  std::memcpy(out, path, units * sizeof(WCHAR));
  std::memcpy(out + units, suffix, (suffixUnits + 1) * sizeof(WCHAR));
  return out;
}

WCHAR* PalmDatabaseShortSidePath(const WCHAR* path, const WCHAR* suffix) {
  if (!path || !suffix) return nullptr;
  size_t units = 0, folderUnits = 0, suffixUnits = 0;
  for (; path[units]; ++units)
    if (path[units] == u'\\') folderUnits = units + 1;
  while (suffix[suffixUnits]) ++suffixUnits;
  // FNV-1a over the name's units.
  uint32_t hash = 2166136261u;
  for (size_t i = folderUnits; i < units; ++i) hash = (hash ^ path[i]) * 16777619u;
  const size_t nameUnits = 9 + suffixUnits;  // "~", 8 hex digits, the suffix
  auto* out = static_cast<WCHAR*>(DeviceAlloc((folderUnits + nameUnits + 1) * sizeof(WCHAR)));
  if (!out) return nullptr;
  std::memcpy(out, path, folderUnits * sizeof(WCHAR));
  WCHAR* name = out + folderUnits;
  *name++ = u'~';
  for (int shift = 28; shift >= 0; shift -= 4) *name++ = static_cast<WCHAR>(u"0123456789abcdef"[(hash >> shift) & 0xF]);
  std::memcpy(name, suffix, (suffixUnits + 1) * sizeof(WCHAR));
  return out;
}

WCHAR* PalmDatabaseShortNewPath(const WCHAR* path) { return PalmDatabaseShortSidePath(path, kPalmNewFileSuffix); }

uint64_t StreamPalmDatabase::SavedFileBytes() const {
  uint64_t total = kPalmHeadSize + kPalmEntrySize * uint64_t{table_.Count()} + kPalmGapSize;
  for (uint32_t i = 0; i < table_.Count(); ++i) total += table_.At(i)->size;
  return total;
}

uint8_t* StreamPalmDatabase::NewHeadImage(uint32_t modificationDate, uint32_t* headBytes, uint64_t* total) {
  uint32_t count = table_.Count();
  *headBytes = kPalmHeadSize + kPalmEntrySize * count + kPalmGapSize;
  // Offsets are u32: the whole file must stay below 4 GB.
  *total = SavedFileBytes();
  if (*total > 0xFFFFFFFFu) return nullptr;

  auto* head = static_cast<uint8_t*>(DeviceAllocZeroed(*headBytes));
  if (!head) return nullptr;
  PalmDatabaseHeader written = header_;
  written.modificationDate = modificationDate;
  EncodePalmHeader(written, head);
  StoreU16BE(head + kPalmCountOffset, static_cast<uint16_t>(count));
  uint32_t offset = *headBytes;
  for (uint32_t i = 0; i < count; ++i) {
    const RecordTableEntry* entry = table_.At(i);
    uint8_t* raw = head + kPalmHeadSize + kPalmEntrySize * i;
    StoreU32BE(raw, offset);
    raw[4] = entry->attributes;
    std::memcpy(raw + 5, entry->uniqueId, 3);
    offset += entry->size;
  }
  return head;
}

bool StreamPalmDatabase::FileHoldsDatabase() {
  // A file of another size cannot hold the database: most saves follow a
  // change of size (a record added or shrunk), and are told by the sizes
  // alone, without the head and its entries made twice.
  if (!stream_ || stream_->Size() != SavedFileBytes()) return false;
  uint32_t headBytes = 0;
  uint64_t total = 0;
  uint8_t* head = NewHeadImage(header_.modificationDate, &headBytes, &total);
  if (!head) return false;
  // The file whole in one read: the database is in memory already, and a
  // block that cannot be had only means the save is written as always.
  uint8_t* file = static_cast<uint8_t*>(DeviceAlloc(static_cast<size_t>(total)));
  bool same = file && ReadAt(0, file, static_cast<uint32_t>(total)) && std::memcmp(file, head, headBytes) == 0;
  uint32_t offset = headBytes;
  for (uint32_t i = 0; same && i < table_.Count(); ++i) {
    const RecordTableEntry* entry = table_.At(i);
    same = entry->size == 0 || std::memcmp(file + offset, entry->data, entry->size) == 0;
    offset += entry->size;
  }
  DeviceFree(file);
  DeviceFree(head);
  return same;
}

bool StreamPalmDatabase::WriteNewFile(const WCHAR* target, uint32_t modificationDate) {
  uint32_t count = table_.Count();
  uint32_t headBytes = 0;
  uint64_t total = 0;
  uint8_t* head = NewHeadImage(modificationDate, &headBytes, &total);
  if (!head) return false;

  FileStream* out = DeviceNew<FileStream>();
  bool ok = out && out->Open(target, kFileModeWrite | kFileModeCreateAlways | (openMode_ & kFileModeHidden),
                             kFileAttributeArgNormal);
  if (ok) {
    SaveWriter writer(out, total);
    ok = writer.Add(head, headBytes);
    for (uint32_t i = 0; ok && i < count; ++i) ok = writer.Add(table_.At(i)->data, table_.At(i)->size);
    ok = ok && writer.Flush();
  }
  // Writes the host accepted can still fail on their way to the card: only
  // a flush and a close that both succeed make the new file worth a rename.
  ok = ok && out->Flush();
  if (out) {
    bool closed = out->Close();
    ok = ok && closed;
    delete out;
  }
  DeviceFree(head);
  return ok;
}

bool StreamPalmDatabase::CloseStream() {
  if (!stream_) return true;
  bool closed = stream_->Close();
  delete stream_;
  stream_ = nullptr;
  return closed;
}

bool StreamPalmDatabase::Save() {
  if (mode_ != kModeInMemory || memoryOnly_ || !path_) return false;
  // A database that has not changed since its file was read or last saved
  // is not written again: its bytes and its modification date stay.
  // A save whose folder sync failed is not yet known to last: the next one
  // writes again whatever it holds.
  if (!syncPending_ && FileHoldsDatabase()) return true;
  WCHAR* newPath = PalmDatabaseSidePath(path_, kPalmNewFileSuffix);
  if (!newPath) return false;
  uint32_t now = PalmDateNow();
  bool ok = WriteNewFile(newPath, now);
  if (!ok && GetLastError() == ERROR_FILENAME_EXCED_RANGE) {
    // The book's own name fits the host; with ".new" after it, it does not.
    WCHAR* shortPath = PalmDatabaseShortNewPath(path_);
    if (shortPath) {
      DeviceFree(newPath);
      newPath = shortPath;
      ok = WriteNewFile(newPath, now);
    }
  }
  bool replaced = false;
  if (ok) {
    // The platform never replaces a file that is open, our own handle
    // included: close it, replace, open the file again. A close that
    // reports an error says the card is failing: the save stops there.
    ok = CloseStream();
    ok = ok && MoveFileExW(newPath, path_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    // A failed folder sync is reported after the rename: the file in place
    // is then the whole new one, and no "<name>.new" is left.
    replaced = ok || GetFileAttributesW(newPath) == INVALID_FILE_ATTRIBUTES;
    ReopenStream();
  }
  if (!replaced) DeleteFileW(newPath);
  DeviceFree(newPath);
  if (!replaced) return false;
  syncPending_ = ok ? 0 : 1;

  // The database follows the file now in place, even when the store could
  // not promise that the rename will outlive a power loss (answered false).
  header_.modificationDate = now;
  uint32_t offset = kPalmHeadSize + kPalmEntrySize * table_.Count() + kPalmGapSize;
  for (uint32_t i = 0; i < table_.Count(); ++i) {
    table_.At(i)->offset = offset;
    offset += table_.At(i)->size;
  }
  return ok;
}

void StreamPalmDatabase::ReopenStream() {
  if (stream_ || !path_) return;
  FileStream* stream = DeviceNew<FileStream>();
  if (!stream) return;
  uint32_t mode = (openMode_ & ~(0x1Cu | kFileModeDeleteOnClose)) | kFileModeOpenExisting;
  if (!stream->Open(path_, mode, kFileAttributeArgNormal)) {
    delete stream;
    return;
  }
  stream_ = stream;
}
