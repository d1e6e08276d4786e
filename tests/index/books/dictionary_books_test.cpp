// The fixture dictionaries read back through the reader's own index code:
// the tables their descriptors name, the words each finds, the values the
// look-up tips read (tag 8 or 6 ranges of the book's text, tag 1), the
// record-field template, the readings of the Japanese one (exact and
// approximate matches), and the damaged copy refused at opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index/tables/index_entry_reader.h"
#include "index/templates/entry_formatter.h"
#include "index/words/word_entries.h"
#include "index/words/word_search.h"
#include "tests/index/index_test_books.h"
#include "tests/support/dictionary_books.h"

namespace {

using namespace indextest;
using testbuild::DictionaryBook;

std::u16string Plain(const SharedWideString& text) {
  return text.length == 0 ? std::u16string() : std::u16string(text.Chars(), text.length);
}

// The entry numbers the default table gives a word.
std::vector<int32_t> Search(IndexTable* table, const std::u16string& word) {
  IndexRefList found;
  SearchText(table, word.data(), static_cast<uint32_t>(word.size()), &found, WordSearchFlags());
  std::vector<int32_t> numbers;
  for (uint32_t i = 0; i < found.Count(); ++i) numbers.push_back(table->GetEntryNumber(*found.At(i)));
  return numbers;
}

// The values of one tag of an entry; empty when it has none.
std::vector<uint32_t> TagValues(IndexTable* table, int32_t entry, uint32_t tag) {
  IndexEntryReader reader;
  std::vector<uint32_t> values;
  uint32_t span = 0, perItem = 0, v = 0;
  if (!reader.Init(table) || reader.Attach(table->MakeEntryRef(entry)) != 0 || reader.SeekTag(tag, &span, &perItem) != 0)
    return values;
  while (reader.ReadValues(&v, 1, true) == 0) values.push_back(v);
  return values;
}

std::string TextAt(const DictionaryBook& d, uint32_t start, uint32_t length) { return d.text.substr(start, length); }

TEST(DictionaryBooks, TheEnglishDictionaryFindsItsWordsAndPointsIntoItsText) {
  const DictionaryBook d = testbuild::EnglishDictionary();
  IndexBook book = OpenIndexBook(d.Bytes());
  ASSERT_TRUE(book.source);
  IndexTablePtr main = book.Table(u"special_table=default");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->GetHeaderRecordNumber(), static_cast<int32_t>(d.defaultHeader));
  EXPECT_EQ(main->GetTotalEntries(), testbuild::englishdict::kEntryCount);
  // The naming table names the default table "words".
  IndexTablePtr words = book.Table(u"table=words");
  ASSERT_TRUE(words);
  EXPECT_EQ(words->GetHeaderRecordNumber(), static_cast<int32_t>(d.defaultHeader));
  EXPECT_FALSE(book.Table(u"special_table=lookup_key"));
  uint32_t input = 0, output = 0;
  ASSERT_TRUE(book.Fake()->GetDocument()->GetDictionaryLanguages(&input, &output));
  EXPECT_EQ(input & 0x3FF, 9u);
  EXPECT_EQ(output & 0x3FF, 9u);

  using namespace testbuild::englishdict;
  struct Case {
    std::u16string word;
    std::vector<int32_t> entries;
  } cases[] = {{u"pen", {kPen}}, {u"Walk", {kWalkVerb, kWalkNoun}}, {u"went", {kWent}}, {u"xyzzy", {}}};
  for (const Case& c : cases) EXPECT_EQ(Search(main.Get(), c.word), c.entries) << std::string(c.word.begin(), c.word.end());

  // "pen": one tag 8 range, no tag 6; "went": two tag 6 ranges, the first
  // at its tag 1 position.
  std::vector<uint32_t> pen = TagValues(main.Get(), kPen, 8);
  ASSERT_EQ(pen.size(), 2u);
  EXPECT_EQ(TextAt(d, pen[0], pen[1]), "<p><b>pen</b> <i>noun</i> A tool for writing with ink.</p>");
  EXPECT_TRUE(TagValues(main.Get(), kPen, 6).empty());
  std::vector<uint32_t> went = TagValues(main.Get(), kWent, 6);
  ASSERT_EQ(went.size(), 4u);
  EXPECT_EQ(TextAt(d, went[0], 14), "<p><b>went</b>");
  EXPECT_EQ(TextAt(d, went[2], went[3]), "<p>She went home before the rain.</p>");
  EXPECT_EQ(TagValues(main.Get(), kWent, 1), std::vector<uint32_t>{went[0]});
  EXPECT_TRUE(TagValues(main.Get(), kWent, 8).empty());
  EXPECT_EQ(testbuild::TextPosition(d, "<p><b>went"), went[0]);
}

TEST(DictionaryBooks, TheTemplateShowsTheHeadwordWithItsHomographAndPartOfSpeech) {
  const DictionaryBook d = testbuild::EnglishDictionary();
  IndexBook book = OpenIndexBook(d.Bytes());
  IndexTablePtr main = book.Table(u"special_table=default");
  IndexTablePtr naming = book.Table(u"special_table=naming");
  ASSERT_TRUE(main && naming);
  EntryFormatter formatter;
  formatter.Bind(main.Get(), naming.Get());
  using namespace testbuild::englishdict;
  struct Case {
    int32_t entry;
    std::u16string line;
  } cases[] = {{kPen, u"pen (noun)"}, {kWalkVerb, u"walk\u00B9 (verb)"}, {kWalkNoun, u"walk\u00B2 (noun)"},
               {kWent, u"went (verb)"}};
  for (const Case& c : cases) {
    SharedWideString line;
    ASSERT_TRUE(formatter.FormatEntry(&line, main->MakeEntryRef(c.entry), nullptr, 0));
    EXPECT_EQ(Plain(line), c.line);
  }
  // One template for every entry: compiled once.
  EXPECT_EQ(formatter.Compilations(), 1u);
}

TEST(DictionaryBooks, TheBilingualDictionaryTranslatesIntoFrench) {
  const DictionaryBook d = testbuild::EnglishFrenchDictionary();
  IndexBook book = OpenIndexBook(d.Bytes());
  IndexTablePtr main = book.Table(u"special_table=default");
  ASSERT_TRUE(main);
  uint32_t input = 0, output = 0;
  ASSERT_TRUE(book.Fake()->GetDocument()->GetDictionaryLanguages(&input, &output));
  EXPECT_EQ(input & 0x3FF, 9u);
  EXPECT_EQ(output & 0x3FF, 12u);
  EXPECT_EQ(Search(main.Get(), u"walk").size(), 1u);
  EXPECT_EQ(Search(main.Get(), u"went").size(), 1u);
  const std::vector<uint32_t> went = TagValues(main.Get(), Search(main.Get(), u"went")[0], 6);
  ASSERT_EQ(went.size(), 2u);
  EXPECT_NE(TextAt(d, went[0], went[1]).find("pass\xC3\xA9"), std::string::npos);
}

TEST(DictionaryBooks, TheJapaneseReadingsGiveExactAndApproximateMatches) {
  const DictionaryBook d = testbuild::JapaneseDictionary();
  IndexBook book = OpenIndexBook(d.Bytes());
  IndexTablePtr main = book.Table(u"special_table=default");
  IndexTablePtr yomi = book.Table(u"special_table=lookup_key");
  IndexTablePtr naming = book.Table(u"special_table=naming");
  ASSERT_TRUE(main && yomi && naming);
  EXPECT_EQ(yomi->GetHeaderRecordNumber(), static_cast<int32_t>(d.lookupKeyHeader));
  EXPECT_EQ(main->GetLanguage() & 0x3FF, 17u);
  EXPECT_EQ(main->GetTotalEntries(), testbuild::japanesedict::kEntryCount);

  using namespace testbuild::japanesedict;
  // The keys decode back to the headwords, in key order.
  const std::u16string headwords[] = {u"\u65E5", u"\u65E5\u672C", u"\u65E5\u672C\u8A9E", u"\u898B\u308B",
                                      u"\u98DF\u3079\u308B", u"\u98DF\u4E8B"};
  for (int32_t i = 0; i < static_cast<int32_t>(kEntryCount); ++i) {
    SharedWideString label;
    ASSERT_TRUE(main->GetLabel(main->MakeEntryRef(i), &label));
    EXPECT_EQ(Plain(label), headwords[i]);
  }

  struct Found {
    std::vector<int32_t> entries;
    std::vector<int> exact;  // flag a of each match
  };
  auto find = [&](const std::u16string& word, bool cjk) {
    yomi->AddRef();
    naming->AddRef();
    TextRangeList list;
    bool found = false;
    FindWordEntries(main.Get(), word.data(), static_cast<uint32_t>(word.size()), &list, yomi.Get(), naming.Get(), 3,
                    &found, cjk);
    Found f;
    for (uint32_t i = 0; i < list.Count(); ++i) {
      f.entries.push_back(main->GetEntryNumber({list[i].start, list[i].end}));
      f.exact.push_back(list[i].flagA);
    }
    return f;
  };
  struct Case {
    std::u16string word;
    std::vector<int32_t> entries;
    std::vector<int> exact;
  } cases[] = {
      {u"\u65E5\u672C", {kNihon}, {1}},                                   // a key itself
      {u"\u306B\u3063\u307D\u3093", {kNihon}, {1}},                       // a reading
      {u"\u98DF\u3079\u305F", {kTaberu}, {1}},                            // an inflected form
      {u"\u304A\u3044\u3057\u3044", {}, {}},                              // no ideograph, no reading
  };
  for (const Case& c : cases) {
    const Found f = find(c.word, true);
    EXPECT_EQ(f.entries, c.entries);
    EXPECT_EQ(f.exact, c.exact);
  }
}

// "食べます" is no key and no reading: cut after its ideograph, the readings
// that begin with 食 and hold no second ideograph ("食べた", "食べない", not
// "食事する") give 食べる twice, flagged approximate.
// The prefix is compared over as many codes as it holds (two bytes each
// here), not as many as its bytes, or no longer reading would equal it.
TEST(DictionaryBooks, TheJapaneseIdeographAloneGivesApproximateMatches) {
  const DictionaryBook d = testbuild::JapaneseDictionary();
  IndexBook book = OpenIndexBook(d.Bytes());
  IndexTablePtr main = book.Table(u"special_table=default");
  IndexTablePtr yomi = book.Table(u"special_table=lookup_key");
  IndexTablePtr naming = book.Table(u"special_table=naming");
  ASSERT_TRUE(main && yomi && naming);
  const std::u16string word = u"\u98DF\u3079\u307E\u3059";
  for (bool cjk : {true, false}) {
    yomi->AddRef();
    naming->AddRef();
    TextRangeList list;
    bool found = false;
    FindWordEntries(main.Get(), word.data(), static_cast<uint32_t>(word.size()), &list, yomi.Get(), naming.Get(), 3,
                    &found, cjk);
    if (!cjk) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_EQ(list.Count(), 2u);
    for (uint32_t i = 0; i < list.Count(); ++i) {
      EXPECT_EQ(main->GetEntryNumber({list[i].start, list[i].end}), testbuild::japanesedict::kTaberu);
      EXPECT_EQ(list[i].flagA, 0);
    }
  }
}

TEST(DictionaryBooks, TheDamagedCopyDoesNotOpen) {
  EXPECT_EQ(testbuild::OpenBookBytes(testbuild::DamagedDictionaryBytes(), 65002, testbuild::kOpenStream, nullptr, u"\\damaged.corv")
                .error,
            8);
  // The sound dictionary it was copied from opens.
  EXPECT_EQ(testbuild::OpenBookBytes(testbuild::EnglishDictionary().Bytes(), 65002, testbuild::kOpenStream, nullptr, u"\\sound.corv")
                .error,
            0);
}

}  // namespace
