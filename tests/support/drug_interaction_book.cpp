/*
 * Builds a book for the drug-interaction tests: the HTML page encoded as code page 1252 in a
 * database named Drugs, plus three indexes stored as extra index records 0, 1 and 2 (drugs,
 * classes, texts). Each entry maps a tag byte to numbers that are entry positions in another
 * index. A drug's tag 40 points into classes, and a class's tag 23 points at the classes it meets.
 * A class's tag 37 points into texts. Only the drug index gets the case-folding ORDT.
 */
#include "tests/support/drug_interaction_book.h"

#include <cstdio>
#include <map>
#include <utility>

#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace testbuild {
namespace {

using Values = std::map<uint8_t, std::vector<uint32_t>>;

// Turns (label, values) pairs into an index recipe, copying each label's characters as raw bytes
// and keeping the given order, so the positions other indexes use as values are the order of this
// list.
IndexRecipe Index(const std::vector<std::pair<std::string, Values>>& entries) {
  IndexRecipe recipe;
  for (const auto& [label, values] : entries) {
    recipe.entries.push_back({std::vector<uint8_t>(label.begin(), label.end()), values});
  }
  return recipe;
}

}  // namespace

std::vector<uint8_t> DrugInteractionBook(const std::string& html, uint32_t moreNsaids) {
  BookRecipe recipe;
  recipe.text = EncodeBookText(html, 1252);
  recipe.databaseName = "Drugs";
  BuiltBook book = BuildBook(recipe);
  // Tag 40: a drug's classes; tag 23: the classes a class meets, tag 37
  // the text of each meeting, pair by pair.
  std::vector<std::pair<std::string, Values>> drugList = {{"aspirin", {{40, {0}}}}};
  // Extra drugs of class 0 go between aspirin and paracetamol: with moreNsaids 3 the list reads
  // aspirin, nsaid01, nsaid02, nsaid03, paracetamol, warfarin, and %02u gives nsaid100 for 100;
  // the 16-byte buffer holds "nsaid" with any 32-bit number.
  for (uint32_t i = 1; i <= moreNsaids; ++i) {
    char name[16];
    std::snprintf(name, sizeof(name), "nsaid%02u", i);
    drugList.push_back({name, {{40, {0}}}});
  }
  drugList.push_back({"paracetamol", {{40, {2}}}});
  drugList.push_back({"warfarin", {{40, {1}}}});
  IndexRecipe drugs = Index(drugList);
  drugs.ordt = CaseFoldingOrdt();
  const IndexRecipe classes = Index({{"NSAID", {{23, {1}}, {37, {0}}}}, {"Anticoag", {{23, {0}}, {37, {0}}}},
                                     {"Analgesic", {}}});
  const IndexRecipe texts = Index({{"bleeding risk", {}}});
  // Each index is appended with -1 as the last argument, and the value AddIndexToBook returns is
  // stored as extra index record 0, 1 or 2, so the header names drugs, classes and texts in that
  // order.
  SetExtraIndexRecord(book, 0, AddIndexToBook(book, BuildIndexRecords(drugs), -1));
  SetExtraIndexRecord(book, 1, AddIndexToBook(book, BuildIndexRecords(classes), -1));
  SetExtraIndexRecord(book, 2, AddIndexToBook(book, BuildIndexRecords(texts), -1));
  return book.Bytes();
}

}  // namespace testbuild
