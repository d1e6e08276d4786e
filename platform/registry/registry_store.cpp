// The registry file: change detection, loading, atomic replacement and the
// lock between processes.
#include "platform/registry/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <vector>

#include "platform/files/beneath_root.h"
#include "platform/files/device_root.h"
#include "platform/core/last_error.h"
#include "platform/registry/registry.h"

namespace fs = std::filesystem;

namespace devreg {
namespace {

struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified {};

  bool operator==(const FileStamp& o) const {
    if (exists != o.exists) return false;
    if (!exists) return true;
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

struct Store {
  std::mutex lock;
  RegHive hive;
  fs::path file;  // the file the hive was read from; empty when never read
  FileStamp stamp;
  bool valid = false;  // false: re-read at the next call whatever the stamp
  uint64_t generation = 0;
};

Store& TheStore() {
  static Store* store = new Store;  // lives as long as the process
  return *store;
}

constexpr char kFileName[] = "registry";
constexpr char kNewName[] = "registry.new";
constexpr char kBadName[] = "registry.bad";
constexpr char kLockName[] = "registry.lock";

// Every file of the registry is reached from the state folder's descriptor,
// never by a host path: a link planted at any of these names is never
// followed (it reads as no registry, and a save replaces the link itself).
FileStamp StampOf(int folder) {
  FileStamp stamp;
  struct stat st;
  if (folder < 0 || devicefs::KindAt(folder, kFileName, &st) != devicefs::EntryKind::kFile) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified = st.st_mtim;
  return stamp;
}

bool ReadWhole(int folder, std::vector<uint8_t>* bytes) {
  bool created = false;
  devicefs::HostFd file =
      devicefs::OpenRegularFile(folder, kFileName, false, devicefs::OpenIntent::kExisting, &created);
  if (!file.Valid()) return false;
  bytes->clear();
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(file.Get(), buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes->insert(bytes->end(), buffer, buffer + n);
  }
}

// Writes "registry.new" afresh (whatever held the name, a leftover or a
// planted link, is removed itself first) and renames it over the file.
bool ReplaceWhole(int folder, const std::vector<uint8_t>& bytes) {
  ::unlinkat(folder, kNewName, 0);
  bool created = false;
  devicefs::HostFd file =
      devicefs::OpenRegularFile(folder, kNewName, true, devicefs::OpenIntent::kCreateNew, &created);
  if (!file.Valid()) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = ::close(file.Release()) == 0 && done == bytes.size() &&
            ::renameat(folder, kNewName, folder, kFileName) == 0;
  if (!ok) ::unlinkat(folder, kNewName, 0);
  return ok;
}

// The registry file's host path, which says whether the root changed. The
// state folder is opened (and made when missing) right after, so the path
// is named without opening it a second time as RegistryFile() does.
fs::path FileInRoot() { return devicefs::RootFolder() / ".tessalyn" / kFileName; }

// The file read last is still in place, unchanged: one look by its host
// path (the registry is consulted dozens of times as the reader starts).
bool StillReadFile(const Store& store, const fs::path& file) {
  if (!store.valid || !store.stamp.exists || file != store.file) return false;
  struct stat st;
  if (!devicefs::RegularFileStatusAt(file.native(), &st)) return false;
  FileStamp seen;
  seen.exists = true;
  seen.device = st.st_dev;
  seen.inode = st.st_ino;
  seen.size = st.st_size;
  seen.modified = st.st_mtim;
  return seen == store.stamp;
}

void Refresh(Store& store) {
  fs::path file = FileInRoot();
  if (file != store.file) {
    ++store.generation;
    store.valid = false;
  }
  if (StillReadFile(store, file)) return;
  devicefs::HostFd folder = devicefs::OpenStateFolder();
  FileStamp stamp = StampOf(folder.Get());
  if (store.valid && file == store.file && stamp == store.stamp) return;
  store.file = file;
  store.stamp = stamp;
  store.valid = true;
  store.hive.Clear();
  if (!stamp.exists) return;
  std::vector<uint8_t> bytes;
  if (!ReadWhole(folder.Get(), &bytes)) {
    store.valid = false;  // try again next time; nothing is lost
    return;
  }
  if (!ParseHive(bytes.data(), bytes.size(), &store.hive)) {
    // Not a registry: keep it aside for inspection and start empty.
    ::renameat(folder.Get(), kFileName, folder.Get(), kBadName);
    store.stamp = StampOf(folder.Get());
  }
}

}  // namespace

std::mutex& RegistryMutex() { return TheStore().lock; }

fs::path RegistryFile() { return devicefs::StateFolder() / "registry"; }

RegHive& CurrentHive(uint64_t* rootGeneration) {
  Store& store = TheStore();
  Refresh(store);
  if (rootGeneration) *rootGeneration = store.generation;
  return store.hive;
}

HiveChange::HiveChange() {
  Store& store = TheStore();
  devicefs::HostFd folder = devicefs::OpenStateFolder();
  bool created = false;
  if (folder.Valid())
    lockFd_ = devicefs::OpenRegularFile(folder.Get(), kLockName, true, devicefs::OpenIntent::kReplaceForeign, &created)
                  .Release();
  if (lockFd_ >= 0) {
    while (::flock(lockFd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  store.valid = false;  // re-read under the lock whatever the stamp says
  Refresh(store);
  hive_ = &store.hive;
}

HiveChange::~HiveChange() {
  if (!committed_) TheStore().valid = false;
  if (lockFd_ >= 0) ::close(lockFd_);  // releases the lock
}

LONG HiveChange::Commit() {
  Store& store = TheStore();
  if (lockFd_ < 0) return ERROR_CANTWRITE;
  devicefs::HostFd folder = devicefs::OpenStateFolder();
  if (!folder.Valid() || !ReplaceWhole(folder.Get(), SerializeHive(store.hive))) return ERROR_CANTWRITE;
  store.stamp = StampOf(folder.Get());
  committed_ = true;
  return ERROR_SUCCESS;
}

}  // namespace devreg
