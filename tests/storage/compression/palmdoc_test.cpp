// The PalmDOC decoder: every token kind, the refusals a file can provoke,
// the output bound, and round trips through the builder's encoder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/container/record_buffer.h"
#include "storage/compression/palmdoc.h"
#include "tests/support/book_builder.h"
#include "tests/support/palmdoc_encoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Pairs the decoder's status with exactly the bytes it reported producing, so a failing case also
// shows how far decoding got.
struct Decoded {
  PalmDocResult result;
  std::string text;
};

// The copy into a fresh vector and an output of exactly `capacity` bytes mean a read past the
// input or a write past the limit lands outside the allocation.
Decoded Decode(const Bytes& input, uint32_t capacity = 4096) {
  // Exactly sized buffers, so the sanitizer sees any overrun.
  Bytes in(input);
  std::vector<uint8_t> out(capacity);
  uint32_t produced = 0;
  // Empty input is passed as a null pointer with length 0, so every empty case covers the null
  // path.
  PalmDocResult r = DecodePalmDoc(in.empty() ? nullptr : in.data(), static_cast<uint32_t>(in.size()),
                                  out.data(), capacity, &produced);
  // If `produced` ever exceeded `capacity`, building the string below would read past `out`.
  EXPECT_LE(produced, capacity);
  return {r, std::string(out.begin(), out.begin() + produced)};
}

TEST(PalmDocDecode, TokensOfEveryKind) {
  struct Case {
    const char* name;
    Bytes input;
    std::string text;
  } cases[] = {
      {"plain bytes", {'a', 'b', 0x00, 0x09, 0x7F}, std::string("ab\0\x09\x7F", 5)},
      {"literal run of 1", {0x01, 0xE9}, "\xE9"},
      {"literal run of 8 at the end", {'x', 0x08, 1, 2, 3, 4, 5, 6, 7, 8}, "x\x01\x02\x03\x04\x05\x06\x07\x08"},
      {"space pair", {'a', 0xC1 ^ 0x00}, "a A"},
      {"space pair high", {0xFF}, " \x7F"},
      // distance 1, length 10: the previous byte ten times.
      {"overlapping copy", {'z', 0x80, (1 << 3) | 7}, std::string(11, 'z')},
      {"copy of three", {'a', 'b', 'c', 0x80, (3 << 3) | 0}, "abcabc"},
      {"longest distance", {}, ""},
      {"empty input", {}, ""},
  };
  // 2047 bytes then a copy from the very start.
  for (int i = 0; i < 2047; ++i) cases[7].input.push_back(static_cast<uint8_t>('a' + i % 26));
  // 0x80 | 63 gives 0xBF; with the next byte 0xF8 the token is 0xBFF8, so the distance is (0xBFF8
  // >> 3) & 0x7FF = 2047 and the length is 0 + 3.
  cases[7].input.push_back(0x80 | (2047 >> 5));
  cases[7].input.push_back(static_cast<uint8_t>(((2047 << 3) & 0xF8) | 0));
  // The copy starts at position 2047 - 2047 = 0, which is why "abc" follows. Indexing by 7 relies
  // on the order of `cases` above.
  for (int i = 0; i < 2047; ++i) cases[7].text.push_back(static_cast<char>('a' + i % 26));
  cases[7].text += "abc";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded d = Decode(c.input);
    EXPECT_EQ(d.result, PalmDocResult::kOk);
    EXPECT_EQ(d.text, c.text);
    // The length-only function must agree with the full decode on every valid input.
    EXPECT_EQ(PalmDocDecodedLength(c.input.empty() ? nullptr : c.input.data(), static_cast<uint32_t>(c.input.size())),
              c.text.size());
  }
}

// The format decoded one token at a time, for comparison.
Decoded DecodeByToken(const Bytes& in) {
  std::string out;
  for (size_t i = 0; i < in.size();) {
    const uint8_t t = in[i++];
    // Bytes 1 to 8 announce that many following bytes, copied unchanged.
    if (t >= 1 && t <= 8) {
      // Written as a subtraction because `i` never exceeds `in.size()`, so it cannot wrap, whereas
      // `i + t` is compared against nothing.
      if (t > in.size() - i) return {PalmDocResult::kCorrupt, out};
      out.append(in.begin() + static_cast<long>(i), in.begin() + static_cast<long>(i + t));
      i += t;
    } else if (t < 0x80) {
      out.push_back(static_cast<char>(t));
    } else if (t >= 0xC0) {
      out += ' ';
      out.push_back(static_cast<char>(t ^ 0x80));
    } else {
      if (i == in.size()) return {PalmDocResult::kCorrupt, out};
      const uint32_t v = (static_cast<uint32_t>(t) << 8) | in[i++];
      // Bits 3 to 13 hold the distance (0 to 2047) and the low three bits hold the length minus 3,
      // so lengths run from 3 to 10.
      const uint32_t distance = (v >> 3) & 0x7FF;
      if (distance == 0 || distance > out.size()) return {PalmDocResult::kCorrupt, out};
      // Copying one byte at a time lets a copy overlap its own output: distance 1 with length 10
      // repeats the last byte ten times.
      for (uint32_t n = 0; n < (v & 7) + 3; ++n) out.push_back(out[out.size() - distance]);
    }
  }
  return {PalmDocResult::kOk, out};
}

TEST(PalmDocDecode, RunsOfPlainBytesEndAtEveryOtherToken) {
  // Plain bytes are taken several at a time: a token of each other kind
  // at every place in the next eight bytes, with plain bytes around it.
  const Bytes others[] = {
      {0x00},
      {0x01, 0xE9},
      {0x08, 1, 2, 3, 4, 5, 6, 7, 0x80},
      {0x80, (1 << 3) | 7},        // the previous byte ten times
      {0xBF, 0xF8},                // distance 2047: before the output
      {0xC1},
      {0xFF, 0x08, 1, 2, 3, 4, 5, 6, 7, 8},  // 0xFF + 0x77 carries into the 0x08
      {0xF7, 0x09},
  };
  // The token lands after 0 to 9 plain bytes. This covers every slot within the next eight bytes,
  // plus one beyond.
  for (const Bytes& other : others) {
    for (int plainBefore = 0; plainBefore <= 9; ++plainBefore) {
      Bytes input = {'a', 'b'};
      // Values 0x09, 0x16, up to 0x71 all fall in the plain range.
      for (int i = 0; i < plainBefore; ++i) input.push_back(static_cast<uint8_t>(0x09 + i * 13));
      input.insert(input.end(), other.begin(), other.end());
      // The twelve trailing bytes, 0x7F down to 0x74, are plain too.
      for (int i = 0; i < 12; ++i) input.push_back(static_cast<uint8_t>(0x7F - i));
      SCOPED_TRACE(testing::Message() << "token " << int(other[0]) << " after " << plainBefore);
      // Both the status and the partial output must match the reference decoder, including on
      // refusals such as the out-of-range copy.
      const Decoded want = DecodeByToken(input);
      const Decoded got = Decode(input);
      EXPECT_EQ(got.result, want.result);
      EXPECT_EQ(got.text, want.text);
    }
  }
}

TEST(PalmDocDecode, RefusesWhatAFileCanBreak) {
  struct Case {
    const char* name;
    Bytes input;
    PalmDocResult result;
    // The count of bytes emitted before the refusal, so decoding must stop without writing partial
    // tokens.
    size_t producedBefore;
  } cases[] = {
      {"back-reference before the output", {'a', 0x80, (2 << 3) | 0}, PalmDocResult::kCorrupt, 1},
      {"back-reference with nothing produced", {0x80, (1 << 3)}, PalmDocResult::kCorrupt, 0},
      {"distance 0", {'a', 'b', 0x80, 0x00}, PalmDocResult::kCorrupt, 2},
      {"literal run past the input", {'a', 0x05, 1, 2}, PalmDocResult::kCorrupt, 1},
      {"back-reference token as last byte", {'a', 'b', 0x85}, PalmDocResult::kCorrupt, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded d = Decode(c.input);
    EXPECT_EQ(d.result, c.result);
    EXPECT_EQ(d.text.size(), c.producedBefore);
  }
}

// Each case needs exactly capacity + 1 bytes; for example, "copy" makes 2 + 10 = 12 against 11.
TEST(PalmDocDecode, OutputLimitIsNeverPassed) {
  // Every token kind meeting a limit one byte short of what it needs.
  struct Case {
    const char* name;
    Bytes input;
    uint32_t capacity;
  } cases[] = {
      {"plain byte", {'a', 'b', 'c'}, 2},
      {"literal run", {'a', 0x03, 1, 2, 3}, 3},
      {"space pair", {'a', 0xC1}, 2},
      {"copy", {'a', 'b', 0x80, (2 << 3) | 7}, 11},
      {"zero capacity", {'a'}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded d = Decode(c.input, c.capacity);
    // Only the status is checked here; `Decode` already checks that `produced` stays within the
    // capacity.
    EXPECT_EQ(d.result, PalmDocResult::kOutputFull);
  }
}

TEST(PalmDocDecode, DecompressIntoRecordBufferHonoursTheLimit) {
  Bytes text(300, 'q');
  Bytes packed = testbuild::EncodePalmDoc(text);
  // The 0xEE fill marks any byte the decoder touches.
  std::vector<uint8_t> block(1000, 0xEE);
  MemoryRecordBuffer buffer(block.data(), static_cast<uint32_t>(block.size()));
  uint32_t length = 0;
  EXPECT_TRUE(DecompressPalmDoc(packed.data(), static_cast<uint32_t>(packed.size()), &buffer, 300, &length));
  EXPECT_EQ(length, 300u);
  EXPECT_FALSE(DecompressPalmDoc(packed.data(), static_cast<uint32_t>(packed.size()), &buffer, 299, &length));
  EXPECT_LE(length, 299u);
  EXPECT_EQ(block[299], 'q');
  // Byte 300 keeps the fill, so neither call wrote past 300 bytes.
  EXPECT_EQ(block[300], 0xEE);  // nothing past the limit
}

TEST(PalmDocEncoder, RoundTripsThroughTheSystemDecoder) {
  const std::string samples[] = {
      testbuild::SampleText(4096, 7, 0),
      testbuild::SampleText(4096, 8, 2),
      std::string(4096, ' '),
      std::string("\x01\x02\x80\xFF \x41 \x7F\x00\x08", 11),
  };
  for (size_t i = 0; i < std::size(samples); ++i) {
    SCOPED_TRACE(i);
    Bytes text(samples[i].begin(), samples[i].end());
    Bytes packed = testbuild::EncodePalmDoc(text);
    // Short input full of bytes from 0x80 up or from 1 to 8 needs escaping, so only long samples
    // must shrink.
    if (text.size() > 100) {
      EXPECT_LT(packed.size(), text.size());
    }
    // The capacity is exactly the original size, so any extra output would give `kOutputFull`
    // rather than `kOk`.
    Decoded d = Decode(packed, static_cast<uint32_t>(text.size()));
    ASSERT_EQ(d.result, PalmDocResult::kOk);
    EXPECT_EQ(d.text, samples[i]);
    EXPECT_EQ(PalmDocDecodedLength(packed.data(), static_cast<uint32_t>(packed.size())), text.size());
  }
}

}  // namespace
