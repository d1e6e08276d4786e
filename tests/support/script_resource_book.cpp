// The books of script_resource_book.h.
#include "tests/support/script_resource_book.h"

#include <algorithm>

#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace testbuild {
namespace {

// The special record of the book's table of entries, and the tag that
// gives an entry's start and length in the text.
constexpr int32_t kTableEntryIndex = 5;
constexpr uint8_t kRangeTag = 8;

}  // namespace

std::vector<uint8_t> ScriptResourceBook(const std::string& text, std::vector<ScriptResource> resources,
                                        const std::vector<ScriptPageLink>& pages) {
  BookRecipe recipe;
  recipe.text = EncodeBookText(text, 1252);
  BuiltBook built = BuildBook(recipe);
  // The table's keys are in order.
  std::sort(resources.begin(), resources.end(),
            [](const ScriptResource& a, const ScriptResource& b) { return a.name < b.name; });
  IndexRecipe table;
  for (const ScriptResource& resource : resources) {
    IndexEntry entry;
    const std::string key = "{" + resource.name;
    entry.label.assign(key.begin(), key.end());
    entry.values[kRangeTag] = {resource.offset, resource.length};
    table.entries.push_back(entry);
  }
  table.valuesPerItem = {{kRangeTag, 2}};
  AddIndexToBook(built, BuildIndexRecords(table), kTableEntryIndex);
  if (!pages.empty()) AddScriptPageTable(built, pages);
  return built.Bytes();
}

}  // namespace testbuild
