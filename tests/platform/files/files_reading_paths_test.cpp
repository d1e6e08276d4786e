// The quick roads of reading: an existing file opened for reading goes
// beneath the kept root in one call when it is spelt on disk as asked, and
// by the walk otherwise (both reach the file the device names, and the kept
// root follows a root folder made again under the same path); a folder's
// listing reads the attribute store once for all its entries and reports
// what a look at each name reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "files_hostile_fixture.h"
#include "platform/core/last_error.h"
#include "platform/files/attribute_store.h"
#include "platform/files/device_root.h"

namespace fs = std::filesystem;
using namespace hostile;

namespace {

TEST(OpenForReading, AnySpellingOfTheNameReadsTheFile) {
  devtest::UseFreshDeviceRoot({});
  ASSERT_TRUE(CreateDirectoryW(u"\\Docs", nullptr));
  ASSERT_TRUE(WriteText(u"\\Docs\\Mixed.TXT", "mixed"));
  EXPECT_EQ(ReadText(u"\\Docs\\Mixed.TXT"), "mixed");
  EXPECT_EQ(ReadText(u"\\docs\\mixed.txt"), "mixed");
  EXPECT_EQ(ReadText(u"/DOCS/MIXED.txt. "), "mixed");
  EXPECT_EQ(ReadText(u"\\Docs\\absent.txt"), "<missing>");
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ReadText(u"\\Absent\\Mixed.TXT"), "<missing>");
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // A folder is not a file to read.
  EXPECT_EQ(Open(u"\\Docs", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(OpenForReading, TheKeptRootFollowsARootFolderMadeAgain) {
  devtest::UseFreshDeviceRoot({});
  const fs::path root = devtest::DeviceRootFolder();
  ASSERT_TRUE(CreateDirectoryW(u"\\Docs", nullptr));
  ASSERT_TRUE(WriteText(u"\\Docs\\book.txt", "first"));
  EXPECT_EQ(ReadText(u"\\Docs\\book.txt"), "first");
  // Another folder takes the root's path: what it holds is read now.
  const fs::path old = root.parent_path() / (root.filename().string() + "-old");
  fs::rename(root, old);
  fs::create_directories(root / "Docs");
  PutHostText(root / "Docs" / "book.txt", "second");
  EXPECT_EQ(ReadText(u"\\Docs\\book.txt"), "second");
  PutHostText(old / "Docs" / "book.txt", "stale");
  EXPECT_EQ(ReadText(u"\\Docs\\book.txt"), "second");
  std::error_code ignored;
  fs::remove_all(old, ignored);
}

// A root reached through a link (the user may choose one so) is read
// through it, and follows the link once it names another folder.
TEST(OpenForReading, ARootReachedThroughALinkIsReadAndFollowed) {
  devtest::UseFreshDeviceRoot({});
  const fs::path real = devtest::DeviceRootFolder();
  const fs::path other = real.parent_path() / (real.filename().string() + "-other");
  const fs::path link = real.parent_path() / (real.filename().string() + "-link");
  fs::create_directories(real / "Docs");
  fs::create_directories(other / "Docs");
  PutHostText(real / "Docs" / "book.txt", "first");
  PutHostText(other / "Docs" / "book.txt", "second");
  fs::create_directory_symlink(real, link);
  devicefs::ResetAttributeStore();
  devicefs::SetRoot(link, {});
  EXPECT_EQ(ReadText(u"\\Docs\\book.txt"), "first");
  EXPECT_EQ(ReadText(u"\\docs\\BOOK.txt"), "first");
  EXPECT_EQ(ReadText(u"\\Docs\\book.txt"), "first");
  fs::remove(link);
  fs::create_directory_symlink(other, link);
  EXPECT_EQ(ReadText(u"\\Docs\\book.txt"), "second");
  devicefs::ResetAttributeStore();
  devicefs::SetRoot(real, {});
  std::error_code ignored;
  fs::remove(link, ignored);
  fs::remove_all(other, ignored);
}

// The size an open for reading measured answers the first size question
// without another look at the file, unless this process has changed a
// file's size since: then, and for every later question, the host answers.
TEST(OpenForReading, TheFirstSizeIsTheOneTheOpenMeasured) {
  devtest::UseFreshDeviceRoot({});
  ASSERT_TRUE(CreateDirectoryW(u"\\Docs", nullptr));
  ASSERT_TRUE(WriteText(u"\\Docs\\book.txt", "12345"));
  struct Case {
    const char* what;
    // Done through a second handle between the open and the first question.
    std::function<void(HANDLE)> meanwhile;
    DWORD size;
    long looks;
  };
  const Case cases[] = {
      {"nothing", [](HANDLE) {}, 5, 0},
      {"a write grows it",
       [](HANDLE other) {
         DWORD written = 0;
         ASSERT_EQ(SetFilePointer(other, 0, nullptr, FILE_END), 5u);
         ASSERT_TRUE(WriteFile(other, "678", 3, &written, nullptr));
       },
       8, 1},
      {"a cut shortens it",
       [](HANDLE other) {
         ASSERT_EQ(SetFilePointer(other, 2, nullptr, FILE_BEGIN), 2u);
         ASSERT_TRUE(SetEndOfFile(other));
       },
       2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteText(u"\\Docs\\book.txt", "12345"));
    HANDLE reader = Open(u"\\Docs\\book.txt", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    HANDLE writer = Open(u"\\Docs\\book.txt", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING,
                         FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    c.meanwhile(writer);
    const long before = devtest::FileSizeLookCount();
    EXPECT_EQ(GetFileSize(reader, nullptr), c.size);
    EXPECT_EQ(devtest::FileSizeLookCount() - before, c.looks);
    // Asked again, the host answers: the file may have changed outside.
    EXPECT_EQ(GetFileSize(reader, nullptr), c.size);
    EXPECT_EQ(devtest::FileSizeLookCount() - before, c.looks + 1);
    CloseHandle(writer);
    CloseHandle(reader);
  }
}

// Attributes and creation times kept for a name: its own, never those of a
// name in another folder or of a longer name.
TEST(ListingFacts, EachListedEntryReportsWhatALookAtItsNameReports) {
  devtest::UseFreshDeviceRoot({});
  ASSERT_TRUE(CreateDirectoryW(u"\\Dir", nullptr));
  ASSERT_TRUE(CreateDirectoryW(u"\\Dir\\Sub", nullptr));
  for (const char16_t* path : {u"\\top.txt", u"\\Dir\\a.txt", u"\\Dir\\ab.txt", u"\\Dir\\Sub\\a.txt"})
    ASSERT_TRUE(WriteText(path, "x"));
  ASSERT_TRUE(SetFileAttributesW(u"\\Dir\\a.txt", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetFileAttributesW(u"\\Dir\\Sub\\a.txt", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(SetFileAttributesW(u"\\Dir\\Sub", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetFileAttributesW(u"\\top.txt", FILE_ATTRIBUTE_SYSTEM));
  // A file written beside the platform has nothing kept.
  PutHostText(devtest::DeviceRootFolder() / "Dir" / "host.txt", "host");
  for (const std::u16string folder : {u"", u"\\Dir", u"\\dir\\SUB"}) {
    WIN32_FIND_DATAW listed{};
    HANDLE search = FindFirstFileW((folder + u"\\*").c_str(), &listed);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    int seen = 0;
    do {
      const std::u16string path = folder + u"\\" + listed.cFileName;
      SCOPED_TRACE(std::string(path.begin(), path.end()));
      WIN32_FIND_DATAW looked{};
      HANDLE one = FindFirstFileW(path.c_str(), &looked);
      ASSERT_NE(one, INVALID_HANDLE_VALUE);
      FindClose(one);
      EXPECT_EQ(listed.dwFileAttributes, looked.dwFileAttributes);
      EXPECT_EQ(listed.dwFileAttributes, GetFileAttributesW(path.c_str()));
      EXPECT_EQ(listed.ftCreationTime.dwLowDateTime, looked.ftCreationTime.dwLowDateTime);
      EXPECT_EQ(listed.ftCreationTime.dwHighDateTime, looked.ftCreationTime.dwHighDateTime);
      ++seen;
    } while (FindNextFileW(search, &listed));
    FindClose(search);
    EXPECT_GT(seen, 0);
  }
  EXPECT_EQ(GetFileAttributesW(u"\\Dir\\ab.txt"), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
