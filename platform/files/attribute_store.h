// Attributes the host file system lacks (read-only, hidden, system,
// temporary, archive) and creation times, kept per device path in a small
// text file inside the device root so other processes see them too.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/files/attribute_store_format.h"

#include "platform/types/device_types.h"

namespace devicefs {

// Only the emulated bits (READONLY, HIDDEN, SYSTEM, ARCHIVE, TEMPORARY).
DWORD StoredAttributes(const std::u16string& devicePath);
void StoreAttributes(const std::u16string& devicePath, DWORD attributes);
// FILETIME value; 0 when none was kept.
uint64_t StoredCreationTime(const std::u16string& devicePath);
void StoreCreationTime(const std::u16string& devicePath, uint64_t fileTime);
// Both of the above with one look at the store (a folder's listing asks for
// every entry's).
void StoredFacts(const std::u16string& devicePath, DWORD* attributes, uint64_t* creationTime);
// What the store keeps of every entry directly inside a folder, by folded
// name, with one look at the store: a folder's listing asks for each entry's
// facts, and a look per entry costs a status of the store's file each.
std::unordered_map<std::u16string, StoredEntry> StoredFactsInFolder(const std::u16string& folderDevicePath);
// Removes the entry of the path and of everything beneath it.
void ForgetPath(const std::u16string& devicePath);
// Renames the entries of the path and of everything beneath it.
void MovePathEntries(const std::u16string& from, const std::u16string& to);
// A file or folder just made at the path: whatever was kept for the name and
// beneath it is dropped, then the emulated attributes (none when 0) and the
// creation time are kept. What ForgetPath, StoreAttributes and
// StoreCreationTime would leave, written once.
void RecordNewEntry(const std::u16string& devicePath, DWORD attributes, uint64_t creationTime);
// A rename done on the host: with `dropTarget` the entries of the target and
// beneath it are dropped (an entry held the name), then those of `from` move
// to `to`; with `kept` the target's own attributes and its creation time
// (when not 0) are set to it (a replaced file keeps its identity). What
// ForgetPath, MovePathEntries, StoreAttributes and StoreCreationTime would
// leave, written once.
void RecordMove(const std::u16string& from, const std::u16string& to, bool dropTarget,
                const DWORD* keptAttributes, uint64_t keptCreation);
// Drops the cached copy (the root changed).
void ResetAttributeStore();

constexpr DWORD kEmulatedAttributeMask = 0x1 | 0x2 | 0x4 | 0x20 | 0x100;

}  // namespace devicefs
