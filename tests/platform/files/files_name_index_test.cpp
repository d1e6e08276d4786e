// Names looked up without their exact case in a big folder: a missing name
// must not cost a reading of the folder each time (a library walk asks for
// one missing side file per book), and no change to the folder, made
// through the platform or behind its back, may go unseen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/last_error.h"
#include "platform/files/files.h"
#include "platform/testing/files.h"

namespace fs = std::filesystem;

namespace {

fs::path IndexedHost(const std::string& relative) { return devtest::DeviceRootFolder() / relative; }

void MakeHostFile(const std::string& relative) { std::ofstream(IndexedHost(relative)) << "x"; }

// A folder untouched for an hour: its name index may be kept.
void SettleFolder(const std::string& relative) {
  fs::last_write_time(IndexedHost(relative), fs::file_time_type::clock::now() - std::chrono::hours(1));
}

bool DeviceEntryExists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::u16string WideDigits(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class FolderNameIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(IndexedHost("Books"));
    for (int i = 0; i < 200; ++i) MakeHostFile("Books/Book" + std::to_string(i) + ".pdb");
    SettleFolder("Books");
  }
};

TEST_F(FolderNameIndex, MissingNamesInAnUnchangedFolderReadItOnce) {
  const long before = devtest::FolderListingCount();
  for (int i = 0; i < 200; ++i) {
    EXPECT_FALSE(DeviceEntryExists(u"\\Books\\Book" + WideDigits(std::to_string(i)) + u".qvr"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Another spelling of a name that is there is found from the same index
    // (the folder's own name in its exact case: the root, just made, has
    // not settled and is read for each look-up).
    EXPECT_TRUE(DeviceEntryExists(u"\\Books\\book" + WideDigits(std::to_string(i)) + u".PDB"));
  }
  EXPECT_EQ(devtest::FolderListingCount() - before, 1);
}

// Each change comes right after an index of the folder was built; the next
// look-up by another spelling must see it.
TEST_F(FolderNameIndex, SeesEveryChangeToTheFolder) {
  struct Step {
    const char* what;
    void (*change)();
    const char16_t* path;
    bool exists;
  };
  const Step steps[] = {
      {"a file made behind the platform's back", [] { MakeHostFile("Books/Late.qvr"); }, u"\\books\\LATE.QVR", true},
      {"a file removed behind its back", [] { fs::remove(IndexedHost("Books/Book7.pdb")); }, u"\\books\\BOOK7.PDB", false},
      {"a file renamed behind its back",
       [] { fs::rename(IndexedHost("Books/Book8.pdb"), IndexedHost("Books/Moved.pdb")); }, u"\\books\\MOVED.pdb", true},
      {"a file made through the platform",
       [] {
         HANDLE h = CreateFileW(u"\\Books\\Made.qvr", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
         ASSERT_NE(h, INVALID_HANDLE_VALUE);
         CloseHandle(h);
       },
       u"\\BOOKS\\made.QVR", true},
      {"a file deleted through the platform", [] { ASSERT_TRUE(DeleteFileW(u"\\Books\\Book9.pdb")); },
       u"\\books\\book9.PDB", false},
      {"a folder made behind its back", [] { fs::create_directory(IndexedHost("Books/Shelf")); }, u"\\BOOKS\\SHELF", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    SettleFolder("Books");
    EXPECT_FALSE(DeviceEntryExists(u"\\Books\\nothing.qvr"));  // builds the index
    step.change();
    EXPECT_EQ(DeviceEntryExists(step.path), step.exists);
    // And again, once the folder has settled with the change.
    SettleFolder("Books");
    EXPECT_EQ(DeviceEntryExists(step.path), step.exists);
  }
}

// A folder removed and another made under the same name (which may get the
// same inode) is read afresh.
TEST_F(FolderNameIndex, AFolderMadeAgainIsReadAfresh) {
  EXPECT_FALSE(DeviceEntryExists(u"\\Books\\Other.txt"));
  fs::remove_all(IndexedHost("Books"));
  fs::create_directory(IndexedHost("Books"));
  MakeHostFile("Books/other.TXT");
  SettleFolder("Books");
  EXPECT_TRUE(DeviceEntryExists(u"\\Books\\Other.txt"));
  EXPECT_FALSE(DeviceEntryExists(u"\\Books\\Book1.pdb"));
}

}  // namespace
