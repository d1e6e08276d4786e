// The attribute store's file as it grows: a change is appended as a batch
// rather than the file being written whole (so a folder of many files costs
// no more per file than a small one), the file reads back to what the
// process held, a reader that knows nothing of batches reads the same, and
// a batch cut short is never read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "files_hostile_fixture.h"
#include "platform/files/attribute_store.h"
#include "platform/files/attribute_store_format.h"

namespace {

using devicefs::StoredEntries;
using devicefs::StoredEntry;

std::filesystem::path StoreFile() { return devtest::DeviceRootFolder() / ".tessalyn" / "attributes"; }

ino_t StoreInode() {
  struct stat st {};
  return ::stat(StoreFile().c_str(), &st) == 0 ? st.st_ino : ino_t{0};
}

// How a reader that knows nothing of batches reads a finished file: every
// line, the "-" lines skipped as lines of no known form.
StoredEntries ReadWithoutBatches(const std::string& text) {
  std::string lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (text.compare(start, end - start, "-") != 0) lines += text.substr(start, end - start) + "\n";
    start = end + 1;
  }
  EXPECT_EQ(lines.find("\n-\n"), std::string::npos);
  return devicefs::ParseAttributeStore(lines);
}

std::u16string Book(int i) {
  std::u16string name = u"\\books\\book ";
  for (char c : std::to_string(i)) name += static_cast<char16_t>(c);
  return name;
}

struct Facts {
  DWORD attributes;
  uint64_t creation;
  bool operator==(const Facts&) const = default;
};

std::vector<Facts> FactsOf(const std::vector<std::u16string>& paths) {
  std::vector<Facts> facts;
  for (const std::u16string& path : paths) {
    Facts f{};
    devicefs::StoredFacts(path, &f.attributes, &f.creation);
    facts.push_back(f);
  }
  return facts;
}

TEST(AttributeStore, FilesMadeOneByOneAppendToTheStoreAndReadBackTheSame) {
  ASSERT_TRUE(CreateDirectoryW(u"\\books", nullptr));
  std::vector<std::u16string> paths = {u"\\books", u"\\books\\sub", u"\\moved", u"\\moved\\in.txt"};
  std::set<ino_t> inodes;
  constexpr int kFiles = 400;
  for (int i = 0; i < kFiles; ++i) {
    paths.push_back(Book(i));
    HANDLE h = hostile::Open(Book(i), GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << i;
    CloseHandle(h);
    if (i % 7 == 0) {
      ASSERT_TRUE(SetFileAttributesW(Book(i).c_str(), FILE_ATTRIBUTE_HIDDEN));
    }
    if (i % 11 == 0) {
      ASSERT_TRUE(DeleteFileW(Book(i).c_str()));
    }
    inodes.insert(StoreInode());
  }
  // A change of many entries at once: a folder with files in it renamed.
  ASSERT_TRUE(CreateDirectoryW(u"\\books\\sub", nullptr));
  ASSERT_TRUE(hostile::WriteText(u"\\books\\sub\\in.txt", "in"));
  ASSERT_TRUE(SetFileAttributesW(u"\\books\\sub\\in.txt", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(MoveFileW(u"\\books\\sub", u"\\moved"));
  inodes.insert(StoreInode());
  // Written whole once per file, the store would be a new file every time;
  // appended to, it is written whole only now and then.
  EXPECT_LE(inodes.size(), 6u);

  const std::vector<Facts> held = FactsOf(paths);
  EXPECT_EQ(held[3].attributes, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_NE(held[3].creation, 0u);
  EXPECT_EQ(held[4 + 7].attributes, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(held[4 + 77], (Facts{0, 0})) << "deleted";
  devicefs::ResetAttributeStore();
  EXPECT_EQ(FactsOf(paths), held);

  const std::string text = hostile::HostText(StoreFile());
  EXPECT_NE(text.find("\n-\n"), std::string::npos) << "some changes were appended";
  const StoredEntries entries = devicefs::ParseAttributeStore(text);
  EXPECT_EQ(ReadWithoutBatches(text), entries);
  // What a whole write of the same entries reads back as.
  EXPECT_EQ(devicefs::ParseAttributeStore(devicefs::FormatAttributeStore(entries)), entries);
}

TEST(AttributeStore, ABatchCutShortIsNotRead) {
  const std::string whole = "2 10 \\a\n1 20 \\b\n";
  struct Case {
    const char* why;
    std::string text;
    StoredEntries expected;
  } cases[] = {
      {"a whole file", whole, {{u"\\a", {2, 10}}, {u"\\b", {1, 20}}}},
      {"a batch", whole + "-\n4 30 \\c\n0 0 \\a\n-\n", {{u"\\b", {1, 20}}, {u"\\c", {4, 30}}}},
      {"a batch over an empty file", "-\n4 30 \\c\n-\n", {{u"\\c", {4, 30}}}},
      {"two batches, the later line of a path wins", whole + "-\n2 11 \\a\n-\n0 5 \\a\n-\n",
       {{u"\\a", {0, 5}}, {u"\\b", {1, 20}}}},
      {"a batch that changes the last path", whole + "-\n3 21 \\b\n-\n", {{u"\\a", {2, 10}}, {u"\\b", {3, 21}}}},
      {"the second batch without its end", whole + "-\n4 30 \\c\n-\n0 0 \\b\n2 40 \\d\n",
       {{u"\\a", {2, 10}}, {u"\\b", {1, 20}}, {u"\\c", {4, 30}}}},
      {"a removal cut inside its path", whole + "-\n0 0 \\", {{u"\\a", {2, 10}}, {u"\\b", {1, 20}}}},
      {"a line cut inside its path", whole + "-\n2 40 \\b-lo", {{u"\\a", {2, 10}}, {u"\\b", {1, 20}}}},
      {"the opening end line cut", whole + "-", {{u"\\a", {2, 10}}, {u"\\b", {1, 20}}}},
      {"a first batch over an empty file cut", "-\n4 30 \\c", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(devicefs::ParseAttributeStore(c.text), c.expected);
  }
}

// A file that ends inside a batch (the writer died there) is read without
// it; the next change writes the file whole, so that no batch is ever
// appended to the cut one, and later changes append again.
TEST(AttributeStore, AfterACutBatchTheNextChangeWritesTheFileWhole) {
  ASSERT_TRUE(hostile::WriteText(u"\\kept.txt", "k"));
  ASSERT_TRUE(SetFileAttributesW(u"\\kept.txt", FILE_ATTRIBUTE_HIDDEN));
  const std::string before = hostile::HostText(StoreFile());
  hostile::PutHostText(StoreFile(), before + "-\n0 0 \\kept.txt\n2 99 \\cut");
  devicefs::ResetAttributeStore();
  EXPECT_EQ(GetFileAttributesW(u"\\kept.txt") & FILE_ATTRIBUTE_HIDDEN, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));

  const ino_t cutFile = StoreInode();
  ASSERT_TRUE(hostile::WriteText(u"\\next.txt", "n"));
  const ino_t written = StoreInode();
  EXPECT_NE(written, cutFile);
  std::string text = hostile::HostText(StoreFile());
  EXPECT_EQ(text.find("cut"), std::string::npos);
  EXPECT_EQ(text.find("\n-"), std::string::npos) << text;

  ASSERT_TRUE(SetFileAttributesW(u"\\next.txt", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(StoreInode(), written);
  devicefs::ResetAttributeStore();
  EXPECT_EQ(GetFileAttributesW(u"\\next.txt") & FILE_ATTRIBUTE_HIDDEN, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(GetFileAttributesW(u"\\kept.txt") & FILE_ATTRIBUTE_HIDDEN, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
}

}  // namespace
