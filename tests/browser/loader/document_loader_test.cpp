// The document loader: the cache and its lifetime, the recent list, error
// messages by code (once, and none when not reporting), files by
// extension, inner names of books turned into fragments, redirect and
// database commands, the state-3 rule for object databases, a place in a
// shown script page, stream addresses, and reload checks.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browser/loader/document_loader.h"
#include "browser/sources/book_source.h"
#include "index/books/book_index_services.h"
#include "index/database/database.h"
#include "platform/files/file_hooks.h"
#include "platform/core/kernel_object.h"
#include "platform/files/files.h"
#include "platform/testing/allocation.h"
#include "storage/documents/document_host.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/support/book_builder.h"
#include "tests/support/fake_document_host.h"
#include "tests/support/index_builder.h"
#include "script/values/value_store.h"
#include "tests/support/fake_script_page_loader.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace document_loader_test {

namespace {

SharedWideString W(const std::u16string& text) { return SharedWideString(text.c_str()); }

std::u16string S(const SharedWideString& text) {
  return text.length == 0 ? std::u16string() : std::u16string(text.Chars(), text.length);
}

// Copies the characters one byte each, with no terminator.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A valid book with six resource records, for tests that only need a file that opens.
std::vector<uint8_t> SmallBook(const std::string& text = "<p>Book text</p>") {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(text, 1252);
  recipe.resourceRecords = 6;
  return testbuild::BuildBook(recipe).Bytes();
}

// Knows two titles. "My Book" maps to a file name containing a space and a '#', so the redirect
// test shows such a path survives as a file address. It counts scans and side-file look-ups.
class TitleCatalogue : public LibraryCatalogue {
 public:
  void ScanAllLocations() override { ++scans; }
  bool FindPathByTitle(const SharedWideString& title, SharedWideString* path) override {
    if (S(title) == u"Plain Book") {
      *path = W(u"\\eBooks\\Plain Book.prc");
      return true;
    }
    if (S(title) != u"My Book") return false;
    *path = W(u"\\eBooks\\Vol #2.prc");
    return true;
  }
  // The side-file test expects exactly one call, made when the registered side file is closed.
  void LookUpDocumentEntry(BookParameterFile*) override { ++lookUps; }
  void OnDriveAdded(const SharedWideString&, const SharedWideString&) override {}
  void OnDriveRemoved(const SharedWideString&) override {}
  void OnMediaInserted(const SharedWideString&) override {}
  void OnMediaRemoved(const SharedWideString&) override {}
  int scans = 0;
  int lookUps = 0;
};

// Database addresses resolve to files under \database.
class FolderEnvironment : public LoaderEnvironment {
 public:
  bool GetDatabaseFolder(SharedWideString* folder) override {
    *folder = W(u"\\database");
    return true;
  }
};

class LoaderTest : public ::testing::Test {
 protected:
  // Bound with the catalogue and default script services. The script page test binds again with
  // its own services.
  void SetUp() override {
    host.SetApplication(&application);
    loader = std::make_unique<DocumentLoader>();
    loader->Bind(&host, &environment, &catalogue, ScriptPageServices());
  }

  // A parse failure is recorded, but an empty location is still returned.
  Location At(const std::u16string& address) {
    Location location;
    EXPECT_TRUE(Location::Parse(&location, W(address), nullptr));
    return location;
  }
  // out receives the location after Load, which may rewrite its state, fragment and path. The
  // redirect, inner-name and command tests read those changes.
  DocumentSourcePtr LoadText(const std::u16string& address, bool* reported = nullptr, Location* out = nullptr) {
    Location location = At(address);
    DocumentSourcePtr source;
    source.Adopt(loader->Load(&location, reported));
    if (out != nullptr) *out = location;
    return source;
  }
  // String ids of every message the application was asked to show, in order.
  std::vector<uint32_t> Messages() const {
    std::vector<uint32_t> ids;
    for (const auto& call : application.calls) ids.push_back(call.stringId);
    return ids;
  }

  FakeDocumentHostApplication application;
  DocumentHost host;
  FolderEnvironment environment;
  TitleCatalogue catalogue;
  std::unique_ptr<DocumentLoader> loader;
};

TEST_F(LoaderTest, SameAddressWhileHeldGivesTheSameSource) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\a.prc", SmallBook()));
  DocumentSourcePtr first = LoadText(u"\\a.prc");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetLoader(), loader.get());
  // $40 is only a fragment on the same file. The cache is keyed without it, so the held source
  // comes back.
  DocumentSourcePtr again = LoadText(u"\\a.prc$40");
  EXPECT_EQ(again.Get(), first.Get()) << "the fragment plays no part";
  EXPECT_EQ(loader->CachedCount(), 1u);
  first.Reset();
  again.Reset();
  // Releasing both references empties the cache, so the cache holds no reference of its own.
  EXPECT_EQ(loader->CachedCount(), 0u);
  DocumentSourcePtr fresh = LoadText(u"\\a.prc");
  EXPECT_TRUE(fresh);
  EXPECT_EQ(loader->CachedCount(), 1u);
}

// The load count counts files opened, not answers from the cache.
TEST_F(LoaderTest, LoadCountCountsOnlyFilesOpened) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\a.prc", SmallBook()));
  EXPECT_EQ(loader->LoadCount(), 0u);
  DocumentSourcePtr first = LoadText(u"\\a.prc");
  ASSERT_TRUE(first);
  DocumentSourcePtr again = LoadText(u"\\a.prc$40");
  EXPECT_EQ(loader->LoadCount(), 1u) << "the second answer came from the cache";
  first.Reset();
  again.Reset();
  EXPECT_TRUE(LoadText(u"\\a.prc"));
  EXPECT_EQ(loader->LoadCount(), 2u) << "a source that died is loaded again";
}

// Seven books b0 to b6 are loaded; b0 drops out of the list.
TEST_F(LoaderTest, RecentListKeepsTheLastSixDistinctBooksOldestFirst) {
  std::vector<DocumentSourcePtr> held;
  for (int i = 0; i < 7; ++i) {
    // For i = 3 this builds \b3.prc.
    const std::u16string path = u"\\b" + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u".prc";
    ASSERT_TRUE(testbuild::WriteDeviceFile(path, SmallBook()));
    held.push_back(LoadText(path));
    ASSERT_TRUE(held.back());
  }
  held.clear();
  // Loaded again after being released: already in the list.
  ASSERT_TRUE(LoadText(u"\\b6.prc"));
  const LocationList& recent = loader->GetRecentLocations();
  // Reloading b6 did not add it a second time; the count stays at six.
  ASSERT_EQ(recent.Count(), 6u);
  for (uint32_t i = 0; i < 6; ++i) {
    // Entry i is b(i+1): entry 0 is \b1.prc and entry 5 is \b6.prc.
    EXPECT_EQ(S(recent.Get(i).url.text), u"\\b" + std::u16string(1, static_cast<char16_t>(u'1' + i)) + u".prc");
  }
}

TEST_F(LoaderTest, ErrorCodesGiveTheirMessagesOnce) {
  testbuild::BookRecipe newer;
  newer.text = testbuild::EncodeBookText("x", 1252);
  newer.headerVersion = 8;
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\newer.prc", testbuild::BuildBook(newer).Bytes()));
  testbuild::BookRecipe oddSize;
  oddSize.text = testbuild::EncodeBookText("x", 1252);
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\size.prc", testbuild::CorruptBookBytes(testbuild::BuildBook(oddSize),
                                                 testbuild::BookCorruption::kRecordSizeTooLarge)));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\junk.prc", Bytes("not a database at all")));
  // Each broken file paired with the one message id it must show. The ids are only compared here.
  const struct {
    const char16_t* address;
    uint32_t message;
  } cases[] = {{u"\\newer.prc", 5032}, {u"\\size.prc", 5041}, {u"\\junk.prc", 5025}};
  for (const auto& c : cases) {
    application.calls.clear();
    bool reported = false;
    EXPECT_FALSE(LoadText(c.address, &reported));
    EXPECT_TRUE(reported);
    // The streamed value is the address length, used to tell cases apart in failure output;
    // \newer.prc gives 10.
    EXPECT_EQ(Messages(), std::vector<uint32_t>{c.message}) << S(W(c.address)).size();
    // Quietly: nothing shown, and the caller shows nothing either.
    application.calls.clear();
    // Showing is turned off, yet reported stays true, so the caller still shows nothing. The saved
    // flags are restored for the next case.
    const DocumentLoader::Flags saved = loader->SetFlags(false, false);
    reported = false;
    EXPECT_FALSE(LoadText(c.address, &reported));
    EXPECT_TRUE(reported);
    EXPECT_TRUE(application.calls.empty());
    loader->RestoreFlags(saved);
  }
  // A missing file is no document error: the view says it could not open.
  application.calls.clear();
  // Starts true, so false proves the loader set it.
  bool reported = true;
  EXPECT_FALSE(LoadText(u"\\missing.prc", &reported));
  EXPECT_FALSE(reported);
  EXPECT_TRUE(application.calls.empty());
  // An object database that is there but cannot be opened is.
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\locked.ebase", Bytes("x")));
  // A share mode of zero holds the file exclusively, so the loader's own open fails while the file
  // exists.
  HANDLE exclusive = CreateFileW(u"\\locked.ebase", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  Location local = At(u"\\locked.ebase");
  // The state is set by hand to the local-file state before loading.
  local.url.state = kUrlLocalFile;
  DocumentSourcePtr none;
  none.Adopt(loader->Load(&local, &reported));
  EXPECT_FALSE(none);
  EXPECT_TRUE(reported);
  EXPECT_EQ(Messages().size(), 1u);
  CloseHandle(exclusive);
  // Code 7 maps to no message; the other codes each map to their own id.
  EXPECT_EQ(LoadErrorString(7), 0u);
  EXPECT_EQ(LoadErrorString(12), 5035u);
  EXPECT_EQ(LoadErrorString(10), 5034u);
  EXPECT_EQ(LoadErrorString(1), 5023u);
}

TEST_F(LoaderTest, LackOfMemoryFailsCleanlyWithAtMostOneMessage) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\mem.prc", SmallBook()));
  bool loaded = false;
  // Fails the n-th allocation for n = 1, 2, and so on, until a load succeeds, giving up after 299
  // tries.
  for (long n = 1; n < 300 && !loaded; ++n) {
    application.calls.clear();
    bool reported = false;
    DocumentSourcePtr source;
    Location location = At(u"\\mem.prc");
    {
      // The scope ends the injected failure before the source is checked and released.
      devtest::AllocationFailure failing(n);
      source.Adopt(loader->Load(&location, &reported));
    }
    loaded = static_cast<bool>(source);
    if (!loaded) {
      EXPECT_LE(application.calls.size(), 1u) << n;
      // Each failed try shows at most one message, and reported must be true exactly when one was
      // shown.
      EXPECT_EQ(reported, !application.calls.empty()) << n;
    }
    source.Reset();
    // The cache is empty after every try, including the successful one once it is released.
    EXPECT_EQ(loader->CachedCount(), 0u);
  }
  EXPECT_TRUE(loaded);
}

TEST_F(LoaderTest, FilesByExtension) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\UPPER.PRC", SmallBook()));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\note.xyz", Bytes("whatever")));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\pic.GIF", Bytes("GIF89a")));
  // The extension matches regardless of case, as .PRC here and .GIF below show.
  EXPECT_TRUE(LoadText(u"\\UPPER.PRC"));
  bool reported = true;
  EXPECT_FALSE(LoadText(u"\\note.xyz", &reported));
  EXPECT_FALSE(reported) << "an unknown kind of file is the view's message";
  DocumentSourcePtr picture = LoadText(u"\\pic.GIF");
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->HasEmbeddedStreams());
  EXPECT_TRUE(application.calls.empty());
}

TEST_F(LoaderTest, InternalBooksLoadAsCommands) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("<p>x</p>", 1252);
  recipe.bookType = 900;
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\inner.prc", testbuild::BuildBook(recipe).Bytes()));
  Location location;
  ASSERT_TRUE(LoadText(u"\\inner.prc", nullptr, &location));
  // A book of this type loads with the location's state changed to the command state.
  EXPECT_EQ(location.url.state, kUrlCommand);
}

// A book with links: "pos" a text position, "one" an entry in one record,
// "many" an entry in three records.
std::vector<uint8_t> BookWithLinks() {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("<p>Linked book</p>", 1252);
  // The index built below is added to this book.
  recipe.resourceRecords = 8;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  testbuild::IndexRecipe links;
  const struct {
    const char* label;
    uint32_t kind;
    uint32_t first;
    uint32_t count;
  } rows[] = {{"many", 40, 2, 3}, {"one", 40, 4, 1}, {"pos", 0, 100, 20}};
  for (const auto& row : rows) {
    testbuild::IndexEntry entry;
    entry.label = Bytes(row.label);
    entry.values[69] = {row.kind};
    entry.values[5] = {0};
    entry.values[101] = {row.first, row.count};
    links.entries.push_back(entry);
  }
  // Value 101 is declared as two values per item, matching the pairs set above.
  links.valuesPerItem = {{101, 2}};
  testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(links), 8);
  return book.Bytes();
}

TEST_F(LoaderTest, InnerNamesBecomeFragmentsOfTheBook) {
  // Installed before loading; the script page test does the same.
  InstallBookIndexServices();
  ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\linked.prc", BookWithLinks()));
  const struct {
    const char16_t* address;
    const char16_t* fragment;
  } cases[] = {{u"\\eBooks\\linked.prc\\pos", u"##-pos100"},
               {u"\\eBooks\\linked.prc\\one", u"$5"},
               {u"\\eBooks\\linked.prc\\many?x=1", u"$eo=many"}};
  for (const auto& c : cases) {
    // As a book's link gives it: raw, the query kept as text.
    Location location;
    ASSERT_TRUE(location.url.Parse(W(c.address), true));
    DocumentSourcePtr source;
    source.Adopt(loader->Load(&location, nullptr));
    ASSERT_TRUE(source) << S(W(c.address)).size();
    // The inner name moves into the fragment, and the path below is cut back to the book's own
    // file.
    EXPECT_EQ(S(location.fragment), c.fragment);
    SharedWideString path;
    ASSERT_TRUE(location.url.GetText(&path, false));
    EXPECT_EQ(S(path), u"\\eBooks\\linked.prc");
  }
  // An unknown inner name: null, and nothing was reported.
  bool reported = true;
  Location unknown;
  ASSERT_TRUE(unknown.url.Parse(W(u"\\eBooks\\linked.prc\\nothing"), false));
  EXPECT_EQ(loader->Load(&unknown, &reported), nullptr);
  EXPECT_FALSE(reported);
  EXPECT_TRUE(application.calls.empty());
}

// A script page runs again for every visit, but a place inside the page
// shown is that page: by the address it ran at, and by the same address
// written as its links' base names it (a plain path, percent-encoded). A
// place under another query of it, or in the book, is the book's.
TEST_F(LoaderTest, APlaceInAShownScriptPageIsThatPage) {
  InstallBookIndexServices();
  ScriptValueStore store;
  FakeAppEnvironment scriptEnvironment;
  ScriptPageServices services;
  services.valueStore = &store;
  services.environment = &scriptEnvironment;
  // Rebinding replaces the fixture's script services with ones that carry a value store and an
  // environment.
  loader->Bind(&host, &environment, &catalogue, services);
  ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
  const std::string page = "<%@Language=Javascript%>The page.";
  const std::string text = "<p>Book</p><!--" + page + "-->";
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\pages.prc", testbuild::ScriptBook(text, {}, {{"page", 15, static_cast<uint32_t>(page.size())}})));
  Location shown;
  ASSERT_TRUE(shown.url.Parse(W(u"\\eBooks\\pages.prc\\page?n=1"), true));
  DocumentSourcePtr source;
  source.Adopt(loader->Load(&shown, nullptr));
  ASSERT_TRUE(source);
  // The shown page was reached by its inner path.
  ASSERT_EQ(shown.url.state, kUrlBookInnerPath);
  const struct {
    const char16_t* address;
    bool samePage;
  } cases[] = {
      {u"\\eBooks\\pages.prc\\page?n=1#end", true},
      {u"%5CeBooks%5Cpages.prc%5Cpage?n=1#end", true},
      {u"%5CeBooks%5Cpages.prc%5Cpage?n=2#end", false},
      {u"%5CeBooks%5Cpages.prc#end", false},
  };
  for (const auto& c : cases) {
    // The address length tells the cases apart in failure output.
    SCOPED_TRACE(S(W(c.address)).size());
    DocumentSourcePtr place = LoadText(c.address);
    ASSERT_TRUE(place);
    EXPECT_EQ(place.Get() == source.Get(), c.samePage);
  }
  DocumentSourcePtr visit = LoadText(u"\\eBooks\\pages.prc\\page?n=1");
  ASSERT_TRUE(visit);
  EXPECT_NE(visit.Get(), source.Get()) << "a visit runs the page again";
  // The pages' sessions live in the store: the loader goes first.
  visit.Reset();
  source.Reset();
  loader.reset();
}

TEST_F(LoaderTest, RedirectLoadsTheCataloguesBookUnderItsFileAddress) {
  ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\Vol #2.prc", SmallBook()));
  Location location;
  // The catalogue's book is found after one scan, and the location comes back as a plain path.
  DocumentSourcePtr source = LoadText(u"oeb:library?title=My%20Book", nullptr, &location);
  ASSERT_TRUE(source);
  EXPECT_EQ(catalogue.scans, 1);
  EXPECT_EQ(location.url.state, kUrlPath);
  SharedWideString path;
  ASSERT_TRUE(location.url.GetText(&path, false));
  EXPECT_EQ(S(path), u"\\eBooks\\Vol #2.prc");
  // Both an unknown title and a missing title argument give null.
  EXPECT_FALSE(LoadText(u"oeb:redirect?title=Unknown"));
  EXPECT_FALSE(LoadText(u"oeb:redirect?other=1"));
}

// One book, one address: the book reached through the catalogue has the
// address its path has when it is opened directly, so that the history and
// the side-file look-ups see one text for it.
TEST_F(LoaderTest, ABookReachedByRedirectHasTheAddressOfItsPath) {
  ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\Plain Book.prc", SmallBook()));
  Location direct;
  Location redirected;
  ASSERT_TRUE(LoadText(u"\\eBooks\\Plain Book.prc", nullptr, &direct));
  ASSERT_TRUE(LoadText(u"oeb:redirect?title=Plain%20Book", nullptr, &redirected));
  SharedWideString directText, redirectedText;
  ASSERT_TRUE(Location::GetText(direct, &directText));
  ASSERT_TRUE(Location::GetText(redirected, &redirectedText));
  EXPECT_EQ(S(redirectedText), S(directText));
  // Both the full text and the URL state match, not only the shown address.
  EXPECT_EQ(S(redirected.url.text), S(direct.url.text));
  EXPECT_EQ(redirected.url.state, direct.url.state);
}

TEST_F(LoaderTest, DatabaseAddressesMakeAnEmptyDatabaseOnlyWhenNoFileIsThere) {
  ASSERT_TRUE(CreateDirectoryW(u"\\database", nullptr));
  Location location;
  // No file exists yet under \database, so an empty object database is made and no message is
  // shown.
  DocumentSourcePtr fresh = LoadText(u"oeb:database?name=notes", nullptr, &location);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->GetSourceKind(), DocumentSource::kObjectDatabaseKind);
  EXPECT_TRUE(application.calls.empty());
  fresh.Reset();

  // A file that is present but damaged is never replaced by an empty database. It fails with a
  // message.
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\database\\words.ebase", Bytes("damaged database bytes")));
  bool reported = false;
  EXPECT_FALSE(LoadText(u"oeb:database?name=words", &reported));
  EXPECT_TRUE(reported);
  EXPECT_EQ(Messages(), std::vector<uint32_t>{5025});
  Location quiet = At(u"oeb:database?name=words");
  // The direct call adds no second message.
  EXPECT_EQ(loader->LoadObjectDatabase(&quiet), nullptr);
  EXPECT_EQ(Messages().size(), 1u) << "object databases load quietly";
}

TEST_F(LoaderTest, StreamsByAddress) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\s.prc", SmallBook()));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\tone.ogg", Bytes("OggS....")));
  DocumentStreamPtr byNumber;
  // $2 names a part of the book by number.
  byNumber.Adopt(loader->OpenStreamByText(W(u"\\s.prc$2"), nullptr));
  EXPECT_TRUE(byNumber);
  Url base;
  ASSERT_TRUE(base.Parse(W(u"\\s.prc"), true));
  DocumentStreamPtr relative;
  // tone.ogg is resolved against the base's folder as \tone.ogg. Its length, 8, is the byte count
  // of "OggS....".
  relative.Adopt(loader->OpenStreamByText(W(u"tone.ogg$0"), &base));
  ASSERT_TRUE(relative);
  EXPECT_EQ(relative->GetLength(), 8u);
  DocumentStreamPtr none;
  // A table name that the book does not contain gives null.
  none.Adopt(loader->OpenStreamByText(W(u"\\s.prc$table=nothing"), nullptr));
  EXPECT_FALSE(none);
}

TEST_F(LoaderTest, NeedsReloadAfterTheWriteTimeChangesAndOnlyUnderThePath) {
  ASSERT_TRUE(CreateDirectoryW(u"\\Storage Card\\books", nullptr));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\Storage Card\\books\\r.prc", SmallBook()));
  DocumentSourcePtr source = LoadText(u"\\Storage Card\\books\\r.prc");
  ASSERT_TRUE(source);
  // With false, an unchanged file needs no reload. With true, a held source under the prefix does.
  EXPECT_FALSE(loader->NeedsReload(W(u"\\storage card"), false));
  EXPECT_TRUE(loader->NeedsReload(W(u"\\storage card"), true));
  // The prefix matches regardless of case and may end with a separator.
  EXPECT_TRUE(loader->NeedsReload(W(u"\\Storage Card\\"), true));
  EXPECT_FALSE(loader->NeedsReload(W(u"\\Storage Car"), true)) << "the prefix must end at a separator";
  // A path that stops one character short of the file is not a prefix of it.
  EXPECT_FALSE(loader->NeedsReload(W(u"\\Storage Card\\books\\r.pr"), true));
  // A new write time.
  const std::filesystem::path host = devtest::HostPath(u"\\Storage Card\\books\\r.prc");
  // Moves the file's write time one hour forward through its host path, so the unchanged-file
  // check now finds a change.
  std::filesystem::last_write_time(host, std::filesystem::last_write_time(host) + std::chrono::hours(1));
  EXPECT_TRUE(loader->NeedsReload(W(u"\\Storage Card"), false));
}

TEST_F(LoaderTest, DestroyingTheLoaderWhileSourcesAreHeldIsClean) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\held.prc", SmallBook()));
  DocumentSourcePtr held = LoadText(u"\\held.prc");
  ASSERT_TRUE(held);
  loader.reset();
  // Destroying the loader detaches every source it made that is still held.
  EXPECT_EQ(held->GetLoader(), nullptr);
  held.Reset();  // must not reach the freed loader
}

TEST_F(LoaderTest, SideFilesAreFoundByBookPathAndForgottenWhenClosed) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\side.prc", SmallBook()));
  EncodedString bookPath;
  ASSERT_TRUE(bookPath.FromWide(u"\\side.prc"));
  auto* sideFile = new BookParameterFile();
  ASSERT_EQ(sideFile->Create(bookPath, "side", 4, false, true, false), RecordResult::kOk);
  // The second argument is given as null.
  ASSERT_TRUE(loader->RegisterSideFile(sideFile, nullptr));
  // Found by book path regardless of case. The returned pointer carries an extra reference, which
  // raises the count to 2.
  BookParameterFile* found = loader->FindSideFile(W(u"\\SIDE.prc"));
  EXPECT_EQ(found, sideFile);
  EXPECT_EQ(sideFile->ReferenceCount(), 2);
  EXPECT_EQ(loader->FindSideFile(W(u"\\other.prc")), nullptr);
  found->Release();
  sideFile->Release();
  EXPECT_EQ(catalogue.lookUps, 1);
  // Once both references are released, the side file is closed, the catalogue is told once, and
  // the loader drops it.
  EXPECT_EQ(loader->SideFileCount(), 0u);

  // A side file still open when the loader goes no longer calls it.
  auto* late = new BookParameterFile();
  ASSERT_EQ(late->Create(bookPath, "side", 4, false, true, false), RecordResult::kOk);
  ASSERT_TRUE(loader->RegisterSideFile(late, nullptr));
  loader.reset();
  // The loader's destruction cleared the side file's close listener.
  EXPECT_EQ(late->CloseListener(), nullptr);
  late->Release();
}

}  // namespace

}  // namespace document_loader_test
