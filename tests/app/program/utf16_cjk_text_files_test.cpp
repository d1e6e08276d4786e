// Japanese and Chinese text files in UTF-16 without a byte-order mark, as
// `iconv -t UTF-16LE` (or UTF-16BE) writes them on this machine: few of
// their units are ASCII (the line ends, a digit), yet they show as the same
// text does with its mark, in either byte order. Caught: only text of
// mostly Latin, Greek or Cyrillic letters was told, and these showed as
// their bytes read one by one.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/text_file_shots.h"
#include "tests/support/utf16_bytes.h"

namespace utf16_cjk_text_files_test {
namespace {

using namespace programtest;

constexpr auto Utf16 = testbuild::Utf16Bytes;

TEST(Utf16CjkTextFiles, TextWithoutAMarkShowsAsItsText) {
  ASSERT_TRUE(PrepareRoot());
  const std::string path = "\\My Documents\\note.txt";
  struct Case {
    const char* name;
    std::u16string text;
  };
  const Case cases[] = {
      // Paragraphs indented by an ideographic space (U+3000), and a
      // character whose low byte is zero (U+4E00): zeros on both sides.
      {"japanese",
       u"\u3000\u543E\u8F29\u306F\u732B\u3067\u3042\u308B\u3002\u540D\u524D\u306F\u307E\u3060\u7121\u3044\u3002\n"
       u"\u3000\u4E00\u756A\u4E0A\u306E\u90E8\u5C4B\u3002\n\u3000\u30CB\u30E3\u30FC\u3068\u6CE3\u3044\u305F\u3002\n"},
      {"chinese",
       u"\u5929\u4E0B\u5927\u52BF\uFF0C\u5206\u4E45\u5FC5\u5408\uFF0C\u5408\u4E45\u5FC5\u5206"
       u"\u3002\u5468\u672B\u4E03\u56FD\u5206\u4E89\uFF0C\u5E76\u5165\u4E8E\u79E6\u3002\r\n"
       u"\u53CA\u79E6\u706D\u4E4B\u540E\uFF0C\u695A\u3001\u6C49\u5206\u4E89\uFF0C\u53C8\u5E76"
       u"\u5165\u4E8E\u6C49\u3002\u6C49\u671D\u81EA\u9AD8\u7956\u65A9\u767D\u86C7\u800C\u8D77"
       u"\u4E49\u3002\r\n2024\u5E74\u3002\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    const testpng::Picture reference = ShowTextFile(path, "\xFF\xFE" + Utf16(c.text, false), name + "_marked.png");
    ASSERT_GT(InkPixels(reference, kPageTop, kPageBottom - kPositionBarHeight), 0);
    EXPECT_EQ(TextPageDifference(reference, ShowTextFile(path, Utf16(c.text, false), name + "_le.png")), 0)
        << "little-endian without a mark";
    EXPECT_EQ(TextPageDifference(reference, ShowTextFile(path, Utf16(c.text, true), name + "_be.png")), 0)
        << "big-endian without a mark";
  }
}

}  // namespace
}  // namespace utf16_cjk_text_files_test
