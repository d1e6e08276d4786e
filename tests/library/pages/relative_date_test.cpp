// The relative date of a last reading: the elapsed time read on the
// calendar that starts in 1601, taken from the current UTC time so that
// the device's time zone changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "foundation/encoded_string/encoded_string.h"
#include "library/pages/relative_date.h"
#include "platform/testing/clock.h"

namespace {

std::u16string Text(const EncodedString& text) {
  return std::u16string(text.Chars() != nullptr ? text.Chars() : u"", text.ByteLength() / 2);
}

// 2026-03-15 12:00:00 UTC in seconds since 1970.
constexpr int64_t kNow = 1773576000;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

struct Case {
  int64_t ago;
  const char16_t* text;  // null: nothing written
};

}  // namespace

TEST(RelativeDateTest, ElapsedTimeGivesItsWordsInEveryTimeZone) {
  const Case cases[] = {
      {0, u"Today"},
      {23 * kHour, u"Today"},
      {25 * kHour, u"Yesterday"},
      {2 * kDay, u"2 days ago"},
      {30 * kDay, u"30 days ago"},
      {31 * kDay, u"1 month ago"},  // January of the elapsed calendar has 31 days
      {62 * kDay, u"2 months ago"},
      {400 * kDay, u"13 months ago"},
      {-kHour, nullptr},  // in the future
  };
  const TIME_ZONE_INFORMATION zones[] = {devtest::UtcZone(), devtest::UsEasternZone(), devtest::FixedOffsetZone(540)};
  for (const TIME_ZONE_INFORMATION& zone : zones) {
    devtest::SetTimeZone(zone);
    devtest::SetClock(2026, 3, 15, 12, 0, 0);
    for (const Case& c : cases) {
      EncodedString out;
      out.FromWide(u"kept");
      const bool written = FormatRelativeDate(kNow - c.ago, &out);
      SCOPED_TRACE(std::to_string(c.ago) + " s ago, bias " + std::to_string(zone.Bias));
      if (c.text == nullptr) {
        EXPECT_FALSE(written);
        EXPECT_EQ(Text(out), u"kept");
      } else {
        EXPECT_TRUE(written);
        EXPECT_EQ(Text(out), c.text);
      }
    }
  }
}
