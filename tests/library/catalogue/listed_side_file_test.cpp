// A walk that lists a book's side file reads it through one open without
// mapping it, and takes its time and the book's size from the listing: a
// library of thousands of books, one in ten with a side file, mapped,
// unmapped and looked up by name each of those. What the entry then holds
// is what reading the side file by name gives.
#include <gtest/gtest.h>

#include "library/catalogue/book_catalogue.h"
#include "platform/files/files.h"
#include "platform/testing/files.h"
#include "tests/library/library_fixture.h"

namespace librarytest {
namespace {

class ListedSideFile : public LibraryTest {};

struct Facts {
  uint32_t rating;
  std::u16string author;
  std::u16string title;
  std::u16string categories;  // joined with "|"
  uint32_t lastRead;
  uint32_t sideFileTime;
  uint32_t fileSize;
  bool operator==(const Facts&) const = default;
};

Facts FactsOf(const BookEntry& entry) {
  Facts facts{entry.Rating(), Text(entry.Author()), Text(entry.Title()), u"", entry.LastReadTime(),
              entry.SideFileTime(), entry.FileSize()};
  for (uint32_t i = 0; i < entry.CategoryCount(); ++i)
    facts.categories += (i == 0 ? u"" : u"|") + Text(entry.CategoryAt(i));
  return facts;
}

TEST_F(ListedSideFile, AWalkReadsEachListedSideFileOnceWithoutMappingIt) {
  struct Book {
    std::u16string path;
    SideFileData side;
  };
  const Book books[] = {
      {u"\\eBooks\\rated.prc", {4, u"", u"", u"", 0}},
      {u"\\eBooks\\named.pdb", {2, u"A. Writer", u"Another Title", std::u16string(u"Shelf\0Later", 11), 29000000}},
      {u"\\eBooks\\Sub\\deep.corv", {0, u"", u"Deep", u"", 0}},
  };
  for (const Book& book : books) {
    MakeCorvBook(book.path, "db", "Book");
    WriteSideFile(book.path, book.side);
    SetWriteTime(book.path.substr(0, book.path.rfind(u'.')) + u".qvr", 1600000000u);
  }
  devtest::ClearFileOpenJournal();
  auto catalogue = MakeCatalogue(true);
  const long sizeLooks = devtest::FileSizeLookCount();
  catalogue->ScanAllLocations();
  // Each file's size is the listing's or the one its open measured: none is
  // looked at again.
  EXPECT_EQ(devtest::FileSizeLookCount() - sizeLooks, 0);
  for (const Book& book : books) {
    SCOPED_TRACE(Narrow(book.path));
    const std::u16string side = book.path.substr(0, book.path.rfind(u'.')) + u".qvr";
    int sideOpens = 0;
    int bookOpens = 0;
    for (const devtest::FileOpenRecord& open : devtest::FileOpenJournal()) {
      if (open.path == side) {
        ++sideOpens;
        EXPECT_FALSE(open.forMapping) << "the side file was mapped";
      }
      if (open.path == book.path) ++bookOpens;
    }
    EXPECT_EQ(sideOpens, 1);
    EXPECT_EQ(bookOpens, 1);

    BookEntry* entry = catalogue->FindEntryByPath(Wide(book.path));
    ASSERT_NE(entry, nullptr);
    const Facts walked = FactsOf(*entry);
    EXPECT_EQ(walked.rating, book.side.rating);
    EXPECT_EQ(walked.sideFileTime, 1600000000u);
    // Read again by name, the side file gives the same facts.
    ASSERT_TRUE(entry->RefreshFromSideFile());
    EXPECT_TRUE(FactsOf(*entry) == walked);
    EXPECT_EQ(Text(entry->Author()), book.side.author);
    EXPECT_EQ(Text(entry->Title()), book.side.title.empty() ? u"Book" : book.side.title);
  }
  EXPECT_EQ(devtest::MappedViewCount(), 0);
}

// A listed side file that is not a sound one leaves the entry as the book
// alone makes it, as reading it by name does.
TEST_F(ListedSideFile, ADamagedListedSideFileLeavesTheBooksOwnFacts) {
  MakeCorvBook(u"\\eBooks\\torn.prc", "db", "Torn");
  MakeFile(u"\\eBooks\\torn.qvr", std::vector<uint8_t>(40, 0xFF));
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  BookEntry* entry = catalogue->FindEntryByPath(Wide(u"\\eBooks\\torn.prc"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Text(entry->Title()), u"Torn");
  EXPECT_EQ(entry->Rating(), 0u);
  EXPECT_EQ(entry->CategoryCount(), 0u);
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(u"\\eBooks\\torn.prc", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  FindClose(search);
  EXPECT_EQ(entry->FileSize(), data.nFileSizeLow);
  // Read, never repaired: the file is as it was.
  search = FindFirstFileW(u"\\eBooks\\torn.qvr", &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  FindClose(search);
  EXPECT_EQ(data.nFileSizeLow, 40u);
}

}  // namespace
}  // namespace librarytest
