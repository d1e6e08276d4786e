// A small book whose main index holds headwords of kana and Hangul
// (あか, かさ, さ, 가나, 나, 다가) in code page 65002, the characters of
// the index's own table being only '-' and 'a', so that the headwords'
// labels and keys hold their codes in code order. Its page's first line
// is a link to that index ("Index").
#pragma once

#include <cstdint>
#include <vector>

namespace testbuild {

std::vector<uint8_t> WideHeadwordsBook();

}  // namespace testbuild
