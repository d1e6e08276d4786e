// The look-up history list: newest first, an entry opened again moves to
// the front, at most 100 rows (a larger table written elsewhere shrinks at
// the next addition), saved and loaded again, cleared; row texts read from
// the books (headword, formatted entry, the book's 3-character short id),
// empty for a row whose book, table or entry is missing; the entry's
// location following tags 25 and 22; a history file that does not load
// gives no history and stays as it was; six books kept open.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/files/file_hooks.h"
#include "tests/elements/history/history_fixture.h"

namespace historytest {
namespace {

const std::u16string kBook = u"\\eBooks\\words.corv";

std::vector<Word> FiveWords() {
  return {{"ant", "an insect", 100},       {"bear", "a big animal", 200},  {"cat", "a pet", 300},
          {"dog", "a friend", 400, 1, -1}, {"eel", "a fish", -1, -1, 2}};
}

TEST_F(HistoryTest, NewestFirstAndAnEntryOpenedAgainMovesToTheFront) {
  uint32_t table = 0;
  WriteBook(kBook, FiveWords(), "Wordbook", &table);
  MakeList();
  RecordSource* source = list->Open();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetCount(), 0);
  EXPECT_TRUE(HeadWords(source).empty()) << "a history with no rows shows an empty list";
  list->AddEntry(W(kBook), table, 0);  // A
  list->AddEntry(W(kBook), table, 1);  // B
  list->AddEntry(W(kBook), table, 0);  // A again
  EXPECT_EQ(HeadWords(source), (std::vector<std::u16string>{u"ant", u"bear"}));
  list->AddEntry(W(kBook), table, 0);  // the newest again: nothing changes
  EXPECT_EQ(source->GetCount(), 2);
  // The same entry number in another table or book is another entry.
  list->AddEntry(W(kBook), table + 1, 0);
  list->AddEntry(W(u"\\eBooks\\other.corv"), table, 0);
  EXPECT_EQ(source->GetCount(), 4);

  // Walking both ways, and the 0-based index of each position.
  const RecordPosition newest = source->Next(RecordPosition::Of(RecordPosition::kBeforeStart));
  const RecordPosition oldest = source->Previous(RecordPosition::Of(RecordPosition::kPastEnd));
  EXPECT_EQ(source->GetIndexOf(newest), 0);
  EXPECT_EQ(source->GetIndexOf(oldest), 3);
  EXPECT_EQ(source->Previous(newest).GetOrdinal(), RecordPosition::kBeforeStart);
  EXPECT_EQ(source->Next(oldest).GetOrdinal(), RecordPosition::kPastEnd);
  EXPECT_EQ(source->GetIndexOf(source->Next(newest)), 1);
  EXPECT_EQ(source->GetIndexOf(RecordPosition::Of(RecordPosition::kPastEnd)), -1);
  EXPECT_EQ(source->GetIcon(newest), 224);
  source->Release();
}

TEST_F(HistoryTest, TheHundredAndFirstEntryRemovesTheOldest) {
  MakeList();
  for (uint32_t i = 0; i < 101; ++i) list->AddEntry(W(kBook), 7, i);
  RecordSource* source = list->Open();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetCount(), 100);
  // Entry 0 went; entry 1 is now the oldest and entry 100 the newest.
  const RecordPosition oldest = source->Previous(RecordPosition::Of(RecordPosition::kPastEnd));
  const RecordPosition newest = source->Next(RecordPosition::Of(RecordPosition::kBeforeStart));
  EXPECT_EQ(source->GetIndexOf(oldest), 99);
  // Through the table: what the walk reaches is what is there.
  int32_t walked = 0;
  for (RecordPosition p = newest; p.GetOrdinal() >= 0; p = source->Next(p)) ++walked;
  EXPECT_EQ(walked, 100);
  source->Release();
  ASSERT_TRUE(list->Save());
  // Read back from the file: entries 1 to 100, oldest first.
  Database* saved = nullptr;
  {
    Location at;
    ASSERT_TRUE(Location::Parse(&at, W(u"oeb:database?name=corvelline_history"), nullptr));
    list->Release();
    list = nullptr;
    loader = std::make_unique<DocumentLoader>();
    loader->Bind(nullptr, &environment, nullptr, ScriptPageServices());
    saved = loader->LoadObjectDatabase(&at);
  }
  ASSERT_NE(saved, nullptr);
  ObjectTable* rows = saved->GetTable(saved->FindTable(W(u"corvelline_history")));
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->CountRows(), 100u);
  const int32_t entry = rows->FindColumn(W(u"ent"));
  EXPECT_EQ(rows->GetNumber(rows->FirstRow(), entry), 1u);
  EXPECT_EQ(rows->GetNumber(rows->LastRow(), entry), 100u);
  saved->Release();
}

// A history written larger than the limit (by another version, or edited)
// shows as it is and shrinks to 100 rows at the next addition.
TEST_F(HistoryTest, AHundredAndFiftyRowTableHoldsAHundredAfterTheNextAddition) {
  SharedWideString folder;
  environment.GetDatabaseFolder(&folder);
  Database* database = new Database();
  ASSERT_TRUE(database->SetFileAddress(kHistoryFile));
  const int32_t t = database->CreateTable(W(u"corvelline_history"));
  ObjectTable* table = database->GetTable(t);
  ASSERT_NE(table, nullptr);
  const int32_t ent = table->AddColumn(W(u"ent"), kColumnUnsigned);
  const int32_t tab = table->AddColumn(W(u"tab"), kColumnUnsigned);
  const int32_t book = table->AddColumn(W(u"book"), kColumnPooledString);
  for (uint32_t i = 0; i < 150; ++i) {
    const int32_t row = table->AppendEmptyRow();
    ASSERT_GE(row, 0);
    table->SetNumber(row, ent, i);
    table->SetNumber(row, tab, 3);
    ASSERT_EQ(table->SetText(row, book, W(kBook)), 0);
  }
  ASSERT_FALSE(database->Save());
  database->Release();

  MakeList();
  RecordSource* source = list->Open();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetCount(), 150);
  list->AddEntry(W(kBook), 3, 500);
  EXPECT_EQ(source->GetCount(), 100);
  // The newest is the addition; the oldest kept is entry 51.
  const RecordPosition oldest = source->Previous(RecordPosition::Of(RecordPosition::kPastEnd));
  EXPECT_EQ(source->GetIndexOf(oldest), 99);
  source->Release();
}

TEST_F(HistoryTest, SavedRowsComeBackInANewList) {
  uint32_t table = 0;
  WriteBook(kBook, FiveWords(), "Wordbook", &table);
  MakeList();
  list->AddEntry(W(kBook), table, 2);
  list->AddEntry(W(kBook), table, 1);
  ASSERT_TRUE(list->Save());
  list->Release();
  list = nullptr;
  loader = std::make_unique<DocumentLoader>();
  loader->Bind(nullptr, &environment, nullptr, ScriptPageServices());
  MakeList();
  RecordSource* source = list->Open();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(HeadWords(source), (std::vector<std::u16string>{u"bear", u"cat"}));
  source->Release();
}

TEST_F(HistoryTest, RowTextsComeFromTheBookAndItsNamingTable) {
  uint32_t table = 0;
  WriteBook(kBook, FiveWords(), "Wordbook", &table);
  uint32_t otherTable = 0;
  WriteBook(u"\\eBooks\\pets.corv", {{"cow", "a cattle"}, {"pig", "a hog"}}, "Pe", &otherTable);
  MakeList();
  list->AddEntry(W(kBook), table, 0);
  list->AddEntry(W(u"\\eBooks\\pets.corv"), otherTable, 1);
  list->AddEntry(W(kBook), table, 2);
  RecordSource* source = list->Open();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(HeadWords(source), (std::vector<std::u16string>{u"cat", u"pig", u"ant"}));
  EXPECT_EQ(Formatted(source), (std::vector<std::u16string>{u"cat: a pet", u"pig: a hog", u"ant: an insect"}));
  // At most three characters of the book's short name.
  EXPECT_EQ(ShortIds(source), (std::vector<std::u16string>{u"Wor", u"Pe", u"Wor"}));
  source->Release();
}

// A row whose book is gone, whose table id names no table, or whose entry
// number lies outside its table shows empty texts ("?" formatted) and has
// no location; the rows around it are not disturbed.
TEST_F(HistoryTest, RowsWhoseBookTableOrEntryIsMissingShowEmptyTexts) {
  uint32_t table = 0;
  WriteBook(kBook, FiveWords(), "Wordbook", &table);
  WriteBook(u"\\eBooks\\gone.corv", FiveWords(), "Gone", nullptr);
  MakeList();
  list->AddEntry(W(kBook), table, 1);
  list->AddEntry(W(u"\\eBooks\\gone.corv"), table, 1);
  list->AddEntry(W(kBook), table + 50, 1);
  list->AddEntry(W(kBook), table, 5);
  list->AddEntry(W(kBook), table, 0xFFFFFFFFu);
  list->AddEntry(W(u"\\eBooks\\never there.corv"), table, 1);
  list->AddEntry(W(kBook), table, 2);
  ASSERT_TRUE(DeleteFileW(u"\\eBooks\\gone.corv"));
  RecordSource* source = list->Open();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(HeadWords(source), (std::vector<std::u16string>{u"cat", u"", u"", u"", u"", u"", u"bear"}));
  EXPECT_EQ(Formatted(source),
            (std::vector<std::u16string>{u"cat: a pet", u"?", u"?", u"?", u"?", u"?", u"bear: a big animal"}));
  EXPECT_EQ(ShortIds(source), (std::vector<std::u16string>{u"Wor", u"", u"", u"", u"", u"", u"Wor"}));
  for (RecordPosition p = source->Next(source->Next(RecordPosition::Of(RecordPosition::kBeforeStart)));
       source->GetIndexOf(p) >= 1 && source->GetIndexOf(p) <= 5; p = source->Next(p)) {
    SharedWideString location = W(u"stale");
    EXPECT_FALSE(list->GetEntryLocation(p, &location)) << "row " << source->GetIndexOf(p);
    EXPECT_TRUE(location.IsEmpty());
  }
  source->Release();
}

TEST_F(HistoryTest, EntryLocationsFollowTheReferencesToATextPosition) {
  uint32_t table = 0;
  // dog names bear (tag 25), eel names cat (tag 22); fig names an entry
  // beyond the table and has no position of its own.
  std::vector<Word> words = FiveWords();
  words.push_back({"fig", "a fruit", -1, 999, -1});
  words.push_back({"gnu", "an antelope", 700, -1, 999});
  WriteBook(kBook, words, "Wordbook", &table);
  MakeList();
  struct Case {
    uint32_t entry;
    std::u16string location;  // empty: none
  };
  for (const Case& c : {Case{0, kBook + u"##-pos100"}, Case{3, kBook + u"##-pos200"}, Case{4, kBook + u"##-pos300"},
                        Case{5, u""}, Case{6, kBook + u"##-pos700"}}) {
    list->AddEntry(W(kBook), table, c.entry);
    RecordSource* source = list->Open();
    ASSERT_NE(source, nullptr);
    SharedWideString location;
    EXPECT_EQ(list->GetEntryLocation(source->Next(RecordPosition::Of(RecordPosition::kBeforeStart)), &location),
              !c.location.empty())
        << "entry " << c.entry;
    EXPECT_EQ(S(location), c.location) << "entry " << c.entry;
    source->Release();
  }
  SharedWideString none;
  EXPECT_FALSE(list->GetEntryLocation(RecordPosition::Of(RecordPosition::kPastEnd), &none));
}

TEST_F(HistoryTest, ClearEmptiesTheListAndTheSavedFile) {
  uint32_t table = 0;
  WriteBook(kBook, FiveWords(), "Wordbook", &table);
  MakeList();
  list->AddEntry(W(kBook), table, 0);
  list->AddEntry(W(kBook), table, 1);
  RecordSource* source = list->Open();
  ASSERT_NE(source, nullptr);
  list->Clear();
  EXPECT_EQ(source->GetCount(), 0);
  EXPECT_TRUE(HeadWords(source).empty());
  list->AddEntry(W(kBook), table, 2);
  EXPECT_EQ(HeadWords(source), std::vector<std::u16string>{u"cat"});
  ASSERT_TRUE(list->Save());
  source->Release();
  list->Release();
  list = nullptr;
  loader = std::make_unique<DocumentLoader>();
  loader->Bind(nullptr, &environment, nullptr, ScriptPageServices());
  MakeList();
  source = list->Open();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(HeadWords(source), std::vector<std::u16string>{u"cat"});
  source->Release();
}

// Two lists over one loader (two windows of the set) share the database:
// what one clears or adds, the other shows.
TEST_F(HistoryTest, ListsOfOneLoaderShareTheHistory) {
  uint32_t table = 0;
  WriteBook(kBook, FiveWords(), "Wordbook", &table);
  MakeList();
  LookupHistoryList* second = new LookupHistoryList();
  second->SetLoader(loader.get());
  list->AddEntry(W(kBook), table, 0);
  RecordSource* other = second->Open();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(HeadWords(other), std::vector<std::u16string>{u"ant"});
  list->Clear();
  list->AddEntry(W(kBook), table, 4);
  EXPECT_EQ(HeadWords(other), std::vector<std::u16string>{u"eel"}) << "the other list found the new table";
  other->Release();
  second->Release();
}

// A "DUMP" database whose one record is not a database body.
std::vector<uint8_t> DamagedDump() {
  testbuild::PalmDatabaseBuilder builder;
  builder.Head().name = "corvelline_history";
  builder.Head().type = testbuild::FourCC("DUMP");
  builder.Head().creator = testbuild::FourCC("CORV");
  builder.AddRecord(std::vector<uint8_t>{1, 2, 3});
  return builder.Build();
}

std::vector<char> HostBytes(const std::u16string& devicePath) {
  std::ifstream in(devtest::HostPath(devicePath), std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A history file that does not load (not a database, or a database of
// another creator's damaged body) gives no history: nothing is listed,
// nothing added, and the file stays byte for byte as it was.
TEST_F(HistoryTest, AHistoryFileThatDoesNotLoadIsLeftAsItIs) {
  SharedWideString folder;
  ASSERT_TRUE(environment.GetDatabaseFolder(&folder));
  for (const std::vector<uint8_t>& bytes :
       {std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'd', 'a', 't', 'a', 'b', 'a', 's', 'e'},
        DamagedDump()}) {
    ASSERT_TRUE(testbuild::WriteDeviceFile(kHistoryFile, bytes));
    const std::vector<char> before = HostBytes(kHistoryFile);
    loader = std::make_unique<DocumentLoader>();
    loader->Bind(nullptr, &environment, nullptr, ScriptPageServices());
    MakeList();
    EXPECT_EQ(list->Open(), nullptr);
    list->AddEntry(W(kBook), 3, 1);
    EXPECT_TRUE(list->Save());
    list->Clear();
    EXPECT_FALSE(list->IsOpen());
    list->Release();
    list = nullptr;
    EXPECT_EQ(HostBytes(kHistoryFile), before);
  }
}

TEST_F(HistoryTest, WithoutALoaderThereIsNoHistory) {
  LookupHistoryList* alone = new LookupHistoryList();
  EXPECT_EQ(alone->Open(), nullptr);
  alone->AddEntry(W(kBook), 3, 1);
  EXPECT_EQ(alone->GetCount(), 0);
  EXPECT_EQ(alone->Next(RecordPosition::Of(RecordPosition::kBeforeStart)).GetOrdinal(), RecordPosition::kPastEnd);
  EXPECT_EQ(alone->Previous(RecordPosition::Of(RecordPosition::kPastEnd)).GetOrdinal(),
            RecordPosition::kBeforeStart);
  alone->Release();
}

// Rows over eight books keep the last six open; rows over six books load
// each book once however many rows are read.
TEST_F(HistoryTest, SixBooksStayOpenSoThatEachLoadsOnce) {
  std::vector<Word> words;
  for (int w = 0; w < 16; ++w) words.push_back({"w" + std::to_string(100 + w), "word " + std::to_string(w)});
  std::vector<uint32_t> tables(8);
  for (int b = 0; b < 8; ++b)
    WriteBook(u"\\eBooks\\book" + std::u16string(1, u'0' + b) + u".corv", words, "B" + std::to_string(b),
              &tables[b]);
  MakeList();
  for (uint32_t i = 0; i < 96; ++i)
    list->AddEntry(W(u"\\eBooks\\book" + std::u16string(1, u'0' + i % 6) + u".corv"), tables[i % 6], i / 6);
  RecordSource* source = list->Open();
  ASSERT_NE(source, nullptr);
  const uint32_t before = loader->LoadCount();
  const std::vector<std::u16string> heads = HeadWords(source);
  EXPECT_EQ(heads.size(), 96u);
  EXPECT_EQ(std::count(heads.begin(), heads.end(), u""), 0) << "every row read from its book";
  EXPECT_EQ(Formatted(source).size(), 96u);
  EXPECT_EQ(loader->LoadCount() - before, 6u) << "each book loaded once";
  EXPECT_EQ(list->KeptSourceCount(), 6u);
  list->AddEntry(W(u"\\eBooks\\book6.corv"), tables[6], 0);
  list->AddEntry(W(u"\\eBooks\\book7.corv"), tables[7], 0);
  EXPECT_EQ(HeadWords(source).size(), 98u);
  EXPECT_EQ(list->KeptSourceCount(), 6u);
  list->ReleaseKeptSources();
  EXPECT_EQ(list->KeptSourceCount(), 0u);
  source->Release();
}

}  // namespace
}  // namespace historytest
