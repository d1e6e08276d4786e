// An index list comes back from its own address, in the real program
// (headless; a book of the project's index builder: a word table "words",
// a key table "letters" and a table naming them; the reading bar's Back and
// Forward buttons chosen in the settings file): each kind of list a page's
// link asks for (the words, the keys of a filtered search, the entries
// under a key, a query's result) is shown; Back shows the page again as it
// was, and Forward builds the list again from the address the view wrote
// for it, the same list on the screen.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace view3_index_fragments_program_test {
namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\indexed.corv";

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

void WriteIndexedBook(const std::string& html) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(html, 1252);
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  const uint32_t base = testbuild::BookRecordBase(built);
  std::vector<testbuild::DictionaryWord> words;
  for (const char* w : {"ant", "bee", "cab", "cat", "cot", "dog"}) words.push_back({w, "d"});
  const uint32_t wordsRecord =
      testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(testbuild::DictionaryIndex(words)), 0);
  const uint32_t lettersRecord = testbuild::AddIndexToBook(
      built, testbuild::BuildIndexRecords(testbuild::DictionaryIndex({{"a", "x"}, {"b", "x"}, {"c", "x"}})), -1);
  testbuild::IndexRecipe naming;
  naming.valuesPerItem[6] = 2;
  testbuild::IndexEntry letters;
  letters.label = Bytes("letters");
  letters.values[2] = {lettersRecord - base};
  letters.values[6] = {wordsRecord - base, 7};
  testbuild::IndexEntry wordsName;
  wordsName.label = Bytes("words");
  wordsName.values[1] = {wordsRecord - base};
  naming.entries = {letters, wordsName};
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(naming), 7);
  const std::vector<uint8_t> bytes = built.Bytes();
  WriteHostFile(kBook, std::string(bytes.begin(), bytes.end()));
}

const char kPage[] =
    "<html><body>"
    "<p><a href=\"x\" onclick=\"index_search('words')\">Words</a></p>"
    "<p><a href=\"x\" onclick=\"filtered_index_search('words','letters','','%key','','','set')\">Filtered</a></p>"
    "<p><a href=\"x\" onclick=\"cond_index_search('words','letters','b')\">Under b</a></p>"
    "<p><a href=\"x\" onclick=\"sql_search('select * from words where orth like \\'c%\\'')\">Query</a></p>"
    "<p>Some text of the page.</p></body></html>";

std::string Seen(const std::string& name) { return ShotLine(name + ".png"); }
std::string TapLine(int line) { return "tap 30 " + std::to_string(42 + 22 * line) + "\nsettle\n"; }

// The reading bar's Back and Forward buttons on 240x320 (Menu first).
const std::string kTapForward = "tap 52 306\nsettle\n";
const std::string kTapBack = "tap 64 306\nsettle\n";

}  // namespace

TEST(ViewIndexFragmentsProgram, EachKindOfListIsBuiltAgainFromItsAddress) {
  ASSERT_TRUE(PrepareRoot());
  SetProgressBar(false);
  WriteIndexedBook(kPage);
  SetToolbarButtons(0x1 | 0x8000);
  const char* kinds[] = {"words", "filtered", "under-a-key", "query"};
  std::string input = "settle\n" + Seen("page");
  for (size_t i = 0; i < std::size(kinds); ++i) {
    const std::string kind = kinds[i];
    input += TapLine(static_cast<int>(i)) + Seen(kind) + kTapBack + Seen(kind + "-back") + kTapForward +
             Seen(kind + "-forward") + kTapBack;
  }
  ASSERT_TRUE(Runs({kBook}, input + "quit\n"));

  const testpng::Picture page = Shot("page.png");
  ASSERT_GT(InkPixels(page, kPageTop, kPageBottom), 500);
  std::vector<testpng::Picture> lists;
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    const std::string name = kind;
    const testpng::Picture list = Shot(name + ".png");
    EXPECT_GT(DifferingPixels(page, list, kPageTop, kPageBottom), 500) << "no list shown";
    for (const testpng::Picture& other : lists)
      EXPECT_GT(DifferingPixels(other, list, kPageTop, kPageBottom), 50) << "the same list as an earlier kind";
    lists.push_back(list);
    EXPECT_EQ(DifferingPixels(page, Shot(name + "-back.png"), kPageTop, kPageBottom), 0) << "Back did not show the page";
    EXPECT_EQ(DifferingPixels(list, Shot(name + "-forward.png"), kPageTop, kPageBottom), 0)
        << "Forward did not build the same list again";
  }
}

}  // namespace view3_index_fragments_program_test
