// The books of anchor_book.h.
#include "tests/support/anchor_book.h"

#include <algorithm>

#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace testbuild {
namespace {

// The special record of the book's table of anchors, and the tag that gives
// an anchor's place.
constexpr int32_t kAnchorTableIndex = 4;
constexpr uint8_t kPlaceTag = 1;

}  // namespace

std::vector<uint8_t> AnchorBook(const std::string& text, std::vector<NamedPlace> places) {
  BookRecipe recipe;
  recipe.text = EncodeBookText(text, 1252);
  BuiltBook built = BuildBook(recipe);
  // The table's keys are in order.
  std::sort(places.begin(), places.end(), [](const NamedPlace& a, const NamedPlace& b) { return a.name < b.name; });
  IndexRecipe table;
  for (const NamedPlace& place : places) {
    IndexEntry entry;
    entry.label.assign(place.name.begin(), place.name.end());
    entry.values[kPlaceTag] = {place.position};
    table.entries.push_back(entry);
  }
  table.valuesPerItem = {{kPlaceTag, 1}};
  AddIndexToBook(built, BuildIndexRecords(table), kAnchorTableIndex);
  return built.Bytes();
}

}  // namespace testbuild
