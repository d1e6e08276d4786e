// Source positions the tokenizer answers over books: after every token
// (asked once, twice, or skipped for a few tokens) the position is the byte
// offset of the next unread character in the book's text, and a position
// marked before a token is answered after it as the token's start, whether the
// tokenizer works it out itself (a record of ASCII, a one-byte code page)
// or asks the document (records with multibyte characters).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/wide_string/shared_wide_string.h"
#include "layout/markup/markup_scanner_table.h"
#include "layout/markup/markup_tokenizer.h"
#include "tests/support/book_builder.h"
#include "tests/support/book_builder_reader.h"

namespace {

// Markup cut into record-sized chunks, each ending on a character boundary
// (padded with spaces): every third chunk all ASCII, the others with
// accented, euro, CJK and four-byte characters sprinkled at random. Answers
// the UTF-8 bytes and the same text as UTF-16.
std::string ChunkedMarkup(std::mt19937& random, uint32_t chunks, uint32_t chunkBytes, std::u16string* wide) {
  static const char* const kWords[] = {"road", "river", "lamp", "weather", "people", "bread", "evening"};
  struct Piece {
    const char* utf8;
    const char16_t* utf16;
  };
  static const Piece kMixed[] = {{"caf\xC3\xA9 ", u"caf\u00E9 "},
                                 {"5\xE2\x82\xAC ", u"5\u20AC "},
                                 {"\xE4\xB8\xAD\xE6\x96\x87 ", u"\u4E2D\u6587 "},
                                 {"\xF0\x9F\x98\x80 ", u"\U0001F600 "}};
  std::string out;
  wide->clear();
  for (uint32_t chunk = 0; chunk < chunks; ++chunk) {
    std::string bytes;
    std::u16string units;
    const bool ascii = chunk % 3 == 0;
    bytes += "<p>";
    units += u"<p>";
    for (;;) {
      std::string piece;
      std::u16string pieceUnits;
      if (!ascii && random() % 5 == 0) {
        const Piece& p = kMixed[random() % 4];
        piece = p.utf8;
        pieceUnits = p.utf16;
      } else {
        piece = kWords[random() % 7];
        piece += random() % 8 == 0 ? "</p><p>" : " ";
        pieceUnits.assign(piece.begin(), piece.end());
      }
      if (bytes.size() + piece.size() > chunkBytes) break;
      bytes += piece;
      units += pieceUnits;
    }
    const size_t pad = chunkBytes - bytes.size();
    bytes.append(pad, ' ');
    units.append(pad, u' ');
    out += bytes;
    *wide += units;
  }
  return out;
}

uint32_t Utf8Length(char16_t unit) {
  if (unit < 0x80) return 1;
  if (unit < 0x800) return 2;
  if (unit >= 0xD800 && unit < 0xDC00) return 4;  // a pair: its second unit adds nothing
  if (unit >= 0xDC00 && unit < 0xE000) return 0;
  return 3;
}

// Tokenizes the whole book, asking for the position after most tokens (twice
// after some, not at all after others), and checks each against the bytes
// of the characters read so far.
void CheckPositions(BookDocument* book, const std::u16string& wide, uint32_t seed) {
  std::mt19937 random(seed);
  MarkupTokenizer tokenizer;
  tokenizer.Scanner().SetTable(GetMarkupScannerTable());
  tokenizer.Attach(book, 0);
  tokenizer.Seek(0);
  uint32_t units = 0;  // UTF-16 units read
  uint32_t bytes = 0;  // their UTF-8 bytes
  for (int steps = 0;; ++steps) {
    ASSERT_LT(steps, 100000);
    int32_t number = -1;
    const bool textMode = tokenizer.Scanner().Mode() == kModeText;
    // Now and then the token's start is marked, its position asked once
    // the token is read.
    const bool mark = random() % 3 == 0;
    if (mark) tokenizer.MarkPosition();
    const uint32_t markedAt = bytes;
    const int32_t answer = tokenizer.NextToken(&number, textMode ? 30 : -1);
    if (answer == kTokenEnd) break;
    if (mark) {
      ASSERT_EQ(tokenizer.PositionAtMark(), markedAt) << "seed " << seed << " at unit " << units;
      tokenizer.ClearMark();
    }
    ASSERT_EQ(answer, kTokenFound) << "seed " << seed << " at unit " << units;
    int32_t code = 0;
    bool isText = false;
    tokenizer.GetTokenInfo(number, &code, &isText);
    const uint32_t length = tokenizer.GetTokenLength();
    ASSERT_LE(units + length, wide.size());
    for (uint32_t i = 0; i < length; ++i) bytes += Utf8Length(wide[units + i]);
    units += length;
    const uint32_t ask = random() % 4;
    for (uint32_t i = 0; i < (ask == 3 ? 0u : ask == 2 ? 2u : 1u); ++i)
      ASSERT_EQ(tokenizer.GetPosition(), bytes) << "seed " << seed << " at unit " << units;
    tokenizer.ReleaseChunks(tokenizer.CurrentBlock());
  }
  EXPECT_EQ(units, wide.size());
  // Back to the start: a seek drops the block, positions start again.
  tokenizer.Seek(0);
  int32_t number = -1;
  ASSERT_EQ(tokenizer.NextToken(&number, -1), kTokenFound);
  EXPECT_EQ(tokenizer.GetPosition(), tokenizer.GetTokenLength());
}

// Records of ASCII among records with multibyte characters, in a UTF-8
// book whose characters cut by a record's end are carried, and the ASCII
// text alone in code page 1252.
TEST(MarkupBookPositions, AreByteOffsetsOfTheBooksText) {
  const uint32_t seed = 9137;
  std::mt19937 random(seed);
  std::u16string wide;
  const std::string markup = ChunkedMarkup(random, 12, 4096, &wide);
  ASSERT_LT(wide.size(), markup.size());
  testbuild::BookRecipe recipe;
  recipe.text.assign(markup.begin(), markup.end());
  recipe.codePage = 65001;
  recipe.extraFlags = 1;
  recipe.compression = testbuild::TextCompression::kNone;
  testbuild::OpenedBook book = testbuild::OpenBookBytes(testbuild::BuildBook(recipe).Bytes());
  ASSERT_NE(book.doc, nullptr) << book.error;
  CheckPositions(book.doc.get(), wide, seed);

  std::u16string asciiWide;
  std::string ascii;
  for (char16_t c : wide) {
    if (c < 0x80) {
      ascii.push_back(static_cast<char>(c));
      asciiWide.push_back(c);
    }
  }
  recipe.text.assign(ascii.begin(), ascii.end());
  recipe.codePage = 1252;
  recipe.extraFlags = 0;
  testbuild::OpenedBook plain = testbuild::OpenBookBytes(testbuild::BuildBook(recipe).Bytes(), 65002,
                                                         testbuild::kOpenMapped, nullptr, u"\\plain.corv");
  ASSERT_NE(plain.doc, nullptr) << plain.error;
  CheckPositions(plain.doc.get(), asciiWide, seed + 1);
}

}  // namespace
