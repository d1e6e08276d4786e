// Books whose text holds named scripts: a page script that calls a name no
// object of the reader knows has the book's script of that name run once,
// which defines it. Each script is found by its name through the book's
// table of entries ("{" and the name), whose tag 8 gives where in the text
// the script lies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/script_book_builder.h"

namespace testbuild {

// A named script inside the book's text: where it lies, in characters of
// the text (one byte each in code page 1252).
struct ScriptResource {
  std::string name;
  uint32_t offset;
  uint32_t length;
};

// A book of `text` (code page 1252) with `resources`, and with `pages` as
// its script pages when there are any.
std::vector<uint8_t> ScriptResourceBook(const std::string& text, std::vector<ScriptResource> resources,
                                        const std::vector<ScriptPageLink>& pages = {});

}  // namespace testbuild
