/*
 * Builds a book whose main index holds the six headwords in the order Words() gives them, each
 * label made by EncodeWideLabel from the index recipe once its code page and two-character table
 * are set. The recipe's page text is encoded in code page 1252, and the finished index is added as
 * kind 0.
 */
#include "tests/support/wide_headwords_book.h"

#include <string>

#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace testbuild {
namespace {

const std::vector<std::u16string>& Words() {
  static const std::vector<std::u16string> words = {u"\u3042\u304B", u"\u304B\u3055", u"\u3055",
                                                    u"\uAC00\uB098", u"\uB098",       u"\uB2E4\uAC00"};
  return words;
}

}  // namespace

std::vector<uint8_t> WideHeadwordsBook() {
  IndexRecipe index;
  // Set before the loop because EncodeWideLabel is passed this recipe for every headword.
  index.codePage = 65002;
  index.characters = {u'-', u'a'};
  index.weights = {0, 1};
  for (const std::u16string& word : Words()) {
    IndexEntry entry;
    entry.label = EncodeWideLabel(index, word);
    index.entries.push_back(entry);
  }
  BookRecipe recipe;
  recipe.text = EncodeBookText("<html><body><p><a href=\"$qvrindex\">Index</a></p><p>Wide headwords.</p></body></html>",
                               1252);
  recipe.databaseName = "Wide";
  recipe.resourceRecords = 2;
  BuiltBook built = BuildBook(recipe);
  AddIndexToBook(built, BuildIndexRecords(index), 0);
  return built.Bytes();
}

}  // namespace testbuild
