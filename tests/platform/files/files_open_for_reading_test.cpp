// An existing file opened for reading goes beneath the kept root in one
// call when it is spelt on disk as asked, and by the walk otherwise: both
// roads reach the file the device names, and the kept root follows a root
// folder made again under the same path.
#include <gtest/gtest.h>

#include <filesystem>

#include "files_hostile_fixture.h"
#include "platform/core/last_error.h"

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

}  // namespace
