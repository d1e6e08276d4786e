// The CJK look-up: Japanese dictionaries whose readings table (the
// look-up-key table) leads to their entries. A single character grows along
// the text that follows it while the longer word has entries of its own, to
// at most 10 characters, each entry once; approximate results (readings that
// only begin with the word's ideographs) stand only when nothing exact was
// found, in any dictionary. Through command 45 on the program's window set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/controller/lookup_dictionary.h"
#include "platform/input/virtual_keys.h"
#include "platform/testing/input.h"
#include "tests/app/controller/lookup_window_fixture.h"

namespace {

using lookuptest::FixtureDictionary;
using lookuptest::Plain;
using Candidate = ApplicationController::LookupCandidate;

constexpr const char16_t* kKanjiPath = u"\\eBooks\\kanji.corv";
constexpr const char16_t* kChain = u"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341\u767E\u5343";

// 日 sun, 日本 Japan, 日本語 Japanese, 日本人形 doll, 本 book; 日本人 is only
// a reading, of 日本. And every beginning of 一二三四五六七八九十百, 1 to 11
// characters.
FixtureDictionary Kanji() {
  FixtureDictionary d;
  d.title = "Kanji";
  d.language = 0x11;
  d.entries = {{u"\u65E5", "sun", {}},
               {u"\u65E5\u672C", "Japan", {}},
               {u"\u65E5\u672C\u8A9E", "Japanese", {}},
               {u"\u65E5\u672C\u4EBA\u5F62", "doll", {}},
               {u"\u672C", "book", {}}};
  const std::u16string chain(kChain);
  for (size_t n = 1; n <= 11; ++n) d.entries.push_back({chain.substr(0, n), "n" + std::to_string(n), {}});
  d.readings = {{u"\u65E5\u672C\u4EBA", {u"\u65E5\u672C"}, {}}};
  return d;
}

// 食べる "to eat", reached from 食べた by a reading (exact) or, without that
// reading, only as a reading that begins with 食 (approximate).
FixtureDictionary Eat(const std::string& title, bool exact) {
  FixtureDictionary d;
  d.title = title;
  d.language = 0x11;
  d.entries = {{u"\u98DF\u3079\u308B", "to eat in " + title, {}}};
  d.readings = {{u"\u98DF\u3079\u308B", {u"\u98DF\u3079\u308B"}, {}}};
  if (exact) d.readings.push_back({u"\u98DF\u3079\u305F", {u"\u98DF\u3079\u308B"}, {}});
  return d;
}

class LookupCjkTest : public lookuptest::LookupWindowTest {
 protected:
  // The labels of what the character grown along the text finds.
  std::vector<std::u16string> Grow(const std::u16string& word, const std::u16string& text) {
    Candidate candidates[1];
    candidates[0].path = SharedWideString(kKanjiPath);
    controller->LookUpIdeographs(candidates, 1, SharedWideString(word.c_str()), SharedWideString(text.c_str()));
    std::vector<std::u16string> labels;
    EXPECT_TRUE(candidates[0].opened);
    EXPECT_TRUE(candidates[0].cjk);
    EXPECT_EQ(candidates[0].results.Count(), candidates[0].ranges.Count());
    for (uint32_t k = 0; k < candidates[0].results.Count(); ++k) {
      SharedWideString label;
      candidates[0].table->GetLabel(*candidates[0].results.At(k), &label);
      labels.push_back(Plain(label));
    }
    return labels;
  }
};

TEST_F(LookupCjkTest, ACharacterGrowsWhileTheLongerWordIsKnownToTenCharactersEachEntryOnce) {
  Install(kKanjiPath, Kanji());
  Start();
  const std::u16string chain(kChain);
  std::vector<std::u16string> tenFirst;
  for (size_t n = 1; n <= 10; ++n) tenFirst.push_back(chain.substr(0, n));
  struct Case {
    const char* name;
    std::u16string word;
    std::u16string text;
    std::vector<std::u16string> labels;
  } cases[] = {
      {"grows to the longest known word", u"\u65E5", u"\u65E5\u672C\u8A9E\u3067\u3059",
       {u"\u65E5", u"\u65E5\u672C", u"\u65E5\u672C\u8A9E"}},
      // 日本人 is known (its reading leads to 日本 again, dropped): the word
      // grows on to 日本人形.
      {"grows past a duplicate", u"\u65E5", u"\u65E5\u672C\u4EBA\u5F62\u3067\u3059",
       {u"\u65E5", u"\u65E5\u672C", u"\u65E5\u672C\u4EBA\u5F62"}},
      {"stops at an unknown longer word", u"\u672C", u"\u672C\u65E5\u672C", {u"\u672C"}},
      {"no text: the character alone", u"\u65E5", u"", {u"\u65E5"}},
      {"text not beginning with the character", u"\u65E5", u"\u672C\u65E5", {u"\u65E5"}},
      {"never beyond ten characters", u"\u4E00", chain, tenFirst},
  };
  for (const Case& c : cases) EXPECT_EQ(Grow(c.word, c.text), c.labels) << c.name;
}

TEST(LookupApproximateResults, DroppedOnlyBesideExactOnes) {
  auto range = [](int32_t entry, bool approximate) {
    TextRangeRef r;
    r.start = 1;
    r.end = entry;
    r.count = approximate ? 0 : 1;
    r.flagA = approximate ? 0 : 1;
    return r;
  };
  struct Case {
    const char* name;
    // Per dictionary: CJK or not, and its results (entry, approximate).
    std::vector<std::pair<bool, std::vector<std::pair<int32_t, bool>>>> dictionaries;
    std::vector<std::vector<int32_t>> kept;
  } cases[] = {
      {"only approximate: kept", {{true, {{1, true}, {2, true}}}}, {{1, 2}}},
      {"exact in one, approximate in another", {{true, {{1, false}}}, {true, {{5, true}}}}, {{1}, {}}},
      {"exact and approximate in one", {{true, {{1, true}, {2, false}, {3, true}}}}, {{2}}},
      // A result of a dictionary that is not CJK is exact, whatever its flags.
      {"a non-CJK result is exact", {{false, {{4, true}}}, {true, {{5, true}}}}, {{4}, {}}},
      {"nothing approximate", {{true, {{1, false}}}, {false, {{2, false}}}}, {{1}, {2}}},
  };
  for (const Case& c : cases) {
    std::vector<Candidate> candidates(c.dictionaries.size());
    for (size_t i = 0; i < c.dictionaries.size(); ++i) {
      candidates[i].cjk = c.dictionaries[i].first;
      for (const auto& [entry, approximate] : c.dictionaries[i].second) {
        ASSERT_TRUE(candidates[i].AddResult(range(entry, approximate)));
      }
    }
    ApplicationController::DropApproximateResults(candidates.data(), static_cast<uint32_t>(candidates.size()));
    for (size_t i = 0; i < candidates.size(); ++i) {
      std::vector<int32_t> entries;
      ASSERT_EQ(candidates[i].results.Count(), candidates[i].ranges.Count()) << c.name;
      for (uint32_t k = 0; k < candidates[i].results.Count(); ++k) {
        EXPECT_EQ(candidates[i].results.At(k)->entry, candidates[i].ranges.At(k)->end) << c.name;
        entries.push_back(candidates[i].results.At(k)->entry);
      }
      EXPECT_EQ(entries, c.kept[i]) << c.name << " dictionary " << i;
    }
  }
}

TEST_F(LookupCjkTest, CommandLookUpGoesThroughTheReadingsAndKeepsTheExactResult) {
  Install(u"\\eBooks\\exact.corv", Eat("Exact", true));
  Install(u"\\eBooks\\approximate.corv", Eat("Approximate", false));
  Install(kKanjiPath, Kanji());
  Start();

  // 食べた: a reading of the first dictionary; the second knows only a
  // reading that begins with 食, which is dropped beside the exact one.
  LookUp(u"\u98DF\u3079\u305F");
  std::vector<std::u16string> runs = Runs();
  EXPECT_TRUE(Holds(runs, u"to eat in Exact"));
  EXPECT_FALSE(Holds(runs, u"to eat in Approximate"));
  EXPECT_FALSE(Holds(runs, String(5100)));
  CloseTips();

  // 食べ: nothing exact anywhere, so both approximate results stand, one in
  // each dictionary.
  LookUp(u"\u98DF\u3079");
  runs = Runs();
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs[0], String(5100));
  // (The exact dictionary reaches its entry from both its readings.)
  EXPECT_TRUE(Holds(runs, u"Exact ("));
  EXPECT_TRUE(Holds(runs, u"Approximate (1)"));
  CloseTips();

  // A single character without a selection to grow along: its own entry.
  LookUp(u"\u672C");
  runs = Runs();
  EXPECT_TRUE(Holds(runs, u"book"));
  EXPECT_EQ(runs.empty() ? u"" : runs.back(), u"Kanji");
}

TEST_F(LookupCjkTest, AnApproximateResultAloneIsShown) {
  Install(u"\\eBooks\\approximate.corv", Eat("Approximate", false));
  Start();
  LookUp(u"\u98DF\u3079\u305F");
  EXPECT_TRUE(Holds(Runs(), u"to eat in Approximate"));
}

// A reading that also names entries past the table (a damaged dictionary)
// leads only to the entry the table has: one result, shown as its tip.
TEST_F(LookupCjkTest, ReadingsNamingEntriesPastTheTableGiveNothingMore) {
  FixtureDictionary damaged = Eat("Damaged", false);
  damaged.readings.push_back({u"\u98DF\u3079\u305F", {u"\u98DF\u3079\u308B"}, {1, 57, 0x7FFFFFFF}});
  Install(u"\\eBooks\\damaged.corv", damaged);
  Start();
  LookUp(u"\u98DF\u3079\u305F");
  const std::vector<std::u16string> runs = Runs();
  EXPECT_TRUE(Holds(runs, u"to eat in Damaged"));
  EXPECT_FALSE(Holds(runs, String(5101)));
}

// The real view's selection: selection mode puts the first character of
// the page under the selection, and the look-up grows it along the text the
// view extends it by (日本語です。): 日, 日本 and 日本語 are all shown.
TEST_F(LookupCjkTest, TheSelectedCharacterGrowsAlongThePageText) {
  WriteReadingBook(u"<html><body><p>\u65E5\u672C\u8A9E\u3067\u3059\u3002\u672C</p></body></html>");
  Install(kKanjiPath, Kanji());
  Start();
  controller->ExecuteCommand(CommandId::kStartSelection, false);
  devtest::PumpMessages();
  SharedWideString selected;
  ASSERT_TRUE(frame->view->GetSelectedText(&selected));
  ASSERT_EQ(Plain(selected), u"\u65E5");
  CloseTips();
  controller->ExecuteCommand(CommandId::kLookup, false);
  devtest::PumpMessages();
  const std::vector<std::u16string> runs = Runs();
  EXPECT_EQ(runs, (std::vector<std::u16string>{String(5101), u"\n  \u65E5", u"\n  \u65E5\u672C",
                                               u"\n  \u65E5\u672C\u8A9E", u"\n", u"manual search"}));
}

}  // namespace
