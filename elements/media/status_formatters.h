// Status text formatters: the small objects that turn a progress value
// into its label. The time pair shows "elapsed | total" as minutes and
// seconds, the percent formatter a whole percentage, the page formatter a
// page number. Each Format empties its output first and writes UTF-16 text
// (code page 65002); a label that cannot be allocated leaves the output's
// status in error. The media panel takes a formatter through its time
// callback (FormatWithStatusFormatter).
#pragma once

#include <cstdint>

#include "foundation/encoded_string/encoded_string.h"
#include "foundation/wide_string/shared_wide_string.h"

class StatusFormatter {
 public:
  virtual ~StatusFormatter() = default;
  virtual void Format(EncodedString* out, int64_t total, int64_t value) = 0;
};

// "mm:ss | mm:ss": the value (elapsed), then the total, each by FormatTime.
class TimePairFormatter final : public StatusFormatter {
 public:
  void Format(EncodedString* out, int64_t total, int64_t value) override;
};

// value x 100 / total, then "%"; "0%" for a total of 0. Values are 64-bit:
// byte positions of a large book pass 2^31 / 100 and even 2^31.
class PercentFormatter final : public StatusFormatter {
 public:
  void Format(EncodedString* out, int64_t total, int64_t value) override;
};

// "Pg. " and the value; the total is not used.
class PageFormatter final : public StatusFormatter {
 public:
  void Format(EncodedString* out, int64_t total, int64_t value) override;
};

// Appends minutes and seconds of `seconds`, each at least two digits and
// joined by ":" (minutes are not limited: 3725 is "62:05"); "N/A" for a
// negative time (the player answers -1 when it knows none).
void AppendStatusTime(EncodedString* out, int64_t seconds);

// The media panel's time callback over a StatusFormatter (the context):
// the panel passes the position as value and the duration as range.
bool FormatWithStatusFormatter(void* context, SharedWideString* text, int32_t value, int32_t range);

// The shared instances.
TimePairFormatter* SharedTimePairFormatter();
PercentFormatter* SharedPercentFormatter();
PageFormatter* SharedPageFormatter();
