// Local time of TimeValue: both platform paths (kernel32's zone functions
// and the FILETIME pair) give the local time in force at the converted
// time, also when "now" lies in the other season.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/time/date_time.h"
#include "foundation/time/date_time_testing.h"
#include "platform/modules/modules.h"
#include "platform/testing/clock.h"
#include "platform/testing/modules.h"

namespace {

// Offsets are written in hours and compared in milliseconds, so -5 hours is expected as -5 *
// 3600000 = -18000000 ms.
constexpr double kHour = 3600000.0;
constexpr double kWinterNoon = 1736942400000.0;  // 2025-01-15 12:00 UTC
constexpr double kSummerNoon = 1752580800000.0;  // 2025-07-15 12:00 UTC

// The parameter picks the platform path. True leaves kernel32 present so its zone functions are
// used. False hides the module before the first conversion, so the FILETIME pair is bound instead.
class LocalTime : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The binding is reset before the module is hidden, so the next conversion binds afresh under
    // this test's parameter. TearDown resets it again so the following test does not inherit the
    // choice.
    devtest::ResetTimeZoneBinding();
    if (!GetParam()) devtest::SetModulePresent("kernel32.dll", false);
  }
  void TearDown() override { devtest::ResetTimeZoneBinding(); }
};

// Gives each instance a readable suffix, so a failure names the path it took rather than a bare
// parameter index.
std::string PathName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "WithKernel32" : "WithFileTimePair";
}

INSTANTIATE_TEST_SUITE_P(BothPaths, LocalTime, ::testing::Bool(), PathName);

TEST_P(LocalTime, DaylightSavingFollowsTheConvertedDate) {
  struct Case {
    TIME_ZONE_INFORMATION (*zone)();
    double utc;
    double offsetHours;
  } cases[] = {
      {devtest::CentralEuropeanZone, kWinterNoon, 1},
      {devtest::CentralEuropeanZone, kSummerNoon, 2},
      {devtest::UsEasternZone, kWinterNoon, -5},
      {devtest::UsEasternZone, kSummerNoon, -4},
      {devtest::SydneyZone, kWinterNoon, 11},
      {devtest::SydneyZone, kSummerNoon, 10},
  };
  // The whole table runs once with the fake clock in each of the two months. A result that
  // followed "now" instead of the converted instant would break one of the two passes.
  for (int season = 0; season < 2; ++season) {
    devtest::SetClock(2025, season ? 7 : 1, 10);  // "now" in either season
    for (const Case& c : cases) {
      devtest::SetTimeZone(c.zone());
      // For US Eastern at the summer instant the difference must be -4 * kHour. Converting back
      // must restore the UTC value, and LocalOffset must agree with the difference.
      double local = ConvertUtcLocal(true, c.utc);
      EXPECT_EQ(local - c.utc, c.offsetHours * kHour) << c.offsetHours << " " << c.utc;
      EXPECT_EQ(ConvertUtcLocal(false, local), c.utc);
      EXPECT_EQ(TimeValue{c.utc}.LocalOffset(), c.offsetHours * kHour);
    }
  }
}

TEST_P(LocalTime, SplitAndComposeInLocalTime) {
  devtest::SetTimeZone(devtest::CentralEuropeanZone());
  devtest::SetClock(2025, 1, 1);
  TimeValue summer{kSummerNoon + 1234};
  int32_t y, mo, d, wd, h, mi, s, ms;
  // These are local fields in a zone two hours ahead in summer, so 12:00 UTC splits to hour 14.
  // The month comes out as 6, so months count from zero. The 1234 ms that were added show up as 1
  // second and 234 ms.
  ASSERT_TRUE(summer.Split(false, &y, &mo, &d, &wd, &h, &mi, &s, &ms));
  EXPECT_EQ(y, 2025);
  EXPECT_EQ(mo, 6);
  EXPECT_EQ(d, 15);
  EXPECT_EQ(h, 14);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(ms, 234);
  // Starts as NaN, so the equality below shows that Compose sets the value from the fields alone.
  TimeValue composed{NAN};
  ASSERT_TRUE(composed.Compose(false, &y, &mo, &d, &h, &mi, &s, &ms));
  EXPECT_EQ(composed.milliseconds, summer.milliseconds);
  // Local midnight across the year end in a zone east of UTC.
  devtest::SetTimeZone(devtest::FixedOffsetZone(60));
  // This is local midnight of month 0 day 1 in a zone one hour east. Split in UTC therefore gives
  // 23:00 on day 31 of month 11 of the previous year.
  int32_t year = 2026, month = 0, day = 1, zero = 0;
  ASSERT_TRUE(composed.Compose(false, &year, &month, &day, &zero, &zero, &zero, &zero));
  ASSERT_TRUE(composed.Split(true, &y, &mo, &d, nullptr, &h, nullptr, nullptr, nullptr));
  EXPECT_EQ(y, 2025);
  EXPECT_EQ(mo, 11);
  EXPECT_EQ(d, 31);
  EXPECT_EQ(h, 23);
  // With false the one-hour offset is added to the stored value. With true the value comes back
  // unchanged.
  EXPECT_EQ(composed.ToLocalOrUtc(false).milliseconds, composed.milliseconds + kHour);
  EXPECT_EQ(composed.ToLocalOrUtc(true).milliseconds, composed.milliseconds);
}

TEST_P(LocalTime, TimesBeyondAFileTimeTakeTheNearestOffset) {
  devtest::SetTimeZone(devtest::FixedOffsetZone(60));
  // These values lie at and beyond the ends of the range, where the zone cannot be looked up for
  // the instant itself. The fixed one-hour offset must still be applied in both directions.
  for (double t : {-62135596800000.0 /* 0001-01-01 */, -8.64e15, 8.64e15, 253402300800000.0 /* 10000 */}) {
    EXPECT_EQ(ConvertUtcLocal(true, t), t + kHour) << t;
    EXPECT_EQ(ConvertUtcLocal(false, t), t - kHour) << t;
  }
  EXPECT_TRUE(std::isnan(ConvertUtcLocal(true, NAN)));
  EXPECT_TRUE(std::isnan(TimeValue{NAN}.LocalOffset()));
  // Year 1 in local time splits to its own fields.
  int32_t year = 1, month = 0, day = 1, zero = 0, y, mo, d, h;
  TimeValue first{NAN};
  // In a zone one hour east, local midnight of year 1 lies before that year in UTC. Splitting in
  // local time must still give year 1, month 0, day 1, hour 0.
  ASSERT_TRUE(first.Compose(false, &year, &month, &day, &zero, &zero, &zero, &zero));
  ASSERT_TRUE(first.Split(false, &y, &mo, &d, nullptr, &h, nullptr, nullptr, nullptr));
  EXPECT_EQ(y, 1);
  EXPECT_EQ(mo, 0);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(h, 0);
}

TEST(LocalTimeBinding, LooksKernel32UpOnceAndKeepsIt) {
  devtest::ResetTimeZoneBinding();
  devtest::SetModulePresent("kernel32.dll", false);
  // The first conversion with kernel32 hidden fixes the path. Making the module present afterwards
  // changes nothing until the binding is reset, after which the module is found and held. The last
  // reset releases it again.
  ConvertUtcLocal(true, 0);
  EXPECT_EQ(GetModuleHandleW(u"kernel32.dll"), nullptr);
  devtest::SetModulePresent("kernel32.dll", true);
  ConvertUtcLocal(true, 0);
  EXPECT_EQ(GetModuleHandleW(u"kernel32.dll"), nullptr) << "the first outcome holds for the run";
  devtest::ResetTimeZoneBinding();
  ConvertUtcLocal(true, 0);
  EXPECT_NE(GetModuleHandleW(u"kernel32.dll"), nullptr);
  devtest::ResetTimeZoneBinding();
  EXPECT_EQ(GetModuleHandleW(u"kernel32.dll"), nullptr);
}

}  // namespace
