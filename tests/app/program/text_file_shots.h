// Text files written into the device and opened by the whole program, their
// screens shot to compare with a file that spells the same text
// unmistakably (UTF-16 with its mark, HTML character references).
#pragma once

#include <string>

#include "tests/support/png_reader.h"

namespace programtest {

// Pixels that differ in the page above the reading-position bar (whose
// length follows the file's size in bytes).
int TextPageDifference(const testpng::Picture& a, const testpng::Picture& b);

// The screen after opening `devicePath` holding `bytes`, as shot `name`.
testpng::Picture ShowTextFile(const std::string& devicePath, const std::string& bytes, const std::string& name);

// `text` in UTF-16 little-endian after its byte-order mark.
std::string Utf16WithMark(const std::u16string& text);

}  // namespace programtest
