// Fuzz target: the choice of a text's encoding without a byte-order mark.
// The bytes are searched for an HTML META charset (the answer must be 0 or
// a page the device converts), looked at as UTF-16 (an order only for
// bytes with zeros) and checked as UTF-8 (throughout, and with
// stray bytes mixed in), whole and in pieces cut where byte 0 says: both
// checks must agree, and a text judged UTF-8 throughout must
// decode with no character the decoder refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/code_pages/code_page.h"
#include "platform/text/code_page_conversion.h"
#include "storage/documents/text_encoding_detect.h"
#include "fuzz/per_input.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 20)) return 0;
  const uint32_t step = data[0] == 0 ? 1 : data[0];
  const uint8_t* text = data + 1;
  const uint32_t n = static_cast<uint32_t>(size - 1);

  const int32_t declared = DeclaredMarkupCodePage(text, n);
  Check(declared == 0 || IsValidCodePage(static_cast<UINT>(declared)));
  (void)CodePageOfCharsetName(text, n < 64 ? n : 64);

  // UTF-16 without a mark has zero bytes; a text with none is never it.
  const int32_t order = Utf16OrderWithoutMark(text, n);
  Check(order >= 0 && order <= 2);
  if (order != 0) {
    bool zero = false;
    for (uint32_t i = 0; i < n && !zero; ++i) zero = text[i] == 0;
    Check(zero);
  }

  Utf8Validator whole;
  whole.Feed(text, n);
  Utf8Validator pieces;
  for (uint32_t at = 0; at < n; at += step) pieces.Feed(text + at, n - at < step ? n - at : step);
  Check(whole.LooksLikeUtf8(false) == pieces.LooksLikeUtf8(false));
  Check(whole.LooksLikeUtf8(true) == pieces.LooksLikeUtf8(true));
  Check(whole.MostlyUtf8(false) == pieces.MostlyUtf8(false));
  Check(whole.MostlyUtf8(true) == pieces.MostlyUtf8(true));
  Check(!whole.LooksLikeUtf8(false) || whole.MostlyUtf8(false));
  if (whole.LooksLikeUtf8(false)) {
    for (uint32_t pos = 0; pos < n;) {
      uint32_t value = 0;
      const uint32_t used = DecodeUtf8Char(text + pos, n - pos, &value);
      Check(used >= 1 && value != 0xFFFD && !(value == 0 && text[pos] != 0));
      pos += used;
    }
  }
  return 0;
}
