// Case-folded name indexes of host folders, kept for the few folders used
// last (see the header).
#include "platform/files/folder_name_index.h"

#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>

#include "platform/files/beneath_root.h"
#include "platform/files/device_root.h"
#include "platform/files/host_names.h"

namespace devicefs {
namespace {

// Folders indexed at once: a walk looks names up in one folder at a time,
// and a few more keep the folders above it and a second walk's.
constexpr size_t kKeptFolders = 4;

struct FolderIndex {
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec modified {};
  struct timespec changed {};
  std::vector<std::string> names;  // in listing order
  std::unordered_map<std::u16string, std::vector<uint32_t>> byFolded;
};

struct IndexState {
  std::mutex lock;
  std::list<FolderIndex> indexes;  // used last first
};

IndexState& Indexes() {
  static IndexState* state = new IndexState;
  return *state;
}

bool SameStamp(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

int64_t StampNanoseconds(const struct timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// True when the folder's last change lies far enough before `now` that a
// later change must give it another modification time. The host stamps
// changes from a clock that may lag the real one by a tick (at most 10 ms);
// a time of whole seconds may come from a file system that keeps no finer
// ones, which then needs two seconds.
bool FolderSettled(const struct stat& st, const struct timespec& now) {
  const int64_t margin = st.st_mtim.tv_nsec == 0 ? 2000000000LL : 100000000LL;
  return StampNanoseconds(st.st_mtim) < StampNanoseconds(now) - margin;
}

bool IndexCurrent(const FolderIndex& index, const struct stat& st) {
  return index.device == st.st_dev && index.inode == st.st_ino && SameStamp(index.modified, st.st_mtim) &&
         SameStamp(index.changed, st.st_ctim);
}

// The plain search: one reading of the folder for this look-up.
std::vector<std::string> ScanForFolded(int folder, const std::u16string& folded) {
  std::vector<std::string> found;
  for (std::string& name : ListFolder(folder))
    if (FoldName(HostNameToDevice(name)) == folded) found.push_back(std::move(name));
  return found;
}

std::vector<std::string> IndexedMatches(const FolderIndex& index, const std::u16string& folded) {
  std::vector<std::string> found;
  auto it = index.byFolded.find(folded);
  if (it == index.byFolded.end()) return found;
  for (uint32_t i : it->second) found.push_back(index.names[i]);
  return found;
}

}  // namespace

std::vector<std::string> HostNamesFoldingTo(int folder, const std::u16string& folded) {
  IndexState& state = Indexes();
  struct timespec now {};
  struct stat st;
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0 || ::fstat(folder, &st) != 0) return ScanForFolded(folder, folded);
  {
    std::lock_guard<std::mutex> guard(state.lock);
    for (auto it = state.indexes.begin(); it != state.indexes.end(); ++it) {
      if (it->device != st.st_dev || it->inode != st.st_ino) continue;
      if (!IndexCurrent(*it, st)) {
        state.indexes.erase(it);
        break;
      }
      state.indexes.splice(state.indexes.begin(), state.indexes, it);
      return IndexedMatches(*it, folded);
    }
  }
  if (!FolderSettled(st, now)) return ScanForFolded(folder, folded);
  FolderIndex index;
  index.device = st.st_dev;
  index.inode = st.st_ino;
  index.modified = st.st_mtim;
  index.changed = st.st_ctim;
  index.names = ListFolder(folder);
  for (uint32_t i = 0; i < index.names.size(); ++i)
    index.byFolded[FoldName(HostNameToDevice(index.names[i]))].push_back(i);
  std::vector<std::string> found = IndexedMatches(index, folded);
  std::lock_guard<std::mutex> guard(state.lock);
  // Another thread may have indexed the same folder meanwhile.
  for (auto it = state.indexes.begin(); it != state.indexes.end(); ++it) {
    if (it->device == st.st_dev && it->inode == st.st_ino) {
      state.indexes.erase(it);
      break;
    }
  }
  state.indexes.push_front(std::move(index));
  if (state.indexes.size() > kKeptFolders) state.indexes.pop_back();
  return found;
}

}  // namespace devicefs
