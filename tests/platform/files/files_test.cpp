// The device file system over the device root: names without case, the root
// as a boundary, open modes and sharing, emulated attributes, searches,
// atomic replace, temporary names, mappings and injected write failures.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/last_error.h"
#include "platform/files/attribute_store.h"
#include "platform/files/files.h"
#include "platform/testing/files.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace files_test {

namespace fs = std::filesystem;

namespace {

// Sharing defaults to 0, so a handle opened here without a share argument is exclusive.
HANDLE Open(const char16_t* path, DWORD access, DWORD disposition, DWORD share = 0, DWORD flags = 0) {
  return CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
}

// CREATE_ALWAYS makes or truncates the file; true only when every byte was written.
bool WriteText(const char16_t* path, const std::string& text) {
  HANDLE h = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(h);
  return ok && written == text.size();
}

// A failed open gives "<missing>" so tests compare one string. One ReadFile of at most 4096 bytes
// is made, and a failed read leaves read at 0 and gives "".
std::string ReadText(const char16_t* path) {
  HANDLE h = Open(path, GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  char buffer[4096];
  DWORD read = 0;
  ReadFile(h, buffer, sizeof buffer, &read, nullptr);
  CloseHandle(h);
  return std::string(buffer, read);
}

std::u16string Name(const WIN32_FIND_DATAW& data) { return std::u16string(data.cFileName); }

}  // namespace

// The host keeps the case first given ("eBooks", "book.corv") while any spelling opens the file,
// so making the folder again as "EBOOKS" fails with ERROR_ALREADY_EXISTS.
TEST(DeviceFiles, NamesResolveWithoutCaseAndKeepTheirCreatedCase) {
  ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
  ASSERT_TRUE(WriteText(u"\\eBooks\\book.corv", "hello"));
  EXPECT_EQ(ReadText(u"\\EBOOKS\\book.CORV"), "hello");
  EXPECT_TRUE(fs::exists(devtest::DeviceRootFolder() / "eBooks" / "book.corv"));
  EXPECT_FALSE(CreateDirectoryW(u"\\EBOOKS", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

// Each case must fail with its own error: climbing out with ".." or using a wildcard is a bad
// name, while a link leading outside and the .tessalyn state folder are not found at all.
TEST(DeviceFiles, PathsNeverLeaveTheRoot) {
  fs::path outside = devtest::DeviceRootFolder().parent_path() / ("outside-" + std::to_string(::getpid()));
  fs::create_directories(outside);
  std::ofstream(outside / "secret.txt") << "x";
  fs::create_directory_symlink(outside, devtest::DeviceRootFolder() / "link");

  struct Case {
    const char16_t* path;
    DWORD error;
  } cases[] = {
      {u"\\..\\secret.txt", ERROR_INVALID_NAME},
      {u"\\eBooks\\..\\..\\secret.txt", ERROR_INVALID_NAME},
      {u"\\link\\secret.txt", ERROR_PATH_NOT_FOUND},
      {u"\\.tessalyn\\attributes", ERROR_PATH_NOT_FOUND},
      {u"\\a*b", ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    // Cleared so an error left by an earlier case cannot satisfy the check.
    SetLastError(0);
    EXPECT_EQ(Open(c.path, GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // A single 300-letter name is past the length limit.
  std::u16string longPath = u"\\" + std::u16string(300, u'a');
  EXPECT_EQ(Open(longPath.c_str(), GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);

  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(u"\\*", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  // The root listing shows neither the link nor the state folder.
  do {
    EXPECT_NE(Name(data), u"link");
    EXPECT_NE(Name(data), u".tessalyn");
  } while (FindNextFileW(search, &data));
  FindClose(search);
  // The outside file still holds "x", so none of the refused CREATE_ALWAYS opens truncated it.
  std::ifstream in(outside / "secret.txt");
  std::string content;
  in >> content;
  EXPECT_EQ(content, "x");
  fs::remove_all(outside);
}

TEST(DeviceFiles, DispositionsAndSharing) {
  EXPECT_EQ(Open(u"\\a.txt", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  HANDLE h = Open(u"\\a.txt", GENERIC_WRITE, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // Another spelling of an existing name still counts as existing, even with full sharing asked.
  EXPECT_EQ(Open(u"\\A.TXT", GENERIC_WRITE, CREATE_NEW, FILE_SHARE_READ | FILE_SHARE_WRITE), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  // Opened without sharing: a second reader is refused until it closes.
  EXPECT_EQ(Open(u"\\a.txt", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  // Deleting is refused while the exclusive handle is open.
  EXPECT_FALSE(DeleteFileW(u"\\a.txt"));
  CloseHandle(h);
  HANDLE r1 = Open(u"\\a.txt", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
  HANDLE r2 = Open(u"\\a.txt", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
  EXPECT_NE(r1, INVALID_HANDLE_VALUE);
  EXPECT_NE(r2, INVALID_HANDLE_VALUE);
  // Both readers share only reading, so a writer is refused.
  EXPECT_EQ(Open(u"\\a.txt", GENERIC_WRITE, OPEN_EXISTING, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
  CloseHandle(r1);
  CloseHandle(r2);
  // A second close of the same handle fails, and no file handle may stay open at the end.
  EXPECT_FALSE(CloseHandle(r2));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(devtest::OpenFileHandleCount(), 0);
}

// A delete-on-close file exists until its handle closes. A read-only attribute then refuses a
// write open and a delete, and the content stays.
TEST(DeviceFiles, DeleteOnCloseAndReadOnly) {
  HANDLE h = Open(u"\\temp.bin", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, 0, FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_NE(GetFileAttributesW(u"\\temp.bin"), INVALID_FILE_ATTRIBUTES);
  CloseHandle(h);
  EXPECT_EQ(GetFileAttributesW(u"\\temp.bin"), INVALID_FILE_ATTRIBUTES);

  ASSERT_TRUE(WriteText(u"\\settings.qvr", "keep"));
  ASSERT_TRUE(SetFileAttributesW(u"\\settings.qvr", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(GetFileAttributesW(u"\\SETTINGS.qvr"), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(Open(u"\\settings.qvr", GENERIC_WRITE, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFileW(u"\\settings.qvr"));
  EXPECT_EQ(ReadText(u"\\settings.qvr"), "keep");
}

TEST(DeviceFiles, PointerEndOfFileAndSize) {
  HANDLE h = Open(u"\\f.bin", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written;
  WriteFile(h, "abcdef", 6, &written, nullptr);
  // Moving the pointer to 2 and setting the end cuts "abcdef" to 2 bytes; moving it to 100 and
  // setting the end grows the file to 100.
  EXPECT_EQ(SetFilePointer(h, 2, nullptr, FILE_BEGIN), 2u);
  EXPECT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, nullptr), 2u);
  EXPECT_EQ(SetFilePointer(h, 100, nullptr, FILE_BEGIN), 100u);
  EXPECT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, nullptr), 100u);
  // 100 - 1000 would be -900, before the start, so the seek fails and the pointer stays at 100.
  EXPECT_EQ(SetFilePointer(h, -1000, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 100u);
  CloseHandle(h);
}

// "*.txt" matches without case, so it finds "One.TXT" and "two.txt" as they were created but not
// "three.htm". The loop ends with ERROR_NO_MORE_FILES, and a pattern matching nothing gives
// INVALID_HANDLE_VALUE without leaving a find handle open.
TEST(DeviceFiles, SearchesMatchPatternsAndShowCards) {
  CreateDirectoryW(u"\\Docs", nullptr);
  WriteText(u"\\Docs\\One.TXT", "1");
  WriteText(u"\\Docs\\two.txt", "22");
  WriteText(u"\\Docs\\three.htm", "333");
  WIN32_FIND_DATAW data;
  std::set<std::u16string> names;
  HANDLE search = FindFirstFileW(u"\\docs\\*.txt", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do names.insert(Name(data));
  while (FindNextFileW(search, &data));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  FindClose(search);
  EXPECT_EQ(names, (std::set<std::u16string>{u"One.TXT", u"two.txt"}));
  EXPECT_EQ(FindFirstFileW(u"\\docs\\*.pdf", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(devtest::OpenFindHandleCount(), 0);

  search = FindFirstFileW(u"\\*", &data);
  bool sawCard = false;
  do {
    if (Name(data) == u"Storage Card") {
      sawCard = true;
      // The card carries both bits of the 0x110 mask; the plain folder Docs below carries only
      // 0x10.
      EXPECT_EQ(data.dwFileAttributes & 0x110u, 0x110u);
    }
    if (Name(data) == u"Docs") {
      EXPECT_EQ(data.dwFileAttributes & 0x110u, 0x10u);
    }
  } while (FindNextFileW(search, &data));
  FindClose(search);
  EXPECT_TRUE(sawCard);
}

// MoveFileW refuses an existing target. MoveFileExW with MOVEFILE_REPLACE_EXISTING, even onto
// another spelling, keeps the replaced file's hidden attribute and set creation time and removes
// the source name.
TEST(DeviceFiles, ReplaceKeepsAttributesAndCreationTime) {
  ASSERT_TRUE(WriteText(u"\\book.qvr", "old"));
  SetFileAttributesW(u"\\book.qvr", FILE_ATTRIBUTE_HIDDEN);
  HANDLE h = Open(u"\\book.qvr", GENERIC_WRITE, OPEN_EXISTING);
  // Any recognisable creation time, to compare after the replace.
  FILETIME created{0x12345678, 0x01D00000};
  ASSERT_TRUE(SetFileTime(h, &created, nullptr, nullptr));
  CloseHandle(h);

  ASSERT_TRUE(WriteText(u"\\book.qvr.new", "new"));
  EXPECT_FALSE(MoveFileW(u"\\book.qvr.new", u"\\book.qvr"));
  ASSERT_TRUE(MoveFileExW(u"\\book.qvr.new", u"\\BOOK.QVR", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadText(u"\\book.qvr"), "new");
  EXPECT_EQ(GetFileAttributesW(u"\\book.qvr.new"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(u"\\book.qvr"), FILE_ATTRIBUTE_HIDDEN);
  h = Open(u"\\book.qvr", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ);
  FILETIME c{}, w{};
  ASSERT_TRUE(GetFileTime(h, &c, nullptr, &w));
  CloseHandle(h);
  EXPECT_EQ(c.dwLowDateTime, created.dwLowDateTime);
  EXPECT_EQ(c.dwHighDateTime, created.dwHighDateTime);
}

// Another process (the setup library, a second reader) knows the emulated
// attributes and creation times only from the store's file: after each call
// that changes them, a fresh read of the file finds what this process saw.
TEST(DeviceFiles, TheStoreFileHoldsWhatEachCallLeft) {
  // Compared with the defaulted ==, field by field.
  struct Kept {
    DWORD attributes;
    uint64_t created;
    bool operator==(const Kept&) const = default;
  };
  const std::vector<const char16_t*> paths = {u"\\a.txt", u"\\a.txt.new", u"\\Dir", u"\\Dir\\in.txt",
                                              u"\\Moved", u"\\Moved\\in.txt", u"\\b.txt"};
  // For each path, gives the attributes and the creation time joined as high << 32 | low. A path
  // the search does not find gives INVALID_FILE_ATTRIBUTES and 0, so a missing entry compares
  // equal only to a missing one.
  auto keptNow = [&] {
    std::vector<Kept> kept;
    for (const char16_t* path : paths) {
      WIN32_FIND_DATAW data{};
      HANDLE search = FindFirstFileW(path, &data);
      if (search != INVALID_HANDLE_VALUE) FindClose(search);
      uint64_t created = (static_cast<uint64_t>(data.ftCreationTime.dwHighDateTime) << 32) |
                         data.ftCreationTime.dwLowDateTime;
      kept.push_back({GetFileAttributesW(path), search == INVALID_HANDLE_VALUE ? 0 : created});
    }
    return kept;
  };
  struct Step {
    const char* what;
    std::function<bool()> act;
  };
  const Step steps[] = {
      {"a file made with attributes",
       [] {
         HANDLE h = Open(u"\\a.txt", GENERIC_WRITE, CREATE_NEW, 0, FILE_ATTRIBUTE_HIDDEN);
         return h != INVALID_HANDLE_VALUE && CloseHandle(h);
       }},
      {"a folder and a read-only file in it",
       [] {
         return CreateDirectoryW(u"\\Dir", nullptr) && WriteText(u"\\Dir\\in.txt", "in") &&
                SetFileAttributesW(u"\\Dir\\in.txt", FILE_ATTRIBUTE_READONLY);
       }},
      {"a save replacing the file",
       [] {
         return WriteText(u"\\a.txt.new", "new") &&
                MoveFileExW(u"\\a.txt.new", u"\\a.txt", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
       }},
      {"the folder renamed", [] { return MoveFileW(u"\\Dir", u"\\Moved") != FALSE; }},
      {"a copy", [] { return CopyFileW(u"\\a.txt", u"\\b.txt", TRUE) != FALSE; }},
      {"another file copied over the copy",
       [] { return CopyFileW(u"\\Moved\\in.txt", u"\\b.txt", FALSE) != FALSE; }},
  };
  // After each step the facts are taken, the store is reset so the next look must read its file
  // afresh, and both readings must match.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(step.act());
    std::vector<Kept> seen = keptNow();
    devicefs::ResetAttributeStore();
    EXPECT_EQ(keptNow(), seen);
  }
  // The replaced a.txt stays hidden and a.txt.new is gone. in.txt stays read-only after its
  // folder's rename, and b.txt, copied over from in.txt, takes in.txt's read-only attribute.
  std::vector<Kept> last = keptNow();
  EXPECT_EQ(last[0].attributes, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(last[1].attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(last[5].attributes, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(last[6].attributes, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

TEST(DeviceFiles, TempNamesAreCreatedFiles) {
  WCHAR folder[MAX_PATH];
  // 6 is the length of "\Temp\" without its terminator.
  ASSERT_EQ(GetTempPathW(MAX_PATH, folder), 6u);
  EXPECT_EQ(std::u16string(folder), u"\\Temp\\");
  WCHAR name[MAX_PATH];
  // A unique number of 0 makes the call create the file. Only the prefix's first three letters
  // appear in the name, so "zvkx" gives "zvk...".
  ASSERT_NE(GetTempFileNameW(folder, u"zvkx", 0, name), 0u);
  std::u16string text(name);
  EXPECT_EQ(text.rfind(u"\\Temp\\zvk", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 4), u".tmp");
  EXPECT_NE(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES);
  WCHAR second[MAX_PATH];
  ASSERT_NE(GetTempFileNameW(folder, u"zvk", 0, second), 0u);
  // The second call, made while the first file exists, must pick another name.
  EXPECT_NE(std::u16string(second), text);
}

TEST(DeviceFiles, DiskSpaceIsPerVolumeAnd64Bit) {
  // 5 << 32 and 8 << 32 do not fit in 32 bits, so only the 64-bit QuadPart can carry them.
  devtest::SetDiskSpace(u"\\Storage Card", 5ull << 32, 8ull << 32);
  devtest::SetDiskSpace(u"\\", 1000, 2000);
  ULARGE_INTEGER free{}, total{};
  // The volume name is matched without case.
  ASSERT_TRUE(GetDiskFreeSpaceExW(u"\\storage card", &free, &total, nullptr));
  EXPECT_EQ(free.QuadPart, 5ull << 32);
  EXPECT_EQ(total.QuadPart, 8ull << 32);
  ASSERT_TRUE(GetDiskFreeSpaceExW(u"\\", &free, &total, nullptr));
  EXPECT_EQ(free.QuadPart, 1000u);
}

TEST(DeviceFiles, MappingReadsAndWritesThrough) {
  ASSERT_TRUE(WriteText(u"\\m.bin", "0123456789"));
  HANDLE f = CreateFileForMappingW(u"\\m.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  HANDLE m = CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 10, nullptr);
  ASSERT_NE(m, nullptr);
  // A 6-byte view at offset 4 shows "456789", and writing view[0] changes byte 4 of the file.
  char* view = static_cast<char*>(MapViewOfFile(m, FILE_MAP_WRITE, 0, 4, 6));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view, 6), "456789");
  view[0] = 'X';
  EXPECT_EQ(devtest::MappedViewCount(), 1);
  EXPECT_TRUE(UnmapViewOfFile(view));
  // Offset 8 plus 6 bytes reaches 14, past the 10-byte mapping, so the view is refused.
  EXPECT_EQ(MapViewOfFile(m, FILE_MAP_READ, 0, 8, 6), nullptr);
  CloseHandle(m);
  CloseHandle(f);
  EXPECT_EQ(ReadText(u"\\m.bin"), "0123X56789");

  ASSERT_TRUE(WriteText(u"\\empty.bin", ""));
  f = CreateFileForMappingW(u"\\empty.bin", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // An empty file with a size of 0, 0 gives no mapping.
  EXPECT_EQ(CreateFileMappingW(f, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  CloseHandle(f);
}

TEST(DeviceFiles, InjectedShortWriteFailsTheWrite) {
  HANDLE h = Open(u"\\w.bin", GENERIC_WRITE, CREATE_ALWAYS);
  // In this trace the 2nd write stops after 3 bytes: "abcdef" is written whole, "ghijkl" writes
  // only "ghi" and fails with ERROR_DISK_FULL, and the later "!" is written as normal, giving
  // "abcdefghi!".
  devtest::FailNthWrite(2, 3);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(h, "abcdef", 6, &written, nullptr));
  EXPECT_FALSE(WriteFile(h, "ghijkl", 6, &written, nullptr));
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  EXPECT_TRUE(WriteFile(h, "!", 1, &written, nullptr));
  CloseHandle(h);
  EXPECT_EQ(ReadText(u"\\w.bin"), "abcdefghi!");
}

TEST(DeviceFiles, ExitAtNthWriteEndsAChildMidWrite) {
  // A child process is forked so the injected exit ends only the child, not the test runner.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HANDLE h = Open(u"\\crash.bin", GENERIC_WRITE, CREATE_ALWAYS);
    devtest::ExitAtNthWrite(2);
    DWORD written;
    WriteFile(h, "1234", 4, &written, nullptr);
    // If no injected exit happens, _exit(0) gives status 0 and the check below fails.
    WriteFile(h, "5678", 4, &written, nullptr);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // The child ends with status 86 partway through its second write, and "123456" shows two of
  // "5678"'s bytes reached the file.
  EXPECT_EQ(WEXITSTATUS(status), 86);
  EXPECT_EQ(ReadText(u"\\crash.bin"), "123456");
}

}  // namespace files_test
