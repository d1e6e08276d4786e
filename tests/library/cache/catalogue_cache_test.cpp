// The library's cache file: what a run leaves (read back by the tests' own
// reader), a second run served from it without opening the known books or
// unchanged side files, every damaged cache giving exactly what the walk
// finds and a sound cache at the next exit, and a crash at any write of
// the save leaving the previous cache loadable.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "library/cache/library_catalogue_cache.h"
#include "library/catalogue/book_catalogue.h"
#include "platform/files/files.h"
#include "platform/memory/allocator.h"
#include "platform/testing/files.h"
#include "tests/library/library_fixture.h"
#include "tests/support/catalogue_cache_builder.h"
#include "tests/support/palm_database_builder.h"

namespace librarytest {
namespace {

// The cache sits in the data folder beside the settings file, and DataFolderFiles checks that it
// is the only other file there.
constexpr const char16_t* kCache = u"\\Windows\\CorvellineCache.qvr";

using testbuild::CachedBook;

class CacheTest : public LibraryTest {
 protected:
  // Three books, one with a side file, one on the card.
  void MakeBooks() {
    // The novel gets a fixed creation time and a side file; the note file is 33 bytes; the news
    // book is kind 260 and sits on the card.
    MakeCorvBook(u"\\eBooks\\novel.prc", "novel", "A Novel");
    SetCreationTime(u"\\eBooks\\novel.prc", 1500000000u);
    // Rating 4, author Writer, one category Shelf. The last value comes back from the cache
    // multiplied by 60.
    WriteSideFile(u"\\eBooks\\novel.prc", {4, u"Writer", u"", u"Shelf", 28000000u});
    MakeFile(u"\\eBooks\\notes.txt", std::vector<uint8_t>(33, 'n'));
    MakeCorvBook(u"\\Storage Card\\eBooks\\news.corv", "news", "News", 260);
  }
  // Runs a catalogue as the program does: scan, then written at its end.
  std::vector<std::string> Run() {
    auto catalogue = MakeCatalogue(true, true);
    catalogue->ScanAllLocations();
    std::vector<std::string> listing = ListingWithData(*catalogue);
    // Destroying the catalogue writes the cache, so ReadCache means something only after this
    // line.
    catalogue.reset();
    return listing;
  }
  std::vector<std::string> ListingWithData(const BookCatalogue& catalogue) {
    std::vector<std::string> rows = Listing(catalogue);
    for (std::string& row : rows) {
      // A listing row begins with the book's path, up to the first '|'. Each char is widened as it
      // stands, which holds for the ASCII paths used here.
      const std::u16string path(row.begin(), row.begin() + row.find('|'));
      const BookEntry* entry = catalogue.FindEntryByPath(Wide(path));
      // Appends the fields a cache must keep, so a run served from the cache compares equal only
      // if every field came back intact.
      row += "|" + std::to_string(entry->Rating()) + "|" + Narrow(Text(entry->Author())) + "|" +
             std::to_string(entry->CategoryCount()) + "|" + std::to_string(entry->FileSize()) + "|" +
             std::to_string(entry->AddedTime()) + "|" + std::to_string(entry->LastReadTime());
    }
    return rows;
  }
  std::optional<testbuild::ReadCatalogue> ReadCache() {
    const auto bytes = testbuild::ReadDeviceFile(kCache);
    if (!bytes) return std::nullopt;
    return testbuild::ReadCatalogueCache(*bytes);
  }
  // The files of the data folder but the settings file.
  std::vector<std::string> DataFolderFiles() {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    // Lists the data folder, sorted, so any extra file the save leaves beside the cache shows up
    // as an extra name.
    HANDLE search = FindFirstFileW(u"\\Windows\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = Narrow(found.cFileName);
      if (name != "QVR_global_configuration.qvr") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(CacheTest, ARunLeavesTheBooksInTheCacheAndTheNextRunIsServedFromIt) {
  MakeBooks();
  const std::vector<std::string> first = Run();
  ASSERT_EQ(first.size(), 3u);
  const auto cache = ReadCache();
  ASSERT_TRUE(cache.has_value());
  EXPECT_EQ(cache->name, "CorvellineCache.qvr");
  EXPECT_EQ(cache->bookCount, 3u);
  EXPECT_EQ(cache->n + 2, 3u);  // one pool record holds them all
  std::vector<CachedBook> books = cache->books;
  // Sorting by path puts the card book first, because 'S' sorts before 'e'. notes.txt then comes
  // before novel.prc, because 't' sorts before 'v'.
  std::sort(books.begin(), books.end(), [](const CachedBook& a, const CachedBook& b) { return a.path < b.path; });
  ASSERT_EQ(books.size(), 3u);
  EXPECT_EQ(books[0].path, u"\\Storage Card\\eBooks\\news.corv");
  EXPECT_EQ(books[0].kind, 260);
  // The card book is filed under location 1.
  EXPECT_EQ(books[0].location, 1);
  EXPECT_EQ(books[1].path, u"\\eBooks\\notes.txt");
  // A plain text file gets kind 701 and keeps its size of 33 bytes.
  EXPECT_EQ(books[1].kind, 701);
  EXPECT_EQ(books[1].fileSize, 33u);
  EXPECT_EQ(books[2].title, u"A Novel");
  EXPECT_EQ(books[2].databaseName, u"novel");
  EXPECT_EQ(books[2].author, u"Writer");
  EXPECT_EQ(books[2].rating, 4u);
  EXPECT_EQ(books[2].categories, std::vector<std::u16string>{u"Shelf"});
  EXPECT_EQ(books[2].addedTime, 1500000000u);
  EXPECT_EQ(books[2].lastReadTime, 28000000u * 60);
  EXPECT_NE(books[2].sideFileTime, 0u);
  EXPECT_EQ(books[2].openable, 1u);

  // The second run lists the same books without opening any of them.
  devtest::ClearFileOpenJournal();
  auto catalogue = MakeCatalogue(true, true);
  catalogue->ScanAllLocations();
  EXPECT_TRUE(catalogue->CacheLoaded());
  EXPECT_EQ(ListingWithData(*catalogue), first);
  for (const devtest::FileOpenRecord& open : devtest::FileOpenJournal()) {
    const std::string path = Narrow(open.path);
    // No opened path lies in an eBooks folder, so neither the books nor their unchanged side files
    // were read.
    EXPECT_EQ(path.find("\\eBooks\\"), std::string::npos) << path;
  }
  catalogue.reset();
  EXPECT_EQ(DataFolderFiles(), std::vector<std::string>{"CorvellineCache.qvr"});
}

TEST_F(CacheTest, ACachedBookWhoseSideFileChangedReadsItAgainAndAGoneBookIsNotWritten) {
  MakeBooks();
  Run();
  WriteSideFile(u"\\eBooks\\novel.prc", {2, u"Other", u"", u"", 0});
  // Later than the time the cache holds, whatever the clock's grain.
  SetWriteTime(u"\\eBooks\\novel.qvr", 1900000000u);
  // The removed note must vanish from the listing and from the cache saved at the end, which
  // leaves two books.
  ASSERT_TRUE(DeleteFileW(u"\\eBooks\\notes.txt"));
  auto catalogue = MakeCatalogue(true, true);
  catalogue->ScanAllLocations();
  EXPECT_EQ(catalogue->FindEntryByPath(Wide(u"\\eBooks\\novel.prc"))->Rating(), 2u);
  EXPECT_EQ(Text(catalogue->FindEntryByPath(Wide(u"\\eBooks\\novel.prc"))->Author()), u"Other");
  EXPECT_EQ(Listing(*catalogue).size(), 2u);
  catalogue.reset();
  const auto cache = ReadCache();
  ASSERT_TRUE(cache.has_value());
  EXPECT_EQ(cache->bookCount, 2u);
}

TEST_F(CacheTest, AnEmptyLibraryWritesTwoRecordsThatTheNextRunDoesNotUse) {
  // Runs with no books at all.
  Run();
  const auto bytes = testbuild::ReadDeviceFile(kCache);
  ASSERT_TRUE(bytes.has_value());
  const auto parsed = testbuild::ParsePalmDatabase(*bytes);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->records.size(), 2u);
  EXPECT_EQ(testbuild::GetU32BE(parsed->records[0].data, 12), 1u);  // N = 1
  LibraryCatalogueCache cache;
  EXPECT_EQ(cache.OpenThroughEnvironment(*environment), 1);
}

// The books a damaged cache names: those of a sound run (the novel first,
// under another title, which it keeps while its side file is unchanged),
// with a stale entry of a book that is not on the device (it must not
// appear).
std::vector<CachedBook> CachedBooks(const std::vector<CachedBook>& sound) {
  std::vector<CachedBook> books;
  for (const CachedBook& book : sound)
    if (book.path == u"\\eBooks\\novel.prc") books.push_back(book);
  // at(0) throws if the sound run held no novel, so a missing book stops the test instead of
  // indexing past the end.
  books.at(0).title = u"Cached Title";
  CachedBook ghost;
  // No file exists at this path, so only the cache could make it appear in the listing.
  ghost.path = u"\\eBooks\\ghost.txt";
  ghost.title = u"ghost.txt";
  ghost.kind = 701;
  books.push_back(ghost);
  // The notes come last, which places the ghost between two real books.
  for (const CachedBook& book : sound)
    if (book.path == u"\\eBooks\\notes.txt") books.push_back(book);
  return books;
}

using Damage = std::function<void(testbuild::PalmDatabaseBuilder&)>;

// Words are counted from byte 8 of record 0, past the four-byte tag and the length word that the
// book helpers read at byte 4.
void SetHeaderWord(testbuild::PalmDatabaseBuilder& db, size_t offset, uint32_t value) {
  testbuild::PutU32BE(db.Record(0).data, 8 + offset, value);
}

void SetBookWord(testbuild::PalmDatabaseBuilder& db, size_t record, size_t offset, uint32_t value) {
  std::vector<uint8_t>& data = db.Record(record).data;
  const uint32_t length = testbuild::GetU32BE(data, 4);
  // The "BOOK" record ends the pool record.
  testbuild::PutU32BE(data, 8 + length - testbuild::kCacheBookRecordSize + offset, value);
}

void SetBookU16(testbuild::PalmDatabaseBuilder& db, size_t record, size_t offset, uint16_t value) {
  std::vector<uint8_t>& data = db.Record(record).data;
  const uint32_t length = testbuild::GetU32BE(data, 4);
  // The same placement as SetBookWord, for a 16-bit field.
  testbuild::PutU16BE(data, 8 + length - testbuild::kCacheBookRecordSize + offset, value);
}

TEST_F(CacheTest, EveryDamagedCacheGivesWhatTheWalkFindsAndASoundCacheAfter) {
  struct Case {
    const char* name;
    Damage damage;
    bool cut = false;
  };
  // Each case damages a cache built from the three cached books and loads it. It must then list
  // exactly the two books the walk finds, and the save at the end must write a sound cache of
  // those two books.
  const std::vector<Case> cases = {
      {"cut short", nullptr, true},
      {"header word 8", [](auto& db) { SetHeaderWord(db, 8, 6); }},
      {"header word 12", [](auto& db) { SetHeaderWord(db, 12, 3); }},
      {"header word 16", [](auto& db) { SetHeaderWord(db, 16, 549); }},
      {"one record too many", [](auto& db) { db.AddRecord(testbuild::TaggedRecord("DATA", {})); }},
      {"one record too few", [](auto& db) { SetHeaderWord(db, 4, 4); }},
      {"record 1 too short", [](auto& db) { SetHeaderWord(db, 0, 4); }},
      {"book count overflows", [](auto& db) { SetHeaderWord(db, 0, 0x40000001u); }},
      {"record 1 without its tag", [](auto& db) { db.Record(1).data[0] = 'X'; }},
      {"a book reference below the pool", [](auto& db) { testbuild::PutU16BE(db.Record(1).data, 8, 1); }},
      {"a book reference past the pool", [](auto& db) { testbuild::PutU16BE(db.Record(1).data, 8, 5); }},
      {"a book offset past the record", [](auto& db) { testbuild::PutU16BE(db.Record(1).data, 10, 0xFFFC); }},
      {"a string reference past the pool", [](auto& db) { SetBookU16(db, 2, 4, 9); }},
      {"a string offset past the record", [](auto& db) { SetBookU16(db, 2, 14, 0xFFF0); }},
      {"a string length that disagrees", [](auto& db) { SetBookU16(db, 2, 16, 14); }},
      {"a record without BOOK", [](auto& db) { SetBookWord(db, 2, 0, 0x4B4F4F42); }},
      {"a path that is not absolute",
       [](auto& db) {
         // "\eBooks\novel.prc" becomes "xeBooks\novel.prc".
         std::vector<uint8_t>& data = db.Record(2).data;
         data[8 + 12 + 1] = 'x';
       }},
      {"rating 9", [](auto& db) { SetBookWord(db, 2, 60, 9); }},
      {"rating -1", [](auto& db) { SetBookWord(db, 2, 60, 0xFFFFFFFFu); }},
      {"a file of two records",
       [](auto& db) {
         testbuild::PalmDatabaseBuilder two;
         // Rebuilds the file from the same header with only its first two records.
         two.Head() = db.Head();
         two.AddRecord(db.Record(0).data);
         two.AddRecord(db.Record(1).data);
         db = two;
       }},
      {"not a cache", [](auto& db) { db.Head().type = testbuild::FourCC("BOOK"); }},
  };
  // No card book here, so the walk finds two books.
  MakeCorvBook(u"\\eBooks\\novel.prc", "novel", "A Novel");
  WriteSideFile(u"\\eBooks\\novel.prc", {3, u"Writer", u"", u"Shelf", 0});
  MakeFile(u"\\eBooks\\notes.txt", std::vector<uint8_t>(33, 'n'));
  // What the walk alone finds, with the side-file data.
  const std::vector<std::string> walked = Run();
  ASSERT_EQ(walked.size(), 2u);
  const auto sound = ReadCache();
  ASSERT_TRUE(sound.has_value());
  // The damaged files are built from the sound run's own records, so only the damage applied in
  // each case differs.
  const std::vector<CachedBook> cached = CachedBooks(sound->books);
  ASSERT_EQ(cached.size(), 3u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testbuild::PalmDatabaseBuilder db = testbuild::BuildCatalogueCache(cached);
    if (c.damage) c.damage(db);
    std::vector<uint8_t> bytes = db.Build();
    // Halving the built bytes cuts the file short in the middle.
    if (c.cut) bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(testbuild::WriteDeviceFile(kCache, bytes));
    auto catalogue = MakeCatalogue(true, true);
    catalogue->ScanAllLocations();
    std::vector<std::string> listing = ListingWithData(*catalogue);
    // A sound cached entry keeps its cached title when its side file is
    // unchanged; a damaged one is found by the walk again.
    for (std::string& row : listing) {
      const size_t at = row.find("Cached Title");
      // 12 is the length of "Cached Title". A row in which the cached entry survived is given back
      // the walk's title before comparing.
      if (at != std::string::npos) row.replace(at, 12, "A Novel");
    }
    EXPECT_EQ(listing, walked);
    catalogue.reset();
    const auto cache = ReadCache();
    ASSERT_TRUE(cache.has_value());
    // The ghost never reaches the new cache, so it holds two books.
    EXPECT_EQ(cache->bookCount, 2u);
    EXPECT_EQ(DataFolderFiles(), std::vector<std::string>{"CorvellineCache.qvr"});
  }
}

TEST_F(CacheTest, ABookTooLongForAPoolRecordIsLeftOutAndTheRestWritten) {
  MakeFile(u"\\eBooks\\short.txt");
  MakeFile(u"\\eBooks\\long.txt");
  {
    // The catalogue lives only to the closing brace, and its end writes the cache that is read
    // below.
    auto catalogue = MakeCatalogue(false, true);
    catalogue->ScanAllLocations();
    // A title as long as a header may say.
    BookEntry* entry = catalogue->FindEntryByPath(Wide(u"\\eBooks\\long.txt"));
    // 40000 characters do not fit in one pool record, so this book is left out of the cache.
    entry->SetTitleText(Wide(std::u16string(40000, u'T')));
    // Many books spread over several pool records.
    for (int i = 0; i < 300; ++i) {
      auto* extra = DeviceNew<BookEntry>();
      extra->SetPath(Wide(u"\\eBooks\\extra" + std::u16string(1, u'a' + i % 26) + u"\\" +
                          std::u16string(200, u'p') + u".txt"));
      extra->SetTitleText(Wide(std::u16string(100, u'x')));
      extra->SetKind(701);
      catalogue->AddEntry(extra);
    }
  }
  const auto cache = ReadCache();
  ASSERT_TRUE(cache.has_value());
  // Two files plus 300 added books, less the long one, makes 301.
  EXPECT_EQ(cache->bookCount, 301u);
  EXPECT_GT(cache->n, 1u);
  for (const CachedBook& book : cache->books) EXPECT_NE(book.path, u"\\eBooks\\long.txt");
}

TEST_F(CacheTest, ACrashAtAnyWriteOfTheSaveLeavesThePreviousCacheLoadable) {
  MakeBooks();
  Run();
  const auto previous = testbuild::ReadDeviceFile(kCache);
  ASSERT_TRUE(previous.has_value());
  MakeFile(u"\\eBooks\\added.txt");
  // n is the write at which the child dies. It rises until a save finishes with no exit, and is
  // bounded below 50.
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    // Each try starts again from the three-book cache.
    ASSERT_TRUE(testbuild::WriteDeviceFile(kCache, *previous));
    // The save runs in a child process, so dying at write n ends only that process.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      {
        BookCatalogue catalogue(environment.get(), nullptr, true);
        catalogue.ScanAllLocations();
        // Armed after the scan, so the writes counted are those made when the catalogue is
        // destroyed at the brace.
        devtest::ExitAtNthWrite(n);
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const auto cache = ReadCache();
    ASSERT_TRUE(cache.has_value());
    // Status 0 means the save passed every write, so the cache now holds four books. Any other
    // status must be 86, with the three-book cache still loadable.
    if (WEXITSTATUS(status) == 0) {
      EXPECT_EQ(cache->bookCount, 4u);
      break;
    }
    ASSERT_EQ(WEXITSTATUS(status), 86);
    EXPECT_EQ(cache->bookCount, 3u);
    ASSERT_LT(n, 50);
  }
}

}  // namespace
}  // namespace librarytest
