// The punctuation tables of line breaking, searched by halving.
#include "layout/lines/break_rules.h"

namespace {

// Both tables must stay sorted ascending, because Contains searches by halving; an entry out of
// order can make a listed character go unfound.
constexpr WCHAR kOpening[] = {
    0x0028, 0x005B, 0x007B, 0x00A1, 0x00AB, 0x00B6, 0x00BF, 0x2018, 0x201A, 0x201C, 0x201E,
    0x2032, 0x2033, 0x2034, 0x2039, 0x203F, 0x2045, 0x207D, 0x208D, 0x2266, 0x226A, 0x3008,
    0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x301A, 0x301D, 0x302A, 0x302C,
    0x3033, 0x3034, 0x309B, 0x30FC, 0xFF08, 0xFF1C, 0xFF3B, 0xFF5B, 0xFF62};
constexpr WCHAR kClosing[] = {
    0x0021, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00BB, 0x2019, 0x201B, 0x201D, 0x201F,
    0x2027, 0x2035, 0x2036, 0x2037, 0x203A, 0x2040, 0x2046, 0x207E, 0x208E, 0x2267, 0x226B, 0x3001, 0x3002, 0x3009,
    0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301B, 0x301E, 0x302B, 0x302D, 0x3035, 0x309C, 0x30FB,
    0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1E, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF63};
// These checks fix the table sizes, so an entry added or removed without changing its count stops
// the build.
static_assert(sizeof(kOpening) / sizeof(kOpening[0]) == 42);
static_assert(sizeof(kClosing) / sizeof(kClosing[0]) == 53);

template <uint32_t N>
bool Contains(const WCHAR (&table)[N], WCHAR c) {
  uint32_t low = 0;
  uint32_t high = N;
  while (low < high) {
    // The range [low, high) shrinks on every pass, so the loop always ends; with N = 42 the first
    // probe is index 21, then 10 or 31.
    const uint32_t mid = (low + high) / 2;
    if (table[mid] == c) return true;
    if (table[mid] < c) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return false;
}

// Letters and digits, which neither table holds, and which the break
// choice asks about at nearly every word.
bool IsAsciiLetterOrDigit(WCHAR c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

}  // namespace

// Letters and digits are answered false before any search; neither table holds them, so the answer
// is the same either way.
bool IsOpeningPunctuation(WCHAR c) { return !IsAsciiLetterOrDigit(c) && Contains(kOpening, c); }
bool IsClosingPunctuation(WCHAR c) { return !IsAsciiLetterOrDigit(c) && Contains(kClosing, c); }

bool LanguageWithoutHyphens(uint16_t language) {
  // Only the low ten bits are compared, so bits above them never change the answer.
  const uint32_t primary = language & 0x3FFu;
  return primary == 4 || primary == 17 || primary == 18;
}
