// N-gram following tables (see ngram_index_builder.h).
#include "tests/support/ngram_index_builder.h"
#include "tests/support/byte_string_order.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace testbuild {

namespace {

// Plain byte order, compared byte by byte (the library's memcmp form draws a
// false bound warning from the optimiser).
// A key's n-grams as short strings, in the order made (an n-gram that occurs
// twice is there twice). At most
// five bytes each, a string holds its n-gram without a heap block of its own:
// the dictionaries of the spelling tests make over a million of them, and a
// vector and a tree node for each cost those tests most of their time under
// the sanitizers.
std::vector<std::string> Ngrams(const std::vector<uint8_t>& ordt, const std::vector<uint8_t>& label) {
  std::string codes;
  for (uint8_t c : label) {
    const uint8_t mapped = ordt.empty() ? c : ordt[c];
    if (!ordt.empty() && mapped == 0) continue;
    codes.push_back(static_cast<char>(mapped));
  }
  std::vector<std::string> grams;
  const size_t n = codes.size();
  grams.reserve(4 * n);
  for (size_t i = 0; i < n; ++i) {
    grams.emplace_back(1, codes[i]);
    if (i + 1 < n) grams.push_back(codes.substr(i, 2));
    if (i >= 1 && i <= 14) grams.push_back({codes[i], 'a', 'a', 'a', static_cast<char>(101 + i)});
    const size_t fromEnd = n - 1 - i;
    if (fromEnd <= 14) grams.push_back({codes[i], 'b', 'b', 'b', static_cast<char>(101 + fromEnd)});
  }
  return grams;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::vector<std::vector<uint8_t>> KeyNgrams(const std::vector<uint8_t>& ordt, const std::vector<uint8_t>& label) {
  std::vector<std::string> grams = Ngrams(ordt, label);
  // std::string orders its characters as unsigned bytes, as BytesLess does.
  std::sort(grams.begin(), grams.end());
  grams.erase(std::unique(grams.begin(), grams.end()), grams.end());
  std::vector<std::vector<uint8_t>> out;
  for (const std::string& g : grams) out.push_back(Bytes(g));
  return out;
}

IndexRecipe NgramIndex(const IndexRecipe& main, const NgramOptions& options) {
  // Each n-gram's entries in ascending order (the entries are visited so),
  // each once however often its key holds the n-gram.
  std::unordered_map<std::string, std::vector<uint32_t>> lists;
  for (uint32_t e = 0; e < main.entries.size(); ++e) {
    for (const std::string& g : Ngrams(main.ordt, main.entries[e].label)) {
      std::vector<uint32_t>& list = lists[g];
      if (list.empty() || list.back() != e) list.push_back(e);
    }
  }
  IndexRecipe recipe;
  recipe.codePage = main.codePage;
  recipe.recordBytes = options.recordBytes;
  std::set<std::vector<uint8_t>, testbuild::BytesLess> keys;
  std::map<std::vector<uint8_t>, std::vector<uint32_t>, testbuild::BytesLess> phonetic(options.phonetic.begin(), options.phonetic.end());
  for (const auto& [key, list] : lists) keys.insert(Bytes(key));
  for (const auto& [key, list] : phonetic) keys.insert(key);
  for (const std::vector<uint8_t>& key : keys) {
    IndexEntry entry;
    entry.label = key;
    auto list = lists.find(std::string(key.begin(), key.end()));
    if (list != lists.end() && list->second.size() <= options.maxListValues) {
      const bool second =
          std::find(options.secondLists.begin(), options.secondLists.end(), key) != options.secondLists.end();
      entry.values[second ? 39 : 37] = list->second;
      if (std::find(options.preferred.begin(), options.preferred.end(), key) != options.preferred.end())
        entry.values[second ? 2 : 1] = {1};
    }
    auto extra = phonetic.find(key);
    if (extra != phonetic.end()) entry.values[38] = extra->second;
    if (entry.values.empty()) continue;
    recipe.entries.push_back(entry);
  }
  // A preferring tag counts when it follows its list's tag in the walk of
  // an entry's tags: the tag table puts each one after its list's tag.
  if (!options.preferred.empty()) {
    std::set<uint8_t> used;
    for (const IndexEntry& e : recipe.entries)
      for (const auto& [tag, values] : e.values) used.insert(tag);
    for (uint8_t tag : {37, 1, 38, 39, 2}) {
      if (used.count(tag) == 0) continue;
      IndexTagDef d;
      d.tag = tag;
      const size_t i = recipe.tags.size();
      d.mask = static_cast<uint8_t>(3u << (2 * (i % 4)));
      d.controlByte = static_cast<uint8_t>(i / 4);
      recipe.tags.push_back(d);
    }
  }
  return recipe;
}

}  // namespace testbuild
