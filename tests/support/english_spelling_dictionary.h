// An English spelling dictionary for the spelling tests and benchmarks: the
// words of Debian's wamerican-huge list that code page 1252 holds, a table
// with spelling blocks and a following table of n-grams and phonetic keys
// made from them, and misspellings of those words from a fixed seed (one
// edit, two edits, a vowel changed so that the word sounds alike).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "index/tables/index_table.h"
#include "storage/sources/document_source.h"

namespace testbuild {

inline constexpr const char* kEnglishWordList = "/usr/share/dict/american-english-huge";

// n words of the list (as 1252 bytes) taken evenly; empty when the list is
// missing.
std::vector<std::string> EnglishWords(uint32_t n);

// n misspellings of words of at least four letters, a third of each kind.
std::vector<std::string> EnglishMisspellings(const std::vector<std::string>& words, uint32_t n,
                                             uint32_t seed = 20261211);

struct EnglishSpellingDictionary {
  DocumentSourcePtr source;
  IndexTablePtr table;
  size_t phoneticKeys = 0;
};

// The words as a dictionary book written to the device under `name` and
// opened in the given mode (kOpenMapped, kOpenStream); phonetic keys of
// keyLength characters (0: none). Lists of more than maxListValues entries
// are left out of the following table.
EnglishSpellingDictionary OpenEnglishSpellingDictionary(const std::vector<std::string>& words, uint32_t keyLength,
                                                        const std::u16string& name, uint32_t maxListValues,
                                                        uint32_t mode);

}  // namespace testbuild
