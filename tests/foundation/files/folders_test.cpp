// Folder and path helpers: names without case, existence, sizes, rooted
// paths, moving into folders, deleting by pattern and the books folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/files/file_stream.h"
#include "foundation/files/folders.h"
#include "platform/files/files.h"
#include "platform/testing/files.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace folders_test {

namespace {

// Creates or truncates the file and writes the bytes. The ASSERT_NE only returns from Put, so the
// calling test goes on after a failed create. The write's result is not checked.
void Put(const char16_t* path, const std::string& bytes) {
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
}

// The length passed is in UTF-16 units, not bytes.
EncodedString W(const std::u16string& text) {
  EncodedString s;
  s.FromWide(text.c_str(), static_cast<int32_t>(text.size()));
  return s;
}

// length is in bytes, so halving it gives UTF-16 units. A null buffer reads as empty, so a target
// that was never filled compares as an empty string.
std::u16string Text(const EncodedString& s) {
  return s.buffer ? std::u16string(reinterpret_cast<const char16_t*>(s.buffer), s.length / 2) : std::u16string();
}

// Any attributes at all count, so a folder passes as well as a file.
bool Exists(const char16_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// The folder is made in one case and reached in others. Open, PathExists and a second CreateFolder
// all find the same entry.
TEST(Folders, PathsResolveWithoutCase) {
  ASSERT_TRUE(CreateFolder(W(u"\\eBooks")));
  Put(u"\\eBooks\\book.corv", "corv");
  FileStream stream;
  ASSERT_TRUE(stream.Open(W(u"\\EBOOKS\\book.CORV"), 41, 128));
  char buffer[4];
  EXPECT_EQ(stream.Read(buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "corv");
  EXPECT_TRUE(PathExists(W(u"\\ebooks\\BOOK.corv")));
  // CreateFolder fails for a folder that already exists, even when it is named in a different
  // case.
  EXPECT_FALSE(CreateFolder(W(u"\\EBOOKS")));
}

// Drive specs, the bare root and a folder with a trailing backslash count as existing. An empty
// path, a digit drive and missing names do not.
TEST(Folders, PathExistsForRootsFilesAndFolders) {
  ASSERT_TRUE(CreateFolder(W(u"\\Docs")));
  Put(u"\\Docs\\a.txt", "a");
  struct Case {
    const char16_t* path;
    bool exists;
  } cases[] = {
      {u"C:", true},          {u"z:", true},           {u"\\", true},
      {u"\\Docs", true},      {u"\\Docs\\", true},     {u"\\docs\\A.TXT", true},
      {u"\\Docs\\b.txt", false}, {u"\\Nothing\\", false}, {u"", false},
      {u"1:", false},
  };
  for (const auto& c : cases) {
    // Narrows each UTF-16 unit to a char, which is readable only because these paths are ASCII.
    SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
    EXPECT_EQ(PathExists(W(c.path)), c.exists);
  }
  // Every search handle PathExists opened has been closed again.
  EXPECT_EQ(devtest::OpenFindHandleCount(), 0);
}

TEST(Folders, FileSizeByName) {
  Put(u"\\f.bin", std::string(1234, 'x'));
  uint32_t size = 0;
  // The lookup ignores case. A missing file returns false.
  EXPECT_TRUE(GetFileSizeByName(W(u"\\F.BIN"), &size));
  EXPECT_EQ(size, 1234u);
  EXPECT_FALSE(GetFileSizeByName(W(u"\\g.bin"), &size));
  EXPECT_EQ(devtest::OpenFindHandleCount(), 0);
}

TEST(Folders, RootedPaths) {
  EXPECT_TRUE(IsRootedPath(W(u"\\a")));
  EXPECT_FALSE(IsRootedPath(W(u"\\")));
  EXPECT_FALSE(IsRootedPath(W(u"a\\b")));
  EXPECT_FALSE(IsRootedPath(W(u"")));
  EncodedString narrow;
  narrow.AssignNarrow("\\eBooks", 1252);
  EXPECT_TRUE(IsRootedPath(narrow));
}

TEST(Folders, MoveFileIntoAFolder) {
  ASSERT_TRUE(CreateFolder(W(u"\\a")));
  ASSERT_TRUE(CreateFolder(W(u"\\b")));
  Put(u"\\a\\side.qvr", "new");
  Put(u"\\b\\side.qvr", "old");
  EncodedString target;
  // With replace false, an existing target refuses the move, yet the target path is still filled
  // in and the source stays.
  EXPECT_FALSE(MoveFileInto(W(u"\\a\\side.qvr"), W(u"\\b"), &target, false));
  EXPECT_EQ(Text(target), u"\\b\\side.qvr");
  EXPECT_TRUE(Exists(u"\\a\\side.qvr"));
  // With replace true, the old "old" file is overwritten, and the moved content "new" is read
  // back.
  EXPECT_TRUE(MoveFileInto(W(u"\\a\\side.qvr"), W(u"\\b"), &target, true));
  EXPECT_FALSE(Exists(u"\\a\\side.qvr"));
  FileStream stream;
  ASSERT_TRUE(stream.Open(target, 41, 128));
  char buffer[3];
  EXPECT_EQ(stream.Read(buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "new");
  // Closed so the next move does not meet an open file.
  stream.Close();
  // Already there: nothing to do, and the file is not deleted by "replace".
  EXPECT_TRUE(MoveFileInto(W(u"\\B\\SIDE.QVR"), W(u"\\b"), &target, true));
  EXPECT_TRUE(Exists(u"\\b\\side.qvr"));
}

// The pattern matches without case, and a folder whose name matches is left alone.
TEST(Folders, DeleteFilesMatchingSparesFoldersAndOtherNames) {
  ASSERT_TRUE(CreateFolder(W(u"\\Data")));
  Put(u"\\Data\\CorvellineAutogen1.qvg", "1");
  Put(u"\\Data\\corvellineautogen2.QVG", "2");
  Put(u"\\Data\\keep.qvg", "3");
  ASSERT_TRUE(CreateFolder(W(u"\\Data\\CorvellineAutogenDir.qvg")));
  DeleteMatchingFiles(W(u"\\Data"), W(u"CorvellineAutogen*.qvg"));
  EXPECT_FALSE(Exists(u"\\Data\\CorvellineAutogen1.qvg"));
  EXPECT_FALSE(Exists(u"\\Data\\corvellineautogen2.QVG"));
  EXPECT_TRUE(Exists(u"\\Data\\keep.qvg"));
  EXPECT_TRUE(Exists(u"\\Data\\CorvellineAutogenDir.qvg"));
  EXPECT_EQ(devtest::OpenFindHandleCount(), 0);

  Put(u"\\Data\\x.qvg", "x");
  // This form takes raw UTF-16 strings, with the folder given a trailing backslash.
  DeleteFilesMatching(u"\\Data\\", u"*.qvg");
  EXPECT_FALSE(Exists(u"\\Data\\x.qvg"));
}

TEST(Folders, BooksFoldersAreMadeParentFirst) {
  struct Case {
    bool (*ensure)(EncodedString*);
    const char16_t* path;
  } cases[] = {
      {EnsureBooksFolder, u"\\eBooks"},
      {EnsureCoversFolder, u"\\eBooks\\Covers"},
      {EnsureBookshelfFolder, u"\\eBooks\\Covers\\Bookshelf"},
      {EnsureFeedsFolder, u"\\eBooks\\Feeds"},
      {EnsureFeedsTempFolder, u"\\eBooks\\Feeds\\Temp"},
      {EnsureNewsFolder, u"\\eBooks\\News"},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty root, so the ensure call must make every parent itself, e.g.
    // eBooks and Covers before Bookshelf.
    devtest::UseFreshDeviceRoot();
    EncodedString path;
    EXPECT_TRUE(c.ensure(&path));
    EXPECT_EQ(Text(path), c.path);
    EXPECT_TRUE(GetFileAttributesW(c.path) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(c.ensure(&path));  // a second time finds it
  }
  // A folder of another case counts as the books folder.
  devtest::UseFreshDeviceRoot();
  ASSERT_TRUE(CreateFolder(W(u"\\EBOOKS")));
  EncodedString path;
  EXPECT_TRUE(EnsureCoversFolder(&path));
  // Checked on the host file system: Covers went inside the existing EBOOKS, so no second eBooks
  // folder was made.
  EXPECT_TRUE(std::filesystem::is_directory(devtest::DeviceRootFolder() / "EBOOKS" / "Covers"));
}

}  // namespace folders_test
