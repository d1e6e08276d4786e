// Reading and writing the attribute store's lines. Fields are parsed by
// hand: digit counts are bounded so no value overflows, and the path runs to
// the end of the line whatever bytes it holds.
#include "platform/files/attribute_store_format.h"

#include <string_view>

#include "platform/files/attribute_store.h"
#include "platform/files/host_names.h"

namespace devicefs {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses one line (without its '\n'); false when it is malformed.
bool ParseLine(std::string_view line, std::u16string* key, StoredEntry* entry) {
  size_t i = 0;
  uint64_t attributes = 0;
  for (; i < line.size() && HexDigit(line[i]) >= 0; ++i) {
    if (i == 8) return false;
    attributes = attributes * 16 + static_cast<uint64_t>(HexDigit(line[i]));
  }
  if (i == 0 || i >= line.size() || line[i] != ' ') return false;
  size_t start = ++i;
  uint64_t creation = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    uint64_t digit = static_cast<uint64_t>(line[i] - '0');
    if (creation > (UINT64_MAX - digit) / 10) return false;
    creation = creation * 10 + digit;
  }
  if (i == start || i >= line.size() || line[i] != ' ') return false;
  ++i;
  if (i >= line.size()) return false;
  *key = HostTextToDevice(line.substr(i));
  entry->attributes = static_cast<DWORD>(attributes) & kEmulatedAttributeMask;
  entry->creation = creation;
  return true;
}

bool HasSomething(const StoredEntry& e) { return e.attributes != 0 || e.creation != 0; }

// "<attributes> <creation> <path>\n" for the entry; false (nothing added)
// for a key that has no line: empty, or a path no line can hold.
bool AppendLine(const std::u16string& key, const StoredEntry& e, std::string* out) {
  static const char kHex[] = "0123456789abcdef";
  std::string path;
  if (key.empty() || !DeviceTextToHost(key, &path)) return false;
  if (path.find('\n') != std::string::npos) return false;
  std::string attrs;
  DWORD a = e.attributes & kEmulatedAttributeMask;
  do {
    attrs.insert(attrs.begin(), kHex[a & 0xF]);
    a >>= 4;
  } while (a);
  *out += attrs;
  *out += ' ';
  *out += std::to_string(e.creation);
  *out += ' ';
  *out += path;
  *out += '\n';
  return true;
}

}  // namespace

size_t SettledAttributeStoreLength(const std::string& text) {
  const size_t last = text.rfind(std::string("\n") + kAttributeBatchEnd);
  if (last != std::string::npos) return last + 1 + sizeof kAttributeBatchEnd - 1;
  if (text.compare(0, sizeof kAttributeBatchEnd - 1, kAttributeBatchEnd) == 0) return sizeof kAttributeBatchEnd - 1;
  return text.size();
}

StoredEntries ParseAttributeStore(const std::string& text) {
  StoredEntries entries;
  const size_t settled = SettledAttributeStoreLength(text);
  size_t start = 0;
  const std::string_view whole(text);
  while (start < settled) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos || end > settled) end = settled;
    std::u16string key;
    StoredEntry entry;
    if (ParseLine(whole.substr(start, end - start), &key, &entry)) {
      if (!HasSomething(entry))
        entries.erase(key);
      else if (entries.empty() || entries.rbegin()->first < key)
        // A file written whole lists its paths in order: each goes last.
        entries.emplace_hint(entries.end(), std::move(key), entry);
      else
        entries[key] = entry;
    }
    start = end + 1;
  }
  return entries;
}

std::string FormatAttributeStore(const StoredEntries& entries) {
  std::string out;
  for (const auto& [key, e] : entries)
    if (HasSomething(e)) AppendLine(key, e, &out);
  return out;
}

std::string FormatAttributeBatch(const StoredEntries& entries, const std::vector<std::u16string>& keys) {
  std::string out;
  const StoredEntry nothing;
  for (const std::u16string& key : keys) {
    auto it = entries.find(key);
    AppendLine(key, it == entries.end() || !HasSomething(it->second) ? nothing : it->second, &out);
  }
  out += kAttributeBatchEnd;
  return out;
}

}  // namespace devicefs
