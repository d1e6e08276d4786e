// The index widget over its own small books: a query with one parameter
// node and its header template across the two levels; scrolling a list
// longer than a page; Hangul and kana headwords; rows marked with an icon.
#include "index/query/index_query_result.h"
#include "platform/testing/windows.h"
#include "tests/elements/index/index_widget_fixture.h"

namespace indexwidgettest {
namespace {

using testbuild::IndexEntry;
using testbuild::IndexRecipe;

// "words" lists five words; "gram" (a table with extra records, opened
// through the naming table) lists under tag 45 which words are nouns and
// which are verbs, so "gram = ?" is a query with one parameter node.
std::vector<uint8_t> WordsAndGramBook() {
  std::vector<testbuild::DictionaryWord> words;
  for (const char* w : {"ant", "bee", "cab", "cat", "dog"}) words.push_back({w, "d"});
  IndexRecipe main = testbuild::DictionaryIndex(words);
  main.name = Bytes("words");
  IndexRecipe gram;
  IndexEntry noun;
  noun.label = Bytes("noun");
  noun.values[45] = {0, 1, 3};
  IndexEntry verb;
  verb.label = Bytes("verb");
  verb.values[45] = {2, 4};
  gram.entries = {noun, verb};
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("<p>Words.</p>", 1252);
  recipe.resourceRecords = 2;
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  const uint32_t base = testbuild::BookRecordBase(built);
  const uint32_t h = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(main), 0);
  const uint32_t g = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(gram), -1);
  IndexRecipe naming;
  naming.valuesPerItem[6] = 2;
  IndexEntry gramName;
  gramName.label = Bytes("gram");
  gramName.values[2] = {g - base};
  gramName.values[6] = {h - base, 45};
  IndexEntry wordsName;
  wordsName.label = Bytes("words");
  wordsName.values[1] = {h - base};
  naming.entries = {gramName, wordsName};
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(naming), 7);
  return built.Bytes();
}

// A book whose main index holds the given labels, in order.
std::vector<uint8_t> BookOfLabels(const IndexRecipe& recipe, uint32_t* record = nullptr) {
  testbuild::BookRecipe book;
  book.text = testbuild::EncodeBookText("<p>Labels.</p>", 1252);
  book.resourceRecords = 2;
  testbuild::BuiltBook built = testbuild::BuildBook(book);
  const uint32_t header = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(recipe), 0);
  if (record != nullptr) *record = header;
  return built.Bytes();
}

std::u16string Url(const std::string& text) {
  std::u16string out;
  for (char c : text) {
    if (c == ' ') out += u"%20";
    else if (c == '=') out += u"%3D";
    else if (c == '?') out += u"%3F";
    else if (c == '$') out += u"%24";
    else if (c == '%') out += u"%25";
    else out += static_cast<char16_t>(c);
  }
  return out;
}

class IndexWidgetLevelsTest : public IndexWidgetTest {
 protected:
  std::vector<std::u16string> Header() {
    std::vector<std::u16string> runs;
    for (uint32_t i = 0; i < Widget()->HeaderBox().RunCount(); ++i) {
      runs.push_back(S(Widget()->HeaderBox().RunText(i)) +
                     (Widget()->HeaderBox().RunStyle(i) & 0x3 ? u"/1" : u""));
    }
    return runs;
  }
};

TEST_F(IndexWidgetLevelsTest, AParameterNodeGivesTwoLevelsAndTheTemplateNamesTheChoice) {
  ASSERT_TRUE(OpenBook(u"\\gram.prc", WordsAndGramBook()));
  ASSERT_TRUE(Fragment(u"$qvrsql&0&0&" + Url("select * from words where gram = ?")));
  IndexWidgetImpl* widget = Widget();
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->IsResultSetMode());
  EXPECT_EQ(widget->LevelCount(), 2) << "levels 0 and 1";
  EXPECT_EQ(widget->CurrentLevel(), 0);
  widget->SetEntryTemplate(W(u"A%%%B%1"));
  widget->Refresh();
  harness.Paint();
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"noun", u"verb"})) << "level 0 lists the linked table";
  EXPECT_EQ(Header(), (std::vector<std::u16string>{u"A"}));

  Type(u"verb");
  ASSERT_EQ(widget->Current().selected, 0);
  Key(23);
  ASSERT_EQ(widget->CurrentLevel(), 1);
  harness.Paint();
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"cab", u"dog"})) << "the words the chosen entry lists";
  EXPECT_EQ(Header(), (std::vector<std::u16string>{u"B", u"verb/1"}));

  widget->ExecuteCommand(23, 0);
  EXPECT_EQ(widget->CurrentLevel(), 0);
  harness.Paint();
  EXPECT_EQ(Header(), (std::vector<std::u16string>{u"A"}));
  EXPECT_EQ(S(widget->Current().label), u"verb") << "level 0 as it was left";
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"verb"}));

  // The other choice lists its own words.
  devtest::AdvanceTimeAndPump(1500);
  Type(u"noun");
  Key(23);
  ASSERT_EQ(widget->CurrentLevel(), 1);
  harness.Paint();
  EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"ant", u"bee", u"cat"}));
  EXPECT_EQ(Header(), (std::vector<std::u16string>{u"B", u"noun/1"}));
}

// Which lines show ink left of their text, where the row icon stands.
std::vector<bool> RowsWithIcons(IndexWidgetImpl* widget, ViewHarness& harness) {
  std::vector<bool> rows;
  const std::vector<uint32_t> pixels = harness.Pixels();
  if (pixels.size() != static_cast<size_t>(harness.width * harness.height)) return rows;
  for (uint32_t i = 0; i < widget->LineCount(); ++i) {
    const IndexWidgetImpl::Line& line = widget->LineAt(i);
    bool inked = false;
    for (int32_t x = 0; x < line.rect.x && !inked; ++x) {
      for (int32_t y = line.rect.y; y < line.rect.y + line.rect.height && !inked; ++y) {
        inked = pixels[static_cast<size_t>(y * harness.width + x)] != 0xFFFFFFu;
      }
    }
    rows.push_back(inked);
  }
  return rows;
}

TEST_F(IndexWidgetLevelsTest, MarkedRowsShowTheIconAndMarkAllShowsItOnEvery) {
  std::vector<testbuild::DictionaryWord> words;
  for (const char* w : {"ant", "bee", "cab", "cat", "dog"}) words.push_back({w, "d"});
  uint32_t record = 0;
  ASSERT_TRUE(OpenBook(u"\\marks.prc", BookOfLabels(testbuild::DictionaryIndex(words), &record)));
  // "__qvr_bwhere" is the restricted intersection: every word is listed,
  // and the c-words are the ones it marks.
  const std::string query = "select * from '$tableid=" + std::to_string(record) +
                            "' as t where t like '%' __qvr_bwhere t like 'c%'";
  const struct {
    const char16_t* markAll;
    std::vector<bool> icons;
  } cases[] = {
      {u"1", {true, true, true, true, true}},
      {u"0", {false, false, true, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.markAll[0])));
    ASSERT_TRUE(Fragment(u"$qvrsql&224&" + std::u16string(c.markAll) + u"&" + Url(query) + u"&rs"));
    IndexWidgetImpl* widget = Widget();
    ASSERT_NE(widget, nullptr);
    harness.Paint();
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"ant", u"bee", u"cab", u"cat", u"dog"}));
    ASSERT_GT(widget->LineAt(0).rect.x, 4) << "the list is indented for the icons";
    EXPECT_EQ(RowsWithIcons(widget, harness), c.icons);
  }
}

TEST_F(IndexWidgetLevelsTest, ScrollingCodesAtTheEndsOfALongList) {
  IndexRecipe recipe;
  std::vector<std::u16string> labels;
  for (int i = 0; i < 80; ++i) {
    const std::string label = "w" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    labels.push_back(std::u16string(label.begin(), label.end()));
    IndexEntry entry;
    entry.label = Bytes(label);
    recipe.entries.push_back(entry);
  }
  ASSERT_TRUE(OpenBook(u"\\long.prc", BookOfLabels(recipe)));
  ASSERT_TRUE(Fragment(u"$qvrindex"));
  IndexWidgetImpl* widget = Widget();
  ASSERT_NE(widget, nullptr);
  const int32_t rows = widget->ListRect().height / widget->RowHeight();
  ASSERT_GT(rows, 4);
  ASSERT_LT(3 + 2 * rows, 76);
  ASSERT_EQ(static_cast<int32_t>(widget->LineCount()), rows);
  EXPECT_FALSE(widget->ShortPage());
  auto first = [&]() { return LineLabel(0); };
  auto selected = [&]() { return widget->Current().selected; };

  // 66 pages on and drops the selection; 67 pages back.
  Key(1035);
  ASSERT_EQ(selected(), 0);
  Key(11);
  EXPECT_EQ(first(), labels[rows]);
  EXPECT_EQ(selected(), -1);
  Key(12);
  EXPECT_EQ(first(), labels[0]);

  // 68/69 step one entry, 70/71 three, moving the selection with the lines.
  Key(1035);
  Key(1035);
  Key(1035);
  ASSERT_EQ(selected(), 2);
  Key(13);
  EXPECT_EQ(first(), labels[1]);
  EXPECT_EQ(selected(), 1);
  Key(15);
  EXPECT_EQ(first(), labels[4]);
  EXPECT_EQ(selected(), 0) << "not above the first line";
  Key(14);
  EXPECT_EQ(first(), labels[3]);
  EXPECT_EQ(selected(), 1);
  Key(16);
  EXPECT_EQ(first(), labels[0]);
  EXPECT_EQ(selected(), 4);
  Key(16);
  EXPECT_EQ(first(), labels[0]) << "nothing before the first entry";

  // 1038 on the first line scrolls one entry back and keeps it selected.
  Key(15);  // first line w03
  while (selected() > 0) Key(1036);
  ASSERT_EQ(selected(), 0);
  Key(1038);
  EXPECT_EQ(first(), labels[2]);
  EXPECT_EQ(selected(), 0);
  // 1037 on the last line scrolls one entry forward and selects the last.
  while (selected() < rows - 1) Key(1037);
  Key(1037);
  EXPECT_EQ(first(), labels[3]);
  EXPECT_EQ(selected(), rows - 1);
  // 1035 past the last line pages forward and selects the first line.
  Key(1035);
  EXPECT_EQ(first(), labels[3 + rows]);
  EXPECT_EQ(selected(), 0);
  // 1036 before the first line pages back and selects the last.
  Key(1036);
  EXPECT_EQ(first(), labels[3]);
  EXPECT_EQ(selected(), rows - 1);

  // At the end of the list the page is short: the forward codes do nothing.
  Type(u"w78");
  ASSERT_EQ(first(), u"w78");
  ASSERT_TRUE(widget->ShortPage());
  for (int32_t code : {11, 13, 15}) {
    Key(code);
    EXPECT_EQ(first(), u"w78") << code;
  }
  Key(14);
  EXPECT_EQ(first(), u"w77") << "the back codes still scroll";
}

TEST_F(IndexWidgetLevelsTest, HangulAndKanaHeadwordsAreListedAndSearched) {
  IndexRecipe recipe;
  recipe.codePage = 65002;
  // Kana and Hangul are outside the table's folded letters: labels and
  // keys hold their codes, in code order.
  recipe.characters = {u'-', u'a'};
  recipe.weights = {0, 1};
  const std::vector<std::u16string> words = {u"\u3042\u304B", u"\u304B\u3055", u"\u3055",
                                             u"\uAC00\uB098", u"\uB098", u"\uB2E4\uAC00"};
  for (const std::u16string& word : words) {
    IndexEntry entry;
    entry.label = testbuild::EncodeWideLabel(recipe, word);
    recipe.entries.push_back(entry);
  }
  ASSERT_TRUE(OpenBook(u"\\wide.prc", BookOfLabels(recipe)));
  ASSERT_TRUE(Fragment(u"$qvrindex"));
  IndexWidgetImpl* widget = Widget();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(Lines(), words);

  // Typing a Hangul syllable lists from the headword it starts. A
  // selection, and the kana look-ups, wait on the key search: for
  // characters outside the table it answers "not found" on a prefix.
  Type(u"\uB2E4");
  ASSERT_GT(widget->LineCount(), 0u);
  EXPECT_EQ(LineLabel(0), u"\uB2E4\uAC00");
  EXPECT_EQ(S(widget->Current().label), u"\uB2E4");
}

}  // namespace
}  // namespace indexwidgettest
