/*
 * Builds a dictionary book whose first page links to its own main index and to its key table. The
 * indexes' record numbers are known only after building, so Build runs twice: once with zero links
 * to learn the records, then with the real numbers. Three-digit link numbers keep the markup the
 * same length, so both builds place the records alike. Each entry's position is found by searching
 * the markup for its headword's paragraph, and KeyIndexBookPosition repeats that search.
 */
#include "tests/support/key_index_book.h"

#include <cstdio>
#include <utility>

#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace testbuild {
namespace {

const std::vector<std::string>& Headwords() {
  static const std::vector<std::string> words = {"b",   "ba",  "bad", "badge", "bag",
                                                 "bat", "it",  "it's", "item", "zz1",
                                                 "zz2", "zzbook-gone.corv", "zzbook-here.corv"};
  return words;
}
// These indexes into Headwords pick out the heading "b" (0), zz1 (9) and zz2 (10). The two entry
// values 11 and 12 are the Headwords indexes of the two book-name entries.
constexpr size_t kHeading = 0;
constexpr size_t kInMissingBook = 9;
constexpr size_t kInOtherBook = 10;
constexpr uint32_t kMissingBookEntry = 11;
constexpr uint32_t kOtherBookEntry = 12;
constexpr uint8_t kKeyTag = 7;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Record numbers as the links write them: three digits, so that the text
// keeps its length whatever they are.
std::string Number(uint32_t record) {
  char digits[8];
  // Zero-padded to three digits, so 7 becomes "007". The text keeps its length only for records up
  // to 999.
  std::snprintf(digits, sizeof(digits), "%03u", record);
  return digits;
}

std::string Markup(uint32_t main, uint32_t keys) {
  // The keys link carries the main record, the key record and the tag 7; the entries link carries
  // only the main record.
  std::string markup = "<html><body><p><a href=\"$qvrindex&amp;" + Number(main) + "&amp;" + Number(keys) +
                       "&amp;7\">Keys</a></p><p><a href=\"$qvrindex&amp;" + Number(main) +
                       "\">Entries</a></p><p>Front page of the dictionary.</p>";
  for (const std::string& word : Headwords()) markup += "<p>" + word + ": the meaning of " + word + ".</p>";
  return markup + "</body></html>";
}

std::vector<uint8_t> Build(uint32_t mainLink, uint32_t keysLink, uint32_t* main, uint32_t* keys) {
  const std::string markup = Markup(mainLink, keysLink);
  BookRecipe recipe;
  recipe.text = EncodeBookText(markup, 1252);
  recipe.databaseName = "Dictionary";
  recipe.resourceRecords = 2;
  BuiltBook built = BuildBook(recipe);

  IndexRecipe entries;
  for (size_t i = 0; i < Headwords().size(); ++i) {
    IndexEntry entry;
    entry.label = Bytes(Headwords()[i]);
    // Tag 1 is the offset of the "<p>word:" paragraph in the markup. The colon keeps "b" from
    // matching "ba" and the rest.
    entry.values[1] = {static_cast<uint32_t>(markup.find("<p>" + Headwords()[i] + ":"))};
    // Only the first headword, "b", gets tag 4 with the value 0x10.
    if (i == kHeading) entry.values[4] = {0x10};
    if (i == kInMissingBook) entry.values[41] = {kMissingBookEntry};
    if (i == kInOtherBook) entry.values[41] = {kOtherBookEntry};
    entries.entries.push_back(entry);
  }
  *main = AddIndexToBook(built, BuildIndexRecords(entries), 0);

  IndexRecipe keyTable;
  const std::vector<std::pair<std::string, std::vector<uint32_t>>> keyEntries = {
      {"b", {1, 2, 3, 4, 5}}, {"i", {6, 7, 8}}, {"item", {8}}, {"x", {99}}};
  for (const auto& [label, values] : keyEntries) {
    IndexEntry entry;
    entry.label = Bytes(label);
    entry.values[kKeyTag] = values;
    keyTable.entries.push_back(entry);
  }
  keyTable.valuesPerItem[kKeyTag] = 1;
  *keys = AddIndexToBook(built, BuildIndexRecords(keyTable), -1);
  return built.Bytes();
}

}  // namespace

std::vector<uint8_t> KeyIndexBook() {
  // Made once to learn where the indexes go, then again with the links
  // naming them (the same length of text, so the same records).
  uint32_t main = 0;
  uint32_t keys = 0;
  // Only the record numbers are kept from this build; its bytes are dropped.
  Build(0, 0, &main, &keys);
  uint32_t again = 0;
  uint32_t keysAgain = 0;
  // The second pair of record numbers is ignored; it matches the first because the text length is
  // unchanged.
  return Build(main, keys, &again, &keysAgain);
}

uint32_t KeyIndexBookPosition(const std::string& headword) {
  // Markup(0, 0) is as long as the built book's markup, so the offsets it gives are the ones
  // stored under tag 1.
  return static_cast<uint32_t>(Markup(0, 0).find("<p>" + headword + ":"));
}

}  // namespace testbuild
