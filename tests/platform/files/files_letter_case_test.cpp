// A Linux folder may hold names that differ only in letter case, which the
// device takes for one name. Each is listed with the letters where it
// differs from the others as case marks (U+E000 + the letter), so that every
// one has a device name of its own; a marked name opens, makes and deletes
// exactly that spelling, never another one of the same letters.
#include <gtest/gtest.h>

#include <algorithm>

#include "files_hostile_fixture.h"
#include "platform/core/last_error.h"
#include "platform/files/host_names.h"

namespace fs = std::filesystem;
using namespace hostile;

namespace {

std::vector<std::u16string> SortedListing(const std::u16string& folder) {
  std::vector<std::u16string> names = Listed(folder);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LetterCaseMarks, NamesAreMarkedWhereTheyDiffer) {
  struct Case {
    const char* why;
    std::u16string name;
    std::vector<std::u16string> others;
    std::u16string listed;
  } cases[] = {
      {"first letter", u"Book.txt", {u"book.txt"}, u"\uE042ook.txt"},
      {"its small twin", u"book.txt", {u"Book.txt"}, u"\uE062ook.txt"},
      {"every place any other differs", u"BOok.txt", {u"Book.txt", u"book.TXT"}, u"\uE042\uE04Fok.txt"},
      {"the extension when the stems are the same", u"a.TXT", {u"a.txt"}, u"a.\uE054\uE058\uE054"},
      {"a folder without a dot", u"Fiction", {u"fiction"}, u"\uE046iction"},
      {"accented and Cyrillic capitals", u"\u00C9t\u0416", {u"\u00E9t\u0436"}, u"\uE0C9t\uE416"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(devicefs::MarkCaseDifferences(c.name, c.others), c.listed);
    std::string host;
    ASSERT_TRUE(devicefs::DeviceNameToHost(c.listed, &host));
    EXPECT_EQ(devicefs::HostNameToDevice(host), c.name);
  }
  // A host name that really holds a mark's character keeps it as escapes.
  EXPECT_EQ(devicefs::HostNameToDevice("\xEE\x81\x82ook"), u"\xDCEE\xDC81\xDC82ook");
  // A mark on what has no letter case is no mark.
  EXPECT_EQ(devicefs::HostNameToDevice("\xEE\x80\xB1"), u"\uE031");
}

class LetterCaseTwins : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = devtest::DeviceRootFolder();
    fs::create_directory(root_ / "Books");
    PutHostText(root_ / "Books" / "Book.txt", "capital");
    PutHostText(root_ / "Books" / "book.txt", "small");
    PutHostText(root_ / "Books" / "Book.qvr", "capital side");
    PutHostText(root_ / "Books" / "Other.txt", "other");
    fs::create_directory(root_ / "Books" / "Fiction");
    fs::create_directory(root_ / "Books" / "fiction");
    PutHostText(root_ / "Books" / "Fiction" / "a.txt", "in capital");
    PutHostText(root_ / "Books" / "fiction" / "a.txt", "in small");
  }
  fs::path root_;
};

TEST_F(LetterCaseTwins, EachIsListedApartAndOpensItsOwnFile) {
  EXPECT_EQ(SortedListing(u"\\Books"),
            (std::vector<std::u16string>{u"Book.qvr", u"Other.txt", u"\uE042ook.txt", u"\uE046iction",
                                         u"\uE062ook.txt", u"\uE066iction"}));
  EXPECT_EQ(ReadText(u"\\Books\\\uE042ook.txt"), "capital");
  EXPECT_EQ(ReadText(u"\\Books\\\uE062ook.txt"), "small");
  EXPECT_EQ(ReadText(u"\\Books\\\uE042OOK.TXT"), "<missing>") << "a marked name answers to its spelling only";
  EXPECT_EQ(ReadText(u"\\Books\\\uE046iction\\a.txt"), "in capital");
  EXPECT_EQ(ReadText(u"\\Books\\\uE066iction\\A.TXT"), "in small");
  // A name without marks is still found whatever its case, as on the device.
  EXPECT_EQ(ReadText(u"\\Books\\OTHER.TXT"), "other");
  // A search for one name gives it as asked.
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(u"\\Books\\\uE062ook.txt", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::u16string(data.cFileName), u"\uE062ook.txt");
  FindClose(search);
}

TEST_F(LetterCaseTwins, ASideFileOfEachIsItsOwn) {
  // The small book's side file is made beside the capital one's, never
  // written over it.
  EXPECT_EQ(ReadText(u"\\Books\\\uE062ook.qvr"), "<missing>");
  ASSERT_TRUE(WriteText(u"\\Books\\\uE062ook.qvr", "small side"));
  EXPECT_EQ(HostText(root_ / "Books" / "book.qvr"), "small side");
  EXPECT_EQ(HostText(root_ / "Books" / "Book.qvr"), "capital side");
  EXPECT_EQ(ReadText(u"\\Books\\\uE042ook.qvr"), "capital side");
  ASSERT_TRUE(DeleteFileW(u"\\Books\\\uE062ook.qvr"));
  EXPECT_FALSE(fs::exists(root_ / "Books" / "book.qvr"));
  EXPECT_EQ(HostText(root_ / "Books" / "Book.qvr"), "capital side");
  EXPECT_FALSE(DeleteFileW(u"\\Books\\\uE062ook.qvr"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(LetterCaseTwins, ANameAloneAgainIsListedPlainAndStillOpensByItsMarks) {
  fs::remove(root_ / "Books" / "book.txt");
  const std::vector<std::u16string> names = SortedListing(u"\\Books");
  EXPECT_NE(std::find(names.begin(), names.end(), u"Book.txt"), names.end());
  EXPECT_EQ(ReadText(u"\\Books\\\uE042ook.txt"), "capital");
  EXPECT_EQ(ReadText(u"\\Books\\\uE062ook.txt"), "<missing>");
}

}  // namespace
