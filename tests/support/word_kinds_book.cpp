#include "tests/support/word_kinds_book.h"

#include <cstdio>
#include <string>

#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace testbuild {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Record numbers as the links write them: three digits, so that the text
// keeps its length whatever they are.
std::string Number(uint32_t record) {
  char digits[8];
  std::snprintf(digits, sizeof(digits), "%03u", record);
  return digits;
}

// A query as a location's fragment holds it.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ') out += "%20";
    else if (c == '=') out += "%3D";
    else if (c == '?') out += "%3F";
    else if (c == '$') out += "%24";
    else if (c == '%') out += "%25";
    else if (c == '\'') out += "%27";
    else out += c;
  }
  return out;
}

std::string Markup(uint32_t words, const std::string& moreLinks) {
  // "__qvr_bwhere" is the restricted intersection: every word is listed,
  // and the c-words are the ones it marks; 224 shows the row icons.
  const std::string marked = Escaped("select * from '$tableid=" + Number(words) +
                                     "' as t where t like '%' __qvr_bwhere t like 'c%'");
  return "<html><body>"
         "<p><a href=\"$qvrsql&amp;0&amp;0&amp;" + Escaped("select * from words where gram = ?") + "\">Kinds</a></p>"
         "<p><a href=\"$qvrsql&amp;224&amp;0&amp;" + marked + "&amp;rs\">Marked</a></p>"
         "<p><a href=\"$qvrsql&amp;224&amp;1&amp;" + marked + "&amp;rs\">All marked</a></p>" +
         moreLinks + "</body></html>";
}

std::vector<uint8_t> Build(uint32_t wordsLink, const std::string& moreLinks, uint32_t* words) {
  std::vector<DictionaryWord> list;
  for (const char* w : {"ant", "bee", "cab", "cat", "dog"}) list.push_back({w, "d"});
  IndexRecipe main = DictionaryIndex(list);
  main.name = Bytes("words");
  IndexRecipe gram;
  IndexEntry noun;
  noun.label = Bytes("noun");
  noun.values[45] = {0, 1, 3};
  IndexEntry verb;
  verb.label = Bytes("verb");
  verb.values[45] = {2, 4};
  gram.entries = {noun, verb};
  BookRecipe recipe;
  recipe.text = EncodeBookText(Markup(wordsLink, moreLinks), 1252);
  recipe.databaseName = "Kinds";
  recipe.resourceRecords = 2;
  BuiltBook built = BuildBook(recipe);
  const uint32_t base = BookRecordBase(built);
  *words = AddIndexToBook(built, BuildIndexRecords(main), 0);
  const uint32_t g = AddIndexToBook(built, BuildIndexRecords(gram), -1);
  IndexRecipe naming;
  naming.valuesPerItem[6] = 2;
  IndexEntry gramName;
  gramName.label = Bytes("gram");
  gramName.values[2] = {g - base};
  gramName.values[6] = {*words - base, 45};
  IndexEntry wordsName;
  wordsName.label = Bytes("words");
  wordsName.values[1] = {*words - base};
  naming.entries = {gramName, wordsName};
  AddIndexToBook(built, BuildIndexRecords(naming), 7);
  return built.Bytes();
}

}  // namespace

std::vector<uint8_t> WordKindsBook(const std::string& moreLinks) {
  // Made once to learn where the words go, then again with the links
  // naming them (the same length of text, so the same records).
  uint32_t words = 0;
  Build(0, moreLinks, &words);
  uint32_t again = 0;
  return Build(words, moreLinks, &again);
}

}  // namespace testbuild
