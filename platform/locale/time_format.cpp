// GetTimeFormatW: expands the locale's time format, or the caller's picture,
// for one time, with the flags that remove minutes, seconds or the marker.
#include <new>

#include "platform/core/last_error.h"
#include "platform/locale/date_time_format.h"
#include "platform/locale/format_picture.h"
#include "platform/locale/locale_data.h"

namespace {

// GetTimeFormatW rejects a bad buffer, unknown flags, an unknown locale or an out-of-range time,
// using the local time when none is given. Expand then splits the picture (the caller's, else the
// locale's) into tokens, marks the ones the flags drop, lets DropSeparators remove what they leave
// dangling, and writes the rest. DeliverFormatted hands the text to the caller's buffer.
constexpr DWORD kKnownTimeFlags =
    TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT | LOCALE_NOUSEROVERRIDE;

std::u16string Expand(const LocaleData& locale, const char16_t* picture, const SYSTEMTIME& time, DWORD flags) {
  std::vector<PictureToken> tokens = SplitPicture(picture, u"hHmst");
  for (PictureToken& token : tokens) {
    if (token.letter == u'm') token.dropped = (flags & TIME_NOMINUTESORSECONDS) != 0;
    // Seconds go under either flag, so TIME_NOMINUTESORSECONDS never leaves seconds without their
    // minutes.
    if (token.letter == u's') token.dropped = (flags & (TIME_NOMINUTESORSECONDS | TIME_NOSECONDS)) != 0;
    if (token.letter == u't') token.dropped = (flags & TIME_NOTIMEMARKER) != 0;
  }
  DropSeparators(tokens);
  const char16_t* marker = time.wHour < 12 ? locale.am : locale.pm;
  std::u16string text;
  for (const PictureToken& token : tokens) {
    if (token.dropped) continue;
    // A doubled or longer letter ("hh", "mm") asks for width 2, a single letter for width 1.
    int width = token.count >= 2 ? 2 : 1;
    switch (token.letter) {
      case 0:
        text += token.literal;
        break;
      case u'h':
        if (flags & TIME_FORCE24HOURFORMAT)
          text += Digits(time.wHour, width);
        else
          text += Digits(time.wHour % 12 == 0 ? 12 : time.wHour % 12, width);
        break;
      case u'H':
        text += Digits(time.wHour, width);
        break;
      case u'm':
        text += Digits(time.wMinute, width);
        break;
      case u's':
        text += Digits(time.wSecond, width);
        break;
      case u't':
        // "tt" writes the whole marker, a single "t" only its first character, and an empty marker
        // writes nothing.
        if (token.count >= 2)
          text += marker;
        else if (*marker)
          text += marker[0];
        break;
    }
  }
  return text;
}

}  // namespace

int GetTimeFormatW(LCID localeId, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR out, int outSize) {
  if (outSize < 0 || (outSize > 0 && !out)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (flags & ~kKnownTimeFlags) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const LocaleData* locale = FindLocaleData(localeId);
  SYSTEMTIME now{};
  if (!time) {
    GetLocalTime(&now);
    time = &now;
  }
  // The check comes after the local time is filled in, so it covers both the caller's time and the
  // clock's.
  if (!locale || time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59 || time->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char16_t* picture = format ? format : locale->time;
  try {
    // A failed allocation while building the text becomes ERROR_NOT_ENOUGH_MEMORY and a 0 answer
    // instead of an exception leaving the call.
    return DeliverFormatted(Expand(*locale, picture, *time, flags), out, outSize);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
}
