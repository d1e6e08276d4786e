// CharPositionMap filled by ConvertFromUtf8: translation both ways agrees
// with a brute-force map of the same text, for random UTF-8 with one- to
// four-byte characters, at every offset including the block boundaries;
// input too long for the tables is refused without writing past them; and
// the map's size does not wrap for counts at the top of the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "foundation/code_pages/code_page.h"

namespace {

// Byte start of every output unit (a pair's second unit one byte behind
// its character's start), computed from the text directly.
struct BruteForceMap {
  std::vector<uint32_t> unitStart;  // one entry per unit, then the input length
  uint32_t skipped = 0;

  uint32_t ToByte(uint32_t unit) const { return unitStart[unit]; }
  // The first unit starting at or after the byte (the starts ascend).
  uint32_t ToUnit(uint32_t byte) const {
    auto found = std::lower_bound(unitStart.begin(), unitStart.end() - 1, byte);
    return static_cast<uint32_t>(found - unitStart.begin());
  }
};

BruteForceMap BuildBruteForce(const std::string& text, bool wide) {
  BruteForceMap map;
  uint32_t n = static_cast<uint32_t>(text.size());
  const uint8_t* b = reinterpret_cast<const uint8_t*>(text.data());
  uint32_t pos = 0;
  while (pos < n && b[pos] >= 0x80 && b[pos] <= 0xBF) ++pos;
  map.skipped = pos;
  while (pos < n) {
    uint8_t lead = b[pos];
    uint32_t len = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (pos + len > n) len = n - pos;
    bool pair = wide && len == 4 && lead <= 0xF4;
    map.unitStart.push_back(pos);
    if (pair) map.unitStart.push_back(pos + 1);
    pos += len;
  }
  map.unitStart.push_back(n);
  return map;
}

std::string RandomUtf8(std::mt19937& random, uint32_t maxBytes) {
  std::string out;
  while (true) {
    uint32_t kind = random() % 4;
    uint32_t cp;
    switch (kind) {
      case 0: cp = 0x20 + random() % 0x5F; break;
      case 1: cp = 0x80 + random() % (0x800 - 0x80); break;
      case 2: cp = 0x800 + random() % (0xD800 - 0x800); break;
      default: cp = 0x10000 + random() % (0x110000 - 0x10000); break;
    }
    uint8_t bytes[8];
    uint32_t n = EncodeUtf8Char(cp, bytes);
    if (out.size() + n > maxBytes) break;
    out.append(reinterpret_cast<char*>(bytes), n);
  }
  return out;
}

class MapBlock {
 public:
  MapBlock(uint32_t units, uint32_t shift) : bytes_(CharPositionMapSize(units) + 64, 0xAB) {
    map()->shift = shift;
  }
  CharPositionMap* map() { return reinterpret_cast<CharPositionMap*>(bytes_.data()); }
  // Bytes beyond what the map may use stay untouched.
  bool GuardIntact(uint32_t units) const {
    for (size_t i = CharPositionMapSize(units); i < bytes_.size(); ++i)
      if (bytes_[i] != 0xAB) return false;
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;  // heap storage: aligned for the map
};

void CheckAgainstBruteForce(const std::string& text, uint32_t shift, bool wide, uint32_t seed) {
  BruteForceMap expected = BuildBruteForce(text, wide);
  uint32_t units = static_cast<uint32_t>(expected.unitStart.size() - 1);
  MapBlock block(units, shift);
  std::vector<uint8_t> out(text.size() * 2 + 4);
  uint32_t outLen = static_cast<uint32_t>(out.size());
  ASSERT_EQ(ConvertFromUtf8(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()),
                            wide ? kCodePageUtf16 : kCodePage1252, out.data(), &outLen, block.map()),
            kConvertOk)
      << "seed " << seed;
  ASSERT_EQ(outLen, units * (wide ? 2 : 1)) << "seed " << seed;
  ASSERT_TRUE(block.GuardIntact(units)) << "seed " << seed;
  // The conversion without a map (a faster path) writes the same text.
  std::vector<uint8_t> plain(text.size() * 2 + 4);
  uint32_t plainLen = static_cast<uint32_t>(plain.size());
  ASSERT_EQ(ConvertFromUtf8(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()),
                            wide ? kCodePageUtf16 : kCodePage1252, plain.data(), &plainLen, nullptr),
            kConvertOk);
  ASSERT_EQ(plainLen, outLen) << "seed " << seed;
  ASSERT_EQ(std::memcmp(plain.data(), out.data(), outLen), 0) << "seed " << seed;
  const CharPositionMap* map = block.map();
  EXPECT_EQ(map->unitAtByteBlock[0], 0) << "seed " << seed;
  EXPECT_EQ(map->byteAtCharBlock[0], expected.skipped) << "seed " << seed;
  for (uint32_t unit = 0; unit <= units; ++unit) {
    uint32_t byte = 0;
    CharPositionMap::Translate(unit, &byte, true, map);
    ASSERT_EQ(byte, expected.ToByte(unit)) << "unit " << unit << " shift " << shift << " seed " << seed;
  }
  for (uint32_t byte = 0; byte <= text.size(); ++byte) {
    uint32_t unit = 0;
    CharPositionMap::Translate(byte, &unit, false, map);
    ASSERT_EQ(unit, expected.ToUnit(byte)) << "byte " << byte << " shift " << shift << " seed " << seed;
  }
}

}  // namespace

TEST(CharPositionMapTest, AgreesWithBruteForceOnRandomTexts) {
  const uint32_t seed = 7301;
  std::mt19937 random(seed);
  for (uint32_t shift : {0u, 1u, 2u, 4u, 6u}) {
    for (int round = 0; round < 25; ++round) {
      uint32_t maxBytes = (64u << shift) - random() % 8;
      std::string text = RandomUtf8(random, maxBytes);
      if (round % 5 == 1) text.insert(0, "\x80\xBF");  // leading continuation bytes
      if (round % 5 == 2 && !text.empty()) text.pop_back();  // a cut last character
      if (text.size() > (64u << shift)) text.resize(64u << shift);
      for (bool wide : {true, false}) {
        CheckAgainstBruteForce(text, shift, wide, seed);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// ASCII runs are converted a run at a time: a run broken by a two-, three-
// or four-byte character at every offset, and by two characters, gives the
// same map as the brute force, whatever the run's alignment.
TEST(CharPositionMapTest, AgreesWithBruteForceOnAsciiRunsBrokenAtEveryOffset) {
  const char* const breaks[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
  for (uint32_t shift : {0u, 1u, 3u}) {
    const uint32_t limit = 64u << shift;
    std::string ascii;
    for (uint32_t i = 0; ascii.size() < limit; ++i) ascii.push_back(static_cast<char>('a' + i % 26));
    for (const char* brk : breaks) {
      for (uint32_t at = 0; at < limit; ++at) {
        std::string text = ascii.substr(0, at) + brk + ascii.substr(at);
        text.resize(limit);
        std::string twice = text;
        twice.insert(at / 2, brk);
        twice.resize(limit);
        for (bool wide : {true, false}) {
          CheckAgainstBruteForce(text, shift, wide, at);
          CheckAgainstBruteForce(twice, shift, wide, at);
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

TEST(CharPositionMapTest, SkippedBytesBeyondASignedByte) {
  std::string text(300, '\x80');
  text += "ab\xE2\x82\xAC";
  CheckAgainstBruteForce(text, 3, true, 0);
}

TEST(CharPositionMapTest, FullMapUsesAllEntries) {
  // 2^shift x 64 one-byte characters: the last entries name the end.
  const uint32_t shift = 2;
  std::string text(64u << shift, 'x');
  MapBlock block(64u << shift, shift);
  std::vector<WCHAR> out(text.size());
  uint32_t outLen = static_cast<uint32_t>(out.size() * 2);
  ASSERT_EQ(ConvertFromUtf8(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()),
                            kCodePageUtf16, out.data(), &outLen, block.map()),
            kConvertOk);
  EXPECT_EQ(block.map()->unitAtByteBlock[64], 256);
  EXPECT_EQ(block.map()->byteAtCharBlock[64], 256);
  EXPECT_EQ(block.map()->unitAtByteBlock[63], 252);
  EXPECT_TRUE(block.GuardIntact(64u << shift));
}

TEST(CharPositionMapTest, InputTooLongForTheTablesIsRefused) {
  const uint32_t shift = 2;
  std::string text((64u << shift) + 4, 'x');  // (length >> shift) = 65
  MapBlock block(static_cast<uint32_t>(text.size()), shift);
  std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(block.map()),
                              reinterpret_cast<uint8_t*>(block.map()) + CharPositionMapSize(0));
  std::vector<WCHAR> out(text.size());
  uint32_t outLen = static_cast<uint32_t>(out.size() * 2);
  EXPECT_EQ(ConvertFromUtf8(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()),
                            kCodePageUtf16, out.data(), &outLen, block.map()),
            kConvertFailed);
  EXPECT_EQ(std::memcmp(before.data(), block.map(), before.size()), 0);
  // A shift that cannot be right is refused too.
  block.map()->shift = 40;
  EXPECT_EQ(ConvertFromUtf8(reinterpret_cast<const uint8_t*>("a"), 1, kCodePageUtf16, out.data(), &outLen,
                            block.map()),
            kConvertFailed);
}

TEST(CharPositionMapTest, WithoutAMapValuesPassThrough) {
  uint32_t result = 0;
  CharPositionMap::Translate(1234, &result, true, nullptr);
  EXPECT_EQ(result, 1234u);
  CharPositionMap::Translate(77, &result, false, nullptr);
  EXPECT_EQ(result, 77u);
  EXPECT_EQ(CharPositionMapSize(0), 344u);
  EXPECT_EQ(CharPositionMapSize(1), 348u);
  EXPECT_EQ(CharPositionMapSize(16), 348u);
  EXPECT_EQ(CharPositionMapSize(17), 352u);
}

// Counts at the top of the 32-bit range: the rounding to 16 units must not
// wrap to a map of a few bytes.
TEST(CharPositionMapTest, SizeDoesNotWrapAtTheTopOfTheRange) {
  EXPECT_EQ(CharPositionMapSize(0), 344u);
  EXPECT_EQ(CharPositionMapSize(17), 352u);
  for (uint32_t n : {0xFFFFFFF1u, 0xFFFFFFFFu}) EXPECT_EQ(CharPositionMapSize(n), 0x40000000u + 344u) << n;
}

// Translation takes whole one-byte blocks by arithmetic and sums the rest a
// word of sixteen units at a time: mostly-ASCII texts at the shifts books
// use, with multibyte characters sparse enough that many blocks hold none,
// texts that end inside a block, and last blocks whose bytes equal the block
// size while holding fewer units (which must not pass for one-byte blocks).
TEST(CharPositionMapTest, AgreesWithBruteForceOnMostlyAsciiTexts) {
  const uint32_t seed = 4611;
  std::mt19937 random(seed);
  const char* const multibyte[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xE4\xB8\xAD"};
  for (uint32_t shift : {4u, 5u, 6u}) {
    for (int round = 0; round < 40; ++round) {
      const uint32_t limit = (64u << shift) - (round % 3 == 0 ? 0 : random() % (32u << shift));
      const uint32_t rarity = 20 + random() % 400;
      std::string text;
      while (text.size() < limit) {
        if (random() % rarity == 0) {
          text += multibyte[random() % 4];
        } else {
          text.push_back(static_cast<char>('a' + random() % 26));
        }
      }
      text.resize(limit);  // may cut the last character
      if (round % 7 == 3) text.insert(0, std::string(5 + round, '\x80'));
      if (text.size() > (64u << shift)) text.resize(64u << shift);
      for (bool wide : {true, false}) {
        CheckAgainstBruteForce(text, shift, wide, seed + round);
        if (HasFatalFailure()) return;
      }
    }
  }
  // 48 ASCII bytes, then four four-byte characters: the last block spans
  // 16 bytes with 8 (or 4) units.
  std::string text(48, 'q');
  for (int i = 0; i < 4; ++i) text += "\xF0\x9F\x98\x80";
  for (bool wide : {true, false}) CheckAgainstBruteForce(text, 4, wide, 0);
}

// UTF-8 with code-page-1252 bytes mixed in, as a text editor may leave it:
// every byte that forms no sequence is the 1252 character of that byte, a
// unit of its own in the map; the characters around it are all kept.
TEST(CharPositionMapTest, Utf8WithCp1252BytesKeepsEveryCharacter) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"Latin-1 letters before ASCII", "Caf\xE9 na\xEFve", u"Caf\u00E9 na\u00EFve"},
      {"a lead byte before ASCII", "\xC3(", u"\u00C3("},
      {"1252 quotes and euro", "\x93" "cit\xC3\xA9\x94 \x80", u"\u201Ccit\u00E9\u201D \u20AC"},
      {"a lead byte at the end", "ab\xC3", u"ab\u00C3"},
      {"a sequence cut by a letter", "\xE2\x82" "a", u"\u00E2\u201Aa"},
      {"an overlong form", "\xC0\xAF", u"\u00C0\u00AF"},
      {"a surrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
      {"above U+10FFFF", "\xF4\x90", u"\u00F4\u0090"},
      {"a 1252 byte at the start of a text", "\x93" "a", u"\u201Ca"},
      {"well-formed UTF-8 as ConvertFromUtf8 reads it", "Z\xC3\xBC \xE2\x82\xAC \xF0\x9F\x93\x9A",
       u"Z\u00FC \u20AC \U0001F4DA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<WCHAR> out(c.bytes.size() + 4);
    uint32_t outLen = static_cast<uint32_t>(out.size() * 2);
    ASSERT_EQ(ConvertFromUtf8WithCp1252Bytes(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                             static_cast<uint32_t>(c.bytes.size()), 0, kCodePageUtf16, out.data(),
                                             &outLen, nullptr),
              kConvertOk);
    EXPECT_EQ(std::u16string(out.data(), outLen / 2), c.text);
  }
  // Continuation bytes that lead a later piece of a text: as many as the
  // caller says are the rest of the character before are skipped.
  {
    const std::string bytes = "\x80\x80\x80\x80" "a";
    WCHAR out[8];
    uint32_t outLen = sizeof out;
    ASSERT_EQ(ConvertFromUtf8WithCp1252Bytes(reinterpret_cast<const uint8_t*>(bytes.data()), 5, 3, kCodePageUtf16,
                                             out, &outLen, nullptr),
              kConvertOk);
    EXPECT_EQ(std::u16string(out, outLen / 2), u"\u20ACa");
  }

  // Random texts of characters and stray bytes, each stray byte followed by
  // an ASCII letter: the text and the map agree with the pieces.
  const uint32_t seed = 9127;
  std::mt19937 random(seed);
  for (int round = 0; round < 40; ++round) {
    std::vector<uint32_t> unitStart = {0};
    std::string bytes = "x";  // a stray continuation byte may not lead
    std::u16string text = u"x";
    while (bytes.size() < 4000) {
      if (random() % 3 == 0) {
        const uint8_t stray = static_cast<uint8_t>(0x80 + random() % 0x80);
        unitStart.push_back(static_cast<uint32_t>(bytes.size()));
        unitStart.push_back(static_cast<uint32_t>(bytes.size()) + 1);
        bytes.push_back(static_cast<char>(stray));
        bytes.push_back('q');
        text.push_back(static_cast<char16_t>(Cp1252ToUnicode(stray)));
        text.push_back(u'q');
        continue;
      }
      const uint32_t kind = random() % 3;
      const uint32_t cp = kind == 0 ? 0x20 + random() % 0x5F
                          : kind == 1 ? 0x80 + random() % (0xD800 - 0x80)
                                      : 0x10000 + random() % (0x110000 - 0x10000);
      uint8_t encoded[8];
      const uint32_t n = EncodeUtf8Char(cp, encoded);
      WCHAR units[2];
      const uint32_t k = EncodeUtf16Char(cp, units);
      unitStart.push_back(static_cast<uint32_t>(bytes.size()));
      if (k == 2) unitStart.push_back(static_cast<uint32_t>(bytes.size()) + 1);
      bytes.append(reinterpret_cast<const char*>(encoded), n);
      text.append(units, units + k);
    }
    unitStart.push_back(static_cast<uint32_t>(bytes.size()));
    const uint32_t count = static_cast<uint32_t>(text.size());
    const uint32_t shift = 6;
    MapBlock block(count, shift);
    std::vector<WCHAR> out(bytes.size() + 4);
    uint32_t outLen = static_cast<uint32_t>(out.size() * 2);
    ASSERT_EQ(ConvertFromUtf8WithCp1252Bytes(reinterpret_cast<const uint8_t*>(bytes.data()),
                                             static_cast<uint32_t>(bytes.size()), 0, kCodePageUtf16, out.data(),
                                             &outLen, block.map()),
              kConvertOk)
        << "seed " << seed;
    ASSERT_EQ(std::u16string(out.data(), outLen / 2), text) << "seed " << seed << " round " << round;
    ASSERT_TRUE(block.GuardIntact(count));
    for (uint32_t unit = 0; unit <= count; ++unit) {
      uint32_t byte = 0;
      CharPositionMap::Translate(unit, &byte, true, block.map());
      ASSERT_EQ(byte, unitStart[unit]) << "unit " << unit << " seed " << seed << " round " << round;
    }
    for (uint32_t byte = 0; byte <= bytes.size(); ++byte) {
      uint32_t unit = 0;
      CharPositionMap::Translate(byte, &unit, false, block.map());
      const auto first = std::lower_bound(unitStart.begin(), unitStart.end() - 1, byte);
      ASSERT_EQ(unit, static_cast<uint32_t>(first - unitStart.begin())) << "byte " << byte << " round " << round;
    }
  }
}