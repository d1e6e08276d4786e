// The store is the text file ".tessalyn/attributes" (its lines and batches:
// attribute_store_format.h), re-read when another process changed it. A
// change is appended to it as one batch in one write, so that making a file
// costs the same in a folder of ten files as in one of ten thousand; a
// failed append is cut off again, and one cut short by a crash is not read.
// Once the batches outweigh the whole part (or the file does not end where
// this process left it), the file is written whole again through
// "attributes.new" and a rename, so that a cut leaves the old file or the new
// one. Only paths with something to keep are listed. The file is reached
// through the state folder's descriptor, never by a host path, so a link
// planted in the root cannot carry it elsewhere.
#include "platform/files/attribute_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/files/attribute_store_format.h"
#include "platform/files/beneath_root.h"
#include "platform/files/device_root.h"
#include "platform/files/fd_write.h"

namespace fs = std::filesystem;

namespace devicefs {
namespace {

constexpr char kStoreName[] = "attributes";
constexpr char kNewName[] = "attributes.new";
// Batches may add this much beyond the size of the whole part before the
// file is written whole again.
constexpr off_t kBatchAllowance = 16 * 1024;

// The keys a change touched; its batch gives each one's new state.
using Touched = std::vector<std::u16string>;

struct Store {
  std::mutex lock;
  StoredEntries entries;  // key: folded device path
  fs::path root;          // the root the entries belong to
  std::string hostPath;   // the file's host path in that root
  struct timespec stamp {};
  off_t size = -1;        // -1: no file was read
  dev_t device = 0;       // of the file read (or written) last
  ino_t inode = 0;
  // The file ends where a batch may follow: with a whole line, nothing cut
  // short after it. False sends the next change to a whole write.
  bool appendable = false;
  // The file ends with a batch's "-" line (else the next batch opens with
  // one, closing the whole part before it).
  bool endsWithBatch = false;
  off_t wholeBytes = 0;  // the size of the file's whole part
};

Store& TheStore() {
  static Store* store = new Store;
  return *store;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

void Remember(Store& store, const struct stat& st) {
  store.stamp = st.st_mtim;
  store.size = st.st_size;
  store.device = st.st_dev;
  store.inode = st.st_ino;
}

// The file read last is still in place, unchanged: one look by its host
// path (the store is consulted for every file the reader opens or lists).
bool StillReadFile(const Store& store) {
  if (store.size < 0 || store.root != RootFolder()) return false;
  struct stat st;
  return RegularFileStatusAt(store.hostPath, &st) && st.st_dev == store.device &&
         st.st_ino == store.inode && st.st_size == store.size && st.st_mtim.tv_sec == store.stamp.tv_sec &&
         st.st_mtim.tv_nsec == store.stamp.tv_nsec;
}

void LoadIfChanged(Store& store) {
  if (StillReadFile(store)) return;
  HostFd folder = OpenStateFolder();
  struct stat st;
  bool exists = folder.Valid() && KindAt(folder.Get(), kStoreName, &st) == EntryKind::kFile;
  bool sameRoot = store.root == RootFolder();
  if (sameRoot && exists && st.st_mtim.tv_sec == store.stamp.tv_sec && st.st_mtim.tv_nsec == store.stamp.tv_nsec &&
      st.st_size == store.size)
    return;
  if (sameRoot && !exists && store.size == -1) return;
  store.entries.clear();
  store.root = RootFolder();
  store.hostPath = (store.root / ".tessalyn" / kStoreName).native();
  store.size = -1;
  store.appendable = false;
  if (!exists) return;
  bool created = false;
  HostFd file = OpenRegularFile(folder.Get(), kStoreName, false, OpenIntent::kExisting, &created);
  if (!file.Valid() || ::fstat(file.Get(), &st) != 0) return;
  const std::string text = ReadAll(file.Get());
  store.entries = ParseAttributeStore(text);
  Remember(store, st);
  store.size = static_cast<off_t>(text.size());
  const size_t settled = SettledAttributeStoreLength(text);
  store.appendable = settled == text.size() && (text.empty() || text.back() == '\n');
  const size_t end = sizeof kAttributeBatchEnd - 1;
  store.endsWithBatch = store.appendable && text.size() >= end &&
                        text.compare(text.size() - end, end, kAttributeBatchEnd) == 0 &&
                        (text.size() == end || text[text.size() - end - 1] == '\n');
  store.wholeBytes = static_cast<off_t>(text.size());
}

void SaveWhole(Store& store) {
  store.appendable = false;
  HostFd folder = OpenStateFolder();
  if (!folder.Valid()) return;
  // A fresh file each time: whatever holds the name (a leftover, a planted
  // link) is removed itself, never written through.
  ::unlinkat(folder.Get(), kNewName, 0);
  bool created = false;
  HostFd file = OpenRegularFile(folder.Get(), kNewName, true, OpenIntent::kCreateNew, &created);
  if (!file.Valid()) return;
  const std::string text = FormatAttributeStore(store.entries);
  bool written = WriteAll(file.Get(), text);
  file = HostFd();
  if (!written || ::renameat(folder.Get(), kNewName, folder.Get(), kStoreName) != 0) {
    ::unlinkat(folder.Get(), kNewName, 0);
    return;
  }
  struct stat st;
  if (KindAt(folder.Get(), kStoreName, &st) != EntryKind::kFile) return;
  Remember(store, st);
  store.appendable = st.st_size == static_cast<off_t>(text.size());
  store.endsWithBatch = false;
  store.wholeBytes = st.st_size;
}

// Appends the batch of the touched keys to the file this process read or
// wrote last, in one write; false when it cannot (the caller then writes the
// file whole). A write that fails on the way is cut off again.
bool AppendBatch(Store& store, Touched& touched) {
  if (!store.appendable || !StillReadFile(store)) return false;
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  std::string batch = FormatAttributeBatch(store.entries, touched);
  if (!store.endsWithBatch) batch.insert(0, kAttributeBatchEnd);
  if (store.size + static_cast<off_t>(batch.size()) > 2 * store.wholeBytes + kBatchAllowance) return false;
  HostFd folder = OpenStateFolder();
  if (!folder.Valid()) return false;
  bool created = false;
  HostFd file = OpenRegularFile(folder.Get(), kStoreName, true, OpenIntent::kExisting, &created);
  struct stat st;
  if (!file.Valid() || ::fstat(file.Get(), &st) != 0 || st.st_ino != store.inode || st.st_dev != store.device ||
      st.st_size != store.size)
    return false;
  // Appended in one write: should another process append at the same
  // time, neither batch overwrites the other, and the size below tells.
  const int flags = ::fcntl(file.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags | O_APPEND) != 0) return false;
  size_t done = 0;
  while (done < batch.size()) {
    ssize_t n = ::write(file.Get(), batch.data() + done, batch.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool measured = ::fstat(file.Get(), &st) == 0;
  const bool alone = measured && st.st_size == store.size + static_cast<off_t>(done);
  if (done != batch.size()) {
    // A batch without its "-" line is not read anyway; cutting it off keeps
    // the file one that batches may follow.
    if (!alone || ::ftruncate(file.Get(), store.size) != 0 || ::fstat(file.Get(), &st) != 0) {
      store.size = -1;
      return false;
    }
    Remember(store, st);
    return false;
  }
  if (!alone) {
    // Another process wrote too: the file is read again at the next look.
    store.size = -1;
    return true;
  }
  Remember(store, st);
  store.endsWithBatch = true;
  return true;
}

// Puts a change in the file: appended when the file allows it, else the
// whole store written anew.
void Save(Store& store, Touched& touched) {
  if (touched.empty()) return;
  if (!AppendBatch(store, touched)) SaveWhole(store);
}

bool IsBeneath(const std::u16string& key, const std::u16string& folder) {
  return key.size() > folder.size() && key.compare(0, folder.size(), folder) == 0 && key[folder.size()] == u'\\';
}

// The entries beneath a folder key are those from key + "\\" on that begin
// with it: one run of the map's order.
StoredEntries::iterator FirstBeneath(StoredEntries& entries, const std::u16string& key) {
  return entries.lower_bound(key + u'\\');
}

// The changes below act on the entries only, noting each key they change;
// their callers save once. Each answers whether anything changed.

bool Forget(StoredEntries& entries, const std::u16string& key, Touched& touched) {
  bool changed = false;
  if (entries.erase(key) > 0) {
    touched.push_back(key);
    changed = true;
  }
  for (auto it = FirstBeneath(entries, key); it != entries.end() && IsBeneath(it->first, key);) {
    touched.push_back(it->first);
    it = entries.erase(it);
    changed = true;
  }
  return changed;
}

bool Move(StoredEntries& entries, const std::u16string& source, const std::u16string& target, Touched& touched) {
  StoredEntries moved;
  if (auto it = entries.find(source); it != entries.end()) {
    moved[target] = it->second;
    touched.push_back(source);
    entries.erase(it);
  }
  for (auto it = FirstBeneath(entries, source); it != entries.end() && IsBeneath(it->first, source);) {
    moved[target + it->first.substr(source.size())] = it->second;
    touched.push_back(it->first);
    it = entries.erase(it);
  }
  for (auto& [key, e] : moved) {
    entries[key] = e;
    touched.push_back(key);
  }
  return !moved.empty();
}

bool SetAttributes(StoredEntries& entries, const std::u16string& key, DWORD attributes, Touched& touched) {
  StoredEntry& e = entries[key];
  if (e.attributes == (attributes & kEmulatedAttributeMask)) return false;
  e.attributes = attributes & kEmulatedAttributeMask;
  touched.push_back(key);
  return true;
}

bool SetCreation(StoredEntries& entries, const std::u16string& key, uint64_t fileTime, Touched& touched) {
  StoredEntry& e = entries[key];
  if (e.creation == fileTime) return false;
  e.creation = fileTime;
  touched.push_back(key);
  return true;
}

}  // namespace

DWORD StoredAttributes(const std::u16string& devicePath) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  auto it = store.entries.find(FoldName(devicePath));
  return it == store.entries.end() ? 0 : it->second.attributes;
}

void StoreAttributes(const std::u16string& devicePath, DWORD attributes) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  Touched touched;
  SetAttributes(store.entries, FoldName(devicePath), attributes, touched);
  Save(store, touched);
}

uint64_t StoredCreationTime(const std::u16string& devicePath) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  auto it = store.entries.find(FoldName(devicePath));
  return it == store.entries.end() ? 0 : it->second.creation;
}

void StoredFacts(const std::u16string& devicePath, DWORD* attributes, uint64_t* creationTime) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  auto it = store.entries.find(FoldName(devicePath));
  *attributes = it == store.entries.end() ? 0 : it->second.attributes;
  *creationTime = it == store.entries.end() ? 0 : it->second.creation;
}

std::unordered_map<std::u16string, StoredEntry> StoredFactsInFolder(const std::u16string& folderDevicePath) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  std::unordered_map<std::u16string, StoredEntry> facts;
  std::u16string key = FoldName(folderDevicePath);
  if (key != u"\\") key += u'\\';
  for (auto it = store.entries.lower_bound(key);
       it != store.entries.end() && it->first.compare(0, key.size(), key) == 0; ++it) {
    // Only the folder's own entries, not those of its sub-folders.
    if (it->first.find(u'\\', key.size()) != std::u16string::npos) continue;
    facts.emplace(it->first.substr(key.size()), it->second);
  }
  return facts;
}

void StoreCreationTime(const std::u16string& devicePath, uint64_t fileTime) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  Touched touched;
  SetCreation(store.entries, FoldName(devicePath), fileTime, touched);
  Save(store, touched);
}

void ForgetPath(const std::u16string& devicePath) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  Touched touched;
  Forget(store.entries, FoldName(devicePath), touched);
  Save(store, touched);
}

void MovePathEntries(const std::u16string& from, const std::u16string& to) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  Touched touched;
  Move(store.entries, FoldName(from), FoldName(to), touched);
  Save(store, touched);
}

void RecordNewEntry(const std::u16string& devicePath, DWORD attributes, uint64_t creationTime) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  std::u16string key = FoldName(devicePath);
  Touched touched;
  Forget(store.entries, key, touched);
  if (attributes) SetAttributes(store.entries, key, attributes, touched);
  SetCreation(store.entries, key, creationTime, touched);
  Save(store, touched);
}

void RecordMove(const std::u16string& from, const std::u16string& to, bool dropTarget, const DWORD* keptAttributes,
                uint64_t keptCreation) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  std::u16string target = FoldName(to);
  Touched touched;
  if (dropTarget) Forget(store.entries, target, touched);
  Move(store.entries, FoldName(from), target, touched);
  if (keptAttributes) {
    SetAttributes(store.entries, target, *keptAttributes, touched);
    if (keptCreation) SetCreation(store.entries, target, keptCreation, touched);
  }
  Save(store, touched);
}

void ResetAttributeStore() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  store.entries.clear();
  store.root.clear();
  store.size = -1;
  store.appendable = false;
  store.endsWithBatch = false;
  store.wholeBytes = 0;
}

}  // namespace devicefs
