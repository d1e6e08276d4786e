// Books whose named places ("#name" in a link or in location.hash) are
// found through the book's table of anchors: an entry a name, whose tag 1
// gives the place in the text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testbuild {

// A named place of the book's text, in characters of the text (one byte
// each in code page 1252).
struct NamedPlace {
  std::string name;
  uint32_t position;
};

// A book of `text` (code page 1252) with `places`.
std::vector<uint8_t> AnchorBook(const std::string& text, std::vector<NamedPlace> places);

}  // namespace testbuild
