// The status text formatters and the media panel's callback over them.
#include "elements/media/status_formatters.h"

#include "foundation/files/folders_wide_path.h"

namespace {

void StartLabel(EncodedString* out) { out->FromWide(u""); }

// Appends a decimal number of any sign.
void AppendDecimal(EncodedString* out, int64_t value) {
  char digits[24];
  uint32_t n = 0;
  // The magnitude is negated in unsigned arithmetic, so INT64_MIN gives 2^63; at most 19 digits
  // fit easily in the buffer.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  // The digits are gathered least significant first and written back in reverse. For example, −305
  // gathers "5", "0", "3", writes "-" and then "305". The do-while makes 0 print "0".
  if (value < 0) out->AppendChar('-');
  while (n > 0) out->AppendChar(static_cast<uint8_t>(digits[--n]));
}

}  // namespace

void AppendStatusTime(EncodedString* out, int64_t seconds) {
  if (seconds < 0) {
    AppendWideText(out, u"N/A");
    return;
  }
  const int64_t minutes = seconds / 60;
  // Only minutes below 10 get a leading zero. For example, 75 seconds gives "01:15", and 605
  // seconds gives "10:05".
  if (minutes < 10) out->AppendChar('0');
  AppendDecimal(out, minutes);
  AppendWideText(out, u":");
  out->AppendPaddedNumber(static_cast<uint32_t>(seconds % 60), 10, 2, true, u'0');
}

void TimePairFormatter::Format(EncodedString* out, int64_t total, int64_t value) {
  StartLabel(out);
  // The elapsed value comes first and the total second.
  AppendStatusTime(out, value);
  AppendWideText(out, u" | ");
  AppendStatusTime(out, total);
}

void PercentFormatter::Format(EncodedString* out, int64_t total, int64_t value) {
  StartLabel(out);
  // Byte positions of a large book pass 2^31 / 100: 64-bit arithmetic, in
  // two steps so that no product of 64-bit values wraps either.
  int64_t percent = 0;
  // value / total × 100 plus the remainder's share equals value × 100 / total. For example, value
  // 7 and total 3 give 200 + 100 / 3 = 233.
  if (total != 0) percent = value / total * 100 + value % total * 100 / total;
  AppendDecimal(out, percent);
  AppendWideText(out, u"%");
}

void PageFormatter::Format(EncodedString* out, int64_t /*total*/, int64_t value) {
  StartLabel(out);
  AppendWideText(out, u"Pg. ");
  AppendDecimal(out, value);
}

bool FormatWithStatusFormatter(void* context, SharedWideString* text, int32_t value, int32_t range) {
  auto* formatter = static_cast<StatusFormatter*>(context);
  if (formatter == nullptr) return false;
  EncodedString label;
  // The callback's range is passed as the formatter's total and its value as the value.
  formatter->Format(&label, range, value);
  if (!label.IsOk()) return false;
  // The label holds UTF-16, so half its byte length is its count of 16-bit units.
  return text->FromChars(label.Chars(), label.ByteLength() / 2);
}

// A function-local static: it is built on the first call, and every later call returns the same
// object.
TimePairFormatter* SharedTimePairFormatter() {
  static TimePairFormatter formatter;
  return &formatter;
}

PercentFormatter* SharedPercentFormatter() {
  static PercentFormatter formatter;
  return &formatter;
}

PageFormatter* SharedPageFormatter() {
  static PageFormatter formatter;
  return &formatter;
}
