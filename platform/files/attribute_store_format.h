// The attribute store's file: one line per device path,
//   "<attributes, hex> <creation FILETIME, decimal> <folded device path>"
// the path written with the file layer's host-name encoder, so that paths
// holding undecodable host bytes (U+DC80..U+DCFF) come back as they went.
// The file lies in the device root, where anything may be planted: a line
// that is not exactly of this form is skipped, never trusted.
//
// Changes are appended to the file as batches: the lines of every path the
// change touched, each with its whole new state ("0 0 <path>" for a path
// that keeps nothing now), then the line "-", which closes the batch. A
// later line of a path replaces an earlier one. A file written whole has no
// "-" line (its first batch starts with one, to close the whole part); in a
// file that has one, whatever follows the last is a batch cut short (the
// writer died or the card filled up in the middle) and is not read. The
// "-" line is not a line of the form above, so a reader that knows nothing
// of batches skips it and reads a finished file the same.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/types/device_types.h"

namespace devicefs {

struct StoredEntry {
  DWORD attributes = 0;   // only the emulated bits
  uint64_t creation = 0;  // FILETIME value; 0 when none was kept
  bool operator==(const StoredEntry&) const = default;
};

// Key: the folded device path.
using StoredEntries = std::map<std::u16string, StoredEntry>;

// The line that closes a batch.
constexpr char kAttributeBatchEnd[] = "-\n";

// Entries with nothing to keep are neither read nor written.
StoredEntries ParseAttributeStore(const std::string& text);
// The whole store, one line per entry, in key order; no "-" line.
std::string FormatAttributeStore(const StoredEntries& entries);
// The bytes of the text that are read: up to the end of its last "-" line,
// or all of it when it has none.
size_t SettledAttributeStoreLength(const std::string& text);
// A batch: the lines of the keys as the entries now hold them, then "-".
std::string FormatAttributeBatch(const StoredEntries& entries, const std::vector<std::u16string>& keys);

}  // namespace devicefs
