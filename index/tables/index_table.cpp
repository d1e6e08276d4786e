// IndexTable: opening on the header record, the records it holds, the record
// map, stepping over entries, and the neutral DocumentStream answers.
#include "index/tables/index_table.h"

#include <cstring>
#include <new>

#include "foundation/streams/byte_order.h"
#include "platform/memory/allocator.h"
#include "storage/container/palm_database.h"
#include "storage/container/record_buffer.h"
#include "storage/documents/document.h"
#include "storage/sources/document_source.h"

// Grows to one and a half times the current capacity, but at least to n and at least 20 bytes:
// capacity 40 asked for 45 becomes 60, and an empty buffer asked for 5 becomes 20. The sum is
// taken in 64 bits so that it cannot wrap, and a size above 0x7FFFFFFF fails with data and
// capacity left as they were.
bool ByteBuffer::Reserve(uint32_t n) {
  if (n <= capacity) return true;
  uint64_t grown = static_cast<uint64_t>(capacity) + capacity / 2;
  if (grown < n) grown = n;
  if (grown < 20) grown = 20;
  if (grown > 0x7FFFFFFF) return false;
  void* block = DeviceRealloc(data, static_cast<size_t>(grown));
  if (block == nullptr) return false;
  data = static_cast<uint8_t*>(block);
  capacity = static_cast<uint32_t>(grown);
  return true;
}

// Zeroing capacity as well as length makes a later Reserve allocate afresh rather than trust the
// freed block.
void ByteBuffer::Free() {
  DeviceFree(data);
  data = nullptr;
  length = capacity = 0;
}

IndexTable::IndexTable() { scratch_ = static_cast<uint8_t*>(DeviceAlloc(kIndexScratchBytes)); }

IndexTable::IndexTable(uint8_t* scratch) : scratch_(scratch), scratchBorrowed_(true) {}

// The default constructor's scratch allocation can fail; such a table is given back through
// Release, and the caller gets null.
IndexTable* IndexTable::Create() {
  IndexTable* table = new (std::nothrow) IndexTable();
  if (table != nullptr && table->scratch_ == nullptr) {
    table->Release();
    return nullptr;
  }
  return table;
}

// Close leaves database_ set, so the explicit locks, which Close does not touch, can still be
// given back to the store here. A borrowed scratch block belongs to the caller and is not freed.
IndexTable::~IndexTable() {
  Close();
  for (uint32_t i = 0; i < lockedCount_; ++i) {
    if (locked_[i].buffer != nullptr && database_ != nullptr) database_->ReleaseRecord(locked_[i].buffer, false);
  }
  DeviceFree(locked_);
  DeviceFree(cacheSlotOf_);
  DeviceFree(entryStarts_);
  if (!scratchBorrowed_) DeviceFree(scratch_);
  DeviceFree(recordMap_);
  DeviceFree(adopted_);
  ruleBuffer_.Free();
}

int32_t IndexTable::CompareIndex(int32_t) { return 1; }

bool IndexTable::GetMemory(const uint8_t** pointer, uint32_t* size) {
  *pointer = nullptr;
  *size = 0;
  return true;
}

// Record numbers are 16-bit, so anything past 0xFFFF or past the store's count is refused.
// recordLoads_ counts every call that reaches LockRecord, including one whose lock fails.
RecordBuffer* IndexTable::LoadRecord(uint32_t number) {
  if (database_ == nullptr || number > 0xFFFF || number >= database_->GetRecordCount()) return nullptr;
  ++recordLoads_;
  return database_->LockRecord(static_cast<uint16_t>(number), false);
}

void IndexTable::ReleaseRecord(RecordBuffer** buffer) {
  if (*buffer != nullptr && database_ != nullptr) database_->ReleaseRecord(*buffer, false);
  *buffer = nullptr;
}

// Close runs first so that an open table can be reopened. The store generation is taken here, and
// EnsureCurrentStore compares it to notice a new mapping. Every failure path closes the table and
// answers 1.
int32_t IndexTable::Open(PalmDatabase* database, uint32_t headerRecord) {
  Close();
  database_ = database;
  storeGeneration_ = database != nullptr ? database->GetStoreGeneration() : 0;
  headerBuffer_ = LoadRecord(headerRecord);
  if (headerBuffer_ == nullptr) return 1;
  if (!ParseIndexHeader(headerBuffer_->GetData(), headerBuffer_->GetSize(), &header_) ||
      header_.recordKind != kIndexRecordKindHeader || !CheckHeaderItems()) {
    Close();
    return 1;
  }
  // Set only once the header has passed its checks: IsPrimaryIndex and every entry and lock record
  // number are computed from it.
  headerRecordNumber_ = static_cast<int32_t>(headerRecord);
  // A missing or inconsistent TAGX block does not fail the open; HasTagTable reports it.
  ParseTagTable();
  // The locked-record table: N + 1 empty pairs.
  for (uint32_t i = 0; i < lockedCount_; ++i) {
    if (locked_[i].buffer != nullptr) database_->ReleaseRecord(locked_[i].buffer, false);
  }
  DeviceFree(locked_);
  // Sized N + 1 so that entry record i (1..N) indexes the table directly; pair 0 stays unused.
  lockedCount_ = header_.count + 1;
  locked_ = static_cast<LockedRecord*>(DeviceAllocZeroed(static_cast<size_t>(lockedCount_) * sizeof(LockedRecord)));
  if (locked_ == nullptr) {
    lockedCount_ = 0;
    Close();
    return 1;
  }
  entryCacheSlots_ = database_->IsMapped() ? kIndexMappedEntryRecordCache : kIndexEntryRecordCache;
  // Close released every cached record: the map starts empty.
  DeviceFree(cacheSlotOf_);
  cacheSlotCount_ = header_.count + 1;
  cacheSlotOf_ = static_cast<uint8_t*>(DeviceAllocZeroed(cacheSlotCount_));
  // Failing to allocate this map is tolerated: LoadEntryRecord then finds cached records by
  // scanning the slots.
  if (cacheSlotOf_ == nullptr) cacheSlotCount_ = 0;
  return 0;
}

// Every label item of the header record (a length-prefixed label and a u16
// entry count) must lie inside the record; their counts give the running
// entry numbers of the entry records.
bool IndexTable::CheckHeaderItems() {
  // The running counts are prefix sums of the items' u16 counts: counts 3, 5 and 2 give 0, 3, 8,
  // 10, so record i holds entries entryStarts_[i - 1] up to entryStarts_[i].
  const uint32_t n = header_.count;
  DeviceFree(entryStarts_);
  entryStarts_ = static_cast<uint32_t*>(DeviceAlloc((static_cast<size_t>(n) + 1) * sizeof(uint32_t)));
  if (entryStarts_ == nullptr) return false;
  entryStarts_[0] = 0;
  const uint32_t prefix = header_.LabelPrefix();
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = header_.ItemOffset(i);
    if (!RecordRangeFits(at, prefix, header_.length)) return false;
    const uint8_t* p = header_.data + at;
    const uint32_t labelLength = prefix == 2 ? LoadU16BE(p) : p[0];
    // The label and the two count bytes after it must both fit before the count is read.
    if (!RecordRangeFits(at + prefix, labelLength + 2, header_.length)) return false;
    const uint32_t count = LoadU16BE(p + prefix + labelLength);
    entryStarts_[i + 1] = entryStarts_[i] + count;
  }
  return true;
}

void IndexTable::ParseTagTable() {
  tagx_ = nullptr;
  tagxCount_ = 0;
  controlBytes_ = 0;
  tagxValid_ = false;
  const uint8_t* d = header_.data;
  const uint32_t n = header_.length;
  const uint32_t L = header_.headerLength;
  // The block starts at the header length and needs 12 bytes for its tag, length and control-byte
  // count; the 64-bit sum keeps a huge header length from wrapping past the check.
  if (static_cast<uint64_t>(L) + 12 > n || !RecordRangeFits(L, 12, n) || std::memcmp(d + L, "TAGX", 4) != 0) return;
  const uint32_t blockLength = LoadU32BE(d + L + 4);
  const uint32_t control = LoadU32BE(d + L + 8);
  if (blockLength <= 11 || !RecordRangeFits(L, blockLength, n)) return;
  // Four bytes per entry after the 12-byte head: a block length of 20 gives 2 entries.
  const uint32_t entries = (blockLength - 12) / 4;
  const TagxEntry* table = reinterpret_cast<const TagxEntry*>(d + L + 12);
  uint32_t ends = 0;
  for (uint32_t i = 0; i < entries; ++i) ends += table[i].endOfControlByte != 0 ? 1 : 0;
  // The number of entries marking the end of a control byte must equal the stated control-byte
  // count; otherwise the table is left unset. tagx_ points into the header record and is valid
  // only while it stays locked.
  if (ends != control) return;
  tagx_ = entries != 0 ? table : nullptr;
  tagxCount_ = entries;
  controlBytes_ = control;
  tagxValid_ = true;
}

const TagxEntry* IndexTable::TagTable(uint32_t* count, uint32_t* controlBytes) const {
  *count = tagxCount_;
  *controlBytes = controlBytes_;
  return tagx_;
}

// Releases the text record, the cached entry records and then the header, and drops the companion
// and following tables. database_ and the explicit locks stay for EnsureCurrentStore and the
// destructor.
void IndexTable::Close() {
  ReleaseRecord(&textBuffer_);
  textRecordNumber_ = -1;
  ReleaseEntryRecords();
  ReleaseRecord(&headerBuffer_);
  headerRecordNumber_ = -1;
  header_ = IndexHeader();
  tagx_ = nullptr;
  tagxCount_ = 0;
  controlBytes_ = 0;
  tagxValid_ = false;
  if (companion_ != nullptr) {
    companion_->Release();
    companion_ = nullptr;
  }
  if (following_ != nullptr) {
    following_->Release();
    following_ = nullptr;
  }
}

void IndexTable::SetCompanion(IndexTable* table) {
  // Passing the current companion again is a no-op, so its reference is not released twice.
  if (table == companion_) return;
  if (companion_ != nullptr) companion_->Release();
  companion_ = table;  // the caller's reference passes to the table
}

int32_t IndexTable::OpenCompanion(PalmDatabase* database, uint32_t record) {
  if (database == nullptr) return 1;
  IndexTable* companion = Create();
  if (companion == nullptr) return 1;
  // The companion shares this table's record base. On failure or a wrong index type the new table
  // is released and any earlier companion dropped, and Open's error, or 1 for a type mismatch, is
  // answered.
  companion->SetRecordBase(recordBase_);
  int32_t result = companion->Open(database, record);
  if (result != 0 || companion->Header().indexType != static_cast<int32_t>(kIndexTypeCompanion)) {
    companion->Release();
    SetCompanion(nullptr);
    return result != 0 ? result : 1;
  }
  SetCompanion(companion);
  return 0;
}

namespace {

// "tableid=" followed by a decimal number, as UTF-16.
uint32_t TableIdDescriptor(uint32_t number, WCHAR* out) {
  // Writes the eight prefix units then the digits, produced lowest first and copied back reversed:
  // 305 gives "tableid=305" and answers 11. At most 18 units are written.
  static const char kPrefix[] = "tableid=";
  uint32_t n = 0;
  for (const char* p = kPrefix; *p; ++p) out[n++] = static_cast<WCHAR>(*p);
  char digits[12];
  uint32_t d = 0;
  do {
    digits[d++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  while (d != 0) out[n++] = static_cast<WCHAR>(digits[--d]);
  return n;
}

// Takes over the caller's reference: a stream of another kind is released here, and null is
// answered.
IndexTable* AsIndexTable(DocumentStream* stream) {
  if (stream == nullptr) return nullptr;
  if (stream->GetStreamKind() != kIndexTableStreamKind) {
    stream->Release();
    return nullptr;
  }
  return static_cast<IndexTable*>(stream);
}

}  // namespace

// On success the caller gets its own reference and following_ keeps another.
int32_t IndexTable::OpenFollowingTable(IndexTable** out) {
  *out = nullptr;
  DocumentSource* owner = GetSource();
  if (!IsOpen() || header_.followingTable == 0 || owner == nullptr) return 1;
  if (following_ != nullptr && following_->IsOpen()) {
    following_->AddRef();
    *out = following_;
    return 0;
  }
  // The following table starts right after this one's header, N entry and T text records: header
  // 10, N 4 and T 2 give record 17.
  uint64_t next = static_cast<uint64_t>(headerRecordNumber_) + header_.count + header_.textRecordCount + 1;
  if (next > 0xFFFF) return 1;
  WCHAR descriptor[24];
  uint32_t length = TableIdDescriptor(static_cast<uint32_t>(next), descriptor);
  DocumentStreamPtr stream;
  // The call's answer is not read; an empty stream becomes null in AsIndexTable.
  owner->OpenStreamByName(&stream, descriptor, length);
  *out = AsIndexTable(stream.Detach());
  if (*out == nullptr) return 1;
  if (following_ != nullptr) following_->Release();
  following_ = *out;
  following_->AddRef();
  return 0;
}

IndexTable* IndexTable::OpenNamingTable() {
  DocumentSource* owner = GetSource();
  if (owner == nullptr) return nullptr;
  static const char16_t kNaming[] = u"special_table=naming";
  DocumentStreamPtr stream;
  // The length leaves out the terminating zero unit.
  owner->OpenStreamByName(&stream, kNaming, sizeof(kNaming) / sizeof(kNaming[0]) - 1);
  return AsIndexTable(stream.Detach());
}

void IndexTable::SetDescriptorText(const WCHAR* text, uint32_t length) {
  descriptor_.Clear();
  if (text != nullptr && length != 0) descriptor_.FromChars(text, length);
}

void IndexTable::SetScratchBuffer(uint8_t* block) {
  if (!scratchBorrowed_) DeviceFree(scratch_);
  scratch_ = block;
  scratchBorrowed_ = true;
}

void IndexTable::AdoptBuffer(void* block) {
  if (block == adopted_) return;
  DeviceFree(adopted_);
  adopted_ = block;
}

// Each pair is a key and a value in two adjacent words. n of zero is a valid empty map; a failed
// allocation leaves the count at zero.
bool IndexTable::AllocateRecordMap(uint32_t n) {
  DeviceFree(recordMap_);
  recordMap_ = nullptr;
  recordMapCount_ = 0;
  if (n == 0) return true;
  recordMap_ = static_cast<uint32_t*>(DeviceAllocZeroed(static_cast<size_t>(n) * 2 * sizeof(uint32_t)));
  if (recordMap_ == nullptr) return false;
  recordMapCount_ = n;
  return true;
}

void IndexTable::SetRecordMapEntry(uint32_t i, uint32_t key, uint32_t value) {
  if (i >= recordMapCount_) return;
  recordMap_[2 * i] = key;
  recordMap_[2 * i + 1] = value;
}

// A linear scan where the first pair with the key wins, so later duplicates are never seen; -1
// when the key is absent.
int32_t IndexTable::LookupRecordMap(uint32_t key) const {
  for (uint32_t i = 0; i < recordMapCount_; ++i) {
    if (recordMap_[2 * i] == key) return static_cast<int32_t>(recordMap_[2 * i + 1]);
  }
  return -1;
}

uint32_t IndexTable::GetLanguage() {
  // 0xFFFF in the header's language word means none is set. A primary index then prefers the
  // dictionary's input language unless it is zero or its low half is 0xFFFF, and otherwise the
  // document's language is used.
  if (header_.languageWord != 0xFFFF) return header_.languageWord;
  DocumentSource* owner = GetSource();
  Document* document = owner != nullptr ? owner->GetDocument() : nullptr;
  if (document == nullptr) return 0;
  uint32_t input = 0;
  uint32_t output = 0;
  if (IsPrimaryIndex() && document->GetDictionaryLanguages(&input, &output) && input != 0 &&
      (input & 0xFFFF) != 0xFFFF) {
    return input;
  }
  return document->GetLanguage();
}

bool IndexTable::GetName(SharedWideString* name) {
  name->Clear();
  // A store that cannot be reopened leaves the name empty, so the answer is true in that case as
  // well.
  if (EnsureCurrentStore() && header_.name != nullptr) DecodeText(header_.name, header_.nameLength, name);
  return name->IsEmpty();
}

// ---- Entry records

void IndexTable::ReleaseEntryRecords() {
  // A record also locked explicitly keeps that lock: the cached one is a
  // second lock of its own.
  for (CachedEntryRecord& slot : entryCache_) {
    // Each record's slot number is cleared before its lock goes, so that cacheSlotOf_ never names
    // an emptied slot.
    if (slot.buffer != nullptr && slot.number < cacheSlotCount_) cacheSlotOf_[slot.number] = 0;
    ReleaseRecord(&slot.buffer);
    slot = CachedEntryRecord();
  }
  // The current record is one of the cached ones and was just released.
  entryBuffer_ = nullptr;
  entryRecordNumber_ = -1;
  entryHeader_ = IndexHeader();
}

uint32_t IndexTable::CachedEntryRecords() const {
  uint32_t n = 0;
  for (const CachedEntryRecord& slot : entryCache_) n += slot.buffer != nullptr ? 1 : 0;
  return n;
}

bool IndexTable::EnsureCurrentStore() {
  if (database_ == nullptr) return false;
  // With an unchanged generation nothing is dropped. Otherwise the explicit locks are cleared with
  // their use counts, and the companion is detached so that Open's Close does not release it, then
  // reattached whatever the outcome.
  if (database_->GetStoreGeneration() == storeGeneration_) return IsOpen();
  // The old view may be gone: the buffers are given back unread.
  const int32_t h = headerRecordNumber_;
  for (uint32_t i = 0; i < lockedCount_; ++i) {
    if (locked_[i].buffer != nullptr) database_->ReleaseRecord(locked_[i].buffer, false);
    locked_[i].buffer = nullptr;
    locked_[i].useCount = 0;
  }
  IndexTable* companion = companion_;
  companion_ = nullptr;  // kept across the reopen; it checks its own records
  if (h < 0) {
    SetCompanion(companion);
    return false;
  }
  const bool reopened = Open(database_, static_cast<uint32_t>(h)) == 0;
  SetCompanion(companion);
  return reopened;
}

bool IndexTable::LoadEntryRecord(uint32_t i) {
  if (!EnsureCurrentStore()) return false;
  // The current record needs neither a cache look-up nor a parse.
  if (entryRecordNumber_ >= 0 && static_cast<uint32_t>(entryRecordNumber_) == i) return true;
  // No record is current until this one is (a failed load leaves none).
  entryBuffer_ = nullptr;
  entryRecordNumber_ = -1;
  entryHeader_ = IndexHeader();
  if (!IsOpen() || i == 0 || i > header_.count) return false;
  // A cached record becomes current again without a lock or a parse; else
  // the least recently used slot takes the record.
  auto reuse = [&](CachedEntryRecord& slot) {
    slot.lastUse = ++entryCacheClock_;
    entryBuffer_ = slot.buffer;
    entryHeader_ = slot.header;
    entryRecordNumber_ = static_cast<int32_t>(i);
  };
  // The byte map names the slot plus one; the slot is checked still to hold record i before reuse.
  if (i < cacheSlotCount_ && cacheSlotOf_[i] != 0) {
    CachedEntryRecord& slot = entryCache_[cacheSlotOf_[i] - 1];
    if (slot.buffer != nullptr && slot.number == i) {
      reuse(slot);
      return true;
    }
  }
  CachedEntryRecord* victim = &entryCache_[0];
  for (uint32_t s = 0; s < entryCacheSlots_; ++s) {
    CachedEntryRecord& slot = entryCache_[s];
    if (slot.buffer != nullptr && slot.number == i) {
      reuse(slot);
      return true;
    }
    // The victim stays on the first free slot once one is met; while every slot seen is full, it
    // moves to the one used least recently. The scan also finds record i when the byte map is
    // missing.
    if (victim->buffer != nullptr && (slot.buffer == nullptr || slot.lastUse < victim->lastUse)) victim = &slot;
  }
  // The victim is emptied before the load, so a failed load leaves a free slot and no current
  // record.
  if (victim->buffer != nullptr && victim->number < cacheSlotCount_) cacheSlotOf_[victim->number] = 0;
  ReleaseRecord(&victim->buffer);
  *victim = CachedEntryRecord();
  // Entry record i lies i records after the header, wrapped to 16 bits.
  RecordBuffer* buffer = LoadRecord((static_cast<uint32_t>(headerRecordNumber_) + i) & 0xFFFF);
  if (buffer == nullptr) return false;
  IndexHeader parsed;
  // Only a record of the entries kind is cached; any other is given back at once.
  if (!ParseIndexHeader(buffer->GetData(), buffer->GetSize(), &parsed) || parsed.recordKind != kIndexRecordKindEntries) {
    ReleaseRecord(&buffer);
    return false;
  }
  victim->buffer = buffer;
  victim->number = i;
  // Slots number at most 255, so slot plus one always fits the byte.
  if (i < cacheSlotCount_) cacheSlotOf_[i] = static_cast<uint8_t>(victim - entryCache_ + 1);
  victim->lastUse = ++entryCacheClock_;
  victim->header = parsed;
  entryBuffer_ = buffer;
  entryHeader_ = parsed;
  entryRecordNumber_ = static_cast<int32_t>(i);
  return true;
}

// An explicit lock is separate from the cache and counted: each call adds one use, and
// UnlockEntryRecord gives the record back when the count reaches zero. It answers i, or -1 on
// failure.
int32_t IndexTable::LockEntryRecord(uint32_t i) {
  if (!EnsureCurrentStore() || i == 0 || i > header_.count || i >= lockedCount_) return -1;
  LockedRecord& slot = locked_[i];
  if (slot.buffer == nullptr) {
    slot.buffer = LoadRecord((static_cast<uint32_t>(headerRecordNumber_) + i) & 0xFFFF);
    if (slot.buffer == nullptr) return -1;
    slot.useCount = 0;
  }
  ++slot.useCount;
  return static_cast<int32_t>(i);
}

const uint8_t* IndexTable::LockedRecordBytes(uint32_t i, uint32_t* size) {
  if (!EnsureCurrentStore() || i >= lockedCount_ || locked_[i].buffer == nullptr) return nullptr;
  *size = locked_[i].buffer->GetSize();
  return locked_[i].buffer->GetData();
}

const uint8_t* IndexTable::CurrentEntryRecordBytes(uint32_t* size) const {
  if (entryBuffer_ == nullptr) return nullptr;
  *size = entryBuffer_->GetSize();
  return entryBuffer_->GetData();
}

void IndexTable::UnlockEntryRecord(uint32_t i) {
  // After a remap EnsureCurrentStore has emptied every lock, so unlocking an old lock does
  // nothing.
  if (i >= lockedCount_ || locked_[i].buffer == nullptr) return;
  if (--locked_[i].useCount <= 0) {
    database_->ReleaseRecord(locked_[i].buffer, false);
    locked_[i].buffer = nullptr;
    locked_[i].useCount = 0;
  }
}

// ---- Stepping

uint32_t IndexTable::RecordEntryCount(uint32_t i) const {
  if (entryStarts_ == nullptr || i == 0 || i > header_.count) return 0;
  // With running counts 0, 3, 8, 10, record 2 holds 8 - 3 = 5 entries.
  return entryStarts_[i] - entryStarts_[i - 1];
}

int32_t IndexTable::Step(IndexEntryRef* ref, int32_t n) {
  if (!IsOpen()) return 1;
  const int32_t N = static_cast<int32_t>(header_.count);
  int64_t record = ref->record;
  int64_t target;
  // From before the start, n > 0 lands on entry n - 1 of record 1; n < 0 counts back from past the
  // last record, so -1 reaches the last entry. n of zero has nowhere to go and fails.
  if (ref->record == -1 || ref->entry < 0) {
    if (n == 0) return 1;
    if (n > 0) {
      record = 1;
      target = -1 + static_cast<int64_t>(n);
    } else {
      record = static_cast<int64_t>(N) + 1;
      target = n;
    }
  } else {
    target = static_cast<int64_t>(ref->entry) + n;
  }
  // Totals from the header bound a walk from record 1 without visiting records.
  if (record == 1 && (target < 0 || target >= static_cast<int64_t>(header_.totalEntries))) return 1;
  while (target < 0) {
    if (--record < 1) return 1;
    target += RecordEntryCount(static_cast<uint32_t>(record));
  }
  // With counts 3, 5, 2, stepping (2, 4) by 2 gives target 6, which passes record 2's 5 entries,
  // so the answer is (3, 1).
  while (record <= N && target >= static_cast<int64_t>(RecordEntryCount(static_cast<uint32_t>(record)))) {
    target -= RecordEntryCount(static_cast<uint32_t>(record));
    ++record;
  }
  // A step off either end fails and leaves ref unchanged.
  if (record < 1 || record > N) return 1;
  ref->record = static_cast<int32_t>(record);
  ref->entry = static_cast<int32_t>(target);
  return 0;
}

IndexEntryRef IndexTable::MakeEntryRef(int32_t n) {
  if (n == -1) return IndexEntryRef::BeforeStart();
  if (n < 0 || !IsOpen() || entryStarts_ == nullptr) return IndexEntryRef::PastEnd();
  // The entry record whose running count passes n (binary search).
  uint32_t lo = 1;
  uint32_t hi = header_.count;
  if (hi == 0 || static_cast<uint32_t>(n) >= entryStarts_[hi]) return IndexEntryRef::PastEnd();
  // Finds the first record whose running end exceeds n: with starts 0, 3, 8, 10, entry 5 falls in
  // record 2 as entry 5 - 3 = 2.
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    if (static_cast<uint32_t>(n) < entryStarts_[mid]) hi = mid;
    else lo = mid + 1;
  }
  return {static_cast<int32_t>(lo), n - static_cast<int32_t>(entryStarts_[lo - 1])};
}
