// The look-up operations on entries, through the program's own window set
// with dictionaries of the project's builders installed in \eBooks: a
// look-up link (kind 8) showing its entry (references followed, or the page
// given the entry as its record set), the words of a link (kinds 9 and 11)
// opening the entry's page through a dictionary title holding "&", "$" and
// "#", the match lists with linked entries, the tap on a dictionary's count,
// the index widget's inflection fall-back, and the selection's languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "browser/host/view_application.h"
#include "browser/host/view_lookup_history.h"
#include "browser/view/document_view.h"
#include "elements/index/index_widget.h"
#include "elements/popups/tip_popup.h"
#include "foundation/language/string_ids.h"
#include "index/records/record_source.h"
#include "layout/styles/link_action.h"
#include "tests/app/controller/lookup_window_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace lookup_entry_test {

namespace {

constexpr const char16_t* kEnglish = u"\\eBooks\\english.corv";
constexpr const char16_t* kLoops = u"\\eBooks\\loops.corv";
// The page's record-set call of the tests: it notes the entry's headword.
constexpr const char16_t* kShowCall = u"window.__shown = __global_recordset.orth;";

using lookuptest::Plain;

EncodedString Wide(const char16_t* text) {
  EncodedString s;
  s.FromWide(text);
  return s;
}

// One entry of a fixture dictionary, in key order. Its text is a tag 8 range
// (`more`: a tag 6 range and the tag 1 position, with "More"); `atOnly`
// gives it only the position of its text; `refersTo` a tag 25 reference;
// `linked` the tag 40 entry numbers.
struct Word {
  std::string label;
  std::string text;
  bool more = false;
  bool atOnly = false;
  int32_t refersTo = -1;
  std::vector<uint32_t> linked;
};

struct BuiltDictionary {
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> positions;  // of each entry's text
  uint32_t table = 0;               // the index's header record
};

BuiltDictionary Dictionary(const std::string& title, const std::vector<Word>& words) {
  std::string html = "<html><body>";
  BuiltDictionary built;
  std::vector<uint32_t> lengths;
  for (const Word& w : words) {
    html += "<p>";
    built.positions.push_back(static_cast<uint32_t>(html.size()));
    lengths.push_back(static_cast<uint32_t>(w.text.size()));
    html += w.text + "</p>";
  }
  // Room after the entries, so that a position opens a page of its own.
  for (int i = 0; i < 40; ++i) html += "<p>Filler paragraph of the dictionary's back matter.</p>";
  html += "</body></html>";
  testbuild::IndexRecipe index;
  index.valuesPerItem = {{1, 1}, {6, 2}, {8, 2}, {25, 1}, {40, 1}};
  for (size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    testbuild::IndexEntry entry;
    entry.label.assign(w.label.begin(), w.label.end());
    if (w.refersTo >= 0) {
      entry.values[25] = {static_cast<uint32_t>(w.refersTo)};
    } else if (w.atOnly) {
      entry.values[1] = {built.positions[i]};
    } else if (w.more) {
      entry.values[6] = {built.positions[i], lengths[i]};
      entry.values[1] = {built.positions[i]};
    } else {
      entry.values[8] = {built.positions[i], lengths[i]};
    }
    if (!w.linked.empty()) entry.values[40] = w.linked;
    index.entries.push_back(entry);
  }
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(html, 1252);
  recipe.fullName.assign(title.begin(), title.end());
  recipe.databaseName = title;  // what a redirect address names
  recipe.inputLanguage = 0x09;
  recipe.outputLanguage = 0x09;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  built.table = testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(index), 0);
  built.bytes = book.Bytes();
  return built;
}

// The English fixture: entry numbers 0 "hike", 1 "pen", 2 "quill" (refers
// to "pen"), 3 "stroll", 4 "walk" and 5 "walk" (both linked to "hike" and
// "stroll"), 6 "went" (with "More"), 7 "wend" (a position only).
const std::vector<Word>& EnglishWords() {
  static const std::vector<Word> words = {
      {"hike", "a long walk", false, false, -1, {}},
      {"pen", "a tool for writing", false, false, -1, {}},
      {"quill", "", false, false, 1, {}},
      {"stroll", "a leisurely walk", false, false, -1, {}},
      {"walk", "to go on foot", false, false, -1, {0, 3}},
      {"walk", "a stroll", false, false, -1, {3}},
      {"went", "past tense of go", true, false, -1, {}},
      {"wend", "to go one's way", false, true, -1, {}},
  };
  return words;
}

class LookupEntryTest : public lookuptest::LookupWindowTest {
 protected:
  LookupEntryTest() { installPageElements = true; }
  // The link of the open tip's first run whose text holds `piece`.
  LinkAction* LinkOfRun(const std::u16string& piece) {
    TipPopup* tip = OpenTip();
    if (tip == nullptr) return nullptr;
    for (uint32_t i = 0; i < tip->Box().RunCount(); ++i) {
      if (Plain(tip->Box().RunText(i)).find(piece) == std::u16string::npos) continue;
      const int32_t link = tip->Box().RunLink(i);
      return link >= 0 ? tip->Box().LinkAt(static_cast<uint32_t>(link)) : nullptr;
    }
    return nullptr;
  }
  // A tap on the link, as the view carries it out.
  void Tap(LinkAction* link, Point at) {
    ASSERT_NE(link, nullptr);
    RefPtr<LinkAction> held(link);
    CloseTips();
    view->PerformLinkAction(view, held.Get(), at, nullptr);
    devtest::PumpMessages();
  }
  int32_t HistoryCount() {
    ViewLookupHistory* history = view->GetLookupHistory();
    RecordSource* rows = history != nullptr ? history->OpenRecordSource() : nullptr;
    if (rows == nullptr) return -1;
    const int32_t count = rows->GetCount();
    rows->Release();
    return count;
  }
  static SharedWideString Address(const char16_t* path) {
    SharedWideString address(path);
    address.MakeWritable();
    address.UrlEscape(true, false);
    return address;
  }
  std::u16string ShownPath() {
    EncodedString path;
    if (!frame->view->GetDocumentPath(&path)) return u"";
    SharedWideString wide;
    if (!wide.AssignEncodedString(path)) return u"";
    return Plain(wide);
  }
  std::u16string RunScript(const char16_t* script) {
    SharedWideString answer;
    view->DispatchWidgetEvent(nullptr, SharedWideString(script), Point{0, 0}, &answer);
    return Plain(answer);
  }
};

TEST_F(LookupEntryTest, ALookUpLinkWithAnAddressShowsItsEntryFollowingReferences) {
  Install(kEnglish, Dictionary("English Words", EnglishWords()).bytes);
  // "a" and "b" refer to each other; "c" refers past the table's end.
  Install(kLoops, Dictionary("Loops", {{"a", "", false, false, 1, {}},
                                       {"b", "", false, false, 0, {}},
                                       {"c", "", false, false, 40, {}}})
                      .bytes);
  Start();
  const int32_t before = HistoryCount();
  struct Case {
    int32_t entry;
    const char16_t* text;
  } cases[] = {{1, u"a tool for writing"}, {2, u"a tool for writing"}, {6, u"past tense of go"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    RefPtr<LinkAction> link;
    link.Adopt(new LinkAction());
    link->kind = 8;
    link->target = Address(kEnglish);
    link->number = c.entry;
    Tap(link.Get(), Point{30, 50});
    const std::vector<std::u16string> runs = Runs();
    EXPECT_TRUE(Holds(runs, c.text));
    EXPECT_TRUE(Holds(runs, u"English Words"));
    ASSERT_NE(OpenTip(), nullptr);
    EXPECT_EQ(OpenTip()->AnchorPoint().x, 30);
    EXPECT_EQ(OpenTip()->AnchorPoint().y, 50);
  }
  EXPECT_TRUE(Holds(Runs(), String(kStringMore)));
  // Each shown entry joined the look-up history.
  ASSERT_GE(before, 0);
  EXPECT_GT(HistoryCount(), before);

  // An entry number outside the table, references that go round in a loop
  // or leave the table, or a dictionary that is not there, show nothing.
  for (const auto& [address, entry] : {std::pair<SharedWideString, int32_t>{Address(kEnglish), 99},
                                       {Address(kEnglish), -1},
                                       {Address(kLoops), 0},
                                       {Address(kLoops), 2},
                                       {Address(u"\\eBooks\\missing.corv"), 1}}) {
    CloseTips();
    EXPECT_FALSE(controller->ShowLookupTip(entry, Point{1, 1}, address, 0, SharedWideString()));
    EXPECT_EQ(OpenTip(), nullptr);
  }
}

TEST_F(LookupEntryTest, AnEntryWithOnlyAPositionOpensTheDictionaryThere) {
  const BuiltDictionary dictionary = Dictionary("English Words", EnglishWords());
  Install(kEnglish, dictionary.bytes);
  Start();
  EXPECT_TRUE(controller->ShowLookupTip(7, Point{1, 1}, Address(kEnglish), 0, SharedWideString()));
  devtest::PumpMessages();
  EXPECT_EQ(OpenTip(), nullptr);
  EXPECT_EQ(ShownPath(), kEnglish);
  TextRange page;
  ASSERT_TRUE(frame->view->GetPageRange(&page));
  EXPECT_LE(page.start, static_cast<int32_t>(dictionary.positions[7]));
  EXPECT_GT(page.end, static_cast<int32_t>(dictionary.positions[7]));
}

TEST_F(LookupEntryTest, TheRecordSetFlagHandsTheEntryToThePageAndShowsNothing) {
  Install(kEnglish, Dictionary("English Words", EnglishWords()).bytes);
  Start();
  EXPECT_TRUE(controller->ShowLookupTip(2, Point{1, 1}, Address(kEnglish), ApplicationController::kLookupTipRecordSet,
                                        SharedWideString(kShowCall)));
  devtest::PumpMessages();
  EXPECT_EQ(OpenTip(), nullptr);
  // The reference of "quill" was followed: the set stands on "pen", and the
  // page's own call ran on it.
  EXPECT_EQ(RunScript(u"return __global_recordset.orth;"), u"pen");
  EXPECT_EQ(RunScript(u"return window.__shown;"), u"pen");

  // The same through a link that carries the call as its title.
  RunScript(u"window.__shown = '';");
  RefPtr<LinkAction> link;
  link.Adopt(new LinkAction());
  link->kind = 8;
  link->target = Address(kEnglish);
  link->number = 3;
  link->title = SharedWideString(kShowCall);
  Tap(link.Get(), Point{5, 5});
  EXPECT_EQ(OpenTip(), nullptr);
  EXPECT_EQ(RunScript(u"return window.__shown;"), u"stroll");
}

TEST_F(LookupEntryTest, LookUpWordOpensTheEntryPageThroughATitleWithReservedCharacters) {
  struct Case {
    const char* title;
    const char16_t* path;
  } cases[] = {{"Words & Co", u"\\eBooks\\amp.corv"},
               {"Words $ Co", u"\\eBooks\\dollar.corv"},
               {"Words #1", u"\\eBooks\\hash.corv"}};
  const BuiltDictionary dictionary = Dictionary("Words", EnglishWords());
  for (const Case& c : cases) Install(c.path, Dictionary(c.title, EnglishWords()).bytes);
  // A dictionary whose title is the others' up to the reserved character:
  // an unescaped title would name it.
  Install(u"\\eBooks\\decoy.corv", Dictionary("Words ", EnglishWords()).bytes);
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string text(c.title);
    const SharedWideString titleText(std::u16string(text.begin(), text.end()).c_str());
    // Entry 6 ("went") as {record, entry}: entry records count from 1.
    const TextRangeRef went{1, 6, 4, 1, 0, 0, 0};
    EXPECT_TRUE(controller->LookUpWord(&went, 1, SharedWideString(u"went"), titleText, Point{1, 1}, true));
    devtest::PumpMessages();
    EXPECT_EQ(ShownPath(), c.path);
    TextRange page;
    ASSERT_TRUE(frame->view->GetPageRange(&page));
    EXPECT_LE(page.start, static_cast<int32_t>(dictionary.positions[6]));
    EXPECT_GT(page.end, static_cast<int32_t>(dictionary.positions[6]));
  }
}

TEST_F(LookupEntryTest, AMarkedRangeLinkOpensTheEntryPageAndAPlainOneItsTip) {
  const BuiltDictionary dictionary = Dictionary("Words & Co", EnglishWords());
  Install(kEnglish, dictionary.bytes);
  Start();
  const int32_t entries = 1;  // the one entry record
  const TextRangeRef pen{entries, 1, 3, 1, 0, 0, 0};
  RefPtr<LinkAction> plain;
  plain.Adopt(new LinkAction());
  ASSERT_TRUE(plain->SetRangeList(&pen, 0, 1, Address(kEnglish), SharedWideString(u"pen"), false));
  Tap(plain.Get(), Point{40, 60});
  EXPECT_TRUE(Holds(Runs(), u"a tool for writing"));
  ASSERT_NE(OpenTip(), nullptr);
  EXPECT_EQ(OpenTip()->AnchorPoint().x, 40);

  // Marked: the address is the dictionary's title, the entry's page opens.
  const TextRangeRef went{entries, 6, 4, 1, 0, 0, 0};
  RefPtr<LinkAction> marked;
  marked.Adopt(new LinkAction());
  ASSERT_TRUE(marked->SetRangeList(&went, 0, 1, SharedWideString(u"Words & Co"), SharedWideString(u"went"), true));
  Tap(marked.Get(), Point{40, 60});
  EXPECT_EQ(ShownPath(), kEnglish);
  TextRange page;
  ASSERT_TRUE(frame->view->GetPageRange(&page));
  EXPECT_LE(page.start, static_cast<int32_t>(dictionary.positions[6]));
  EXPECT_GT(page.end, static_cast<int32_t>(dictionary.positions[6]));

  // Ranges that name no entry of the table show nothing.
  const TextRangeRef outside[3] = {{entries, 50, 1, 1, 0, 0, 0}, {-1, -1, 0, 1, 0, 0, 0}, {0, 1, 1, 1, 0, 0, 0}};
  EXPECT_FALSE(controller->LookUpWord(outside, 3, SharedWideString(u"x"), Address(kEnglish), Point{1, 1}, false));
}

TEST_F(LookupEntryTest, SeveralEntriesListTheirHeadwordsWithTheirLinkedEntries) {
  Install(kEnglish, Dictionary("English Words", EnglishWords()).bytes);
  Start();
  LookUp(u"walk");
  const std::vector<std::u16string> runs = Runs();
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(runs[0], String(5101));
  EXPECT_EQ(runs[1], u"\n  walk (hike, stroll)");
  EXPECT_EQ(runs[2], u"\n  walk (stroll)");
  EXPECT_TRUE(Holds(runs, String(kStringManualSearch)));
  // Each line links to its own entry; tapping one shows it.
  LinkAction* second = LinkOfRun(u"walk (stroll)");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->kind, 8);
  EXPECT_EQ(second->number, 5);
  Tap(second, Point{10, 10});
  EXPECT_TRUE(Holds(Runs(), u"a stroll"));
}

TEST_F(LookupEntryTest, AMatchListStopsWhenItsBoxIsFull) {
  std::vector<Word> many;
  for (int i = 0; i < 1000; ++i) many.push_back({"walk", "sense " + std::to_string(i), false, false, -1, {}});
  Install(kEnglish, Dictionary("Many Senses", many).bytes);
  Start();
  LookUp(u"walk");
  const std::vector<std::u16string> runs = Runs();
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0], String(5101));
  EXPECT_LT(runs.size(), many.size() + 1);
}

TEST_F(LookupEntryTest, TwoDictionariesGiveCountsAndATapShowsThatDictionarysMatches) {
  Install(kEnglish, Dictionary("English Words", EnglishWords()).bytes);
  Install(u"\\eBooks\\more.corv", Dictionary("More Words", {{"walk", "a path", false, false, -1, {}},
                                                            {"walk", "a pace", false, false, -1, {}},
                                                            {"walk", "a beat", false, false, -1, {}}})
                                      .bytes);
  Start();
  LookUp(u"walk");
  std::vector<std::u16string> runs = Runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0], String(5100));
  EXPECT_TRUE(Holds(runs, u"English Words (2)"));
  EXPECT_TRUE(Holds(runs, u"More Words (3)"));
  LinkAction* more = LinkOfRun(u"More Words (3)");
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->kind, LinkAction::kRangeList);
  EXPECT_EQ(more->number, 3);
  Tap(more, Point{70, 90});
  runs = Runs();
  ASSERT_GE(runs.size(), 4u);
  EXPECT_EQ(runs[0], String(5101));
  EXPECT_EQ(runs[1], u"\n  walk");
  EXPECT_EQ(runs[3], u"\n  walk");
  ASSERT_NE(OpenTip(), nullptr);
  EXPECT_EQ(OpenTip()->AnchorPoint().x, 70);
  EXPECT_EQ(OpenTip()->AnchorPoint().y, 90);
  // The lines are that dictionary's entries.
  Tap(LinkOfRun(u"walk"), Point{1, 1});
  EXPECT_TRUE(Holds(Runs(), u"a path"));
}

TEST_F(LookupEntryTest, TheIndexWidgetsInflectionFallBackShowsTheMatchList) {
  const BuiltDictionary dictionary = Dictionary("English Words", EnglishWords());
  Install(kEnglish, dictionary.bytes);
  Start();
  ASSERT_TRUE(frame->view->OpenAddress(Wide(kEnglish), nullptr));
  devtest::PumpMessages();
  ASSERT_EQ(ShownPath(), kEnglish);
  const std::string fragment = "$qvrindex&" + std::to_string(dictionary.table) + "&show";
  bool repaint = false;
  ASSERT_TRUE(view->OpenFragment(SharedWideString(std::u16string(fragment.begin(), fragment.end()).c_str()), false,
                                 &repaint, false));
  devtest::PumpMessages();
  PageElement* element = view->GetDocumentElement();
  ASSERT_NE(element, nullptr);
  ASSERT_EQ(element->GetKind(), 2);
  auto* widget = static_cast<IndexWidgetImpl*>(element);
  widget->SetModes(false, IndexWidgetImpl::kInflectionFallback);
  widget->RunFallbacks(SharedWideString(u"walk"));
  devtest::PumpMessages();
  const std::vector<std::u16string> runs = Runs();
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(runs[0], String(5101));
  EXPECT_EQ(runs[1], u"\n  walk (hike, stroll)");
  EXPECT_EQ(runs[2], u"\n  walk (stroll)");
  EXPECT_FALSE(Holds(runs, String(kStringManualSearch)));
  // Choosing a line runs the page's record-set call on that entry.
  LinkAction* first = LinkOfRun(u"walk (hike");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->number, 4);
  Tap(first, Point{1, 1});
  EXPECT_EQ(OpenTip(), nullptr);
  EXPECT_EQ(RunScript(u"return __global_recordset.orth;"), u"walk");
}

TEST_F(LookupEntryTest, TheSelectionsLanguagesGoWithTheLastWord) {
  Start();
  ViewApplication* link = view->GetApplication();
  ASSERT_NE(link, nullptr);
  link->OnSelectionMade(view, 3, 3, SharedWideString(u"went"), 0x0409, 0x040C, Point{20, 40});
  CloseTips();
  SharedWideString word;
  uint32_t language = 0;
  ASSERT_TRUE(link->GetSelectedWord(&word, &language));
  EXPECT_EQ(Plain(word), u"went");
  EXPECT_EQ(language, 0x0409u);
}

}  // namespace

}  // namespace lookup_entry_test
