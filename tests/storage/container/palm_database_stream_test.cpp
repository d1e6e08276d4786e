// The streamed Palm database: records locked, released, inserted, resized,
// deleted, sorted and found by identifier in memory; the unique-id seed and
// the limits of the count and the ids; what Save writes (read back by the
// builder's own parser); records read on demand in mode 1; and the shared
// LockRange rolling back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/allocation.h"
#include "platform/testing/files.h"
#include "storage/container/palm_database_stream.h"
#include "storage/container/stream_factory.h"
#include "storage/container/storage_errors.h"
#include "tests/support/palm_database_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace palm_database_stream_test {

using testbuild::FourCC;
using testbuild::PalmDatabaseBuilder;

namespace {

// Most tests here write or create this one device file before using it, so each starts from
// contents it set up itself.
constexpr const char16_t* kPath = u"\\data.qvr";

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Copies exactly GetSize bytes, so an empty record gives an empty string and zero bytes inside a
// record are kept.
std::string Text(const RecordBuffer* buffer) {
  return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
}

// The factory gets creator CORV and type BPAR; code starts at -1, so a caller sees -1 if the
// factory leaves it unwritten.
std::unique_ptr<PalmDatabase> Open(uint32_t mode, int32_t* error = nullptr) {
  int32_t code = -1;
  std::unique_ptr<PalmDatabase> db(OpenRecordDatabase(kPath, mode, MakeFourCC("CORV"), MakeFourCC("BPAR"), &code));
  if (error) *error = code;
  return db;
}

std::string RecordText(PalmDatabase* db, uint16_t index) {
  RecordBuffer* record = db->LockRecord(index, false);
  if (!record) return "<none>";
  std::string text = Text(record);
  db->ReleaseRecord(record, false);
  return text;
}

// Reads the count again on every pass and locks each record in turn.
std::vector<std::string> AllTexts(PalmDatabase* db) {
  std::vector<std::string> out;
  for (uint16_t i = 0; i < db->GetRecordCount(); ++i) out.push_back(RecordText(db, i));
  return out;
}

// An ASSERT in this void helper returns from the helper only; the calling test goes on and reports
// the failure. The release is marked dirty so the written bytes count as a change.
void Insert(PalmDatabase* db, uint16_t index, const std::string& text) {
  RecordBuffer* record = db->InsertRecord(index, static_cast<uint32_t>(text.size()));
  ASSERT_TRUE(record);
  ASSERT_TRUE(record->Write(0, text.data(), static_cast<uint32_t>(text.size())));
  db->ReleaseRecord(record, true);
}

// Compares the whole byte contents; std::string::compare gives the negative, zero or positive
// result the sort expects.
int CompareText(const RecordView* a, const RecordView* b, void*) {
  std::string x(reinterpret_cast<const char*>(a->data), a->size), y(reinterpret_cast<const char*>(b->data), b->size);
  return x.compare(y);
}

// The key is a NUL-terminated C string and is compared against the record's bytes as a string.
int CompareTextKey(const RecordView* record, const void* key, void*) {
  return std::string(reinterpret_cast<const char*>(record->data), record->size).compare(static_cast<const char*>(key));
}

// Compares by the first byte only, to see that insertion sort is stable.
int CompareFirstByte(const RecordView* a, const RecordView* b, void*) { return int(a->data[0]) - int(b->data[0]); }

// An absent file reads as an empty vector, so it compares unequal to any non-empty expected
// contents.
std::vector<uint8_t> FileBytes() { return testbuild::PeekDeviceFile(kPath).value_or(std::vector<uint8_t>{}); }

}  // namespace

TEST(StreamPalmDatabase, RecordsAreInsertedLockedResizedAndDeletedInMemory) {
  auto db = Open(23);  // read/write, create always
  ASSERT_TRUE(db);
  // A newly created database here is streamed and not mapped.
  EXPECT_FALSE(db->IsMapped());
  EXPECT_TRUE(db->IsStreamBacked());
  EXPECT_TRUE(db->IsSlowStore());
  Insert(db.get(), 0, "one");
  Insert(db.get(), 1, "three");
  // Inserting at 1 shifts "three" to index 2: one, two, three.
  Insert(db.get(), 1, "two");
  // With three records, index 500 lands at index 3, after "three".
  Insert(db.get(), 500, "four");  // past the end: appended
  EXPECT_EQ(AllTexts(db.get()), (std::vector<std::string>{"one", "two", "three", "four"}));

  // A locked record is the database's own block: writes are in at once.
  RecordBuffer* record = db->LockRecordDefault(1);
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->Write(0, "T", 1));
  // Offset 2 plus length 2 is 4, past the 3 bytes of "two", so the write is refused.
  EXPECT_FALSE(record->Write(2, "xy", 2));  // would pass the end
  // Offset 4 is past the end of a 3-byte record, and even a zero-length write there is refused.
  EXPECT_FALSE(record->Write(4, "", 0));
  db->ReleaseRecord(record, true);
  // Only the first byte was overwritten: "two" became "Two".
  EXPECT_EQ(RecordText(db.get(), 1), "Two");

  // Growing "three" to 7 bytes keeps its first five bytes. The check below reads only those five,
  // because nothing here fixes what the two new bytes hold.
  ASSERT_TRUE(db->ResizeRecord(2, 7));
  record = db->LockRecord(2, true);
  ASSERT_TRUE(record);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record->GetData()), 5), "three");
  EXPECT_TRUE(record->Write(5, "!!", 2));
  db->ReleaseRecord(record, true);
  EXPECT_EQ(RecordText(db.get(), 2), "three!!");
  // Shrinking to 2 keeps the leading bytes, so "three!!" becomes "th".
  ASSERT_TRUE(db->ResizeRecord(2, 2));
  EXPECT_EQ(RecordText(db.get(), 2), "th");
  // Resizing to the current size still succeeds.
  EXPECT_TRUE(db->ResizeRecord(2, 2));
  // A size of 0x1000000 is refused, as is an index past the last record below.
  EXPECT_FALSE(db->ResizeRecord(2, 0x1000000));
  EXPECT_FALSE(db->ResizeRecord(9, 1));

  // Deleting index 0 leaves three records, so index 3 is now past the end.
  ASSERT_TRUE(db->DeleteRecord(0));
  EXPECT_FALSE(db->DeleteRecord(3));
  EXPECT_EQ(AllTexts(db.get()), (std::vector<std::string>{"Two", "th", "four"}));
  uint32_t size = 0;
  EXPECT_TRUE(db->GetRecordSize(2, &size));
  // "four" now sits at index 2, with 4 bytes.
  EXPECT_EQ(size, 4u);
  EXPECT_FALSE(db->GetRecordSize(3, &size));
  // Discard keeps destruction from saving this scratch database.
  db->Discard();
}

TEST(StreamPalmDatabase, UniqueIdsComeFromTheSeedAndAreFoundAgain) {
  PalmDatabaseBuilder builder;
  // The stored seed is 5, but the record ids are 3, 90 and 7, so the seed on disk is below an id
  // in use.
  builder.Head().uniqueIdSeed = 5;
  builder.AddRecord(Bytes("a"), 0, 3);
  builder.AddRecord(Bytes("b"), 0, 90);  // the seed must rise above it
  builder.AddRecord(Bytes("c"), 0, 7);
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, builder.Build()));
  auto db = Open(11);
  ASSERT_TRUE(db);
  // Load raises the seed to one past the largest id: 90 + 1 = 91.
  EXPECT_EQ(db->Header().uniqueIdSeed, 91u);
  Insert(db.get(), 0, "new");
  uint32_t id = 0;
  // The attributes start at 9, so reading 0 back proves GetRecordInfo wrote them.
  uint8_t attributes = 9;
  ASSERT_TRUE(db->GetRecordInfo(0, &attributes, &id));
  // The new record takes id 91 and the seed moves on to 92.
  EXPECT_EQ(id, 91u);
  EXPECT_EQ(attributes, 0);
  EXPECT_EQ(db->Header().uniqueIdSeed, 92u);
  uint16_t index = 0;
  // The record with id 90 was at index 1 and moved to index 2 when "new" was inserted at 0.
  ASSERT_TRUE(db->FindByUniqueId(90, &index));
  EXPECT_EQ(index, 2);
  ASSERT_TRUE(db->FindByUniqueId(91, &index));
  EXPECT_EQ(index, 0);
  // 92 is the next seed and no record has it yet.
  EXPECT_FALSE(db->FindByUniqueId(92, &index));

  uint8_t newAttributes = 0x40;
  uint32_t newId = 0x123456;
  // Either pointer may be null, and then only the other field is set.
  ASSERT_TRUE(db->SetRecordInfo(1, &newAttributes, nullptr));
  ASSERT_TRUE(db->SetRecordInfo(1, nullptr, &newId));
  uint32_t tooBig = 0x1000000;
  // Ids above 0xFFFFFF are refused, while 0x123456 was accepted.
  EXPECT_FALSE(db->SetRecordInfo(1, nullptr, &tooBig));
  ASSERT_TRUE(db->GetRecordInfo(1, &attributes, &id));
  EXPECT_EQ(attributes, 0x40);
  EXPECT_EQ(id, 0x123456u);
  db->Discard();
}

TEST(StreamPalmDatabase, InsertRefusesTheLastCountAndAWrappedSeed) {
  uint32_t lastId = 0xFFFFFF;
  // Seed 0xFFFFFF is the last id: one insert, then none.
  PalmDatabaseBuilder builder;
  builder.Head().uniqueIdSeed = 0xFFFFFF;
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, builder.Build()));
  auto db = Open(11);
  ASSERT_TRUE(db);
  // The seed's own value 0xFFFFFF is handed out to this one record.
  RecordBuffer* record = db->InsertRecord(0, 1);
  ASSERT_TRUE(record);
  db->ReleaseRecord(record, true);
  uint32_t id = 0;
  ASSERT_TRUE(db->GetRecordInfo(0, nullptr, &id));
  EXPECT_EQ(id, lastId);
  // After 0xFFFFFF there is no id left, so the insert fails and the count stays 1.
  EXPECT_EQ(db->InsertRecord(0, 1), nullptr);
  EXPECT_EQ(db->GetRecordCount(), 1);
  db->Discard();

  // 65,535 records fill the u16 count.
  db.reset();
  // Mode 23 creates the file again, so this database starts empty.
  db = Open(23);
  ASSERT_TRUE(db);
  // Index 0xFFFF is always past the end here, so each of the 65,535 inserts appends.
  for (uint32_t i = 0; i < 0xFFFF; ++i) {
    RecordBuffer* r = db->InsertRecord(0xFFFF, 0);
    ASSERT_TRUE(r) << i;
    db->ReleaseRecord(r, true);
  }
  EXPECT_EQ(db->GetRecordCount(), 0xFFFF);
  // A 65,536th record would not fit the count, so the insert fails and the count stays 0xFFFF.
  EXPECT_EQ(db->InsertRecord(0, 1), nullptr);
  EXPECT_EQ(db->GetRecordCount(), 0xFFFF);
  // An oversized record is refused too, even with the count already full.
  EXPECT_EQ(db->InsertRecord(0, 0x1000000), nullptr);
  db->Discard();
}

TEST(StreamPalmDatabase, RecordsSortAndAreSearched) {
  auto db = Open(23);
  ASSERT_TRUE(db);
  // Inserting at 0xFFFF appends, so the records keep this unsorted order before the sort.
  for (const char* text : {"pear", "apple", "fig", "plum", "apricot", "kiwi"}) Insert(db.get(), 0xFFFF, text);
  ASSERT_TRUE(db->QuickSortRecords(&CompareText, nullptr));
  EXPECT_EQ(AllTexts(db.get()), (std::vector<std::string>{"apple", "apricot", "fig", "kiwi", "pear", "plum"}));
  uint16_t index = 0;
  // After the sort, "kiwi" is at index 3.
  EXPECT_TRUE(db->BinarySearchRecords(&CompareTextKey, nullptr, "kiwi", &index));
  EXPECT_EQ(index, 3);
  // A miss still sets index to where the key would go: "grape" falls between "fig" at 2 and "kiwi"
  // at 3.
  EXPECT_FALSE(db->BinarySearchRecords(&CompareTextKey, nullptr, "grape", &index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(db->BinarySearchRecords(&CompareTextKey, nullptr, "zucchini", &index));
  // A key above every record gives the count, 6.
  EXPECT_EQ(index, 6);

  // Unique ids travel with their records; insertion sort keeps equal keys in order.
  uint16_t kiwi = 0;
  ASSERT_TRUE(db->BinarySearchRecords(&CompareTextKey, nullptr, "kiwi", &kiwi));
  uint32_t kiwiId = 0;
  ASSERT_TRUE(db->GetRecordInfo(kiwi, nullptr, &kiwiId));
  // The first bytes are a, a, f, k, p, p. A stable sort keeps apple before apricot and pear before
  // plum, so the order is unchanged.
  ASSERT_TRUE(db->InsertionSortRecords(&CompareFirstByte, nullptr));
  EXPECT_EQ(AllTexts(db.get()), (std::vector<std::string>{"apple", "apricot", "fig", "kiwi", "pear", "plum"}));
  // The id read before the sort still leads to index 3, so ids moved with their records.
  ASSERT_TRUE(db->FindByUniqueId(kiwiId, &index));
  EXPECT_EQ(index, 3);
  db->Discard();
}

TEST(StreamPalmDatabase, SaveWritesEveryFieldAndRecordBack) {
  auto db = Open(23);
  ASSERT_TRUE(db);
  // Only the first 31 bytes of the name reach the file.
  db->SetName("A name that is far longer than thirty-one bytes");
  uint16_t attributes = 0x18, version = 4;
  uint32_t modificationNumber = 12, type = MakeFourCC("GPAR"), creator = MakeFourCC("CORV");
  ASSERT_TRUE(db->SetHeaderWords(&attributes, &version, &modificationNumber, &type, &creator));
  uint32_t created = 1234567, backup = 7654321;
  // A null pointer leaves the modification date untouched. Save sets that date itself, and it is
  // checked below against GetDates.
  ASSERT_TRUE(db->SetDates(&created, nullptr, &backup));
  Insert(db.get(), 0, "first");
  Insert(db.get(), 1, "");
  Insert(db.get(), 2, std::string(70000, 'z'));
  uint8_t attr = 0x60;
  ASSERT_TRUE(db->SetRecordInfo(0, &attr, nullptr));
  ASSERT_TRUE(db->Save());

  auto parsed = testbuild::ParsePalmDatabase(FileBytes());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->head.name, std::string("A name that is far longer than thirty-one bytes").substr(0, 31));
  EXPECT_EQ(parsed->head.attributes, 0x18);
  EXPECT_EQ(parsed->head.version, 4);
  EXPECT_EQ(parsed->head.modificationNumber, 12u);
  EXPECT_EQ(parsed->head.type, FourCC("GPAR"));
  EXPECT_EQ(parsed->head.creator, FourCC("CORV"));
  EXPECT_EQ(parsed->head.creationDate, 1234567u);
  EXPECT_EQ(parsed->head.backupDate, 7654321u);
  EXPECT_EQ(parsed->head.nextRecordList, 0u);
  uint32_t modified = 0;
  db->GetDates(nullptr, &modified, nullptr);
  EXPECT_EQ(parsed->head.modificationDate, modified);
  EXPECT_NE(modified, 0u);
  // The fresh database handed out ids 0, 1 and 2, so the seed is 3.
  EXPECT_EQ(parsed->head.uniqueIdSeed, 3u);
  ASSERT_EQ(parsed->records.size(), 3u);
  EXPECT_EQ(parsed->records[0].data, Bytes("first"));
  EXPECT_EQ(parsed->records[0].attributes, 0x60);
  EXPECT_EQ(parsed->records[1].data.size(), 0u);
  EXPECT_EQ(parsed->records[2].data, std::vector<uint8_t>(70000, 'z'));
  // The first record follows the 78-byte header, three 8-byte entries and 2 more bytes: 78 + 24 +
  // 2 = 104.
  EXPECT_EQ(parsed->offsets[0], 78u + 3 * 8 + 2);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(parsed->records[i].uniqueId, i);

  // The database goes on working on the new file and saves again.
  Insert(db.get(), 3, "after");
  ASSERT_TRUE(db->Save());
  db.reset();
  db = Open(41);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->GetRecordCount(), 4);
  EXPECT_EQ(RecordText(db.get(), 3), "after");
}

TEST(StreamPalmDatabase, AnEmptyDatabaseSavesAsEightyBytes) {
  auto db = Open(23);
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->Save());
  // With no records, the file is the 78-byte header plus the same 2 bytes: 80.
  EXPECT_EQ(FileBytes().size(), 80u);
  uint32_t type = 0, creator = 0;
  db->GetHeaderWords(nullptr, nullptr, nullptr, &type, &creator);
  // Type and creator come from the arguments of Open: BPAR and CORV.
  EXPECT_EQ(type, MakeFourCC("BPAR"));
  EXPECT_EQ(creator, MakeFourCC("CORV"));
}

TEST(StreamPalmDatabase, DestructionSavesAWritableDatabaseOnly) {
  PalmDatabaseBuilder builder;
  builder.AddRecord(std::string("kept"));
  auto original = builder.Build();
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, original));
  {
    // A writable open. Leaving the block destroys the database, and destruction saves the inserted
    // record.
    auto db = Open(15);
    ASSERT_TRUE(db);
    Insert(db.get(), 1, "added");
  }
  auto parsed = testbuild::ParsePalmDatabase(FileBytes());
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->records.size(), 2u);

  // Without write access nothing is ever written, whatever the buffers did.
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, original));
  {
    auto db = Open(13);  // read, open always: mapped
    ASSERT_TRUE(db);
    RecordBuffer* record = db->LockRecordDefault(0);
    ASSERT_TRUE(record);
    // The record is released as dirty, yet nothing is written because the database is not
    // writable.
    db->ReleaseRecord(record, true);
  }
  EXPECT_EQ(FileBytes(), original);
  // A discarded writable database is not saved either.
  {
    auto db = Open(15);
    ASSERT_TRUE(db);
    Insert(db.get(), 0, "lost");
    // Discard drops "lost", so destruction writes nothing and the file still equals the original.
    db->Discard();
  }
  EXPECT_EQ(FileBytes(), original);
}

TEST(StreamPalmDatabase, ModeOneReadsRecordsFromTheFileOnDemand) {
  PalmDatabaseBuilder builder;
  builder.AddRecord(Bytes("alpha"), 1, 21);
  builder.AddRecord(Bytes(""), 2, 22);
  builder.AddRecord(Bytes("gamma"), 3, 23);
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, builder.Build()));
  // The test creates the stream, hands it to db and never frees it.
  auto* stream = new FileStream;
  ASSERT_TRUE(stream->Open(kPath, 41, 128));
  StreamPalmDatabase db(stream, StreamPalmDatabase::kModeOnDemand);
  ASSERT_EQ(db.Load(), PalmLoadResult::kLoaded);
  ASSERT_EQ(db.GetRecordCount(), 3);
  EXPECT_EQ(AllTexts(&db), (std::vector<std::string>{"alpha", "", "gamma"}));
  // A private copy: changes are lost.
  RecordBuffer* record = db.LockRecord(0, true);
  ASSERT_TRUE(record);
  record->Write(0, "A", 1);
  db.ReleaseRecord(record, true);
  EXPECT_EQ(RecordText(&db, 0), "alpha");
  uint32_t sizes[3] = {};
  ASSERT_TRUE(db.GetRecordSizes(0, 3, sizes));
  EXPECT_EQ(sizes[0], 5u);
  EXPECT_EQ(sizes[1], 0u);
  EXPECT_EQ(sizes[2], 5u);
  // The sizes are written from sizes[0] on, whatever the first index is.
  ASSERT_TRUE(db.GetRecordSizes(1, 1, sizes));
  EXPECT_EQ(sizes[0], 0u);
  uint32_t total = 0;
  ASSERT_TRUE(db.GetTotalSize(0, 3, &total));
  // 5 + 0 + 5 = 10.
  EXPECT_EQ(total, 10u);
  char out[8] = {};
  // Reading 4 bytes from offset 3 of "alpha" gives "ha". The read carries on past the empty record
  // into "gamma" for "ga".
  ASSERT_TRUE(db.ReadBytes(0, 3, 4, out));
  EXPECT_EQ(std::string(out, 4), "haga");
  // From offset 1 of "gamma" only 4 bytes remain and no record follows, so reading 5 fails.
  EXPECT_FALSE(db.ReadBytes(2, 1, 5, out));
  uint16_t index = 0;
  ASSERT_TRUE(db.FindByUniqueId(23, &index));
  EXPECT_EQ(index, 2);
  uint8_t attributes = 0;
  ASSERT_TRUE(db.GetRecordInfo(1, &attributes, nullptr));
  EXPECT_EQ(attributes, 2);
  // The on-demand mode refuses inserts, deletes and Save.
  EXPECT_EQ(db.InsertRecord(0, 1), nullptr);
  EXPECT_FALSE(db.DeleteRecord(0));
  EXPECT_FALSE(db.Save());
  EXPECT_EQ(db.LockRecord(3, false), nullptr);
}

// Load takes what lies in the file's first 4 KB from one read and reads
// the rest as asked: a record or an entry table across that boundary or
// past it loads whole, in memory and on demand.
TEST(StreamPalmDatabase, RecordsAcrossTheFirstReadLoadWhole) {
  // The files are: a small one; one with 4000- and 6000-byte records around the 4 KB mark; and 600
  // records, whose entry table alone is 600 × 8 = 4800 bytes after the 78-byte header.
  std::vector<std::vector<std::string>> files = {
      {"alpha", "", "gamma"},
      {"alpha", std::string(4000, 'b'), std::string(6000, 'c'), ""},
  };
  std::vector<std::string> many;
  for (int i = 0; i < 600; ++i) many.push_back("record " + std::to_string(i));
  files.push_back(many);
  for (const std::vector<std::string>& texts : files) {
    SCOPED_TRACE(texts.size());
    PalmDatabaseBuilder builder;
    for (const std::string& text : texts) builder.AddRecord(text);
    ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, builder.Build()));
    for (int32_t mode : {StreamPalmDatabase::kModeInMemory, StreamPalmDatabase::kModeOnDemand}) {
      // Each load gets its own new stream.
      auto* stream = new FileStream;
      ASSERT_TRUE(stream->Open(kPath, 41, 128));
      StreamPalmDatabase db(stream, mode);
      ASSERT_EQ(db.Load(), PalmLoadResult::kLoaded) << "mode " << mode;
      EXPECT_EQ(AllTexts(&db), texts) << "mode " << mode;
    }
  }
}

TEST(StreamPalmDatabase, AFailedLockReleasesTheRangeLockedSoFar) {
  // A database whose third lock fails and which counts what is locked.
  class CountingDatabase : public StreamPalmDatabase {
   public:
    // A null stream with the in-memory mode: these records live only in memory.
    CountingDatabase() : StreamPalmDatabase(nullptr, kModeInMemory) {}
    RecordBuffer* LockRecord(uint16_t index, bool writable) override {
      // The third call of the whole LockRange fails, whatever index it is for.
      if (++locks == 3) return nullptr;
      RecordBuffer* buffer = StreamPalmDatabase::LockRecord(index, writable);
      if (buffer) ++held;
      return buffer;
    }
    // Every release through the override lowers held, so held returns to 0 only if each successful
    // lock was released.
    void ReleaseRecord(RecordBuffer* buffer, bool dirty) override {
      --held;
      StreamPalmDatabase::ReleaseRecord(buffer, dirty);
    }
    int locks = 0;
    int held = 0;
  } db;
  for (int i = 0; i < 5; ++i) {
    RecordBuffer* r = db.InsertRecord(0xFFFF, 1);
    ASSERT_TRUE(r);
    // The base release skips the override, so setup does not move the counters; they are reset
    // below anyway.
    db.StreamPalmDatabase::ReleaseRecord(r, true);
  }
  db.locks = 0;
  db.held = 0;
  RecordBuffer* buffers[5] = {};
  // Locks of records 0 and 1 succeed and the lock of record 2 fails. LockRange must release both,
  // which brings held back to 0.
  EXPECT_FALSE(db.LockRange(0, 5, false, buffers));
  EXPECT_EQ(db.held, 0);
  // An empty range succeeds.
  EXPECT_TRUE(db.LockRange(0, 0, false, buffers));
}

TEST(StreamPalmDatabase, AMemoryOnlyDatabaseNeverSaves) {
  // Mode 151 gives a database held only in memory.
  auto db = std::unique_ptr<PalmDatabase>(OpenRecordDatabase(u"\\mem.pdb", 151, MakeFourCC("CORV"), MakeFourCC("TEMP"), nullptr));
  ASSERT_TRUE(db);
  Insert(db.get(), 0, "temporary");
  EXPECT_EQ(RecordText(db.get(), 0), "temporary");
  EXPECT_FALSE(db->Save());
  db.reset();
  // Even after destruction, no file exists at the path.
  EXPECT_FALSE(testbuild::PeekDeviceFile(u"\\mem.pdb"));
}

TEST(StreamPalmDatabase, OperationsRollBackWhenMemoryRunsOut) {
  auto db = Open(23);
  ASSERT_TRUE(db);
  Insert(db.get(), 0, "base");
  // An allocation failure is armed for n = 1, 2, … until an insert gets through. Each failed
  // attempt must leave the count at 1 and the seed as it was.
  for (long n = 1;; ++n) {
    uint32_t seed = db->Header().uniqueIdSeed;
    devtest::AllocationFailure failure(n);
    RecordBuffer* record = db->InsertRecord(0, 8);
    if (record) {
      db->ReleaseRecord(record, true);
      // Deleting the successful insert leaves only "base" at index 0.
      ASSERT_TRUE(db->DeleteRecord(0));
      break;
    }
    EXPECT_EQ(db->GetRecordCount(), 1) << n;
    EXPECT_EQ(db->Header().uniqueIdSeed, seed) << n;
  }
  {
    devtest::AllocationFailure failure(1);
    // A failed resize leaves the record's bytes as they were.
    EXPECT_FALSE(db->ResizeRecord(0, 100));
  }
  EXPECT_EQ(RecordText(db.get(), 0), "base");
  db->Discard();
}

}  // namespace palm_database_stream_test
