// Source positions the tokenizer answers over a UTF-8 book: after every
// token (asked once, twice, or skipped for a few tokens) the position is the
// byte offset of the next unread character in the book's text, through
// records whose multibyte characters straddle their ends, so that keeping
// the last answer and advancing from it gives what translating from the
// block's start gives.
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

// Markup of mostly ASCII paragraphs with accented, euro, CJK and
// four-byte characters sprinkled at random; returns the UTF-8 bytes and the
// UTF-8 length of each UTF-16 unit (a pair's two units: 0 and 4).
std::string MixedMarkup(std::mt19937& random, uint32_t bytes, std::u16string* wide) {
  static const char* const kWords[] = {"road", "river", "lamp", "weather", "people", "bread", "evening"};
  std::string out = "<html><body>";
  *wide = u"<html><body>";
  while (out.size() < bytes) {
    out += "<p>";
    *wide += u"<p>";
    for (int w = 0; w < 12; ++w) {
      switch (random() % 9) {
        case 0: out += "caf\xC3\xA9 "; *wide += u"caf\u00E9 "; break;
        case 1: out += "5\xE2\x82\xAC "; *wide += u"5\u20AC "; break;
        case 2: out += "\xE4\xB8\xAD\xE6\x96\x87 "; *wide += u"\u4E2D\u6587 "; break;
        case 3: out += "\xF0\x9F\x98\x80 "; *wide += u"\U0001F600 "; break;
        default: {
          const char* word = kWords[random() % 7];
          out += word;
          out += ' ';
          *wide += std::u16string(word, word + std::char_traits<char>::length(word));
          *wide += u' ';
        }
      }
    }
    out += "</p>\n";
    *wide += u"</p>\n";
  }
  out += "</body></html>";
  *wide += u"</body></html>";
  return out;
}

uint32_t Utf8Length(char16_t unit) {
  if (unit < 0x80) return 1;
  if (unit < 0x800) return 2;
  if (unit >= 0xD800 && unit < 0xDC00) return 4;  // a pair: its second unit adds nothing
  if (unit >= 0xDC00 && unit < 0xE000) return 0;
  return 3;
}

TEST(MarkupBookPositions, AreByteOffsetsOfAUtf8BookAcrossRecords) {
  const uint32_t seed = 9137;
  std::mt19937 random(seed);
  std::u16string wide;
  const std::string markup = MixedMarkup(random, 30000, &wide);
  testbuild::BookRecipe recipe;
  recipe.text.assign(markup.begin(), markup.end());
  recipe.codePage = 65001;
  recipe.extraFlags = 1;  // characters cut at a record's end carried
  recipe.compression = testbuild::TextCompression::kNone;
  testbuild::OpenedBook book = testbuild::OpenBookBytes(testbuild::BuildBook(recipe).Bytes());
  ASSERT_NE(book.doc, nullptr) << book.error;

  MarkupTokenizer tokenizer;
  tokenizer.Scanner().SetTable(GetMarkupScannerTable());
  tokenizer.Attach(book.doc.get(), 0);
  tokenizer.Seek(0);
  uint32_t units = 0;  // UTF-16 units read
  uint32_t bytes = 0;  // their UTF-8 bytes
  for (int steps = 0;; ++steps) {
    ASSERT_LT(steps, 100000);
    int32_t number = -1;
    const bool textMode = tokenizer.Scanner().Mode() == kModeText;
    const int32_t answer = tokenizer.NextToken(&number, textMode ? 30 : -1);
    if (answer == kTokenEnd) break;
    ASSERT_EQ(answer, kTokenFound) << "seed " << seed << " at unit " << units;
    int32_t code = 0;
    bool isText = false;
    tokenizer.GetTokenInfo(number, &code, &isText);
    const uint32_t length = tokenizer.GetTokenLength();
    ASSERT_LE(units + length, wide.size());
    for (uint32_t i = 0; i < length; ++i) bytes += Utf8Length(wide[units + i]);
    units += length;
    // Asked after most tokens, twice after some, skipped after others.
    const uint32_t ask = random() % 4;
    for (uint32_t i = 0; i < (ask == 3 ? 0u : ask == 2 ? 2u : 1u); ++i)
      ASSERT_EQ(tokenizer.GetPosition(), bytes) << "seed " << seed << " at unit " << units;
    tokenizer.ReleaseChunks(tokenizer.CurrentBlock());
  }
  EXPECT_EQ(units, wide.size());
  EXPECT_EQ(bytes, markup.size());
  // Back to an earlier place: a seek drops the block, positions start again.
  tokenizer.Seek(0);
  int32_t number = -1;
  ASSERT_EQ(tokenizer.NextToken(&number, -1), kTokenFound);
  EXPECT_EQ(tokenizer.GetPosition(), tokenizer.GetTokenLength());
}

}  // namespace
