// The converters between multibyte text and UTF-16, the conversion to UTF-8,
// and the conversion of whole EncodedStrings: size queries, malformed input,
// random round trips through every supported code page, the Mlang fallback
// and rollback when memory runs out.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "foundation/code_pages/code_page.h"
#include "foundation/code_pages/code_page_mlang.h"
#include "foundation/encoded_string/encoded_string.h"
#include "platform/testing/allocation.h"
#include "platform/testing/modules.h"
#include "platform/testing/text.h"
#include "tests/foundation/encoded_string/encoded_string_test_util.h"

using estest::Bytes;
using estest::Narrow;
using estest::Units;
using estest::Wide;

namespace {

// Reinterprets the string's own bytes as unsigned without copying, so the pointer is valid only
// while that string lives; for a literal this is the end of the full expression.
const uint8_t* U8(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// MultiByteToWide into a generous buffer; empty optional-like result on failure.
bool ToWide(const std::string& bytes, int32_t cp, std::u16string* out) {
  // One unit per input byte plus four spare is enough here, and len carries the capacity in bytes
  // in and the bytes written out; for "\xE2\x82\xAC!" in UTF-8 it returns 4, which assign turns
  // into two units.
  std::vector<WCHAR> buffer(bytes.size() + 4);
  uint32_t len = static_cast<uint32_t>(buffer.size() * 2);
  if (MultiByteToWide(U8(bytes), static_cast<uint32_t>(bytes.size()), cp, buffer.data(), &len) != kConvertOk)
    return false;
  out->assign(buffer.data(), len / 2);
  return true;
}

// Four bytes per unit plus four spare covers every page tested; replaced may be null, as several
// callers pass nullptr.
bool FromWide(const std::u16string& units, int32_t cp, std::string* out, bool* replaced) {
  std::vector<uint8_t> buffer(units.size() * 4 + 4);
  uint32_t len = static_cast<uint32_t>(buffer.size());
  // The input length is given in bytes, two per UTF-16 unit.
  if (WideToMultiByte(units.data(), static_cast<uint32_t>(units.size() * 2), cp, buffer.data(), &len,
                      replaced) != kConvertOk)
    return false;
  out->assign(reinterpret_cast<char*>(buffer.data()), len);
  return true;
}

// Each test starts and ends with ForgetMlangConverter, so a converter set up while one test
// toggles the module or its export is not what the next test sees.
class CodePageConversion : public ::testing::Test {
 protected:
  void SetUp() override { ForgetMlangConverter(); }
  void TearDown() override { ForgetMlangConverter(); }
};

TEST_F(CodePageConversion, OwnPagesAndSizeQueries) {
  // 7-bit text: every byte masked.
  std::u16string wide;
  // Each byte is masked to its low seven bits: 0xC1 & 0x7F = 0x41, so "A\xC1" reads as "AA".
  ASSERT_TRUE(ToWide("A\xC1", kCodePage7Bit, &wide));
  EXPECT_EQ(wide, u"AA");
  uint32_t len = 0;
  // With a null buffer the call fails but writes the size it needs into len: three units of two
  // bytes, 6.
  EXPECT_EQ(MultiByteToWide(U8("abc"), 3, kCodePage7Bit, nullptr, &len), kConvertFailed);
  EXPECT_EQ(len, 6u);

  // 65020 is recognised and refused both ways.
  EXPECT_FALSE(ToWide("abc", kCodePageRefused, &wide));
  std::string narrow;
  EXPECT_FALSE(FromWide(u"abc", kCodePageRefused, &narrow, nullptr));

  // UTF-8 needs room for two bytes per input byte.
  WCHAR small[2];
  // A 4-byte buffer is refused and len reports the full 6 bytes, two per input byte, even though
  // fewer units would result.
  len = sizeof(small);
  EXPECT_EQ(MultiByteToWide(U8("abc"), 3, kCodePageUtf8, small, &len), kConvertFailed);
  EXPECT_EQ(len, 6u);
  ASSERT_TRUE(ToWide("\xE2\x82\xAC!", kCodePageUtf8, &wide));
  EXPECT_EQ(wide, u"\u20AC!");

  // Empty input converts to nothing.
  len = 99;
  EXPECT_EQ(MultiByteToWide(U8(""), 0, 932, nullptr, &len), kConvertOk);
  EXPECT_EQ(len, 0u);

  // 20105 back: the low seven bits, "replaced" when that changed a unit.
  bool replaced = false;
  // 0xE9 & 0x7F = 0x69, so U+00E9 becomes 'i' and sets replaced; "ab" loses nothing and clears it.
  ASSERT_TRUE(FromWide(u"a\u00E9", kCodePage7Bit, &narrow, &replaced));
  EXPECT_EQ(narrow, "ai");
  EXPECT_TRUE(replaced);
  ASSERT_TRUE(FromWide(u"ab", kCodePage7Bit, &narrow, &replaced));
  EXPECT_FALSE(replaced);
}

TEST_F(CodePageConversion, PlatformPagesAndSizeQueries) {
  const std::string sjis = "\x82\xA0\x82\xA2";  // two hiragana in 932
  uint32_t len = 0;
  // Four Shift-JIS bytes make two units, so the size query reports 4 bytes.
  EXPECT_EQ(MultiByteToWide(U8(sjis), 4, 932, nullptr, &len), kConvertFailed);
  EXPECT_EQ(len, 4u);
  WCHAR one[1];
  len = sizeof(one);
  // A buffer that is too small fails the same way and still reports the full need.
  EXPECT_EQ(MultiByteToWide(U8(sjis), 4, 932, one, &len), kConvertFailed);
  EXPECT_EQ(len, 4u);
  std::u16string wide;
  ASSERT_TRUE(ToWide(sjis, 932, &wide));
  EXPECT_EQ(wide, u"\u3042\u3044");

  uint8_t narrow[1];
  len = sizeof(narrow);
  // The reverse direction reports its need the same way: two units back to four bytes, whether the
  // buffer is tiny or null.
  EXPECT_EQ(WideToMultiByte(wide.data(), 4, 932, narrow, &len, nullptr), kConvertFailed);
  EXPECT_EQ(len, 4u);
  len = 0;
  EXPECT_EQ(WideToMultiByte(wide.data(), 4, 932, nullptr, &len, nullptr), kConvertFailed);
  EXPECT_EQ(len, 4u);

  // A character 1252 lacks: '?' and the replaced flag.
  std::string out;
  bool replaced = false;
  // U+4E00 has no 1252 byte, so it becomes '?'; U+20AC maps to 0x80 and sets nothing.
  ASSERT_TRUE(FromWide(u"a\u4E00", 1252, &out, &replaced));
  EXPECT_EQ(out, "a?");
  EXPECT_TRUE(replaced);
  ASSERT_TRUE(FromWide(u"\u20AC", 1252, &out, &replaced));
  EXPECT_EQ(out, "\x80");
  EXPECT_FALSE(replaced);
}

TEST_F(CodePageConversion, MalformedInputHasDefinedResults) {
  // For "\xC3\x28" the continuation byte is not checked, giving (0x03 << 6) | 0x28 = 0xE8.
  struct Case {
    std::string bytes;
    int32_t cp;
    std::u16string result;
  } cases[] = {
      // The system's UTF-8 decoder: leading continuation bytes skipped,
      // continuation bytes not validated, a cut character one U+FFFD.
      {"\x80\x80" "abc", 65001, u"abc"},
      {"ab\xC3", 65001, u"ab\uFFFD"},
      {"ab\xF0\x9F\x98", 65001, u"ab\uFFFD"},
      {"\xC3\x28", 65001, u"\u00E8"},
      {"\xF7\xBF\xBF\xBF", 65001, u"\uFFFD"},         // above U+10FFFF
      {"\xED\xA0\x80", 65001, u"\xD800"},              // an encoded surrogate passes through
      {"a\xFF" "b", 65001, u"a\uFFFD"},                // 0xFF leads a cut four-byte form
      // The platform's pages: a lead byte cut by the end is one U+FFFD.
      {"a\x82", 932, u"a\uFFFD"},
      {"a\x81", 936, u"a\uFFFD"},
      {"a\x81", 949, u"a\uFFFD"},
      {"a\x81", 950, u"a\uFFFD"},
      {"\x81\x8D\x8F\x90\x9D", 1252, u"\u0081\u008D\u008F\u0090\u009D"},
  };
  // Every malformed case still reports success; only the decoded text differs, and the page is
  // streamed so a failure names its case.
  for (const Case& c : cases) {
    std::u16string wide;
    ASSERT_TRUE(ToWide(c.bytes, c.cp, &wide)) << c.cp;
    EXPECT_EQ(wide, c.result) << c.cp << " " << c.bytes;
  }
}

TEST_F(CodePageConversion, LoneSurrogates) {
  // To UTF-8 by the system's own code: a lone high surrogate fails, a lone
  // low one becomes U+FFFD wherever it stands.
  uint8_t out[16];
  uint32_t len = sizeof(out);
  const char16_t high[] = u"a\xD800" "b";
  // Lengths are in bytes: three units are 6, so the lone high surrogate is followed by 'b' and
  // still fails.
  EXPECT_EQ(ConvertToUtf8(high, 6, kCodePageUtf16, out, &len), kConvertFailed);
  const char16_t trailing[] = u"a\xD800";
  len = sizeof(out);
  EXPECT_EQ(ConvertToUtf8(trailing, 4, kCodePageUtf16, out, &len), kConvertFailed);
  // Each lone low surrogate becomes EF BF BD; the third case shows a valid pair before a stray low
  // unit, which alone is replaced.
  const std::pair<std::u16string, std::string> lowCases[] = {
      {u"\xDC00", "\xEF\xBF\xBD"},
      {u"a\xDFFF" u"b", "a\xEF\xBF\xBD" "b"},
      {u"\xD83D\xDE00\xDE00", "\xF0\x9F\x98\x80\xEF\xBF\xBD"},
  };
  for (const auto& [units, bytes] : lowCases) {
    len = sizeof(out);
    ASSERT_EQ(ConvertToUtf8(units.data(), static_cast<uint32_t>(units.size() * 2), kCodePageUtf16, out, &len),
              kConvertOk);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), len), bytes);
  }

  // Through the platform into 1252: the default character, "replaced".
  EncodedString s = Wide(u"x\xD800y");
  // Replacing a character counts as a condition, not an error: the string stays ok and the
  // conversion returns true.
  ASSERT_TRUE(s.ConvertToCodePage(1252));
  EXPECT_EQ(Bytes(s), "x?y");
  EXPECT_EQ(s.GetCondition(), kConditionReplaced);
  EXPECT_TRUE(s.IsOk());
}

TEST_F(CodePageConversion, ConvertToUtf8SizesAndTables) {
  uint32_t len = 0;
  // 0x80 is the euro sign, 3 UTF-8 bytes, and 0xE9 is U+00E9, 2 bytes; the size query and the
  // 4-byte buffer both report 5.
  EXPECT_EQ(ConvertToUtf8("\x80\xE9", 2, kCodePage1252, nullptr, &len), kConvertFailed);
  EXPECT_EQ(len, 5u);
  uint8_t out[8];
  len = 4;
  EXPECT_EQ(ConvertToUtf8("\x80\xE9", 2, kCodePage1252, out, &len), kConvertFailed);
  EXPECT_EQ(len, 5u);
  len = sizeof(out);
  ASSERT_EQ(ConvertToUtf8("\x80\xE9", 2, kCodePage1252, out, &len), kConvertOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), len), "\xE2\x82\xAC\xC3\xA9");
  const char16_t pair[] = u"\U0001F600";
  len = sizeof(out);
  // One surrogate pair, 4 input bytes, gives the 4-byte UTF-8 form.
  ASSERT_EQ(ConvertToUtf8(pair, 4, kCodePageUtf16, out, &len), kConvertOk);
  EXPECT_EQ(len, 4u);
  len = sizeof(out);
  // An odd byte count cannot be whole units and fails, as does 932 as a source for ConvertToUtf8.
  EXPECT_EQ(ConvertToUtf8(pair, 3, kCodePageUtf16, out, &len), kConvertFailed);  // odd length
  EXPECT_EQ(ConvertToUtf8("a", 1, 932, out, &len), kConvertFailed);

  // UTF-8 into 1252 by the approximation table.
  const std::string utf8 = "\xE2\x82\xAC\xC4\x80\xE4\xB8\x80";
  uint8_t narrow[8];
  len = sizeof(narrow);
  ASSERT_EQ(ConvertFromUtf8(U8(utf8), static_cast<uint32_t>(utf8.size()), kCodePage1252, narrow, &len, nullptr),
            kConvertOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(narrow), len), "\x80" "A\x95");
  len = sizeof(narrow);
  // Converting UTF-8 to 932 this way fails and leaves len at 0.
  EXPECT_EQ(ConvertFromUtf8(U8(utf8), 3, 932, narrow, &len, nullptr), kConvertFailed);
  EXPECT_EQ(len, 0u);
}

TEST_F(CodePageConversion, RandomTextsRoundTripThroughEverySupportedPage) {
  // A fixed seed makes every run draw the same texts; each message prints it so a failure can be
  // rerun.
  const uint32_t seed = 20240611;
  std::mt19937 random(seed);
  // Candidate characters from the scripts these pages carry.
  const std::vector<std::pair<uint32_t, uint32_t>> ranges = {
      {0x20, 0x7E}, {0xA0, 0xFF}, {0x152, 0x17E}, {0x391, 0x3C9}, {0x410, 0x44F}, {0x2010, 0x2030},
      {0x3041, 0x3093}, {0x30A1, 0x30F6}, {0x4E00, 0x9FA5}, {0xAC00, 0xD7A3}, {0xFF01, 0xFF5E}, {0x1F600, 0x1F64F}};
  const int32_t pages[] = {1252, 932, 936, 949, 950, 51932, 65001, 20105};
  for (int32_t cp : pages) {
    // The characters this page represents and reads back the same.
    std::vector<uint32_t> alphabet;
    // Sixty draws from each range are kept only if the page writes them without replacement and
    // reads them back unchanged, so each page gets its own alphabet and the random texts below
    // cannot lose characters.
    for (const auto& range : ranges) {
      for (int i = 0; i < 60; ++i) {
        uint32_t c = range.first + random() % (range.second - range.first + 1);
        std::u16string one;
        WCHAR units[2];
        // EncodeUtf16Char returns the unit count, two for characters above U+FFFF such as U+1F600.
        one.assign(units, EncodeUtf16Char(c, units));
        std::string bytes;
        bool replaced = false;
        std::u16string back;
        if (!FromWide(one, cp, &bytes, &replaced) || replaced) continue;
        if (!ToWide(bytes, cp, &back) || back != one) continue;
        alphabet.push_back(c);
      }
    }
    // Of the 720 draws at least 51 must survive, or the page barely supports these scripts.
    ASSERT_GT(alphabet.size(), 50u) << "code page " << cp << " seed " << seed;
    for (int round = 0; round < 40; ++round) {
      std::u16string text;
      // Texts have 0 to 63 characters, the empty text included.
      size_t n = random() % 64;
      for (size_t i = 0; i < n; ++i) {
        WCHAR units[2];
        text.append(units, EncodeUtf16Char(alphabet[random() % alphabet.size()], units));
      }
      std::string bytes;
      // Preset to true so the check below proves the call itself cleared the flag.
      bool replaced = true;
      ASSERT_TRUE(FromWide(text, cp, &bytes, &replaced)) << "code page " << cp << " seed " << seed;
      EXPECT_FALSE(replaced) << "code page " << cp << " seed " << seed;
      std::u16string back;
      ASSERT_TRUE(ToWide(bytes, cp, &back)) << "code page " << cp << " seed " << seed;
      ASSERT_EQ(back, text) << "code page " << cp << " seed " << seed << " round " << round;

      // The same through whole strings.
      EncodedString s = Wide(text);
      ASSERT_TRUE(s.ConvertToCodePage(cp)) << "code page " << cp << " seed " << seed;
      EXPECT_EQ(Bytes(s), bytes);
      ASSERT_TRUE(s.ConvertToUtf16()) << "code page " << cp << " seed " << seed;
      EXPECT_EQ(Units(s), text) << "code page " << cp << " seed " << seed;
    }
  }
}

TEST_F(CodePageConversion, StringConvertToRules) {
  // Same labels: nothing but SelectAll.
  EncodedString same = Narrow("abc");
  // Converting to the labels the string already has leaves the text and only widens the selection
  // to everything, so selEnd becomes 3.
  same.Select(1, 2);
  EXPECT_TRUE(same.ConvertTo(EncodedString::kUnitSingleByte, 1252));
  EXPECT_EQ(same.selEnd, 3u);
  // Same width, one side unlabelled: relabelled.
  EncodedString relabel;
  // A page of -1 leaves this string unlabelled; since the width matches, conversion only adopts
  // 1252 and keeps the bytes.
  relabel.AssignRaw("abc", 3, EncodedString::kUnitSingleByte, -1);
  EXPECT_TRUE(relabel.ConvertTo(EncodedString::kUnitSingleByte, 1252));
  EXPECT_EQ(relabel.CodePage(), 1252);
  EXPECT_EQ(Bytes(relabel), "abc");
  // An empty string changes only its labels.
  EncodedString empty;
  // With no text nothing is converted: the page and unit kind change and the buffer stays null.
  EXPECT_TRUE(empty.ConvertToCodePage(932));
  EXPECT_EQ(empty.CodePage(), 932);
  EXPECT_EQ(empty.UnitKind(), EncodedString::kUnitMultibyte);
  EXPECT_EQ(empty.buffer, nullptr);
  // No unit kind: error 6.
  EncodedString unknown;
  unknown.AssignRaw("abc", 3, EncodedString::kUnitNone, 1252);
  EXPECT_FALSE(unknown.ConvertToUtf16());
  EXPECT_EQ(unknown.GetError(), kErrorConversion);
  // 1252 -> UTF-16 -> 932 -> UTF-8.
  EncodedString s = Narrow("caf\xE9 \x80");
  ASSERT_TRUE(s.ConvertToUtf16());
  EXPECT_EQ(Units(s), u"caf\u00E9 \u20AC");
  ASSERT_TRUE(s.ConvertToCodePage(65001));
  EXPECT_EQ(Bytes(s), "caf\xC3\xA9 \xE2\x82\xAC");
  // Characters the target lacks: condition 3, success.
  EncodedString lossy = Wide(u"a\u4E00b");
  EXPECT_TRUE(lossy.ConvertToCodePage(1252));
  EXPECT_EQ(lossy.GetCondition(), kConditionReplaced);
  EXPECT_EQ(Bytes(lossy), "a?b");
  // An earlier error blocks the conversion and keeps the text.
  EncodedString failed = Narrow("abc");
  // An error already set makes the conversion fail at once and leave the bytes as they were.
  failed.SetError(kErrorNoMemory);
  EXPECT_FALSE(failed.ConvertToUtf16());
  EXPECT_EQ(Bytes(failed), "abc");
}

TEST_F(CodePageConversion, UnsupportedPagesFailAndKeepTheText) {
  // With only these pages supported and the Mlang module absent, 932 cannot be read at all.
  devtest::SetSupportedCodePages({1252, 65001, 0});
  devtest::SetModulePresent("mlang.dll", false);
  EncodedString sjis = Narrow("\x82\xA0", 932);
  EXPECT_FALSE(sjis.ConvertToUtf16());
  // Reading fails with kErrorNotWideConvertible, while writing to 936 below fails with
  // kErrorConversion; in both cases the text and its label are kept.
  EXPECT_EQ(sjis.GetError(), kErrorNotWideConvertible);
  EXPECT_EQ(Bytes(sjis), "\x82\xA0");
  EXPECT_EQ(sjis.CodePage(), 932);

  EncodedString wide = Wide(u"\u3042");
  EXPECT_FALSE(wide.ConvertToCodePage(936));
  EXPECT_EQ(wide.GetError(), kErrorConversion);
  EXPECT_EQ(Units(wide), u"\u3042");
}

TEST_F(CodePageConversion, PageThePlatformLacksGoesThroughMlang) {
  // Only the supported pages change here, so 932 falls to Mlang, which must give the same sizes
  // and text as the platform would.
  devtest::SetSupportedCodePages({1252, 65001, 0});
  const std::string sjis = "\x82\xA0z";
  uint32_t len = 0;
  EXPECT_EQ(MultiByteToWide(U8(sjis), 3, 932, nullptr, &len), kConvertFailed);
  // The character and the 'z' make two units, 4 bytes.
  EXPECT_EQ(len, 4u);
  std::u16string wide;
  ASSERT_TRUE(ToWide(sjis, 932, &wide));
  EXPECT_EQ(wide, u"\u3042z");
  WCHAR small[1];
  len = sizeof(small);
  EXPECT_EQ(MultiByteToWide(U8(sjis), 3, 932, small, &len), kConvertFailed);
  EXPECT_EQ(len, 4u);

  EncodedString s = Narrow(sjis, 932);
  ASSERT_TRUE(s.ConvertToUtf16());
  EXPECT_EQ(Units(s), u"\u3042z");
}

TEST_F(CodePageConversion, WithoutMlangThatPageFailsSoftly) {
  devtest::SetSupportedCodePages({1252, 65001, 0});
  devtest::SetModulePresent("mlang.dll", false);
  std::u16string wide;
  EXPECT_FALSE(ToWide("\x82\xA0", 932, &wide));
  uint32_t len = 0;
  EXPECT_EQ(MultiByteToWide(U8("\x82\xA0"), 2, 932, nullptr, &len), kConvertFailed);
  // The pages the platform has still work.
  ASSERT_TRUE(ToWide("\xE9", 1252, &wide));
  EXPECT_EQ(wide, u"\u00E9");

  // A module without the export fails the same way.
  devtest::SetModulePresent("mlang.dll", true);
  devtest::SetExportPresent("mlang.dll", "ConvertINetMultiByteToUnicode", false);
  EXPECT_FALSE(ToWide("\x82\xA0", 932, &wide));
  devtest::SetExportPresent("mlang.dll", "ConvertINetMultiByteToUnicode", true);
  EXPECT_TRUE(ToWide("\x82\xA0", 932, &wide));
}

TEST_F(CodePageConversion, RollbackWhenMemoryRunsOut) {
  // For each injected allocation failure, n from 1 to 3, the conversion either completes fully or
  // fails with kErrorNoMemory and leaves the bytes and the page as they were.
  for (long n = 1; n <= 3; ++n) {
    EncodedString s = Narrow("caf\xE9");
    s.SetWipeOnFree(true);
    devtest::AllocationFailure fail(n);
    bool ok = s.ConvertToUtf16();
    if (!ok) {
      EXPECT_EQ(s.GetError(), kErrorNoMemory) << n;
      EXPECT_EQ(Bytes(s), "caf\xE9") << n;
      EXPECT_EQ(s.CodePage(), 1252);
    } else {
      EXPECT_EQ(Units(s), u"caf\u00E9") << n;
    }
    // The wipe-on-free setting must survive both outcomes.
    EXPECT_TRUE(s.wipeOnFree);
  }
  for (long n = 1; n <= 3; ++n) {
    EncodedString s = Narrow("\x82\xA0", 932);
    devtest::AllocationFailure fail(n);
    if (!s.ConvertToCodePage(65001)) {
      EXPECT_EQ(Bytes(s), "\x82\xA0") << n;
      EXPECT_EQ(s.CodePage(), 932);
    } else {
      // U+3042 in UTF-8 is E3 81 82.
      EXPECT_EQ(Bytes(s), "\xE3\x81\x82") << n;
    }
  }
}

TEST_F(CodePageConversion, AppendConvertedMatchWidthAndSwap) {
  EncodedString target = Narrow("x");
  // Appending converts the wide text to the target's 1252: U+00E9 becomes 0xE9, U+4E00 becomes
  // '?', and the replaced condition is set.
  target.AppendConverted(Wide(u"\u00E9\u4E00"));
  EXPECT_EQ(Bytes(target), "x\xE9?");
  EXPECT_EQ(target.GetCondition(), kConditionReplaced);

  EncodedString blocked = Narrow("x");
  // With only 65001 supported, the append fails, sets kErrorConversion and leaves "x";
  // ResetCodePages restores the pages for the rest of this test.
  devtest::SetSupportedCodePages({65001});
  blocked.AppendConverted(Wide(u"y"));
  EXPECT_EQ(blocked.GetError(), kErrorConversion);
  EXPECT_EQ(Bytes(blocked), "x");
  devtest::ResetCodePages();

  EncodedString sep = Narrow("\\");
  // A narrow string matched to a wide one becomes UTF-16 (page 65002) with the same text, and a
  // wide one matched to a narrow one becomes 1252.
  sep.MatchWidth(Wide(u"\\path"));
  EXPECT_EQ(sep.CodePage(), 65002);
  EXPECT_EQ(Units(sep), u"\\");
  EncodedString wide = Wide(u"\\");
  wide.MatchWidth(Narrow("path"));
  EXPECT_EQ(wide.CodePage(), 1252);
  EXPECT_EQ(Bytes(wide), "\\");

  EncodedString swap = Wide(u"\u0102\u0304");
  // Only the selected unit is swapped: 0x0304 becomes 0x0403, while 0x0102 outside the selection
  // stays.
  swap.Select(1, 2);
  swap.SwapUtf16Bytes();
  EXPECT_EQ(Units(swap), u"\u0102\u0403");
}

}  // namespace
