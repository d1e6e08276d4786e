// How long ago a book was last read, in words: "Today", "Yesterday",
// "%1 days ago", "1 month ago", "%1 months ago".
//
// The elapsed time (now − then) is read as a date of the calendar that
// starts on 1 January 1601, so that months follow that calendar: 31 days
// is "1 month ago" because its January has 31 days. Both times are UTC:
// the last-read time is stored as UTC seconds, and comparing it with local
// time would put a book read an hour ago into the future west of UTC.
#pragma once

#include <cstdint>

#include "foundation/encoded_string/encoded_string.h"

// `seconds` since 1970 (UTC). A time after now leaves `out` unchanged;
// otherwise `out` becomes the UTF-16 text. False when nothing was written.
bool FormatRelativeDate(int64_t seconds, EncodedString* out);
