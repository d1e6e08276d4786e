// Escapers for values put into generated pages: cart names and titles go
// into single-quoted script strings inside double-quoted attributes; item
// texts and labels go into markup. Plain letters, digits and spaces pass
// unchanged.
#include <new>

#include "elements/generated/generated_page_writer.h"

namespace {

constexpr uint32_t kWidestEscape = 7;  // \&quot;

uint32_t Put(WCHAR* out, const char* ascii) {
  uint32_t n = 0;
  for (; ascii[n] != '\0'; ++n) out[n] = static_cast<WCHAR>(ascii[n]);
  return n;
}

// Runs escape(unit, out) over the text into a scratch block and copies the
// result into *out.
template <typename Escape>
bool EscapeEach(const SharedWideString& text, SharedWideString* out, Escape escape) {
  if (text.length == 0) {
    out->Clear();
    return true;
  }
  if (text.length > 0x0FFFFFFFu) return false;
  WCHAR* scratch = new (std::nothrow) WCHAR[static_cast<size_t>(text.length) * kWidestEscape];
  if (scratch == nullptr) return false;
  uint32_t used = 0;
  const WCHAR* chars = text.Chars();
  for (uint32_t i = 0; i < text.length; ++i) used += escape(chars[i], scratch + used);
  const bool ok = out->FromChars(scratch, used);
  delete[] scratch;
  return ok;
}

}  // namespace

bool EscapeScriptString(const SharedWideString& text, bool percentEscape, SharedWideString* out) {
  return EscapeEach(text, out, [percentEscape](WCHAR c, WCHAR* to) -> uint32_t {
    if (c == u'"') return Put(to, "\\&quot;");
    if (c == u'\'') return Put(to, "\\'");
    if (c == u'\\') return Put(to, "\\\\");
    if (c == u'%' && percentEscape) return Put(to, "%25");
    *to = c;
    return 1;
  });
}

bool EscapeMarkupText(const SharedWideString& text, SharedWideString* out) {
  // Most labels hold nothing to escape: they are shared as they are.
  bool plain = true;
  for (uint32_t i = 0; i < text.length && plain; ++i) {
    const WCHAR c = text.Chars()[i];
    plain = c != u'&' && c != u'<' && c != u'>';
  }
  if (plain) {
    *out = text;
    return true;
  }
  return EscapeEach(text, out, [](WCHAR c, WCHAR* to) -> uint32_t {
    if (c == u'&') return Put(to, "&amp;");
    if (c == u'<') return Put(to, "&lt;");
    if (c == u'>') return Put(to, "&gt;");
    *to = c;
    return 1;
  });
}

uint32_t EscapeMarkupUnits(const WCHAR* text, uint32_t length, WCHAR* out) {
  uint32_t used = 0;
  for (uint32_t i = 0; i < length; ++i) {
    const WCHAR c = text[i];
    if (c == u'&') {
      used += Put(out + used, "&amp;");
    } else if (c == u'<') {
      used += Put(out + used, "&lt;");
    } else if (c == u'>') {
      used += Put(out + used, "&gt;");
    } else {
      out[used++] = c;
    }
  }
  return used;
}
