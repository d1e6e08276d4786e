/*
 * Builds a book from the given HTML and appends three indexes to it: a dictionary of six words, a
 * key table whose tag-7 values are entry numbers in that dictionary, and a naming table that
 * points at both. The naming table goes last because it needs the record numbers that the first
 * two AddIndexToBook calls return.
 */
#include "tests/support/indexed_words_book.h"

#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace testbuild {

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::vector<uint8_t> IndexedWordsBook(const std::string& html) {
  BookRecipe recipe;
  recipe.text = EncodeBookText(html, 1252);
  BuiltBook built = BuildBook(recipe);
  const uint32_t base = BookRecordBase(built);
  std::vector<DictionaryWord> words;
  for (const char* w : {"ant", "bee", "cab", "cat", "cot", "dog"}) words.push_back({w, "d"});
  const uint32_t wordsRecord = AddIndexToBook(built, BuildIndexRecords(DictionaryIndex(words)), 0);
  // Each key lists the words that start with it (tag 7: their entry
  // numbers in "words").
  IndexRecipe keys = DictionaryIndex({{"a", "x"}, {"b", "x"}, {"c", "x"}});
  // Values are positions in the word list: "a" gets ant (0), "b" gets bee (1), and "c" gets cab,
  // cat and cot (2, 3, 4); dog is under no key.
  const std::vector<std::vector<uint32_t>> under = {{0}, {1}, {2, 3, 4}};
  for (size_t i = 0; i < keys.entries.size(); ++i) keys.entries[i].values[7] = under[i];
  keys.valuesPerItem[7] = 1;
  const uint32_t lettersRecord = AddIndexToBook(built, BuildIndexRecords(keys), -1);
  IndexRecipe naming;
  naming.valuesPerItem[6] = 2;
  IndexEntry letters;
  letters.label = Bytes("letters");
  // Records are named relative to the book's base, so with base 10 and lettersRecord 12 the value
  // is 2.
  letters.values[2] = {lettersRecord - base};
  // Two values per item (valuesPerItem[6] is 2): the record of the table that holds the keys, then
  // the entry word 7.
  letters.values[6] = {wordsRecord - base, 7};
  IndexEntry wordsName;
  wordsName.label = Bytes("words");
  wordsName.values[1] = {wordsRecord - base};
  naming.entries = {letters, wordsName};
  AddIndexToBook(built, BuildIndexRecords(naming), 7);
  return built.Bytes();
}

}  // namespace testbuild
