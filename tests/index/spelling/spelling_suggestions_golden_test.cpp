// The whole suggestion lists of 1,000 misspellings over an English
// dictionary (50,000 words of Debian's wamerican-huge list with phonetic
// keys and n-gram lists), compared with the lists written down when the
// look-up was made faster (it gave the lists of the slower walk before it):
// every change to the candidate walk must leave each list, its entries,
// scores and order, exactly as it was. TESSALYN_WRITE_GOLDEN=1
// writes the file anew (only for a deliberate change of behaviour).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "index/spelling/spelling_lookup.h"
#include "index/tables/index_table.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/english_spelling_dictionary.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace spelling_suggestions_golden_test {

namespace {

constexpr uint32_t kWords = 50000;
constexpr uint32_t kMisspellings = 1000;
// 15,000 of the benchmark's 200,000 words, scaled to this dictionary.
constexpr uint32_t kMaxListValues = 3750;
// The misspellings' draw (the benchmark's is 1).
constexpr uint32_t kMisspellingSeed = 5;

const char* GoldenPath() { return TESSALYN_SOURCE_DIR "/tests/index/spelling/data/english_suggestions.txt"; }

// Bytes outside printable ASCII (and the separators) as \xNN.
std::string Escaped(const uint8_t* bytes, uint32_t length) {
  std::string out;
  for (uint32_t i = 0; i < length; ++i) {
    const uint8_t c = bytes[i];
    if (c < 0x21 || c > 0x7E || c == '\\' || c == ':') {
      char hex[8];
      std::snprintf(hex, sizeof(hex), "\\x%02X", c);
      out += hex;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// One line per word: the word, its answer, then each suggestion as
// label:entry:score, best first.
std::string Line(IndexTable* table, const std::string& word, int32_t answer, const SegmentedArray& results) {
  std::ostringstream line;
  line << Escaped(reinterpret_cast<const uint8_t*>(word.data()), static_cast<uint32_t>(word.size())) << ' ' << answer;
  for (uint32_t i = 0; i < results.count; ++i) {
    const SpellingSuggestion& s = SuggestionAt(results, i);
    const uint8_t* label = nullptr;
    uint32_t length = 0;
    std::string text = "?";
    if (table->GetLabelData(s.entry.record, s.entry.entry, &label, &length)) text = Escaped(label, length);
    line << ' ' << text << ':' << table->GetEntryNumber(s.entry) << ':' << s.score;
  }
  return line.str();
}

TEST(SpellingSuggestionsGolden, ThousandMisspellingsGiveTheListsTheyGaveBefore) {
  const std::vector<std::string> words = testbuild::EnglishWords(kWords);
  ASSERT_EQ(words.size(), kWords) << "Debian's wamerican-huge is needed: " << testbuild::kEnglishWordList;
  testbuild::EnglishSpellingDictionary d =
      testbuild::OpenEnglishSpellingDictionary(words, 4, u"\\english.corv", kMaxListValues, testbuild::kOpenStream);
  ASSERT_TRUE(d.table);
  const std::vector<std::string> misspellings = testbuild::EnglishMisspellings(words, kMisspellings, kMisspellingSeed);
  std::vector<std::string> lines;
  SegmentedArray results;
  InitSpellingResults(&results);
  for (const std::string& w : misspellings) {
    const int32_t answer = LookupWord(d.table.Get(), reinterpret_cast<const uint8_t*>(w.data()),
                                      static_cast<uint32_t>(w.size()), &results, 6, true);
    lines.push_back(Line(d.table.Get(), w, answer, results));
  }
  const char* write = std::getenv("TESSALYN_WRITE_GOLDEN");
  if (write != nullptr && std::string(write) == "1") {
    std::ofstream out(GoldenPath(), std::ios::binary);
    for (const std::string& l : lines) out << l << '\n';
    ASSERT_TRUE(out.good());
    return;
  }
  std::ifstream in(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(in.good()) << GoldenPath();
  std::vector<std::string> expected;
  for (std::string l; std::getline(in, l);) expected.push_back(l);
  ASSERT_EQ(expected.size(), lines.size());
  uint32_t differing = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == expected[i]) continue;
    if (++differing <= 10) ADD_FAILURE() << "word " << i << "\n  expected: " << expected[i] << "\n  got:      " << lines[i];
  }
  EXPECT_EQ(differing, 0u);
}

}  // namespace

}  // namespace spelling_suggestions_golden_test
