// A book of the given HTML page with a small index beside it, for the
// whole-program tests of the index look-ups a page asks for:
//   "words"    the default table: ant, bee, cab, cat, cot, dog
//   "letters"  a key table (a, b, c) inside "words", entry word 7: each key
//              lists the words that start with it
//   and a naming table that names both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testbuild {

std::vector<uint8_t> IndexedWordsBook(const std::string& html);

}  // namespace testbuild
