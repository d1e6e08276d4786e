// The catalogue's entries: one per path whatever its case, side-file data
// read into them and written from them, storage locations and their
// changes, totals, the loader's questions.
#include <gtest/gtest.h>

#include <filesystem>

#include "browser/addresses/location.h"
#include "library/catalogue/book_catalogue.h"
#include "platform/files/files.h"
#include "platform/testing/files.h"
#include "tests/library/library_fixture.h"

namespace librarytest {
namespace {

// CatalogueTest adds nothing to LibraryTest, so each test here starts from the fixture's default
// device and its MakeCatalogue helper.
class CatalogueTest : public LibraryTest {};

// Records the storage changes a listener hears.
class RecordingListener final : public LibraryListener {
 public:
  // Each message starts with the listener's name, so a test that registers two listeners can check
  // both that every change was heard and in which order.
  explicit RecordingListener(std::vector<std::string>* heard, const char* name) : heard_(heard), name_(name) {}
  void OnDriveAdded(const SharedWideString& path, const SharedWideString& name) override {
    // The path and the display name are appended as given; re-adding "\\Card A" named "Card A"
    // yields "first added \\Card A Card A".
    heard_->push_back(name_ + " added " + Narrow(Text(path)) + " " + Narrow(Text(name)));
  }
  void OnDriveRemoved(const SharedWideString& path) override {
    heard_->push_back(name_ + " removed " + Narrow(Text(path)));
  }
  void OnMediaInserted(const SharedWideString& path) override {
    heard_->push_back(name_ + " inserted " + Narrow(Text(path)));
  }
  void OnMediaRemoved(const SharedWideString& path) override {
    heard_->push_back(name_ + " ejected " + Narrow(Text(path)));
  }

 private:
  // Not owned: the test's vector must outlive the listener and its registration with the
  // catalogue.
  std::vector<std::string>* heard_;
  std::string name_;
};

TEST_F(CatalogueTest, TheLocationsAreMainMemoryThenEachCard) {
  // The fresh root has two cards, so the list should hold three locations: main memory and one per
  // card.
  devtest::UseFreshDeviceRoot({u"Storage Card", u"SD"});
  CreateDirectoryW(u"\\Windows", nullptr);
  auto catalogue = MakeCatalogue(false);
  ASSERT_TRUE(catalogue->ListStorageLocations());
  // Listing only enumerates locations; the count is main memory plus the two cards from the fresh
  // root.
  ASSERT_EQ(catalogue->LocationCount(), 3u);
  EXPECT_EQ(Text(catalogue->LocationAt(0)->path), u"\\");
  EXPECT_EQ(Text(catalogue->LocationAt(0)->displayName), u"Main Memory");
  EXPECT_EQ(catalogue->LocationAt(0)->card, 0);
  std::vector<std::u16string> cards = {Text(catalogue->LocationAt(1)->path), Text(catalogue->LocationAt(2)->path)};
  // The order of the cards is not asserted, only which two appear, so the paths are sorted before
  // the comparison.
  std::sort(cards.begin(), cards.end());
  EXPECT_EQ(cards, (std::vector<std::u16string>{u"\\SD\\", u"\\Storage Card\\"}));
  EXPECT_EQ(catalogue->LocationAt(1)->card, 1);
  // The display name is the path without its leading and trailing backslash: "\\SD\\" gives "SD",
  // and "SD" plus "\\" equals the path from its second character.
  EXPECT_EQ(Text(catalogue->LocationAt(1)->displayName) + u"\\", Text(catalogue->LocationAt(1)->path).substr(1));
  // Listing a location does not walk it; only a scan sets this mark.
  EXPECT_FALSE(catalogue->LocationAt(1)->scanned);
  // An index past the end returns null.
  EXPECT_EQ(catalogue->LocationAt(3), nullptr);
}

TEST_F(CatalogueTest, APathIsOneEntryWhateverItsCase) {
  MakeFile(u"\\Storage Card\\ebooks\\moved.txt");
  auto catalogue = MakeCatalogue(false);
  // A book moved to a card lands in "ebooks"; the card's next walk reaches
  // it through "eBooks".
  ASSERT_NE(catalogue->AddBookFile(Wide(u"\\Storage Card\\ebooks\\moved.txt"), true), nullptr);
  // If the walk matched paths by exact case, the book found through "eBooks" would become a second
  // entry and the count would be 2.
  catalogue->ScanAllLocations();
  EXPECT_EQ(catalogue->AllEntries().Count(), 1u);
  EXPECT_EQ(catalogue->FindEntryByPath(Wide(u"\\STORAGE CARD\\EBOOKS\\MOVED.TXT")),
            catalogue->FindEntryByPath(Wide(u"\\Storage Card\\eBooks\\moved.txt")));
  // The bucket hash ignores case, so paths differing only in case fall in the same one of the 8
  // buckets; otherwise a case-blind lookup could search the wrong bucket.
  EXPECT_EQ(BookPathBucket(u"\\A\\b.TXT", 8), BookPathBucket(u"\\a\\B.txt", 8));
  // Adding again only updates valid and the location.
  BookEntry* entry = catalogue->AddBookFile(Wide(u"\\Storage Card\\EBOOKS\\moved.txt"), true);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(catalogue->AllEntries().Count(), 1u);
  EXPECT_EQ(entry->LocationIndex(), 1);
  EXPECT_TRUE(entry->Valid());
  ASSERT_TRUE(DeleteFileW(u"\\Storage Card\\ebooks\\moved.txt"));
  // With the file deleted, adding it again still returns the existing entry but marks it not
  // valid.
  EXPECT_EQ(catalogue->AddBookFile(Wide(u"\\Storage Card\\eBooks\\moved.txt"), true), entry);
  EXPECT_FALSE(entry->Valid());
  // Other extensions add nothing.
  MakeFile(u"\\eBooks\\a.doc");
  // Only book extensions are catalogued; a ".doc" file yields null and creates no entry.
  EXPECT_EQ(catalogue->AddBookFile(Wide(u"\\eBooks\\a.doc"), false), nullptr);
  // A path on a card the list does not know is main memory's.
  MakeFile(u"\\Unknown Card\\b.txt");
  // A path under a card not in the location list falls back to main memory, index 0.
  EXPECT_EQ(catalogue->AddBookFile(Wide(u"\\Unknown Card\\b.txt"), false)->LocationIndex(), 0);
}

TEST_F(CatalogueTest, SideFilesAreReadIntoTheEntries) {
  MakeCorvBook(u"\\eBooks\\rated.prc", "rated", "Rated Book");
  // The category record holds "Fiction", "Later", an empty name and "X", separated by NULs (16
  // characters); the empty name is dropped, giving the three categories checked below.
  WriteSideFile(u"\\eBooks\\rated.prc", {4, u"An Author", u"Own Title", std::u16string(u"Fiction\0Later\0\0X", 16), 29000000u});
  MakeCorvBook(u"\\eBooks\\bad.prc", "bad", "Bad Rating");
  // A rating of 9 lies outside 0..5, so it is read as no rating.
  WriteSideFile(u"\\eBooks\\bad.prc", {9, u"", u"", u"", 0});
  MakeFile(u"\\eBooks\\damaged.txt");
  // Three bytes cannot form a sound side file, so the entry keeps what the book alone gives.
  MakeFile(u"\\eBooks\\damaged.qvr", {1, 2, 3});
  auto catalogue = MakeCatalogue(true);
  catalogue->ScanAllLocations();
  const BookEntry* rated = catalogue->FindEntryByPath(Wide(u"\\eBooks\\rated.prc"));
  ASSERT_NE(rated, nullptr);
  EXPECT_EQ(rated->Rating(), 4u);
  EXPECT_EQ(Text(rated->Author()), u"An Author");
  EXPECT_EQ(Text(rated->Title()), u"Own Title");
  // The stored last-read value is multiplied by 60: 29000000 becomes 1740000000, which still fits
  // in 32 bits.
  EXPECT_EQ(rated->LastReadTime(), 29000000u * 60);
  ASSERT_EQ(rated->CategoryCount(), 3u);
  EXPECT_EQ(Text(rated->CategoryAt(0)), u"Fiction");
  EXPECT_EQ(Text(rated->CategoryAt(2)), u"X");
  EXPECT_NE(rated->SideFileTime(), 0u);
  // The lists join the settings file.
  EXPECT_EQ(catalogue->CountCategories(), 3u);
  EXPECT_TRUE(catalogue->CategoryExists(Wide(u"Later")));
  // A rating outside 0..5 reads as none; a damaged side file leaves the
  // entry as the book made it.
  EXPECT_EQ(catalogue->FindEntryByPath(Wide(u"\\eBooks\\bad.prc"))->Rating(), 0u);
  const BookEntry* damaged = catalogue->FindEntryByPath(Wide(u"\\eBooks\\damaged.txt"));
  ASSERT_NE(damaged, nullptr);
  EXPECT_EQ(Text(damaged->Title()), u"damaged.txt");
  EXPECT_EQ(damaged->SideFileTime(), 0u);
  // The size is the book's own, not that of the three-byte side file.
  EXPECT_EQ(damaged->FileSize(), 1u);
}

// The walk lists the side files beside the books: a book opens its side
// file only where the listing has one, in whatever case and whatever the
// order of the listing; the others take size and creation time from it.
TEST_F(CatalogueTest, AWalkOpensOnlyTheSideFilesItListed) {
  struct Book {
    const char16_t* path;
    // The name the side file is renamed to on the host, to vary its case from the book's.
    const char* sideFileHostName;  // null: none
    uint32_t rating;
  };
  const Book books[] = {
      {u"\\eBooks\\same.prc", "same.qvr", 1},
      {u"\\eBooks\\upper.prc", "UPPER.QVR", 2},
      {u"\\eBooks\\\u00e9t\u00e9.prc", "\xc3\x89T\xc3\x89.qvr", 3},
      {u"\\eBooks\\plain.prc", nullptr, 0},
      {u"\\eBooks\\text.txt", nullptr, 0},
      {u"\\eBooks\\other.pdb", nullptr, 0},
  };
  for (const Book& book : books) {
    std::u16string path(book.path);
    if (path.ends_with(u".txt"))
      MakeFile(path, {'a', 'b', 'c'});
    else
      MakeCorvBook(path, "db", "Book");
    // The creation time is set on every book; each entry must report it as AddedTime, whether or
    // not it has a side file.
    SetCreationTime(path, 1500000000u);
    if (book.sideFileHostName == nullptr) continue;
    WriteSideFile(path, {book.rating, u"", u"", u"", 0});
    // The side file's path swaps the last three characters for "qvr", e.g. "same.prc" becomes
    // "same.qvr"; this works because every extension in the table has three letters.
    const std::filesystem::path side = devtest::HostPath(path.substr(0, path.size() - 3) + u"qvr");
    std::filesystem::rename(side, side.parent_path() / book.sideFileHostName);
  }
  // Clearing the journal here means only the opens made by the catalogue's construction and walk
  // are counted.
  devtest::ClearFileOpenJournal();
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  int sideFileOpens = 0;
  for (const devtest::FileOpenRecord& open : devtest::FileOpenJournal()) {
    std::u16string tail = open.path.size() >= 4 ? open.path.substr(open.path.size() - 4) : u"";
    // ASCII letters are lowercased, so "UPPER.QVR" still counts; tails of paths shorter than four
    // characters stay empty and never match.
    for (auto& c : tail) c = c >= u'A' && c <= u'Z' ? c + 32 : c;
    // The catalogue's own cache in "\\Windows" is a ".qvr" file too.
    if (tail == u".qvr" && open.path.starts_with(u"\\eBooks\\")) ++sideFileOpens;
  }
  // Three books have a listed side file, so exactly three opens are expected; an open for any
  // other book would raise the count.
  EXPECT_EQ(sideFileOpens, 3);
  for (const Book& book : books) {
    SCOPED_TRACE(Narrow(book.path));
    const BookEntry* entry = catalogue->FindEntryByPath(Wide(book.path));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Rating(), book.rating);
    // A nonzero side-file time marks exactly the books whose listing had a side file.
    EXPECT_EQ(entry->SideFileTime() != 0, book.sideFileHostName != nullptr);
    EXPECT_EQ(entry->AddedTime(), 1500000000u);
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(book.path, &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    // The entry's size must equal the low 32 bits the directory listing reports.
    EXPECT_EQ(entry->FileSize(), data.nFileSizeLow);
  }
}

// A walk reads each new book's header through one open, never mapping the
// book: a library of thousands of books mapped and unmapped each.
TEST_F(CatalogueTest, AWalkOpensEachNewBookOnceWithoutMappingIt) {
  // The three extensions and a subfolder check that each book kind and depth is read the same way.
  const std::u16string books[] = {u"\\eBooks\\one.prc", u"\\eBooks\\two.pdb", u"\\eBooks\\Sub\\three.corv"};
  for (const std::u16string& path : books) MakeCorvBook(path, "db", "Book");
  devtest::ClearFileOpenJournal();
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  for (const std::u16string& path : books) {
    SCOPED_TRACE(Narrow(path));
    const BookEntry* entry = catalogue->FindEntryByPath(SharedWideString(path.c_str()));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Text(entry->Title()), u"Book");
    int opens = 0;
    for (const devtest::FileOpenRecord& open : devtest::FileOpenJournal()) {
      if (open.path != path) continue;
      ++opens;
      // A mapping open would mean the header was read through a mapped view rather than a plain
      // read.
      EXPECT_FALSE(open.forMapping);
    }
    // More than one open would mean the header was read again after the walk's open.
    EXPECT_EQ(opens, 1);
  }
}

TEST_F(CatalogueTest, SettersWriteTheSideFileFirst) {
  MakeCorvBook(u"\\eBooks\\b.prc", "b", "B");
  auto catalogue = MakeCatalogue(true);
  catalogue->ScanAllLocations();
  BookEntry* entry = catalogue->FindEntryByPath(Wide(u"\\eBooks\\b.prc"));
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->SetRating(5));
  // 6 is outside 0..5, so the setter refuses it.
  EXPECT_FALSE(entry->SetRating(6));
  EXPECT_TRUE(entry->SetAuthor(Wide(u"Writer")));
  EXPECT_TRUE(entry->SetTitle(Wide(u"New Title"), true));
  EXPECT_TRUE(entry->AddToCategory(Wide(u"Shelf"), true));
  // A category the entry already has is refused, leaving a single "Shelf".
  EXPECT_FALSE(entry->AddToCategory(Wide(u"Shelf"), true));
  EXPECT_TRUE(entry->AddToCategory(Wide(u"Other"), true));
  // The record is the names joined by NUL with no trailing separator: "Shelf\0Other" is 11
  // characters.
  EXPECT_EQ(ReadCategoryRecord(u"\\eBooks\\b.prc"), std::u16string(u"Shelf\0Other", 11));
  // A second catalogue over the same environment sees only what was written to disk, so its values
  // prove each setter saved.
  auto fresh = std::make_unique<BookCatalogue>(environment.get(), nullptr, false);
  fresh->ScanAllLocations();
  const BookEntry* read = fresh->FindEntryByPath(Wide(u"\\eBooks\\b.prc"));
  EXPECT_EQ(read->Rating(), 5u);
  EXPECT_EQ(Text(read->Author()), u"Writer");
  EXPECT_EQ(Text(read->Title()), u"New Title");
  EXPECT_EQ(read->CategoryCount(), 2u);

  // A side file that cannot be written leaves the entry unchanged.
  ASSERT_TRUE(SetFileAttributesW(u"\\eBooks\\b.qvr", FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(entry->SetRating(1));
  EXPECT_EQ(entry->Rating(), 5u);
  EXPECT_FALSE(entry->SetTitle(Wide(u"Not Saved"), true));
  EXPECT_EQ(Text(entry->Title()), u"New Title");
  EXPECT_FALSE(entry->SetAuthor(Wide(u"Nobody")));
  EXPECT_EQ(Text(entry->Author()), u"Writer");
  // Without saving only the entry changes.
  EXPECT_TRUE(entry->SetTitle(Wide(u"Shown Only"), false));
  EXPECT_EQ(Text(entry->Title()), u"Shown Only");
}

TEST_F(CatalogueTest, StorageChangesFollowTheCards) {
  devtest::UseFreshDeviceRoot({u"Card A", u"Card B"});
  CreateDirectoryW(u"\\Windows", nullptr);
  // The sizes 10, 20 and 40 give the total of 70 checked after the scan.
  MakeFile(u"\\eBooks\\main.txt", std::vector<uint8_t>(10, 'm'));
  MakeFile(u"\\Card A\\eBooks\\a.txt", std::vector<uint8_t>(20, 'a'));
  MakeFile(u"\\Card B\\eBooks\\b.txt", std::vector<uint8_t>(40, 'b'));
  auto catalogue = MakeCatalogue(true);
  std::vector<std::string> heard;
  RecordingListener first(&heard, "first"), second(&heard, "second");
  EXPECT_TRUE(catalogue->AddListener(&first));
  // A listener already registered, or null, is refused.
  EXPECT_FALSE(catalogue->AddListener(&first));
  EXPECT_FALSE(catalogue->AddListener(nullptr));
  EXPECT_TRUE(catalogue->AddListener(&second));
  catalogue->ScanAllLocations();
  ASSERT_EQ(catalogue->LocationCount(), 3u);
  EXPECT_EQ(catalogue->TotalSize(), 70u);
  const int32_t indexA = catalogue->FindEntryByPath(Wide(u"\\Card A\\eBooks\\a.txt"))->LocationIndex();
  const int32_t indexB = catalogue->FindEntryByPath(Wide(u"\\Card B\\eBooks\\b.txt"))->LocationIndex();
  // The cards take indexes 1 and 2 in some order, so their sum is 3 either way.
  ASSERT_EQ(indexA + indexB, 3);
  BookEntry* a = catalogue->FindEntryByPath(Wide(u"\\Card A\\eBooks\\a.txt"));
  BookEntry* b = catalogue->FindEntryByPath(Wide(u"\\Card B\\eBooks\\b.txt"));
  ASSERT_TRUE(a->SetRating(3));
  ASSERT_TRUE(a->AddToCategory(Wide(u"Travel"), true));

  // A path no location has changes nothing; main memory never goes.
  catalogue->OnDriveRemoved(Wide(u"\\Nowhere"));
  catalogue->OnDriveRemoved(Wide(u"\\"));
  catalogue->OnDriveRemoved(Wide(u""));
  EXPECT_EQ(catalogue->LocationCount(), 3u);
  EXPECT_EQ(Listing(*catalogue).size(), 3u);
  heard.clear();

  // Card A goes: its books are not valid, its location gone, later
  // indexes lowered; the listeners hear it in order.
  catalogue->OnDriveRemoved(Wide(u"\\Card A"));
  EXPECT_EQ(heard, (std::vector<std::string>{"first removed \\Card A", "second removed \\Card A"}));
  EXPECT_EQ(catalogue->LocationCount(), 2u);
  EXPECT_FALSE(a->Valid());
  EXPECT_EQ(a->LocationIndex(), -1);
  EXPECT_TRUE(b->Valid());
  // Only a location after the removed one moves down: if A was 1 and B was 2, B becomes 1.
  EXPECT_EQ(b->LocationIndex(), indexB > indexA ? indexB - 1 : indexB);
  // Card A's 20 bytes leave the total: 70 - 20 = 50.
  EXPECT_EQ(catalogue->TotalSize(), 50u);

  // It comes back: after a rescan its book is valid with its data.
  heard.clear();
  // A card added back goes to the end of the list, index 2; its book takes that index but stays
  // not valid until a scan.
  catalogue->OnDriveAdded(Wide(u"\\Card A"), Wide(u"Card A"));
  EXPECT_EQ(heard, (std::vector<std::string>{"first added \\Card A Card A", "second added \\Card A Card A"}));
  EXPECT_FALSE(a->Valid());
  EXPECT_EQ(a->LocationIndex(), 2);
  EXPECT_FALSE(catalogue->LocationAt(2)->scanned);
  catalogue->ScanAllLocations();
  EXPECT_TRUE(a->Valid());
  EXPECT_EQ(a->Rating(), 3u);
  EXPECT_TRUE(a->IsInCategory(Wide(u"Travel")));
  // The rescan reuses the existing entry for a.txt rather than making a second one.
  EXPECT_EQ(catalogue->AllEntries().Count(), 3u);
  EXPECT_EQ(catalogue->TotalSize(), 70u);

  // Media out and in: not valid until the next scan; the mark clears only
  // on insertion.
  heard.clear();
  // The trailing backslash still matches "\\Card A"; listeners hear the path exactly as passed.
  catalogue->OnMediaRemoved(Wide(u"\\Card A\\"));
  EXPECT_FALSE(a->Valid());
  // Removing media leaves the scanned mark set; only insertion clears it, at 297.
  EXPECT_TRUE(catalogue->LocationAt(2)->scanned);
  catalogue->OnMediaInserted(Wide(u"\\Card A"));
  EXPECT_FALSE(catalogue->LocationAt(2)->scanned);
  // An unknown path reaches no listener, so exactly four messages are heard.
  catalogue->OnMediaInserted(Wide(u"\\Nowhere"));
  EXPECT_EQ(heard, (std::vector<std::string>{"first ejected \\Card A\\", "second ejected \\Card A\\",
                                            "first inserted \\Card A", "second inserted \\Card A"}));
  catalogue->ScanAllLocations();
  EXPECT_TRUE(a->Valid());
  EXPECT_TRUE(catalogue->RemoveListener(&first));
  // Removing a listener a second time fails.
  EXPECT_FALSE(catalogue->RemoveListener(&first));
  EXPECT_TRUE(catalogue->RemoveListener(&second));
}

TEST_F(CatalogueTest, AMainMemoryRescanKeepsTheCardsBooks) {
  MakeFile(u"\\eBooks\\main.txt");
  MakeFile(u"\\Storage Card\\eBooks\\card.txt");
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  // Only main memory is marked for rescanning; the card's entry must survive the walk that
  // follows.
  catalogue->OnMediaInserted(Wide(u"\\"));  // main memory scanned again
  catalogue->ScanAllLocations();
  // Both books remain, so rescanning main memory did not drop the card's book.
  EXPECT_EQ(Listing(*catalogue).size(), 2u);
}

TEST_F(CatalogueTest, TheLoadersQuestions) {
  MakeCorvBook(u"\\eBooks\\one.pdb", "Tales of Two", "One");
  MakeCorvBook(u"\\Storage Card\\eBooks\\two.corv", "Tales", "Two", 257);
  MakeFile(u"\\eBooks\\Tales.txt");
  auto catalogue = MakeCatalogue(false);
  catalogue->ScanAllLocations();
  SharedWideString path;
  // Titles must match exactly; "Tales.txt" is a text file whose title is its file name, so only
  // the card book titled "Tales" matches.
  ASSERT_TRUE(catalogue->FindPathByTitle(Wide(u"Tales"), &path));
  EXPECT_EQ(Text(path), u"\\Storage Card\\eBooks\\two.corv");
  ASSERT_TRUE(catalogue->FindPathByTitle(Wide(u"Tales of Two"), &path));
  EXPECT_EQ(Text(path), u"\\eBooks\\one.pdb");
  // Lowercase, prefix, unknown and empty titles all fail, showing the match is case-sensitive and
  // whole.
  for (const char16_t* title : {u"tales", u"Tales of", u"x", u""})
    EXPECT_FALSE(catalogue->FindPathByTitle(Wide(title), &path)) << Narrow(title);

  // The kind of a closed document, refreshed from its side file.
  Location location;
  ASSERT_TRUE(location.url.FromFilePath(Wide(u"\\Storage Card\\eBooks\\two.corv")));
  // The side file changes after the scan, so only the refresh can bring the new rating into the
  // entry.
  WriteSideFile(u"\\Storage Card\\eBooks\\two.corv", {2, u"", u"", u"", 0});
  // The kind is the 257 the book was made with.
  EXPECT_EQ(catalogue->GetBookKindForLocation(location.url), 257);
  EXPECT_TRUE(catalogue->RefreshEntryForLocation(location.url));
  EXPECT_EQ(catalogue->FindEntryByPath(Wide(u"\\Storage Card\\eBooks\\two.corv"))->Rating(), 2u);
  ASSERT_TRUE(location.url.FromFilePath(Wide(u"\\eBooks\\unknown.prc")));
  // A path with no entry gives kind 0, and refreshing it fails.
  EXPECT_EQ(catalogue->GetBookKindForLocation(location.url), 0);
  EXPECT_FALSE(catalogue->RefreshEntryForLocation(location.url));
}

}  // namespace
}  // namespace librarytest
