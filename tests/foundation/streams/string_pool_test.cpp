// StringPool: the stream format, a round trip of many texts with
// back-references, and the reader's refusal of bad references, short streams
// and lengths it cannot hold.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/streams/string_pool.h"
#include "platform/testing/allocation.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace string_pool_test {

namespace {

SharedWideString Wide(const std::u16string& text) {
  SharedWideString s;
  // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function with a
  // value.
  EXPECT_TRUE(s.FromChars(text.data(), static_cast<uint32_t>(text.size())));
  return s;
}

// Null characters read as empty. length is in UTF-16 units.
std::u16string Text(const SharedWideString& s) { return std::u16string(s.Chars() ? s.Chars() : u"", s.length); }

std::vector<uint8_t> Bytes(const ByteStream& s) {
  std::vector<uint8_t> out(s.Size());
  for (uint32_t i = 0; i < s.Size(); ++i) out[i] = s.ByteAt(i);
  return out;
}

void Fill(ByteStream& s, const std::vector<uint8_t>& bytes) {
  s.Clear();
  ASSERT_TRUE(s.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size())));
  // Writing leaves the position at the end, so it is rewound for reading.
  s.readPos = 0;
}

TEST(StringPool, SecondOccurrenceIsBackReferenceAndEmptyTextIsZero) {
  ByteStream s;
  StringPool pool(&s);
  ASSERT_TRUE(pool.WriteString(Wide(u"ab")));
  ASSERT_TRUE(pool.WriteString(SharedWideString()));
  ASSERT_TRUE(pool.WriteString(Wide(u"\u00e9")));
  ASSERT_TRUE(pool.WriteString(Wide(u"ab")));
  ASSERT_TRUE(pool.WriteString(Wide(u"\u00e9")));
  // Read as varints with the high bit on the last byte. A literal is its UTF-8 length times two
  // (0x84 for two bytes, 0x80 for empty). A back-reference is its table index times two plus one
  // (0x81 is "ab", 0x83 is "é").
  EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0x84, 'a', 'b', 0x80, 0x84, 0xC3, 0xA9, 0x81, 0x83}));
  EXPECT_EQ(pool.texts.count, 2u) << "the empty text does not enter the table";
}

TEST(StringPool, ManyTextsRoundTripWithBackReferences) {
  const uint32_t seed = 4242;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // The empty text and one needing a surrogate pair are among the distinct texts.
  std::vector<std::u16string> distinct = {u"", u"\U0001F600 smile", u"caf\u00e9", u"\u65e5\u672c\u8a9e"};
  while (distinct.size() < 300) {
    std::u16string t;
    uint32_t len = rng() % 200;  // some longer than the 128-byte first pass
    for (uint32_t i = 0; i < len; ++i) {
      uint32_t kind = rng() % 4;
      // CJK, Latin-1 and ASCII units take 3, 2 and 1 UTF-8 bytes, so a 200-unit text can reach 600
      // bytes.
      t.push_back(kind == 0 ? static_cast<char16_t>(0x4E00 + rng() % 500)
                            : kind == 1 ? static_cast<char16_t>(0xA0 + rng() % 96)
                                        : static_cast<char16_t>('a' + rng() % 26));
    }
    distinct.push_back(t);
  }
  std::vector<std::u16string> texts;
  // 1000 picks from 300 texts, so most picks repeat and are written as back-references.
  for (int i = 0; i < 1000; ++i) texts.push_back(distinct[rng() % distinct.size()]);

  ByteStream s;
  StringPool writer(&s);
  for (size_t i = 0; i < texts.size(); ++i) {
    ASSERT_TRUE(writer.WriteString(Wide(texts[i])));
    ASSERT_TRUE(writer.WriteByte(static_cast<uint8_t>(i % 3)));
  }
  ASSERT_TRUE(writer.WriteEndMark());
  ASSERT_TRUE(s.ok);

  // The same stream is rewound for a fresh pool, which rebuilds its table in the same order as the
  // writer.
  s.readPos = 0;
  StringPool reader(&s);
  for (size_t i = 0; i < texts.size(); ++i) {
    SharedWideString back;
    ASSERT_TRUE(reader.ReadString(&back)) << "text " << i;
    ASSERT_EQ(Text(back), texts[i]) << "text " << i;
    uint8_t marker = 9;
    ASSERT_TRUE(reader.ReadByte(&marker));
    ASSERT_EQ(marker, i % 3);
  }
  EXPECT_TRUE(reader.ReadEndMark());
  EXPECT_TRUE(s.ok);
  EXPECT_EQ(reader.texts.count, writer.texts.count);
  // The empty text never enters the table, so at most 299 of the 300 distinct texts are counted.
  EXPECT_LT(writer.texts.count, 300u);
}

// {0x50, 0x8F} is 0x50 + (0x0F << 7) = 2000, a 1000-byte literal in a 5-byte stream. The near-2^31
// case sums to 0xFFFFFFFE, a literal of 0x7FFFFFFF bytes.
TEST(StringPool, ReaderRefusesBadInput) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    uint32_t goodTexts;  // texts read before the bad one
  } cases[] = {
      {"back-reference into an empty table", {0x81}, 0},
      {"back-reference beyond the table", {0x82, 'x', 0x83}, 1},
      {"length beyond the stream", {0x50, 0x8F, 'a', 'b', 'c'}, 0},
      {"length near 2^31", {0x7E, 0x7F, 0x7F, 0x7F, 0x8F, 'a'}, 0},
      {"varint cut", {0x04}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteStream s;
    Fill(s, c.bytes);
    StringPool pool(&s);
    SharedWideString out;
    for (uint32_t i = 0; i < c.goodTexts; ++i) ASSERT_TRUE(pool.ReadString(&out));
    long before = devtest::AllocationCount();
    EXPECT_FALSE(pool.ReadString(&out));
    // No buffer is reserved for a length the stream cannot supply.
    EXPECT_EQ(devtest::AllocationCount(), before) << "nothing allocated for a text that is not there";
    EXPECT_FALSE(s.ok);
    // The table keeps only the texts read before the bad one.
    EXPECT_EQ(pool.texts.count, c.goodTexts);
  }
}

TEST(StringPool, ByteMarkersAndEndMark) {
  ByteStream s;
  Fill(s, {0, 1, 2, 3, 0, 5});
  StringPool pool(&s);
  uint8_t v = 0;
  EXPECT_TRUE(pool.ReadByte(&v));
  EXPECT_TRUE(pool.ReadByte(&v));
  EXPECT_TRUE(pool.ReadByte(&v));
  EXPECT_FALSE(pool.ReadByte(&v)) << "3 is not a marker";
  EXPECT_TRUE(s.ok);
  EXPECT_TRUE(pool.ReadEndMark());
  EXPECT_FALSE(pool.ReadEndMark());
  EXPECT_FALSE(pool.ReadByte(&v));
  // By the end of these failed reads, the stream is marked failed.
  EXPECT_FALSE(s.ok);
}

TEST(StringPool, FailuresLeaveTableInStep) {
  ByteStream s;
  StringPool pool(&s);
  ASSERT_TRUE(pool.WriteString(Wide(u"keep")));
  const char16_t loneHigh[] = {u'a', 0xD800, u'b'};
  // A lone high surrogate cannot become UTF-8.
  EXPECT_FALSE(pool.WriteString(Wide(std::u16string(loneHigh, 3))));
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(pool.texts.count, 1u);
  // The stream still holds only "keep": 0x88 (4 times two) and four bytes.
  EXPECT_EQ(s.Size(), 5u) << "the refused text wrote nothing";

  ByteStream in;
  Fill(in, {0x84, 'h', 'i', 0x84, 'y', 'o'});
  StringPool reader(&in);
  SharedWideString out;
  ASSERT_TRUE(reader.ReadString(&out));
  {
    // The second read runs under devtest::AllocationFailure and is expected to fail.
    devtest::AllocationFailure fail(1, true);
    EXPECT_FALSE(reader.ReadString(&out));
  }
  EXPECT_FALSE(in.ok);
  EXPECT_EQ(reader.texts.count, 1u);
  // The failed read leaves out holding the first text.
  EXPECT_EQ(Text(out), u"hi");
}

}  // namespace

}  // namespace string_pool_test
