#pragma once
// Byte strings in the tests' builders: their order and their appending,
// written out a byte at a time. The library's own forms (the three-way
// compare of two vectors, a range insert after a short initializer list)
// trip false -Wstringop-overread and -Warray-bounds warnings in g++ 12 at -O2.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testbuild {

struct BytesLess {
  bool operator()(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) const {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) return a[i] < b[i];
    }
    return a.size() < b.size();
  }
};

inline void AppendBytes(std::vector<uint8_t>* out, const std::string& text) {
  out->reserve(out->size() + text.size());
  for (char c : text) out->push_back(static_cast<uint8_t>(c));
}

}  // namespace testbuild
