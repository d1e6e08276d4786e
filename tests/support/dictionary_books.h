// Dictionary books for the look-up tests and for `bookmake`: complete corv
// dictionaries whose entries show their text the way the reader's look-up
// tips read it (pairs of a start and a length in the book's text: tag 8
// for a text without a "More" link, tag 6 for one with it; tag 1 the
// entry's place in the book), with the tables a dictionary carries beside
// its default table: the naming table (the default table as "words", the
// fields of its record-field template, the name of its look-up-key table)
// and, for the Japanese one, a look-up-key table of readings and inflected
// forms.
//
//   English      monolingual (input and output English): "pen" (tag 8),
//                "walk" twice (homographs 1 and 2, tag 6), "went" (tag 6
//                with two ranges, tag 1), a record-field template
//                "orth (pos)" in tag 5 of every entry.
//   EnglishFrench bilingual (English into French): "pen", "walk", "went".
//   Japanese     monolingual, keys and readings in code page 65002 with a
//                character table: 日, 日本, 日本語, 見る, 食べる, 食事, and
//                the readings table "yomi" (kind 9) linking readings and
//                inflected forms to them through tag 30.
//   Damaged      the English dictionary with its record 0 cut inside its
//                header: the book does not open.
//
// Plain C++ for tests and tools, on top of the book and index builders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/book_builder.h"

namespace testbuild {

// A dictionary with what its tests need to know of it.
struct DictionaryBook {
  BuiltBook book;
  std::string title;              // the full name (UTF-8)
  std::string text;               // the book's text (UTF-8 HTML)
  uint32_t defaultHeader = 0;     // header record of the default table
  uint32_t namingHeader = 0;      // header record of the naming table
  uint32_t lookupKeyHeader = 0;   // header record of the look-up-key table; 0: none
  std::vector<uint8_t> Bytes() const { return book.Bytes(); }
};

constexpr char kEnglishDictionaryTitle[] = "Fixture English Dictionary";
constexpr char kEnglishFrenchDictionaryTitle[] = "Fixture English-French Dictionary";
constexpr char kJapaneseDictionaryTitle[] = "Fixture Japanese Dictionary";
constexpr char kLongEntryDictionaryTitle[] = "Fixture Long Entry Dictionary";

// Entry numbers of the English dictionary's default table (key order).
namespace englishdict {
constexpr int32_t kPen = 0;
constexpr int32_t kWalkVerb = 1;  // homograph 1
constexpr int32_t kWalkNoun = 2;  // homograph 2
constexpr int32_t kWent = 3;
constexpr uint32_t kEntryCount = 4;
// The tag that holds an entry's part of speech (a stored text), named
// "pos" in the naming table; the template of tag 5 reads "orth (pos)".
constexpr uint8_t kPartOfSpeechTag = 20;
}  // namespace englishdict

// Entry numbers of the Japanese dictionary's default table (key order) and
// the link tag of its readings.
namespace japanesedict {
constexpr int32_t kHi = 0;        // 日
constexpr int32_t kNihon = 1;     // 日本
constexpr int32_t kNihongo = 2;   // 日本語
constexpr int32_t kMiru = 3;      // 見る
constexpr int32_t kTaberu = 4;    // 食べる
constexpr int32_t kShokuji = 5;   // 食事
constexpr uint32_t kEntryCount = 6;
constexpr uint8_t kReadingLinkTag = 30;
}  // namespace japanesedict

DictionaryBook EnglishDictionary();
DictionaryBook EnglishFrenchDictionary();
DictionaryBook JapaneseDictionary();
// The English dictionary's form with one entry, "went" (tag 6, tag 1), whose
// one paragraph of 400 numbered words is far longer than a screen holds.
DictionaryBook LongEntryDictionary();
// The English dictionary's file with record 0 cut inside its native
// header: the library's header reader and the book's opener both refuse
// it (error 8).
std::vector<uint8_t> DamagedDictionaryBytes();

// Where `piece` starts in the dictionary's text, in bytes of its encoding
// (the text is UTF-8); throws when it is not there.
uint32_t TextPosition(const DictionaryBook& dictionary, const std::string& piece);

}  // namespace testbuild
