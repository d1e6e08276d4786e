// The English spelling dictionary of the spelling tests and benchmarks (see
// english_spelling_dictionary.h).
#include "tests/support/english_spelling_dictionary.h"

#include <fstream>
#include <random>
#include <utility>

#include "tests/support/book_builder.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/fake_index_source.h"
#include "tests/support/spelling_rules_builder.h"

namespace testbuild {

namespace {

// Writes each byte as the code point of the same value, the reverse of the folding in
// EnglishWords: bytes below 0x80 stay single, others become two UTF-8 bytes; e.g. 0xE9 gives 0xC3
// 0xA9.
std::string Utf8(const std::string& latin) {
  std::string out;
  for (unsigned char c : latin) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool IsVowel(char c) { return std::string("aeiou").find(c) != std::string::npos; }

}  // namespace

std::vector<std::string> EnglishWords(uint32_t n) {
  std::ifstream in(kEnglishWordList);
  std::vector<std::string> all;
  // A missing list makes the first getline fail, so the result is empty.
  for (std::string line; std::getline(in, line);) {
    std::string latin;
    bool ok = !line.empty();
    // Keeps a line only if every character is below U+0100: ASCII bytes pass, a 0xC2 or 0xC3 lead
    // with a following byte folds into one byte, and any other byte or an empty line rejects the
    // whole line.
    for (size_t i = 0; i < line.size() && ok; ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      if (c < 0x80) latin.push_back(static_cast<char>(c));
      else if ((c == 0xC2 || c == 0xC3) && i + 1 < line.size())
        latin.push_back(static_cast<char>(((c & 0x1F) << 6) | (line[++i] & 0x3F)));
      else ok = false;
    }
    if (ok) all.push_back(latin);
  }
  std::vector<std::string> out;
  // Takes index i when floor((i+1)n/size) exceeds floor(i·n/size), that is each time i crosses a
  // multiple of size/n; e.g. 10 words and n 3 take indexes 3, 6 and 9, and n of at least the list
  // size takes every word.
  for (size_t i = 0; i < all.size() && out.size() < n; ++i)
    if ((i + 1) * n / all.size() > i * n / all.size()) out.push_back(all[i]);
  return out;
}

std::vector<std::string> EnglishMisspellings(const std::vector<std::string>& words, uint32_t n, uint32_t seed) {
  // Every choice below draws from this one generator, so a given seed and word list always give
  // the same misspellings.
  std::mt19937 random(seed);
  std::vector<std::string> out;
  // Without this guard the modulo by words.size() below would divide by zero.
  if (words.empty()) return out;
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  // One random edit at a random position: delete, insert, replace, or swap with the next letter,
  // which at the last letter turns into appending one. Only words of four or more letters reach
  // it, and one edit leaves at least three, so w.size() - 1 never wraps.
  auto edit = [&](std::string w) {
    std::uniform_int_distribution<size_t> at(0, w.size() - 1);
    const size_t i = at(random);
    switch (random() % 4) {
      case 0: w.erase(i, 1); break;
      case 1: w.insert(i, 1, letters[random() % 26]); break;
      case 2: w[i] = letters[random() % 26]; break;
      default:
        if (i + 1 < w.size()) std::swap(w[i], w[i + 1]);
        else w.push_back(letters[random() % 26]);
    }
    return w;
  };
  // The kind follows the output count, so n 7 gives kinds 0, 1, 2, 0, 1, 2, 0; a skipped word does
  // not advance it, and the loop only ends if words holds long enough words (with a vowel, for n
  // above 2).
  while (out.size() < n) {
    const std::string& word = words[random() % words.size()];
    if (word.size() < 4) continue;
    const uint32_t kind = static_cast<uint32_t>(out.size() % 3);
    if (kind == 0) {
      out.push_back(edit(word));
    } else if (kind == 1) {
      out.push_back(edit(edit(word)));
    } else {
      // Phonetic: a vowel changed, the consonants kept.
      std::string w = word;
      std::vector<size_t> vowels;
      for (size_t i = 0; i < w.size(); ++i)
        if (IsVowel(w[i])) vowels.push_back(i);
      if (vowels.empty()) continue;
      const size_t i = vowels[random() % vowels.size()];
      const char* others = "aeiou";
      char c = w[i];
      while (c == w[i]) c = others[random() % 5];
      w[i] = c;
      out.push_back(w);
    }
  }
  return out;
}

// Builds the n-gram tables, writes them as a dictionary book on the device, reopens it and fetches
// its default special table. The main table goes in with 0 as the last argument of AddIndexToBook,
// the following table with -1. If the book does not open, source stays unset. If the stream is
// missing or of another kind, table stays unset. phoneticKeys is filled either way.
EnglishSpellingDictionary OpenEnglishSpellingDictionary(const std::vector<std::string>& words, uint32_t keyLength,
                                                        const std::u16string& name, uint32_t maxListValues,
                                                        uint32_t mode) {
  EnglishSpellingDictionary d;
  std::vector<DictionaryWord> list;
  for (const std::string& w : words) list.push_back({Utf8(w), "d"});
  SpellingRecipe rules = LetterSpelling("", true);
  rules.maxKeyLength = keyLength;
  NgramOptions options;
  options.maxListValues = maxListValues;
  SpellingDictionaryTables tables = SpellingDictionary(list, rules, options);
  d.phoneticKeys = tables.phoneticKeys;
  BookRecipe recipe;
  recipe.text = EncodeBookText("A dictionary.", 1252);
  BuiltBook built = BuildBook(recipe);
  AddIndexToBook(built, BuildIndexRecords(tables.main), 0);
  AddIndexToBook(built, BuildIndexRecords(tables.following), -1);
  WriteDeviceFile(name, built.Bytes());
  OpenedBook book = OpenBookFile(name, 65002, mode);
  if (book.doc) d.source.Adopt(FakeIndexSource::Create(std::move(book.doc)));
  if (d.source) {
    DocumentStreamPtr stream;
    // 21 is the length in UTF-16 units of u"special_table=default".
    d.source->OpenStreamByName(&stream, u"special_table=default", 21);
    // The cast to IndexTable happens only after the stream's kind is checked.
    if (stream && stream->GetStreamKind() == kIndexTableStreamKind)
      d.table.Assign(static_cast<IndexTable*>(stream.Get()));
  }
  return d;
}

}  // namespace testbuild
