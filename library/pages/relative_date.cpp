// The relative date of a last reading (see relative_date.h).
#include "library/pages/relative_date.h"

#include "foundation/language/string_ids.h"
#include "foundation/system/registry.h"
#include "platform/time/system_time.h"

namespace {

// FILETIME counts 100-nanosecond units from 1 January 1601, so this constant is the 1970 epoch in
// those units, and the next one turns seconds into them.
constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ull;
constexpr uint64_t kFileTimeUnitsPerSecond = 10000000ull;


// Returns 0 when the conversion fails; every `then` is at least the epoch constant, so
// FormatRelativeDate then takes the "after now" path and returns false.
uint64_t NowAsFileTime() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  FILETIME file{};
  if (!SystemTimeToFileTime(&now, &file)) return 0;
  return (static_cast<uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

// The text of `stringId` with every "%1" replaced by the number.
bool FormatWithNumber(uint32_t stringId, uint32_t number, EncodedString* out) {
  EncodedString pattern;
  if (!LoadStringResourceInto(stringId, &pattern)) return false;
  EncodedString digits;
  digits.MarkUtf16();
  digits.AppendNumber(number, 10);
  digits.SelectAll();  // appending takes the selection
  out->Clear();
  out->MarkUtf16();
  // ByteLength halved gives the UTF-16 units; a "%" as the last unit is copied as it stands,
  // because the i + 1 < units test fails.
  const uint32_t units = pattern.ByteLength() / 2;
  const WCHAR* chars = pattern.Chars();
  for (uint32_t i = 0; i < units; ++i) {
    if (chars[i] == u'%' && i + 1 < units && chars[i + 1] == u'1') {
      out->Append(digits);
      // Skips the '1' so each "%1" gives the digits once: "%1 days ago" with 5 becomes "5 days
      // ago".
      ++i;
    } else {
      out->AppendUnit(chars[i]);
    }
  }
  return out->IsOk();
}

}  // namespace

bool FormatRelativeDate(int64_t seconds, EncodedString* out) {
  if (seconds < 0) return false;
  // Seconds 0 gives exactly the epoch constant, and each further second adds ten million units.
  const uint64_t then = static_cast<uint64_t>(seconds) * kFileTimeUnitsPerSecond + kUnixEpochAsFileTime;
  const uint64_t now = NowAsFileTime();
  if (then > now) return false;
  const uint64_t elapsed = now - then;
  FILETIME span{};
  span.dwLowDateTime = static_cast<DWORD>(elapsed & 0xFFFFFFFFu);
  span.dwHighDateTime = static_cast<DWORD>(elapsed >> 32);
  SYSTEMTIME calendar{};
  // The span is read as a date, so an elapsed time of 0 is 1 January 1601 and years, months and
  // days all come out 0.
  if (!FileTimeToSystemTime(&span, &calendar)) return false;
  // Example: 40 days elapsed reads as 10 February 1601, giving years 0, months 1 and days 9, which
  // is "1 month ago".
  const uint32_t years = calendar.wYear - 1601u;
  const uint32_t months = calendar.wMonth - 1u;
  const uint32_t days = calendar.wDay - 1u;
  // From a year on, whole months are counted: 1 year and 2 months gives 14, "14 months ago".
  if (years >= 1) return FormatWithNumber(kStringMonthsAgo, years * 12 + months, out);
  if (months == 0) {
    if (days == 0) return FormatWithNumber(kStringToday, 0, out);
    if (days == 1) return FormatWithNumber(kStringYesterday, 0, out);
    return FormatWithNumber(kStringDaysAgo, days, out);
  }
  if (months == 1) return FormatWithNumber(kStringOneMonthAgo, 0, out);
  return FormatWithNumber(kStringMonthsAgo, months, out);
}
