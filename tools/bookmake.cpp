// bookmake: turns a text or HTML file (UTF-8) into a corv book or a Palm Doc
// file with the test builder, for sample books and for trying the reader.
//
//   bookmake [options] INPUT OUTPUT
//     --version N        header version 2..8 (default 6; 8 makes a book too new to read)
//     --codepage CP      1252, 65001 or 65002 (default 65001)
//     --compression C    none, palmdoc or huffcdic (default palmdoc)
//     --record-size N    text bytes per record (default 4096)
//     --extra-flags N    extra-data flags (hex with 0x), version 6 and up: bit 0 the
//                        UTF-8 multibyte carry, bits 1.. trailing entries (default 0x1)
//     --title TEXT       the full name (default: the input's file name)
//     --short-name TEXT  EXTH 200
//     --type N           book type (default 2 for HTML, 3 otherwise)
//     --palmdoc          a Palm Doc file (code page 1252; compression palmdoc or none)
//     --dictionary WORDS a dictionary: WORDS (UTF-8) holds one entry a line, the
//                        word, a tab and its definition; the words become the
//                        book's main index (keys in code page 1252, sorted
//                        without regard to case, definitions as stored texts);
//                        a line without a tab is a word defined by itself;
//                        each definition is also written into the book's
//                        text (after the input, on a new page before an HTML
//                        body's end),
//                        and its entry's tag 1 holds where it starts there
//     --languages IN[,OUT] a dictionary's input and output languages (Windows
//                        language identifiers; OUT defaults to IN); without
//                        it a dictionary is English to English (1033,1033),
//                        so that the reader offers it and looks words up in it
//     --following        the dictionary gets its n-gram following table
//     --spelling         the dictionary gets spelling blocks (every letter a
//                        sound, consonants leading their units) and its
//                        following table the phonetic keys of its words
//                        (implies --following)
//     A dictionary's naming table names its main table "words", so that
//     look-up queries ("select * from words ...") reach it.
//
//   bookmake --dictionary-fixture NAME OUTPUT
//     one of the look-up tests' dictionaries (no input): english (input and
//     output English: "pen" with a tag 8 text, "walk" twice, "went" with
//     tag 6 ranges and a tag 1 position, a naming table, a record-field
//     template), english-french, japanese (with a look-up-key table of
//     readings) or damaged (the English one with record 0 cut: it does not
//     open); its title is printed on standard output
//     -h, --help         this usage
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/book_builder.h"
#include "tests/support/dictionary_books.h"
#include "tests/support/index_builder.h"
#include "tests/support/ngram_index_builder.h"
#include "tests/support/spelling_rules_builder.h"

#include "tools/command_line.h"

namespace {

constexpr char kUsage[] =
    "usage: bookmake [--version N] [--codepage 1252|65001|65002] [--compression none|palmdoc|huffcdic]\n"
    "                [--record-size N] [--extra-flags N] [--title TEXT] [--short-name TEXT] [--type N]\n"
    "                [--palmdoc] [--dictionary WORDS [--languages IN[,OUT]] [--following] [--spelling]]\n"
    "                INPUT OUTPUT\n"
    "       bookmake --dictionary-fixture english|english-french|japanese|damaged OUTPUT\n";

// A command line that cannot be used: what was wrong, then the usage.
int Usage(const std::string& complaint = {}) {
  return toolcli::UsageError(kUsage, "bookmake", complaint.empty() ? nullptr : complaint.c_str());
}

// The word list: one entry a line, the word, a tab and its definition (a
// line without a tab is a word defined by itself).
std::vector<testbuild::DictionaryWord> ReadWordList(const std::string& path) {
  std::ifstream words(path, std::ios::binary);
  if (!words) throw std::runtime_error("cannot read " + path);
  std::vector<testbuild::DictionaryWord> list;
  for (std::string line; std::getline(words, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tab = line.find('\t');
    if (line.empty()) continue;
    if (tab == 0) throw std::runtime_error("a line without a word: " + line);
    if (tab == std::string::npos) list.push_back({line, line});
    else list.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return list;
}

std::string EscapeMarkup(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// The last "</body" of the markup, any case; npos when there is none.
size_t BodyEnd(const std::string& markup) {
  std::string lower = markup;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.rfind("</body");
}

// The book's text (encoded): the input, then each word with its definition
// (a paragraph of HTML, or a line of plain text), so that an opened entry
// has a place to show. Each word's text position is where its paragraph or
// line starts, counted in bytes of the encoded text.
std::vector<uint8_t> TextWithDefinitions(const std::string& utf8, bool html, int32_t codePage,
                                         std::vector<testbuild::DictionaryWord>* list) {
  size_t split = html ? BodyEnd(utf8) : std::string::npos;
  if (split == std::string::npos) split = utf8.size();
  std::string head = utf8.substr(0, split);
  // The definitions start on a page of their own, so that the input's pages
  // look as they do without them.
  if (html) head += "<qvr:pagebreak>";
  if (!html && !head.empty() && head.back() != '\n') head += '\n';
  std::vector<uint8_t> text = testbuild::EncodeBookText(head, codePage);
  for (testbuild::DictionaryWord& word : *list) {
    word.textPosition = static_cast<int64_t>(text.size());
    const std::string block = html ? "<p><b>" + EscapeMarkup(word.word) + "</b> " + EscapeMarkup(word.definition) + "</p>"
                                   : word.word + " " + word.definition + "\n";
    const std::vector<uint8_t> encoded = testbuild::EncodeBookText(block, codePage);
    text.insert(text.end(), encoded.begin(), encoded.end());
  }
  const std::vector<uint8_t> tail = testbuild::EncodeBookText(utf8.substr(split), codePage);
  text.insert(text.end(), tail.begin(), tail.end());
  return text;
}

// The named fixture dictionary's file and title; false for an unknown name.
bool FixtureDictionary(const std::string& name, std::vector<uint8_t>* bytes, std::string* title) {
  testbuild::DictionaryBook book;
  if (name == "english" || name == "damaged") book = testbuild::EnglishDictionary();
  else if (name == "english-french") book = testbuild::EnglishFrenchDictionary();
  else if (name == "japanese") book = testbuild::JapaneseDictionary();
  else return false;
  *bytes = name == "damaged" ? testbuild::DamagedDictionaryBytes() : book.Bytes();
  *title = book.title;
  return true;
}

int WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "bookmake: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  testbuild::BookRecipe recipe;
  recipe.codePage = 65001;
  recipe.extraFlags = 0x1;  // UTF-8 characters cut by a record's end are carried
  bool palmDoc = false;
  bool typeGiven = false;
  bool following = false;
  bool spelling = false;
  bool languagesGiven = false;
  // A dictionary's languages: English to English unless told otherwise.
  constexpr uint32_t kEnglish = 1033;
  uint32_t inputLanguage = kEnglish, outputLanguage = kEnglish;
  std::string title, shortName, dictionary, fixture;
  std::string paths[2];
  int pathCount = 0;
  std::vector<testbuild::DictionaryWord> list;
  // Reading the command line; every fault in it throws invalid_argument.
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        return argv[++i];
      };
      // The whole value as an unsigned 32-bit number (base 0: 0x for hex).
      auto number = [&](int base) -> uint32_t {
        const std::string text = value();
        size_t used = 0;
        unsigned long n = 0;
        if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
          try {
            n = std::stoul(text, &used, base);
          } catch (const std::logic_error&) {
            used = 0;
          }
        }
        if (used == 0 || used != text.size() || n > UINT32_MAX)
          throw std::invalid_argument(arg + " needs a number, not \"" + text + "\"");
        return static_cast<uint32_t>(n);
      };
      if (toolcli::IsHelp(arg.c_str())) {
        return toolcli::ShowUsage(kUsage);
      } else if (arg == "--version") {
        recipe.headerVersion = number(10);
      } else if (arg == "--codepage") {
        recipe.codePage = static_cast<int32_t>(number(10));
      } else if (arg == "--compression") {
        const std::string c = value();
        if (c == "none") recipe.compression = testbuild::TextCompression::kNone;
        else if (c == "palmdoc") recipe.compression = testbuild::TextCompression::kPalmDoc;
        else if (c == "huffcdic") recipe.compression = testbuild::TextCompression::kHuffCdic;
        else throw std::invalid_argument("unknown compression " + c);
      } else if (arg == "--record-size") {
        recipe.recordSize = number(10);
      } else if (arg == "--extra-flags") {
        recipe.extraFlags = number(0);
      } else if (arg == "--title") {
        title = value();
      } else if (arg == "--short-name") {
        shortName = value();
      } else if (arg == "--type") {
        recipe.bookType = number(10);
        typeGiven = true;
      } else if (arg == "--palmdoc") {
        palmDoc = true;
      } else if (arg == "--dictionary") {
        dictionary = value();
      } else if (arg == "--dictionary-fixture") {
        fixture = value();
      } else if (arg == "--languages") {
        const std::string text = value();
        const size_t comma = text.find(',');
        auto language = [&](const std::string& part) -> uint32_t {
          size_t used = 0;
          unsigned long n = 0;
          if (!part.empty() && part[0] >= '0' && part[0] <= '9') {
            try {
              n = std::stoul(part, &used, 0);
            } catch (const std::logic_error&) {
              used = 0;
            }
          }
          // The header keeps a language in 16 bits; 0 and 0xFFFF mean none.
          if (used == 0 || used != part.size() || n == 0 || n >= 0xFFFF)
            throw std::invalid_argument("--languages needs IN[,OUT] language identifiers, not \"" + text + "\"");
          return static_cast<uint32_t>(n);
        };
        inputLanguage = language(text.substr(0, comma));
        outputLanguage = comma == std::string::npos ? inputLanguage : language(text.substr(comma + 1));
        languagesGiven = true;
      } else if (arg == "--following") {
        following = true;
      } else if (arg == "--spelling") {
        spelling = true;
        following = true;
      } else if (toolcli::IsOption(arg.c_str())) {
        return Usage("unknown option " + arg);
      } else if (pathCount < 2) {
        paths[pathCount++] = arg;
      } else {
        return Usage();
      }
    }
    if (!fixture.empty()) {
      if (pathCount != 1) return Usage("--dictionary-fixture takes the output alone");
      std::vector<uint8_t> bytes;
      if (!FixtureDictionary(fixture, &bytes, &title)) throw std::invalid_argument("unknown fixture " + fixture);
      if (WriteFile(paths[0], bytes) != 0) return 1;
      std::printf("%s\n", title.c_str());
      return 0;
    }
    if (pathCount != 2) return Usage();
    if (palmDoc && !dictionary.empty()) throw std::invalid_argument("a Palm Doc file holds no dictionary");
    if (languagesGiven && dictionary.empty()) throw std::invalid_argument("--languages needs --dictionary");
    if (following && dictionary.empty())
      throw std::invalid_argument(spelling ? "--spelling needs --dictionary" : "--following needs --dictionary");
    if (recipe.codePage != 1252 && recipe.codePage != 65001 && recipe.codePage != 65002)
      throw std::invalid_argument("code page must be 1252, 65001 or 65002");
  } catch (const std::invalid_argument& e) {
    return Usage(e.what());
  }

  try {
    std::ifstream in(paths[0], std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + paths[0]);
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path input(paths[0]);
    const std::string extension = input.extension().string();
    const bool html = extension == ".html" || extension == ".htm";
    if (title.empty()) title = input.stem().string();

    testbuild::BuiltBook book;
    if (palmDoc) {
      testbuild::PalmDocRecipe doc;
      doc.text = testbuild::EncodeBookText(utf8, 1252);
      doc.compressed = recipe.compression != testbuild::TextCompression::kNone;
      doc.recordSize = recipe.recordSize;
      doc.name = title.substr(0, 31);
      book = testbuild::BuildPalmDoc(doc);
    } else {
      if (!typeGiven) recipe.bookType = html ? 2 : 3;
      if (!dictionary.empty()) {
        list = ReadWordList(dictionary);
        recipe.text = TextWithDefinitions(utf8, html, recipe.codePage, &list);
        // The catalogue takes a book for a dictionary by its header's
        // languages, and looks words up in those of the wanted languages.
        recipe.inputLanguage = inputLanguage;
        recipe.outputLanguage = outputLanguage;
      } else {
        recipe.text = testbuild::EncodeBookText(utf8, recipe.codePage);
      }
      recipe.fullName = testbuild::EncodeBookText(title, recipe.codePage);
      recipe.databaseName = title.substr(0, 31);
      if (!shortName.empty()) recipe.exth.push_back({200, testbuild::EncodeBookText(shortName, recipe.codePage)});
      book = testbuild::BuildBook(recipe);
    }
    if (!dictionary.empty()) {
      testbuild::NgramOptions options;
      options.maxListValues = 15000;
      testbuild::IndexRecipe main;
      testbuild::IndexRecipe followingTable;
      if (spelling) {
        testbuild::SpellingRecipe rules = testbuild::LetterSpelling("", true);
        rules.maxKeyLength = 4;
        testbuild::SpellingDictionaryTables tables = testbuild::SpellingDictionary(list, rules, options);
        main = std::move(tables.main);
        followingTable = std::move(tables.following);
      } else {
        main = testbuild::DictionaryIndex(list);
        main.followingTable = following;
        if (following) followingTable = testbuild::NgramIndex(main, options);
      }
      const uint32_t base = testbuild::BookRecordBase(book);
      const uint32_t header = testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(main), 0);
      // Right after the main table, where it looks for its following table.
      if (following) testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(followingTable), -1);
      testbuild::IndexRecipe naming;
      testbuild::IndexEntry wordsTable;
      wordsTable.label = {'w', 'o', 'r', 'd', 's'};
      wordsTable.values[1] = {header - base};
      naming.entries = {wordsTable};
      testbuild::AddIndexToBook(book, testbuild::BuildIndexRecords(naming), 7);
      std::fprintf(stderr, "bookmake: %zu dictionary entries\n", list.size());
    }
    const std::vector<uint8_t> bytes = book.Bytes();
    std::ofstream out(paths[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + paths[1]);
    std::fprintf(stderr, "bookmake: %s: %zu bytes, %u text records\n", paths[1].c_str(), bytes.size(),
                 book.layout.textRecordCount);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bookmake: %s\n", e.what());
    return 1;
  }
  return 0;
}
