// UTF-16 without a byte-order mark whose units are mostly Chinese or
// Japanese characters, told by its line ends; and what must still not be
// taken for it: a code-page text with a stray zero byte, binary data with
// line feeds, a single line end, line ends of both orders, a control
// character.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "storage/documents/text_encoding_detect.h"
#include "tests/support/utf16_bytes.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace text_utf16_cjk_detect_test {
namespace {

constexpr auto Utf16 = testbuild::Utf16Bytes;

// Random bytes with a line feed now and then, and no zero units.
std::string BinaryWithLineFeeds() {
  std::string bytes;
  uint32_t state = 777;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1103515245u + 12345u;
    const uint32_t r = state >> 16;
    bytes.push_back(static_cast<char>(r % 7 == 0 ? '\n' : r % 5 == 0 ? 0 : (r >> 3) | 1));
  }
  return bytes;
}

TEST(TextUtf16CjkDetect, LineEndsOfOneOrderTellTheOrder) {
  // Indented by U+3000 and holding U+4E00: zeros on the other side too.
  const std::u16string japanese =
      u"\u3000\u543E\u8F29\u306F\u732B\u3067\u3042\u308B\u3002\u540D\u524D\u306F\u307E\u3060\u7121\u3044\u3002\n"
      u"\u3000\u4E00\u756A\u4E0A\u306E\u90E8\u5C4B\u3002\n";
  const std::u16string chinese =
      u"\u5929\u4E0B\u5927\u52BF\uFF0C\u5206\u4E45\u5FC5\u5408\uFF0C\u5408\u4E45\u5FC5\u5206\u3002\r\n"
      u"\u5468\u672B\u4E03\u56FD\u5206\u4E89\uFF0C\u5E76\u5165\u4E8E\u79E6\u3002\r\n";
  struct Case {
    const char* why;
    std::string bytes;
    int32_t order;
  } cases[] = {
      {"Japanese, little-endian", Utf16(japanese, false), 1},
      {"Japanese, big-endian", Utf16(japanese, true), 2},
      {"Chinese, little-endian", Utf16(chinese, false), 1},
      {"Chinese, big-endian", Utf16(chinese, true), 2},
      {"one line end only", Utf16(japanese.substr(0, 18), false), 0},
      {"line ends of both orders", Utf16(japanese, false) + Utf16(japanese, true), 0},
      {"a control character with a zero high byte", Utf16(japanese + u"\u0007", false), 0},
      {"a code-page text with a zero byte after a line end", std::string("Caf\xE9 lines\n\0and more\nend", 24), 0},
      {"binary data with line feeds", BinaryWithLineFeeds(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Utf16OrderWithoutMark(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                    static_cast<uint32_t>(c.bytes.size())),
              c.order);
  }
}

}  // namespace
}  // namespace text_utf16_cjk_detect_test
