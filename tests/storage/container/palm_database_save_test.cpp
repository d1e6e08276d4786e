// Saving never destroys the previous good copy: a write, sync or close that
// fails at any point answers false and leaves the file as it was; a process
// that dies at any write of a save leaves the old file, which the next open
// reads (and the stray "<name>.new" is deleted); lack of memory while
// loading answers 10 and leaves the file alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/testing/allocation.h"
#include "platform/testing/files.h"
#include "platform/memory/allocator.h"
#include "storage/container/palm_database_stream.h"
#include "storage/container/stream_factory.h"
#include "storage/container/storage_errors.h"
#include "tests/support/palm_database_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace palm_database_save_test {

using testbuild::PalmDatabaseBuilder;

namespace {

std::vector<uint8_t> FileBytesAt(const char16_t* path) {
  return testbuild::PeekDeviceFile(path).value_or(std::vector<uint8_t>{'?'});
}

constexpr const char16_t* kPath = u"\\Storage Card\\notes.qvr";
constexpr const char16_t* kNewPath = u"\\Storage Card\\notes.qvr.new";

std::vector<uint8_t> OldFile() {
  PalmDatabaseBuilder builder;
  builder.Head().type = testbuild::FourCC("BPAR");
  for (int i = 0; i < 4; ++i) builder.AddRecord("old record " + std::to_string(i));
  return builder.Build();
}

std::unique_ptr<PalmDatabase> Open(uint32_t mode, int32_t* error = nullptr) {
  return std::unique_ptr<PalmDatabase>(OpenRecordDatabase(kPath, mode, MakeFourCC("CORV"), MakeFourCC("BPAR"), error));
}

// Changes that make the new file differ everywhere: a record grown (past
// what one write of a save takes, so that a save is written in several),
// one added, one deleted.
void Change(PalmDatabase* db) {
  ASSERT_TRUE(db->ResizeRecord(1, 70000));
  RecordBuffer* record = db->InsertRecord(2, 3000);
  ASSERT_TRUE(record);
  std::vector<uint8_t> fill(3000, 'n');
  record->Write(0, fill.data(), 3000);
  db->ReleaseRecord(record, true);
  ASSERT_TRUE(db->DeleteRecord(0));
}

bool Exists(const char16_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TEST(PalmDatabaseSave, AFailedWriteAtAnyPointLeavesTheOldFile) {
  auto old = OldFile();
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, old));
  auto db = Open(15);
  ASSERT_TRUE(db);
  Change(db.get());
  long writes = 0;
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    long before = devtest::WriteCallCount();
    devtest::FailNthWrite(n, n % 2 ? 0 : 7);  // nothing or a few bytes written
    bool saved = db->Save();
    writes = devtest::WriteCallCount() - before;
    if (saved) break;
    EXPECT_EQ(FileBytesAt(kPath), old);
    EXPECT_FALSE(Exists(kNewPath));
    ASSERT_LT(n, 50);
  }
  devtest::FailNthWrite(0);
  EXPECT_GE(writes, 2);
  auto saved = testbuild::ParsePalmDatabase(FileBytesAt(kPath));
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->records.size(), 4u);
  EXPECT_EQ(saved->records[1].data.size(), 3000u);
  db->Discard();
}

// The n-th sync or close of a save fails, as a full or removed card makes
// them fail after every write was accepted. Up to the rename the old file
// stays byte for byte; the one sync after it, the folder's, cannot undo the
// rename: the save answers false with the whole new file in place.
TEST(PalmDatabaseSave, AFailedSyncOrCloseAtAnyPointLeavesTheOldFile) {
  struct Case {
    const char* name;
    void (*arm)(long n);
    int failuresAfterTheRename;
  } cases[] = {
      {"sync, card failed", [](long n) { devtest::FailNthSync(n, EIO); }, 1},
      {"sync, card full", [](long n) { devtest::FailNthSync(n, ENOSPC); }, 1},
      {"close", [](long n) { devtest::FailNthClose(n, EIO); }, 0},
  };
  auto old = OldFile();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, old));
    auto db = Open(15);
    ASSERT_TRUE(db);
    Change(db.get());
    int failed = 0, afterTheRename = 0;
    for (long n = 1;; ++n) {
      SCOPED_TRACE(n);
      c.arm(n);
      if (db->Save()) break;
      ++failed;
      EXPECT_FALSE(Exists(kNewPath));
      auto now = FileBytesAt(kPath);
      if (now != old) {
        ++afterTheRename;
        auto replaced = testbuild::ParsePalmDatabase(now);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(replaced->records.size(), 4u);
      }
      ASSERT_LT(n, 20);
    }
    c.arm(0);
    EXPECT_GE(failed, 2);  // the new file's and the old handle's, at least
    EXPECT_EQ(afterTheRename, c.failuresAfterTheRename);
    auto saved = testbuild::ParsePalmDatabase(FileBytesAt(kPath));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->records.size(), 4u);
    EXPECT_EQ(saved->records[1].data.size(), 3000u);
    db->Discard();
  }
}

// A save of a database whose file already holds it byte for byte writes
// nothing: no write, no sync, the same file (inode) and modification date.
// Any change, even one that keeps every size, is written.
TEST(PalmDatabaseSave, AnUnchangedDatabaseIsNotWrittenAgain) {
  struct Case {
    const char* name;
    void (*change)(PalmDatabase* db);
    bool written;
  } cases[] = {
      {"nothing changed", [](PalmDatabase*) {}, false},
      {"a record written over with the same bytes",
       [](PalmDatabase* db) {
         RecordBuffer* record = db->LockRecord(2, true);
         ASSERT_TRUE(record);
         record->Write(0, "old", 3);
         db->ReleaseRecord(record, true);
       },
       false},
      {"one byte of a record",
       [](PalmDatabase* db) {
         RecordBuffer* record = db->LockRecord(2, true);
         ASSERT_TRUE(record);
         record->Write(0, "n", 1);
         db->ReleaseRecord(record, true);
       },
       true},
      {"a record's unique id",
       [](PalmDatabase* db) {
         uint32_t id = 0x123456;
         ASSERT_TRUE(db->SetRecordInfo(1, nullptr, &id));
       },
       true},
      {"the head's version",
       [](PalmDatabase* db) {
         uint16_t version = 7;
         ASSERT_TRUE(db->SetHeaderWords(nullptr, &version, nullptr, nullptr, nullptr));
       },
       true},
      {"records grown, added and deleted", [](PalmDatabase* db) { Change(db); }, true},
  };
  auto inode = [] {
    struct stat info {};
    return ::stat(devtest::HostPath(kPath).c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, OldFile()));
    auto db = Open(15);
    ASSERT_TRUE(db);
    // The builder's file is not laid out as a save lays it out (its gap,
    // its dates): the first save writes the file as the database holds it.
    ASSERT_TRUE(db->Save());
    c.change(db.get());
    auto before = FileBytesAt(kPath);
    ino_t node = inode();
    long writes = devtest::WriteCallCount();
    ASSERT_TRUE(db->Save());
    EXPECT_EQ(devtest::WriteCallCount() > writes, c.written);
    EXPECT_EQ(inode() != node, c.written);
    EXPECT_EQ(FileBytesAt(kPath) != before, c.written);
    // Saved once, the database is the file's: the next save writes nothing.
    node = inode();
    writes = devtest::WriteCallCount();
    ASSERT_TRUE(db->Save());
    EXPECT_EQ(devtest::WriteCallCount(), writes);
    EXPECT_EQ(inode(), node);
    db->Discard();
  }
}

// A database of many small records, with a few large ones among them, is
// saved in a few large writes, not one per record, and the file holds
// exactly the bytes of a container built by hand from the same records:
// records that meet the end of a write, straddle it or outgrow it included.
TEST(PalmDatabaseSave, ManySmallRecordsAreSavedInFewWritesByteForByte) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, OldFile()));
  auto db = Open(15);
  ASSERT_TRUE(db);
  while (db->GetRecordCount() > 0) ASSERT_TRUE(db->DeleteRecord(0));
  std::vector<std::vector<uint8_t>> contents;
  uint32_t seed = 7;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 1103515245u + 12345u;
    uint32_t size = (seed >> 16) % 700;
    if (i % 500 == 250) size = 70000 + static_cast<uint32_t>(i);  // over a whole write
    if (i == 1000) size = 0;
    std::vector<uint8_t> bytes(size);
    for (uint32_t b = 0; b < size; ++b) bytes[b] = static_cast<uint8_t>(i * 31 + b);
    RecordBuffer* record = db->InsertRecord(static_cast<uint16_t>(i), size);
    ASSERT_TRUE(record);
    if (size != 0) {
      ASSERT_TRUE(record->Write(0, bytes.data(), size));
    }
    db->ReleaseRecord(record, true);
    contents.push_back(std::move(bytes));
  }
  const long before = devtest::WriteCallCount();
  ASSERT_TRUE(db->Save());
  const long writes = devtest::WriteCallCount() - before;
  EXPECT_LE(writes, 40) << "one write per record or close to it";

  const auto file = FileBytesAt(kPath);
  auto parsed = testbuild::ParsePalmDatabase(file);
  ASSERT_TRUE(parsed);
  PalmDatabaseBuilder expected;
  expected.Head() = parsed->head;
  for (size_t i = 0; i < contents.size(); ++i) {
    uint32_t id = 0;
    uint8_t attributes = 0;
    ASSERT_TRUE(db->GetRecordInfo(static_cast<uint16_t>(i), &attributes, &id));
    expected.AddRecord(contents[i], attributes, id);
  }
  EXPECT_TRUE(expected.Build() == file);
  db->Discard();
}

// A save whose folder sync failed after the rename is written again by the
// next save, unchanged as the database is: only a sync that succeeded ends it.
TEST(PalmDatabaseSave, ASaveWhoseFolderSyncFailedIsWrittenAgain) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, OldFile()));
  auto db = Open(15);
  ASSERT_TRUE(db);
  Change(db.get());
  devtest::FailNthSync(2, EIO);  // the new file's sync passes, the folder's fails
  EXPECT_FALSE(db->Save());
  devtest::FailNthSync(0);
  long writes = devtest::WriteCallCount();
  EXPECT_TRUE(db->Save());
  EXPECT_GT(devtest::WriteCallCount(), writes);
  writes = devtest::WriteCallCount();
  EXPECT_TRUE(db->Save());
  EXPECT_EQ(devtest::WriteCallCount(), writes);
  db->Discard();
}

TEST(PalmDatabaseSave, AProcessKilledAtAnyWriteOfASaveLeavesTheOldFile) {
  auto old = OldFile();
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, old));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto db = Open(15);
      if (!db) ::_exit(3);
      Change(db.get());
      devtest::ExitAtNthWrite(n);
      ::_exit(db->Save() ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    int code = WEXITSTATUS(status);
    if (code == 0) {
      // The save completed before the n-th write: the new file is in place.
      auto saved = testbuild::ParsePalmDatabase(FileBytesAt(kPath));
      ASSERT_TRUE(saved);
      EXPECT_EQ(saved->records.size(), 4u);
      EXPECT_GT(n, 1);
      break;
    }
    ASSERT_EQ(code, 86);
    EXPECT_EQ(FileBytesAt(kPath), old);
    // The next open finds the old content and clears the stray new file.
    auto db = Open(15);
    ASSERT_TRUE(db);
    EXPECT_FALSE(Exists(kNewPath));
    ASSERT_EQ(db->GetRecordCount(), 4);
    RecordBuffer* record = db->LockRecord(3, false);
    ASSERT_TRUE(record);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record->GetData()), record->GetSize()), "old record 3");
    db->ReleaseRecord(record, false);
    db->Discard();
    ASSERT_LT(n, 50);
  }
}

// A side file whose name is near the host's limit of 255 bytes (a book
// copied from a desktop with a long accented name): "<name>.new" does not
// fit the host, and the save writes its new file under a short name beside
// it; nothing is left over, and a leftover of a cut save is deleted by the
// next writable open.
TEST(PalmDatabaseSave, ANameTooLongForItsNewFileIsSavedAll) {
  std::u16string path = u"\\Storage Card\\" + std::u16string(125, u'\u00E9') + u".qvr";
  ASSERT_TRUE(testbuild::WriteDeviceFile(path.c_str(), OldFile()));
  auto db = std::unique_ptr<PalmDatabase>(
      OpenRecordDatabase(path.c_str(), 15, MakeFourCC("CORV"), MakeFourCC("BPAR"), nullptr));
  ASSERT_TRUE(db);
  Change(db.get());
  ASSERT_TRUE(db->Save());
  db->Discard();
  db.reset();
  auto saved = testbuild::ParsePalmDatabase(testbuild::PeekDeviceFile(path.c_str()).value_or(std::vector<uint8_t>{}));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->records.size(), 4u);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(u"\\Storage Card\\*", &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::vector<std::u16string> names;
  do names.push_back(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  EXPECT_EQ(names, std::vector<std::u16string>{path.substr(path.rfind(u'\\') + 1)});

  WCHAR* leftover = PalmDatabaseShortNewPath(path.c_str());
  ASSERT_TRUE(leftover);
  ASSERT_TRUE(testbuild::WriteDeviceFile(leftover, {1, 2, 3}));
  int32_t error = 0;
  db.reset(OpenRecordDatabase(path.c_str(), 11, MakeFourCC("CORV"), MakeFourCC("BPAR"), &error));
  const bool deleted = !Exists(leftover);
  DeviceFree(leftover);
  ASSERT_TRUE(db) << error;
  EXPECT_TRUE(deleted);
  db->Discard();
}

TEST(PalmDatabaseSave, ALeftoverNewFileIsDeletedByAWritableOpenOnly) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, OldFile()));
  ASSERT_TRUE(testbuild::WriteDeviceFile(kNewPath, {1, 2, 3}));
  auto reader = Open(41);
  ASSERT_TRUE(reader);
  reader.reset();
  EXPECT_TRUE(Exists(kNewPath));
  auto db = Open(11);
  ASSERT_TRUE(db);
  EXPECT_FALSE(Exists(kNewPath));
  db->Discard();
}

TEST(PalmDatabaseSave, ACreateAlwaysOpenKeepsTheOldFileUntilTheFirstSave) {
  auto old = OldFile();
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, old));
  auto db = Open(23);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->GetRecordCount(), 0);
  EXPECT_EQ(FileBytesAt(kPath), old);
  ASSERT_TRUE(db->Save());
  EXPECT_EQ(testbuild::PeekDeviceFile(kPath)->size(), 80u);
}

TEST(PalmDatabaseSave, LackOfMemoryWhileLoadingAnswersTenAndTouchesNothing) {
  auto old = OldFile();
  ASSERT_TRUE(testbuild::WriteDeviceFile(kPath, old));
  bool sawFailure = false;
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    int32_t error = -1;
    std::unique_ptr<PalmDatabase> db;
    {
      devtest::AllocationFailure failure(n, true);  // this one and every later allocation fail
      db = Open(15, &error);
    }
    if (db) {
      EXPECT_EQ(db->GetRecordCount(), 4);
      db->Discard();
      break;
    }
    sawFailure = true;
    EXPECT_EQ(error, kStorageNoMemory);
    EXPECT_EQ(FileBytesAt(kPath), old);
    EXPECT_FALSE(Exists(u"\\Storage Card\\notes.qvr.bad"));
    ASSERT_LT(n, 100);
  }
  EXPECT_TRUE(sawFailure);
}

}  // namespace palm_database_save_test
