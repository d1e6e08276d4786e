// The status text formatters: the time pair, the percentage and the page
// label as a table of cases, the 64-bit percentage of large byte
// positions, and the media panel's callback over a formatter.
#include "elements/media/status_formatters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads the string's bytes as UTF-16 code units, so the unit count is half the byte length (an
// 18-byte result gives 9 characters).
std::u16string Str(const EncodedString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.Chars()), text.ByteLength() / 2);
}

struct Case {
  StatusFormatter* formatter;
  int64_t total;
  int64_t value;
  std::u16string expected;
};

TEST(StatusFormatters, FormatTheLabels) {
  // Negative totals or values print as N/A; a zero total gives 0% rather than dividing; the
  // 4000000000 row needs 64-bit arithmetic for 75%; the page formatter ignores the total.
  const Case cases[] = {
      {SharedTimePairFormatter(), 3600, 59, u"00:59 | 60:00"},
      {SharedTimePairFormatter(), -1, 65, u"01:05 | N/A"},
      {SharedTimePairFormatter(), 3725, -1, u"N/A | 62:05"},
      {SharedTimePairFormatter(), 0, 0, u"00:00 | 00:00"},
      {SharedTimePairFormatter(), 600000, 599999, u"9999:59 | 10000:00"},
      {SharedPercentFormatter(), 3, 1, u"33%"},
      {SharedPercentFormatter(), 0, 17, u"0%"},
      {SharedPercentFormatter(), 7, 7, u"100%"},
      {SharedPercentFormatter(), 4000000000, 3000000000, u"75%"},
      {SharedPercentFormatter(), 0x7FFFFFFF, 0x7FFFFFFE, u"99%"},
      {SharedPageFormatter(), 0, 7, u"Pg. 7"},
      {SharedPageFormatter(), 99, 1234, u"Pg. 1234"},
  };
  for (const Case& c : cases) {
    EncodedString out;
    // Filled beforehand so that a formatter appending instead of replacing would fail the
    // comparison.
    out.FromWide(u"left over");
    c.formatter->Format(&out, c.total, c.value);
    EXPECT_EQ(Str(out), c.expected) << "total " << c.total << " value " << c.value;
    // Every case must come out in code page 65002, whatever the string held before.
    EXPECT_EQ(out.CodePage(), 65002);
  }
}

TEST(StatusFormatters, PanelCallbackPassesPositionAsValueAndDurationAsTotal) {
  SharedWideString text;
  // Takes the value before the total: position 59 and duration 3600 give the same text as the
  // table's first row.
  ASSERT_TRUE(FormatWithStatusFormatter(SharedTimePairFormatter(), &text, 59, 3600));
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text.Chars()), text.length), u"00:59 | 60:00");
  // A null formatter reports failure instead of formatting.
  EXPECT_FALSE(FormatWithStatusFormatter(nullptr, &text, 1, 2));
}

}  // namespace
