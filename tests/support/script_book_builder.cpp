// The script books of script_book_builder.h.
#include "tests/support/script_book_builder.h"

#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace testbuild {
namespace {

// Copies each char of `text` as one byte, with no terminator and no re-encoding, so the label
// holds exactly the name's bytes.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The naming table's kind of index, and the page links'.
constexpr int32_t kNamingIndex = 7;
constexpr int32_t kPageLinkIndex = 8;

}  // namespace

// Adds one index entry per page, labelled with the page name, whose tag 101 holds the pair
// {offset, length}; `valuesPerItem` declares that pairing. With no pages the index has no entries,
// which is why ScriptBook skips the call then.
void AddScriptPageTable(BuiltBook& built, const std::vector<ScriptPageLink>& pages) {
  IndexRecipe links;
  for (const ScriptPageLink& page : pages) {
    IndexEntry entry;
    entry.label = Bytes(page.name);
    entry.values[69] = {2};  // a script template
    entry.values[5] = {0};
    entry.values[101] = {page.offset, page.length};
    links.entries.push_back(entry);
  }
  links.valuesPerItem = {{101, 2}};
  AddIndexToBook(built, BuildIndexRecords(links), kPageLinkIndex);
}

std::vector<uint8_t> ScriptBook(const std::string& text, const std::vector<const char*>& words,
                                const std::vector<ScriptPageLink>& pages, int32_t codePage) {
  BookRecipe recipe;
  recipe.text = EncodeBookText(text, codePage);
  recipe.codePage = codePage;
  // A UTF-8 book carries the bytes of a character its record cuts.
  if (codePage == 65001) recipe.extraFlags = 1;
  BuiltBook built = BuildBook(recipe);
  if (!words.empty()) {
    std::vector<DictionaryWord> list;
    for (const char* w : words) list.push_back({w, "d"});
    // Taken before any index is added: the naming table stores the main index's record relative to
    // this base. For example, a base of 10 and a main index at 12 store 2.
    const uint32_t base = BookRecordBase(built);
    const uint32_t main = AddIndexToBook(built, BuildIndexRecords(DictionaryIndex(list)), 0);
    IndexRecipe naming;
    IndexEntry table;
    table.label = Bytes("words");
    table.values[1] = {main - base};
    naming.entries = {table};
    AddIndexToBook(built, BuildIndexRecords(naming), kNamingIndex);
  }
  // Added after the dictionary and naming indexes, so those keep the same records whether or not
  // the book has pages.
  if (!pages.empty()) AddScriptPageTable(built, pages);
  return built.Bytes();
}

}  // namespace testbuild
