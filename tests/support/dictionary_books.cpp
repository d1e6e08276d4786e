// The fixture dictionaries of dictionary_books.h: the book's text first
// (each entry's paragraphs), then the default table whose values point
// into it, the naming table and, for Japanese, the readings table.
#include "tests/support/dictionary_books.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "tests/support/index_builder.h"

namespace testbuild {

namespace {

constexpr uint32_t kEnglish = 0x0409;
constexpr uint32_t kFrench = 0x040C;
constexpr uint32_t kJapanese = 0x0411;

// One entry of a fixture: its key, the paragraphs of its text (each a
// whole "<p>...</p>" of the book), and its fields.
struct FixtureEntry {
  std::string key;                      // UTF-8
  std::vector<std::string> paragraphs;  // the ranges of its text
  uint8_t textTag = 6;                  // 8: a text without "More"
  bool position = true;                 // tag 1: where its first paragraph starts
  uint32_t homograph = 0;               // tag 4 (bits 5-8) when not 0
  std::string partOfSpeech;             // tag 20 (a stored text) when not empty
};

std::vector<uint8_t> Utf8Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The book's HTML: a heading, a line of introduction, then every entry's
// paragraphs in order. `ranges` gets, per entry, its {start, length} pairs
// (bytes of the UTF-8 text) and `starts` where each entry begins.
std::string BookText(const std::string& title, const std::vector<FixtureEntry>& entries,
                     std::vector<std::vector<uint32_t>>* ranges, std::vector<uint32_t>* starts) {
  std::string html = "<html><head><title>" + title + "</title></head><body><h2>" + title +
                     "</h2><p>Words of the fixture, one paragraph each.</p>\n";
  for (const FixtureEntry& entry : entries) {
    std::vector<uint32_t> pairs;
    starts->push_back(static_cast<uint32_t>(html.size()));
    for (const std::string& paragraph : entry.paragraphs) {
      pairs.push_back(static_cast<uint32_t>(html.size()));
      pairs.push_back(static_cast<uint32_t>(paragraph.size()));
      html += paragraph + "\n";
    }
    ranges->push_back(pairs);
  }
  html += "</body></html>\n";
  return html;
}

// The values of a fixture entry in the default table (all but the key).
IndexEntry EntryValues(IndexRecipe& recipe, const FixtureEntry& entry, const std::vector<uint32_t>& ranges,
                       uint32_t start, int64_t templatePosition, std::map<std::string, uint32_t>* partTexts) {
  IndexEntry e;
  e.values[entry.textTag] = ranges;
  if (entry.position) e.values[1] = {start};
  if (entry.homograph != 0) e.values[4] = {entry.homograph << 5};
  if (templatePosition >= 0) e.values[5] = {static_cast<uint32_t>(templatePosition)};
  if (!entry.partOfSpeech.empty()) {
    auto known = partTexts->find(entry.partOfSpeech);
    if (known == partTexts->end())
      known = partTexts->emplace(entry.partOfSpeech, AddIndexText(recipe, entry.partOfSpeech)).first;
    e.values[englishdict::kPartOfSpeechTag] = {known->second};
  }
  return e;
}

IndexEntry NamingEntry(const std::string& name, std::map<uint8_t, std::vector<uint32_t>> values) {
  IndexEntry e;
  e.label = Utf8Bytes(name);
  e.values = std::move(values);
  return e;
}

// A dictionary of Latin-script keys (code page 1252, sorted without regard
// to case): the entries must come in key order. Every entry gets the
// template "orth (pos)"; the naming table names the default table "words"
// and the part-of-speech tag "pos".
DictionaryBook LatinDictionary(const std::string& title, uint32_t output, const std::vector<FixtureEntry>& entries) {
  DictionaryBook d;
  d.title = title;
  std::vector<std::vector<uint32_t>> ranges;
  std::vector<uint32_t> starts;
  d.text = BookText(title, entries, &ranges, &starts);

  IndexRecipe main;
  main.ordt = CaseFoldingOrdt();
  main.language = kEnglish;
  main.valuesPerItem = {{6, 2}, {8, 2}};
  const uint32_t templatePosition = AddIndexText(main, std::string("orth (pos)"));
  std::map<std::string, uint32_t> partTexts;
  for (size_t i = 0; i < entries.size(); ++i) {
    IndexEntry e = EntryValues(main, entries[i], ranges[i], starts[i], templatePosition, &partTexts);
    e.label = EncodeBookText(entries[i].key, 1252);
    main.entries.push_back(e);
  }

  BookRecipe recipe;
  recipe.codePage = 65001;
  recipe.text = Utf8Bytes(d.text);
  recipe.fullName = Utf8Bytes(title);
  recipe.databaseName = title.substr(0, 31);
  recipe.language = kEnglish;
  recipe.inputLanguage = kEnglish;
  recipe.outputLanguage = output;
  d.book = BuildBook(recipe);
  d.defaultHeader = AddIndexToBook(d.book, BuildIndexRecords(main), 0);
  const uint32_t relative = d.defaultHeader - BookRecordBase(d.book);

  IndexRecipe naming;
  naming.valuesPerItem = {{11, 3}};
  naming.entries = {NamingEntry("pos", {{11, {0, relative, englishdict::kPartOfSpeechTag}}}),
                    NamingEntry("words", {{1, {relative}}})};
  d.namingHeader = AddIndexToBook(d.book, BuildIndexRecords(naming), 7);
  return d;
}

std::string Paragraph(const std::string& inner) { return "<p>" + inner + "</p>"; }

// ---- Japanese: keys in code page 65002, as indices into a character
// table of the kana the keys use (ideographs keep their own codes).

// The weights of a stored 65002 key (2-byte codes): a code inside the
// table weighs its table weight, any other its own value.
std::vector<uint32_t> StoredWeights(const IndexRecipe& recipe, const std::vector<uint8_t>& stored) {
  std::vector<uint32_t> weights;
  for (size_t i = 0; i + 1 < stored.size(); i += 2) {
    const uint32_t code = static_cast<uint32_t>(stored[i] << 8 | stored[i + 1]);
    weights.push_back(code < recipe.characters.size() ? recipe.weights[code] : code);
  }
  return weights;
}

// Sorts the entries of a 65002 table into key order.
void SortWideEntries(IndexRecipe& recipe) {
  std::stable_sort(recipe.entries.begin(), recipe.entries.end(), [&](const IndexEntry& a, const IndexEntry& b) {
    return StoredWeights(recipe, a.label) < StoredWeights(recipe, b.label);
  });
}

// The kana of all the keys, in code order, weighing 1, 2, ...
void KanaTable(const std::vector<std::string>& keys, IndexRecipe* recipe) {
  std::set<uint16_t> kana;
  for (const std::string& key : keys) {
    for (char16_t unit : Utf8ToUtf16(key))
      if (unit >= 0x3000 && unit <= 0x31FE) kana.insert(static_cast<uint16_t>(unit));
  }
  recipe->characters.assign(kana.begin(), kana.end());
  recipe->weights.clear();
  for (size_t i = 0; i < recipe->characters.size(); ++i) recipe->weights.push_back(static_cast<uint16_t>(i + 1));
}

struct Reading {
  std::string key;    // a reading or an inflected form
  std::string entry;  // the key of the entry it stands for
};

}  // namespace

DictionaryBook EnglishDictionary() {
  return LatinDictionary(
      kEnglishDictionaryTitle, kEnglish,
      {
          {"pen", {Paragraph("<b>pen</b> <i>noun</i> A tool for writing with ink.")}, 8, true, 0, "noun"},
          {"walk", {Paragraph("<b>walk</b> <i>verb</i> To move along on foot, one step after the other.")}, 6, true,
           1, "verb"},
          {"walk", {Paragraph("<b>walk</b> <i>noun</i> A journey on foot, for pleasure or exercise.")}, 6, true, 2,
           "noun"},
          {"went",
           {Paragraph("<b>went</b> <i>verb</i> Past tense of <i>go</i>: moved from one place to another."),
            Paragraph("She went home before the rain.")},
           6, true, 0, "verb"},
      });
}

DictionaryBook EnglishFrenchDictionary() {
  return LatinDictionary(kEnglishFrenchDictionaryTitle, kFrench,
                         {
                             {"pen", {Paragraph("<b>pen</b> <i>nom</i> stylo, plume.")}, 8, true, 0, "nom"},
                             {"walk", {Paragraph("<b>walk</b> <i>verbe</i> marcher, se promener.")}, 6, true, 0,
                              "verbe"},
                             {"went", {Paragraph("<b>went</b> <i>verbe</i> pass\xC3\xA9 de <i>go</i> : alla.")}, 6,
                              true, 0, "verbe"},
                         });
}

DictionaryBook LongEntryDictionary() {
  std::string text = "<b>went</b> <i>verb</i>";
  for (int i = 0; i < 400; ++i) text += " word" + std::to_string(i);
  return LatinDictionary(kLongEntryDictionaryTitle, kEnglish, {{"went", {Paragraph(text)}, 6, true, 0, "verb"}});
}

DictionaryBook JapaneseDictionary() {
  // The entries in key order (ideographs by their codes: 日 U+65E5, 見
  // U+898B, 食 U+98DF; kana before ideographs).
  const std::vector<FixtureEntry> entries = {
      {"\xE6\x97\xA5", {Paragraph("<b>\xE6\x97\xA5</b> (hi) the sun; a day.")}, 8, true, 0, ""},
      {"\xE6\x97\xA5\xE6\x9C\xAC", {Paragraph("<b>\xE6\x97\xA5\xE6\x9C\xAC</b> (nihon) Japan.")}, 8, true, 0, ""},
      {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
       {Paragraph("<b>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E</b> (nihongo) the Japanese language.")}, 8, true, 0, ""},
      {"\xE8\xA6\x8B\xE3\x82\x8B", {Paragraph("<b>\xE8\xA6\x8B\xE3\x82\x8B</b> (miru) to see, to look.")}, 6, true,
       0, ""},
      {"\xE9\xA3\x9F\xE3\x81\xB9\xE3\x82\x8B",
       {Paragraph("<b>\xE9\xA3\x9F\xE3\x81\xB9\xE3\x82\x8B</b> (taberu) to eat.")}, 6, true, 0, ""},
      {"\xE9\xA3\x9F\xE4\xBA\x8B", {Paragraph("<b>\xE9\xA3\x9F\xE4\xBA\x8B</b> (shokuji) a meal.")}, 8, true, 0, ""},
  };
  const std::vector<Reading> readings = {
      {"\xE3\x81\xB2", "\xE6\x97\xA5"},                                                     // hi
      {"\xE3\x81\xAB\xE3\x81\xBB\xE3\x82\x93", "\xE6\x97\xA5\xE6\x9C\xAC"},                 // nihon
      {"\xE3\x81\xAB\xE3\x81\xA3\xE3\x81\xBD\xE3\x82\x93", "\xE6\x97\xA5\xE6\x9C\xAC"},     // nippon
      {"\xE3\x81\xAB\xE3\x81\xBB\xE3\x82\x93\xE3\x81\x94", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},  // nihongo
      {"\xE3\x81\xBF\xE3\x82\x8B", "\xE8\xA6\x8B\xE3\x82\x8B"},                             // miru
      {"\xE8\xA6\x8B\xE3\x81\x9F", "\xE8\xA6\x8B\xE3\x82\x8B"},                             // mita
      {"\xE8\xA6\x8B\xE3\x81\xAA\xE3\x81\x84", "\xE8\xA6\x8B\xE3\x82\x8B"},                 // minai
      {"\xE3\x81\x9F\xE3\x81\xB9\xE3\x82\x8B", "\xE9\xA3\x9F\xE3\x81\xB9\xE3\x82\x8B"},     // taberu
      {"\xE9\xA3\x9F\xE3\x81\xB9\xE3\x81\x9F", "\xE9\xA3\x9F\xE3\x81\xB9\xE3\x82\x8B"},     // tabeta
      {"\xE9\xA3\x9F\xE3\x81\xB9\xE3\x81\xAA\xE3\x81\x84", "\xE9\xA3\x9F\xE3\x81\xB9\xE3\x82\x8B"},  // tabenai
      {"\xE3\x81\x97\xE3\x82\x87\xE3\x81\x8F\xE3\x81\x98", "\xE9\xA3\x9F\xE4\xBA\x8B"},     // shokuji
      // Begins with 食 but holds a second ideograph: no prefix match of 食.
      {"\xE9\xA3\x9F\xE4\xBA\x8B\xE3\x81\x99\xE3\x82\x8B", "\xE9\xA3\x9F\xE4\xBA\x8B"},     // shokuji suru
  };

  DictionaryBook d;
  d.title = kJapaneseDictionaryTitle;
  std::vector<std::vector<uint32_t>> ranges;
  std::vector<uint32_t> starts;
  d.text = BookText(d.title, entries, &ranges, &starts);

  std::vector<std::string> keys;
  for (const FixtureEntry& e : entries) keys.push_back(e.key);
  for (const Reading& r : readings) keys.push_back(r.key);

  IndexRecipe main;
  main.codePage = 65002;
  main.language = kJapanese;
  main.valuesPerItem = {{6, 2}, {8, 2}};
  KanaTable(keys, &main);
  std::map<std::string, uint32_t> none;
  for (size_t i = 0; i < entries.size(); ++i) {
    IndexEntry e = EntryValues(main, entries[i], ranges[i], starts[i], -1, &none);
    e.label = EncodeWideLabel(main, Utf8ToUtf16(entries[i].key));
    main.entries.push_back(e);
  }
  const std::vector<IndexEntry> given = main.entries;
  SortWideEntries(main);
  for (size_t i = 0; i < given.size(); ++i) {
    if (given[i].label != main.entries[i].label) throw std::logic_error("Japanese entries out of key order");
  }

  IndexRecipe yomi;
  yomi.codePage = 65002;
  yomi.language = kJapanese;
  yomi.name = Utf8Bytes("yomi");
  yomi.characters = main.characters;
  yomi.weights = main.weights;
  for (const Reading& r : readings) {
    IndexEntry e;
    e.label = EncodeWideLabel(yomi, Utf8ToUtf16(r.key));
    const auto at = std::find_if(entries.begin(), entries.end(), [&](const FixtureEntry& f) { return f.key == r.entry; });
    if (at == entries.end()) throw std::logic_error("a reading of no entry");
    e.values[japanesedict::kReadingLinkTag] = {static_cast<uint32_t>(at - entries.begin())};
    yomi.entries.push_back(e);
  }
  SortWideEntries(yomi);

  BookRecipe recipe;
  recipe.codePage = 65001;
  recipe.text = Utf8Bytes(d.text);
  recipe.fullName = Utf8Bytes(d.title);
  recipe.databaseName = d.title;
  recipe.language = kJapanese;
  recipe.inputLanguage = kJapanese;
  recipe.outputLanguage = kJapanese;
  d.book = BuildBook(recipe);
  d.defaultHeader = AddIndexToBook(d.book, BuildIndexRecords(main), 0);
  d.lookupKeyHeader = AddIndexToBook(d.book, BuildIndexRecords(yomi), 9);
  const uint32_t relative = d.defaultHeader - BookRecordBase(d.book);

  IndexRecipe naming;
  naming.valuesPerItem = {{6, 2}};
  naming.entries = {NamingEntry("words", {{1, {relative}}}),
                    NamingEntry("yomi", {{6, {relative, japanesedict::kReadingLinkTag}}})};
  d.namingHeader = AddIndexToBook(d.book, BuildIndexRecords(naming), 7);
  return d;
}

std::vector<uint8_t> DamagedDictionaryBytes() {
  DictionaryBook d = EnglishDictionary();
  d.book.Record(0).resize(100);
  return d.Bytes();
}

uint32_t TextPosition(const DictionaryBook& dictionary, const std::string& piece) {
  const size_t at = dictionary.text.find(piece);
  if (at == std::string::npos) throw std::invalid_argument("not in the dictionary's text: " + piece);
  return static_cast<uint32_t>(at);
}

}  // namespace testbuild
