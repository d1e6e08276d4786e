#pragma once
// Text as the bytes of a UTF-16 file without a byte-order mark, in either
// order, as `iconv -t UTF-16LE` or `-t UTF-16BE` writes it.
#include <string>

namespace testbuild {

inline std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
  std::string bytes;
  for (char16_t c : text) {
    const char low = static_cast<char>(c & 0xFF);
    const char high = static_cast<char>(c >> 8);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
  return bytes;
}

}  // namespace testbuild
