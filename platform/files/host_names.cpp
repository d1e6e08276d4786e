// Strict UTF-8 (no overlong forms, no encoded surrogates, nothing above
// U+10FFFF) with undecodable bytes kept as U+DC00 + byte.
#include "platform/files/host_names.h"

#include <array>
#include <cstdint>

#include "platform/text/utf16_to_utf8.h"

namespace devicefs {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// Length of the valid UTF-8 sequence at text[i] and its code point; 0 when
// the byte there does not begin one.
size_t ValidSequence(std::string_view text, size_t i, uint32_t* code) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    *code = lead;
    return 1;
  }
  size_t length;
  uint32_t value, minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code = value;
  return length;
}

void AppendCodePoint(uint32_t code, std::u16string* out) {
  if (code >= 0x10000) {
    code -= 0x10000;
    out->push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out->push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  } else {
    out->push_back(static_cast<char16_t>(code));
  }
}

constexpr char16_t kStandInBase = static_cast<char16_t>(kNameStandInBase);

bool IsStandIn(uint32_t c) {
  return c >= kStandInBase && c < kStandInBase + 0x80 &&
         (RefusedInName(c - kStandInBase) || DroppedAtEnd(c - kStandInBase));
}

// The bytes of device text, each escape back to its byte; false for a
// surrogate that neither forms a pair nor stands for a byte.
bool TextToBytes(const std::u16string& device, std::string* out, bool* escaped) {
  out->reserve(device.size());
  for (size_t i = 0; i < device.size(); ++i) {
    uint32_t c = device[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= device.size() || device[i + 1] < 0xDC00 || device[i + 1] > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (device[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      if (c < kEscapeBase + 0x80 || c > kEscapeBase + 0xFF) return false;
      out->push_back(static_cast<char>(c - kEscapeBase));
      *escaped = true;
      continue;
    }
    uint8_t bytes[devtext::kMaxUtf8CharBytes];
    out->append(reinterpret_cast<const char*>(bytes), devtext::EncodeUtf8CodePoint(c, bytes));
  }
  return true;
}

// Whether every byte of the host text is printable ASCII that a device
// name takes as it is (no refused character), so that each byte is its
// unit: most names are.
bool IsPlainAscii(const std::string& host) {
  // One bit a byte below 0x80: set for the printable ones a name takes.
  static constexpr auto kTaken = [] {
    std::array<uint64_t, 2> bits{};
    for (uint32_t c = 0x20; c < 0x80; ++c)
      if (!RefusedInName(c)) bits[c / 64] |= uint64_t{1} << (c % 64);
    return bits;
  }();
  for (const char c : host) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || (kTaken[byte / 64] >> (byte % 64) & 1) == 0) return false;
  }
  return true;
}

}  // namespace

std::u16string HostNameToDevice(const std::string& host) {
  // A name of plain ASCII whose end is not dropped ("." and ".." are never
  // names of their own) reads byte for unit.
  if (IsPlainAscii(host) &&
      (host.empty() || !DroppedAtEnd(static_cast<unsigned char>(host.back())) || host == "." || host == ".."))
    return std::u16string(host.begin(), host.end());
  std::u16string out;
  out.reserve(host.size());
  // "." and ".." are never names of their own.
  size_t trailing = host.size();
  if (host != "." && host != "..")
    while (trailing > 0 && DroppedAtEnd(static_cast<unsigned char>(host[trailing - 1]))) --trailing;
  size_t i = 0;
  while (i < host.size()) {
    uint32_t code = 0;
    const size_t used = ValidSequence(host, i, &code);
    if (used == 1 && (RefusedInName(code) || i >= trailing)) {
      out.push_back(static_cast<char16_t>(kStandInBase + code));
    } else if (used != 0 && (IsStandIn(code) || IsCaseMark(code))) {
      for (size_t k = 0; k < used; ++k)
        out.push_back(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(host[i + k])));
    } else if (used == 0) {
      out.push_back(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(host[i])));
    } else {
      AppendCodePoint(code, &out);
    }
    i += used == 0 ? 1 : used;
  }
  return out;
}

bool DeviceNameToHost(const std::u16string& device, std::string* host) {
  std::u16string text;
  text.reserve(device.size());
  for (char16_t c : device) {
    if (RefusedInName(c)) return false;
    if (IsCaseMark(c)) {
      text.push_back(static_cast<char16_t>(c - kCaseMarkBase));
      continue;
    }
    text.push_back(IsStandIn(c) ? static_cast<char16_t>(c - kStandInBase) : c);
  }
  std::string out;
  bool escaped = false;
  if (!TextToBytes(text, &out, &escaped)) return false;
  // Only the name the host name reads as converts back to it (with its
  // case marks, if any, as the letters they mark).
  if (HostNameToDevice(out) != WithoutCaseMarks(device)) return false;
  *host = std::move(out);
  return true;
}

bool HasCaseMarks(const std::u16string& device) {
  for (char16_t c : device)
    if (IsCaseMark(c)) return true;
  return false;
}

std::u16string WithoutCaseMarks(const std::u16string& device) {
  std::u16string out(device);
  for (char16_t& c : out)
    if (IsCaseMark(c)) c = static_cast<char16_t>(c - kCaseMarkBase);
  return out;
}

std::u16string MarkCaseDifferences(const std::u16string& name, const std::vector<std::u16string>& others) {
  std::u16string out(name);
  auto markBetween = [&](size_t from, size_t to) {
    bool marked = false;
    for (size_t i = from; i < to; ++i) {
      if (!HasLetterCase(name[i])) continue;
      for (const std::u16string& other : others) {
        if (other.size() == name.size() && other[i] != name[i]) {
          out[i] = static_cast<char16_t>(kCaseMarkBase + name[i]);
          marked = true;
          break;
        }
      }
    }
    return marked;
  };
  // The extension is kept as it is, so that a book is still known by it,
  // unless the names differ in nothing else.
  const size_t dot = name.find_last_of(u'.');
  const size_t stemEnd = dot == std::u16string::npos || dot == 0 ? name.size() : dot;
  if (!markBetween(0, stemEnd)) markBetween(stemEnd, name.size());
  return out;
}

std::u16string HostTextToDevice(std::string_view host) {
  // ASCII text reads byte for unit (the controls and the refused
  // characters too: text keeps them as they are).
  bool ascii = true;
  for (const char c : host) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::u16string(host.begin(), host.end());
  std::u16string out;
  out.reserve(host.size());
  size_t i = 0;
  while (i < host.size()) {
    uint32_t code = 0;
    size_t used = ValidSequence(host, i, &code);
    if (used == 0) {
      // Only bytes 0x80..0xFF can fail to begin a sequence.
      out.push_back(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(host[i])));
      ++i;
      continue;
    }
    AppendCodePoint(code, &out);
    i += used;
  }
  return out;
}

bool DeviceTextToHost(const std::u16string& device, std::string* host) {
  std::string out;
  bool escaped = false;
  if (!TextToBytes(device, &out, &escaped)) return false;
  // Escaped bytes that happen to form valid UTF-8 together (U+DCC3 U+DCA9
  // is "é") would give a second device text for one host text.
  if (escaped && HostTextToDevice(out) != device) return false;
  *host = std::move(out);
  return true;
}

}  // namespace devicefs
