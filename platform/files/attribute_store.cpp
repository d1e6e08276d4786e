// The store is the text file ".tessalyn/attributes" (its lines:
// attribute_store_format.h), rewritten whole on every change through
// "attributes.new" and a rename, and re-read when another process changed
// it. It stays small: only paths with something to keep are listed. It is
// reached through the state folder's descriptor, never by a host path, so a
// link planted in the root cannot carry it elsewhere.
#include "platform/files/attribute_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "platform/files/attribute_store_format.h"
#include "platform/files/beneath_root.h"
#include "platform/files/device_root.h"
#include "platform/files/fd_write.h"

namespace fs = std::filesystem;

namespace devicefs {
namespace {

constexpr char kStoreName[] = "attributes";
constexpr char kNewName[] = "attributes.new";

struct Store {
  std::mutex lock;
  StoredEntries entries;  // key: folded device path
  fs::path root;          // the root the entries belong to
  struct timespec stamp {};
  off_t size = -1;        // -1: no file was read
  dev_t device = 0;       // of the file read (or written) last
  ino_t inode = 0;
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
  return RegularFileStatusAt((store.root / ".tessalyn" / kStoreName).native(), &st) && st.st_dev == store.device &&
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
  store.size = -1;
  if (!exists) return;
  bool created = false;
  HostFd file = OpenRegularFile(folder.Get(), kStoreName, false, OpenIntent::kExisting, &created);
  if (!file.Valid() || ::fstat(file.Get(), &st) != 0) return;
  store.entries = ParseAttributeStore(ReadAll(file.Get()));
  Remember(store, st);
}

void Save(Store& store) {
  HostFd folder = OpenStateFolder();
  if (!folder.Valid()) return;
  // A fresh file each time: whatever holds the name (a leftover, a planted
  // link) is removed itself, never written through.
  ::unlinkat(folder.Get(), kNewName, 0);
  bool created = false;
  HostFd file = OpenRegularFile(folder.Get(), kNewName, true, OpenIntent::kCreateNew, &created);
  if (!file.Valid()) return;
  bool written = WriteAll(file.Get(), FormatAttributeStore(store.entries));
  file = HostFd();
  if (!written || ::renameat(folder.Get(), kNewName, folder.Get(), kStoreName) != 0) {
    ::unlinkat(folder.Get(), kNewName, 0);
    return;
  }
  struct stat st;
  if (KindAt(folder.Get(), kStoreName, &st) == EntryKind::kFile) Remember(store, st);
}

bool IsBeneath(const std::u16string& key, const std::u16string& folder) {
  return key.size() > folder.size() && key.compare(0, folder.size(), folder) == 0 && key[folder.size()] == u'\\';
}

// The changes below act on the entries only; their callers save once. Each
// answers whether anything changed.
bool Forget(StoredEntries& entries, const std::u16string& key) {
  bool changed = entries.erase(key) > 0;
  for (auto it = entries.begin(); it != entries.end();) {
    if (IsBeneath(it->first, key)) {
      it = entries.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  return changed;
}

bool Move(StoredEntries& entries, const std::u16string& source, const std::u16string& target) {
  StoredEntries moved;
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->first == source || IsBeneath(it->first, source)) {
      moved[target + it->first.substr(source.size())] = it->second;
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [key, e] : moved) entries[key] = e;
  return !moved.empty();
}

bool SetAttributes(StoredEntries& entries, const std::u16string& key, DWORD attributes) {
  StoredEntry& e = entries[key];
  if (e.attributes == (attributes & kEmulatedAttributeMask)) return false;
  e.attributes = attributes & kEmulatedAttributeMask;
  return true;
}

bool SetCreation(StoredEntries& entries, const std::u16string& key, uint64_t fileTime) {
  StoredEntry& e = entries[key];
  if (e.creation == fileTime) return false;
  e.creation = fileTime;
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
  StoredEntry& e = store.entries[FoldName(devicePath)];
  if (e.attributes == (attributes & kEmulatedAttributeMask)) return;
  e.attributes = attributes & kEmulatedAttributeMask;
  Save(store);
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

void StoreCreationTime(const std::u16string& devicePath, uint64_t fileTime) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  store.entries[FoldName(devicePath)].creation = fileTime;
  Save(store);
}

void ForgetPath(const std::u16string& devicePath) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  if (Forget(store.entries, FoldName(devicePath))) Save(store);
}

void MovePathEntries(const std::u16string& from, const std::u16string& to) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  if (Move(store.entries, FoldName(from), FoldName(to))) Save(store);
}

void RecordNewEntry(const std::u16string& devicePath, DWORD attributes, uint64_t creationTime) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  std::u16string key = FoldName(devicePath);
  bool changed = Forget(store.entries, key);
  if (attributes) changed = SetAttributes(store.entries, key, attributes) || changed;
  changed = SetCreation(store.entries, key, creationTime) || changed;
  if (changed) Save(store);
}

void RecordMove(const std::u16string& from, const std::u16string& to, bool dropTarget, const DWORD* keptAttributes,
                uint64_t keptCreation) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  LoadIfChanged(store);
  std::u16string target = FoldName(to);
  bool changed = dropTarget && Forget(store.entries, target);
  changed = Move(store.entries, FoldName(from), target) || changed;
  if (keptAttributes) {
    changed = SetAttributes(store.entries, target, *keptAttributes) || changed;
    if (keptCreation) changed = SetCreation(store.entries, target, keptCreation) || changed;
  }
  if (changed) Save(store);
}

void ResetAttributeStore() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  store.entries.clear();
  store.root.clear();
  store.size = -1;
}

}  // namespace devicefs
