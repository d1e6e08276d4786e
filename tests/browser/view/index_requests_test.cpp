// The document view's index requests and fragments over a builder book with
// a default index ("words"), a key table ("letters", entry word 7 inside
// "words") and a naming table: every index and query kind writes a fragment
// from which OpenFragment rebuilds the same list; conditions, bullets,
// argument checks; word lists and the search history over the word-list
// database; the audio page and pictures; fragments that name no usable
// table; and every element not kept destroyed, every reference given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/pages/index_page_elements.h"
#include "browser/view/document_view.h"
#include "index/books/book_index_services.h"
#include "index/database/database.h"
#include "index/dbscript/database_record_set.h"
#include "index/dbscript/word_list_table.h"
#include "platform/memory/allocator.h"
#include "tests/browser/view/index_page_fakes.h"
#include "tests/browser/view/view_fixture.h"
#include "tests/support/index_builder.h"

using indexpages::FakeIndexPageMaker;
using indexpages::FakeIndexWidget;
using viewtest::S;
using viewtest::W;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Absolute record numbers of the two dictionary indexes, as AddIndexToBook returned them.
// Fragments and StateOf compare against these.
struct BookRecords {
  uint32_t words = 0;
  uint32_t letters = 0;
};

// Builds 40 paragraphs in code page 1252 with two resource records. It then adds a six-word index,
// a three-letter index and a naming index, passing 0, -1 and 7 as AddIndexToBook's last argument.
// In the naming index, "words" names the word index and "letters" names the letter index plus the
// pair (words, 7) under item 6, for which valuesPerItem[6] allows two values.
std::vector<uint8_t> IndexedBook(BookRecords* records) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(viewtest::NumberedParagraphs(40), 1252);
  recipe.resourceRecords = 2;
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  // Naming values are stored as offsets from the book's record base, so each absolute record
  // number is reduced by `base`.
  const uint32_t base = testbuild::BookRecordBase(built);
  std::vector<testbuild::DictionaryWord> words;
  for (const char* w : {"ant", "bee", "cab", "cat", "cot", "dog"}) words.push_back({w, "d"});
  records->words = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(testbuild::DictionaryIndex(words)), 0);
  records->letters = testbuild::AddIndexToBook(
      built, testbuild::BuildIndexRecords(testbuild::DictionaryIndex({{"a", "x"}, {"b", "x"}, {"c", "x"}})), -1);
  testbuild::IndexRecipe naming;
  naming.valuesPerItem[6] = 2;
  testbuild::IndexEntry letters;
  letters.label = Bytes("letters");
  letters.values[2] = {records->letters - base};
  letters.values[6] = {records->words - base, 7};
  testbuild::IndexEntry wordsName;
  wordsName.label = Bytes("words");
  wordsName.values[1] = {records->words - base};
  naming.entries = {letters, wordsName};
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(naming), 7);
  return built.Bytes();
}

// A request as a test writes it; made into a ScriptRequest when carried out.
struct RequestSpec {
  uint16_t methodAtom = 0;
  std::vector<std::u16string> texts;
  std::vector<bool> numbers;
  uint16_t objectAtom = 0;
};

// Numbers default to empty, so every argument is text unless marked.
RequestSpec Request(uint16_t method, const std::vector<std::u16string>& texts, std::vector<bool> numbers = {}) {
  return RequestSpec{method, texts, std::move(numbers), 0};
}

// An argument is marked a number only when `numbers` has an entry at its index and that entry is
// true. For example, six texts with {0,0,0,0,0,1} mark only the sixth, "256".
void Fill(const RequestSpec& spec, ScriptRequest* request) {
  request->methodAtom = spec.methodAtom;
  request->objectAtom = spec.objectAtom;
  for (size_t i = 0; i < spec.texts.size(); ++i) {
    ScriptRequestArgument argument;
    argument.text = W(spec.texts[i]);
    argument.isNumber = i < spec.numbers.size() && spec.numbers[i] ? 1 : 0;
    request->arguments.Append(argument);
  }
}

// What an index widget was built with, to compare two builds.
struct WidgetState {
  int32_t table = -1, keyTable = -1, entryWord = -1, selected = -1;
  std::u16string recordSetName, sourceQuery;
  bool ideogram = false, hasResult = false;
  bool operator==(const WidgetState& o) const {
    return table == o.table && keyTable == o.keyTable && entryWord == o.entryWord && selected == o.selected &&
           recordSetName == o.recordSetName && sourceQuery == o.sourceQuery && ideogram == o.ideogram &&
           hasResult == o.hasResult;
  }
};

// Tables are compared by header record number, since a rebuilt widget holds other table objects.
// The entry word counts only with a key table, so a stale value cannot make two builds differ. The
// result counts only as present or absent.
WidgetState StateOf(const FakeIndexWidget* w) {
  WidgetState s;
  s.table = w->table ? w->table->GetHeaderRecordNumber() : -1;
  s.keyTable = w->keyTable ? w->keyTable->GetHeaderRecordNumber() : -1;
  s.entryWord = w->keyTable ? w->entryWord : -1;
  s.selected = w->selected;
  s.recordSetName = w->recordSetName;
  s.sourceQuery = w->sourceQuery;
  s.ideogram = w->ideogram;
  s.hasResult = w->result != nullptr;
  return s;
}

class IndexRequestsTest : public viewtest::ViewTest {
 protected:
  // The index services are installed before the book is opened. Every test then begins with the
  // indexed book shown and a layout present.
  void SetUp() override {
    ViewTest::SetUp();
    InstallBookIndexServices();
    ASSERT_TRUE(OpenBook(u"\\dict.prc", IndexedBook(&records)));
    ASSERT_TRUE(view().GetLayout() != nullptr);
  }
  // The view is reset first so its elements die while this maker and its counter still exist.
  void TearDown() override {
    harness.view.reset();
    EXPECT_EQ(maker.alive, 0) << "every element destroyed with the view";
  }

  // Restore starts true so tests can see a request clear it. Both output flags are discarded here.
  bool Execute(const RequestSpec& spec) {
    ScriptRequest request;
    Fill(spec, &request);
    bool repaint = false;
    bool restore = true;
    return view().ExecuteRequest(request, false, &repaint, &restore, false);
  }
  bool Fragment(const std::u16string& fragment) {
    bool repaint = false;
    return view().OpenFragment(W(fragment), false, &repaint, false);
  }
  // The cast happens only when the document element reports kind 2. Otherwise the result is null.
  FakeIndexWidget* Widget() {
    PageElement* element = view().GetDocumentElement();
    return element != nullptr && element->GetKind() == 2 ? static_cast<FakeIndexWidget*>(element) : nullptr;
  }
  std::u16string CurrentFragment() { return S(view().GetLocation().fragment); }
  // The decimal text of a record number, as fragments write it.
  std::u16string Id(uint32_t record) {
    const std::string text = std::to_string(record);
    return std::u16string(text.begin(), text.end());
  }

  FakeIndexPageMaker maker;
  BookRecords records;
};

TEST_F(IndexRequestsTest, EachIndexKindWritesAFragmentThatRebuildsTheSameWidget) {
  struct Case {
    const char* what;
    RequestSpec request;
    std::u16string fragment;
  };
  const std::u16string w = Id(records.words);
  const std::u16string l = Id(records.letters);
  // The stream count before any widget is made, the baseline the source must return to once each
  // widget is gone.
  const uint32_t streams = view().GetDocumentSource()->GetStreamCount();
  // For example, the SQL case writes its query percent-encoded: spaces become %20 and the % in
  // 'c%' becomes %25. The cond cases differ only in the last field, 1 for the key "b" and 3 for
  // "zz".
  const Case cases[] = {
      {"index_search", Request(69, {u"words", u"%%%", u"", u"", u"mine", u"256"}, {0, 0, 0, 0, 0, 1}),
       u"$qvrindex&" + w + u"&mine"},
      {"index_search, default table", Request(69, {}), u"$qvrindex&" + w},
      {"filtered_index_search", Request(72, {u"words", u"letters", u"", u"%key", u"", u"", u"set"}),
       u"$qvrindex&" + w + u"&" + l + u"&7&set"},
      {"cond_index_search", Request(79, {u"words", u"letters", u"b"}),
       u"$qvrindex&" + w + u"&" + l + u"&7&1"},
      {"cond_index_search, no key", Request(79, {u"words", u"letters", u"zz"}),
       u"$qvrindex&" + w + u"&" + l + u"&7&3"},
      {"ideogram_search", Request(130, {u"words", u"", u"", u"ideo"}), u"$qvrideo&" + w + u"&ideo"},
      {"sql_search", Request(96, {u"select * from words where orth like 'c%'", u"", u"", u"qs"}),
       u"$qvrsql&0&0&select%20*%20from%20words%20where%20orth%20like%20'c%25'&qs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Execute(c.request));
    FakeIndexWidget* made = Widget();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(view().GetFocusedElement(), made->AsElement());
    EXPECT_EQ(CurrentFragment(), c.fragment);
    const WidgetState before = StateOf(made);
    // Back to the text, then the fragment alone.
    ASSERT_TRUE(Fragment(u""));
    EXPECT_EQ(view().GetDocumentElement(), nullptr);
    EXPECT_EQ(maker.alive, 0);
    EXPECT_EQ(view().GetDocumentSource()->GetStreamCount(), streams) << "every table given back";
    ASSERT_TRUE(Fragment(c.fragment));
    ASSERT_NE(Widget(), nullptr);
    // The rebuild from the fragment alone must match the build from the request field by field.
    EXPECT_EQ(StateOf(Widget()), before);
    EXPECT_EQ(CurrentFragment(), c.fragment);
    // Exactly one element is alive: the rebuilt widget, the first having been destroyed.
    EXPECT_EQ(maker.alive, 1);
  }
}

// The eighth argument, marked a number, becomes the widget's flags, 256. The anchor is the
// position of the page shown when the request ran.
TEST_F(IndexRequestsTest, ArgumentsFlagsAndTemplatesReachTheWidget) {
  ASSERT_TRUE(Execute(Request(72, {u"words", u"letters", u"%%%e", u"%key", u"ca", u"", u"", u"256"},
                              {0, 0, 0, 0, 0, 0, 0, 1})));
  FakeIndexWidget* widget = Widget();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->entryTemplate, u"%%%e");
  EXPECT_EQ(widget->keyTemplate, u"%key");
  EXPECT_EQ(widget->queryText, u"ca");
  EXPECT_EQ(widget->flags, 256u);
  EXPECT_TRUE(widget->composition);
  EXPECT_EQ(widget->anchor, static_cast<int32_t>(view().CurrentPagePosition()));

  // Requests that fail make nothing and leave no focused element.
  const RequestSpec failing[] = {
      Request(69, {u"nothing"}),                                      // no such table
      Request(72, {u"words", u"nothing"}),                            // no such sub-table
      Request(69, {u"words", u"", u"", u"", u"", u"256"}),           // flags as text
      Request(96, {u"select * from nowhere"}),                        // the query does not translate
      Request(96, {u"1"}, {1}),                                       // the query must be text
      Request(97, {u"BUL_HOSPITAL", u"true", u"select * from words"}),  // three arguments
      Request(200, {}),
  };
  // A failing request destroys anything it made and leaves no element focused.
  for (const RequestSpec& request : failing) {
    SCOPED_TRACE(request.methodAtom);
    EXPECT_FALSE(Execute(request));
    EXPECT_EQ(view().GetFocusedElement(), nullptr);
    EXPECT_EQ(maker.alive, 0);
  }
}

// The named bullet "BUL_HOSPITAL" with "true" gives code 232 and flag 1. The condition is joined
// to the query with " __qvr_bwhere ", and both numbers lead the fragment.
TEST_F(IndexRequestsTest, BulletSearchesMarkTheirRows) {
  ASSERT_TRUE(Execute(Request(97, {u"BUL_HOSPITAL", u"true", u"select * from words", u"orth like 'c%'"})));
  ASSERT_NE(Widget(), nullptr);
  EXPECT_EQ(Widget()->bulletCode, 232);
  EXPECT_EQ(Widget()->bulletFlag, 1);
  EXPECT_EQ(Widget()->sourceQuery, u"select * from words __qvr_bwhere orth like 'c%'");
  // rfind with position 0 finds the text only at the start, so this tests a prefix.
  EXPECT_EQ(CurrentFragment().rfind(u"$qvrsql&232&1&", 0), 0u) << "the result carries marks";
  const std::u16string fragment = CurrentFragment();
  ASSERT_TRUE(Fragment(u""));
  ASSERT_TRUE(Fragment(fragment));
  ASSERT_NE(Widget(), nullptr);
  EXPECT_EQ(Widget()->bulletCode, 232);

  // The numeric bullet 35 gives code 225. With an empty condition the fragment carries 0&0 instead
  // of the bullet numbers.
  ASSERT_TRUE(Execute(Request(97, {u"35", u"false", u"select * from words", u""}, {1})));
  EXPECT_EQ(Widget()->bulletCode, 225);
  EXPECT_EQ(Widget()->bulletFlag, 0);
  EXPECT_EQ(CurrentFragment().rfind(u"$qvrsql&0&0&", 0), 0u) << "no bullet condition, no marks";
}

// Opening the fragment already shown keeps the same widget object.
TEST_F(IndexRequestsTest, SameFragmentAgainDoesNothingAndBadFragmentsFail) {
  const std::u16string fragment = u"$qvrindex&" + Id(records.words);
  ASSERT_TRUE(Fragment(fragment));
  FakeIndexWidget* first = Widget();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Fragment(fragment));
  EXPECT_EQ(Widget(), first) << "nothing rebuilt";

  const std::u16string bad[] = {
      u"$qvrindex&" + Id(records.words + 0x10000),  // cut to 16 bits it would open a table
      u"$qvrindex&" + Id(records.words) + u"&70000&7",
      u"$qvrindex&1",                                // a text record, no index
      u"$qvrindex&" + Id(records.words) + u"&5",     // a key table without its word
      u"$qvrsql&0&0&select%20*%20from%20nowhere",
      u"$qvrwordlist&1033",                          // a book, not the word-list database
      u"$qvrsearchhistory",
      u"$nothing",
  };
  // Each bad fragment fails and leaves no element alive.
  for (const std::u16string& f : bad) {
    SCOPED_TRACE(std::string(f.begin(), f.end()));
    EXPECT_FALSE(Fragment(f));
    EXPECT_EQ(maker.alive, 0);
  }
}

// The saved query is typed in again only when its flags and code page match the request: here 0
// and 1252, the book's code page. A request with flags 131072 mismatches, so it gets no text, and
// the saved query and code page are cleared.
TEST_F(IndexRequestsTest, SavedQueryIsTypedInAgainOnlyWhenItsModeAndCodePageAgree) {
  harness.preferences.lastQuery = W(u"ca*");
  harness.preferences.lastQueryFlags = 0;
  harness.preferences.lastQueryCodePage = 1252;
  ASSERT_TRUE(Execute(Request(69, {u"words"})));
  EXPECT_EQ(Widget()->queryText, u"ca*");
  ASSERT_TRUE(Execute(Request(69, {u"words", u"", u"", u"", u"", u"131072"}, {0, 0, 0, 0, 0, 1})));
  EXPECT_EQ(Widget()->queryText, u"") << "another input mode";
  EXPECT_TRUE(harness.preferences.lastQuery.IsEmpty()) << "the saved text is dropped";
  EXPECT_EQ(harness.preferences.lastQueryCodePage, 0u);
}

// SetIndexQuery fails while no index widget is shown. OpenRecordSource finds nothing, whatever
// name it is given.
TEST_F(IndexRequestsTest, TheIndexEntryOfThePageAndTheQueryText) {
  EXPECT_FALSE(view().SetIndexQuery(W(u"ca"))) << "no index widget";
  ASSERT_TRUE(Execute(Request(69, {u"words"})));
  EXPECT_TRUE(view().SetIndexQuery(W(u"ca")));
  EXPECT_EQ(Widget()->queryText, u"ca");
  // The book names no index entries in its text.
  EXPECT_EQ(view().OpenRecordSource(W(u"words"), 0), nullptr);
  EXPECT_EQ(view().OpenRecordSource(W(u"nothing"), 0), nullptr);
}

// The show request works only with object atom 33. An unavailable player is made, refused and
// destroyed. The $audio fragment then reopens an element of kind 6.
TEST_F(IndexRequestsTest, AudioPageAndPictures) {
  maker.playerAvailable = false;
  RequestSpec show = Request(134, {u"\\song.ogg"});
  show.objectAtom = 33;
  EXPECT_FALSE(Execute(show));
  EXPECT_EQ(maker.alive, 0) << "an unavailable player is destroyed";
  maker.playerAvailable = true;
  ASSERT_TRUE(Execute(show));
  EXPECT_EQ(maker.lastPlayer->source, u"\\song.ogg");
  EXPECT_EQ(CurrentFragment(), u"$audio");
  RequestSpec other = Request(134, {u"x"});
  other.objectAtom = 23;
  EXPECT_FALSE(Execute(other)) << "show on another object";
  ASSERT_TRUE(Fragment(u"$audio"));
  EXPECT_EQ(view().GetDocumentElement()->GetKind(), 6);

  // A record the element cannot use, nothing kept: record 1 is the book's
  // text, no picture at all, so the message says the kind is not decoded
  // (5468) rather than blaming the memory (5029).
  maker.imageRefused = true;
  harness.application.Clear();
  EXPECT_FALSE(Fragment(u"$1"));
  EXPECT_EQ(maker.alive, 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].number, 5468);
  maker.imageRefused = false;
  // Record 2 is a resource record the element accepts, so it is shown as kind 3 with the
  // background from the preferences.
  ASSERT_TRUE(Fragment(u"$2"));
  EXPECT_EQ(view().GetDocumentElement()->GetKind(), 3);
  EXPECT_EQ(maker.lastImage->background.value, harness.preferences.backgroundColor.value);
}

// Request 75 with the number 3000 closes the widget and asks for a repaint. It clears restore,
// gives focus back to the text control and shows the page holding position 3000, with no fragment.
TEST_F(IndexRequestsTest, ReadingTextKindsShowThePositionAndKeepNoRestore) {
  ASSERT_TRUE(Execute(Request(69, {u"words"})));
  ScriptRequest position;
  Fill(Request(75, {u"3000"}, {1}), &position);
  bool repaint = false;
  bool restore = true;
  ASSERT_TRUE(view().ExecuteRequest(position, false, &repaint, &restore, false));
  EXPECT_TRUE(repaint) << "the widget was closed";
  EXPECT_FALSE(restore);
  EXPECT_EQ(view().GetDocumentElement(), nullptr);
  EXPECT_EQ(view().GetFocusedElement(), view().GetTextControl());
  ViewTextRange page;
  ASSERT_TRUE(view().GetPageRange(&page));
  EXPECT_LE(page.start, 3000u);
  EXPECT_GT(page.end, 3000u);
  EXPECT_TRUE(CurrentFragment().empty());
  // A book without a table of contents stays where it is.
  ScriptRequest toc;
  Fill(Request(54, {}), &toc);
  ASSERT_TRUE(view().ExecuteRequest(toc, false, &repaint, &restore, false));
  EXPECT_FALSE(restore);
  ViewTextRange after;
  ASSERT_TRUE(view().GetPageRange(&after));
  EXPECT_EQ(after.start, page.start);
}

// Without a maker nothing can be built, so both paths fail. The fixture's maker is installed again
// because its destructor removes it.
TEST_F(IndexRequestsTest, WithoutThePageElementsNothingIsMade) {
  InstallIndexPageElementMaker(nullptr);
  EXPECT_FALSE(Execute(Request(69, {u"words"})));
  EXPECT_FALSE(Fragment(u"$qvrindex&" + Id(records.words)));
  InstallIndexPageElementMaker(&maker);
}

// The word-list database opened through the loader.
class WordListRequestsTest : public viewtest::ViewTest {
 protected:
  // As in IndexRequestsTest, the view is reset while the maker is alive, and no element may be
  // left.
  void TearDown() override {
    harness.view.reset();
    EXPECT_EQ(maker.alive, 0);
  }
  // Every request here goes to the word-list database, opened through the loader. The location
  // must parse.
  bool OpenWithRequest(const RequestSpec& spec) {
    ScriptRequest request;
    Fill(spec, &request);
    Location location;
    EXPECT_TRUE(Location::Parse(&location, W(u"oeb:database?name=words"), nullptr));
    return view().OpenLocationWithRequest(&location, request);
  }
  // Kinds 4 and 5 are the ones the maker gives to word lists and the search history.
  indexpages::FakeVocabularyList* List() {
    PageElement* element = view().GetDocumentElement();
    return element != nullptr && (element->GetKind() == 4 || element->GetKind() == 5)
               ? static_cast<indexpages::FakeVocabularyList*>(element)
               : nullptr;
  }
  // Holds because every source these tests open is the word-list database.
  Database* Words() { return static_cast<Database*>(view().GetDocumentSource()); }

  FakeIndexPageMaker maker;
};

// Request 109 without a language uses the user-interface language, written as &9 in the fragment.
// That table has six columns and its list starts past the end. Request 111 with "fr" creates the
// table WordListTableName(12) names, and hands the new word to the list.
TEST_F(WordListRequestsTest, WordListsByLanguage) {
  ASSERT_TRUE(OpenWithRequest(Request(109, {})));
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->GetKind(), 4);
  EXPECT_EQ(S(view().GetLocation().fragment), u"$qvrwordlist&9") << "the user-interface language";
  SharedWideString english;
  ASSERT_TRUE(WordListTableName(9, &english));
  const int32_t table = Words()->FindTable(english);
  ASSERT_GE(table, 0);
  EXPECT_EQ(Words()->GetTable(table)->CountColumns(), 6u);
  EXPECT_EQ(List()->start, RecordPosition::kPastEnd);

  ASSERT_TRUE(OpenWithRequest(Request(111, {u"chat", u"fr", u"Le Dict & Co", u"main"})));
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->linkRequests, 1) << "a new word is handed to the list";
  EXPECT_EQ(List()->caption, -1);
  SharedWideString french;
  ASSERT_TRUE(WordListTableName(12, &french));
  EXPECT_GE(Words()->FindTable(french), 0);

  // Set before opening so the maker seeds the new list. Request 112 then finds the word at row 4,
  // so no link request is made and the list starts there.
  maker.wordListKnownRow = 4;
  ASSERT_TRUE(OpenWithRequest(Request(112, {u"chat", u"fr", u"", u"", u"12", u"chat!"}, {0, 0, 0, 0, 1})));
  EXPECT_EQ(List()->linkRequests, 0);
  EXPECT_EQ(List()->caption, 5115) << "already in the list";
  EXPECT_EQ(List()->start, 4);

  const RequestSpec failing[] = {
      Request(111, {u"chat"}),                 // no language tag
      Request(111, {u"chat", u"xx-yy"}),       // a tag the table does not hold
      Request(112, {u"chat", u"fr", u"", u"", u"twelve"}),  // the entry must be a number
  };
  // Each failing open leaves no list alive.
  for (const RequestSpec& request : failing) {
    SCOPED_TRACE(request.methodAtom);
    EXPECT_FALSE(OpenWithRequest(request));
    EXPECT_EQ(maker.alive, 0);
  }
}

// AddToWordList fails when no list is shown. On the French list, an absent word is filled in,
// captioned 5114 and refreshed from row 0, the row FillRow returns when no row is known.
TEST_F(WordListRequestsTest, AddingToTheWordListShown) {
  ScriptRequest add;
  Fill(Request(111, {u"chat", u"fr"}), &add);
  EXPECT_FALSE(view().AddToWordList(add)) << "no word list shown";
  ASSERT_TRUE(OpenWithRequest(Request(109, {u"fr"})));
  EXPECT_TRUE(view().IsWordListEmpty());
  ASSERT_TRUE(view().AddToWordList(add));
  EXPECT_EQ(List()->filled, 1);
  EXPECT_EQ(List()->caption, 5114) << "added";
  EXPECT_EQ(List()->refreshed, 0);
  // An entry is looked up first, and added only when absent.
  List()->knownRow = 3;
  ScriptRequest entry;
  Fill(Request(112, {u"chat", u"fr", u"", u"", u"12"}, {0, 0, 0, 0, 1}), &entry);
  ASSERT_TRUE(view().AddToWordList(entry));
  EXPECT_EQ(List()->filled, 1) << "found, not added again";
  EXPECT_EQ(List()->caption, 5115);
  EXPECT_EQ(List()->refreshed, 3);
  List()->empty = false;
  EXPECT_FALSE(view().IsWordListEmpty());
}

// A list that takes the page's place is laid out over the view's area at
// once, though that area stays as it was (nothing else arranges it then).
TEST_F(WordListRequestsTest, TheListShownIsLaidOutOverTheViewsArea) {
  // The list must be arranged exactly once, over exactly the view's bounds.
  Rect bounds;
  ASSERT_TRUE(view().GetBounds(&bounds));
  ASSERT_FALSE(bounds.IsEmpty());
  ASSERT_TRUE(OpenWithRequest(Request(109, {u"fr"})));
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->arranges, 1);
  EXPECT_EQ(List()->arranged.x, bounds.x);
  EXPECT_EQ(List()->arranged.y, bounds.y);
  EXPECT_EQ(List()->arranged.width, bounds.width);
  EXPECT_EQ(List()->arranged.height, bounds.height);
}

// The search history fails while the maker has no history to give.
TEST_F(WordListRequestsTest, SearchHistoryStartsPastTheEndAndListFragmentsReopen) {
  EXPECT_FALSE(OpenWithRequest(Request(115, {}))) << "no look-up history";
  // A look-up history: any record source will do.
  DatabasePtr historyStore;
  // Adopt takes the only reference to the new database.
  historyStore.Adopt(DeviceNew<Database>());
  const int32_t historyTable = historyStore->CreateTable(W(u"history"));
  ASSERT_GE(historyTable, 0);
  // The test holds the record set's first reference. Each list that takes it adds one of its own
  // through the maker.
  DatabaseRecordSet* history = new DatabaseRecordSet(historyStore.Get(), historyTable);
  maker.history = history;
  ASSERT_TRUE(OpenWithRequest(Request(115, {})));
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->GetKind(), 5);
  EXPECT_EQ(List()->start, RecordPosition::kPastEnd);
  EXPECT_EQ(List()->caption, -1);
  EXPECT_EQ(S(view().GetLocation().fragment), u"$qvrsearchhistory");

  ASSERT_TRUE(OpenWithRequest(Request(109, {u"de"})));
  const std::u16string fragment = S(view().GetLocation().fragment);
  EXPECT_EQ(fragment, u"$qvrwordlist&7");
  bool repaint = false;
  ASSERT_TRUE(view().OpenFragment(W(u"$qvrsearchhistory"), false, &repaint, false));
  EXPECT_EQ(List()->GetKind(), 5);
  // A word-list fragment carries no word, so the reopened list starts past the end and receives no
  // link request.
  ASSERT_TRUE(view().OpenFragment(W(fragment), false, &repaint, false));
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->GetKind(), 4);
  EXPECT_EQ(List()->start, RecordPosition::kPastEnd);
  EXPECT_EQ(List()->linkRequests, 0);
  EXPECT_FALSE(view().OpenFragment(W(u"$qvrwordlist"), false, &repaint, false)) << "no language";
  EXPECT_FALSE(view().OpenFragment(W(u"$qvrwordlist&70000"), false, &repaint, false));
  // The view goes first so every list releases the history. The maker's borrowed pointer is
  // cleared before the test drops its own last reference.
  harness.view.reset();
  maker.history = nullptr;
  EXPECT_EQ(history->ReferenceCount(), 1) << "every list gave its reference back";
  history->Release();
}

}  // namespace
