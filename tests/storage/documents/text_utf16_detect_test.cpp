// UTF-16 text without a byte-order mark told by where its zero bytes fall,
// and what must not be taken for it: text in a code page or UTF-8, binary
// data, zeros, a text too short to tell.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "storage/documents/text_encoding_detect.h"
#include "tests/support/utf16_bytes.h"

namespace {

constexpr auto Utf16 = testbuild::Utf16Bytes;

std::string Binary() {
  std::string bytes;
  uint32_t state = 12345;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>((state >> 16) % 5 == 0 ? 0 : (state >> 8) & 0xFF));
  }
  return bytes;
}

TEST(TextUtf16Detect, TheZerosOfOneSideTellTheOrder) {
  const std::u16string english = u"Plain English words, line after line.\r\n";
  const std::u16string russian = u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440! \u042D\u0442\u043E "
                                 u"\u0442\u0435\u043A\u0441\u0442.\n";
  struct Case {
    const char* why;
    std::string bytes;
    int32_t order;
  } cases[] = {
      {"English, little-endian", Utf16(english, false), 1},
      {"English, big-endian", Utf16(english, true), 2},
      {"Russian, little-endian", Utf16(russian, false), 1},
      {"Russian, big-endian", Utf16(russian, true), 2},
      {"an odd length", Utf16(english, false) + "x", 1},
      {"ASCII", "Plain English words, line after line.\n", 0},
      {"UTF-8", "Caf\xC3\xA9 cr\xC3\xA8me \xD0\x9F\xD1\x80\xD0\xB8", 0},
      {"Latin-1", "Caf\xE9 cr\xE8me na\xEFve", 0},
      {"binary data", Binary(), 0},
      {"zeros", std::string(64, '\0'), 0},
      {"text padded with zero units", Utf16(english, false) + std::string(80, '\0'), 0},
      {"too short", std::string("A\0", 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Utf16OrderWithoutMark(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                    static_cast<uint32_t>(c.bytes.size())),
              c.order);
  }
}

}  // namespace
