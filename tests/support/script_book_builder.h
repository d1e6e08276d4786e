// Books for the reader's script pages and their data look-ups: a text whose
// script templates are reachable by page name, and, when it has words, a
// dictionary whose main table is named "words" (so that a query can name
// it as a table of the book).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testbuild {

struct BuiltBook;

// A script template inside the book's text: its page name and where it lies.
struct ScriptPageLink {
  std::string name;
  uint32_t offset;
  uint32_t length;
};

// A book of `text` (UTF-8, stored in `codePage`: 1252 or 65001). `words`
// (when any) become its default index, named "words" in the naming table;
// each of `pages` is a script template of the text (its offset and length
// count bytes of the stored text).
// The book's table of script pages (its kind 8 index), one entry a page.
void AddScriptPageTable(BuiltBook& built, const std::vector<ScriptPageLink>& pages);

std::vector<uint8_t> ScriptBook(const std::string& text, const std::vector<const char*>& words,
                                const std::vector<ScriptPageLink>& pages = {}, int32_t codePage = 1252);

}  // namespace testbuild
