// The HUFF/CDIC decoder: round trips through the builder's encoder (plain
// and compressed phrases, final and raised code lengths), and a small
// hand-made dictionary for the cases a file can break: every refusal, the
// nesting limit, a dictionary that expands into itself, a trailing partial
// code, the output bound, a kept expansion where decoding it again would be
// refused; runs of codes of every length against bit-by-bit decoding, and
// long streams over random tables against the rules read code by code; a
// decoder that has read a whole book against a fresh one. And the DATP
// text-offset tables.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "foundation/streams/byte_order.h"
#include "storage/compression/huff_cdic.h"
#include "storage/compression/huff_cdic_text_offsets.h"
#include "tests/support/book_builder.h"
#include "tests/support/huff_cdic_encoder.h"
#include "tests/support/palm_database_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testbuild::PutU16BE;
using testbuild::PutU32BE;

void PutLE(Bytes& b, size_t at, uint32_t v) { StoreU32LE(b.data() + at, v); }

// A dictionary whose codes all have `bits` bits: phrase i has the code
// 2^bits - 1 - i (index = highest - code), all in one CDIC record (k = bits).
struct Phrase {
  Bytes bytes;
  bool plain = true;
};

struct FixedDictionary {
  uint32_t bits;
  std::vector<Phrase> phrases;
  Bytes huff;
  Bytes cdic;

  FixedDictionary(uint32_t codeBits, std::vector<Phrase> list) : bits(codeBits), phrases(std::move(list)) {
    huff.assign(24 + 1024 + 256, 0);
    std::memcpy(huff.data(), "HUFF", 4);
    PutU32BE(huff, 4, 24);
    PutU32BE(huff, 16, 24);
    PutU32BE(huff, 20, 24 + 1024);
    const uint32_t highest = (1u << bits) - 1;
    for (uint32_t p = 0; p < 256; ++p) PutLE(huff, 24 + 4 * p, bits | 0x80 | (highest << 8));
    PutLE(huff, 24 + 1024 + 8 * (bits - 1), 0);
    PutLE(huff, 24 + 1024 + 8 * (bits - 1) + 4, highest);
    cdic = {'C', 'D', 'I', 'C'};
    PutU32BE(cdic, 4, 16);
    PutU32BE(cdic, 8, static_cast<uint32_t>(phrases.size()));
    PutU32BE(cdic, 12, bits);
    Bytes area(2 * phrases.size());
    for (size_t i = 0; i < phrases.size(); ++i) {
      PutU16BE(area, 2 * i, static_cast<uint16_t>(area.size()));
      uint16_t word = static_cast<uint16_t>(phrases[i].bytes.size() | (phrases[i].plain ? 0x8000 : 0));
      area.push_back(static_cast<uint8_t>(word >> 8));
      area.push_back(static_cast<uint8_t>(word));
      area.insert(area.end(), phrases[i].bytes.begin(), phrases[i].bytes.end());
    }
    cdic.insert(cdic.end(), area.begin(), area.end());
  }

  // The codes of the given phrases, zero-padded.
  Bytes Codes(const std::vector<uint32_t>& indices) const {
    Bytes out;
    uint32_t acc = 0, n = 0;
    for (uint32_t index : indices) {
      uint32_t code = (1u << bits) - 1 - index;
      for (uint32_t b = bits; b-- > 0;) {
        acc = (acc << 1) | ((code >> b) & 1);
        if (++n == 8) {
          out.push_back(static_cast<uint8_t>(acc));
          acc = n = 0;
        }
      }
    }
    if (n != 0) out.push_back(static_cast<uint8_t>(acc << (8 - n)));
    return out;
  }

  bool Init(HuffCdicDecoder* d) const {
    const uint8_t* records[] = {cdic.data()};
    uint32_t sizes[] = {static_cast<uint32_t>(cdic.size())};
    return d->Init(huff.data(), static_cast<uint32_t>(huff.size()), records, sizes, 1);
  }
};

struct Result {
  HuffCdicResult result;
  std::string text;
};

Result DecodeWith(const HuffCdicDecoder& d, const Bytes& input, uint32_t capacity = 1024) {
  Bytes in(input);
  Bytes out(capacity);
  uint32_t produced = 0;
  HuffCdicResult r = d.Decode(in.empty() ? nullptr : in.data(), static_cast<uint32_t>(in.size()), out.data(),
                              capacity, &produced);
  EXPECT_LE(produced, capacity);
  return {r, std::string(out.begin(), out.begin() + produced)};
}

Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

// Phrases "ab", "c", a compressed phrase, and an empty one.
FixedDictionary Small(const Bytes& compressed) {
  return FixedDictionary(2, {{Text("ab")}, {Text("c")}, {compressed, false}, {{}}});
}

TEST(HuffCdicDecode, CompressedPhraseExpandsBeforeTheStreamGoesOn) {
  FixedDictionary t = Small(FixedDictionary(2, {}).Codes({1, 0, 3, 3}));
  HuffCdicDecoder d;
  ASSERT_TRUE(t.Init(&d));
  Result r = DecodeWith(d, t.Codes({0, 1, 2, 0}));
  EXPECT_EQ(r.result, HuffCdicResult::kOk);
  EXPECT_EQ(r.text, "abccabab");
}

TEST(HuffCdicDecode, TrailingPartialCodeEndsTheStream) {
  FixedDictionary t(3, {{Text("ab")}, {Text("c")}});
  HuffCdicDecoder d;
  ASSERT_TRUE(t.Init(&d));
  // 111 110 11: two codes, then two bits of a third.
  Result r = DecodeWith(d, {0xFB});
  EXPECT_EQ(r.result, HuffCdicResult::kOk);
  EXPECT_EQ(r.text, "abc");
}

TEST(HuffCdicDecode, RefusesBrokenTablesAndStreams) {
  struct Case {
    const char* name;
    void (*breakIt)(FixedDictionary*);
    std::vector<uint32_t> codes;
  } cases[] = {
      {"cache entry of code length 0", [](FixedDictionary* t) { PutLE(t->huff, 24 + 4 * 0x80, 0); }, {1}},
      {"length raised past 32",
       [](FixedDictionary* t) {
         PutLE(t->huff, 24 + 4 * 0x80, 2);  // a lower bound, and no length ever fits
         for (uint32_t n = 1; n <= 32; ++n) PutLE(t->huff, 24 + 1024 + 8 * (n - 1), 0xFFFFFFFFu);
       },
       {1}},
      {"phrase index past the CDIC records",
       [](FixedDictionary* t) {
         for (uint32_t p = 0; p < 256; ++p) PutLE(t->huff, 24 + 4 * p, 2 | 0x80 | (7u << 8));
       },
       {3}},
      {"phrase slot past the offset table", [](FixedDictionary* t) { t->cdic.resize(16 + 3); }, {1}},
      {"phrase offset outside its record", [](FixedDictionary* t) { PutU16BE(t->cdic, 16 + 2 * 1, 0xFFF0); }, {1}},
      {"phrase length outside its record",
       [](FixedDictionary* t) {
         uint16_t offset = testbuild::GetU16BE(t->cdic, 16 + 2 * 1);
         PutU16BE(t->cdic, 16 + offset, 0x8000 | 0x7FFF);
       },
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedDictionary t = Small({});
    Bytes codes = t.Codes(c.codes);
    c.breakIt(&t);
    HuffCdicDecoder d;
    ASSERT_TRUE(t.Init(&d));
    EXPECT_EQ(DecodeWith(d, codes).result, HuffCdicResult::kCorrupt);
  }
}

TEST(HuffCdicDecode, ShortCodesOfAnIndexPastTheDirectTableStillDecode) {
  // Two-bit codes whose dictionary indices lie past 2^26, in record 1024
  // (k = 16) behind 1024 empty CDIC records: the direct table cannot hold
  // such an index, and the length search must still find the phrase.
  constexpr uint32_t kFirstIndex = 1u << 26;
  Bytes huff(24 + 1024 + 256, 0);
  std::memcpy(huff.data(), "HUFF", 4);
  PutU32BE(huff, 4, 24);
  PutU32BE(huff, 16, 24);
  PutU32BE(huff, 20, 24 + 1024);
  for (uint32_t p = 0; p < 256; ++p) PutLE(huff, 24 + 4 * p, 2);  // a lower bound of 2 bits
  PutLE(huff, 24 + 1024 + 8 * 1, 0);
  PutLE(huff, 24 + 1024 + 8 * 1 + 4, kFirstIndex + 3);  // code 3: kFirstIndex, code 2: the next
  auto record = [](const std::vector<Bytes>& phrases) {
    Bytes cdic = {'C', 'D', 'I', 'C'};
    cdic.resize(16);
    PutU32BE(cdic, 4, 16);
    PutU32BE(cdic, 8, static_cast<uint32_t>(phrases.size()));
    PutU32BE(cdic, 12, 16);
    Bytes area(2 * phrases.size());
    for (size_t i = 0; i < phrases.size(); ++i) {
      PutU16BE(area, 2 * i, static_cast<uint16_t>(area.size()));
      area.push_back(0x80);
      area.push_back(static_cast<uint8_t>(phrases[i].size()));
      area.insert(area.end(), phrases[i].begin(), phrases[i].end());
    }
    cdic.insert(cdic.end(), area.begin(), area.end());
    return cdic;
  };
  std::vector<Bytes> cdic(1024, record({}));
  cdic.push_back(record({Text("ab"), Text("c")}));
  std::vector<const uint8_t*> records;
  std::vector<uint32_t> sizes;
  for (const Bytes& c : cdic) {
    records.push_back(c.data());
    sizes.push_back(static_cast<uint32_t>(c.size()));
  }
  HuffCdicDecoder d;
  ASSERT_TRUE(d.Init(huff.data(), static_cast<uint32_t>(huff.size()), records.data(), sizes.data(),
                     static_cast<uint32_t>(records.size())));
  // Codes 3, 2, 3, 2, ... (0xBB = 10 11 10 11), long enough for fast runs
  // to be tried.
  Result r = DecodeWith(d, Bytes(24, 0xBB));
  EXPECT_EQ(r.result, HuffCdicResult::kOk);
  std::string expected;
  for (int i = 0; i < 48; ++i) expected += "cab";
  EXPECT_EQ(r.text, expected);
}

TEST(HuffCdicDecode, NestingDeeperThan31IsRefused) {
  // Phrase i opens phrase i + 1; the last is plain.
  auto chain = [](uint32_t depth) {
    FixedDictionary codes(6, {});
    std::vector<Phrase> list;
    for (uint32_t i = 0; i < depth; ++i) list.push_back({codes.Codes({i + 1}), false});
    list.push_back({Text("x")});
    return FixedDictionary(6, list);
  };
  for (uint32_t depth : {31u, 32u}) {
    SCOPED_TRACE(depth);
    FixedDictionary t = chain(depth);
    HuffCdicDecoder d;
    ASSERT_TRUE(t.Init(&d));
    Result r = DecodeWith(d, t.Codes({0}));
    EXPECT_EQ(r.result, depth <= HuffCdicDecoder::kMaxNesting ? HuffCdicResult::kOk : HuffCdicResult::kCorrupt);
  }
}

TEST(HuffCdicDecode, KeptPhraseInsideAnotherStillCountsItsNesting) {
  // Phrase i opens phrase i + 1, 32 levels down to "x". Phrase 1 opened by
  // a record nests 31 deep and is kept; opened inside phrase 0 it would nest
  // 32 deep, so phrase 0 is refused however it reaches phrase 1, and a
  // record of phrase 1 beside it still reads.
  const FixedDictionary codes(6, {});
  std::vector<Phrase> list;
  for (uint32_t i = 0; i < 32; ++i) list.push_back({codes.Codes({i + 1}), false});
  list.push_back({Text("x")});
  const FixedDictionary t(6, list);
  HuffCdicDecoder warm;
  ASSERT_TRUE(t.Init(&warm));
  EXPECT_EQ(DecodeWith(warm, t.Codes({1})).text, "x");
  EXPECT_GT(warm.KeptExpansionBytes(), 0u);
  for (const std::vector<uint32_t>& record : {std::vector<uint32_t>{0}, {1, 0}, {1, 1}}) {
    HuffCdicDecoder fresh;
    ASSERT_TRUE(t.Init(&fresh));
    const Result expected = DecodeWith(fresh, t.Codes(record));
    const Result r = DecodeWith(warm, t.Codes(record));
    EXPECT_EQ(r.result, expected.result) << record.size();
    EXPECT_EQ(r.text, expected.text) << record.size();
  }
  EXPECT_EQ(DecodeWith(warm, t.Codes({0})).result, HuffCdicResult::kCorrupt);
}

TEST(HuffCdicDecode, PhrasesThatExpandToNothingAreStopped) {
  // Phrase i is eight codes of phrase i + 1, thirty levels down to an empty
  // plain phrase: 8^30 steps that produce nothing. The work budget ends it.
  FixedDictionary codes(5, {});
  std::vector<Phrase> list;
  for (uint32_t i = 0; i < 30; ++i) list.push_back({codes.Codes(std::vector<uint32_t>(8, i + 1)), false});
  list.push_back({{}});
  FixedDictionary t(5, list);
  HuffCdicDecoder d;
  ASSERT_TRUE(t.Init(&d));
  EXPECT_EQ(DecodeWith(d, t.Codes({0}), 4096).result, HuffCdicResult::kCorrupt);
}

TEST(HuffCdicDecode, OutputBoundRefuses) {
  FixedDictionary t = Small({});
  HuffCdicDecoder d;
  ASSERT_TRUE(t.Init(&d));
  Result r = DecodeWith(d, t.Codes({0, 0, 0, 0}), 7);
  EXPECT_EQ(r.result, HuffCdicResult::kOutputFull);
  EXPECT_EQ(r.text, "ababab");
}

TEST(HuffCdicDecode, KeptExpansionGivesWhatDecodingItAgainGives) {
  // Phrase 2 expands to "ccabab" and is kept the first time; later records
  // must end exactly as decoding its codes would: refused for room after
  // "abcc", and accepted where it fits.
  FixedDictionary t = Small(FixedDictionary(2, {}).Codes({1, 1, 0, 0}));
  HuffCdicDecoder d;
  ASSERT_TRUE(t.Init(&d));
  Result first = DecodeWith(d, t.Codes({2}));
  EXPECT_EQ(first.result, HuffCdicResult::kOk);
  EXPECT_EQ(first.text, "ccabab");
  EXPECT_EQ(d.KeptExpansionBytes(), 6u);
  Result shortRoom = DecodeWith(d, t.Codes({0, 2}), 5);
  EXPECT_EQ(shortRoom.result, HuffCdicResult::kOutputFull);
  EXPECT_EQ(shortRoom.text, "abcc");
  Result fits = DecodeWith(d, t.Codes({2, 1, 2}), 13);
  EXPECT_EQ(fits.result, HuffCdicResult::kOk);
  EXPECT_EQ(fits.text, "ccababcccabab");
  EXPECT_EQ(d.KeptExpansionBytes(), 6u);
}

TEST(HuffCdicDecode, KeptPhraseOpenedInsideAnotherEndsAsItsCodesWould) {
  // Phrase 3 opens phrase 2 after phrase 2 was kept: inside phrase 3 its
  // kept bytes stand for its codes only where decoding them could not be
  // refused. Each record ends as it does with nothing kept.
  // Empty phrases fill the slots up to the all-zero code, which the
  // padding of a stream names.
  const FixedDictionary codes(3, {});
  FixedDictionary t(3, {{Text("ab")}, {Text("c")}, {codes.Codes({1, 1, 0, 0}), false}, {codes.Codes({2, 1}), false},
                        {{}}, {{}}, {{}}, {{}}});
  HuffCdicDecoder d;
  ASSERT_TRUE(t.Init(&d));
  EXPECT_EQ(DecodeWith(d, t.Codes({2})).text, "ccabab");
  for (uint32_t capacity : {1024u, 7u, 4u, 0u}) {
    HuffCdicDecoder fresh;
    ASSERT_TRUE(t.Init(&fresh));
    const Result expected = DecodeWith(fresh, t.Codes({3, 2}), capacity);
    const Result r = DecodeWith(d, t.Codes({3, 2}), capacity);
    EXPECT_EQ(r.result, expected.result) << capacity;
    EXPECT_EQ(r.text, expected.text) << capacity;
  }
  EXPECT_EQ(DecodeWith(d, t.Codes({3, 2})).text, "ccababcccabab");
}

// A CDIC record with k code bits holding the given phrases, in this order.
Bytes CdicRecord(uint32_t k, const std::vector<Phrase>& phrases) {
  Bytes cdic = {'C', 'D', 'I', 'C'};
  cdic.resize(16);
  PutU32BE(cdic, 4, 16);
  PutU32BE(cdic, 8, static_cast<uint32_t>(phrases.size()));
  PutU32BE(cdic, 12, k);
  Bytes area(2 * phrases.size());
  for (size_t i = 0; i < phrases.size(); ++i) {
    PutU16BE(area, 2 * i, static_cast<uint16_t>(area.size()));
    const uint16_t word = static_cast<uint16_t>(phrases[i].bytes.size() | (phrases[i].plain ? 0x8000 : 0));
    area.push_back(static_cast<uint8_t>(word >> 8));
    area.push_back(static_cast<uint8_t>(word));
    area.insert(area.end(), phrases[i].bytes.begin(), phrases[i].bytes.end());
  }
  cdic.insert(cdic.end(), area.begin(), area.end());
  return cdic;
}

TEST(HuffCdicDecode, PhrasesAfterAShortRecordComeFromTheirOwnRecord) {
  // k = 2, but the first record is too short for four slots: it holds two
  // (the second one's offset lies outside it), so the phrases of the second
  // record are not numbered by their index. Index 6 is a compressed phrase
  // of the second record opening one of each; kept, and then used where
  // its copy does not fit, its codes are read again from its own record.
  const FixedDictionary codes(3, {});
  const Bytes first = CdicRecord(2, {{Text("q")}});
  const Bytes second = CdicRecord(2, {{Text("wxyz")}, {Text(" ")}, {codes.Codes({0, 4}), false}, {{}}});
  const uint8_t* records[] = {first.data(), second.data()};
  const uint32_t sizes[] = {static_cast<uint32_t>(first.size()), static_cast<uint32_t>(second.size())};
  auto init = [&](HuffCdicDecoder* d) {
    return d->Init(codes.huff.data(), static_cast<uint32_t>(codes.huff.size()), records, sizes, 2);
  };
  HuffCdicDecoder d;
  ASSERT_TRUE(init(&d));
  Result r = DecodeWith(d, codes.Codes({4, 5, 0, 6, 5, 6}));
  EXPECT_EQ(r.result, HuffCdicResult::kOk);
  EXPECT_EQ(r.text, "wxyz qqwxyz qwxyz");
  EXPECT_EQ(DecodeWith(d, codes.Codes({1})).result, HuffCdicResult::kCorrupt);  // the slot outside its record
  EXPECT_EQ(DecodeWith(d, codes.Codes({3})).result, HuffCdicResult::kCorrupt);  // no fourth slot
  for (uint32_t capacity : {1024u, 5u, 3u, 1u, 0u}) {
    HuffCdicDecoder fresh;
    ASSERT_TRUE(init(&fresh));
    const Result expected = DecodeWith(fresh, codes.Codes({6, 4}), capacity);
    r = DecodeWith(d, codes.Codes({6, 4}), capacity);
    EXPECT_EQ(r.result, expected.result) << capacity;
    EXPECT_EQ(r.text, expected.text) << capacity;
  }
  EXPECT_EQ(DecodeWith(d, codes.Codes({6, 4}), 3).text, "q");
}

TEST(HuffCdicDecode, InitRefusesBadRecords) {
  const FixedDictionary t = Small({});
  struct Case {
    const char* name;
    Bytes huff;
    Bytes cdic;
  } cases[] = {
      {"HUFF tag", t.huff, t.cdic},
      {"CDIC tag", t.huff, t.cdic},
      {"k = 17", t.huff, t.cdic},
      {"cache table past the record", t.huff, t.cdic},
      {"code-limit table past the record", t.huff, t.cdic},
      {"CDIC header past the record", t.huff, t.cdic},
      {"short HUFF", Bytes(t.huff.begin(), t.huff.begin() + 20), t.cdic},
  };
  cases[0].huff[0] = 'X';
  cases[1].cdic[0] = 'X';
  PutU32BE(cases[2].cdic, 12, 17);
  PutU32BE(cases[3].huff, 16, static_cast<uint32_t>(t.huff.size() - 1000));
  PutU32BE(cases[4].huff, 20, static_cast<uint32_t>(t.huff.size() - 255));
  PutU32BE(cases[5].cdic, 4, static_cast<uint32_t>(t.cdic.size() + 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HuffCdicDecoder d;
    const uint8_t* records[] = {c.cdic.data()};
    uint32_t sizes[] = {static_cast<uint32_t>(c.cdic.size())};
    EXPECT_FALSE(d.Init(c.huff.data(), static_cast<uint32_t>(c.huff.size()), records, sizes, 1));
    EXPECT_FALSE(d.IsLoaded());
  }
}

// A ladder of codes, one of each length 1..19 (0^(n-1)1, phrase n - 1)
// and two of length 20 (0^19 1 and 0^20, phrases 19 and 20): every length
// the table resolves, lengths that straddle its width, and runs of short
// codes that share one read of it. Phrase i is letter 'A' + i, i % 3 + 1
// times.
struct LadderDictionary {
  static constexpr uint32_t kLongest = 20;
  Bytes huff;
  Bytes cdic;

  explicit LadderDictionary(bool finalEntries) {
    huff.assign(24 + 1024 + 256, 0);
    std::memcpy(huff.data(), "HUFF", 4);
    PutU32BE(huff, 4, 24);
    PutU32BE(huff, 16, 24);
    PutU32BE(huff, 20, 24 + 1024);
    for (uint32_t n = 1; n <= 32; ++n) {
      PutLE(huff, 24 + 1024 + 8 * (n - 1), n < kLongest ? 1 : 0);
      PutLE(huff, 24 + 1024 + 8 * (n - 1) + 4, n <= kLongest ? n : 0);
    }
    for (uint32_t top = 0; top < 256; ++top) {
      uint32_t entry = finalEntries ? 9 : 1;  // all zeros: a lower bound
      if (top != 0 && finalEntries) {
        const uint32_t n = static_cast<uint32_t>(std::countl_zero(static_cast<uint8_t>(top))) + 1;
        entry = n | 0x80 | (n << 8);
      }
      PutLE(huff, 24 + 4 * top, entry);
    }
    cdic = {'C', 'D', 'I', 'C'};
    PutU32BE(cdic, 4, 16);
    PutU32BE(cdic, 8, kLongest + 1);
    PutU32BE(cdic, 12, 5);
    Bytes area(2 * 32);
    for (uint32_t i = 0; i < 32; ++i) {
      PutU16BE(area, 2 * i, static_cast<uint16_t>(area.size()));
      const Bytes bytes = Phrase(i);
      area.push_back(static_cast<uint8_t>(0x80 | (bytes.size() >> 8)));
      area.push_back(static_cast<uint8_t>(bytes.size()));
      area.insert(area.end(), bytes.begin(), bytes.end());
    }
    cdic.insert(cdic.end(), area.begin(), area.end());
  }

  static Bytes Phrase(uint32_t i) {
    return i <= kLongest ? Bytes(i % 3 + 1, static_cast<uint8_t>('A' + i)) : Bytes();
  }

  static Bytes Codes(const std::vector<uint32_t>& phrases) {
    std::vector<bool> bits;
    for (uint32_t i : phrases) {
      bits.insert(bits.end(), i, false);
      if (i < kLongest) bits.push_back(true);
    }
    Bytes out((bits.size() + 7) / 8, 0);
    for (size_t b = 0; b < bits.size(); ++b)
      if (bits[b]) out[b / 8] |= static_cast<uint8_t>(0x80 >> (b % 8));
    return out;
  }

  // Decoding bit by bit: bits past the end read as zeros, and a code that
  // runs past the end ends the stream.
  static std::string Reference(const Bytes& input) {
    const size_t total = input.size() * 8;
    auto bit = [&](size_t at) { return at < total && (input[at / 8] & (0x80 >> (at % 8))) != 0; };
    std::string text;
    size_t at = 0;
    while (at < total) {
      uint32_t zeros = 0;
      while (zeros < kLongest && !bit(at + zeros)) ++zeros;
      const uint32_t length = zeros + 1 < kLongest ? zeros + 1 : kLongest;
      const uint32_t phrase = zeros < kLongest - 1 ? zeros : (zeros == kLongest - 1 ? kLongest - 1 : kLongest);
      if (at + length > total) break;
      const Bytes bytes = Phrase(phrase);
      text.append(bytes.begin(), bytes.end());
      at += length;
    }
    return text;
  }

  bool Init(HuffCdicDecoder* d) const {
    const uint8_t* records[] = {cdic.data()};
    uint32_t sizes[] = {static_cast<uint32_t>(cdic.size())};
    return d->Init(huff.data(), static_cast<uint32_t>(huff.size()), records, sizes, 1);
  }
};

TEST(HuffCdicDecode, RunsOfCodesOfEveryLengthDecodeAsBitByBit) {
  for (bool finalEntries : {true, false}) {
    SCOPED_TRACE(finalEntries ? "final cache entries" : "lengths raised");
    const LadderDictionary t(finalEntries);
    HuffCdicDecoder d;
    ASSERT_TRUE(t.Init(&d));
    // Every pair and triple of lengths 1..20 at once, in every order.
    std::vector<uint32_t> all;
    for (uint32_t a = 0; a <= LadderDictionary::kLongest; ++a)
      for (uint32_t b = 0; b <= LadderDictionary::kLongest; ++b) {
        all.insert(all.end(), {a, b});
        if (a + b < 12) all.insert(all.end(), {a, b, (a * 7 + b) % 13});
      }
    const Bytes codes = LadderDictionary::Codes(all);
    const std::string expected = LadderDictionary::Reference(codes);
    ASSERT_GT(expected.size(), all.size());
    Result whole = DecodeWith(d, codes, static_cast<uint32_t>(expected.size()));
    EXPECT_EQ(whole.result, HuffCdicResult::kOk);
    EXPECT_EQ(whole.text, expected);
    // Cut after every byte: the stream's last bits end in every part of a
    // code, and the last codes of a run fall past the end.
    for (size_t cut = 0; cut <= 200; ++cut) {
      const Bytes head(codes.begin(), codes.begin() + cut);
      const Result r = DecodeWith(d, head, 4096);
      ASSERT_EQ(r.result, HuffCdicResult::kOk) << cut;
      ASSERT_EQ(r.text, LadderDictionary::Reference(head)) << cut;
    }
    // Room that runs out inside a run of short codes stops at the same byte.
    const std::vector<uint32_t> run = {0, 1, 2, 0, 1, 2, 0};
    for (uint32_t room = 0; room <= 13; ++room) {
      std::string fits;
      for (uint32_t i : run) {
        const Bytes bytes = LadderDictionary::Phrase(i);
        if (fits.size() + bytes.size() > room) break;
        fits.append(bytes.begin(), bytes.end());
      }
      const Result r = DecodeWith(d, LadderDictionary::Codes(run), room);
      EXPECT_EQ(r.result, room >= 13 ? HuffCdicResult::kOk : HuffCdicResult::kOutputFull) << room;
      EXPECT_EQ(r.text, fits) << room;
    }
  }
}

// Tables a file may hold, whatever their sense: random cache entries
// (final lengths with any highest code, lower bounds that the limits raise
// up to 16 bits) over 256 plain phrases of 0-3 bytes, and random streams.
// The decoder, however its tables resolve runs of codes, ends each stream
// as the rules read code by code do: the same bytes and the same result.
struct RandomTables {
  Bytes huff;
  Bytes cdic;
  uint32_t cache[256];
  uint32_t lowest[33];
  uint32_t highest[33];

  explicit RandomTables(uint32_t seed) {
    std::mt19937 rng(seed);
    auto pick = [&](uint32_t below) { return static_cast<uint32_t>(rng() % below); };
    for (uint32_t n = 1; n <= 32; ++n) {
      const uint32_t top = n < 32 ? (1u << n) - 1 : 0xFFFFFFFFu;
      lowest[n] = n >= 16 ? 0 : n <= 8 ? pick(top + 1) : top - pick(200);
      highest[n] = n <= 16 ? top + pick(40) : 0;
    }
    for (uint32_t& entry : cache) {
      if (pick(2) == 0) {
        const uint32_t n = 1 + pick(7);
        entry = n | 0x80 | (((1u << n) - 1 + pick(60)) << 8);
      } else {
        entry = pick(40) == 0 ? 0 : 1 + pick(10);
      }
    }
    huff.assign(24 + 1024 + 256, 0);
    std::memcpy(huff.data(), "HUFF", 4);
    PutU32BE(huff, 4, 24);
    PutU32BE(huff, 16, 24);
    PutU32BE(huff, 20, 24 + 1024);
    for (uint32_t i = 0; i < 256; ++i) PutLE(huff, 24 + 4 * i, cache[i]);
    for (uint32_t n = 1; n <= 32; ++n) {
      PutLE(huff, 24 + 1024 + 8 * (n - 1), lowest[n]);
      PutLE(huff, 24 + 1024 + 8 * (n - 1) + 4, highest[n]);
    }
    cdic = {'C', 'D', 'I', 'C'};
    PutU32BE(cdic, 4, 16);
    PutU32BE(cdic, 8, 256);
    PutU32BE(cdic, 12, 8);
    Bytes area(2 * 256);
    for (uint32_t i = 0; i < 256; ++i) {
      PutU16BE(area, 2 * i, static_cast<uint16_t>(area.size()));
      const Bytes bytes = Phrase(i);
      area.push_back(static_cast<uint8_t>(0x80));
      area.push_back(static_cast<uint8_t>(bytes.size()));
      area.insert(area.end(), bytes.begin(), bytes.end());
    }
    cdic.insert(cdic.end(), area.begin(), area.end());
  }

  static Bytes Phrase(uint32_t i) { return Bytes(i % 4, static_cast<uint8_t>(i)); }

  // The rules, one code at a time.
  Result Reference(const Bytes& input, uint32_t capacity) const {
    const uint64_t total = input.size() * 8ull;
    auto window = [&](uint64_t at) {
      uint32_t w = 0;
      for (uint32_t b = 0; b < 32; ++b) {
        const uint64_t i = at + b;
        w = (w << 1) | (i < total && (input[i / 8] & (0x80 >> (i % 8))) != 0 ? 1u : 0u);
      }
      return w;
    };
    std::string text;
    uint64_t at = 0;
    while (at < total) {
      const uint32_t w = window(at);
      const uint32_t entry = cache[w >> 24];
      uint32_t n = entry & 0x1F;
      if (n == 0) return {HuffCdicResult::kCorrupt, text};
      uint32_t code = w >> (32 - n);
      uint32_t high = entry >> 8;
      if ((entry & 0x80) == 0) {
        while (code < lowest[n]) {
          if (++n > 32) return {HuffCdicResult::kCorrupt, text};
          code = w >> (32 - n);
        }
        high = highest[n];
      }
      if (at + n > total) break;
      at += n;
      const uint32_t index = high - code;
      if (index >= 256) return {HuffCdicResult::kCorrupt, text};
      const Bytes bytes = Phrase(index);
      if (text.size() + bytes.size() > capacity) return {HuffCdicResult::kOutputFull, text};
      text.append(bytes.begin(), bytes.end());
    }
    return {HuffCdicResult::kOk, text};
  }

  bool Init(HuffCdicDecoder* d) const {
    const uint8_t* records[] = {cdic.data()};
    uint32_t sizes[] = {static_cast<uint32_t>(cdic.size())};
    return d->Init(huff.data(), static_cast<uint32_t>(huff.size()), records, sizes, 1);
  }
};

// Random streams over the random tables of 24 seeds, each decoded into a
// random room and compared with the code-by-code reading.
struct RandomStreams {
  uint32_t seedFactor;
  int trials;
  uint32_t minLength;
  uint32_t lengthSpread;
  uint32_t roomSpread;
};

void ExpectDecodedAsTheRules(const RandomStreams& streams) {
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    const RandomTables t(seed);
    HuffCdicDecoder d;
    ASSERT_TRUE(t.Init(&d));
    std::mt19937 rng(seed * streams.seedFactor);
    for (int trial = 0; trial < streams.trials; ++trial) {
      Bytes input(streams.minLength + rng() % streams.lengthSpread);
      for (uint8_t& b : input) b = static_cast<uint8_t>(rng() % 4 == 0 ? rng() : 0xFF >> (rng() % 8));
      const uint32_t capacity = static_cast<uint32_t>(rng() % streams.roomSpread);
      const Result expected = t.Reference(input, capacity);
      const Result r = DecodeWith(d, input, capacity);
      ASSERT_EQ(r.result, expected.result) << trial;
      ASSERT_EQ(r.text, expected.text) << trial;
    }
  }
}

TEST(HuffCdicDecode, AnyTablesDecodeAsTheRulesReadCodeByCode) {
  ExpectDecodedAsTheRules({7919, 200, 0, 40, 120});
}

TEST(HuffCdicDecode, LongStreamsOverAnyTablesDecodeAsTheRulesReadCodeByCode) {
  // Streams and room long enough for runs of table look-ups, each ending
  // its room or its stream anywhere inside a run.
  ExpectDecodedAsTheRules({104729, 60, 8, 300, 1200});
}

TEST(HuffCdicDecode, KeptExpansionOfMuchWorkStillCountsItsSteps) {
  // Phrase 2 is 200 codes of an empty phrase, then "x": kept after its
  // first use, but each use stands for 202 steps for one byte. A long run
  // of it exhausts the work budget of a record whatever was kept before,
  // and a short run fits.
  std::vector<uint32_t> emptyThenX(200, 1);
  emptyThenX.push_back(0);
  const FixedDictionary t(2, {{Text("x")}, {{}}, {FixedDictionary(2, {}).Codes(emptyThenX), false}, {{}}});
  HuffCdicDecoder warm;
  ASSERT_TRUE(t.Init(&warm));
  for (size_t uses : {100u, 400u}) {
    SCOPED_TRACE(uses);
    const Bytes codes = t.Codes(std::vector<uint32_t>(uses, 2));
    HuffCdicDecoder fresh;
    ASSERT_TRUE(t.Init(&fresh));
    const Result first = DecodeWith(fresh, codes, 1024);
    const Result again = DecodeWith(warm, codes, 1024);
    const Result third = DecodeWith(warm, codes, 1024);
    if (uses == 100) {
      EXPECT_EQ(first.result, HuffCdicResult::kOk);
      EXPECT_EQ(first.text, std::string(uses, 'x'));
    } else {
      EXPECT_EQ(first.result, HuffCdicResult::kCorrupt);
      EXPECT_GT(first.text.size(), 0u);
      EXPECT_LT(first.text.size(), uses);
      EXPECT_EQ(first.text, std::string(first.text.size(), 'x'));
    }
    for (const Result* r : {&again, &third}) {
      EXPECT_EQ(r->result, first.result);
      EXPECT_EQ(r->text, first.text);
    }
  }
}

TEST(HuffCdicDecode, KeptPhraseOfMuchWorkInsideAnotherStillCountsItsSteps) {
  // Phrase 2 stands for 202 steps for its one byte, phrase 3 for 400 uses
  // of it: more work than a record of 1 KB of room may take, whether or not
  // phrase 2 was kept before phrase 3 is read.
  const FixedDictionary codes(3, {});
  std::vector<uint32_t> emptyThenX(200, 1);
  emptyThenX.push_back(0);
  const FixedDictionary t(3, {{Text("x")},
                              {{}},
                              {codes.Codes(emptyThenX), false},
                              {codes.Codes(std::vector<uint32_t>(400, 2)), false},
                              {{}},
                              {{}},
                              {{}},
                              {{}}});
  HuffCdicDecoder warm;
  ASSERT_TRUE(t.Init(&warm));
  EXPECT_EQ(DecodeWith(warm, t.Codes({2})).text, "x");
  HuffCdicDecoder fresh;
  ASSERT_TRUE(t.Init(&fresh));
  const Result expected = DecodeWith(fresh, t.Codes({3}), 1024);
  EXPECT_EQ(expected.result, HuffCdicResult::kCorrupt);
  for (int pass = 0; pass < 2; ++pass) {
    const Result r = DecodeWith(warm, t.Codes({3}), 1024);
    EXPECT_EQ(r.result, expected.result) << pass;
    EXPECT_EQ(r.text, expected.text) << pass;
  }
}

TEST(HuffCdicDecode, ManyStepsInOneFastLookUpAreAllCounted) {
  // Phrase 2 makes 8 bytes from 256 codes (248 empty phrases, then eight
  // "x"), phrase 3 nothing from 200. A record of 64 uses of phrase 2, taken
  // by the fast runs once phrase 2 is kept, then 40 of phrase 3, asks for
  // more work than 512 bytes of room allow: it is refused as on a fresh
  // decoder, each use of phrase 2 counting its 257 steps.
  const FixedDictionary codes(3, {});
  std::vector<uint32_t> emptiesThenX(248, 1);
  emptiesThenX.insert(emptiesThenX.end(), 8, 0);
  const FixedDictionary t(3, {{Text("x")},
                              {{}},
                              {codes.Codes(emptiesThenX), false},
                              {codes.Codes(std::vector<uint32_t>(200, 1)), false},
                              {{}},
                              {{}},
                              {{}},
                              {{}}});
  std::vector<uint32_t> record(64, 2);
  record.insert(record.end(), 40, 3);
  HuffCdicDecoder fresh;
  ASSERT_TRUE(t.Init(&fresh));
  const Result expected = DecodeWith(fresh, t.Codes(record), 512);
  EXPECT_EQ(expected.result, HuffCdicResult::kCorrupt);
  HuffCdicDecoder warm;
  ASSERT_TRUE(t.Init(&warm));
  EXPECT_EQ(DecodeWith(warm, t.Codes({2, 2, 2, 3})).text, std::string(24, 'x'));
  for (int pass = 0; pass < 2; ++pass) {
    const Result r = DecodeWith(warm, t.Codes(record), 512);
    EXPECT_EQ(r.result, expected.result) << pass;
    EXPECT_EQ(r.text, expected.text) << pass;
  }
}

class HuffCdicEncoderRoundTrip : public ::testing::TestWithParam<bool> {};

TEST_P(HuffCdicEncoderRoundTrip, SystemDecoderReadsTheEncodersRecords) {
  const bool finalEntries = GetParam();
  std::string sample = testbuild::SampleText(60000, 11, 2);
  Bytes text(sample.begin(), sample.end());
  testbuild::HuffCdicOptions options;
  options.finalCacheEntries = finalEntries;
  options.codeBits = 10;  // several CDIC records
  testbuild::HuffCdicEncoder encoder(text, options);
  EXPECT_GT(encoder.NestedPhraseCount(), 0u);
  EXPECT_GT(encoder.CdicRecords().size(), 1u);

  std::vector<const uint8_t*> records;
  std::vector<uint32_t> sizes;
  for (const Bytes& c : encoder.CdicRecords()) {
    records.push_back(c.data());
    sizes.push_back(static_cast<uint32_t>(c.size()));
  }
  HuffCdicDecoder d;
  ASSERT_TRUE(d.Init(encoder.HuffRecord().data(), static_cast<uint32_t>(encoder.HuffRecord().size()),
                     records.data(), sizes.data(), static_cast<uint32_t>(records.size())));
  for (size_t at = 0; at < text.size(); at += 4096) {
    size_t n = std::min<size_t>(4096, text.size() - at);
    Bytes bits = encoder.Encode(text.data() + at, n);
    EXPECT_EQ(encoder.DecodeReference(bits), Bytes(text.begin() + at, text.begin() + at + n));
    Result r = DecodeWith(d, bits, static_cast<uint32_t>(n));
    ASSERT_EQ(r.result, HuffCdicResult::kOk) << at;
    ASSERT_EQ(r.text, sample.substr(at, n)) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(CacheEntries, HuffCdicEncoderRoundTrip, ::testing::Bool());

TEST(HuffCdicDecode, RecordsEndAsOnAFreshDecoderWhateverWasKeptOrLearned) {
  // A decoder that has read the whole book (phrases kept, runs of codes
  // learned) ends each record at any room exactly as one that starts
  // afresh on it.
  const std::string sample = testbuild::SampleText(60000, 5, 2);
  const Bytes text(sample.begin(), sample.end());
  testbuild::HuffCdicEncoder encoder(text);
  ASSERT_GT(encoder.NestedPhraseCount(), 0u);
  std::vector<const uint8_t*> records;
  std::vector<uint32_t> sizes;
  for (const Bytes& c : encoder.CdicRecords()) {
    records.push_back(c.data());
    sizes.push_back(static_cast<uint32_t>(c.size()));
  }
  auto init = [&](HuffCdicDecoder* d) {
    return d->Init(encoder.HuffRecord().data(), static_cast<uint32_t>(encoder.HuffRecord().size()), records.data(),
                   sizes.data(), static_cast<uint32_t>(records.size()));
  };
  HuffCdicDecoder warm;
  ASSERT_TRUE(init(&warm));
  std::vector<Bytes> streams;
  for (size_t at = 0; at < text.size(); at += 4096) {
    const size_t n = std::min<size_t>(4096, text.size() - at);
    streams.push_back(encoder.Encode(text.data() + at, n));
    const Result r = DecodeWith(warm, streams.back(), static_cast<uint32_t>(n));
    ASSERT_EQ(r.result, HuffCdicResult::kOk) << at;
    ASSERT_EQ(r.text, sample.substr(at, n)) << at;
  }
  for (size_t record : {size_t{0}, streams.size() / 2, streams.size() - 1}) {
    for (uint32_t room : {0u, 1u, 15u, 16u, 17u, 64u, 65u, 1000u, 2047u, 4095u}) {
      SCOPED_TRACE(testing::Message() << "record " << record << " room " << room);
      HuffCdicDecoder fresh;
      ASSERT_TRUE(init(&fresh));
      const Result expected = DecodeWith(fresh, streams[record], room);
      const Result r = DecodeWith(warm, streams[record], room);
      EXPECT_EQ(r.result, expected.result);
      EXPECT_EQ(r.text, expected.text);
      EXPECT_EQ(expected.text, sample.substr(record * 4096, expected.text.size()));
    }
  }
}

TEST(TextOffsetTables, LocateAcrossRecordsAndCheckpoints) {
  std::vector<uint32_t> lengths;
  for (uint32_t i = 0; i < 37; ++i) lengths.push_back(1000 + 37 * i % 500);
  for (uint32_t shift : {0u, 2u, 5u}) {
    for (uint32_t per : {0u, 10u}) {
      SCOPED_TRACE(testing::Message() << "shift " << shift << " per " << per);
      auto recs = testbuild::BuildTextOffsetRecords(lengths, shift, per);
      std::vector<const uint8_t*> ptrs;
      std::vector<uint32_t> sizes;
      for (auto& r : recs) {
        ptrs.push_back(r.data());
        sizes.push_back(static_cast<uint32_t>(r.size()));
      }
      uint32_t count = 0;
      ASSERT_TRUE(TextOffsetTables::ReadRecordCount(ptrs[0], sizes[0], &count));
      ASSERT_EQ(count, recs.size());
      TextOffsetTables tables;
      ASSERT_TRUE(tables.Init(ptrs.data(), sizes.data(), count));
      EXPECT_EQ(tables.TextRecordCount(), lengths.size());
      uint32_t start = 0;
      for (uint32_t i = 0; i < lengths.size(); ++i) {
        for (uint32_t p : {start, start + lengths[i] / 2, start + lengths[i] - 1}) {
          uint32_t record = 0, s = 0, l = 0;
          ASSERT_TRUE(tables.Locate(p, &record, &s, &l)) << p;
          EXPECT_EQ(record, i + 1);
          EXPECT_EQ(s, start);
          EXPECT_EQ(l, lengths[i]);
        }
        start += lengths[i];
      }
      uint32_t record, s, l;
      EXPECT_FALSE(tables.Locate(start, &record, &s, &l));
    }
  }
}

TEST(TextOffsetTables, RefusesTablesThatDoNotFit) {
  std::vector<uint32_t> lengths(20, 4096);
  auto good = testbuild::BuildTextOffsetRecords(lengths, 2, 8);
  struct Case {
    const char* name;
    size_t record;
    void (*breakIt)(Bytes&);
  } cases[] = {
      {"first record cut", 0, [](Bytes& r) { r.resize(r.size() - 1); }},
      {"later record cut", 2, [](Bytes& r) { r.resize(r.size() - 1); }},
      {"shift 32", 0, [](Bytes& r) { r[9] = 32; }},
      {"header length past the record", 1, [](Bytes& r) { PutU32BE(r, 4, 0x7FFFFFF0); }},
      {"count of lengths past the record", 1, [](Bytes& r) { PutU16BE(r, 10, 0xFFFF); }},
      {"more DATP records announced", 0, [](Bytes& r) { r[8] = 4; }},
      {"not DATP", 0, [](Bytes& r) { r[0] = 'X'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto recs = good;
    c.breakIt(recs[c.record]);
    std::vector<const uint8_t*> ptrs;
    std::vector<uint32_t> sizes;
    for (auto& r : recs) {
      ptrs.push_back(r.data());
      sizes.push_back(static_cast<uint32_t>(r.size()));
    }
    TextOffsetTables tables;
    EXPECT_FALSE(tables.Init(ptrs.data(), sizes.data(), static_cast<uint32_t>(recs.size())));
  }
}

}  // namespace
