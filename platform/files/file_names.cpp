// The file calls that work on names: delete, move, copy, folders,
// attributes, searches, temporary names and free space.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/core/last_error.h"
#include "platform/files/attribute_store.h"
#include "platform/files/beneath_root.h"
#include "platform/files/device_root.h"
#include "platform/files/file_objects.h"
#include "platform/files/host_names.h"

#ifdef TESSALYN_TEST_HOOKS
#include "platform/files/file_hooks.h"
#endif

namespace fs = std::filesystem;

namespace devicefs {
namespace {

// Free and total bytes that a test set for a volume; GetDiskFreeSpaceExW reports them instead of
// the host's statvfs figures.
struct SpaceOverride {
  uint64_t freeBytes;
  uint64_t totalBytes;
};

// Process-wide state shared by the search calls, the temporary-name counter and the test hooks,
// all guarded by one lock. Allocated once and never deleted.
struct NameState {
  std::mutex lock;
#ifdef TESSALYN_TEST_HOOKS
  std::map<std::u16string, SpaceOverride> space;  // folded "\" or "\card"
#endif
  // Raised when FindFirstFileW registers a search, lowered by FindSearch::OnClose, and read by
  // OpenFindHandleCount.
  int openSearches = 0;
  // The last number GetTempFileNameW generated; 0 means it has not yet been seeded.
  unsigned tempCounter = 0;
};

NameState& Names() {
  static NameState* state = new NameState;
  return *state;
}

// The free and total bytes a test set for a volume, if it set any.
bool SpaceOverrideOf(const std::u16string& volume, SpaceOverride* out) {
#ifdef TESSALYN_TEST_HOOKS
  NameState& state = Names();
  std::lock_guard<std::mutex> guard(state.lock);
  // Keys are folded, so a lookup of "\STORAGE CARD" finds a value set for "\Storage Card". Values
  // set per volume are checked before the environment variable and win over it.
  auto it = state.space.find(FoldName(volume));
  if (it != state.space.end()) {
    *out = it->second;
    return true;
  }
  // TESSALYN_DISK_SPACE=FREE,TOTAL (bytes): every volume's space, for
  // whole-program tests whose screens show it.
  const char* env = std::getenv("TESSALYN_DISK_SPACE");
  if (env == nullptr || *env == 0) return false;
  char* rest = nullptr;
  const unsigned long long freeBytes = std::strtoull(env, &rest, 10);
  // A comma must follow the first number, or no override applies. "1000,5000" gives free 1000 and
  // total 5000 for every volume.
  if (rest == nullptr || *rest != ',') return false;
  out->freeBytes = freeBytes;
  out->totalBytes = std::strtoull(rest + 1, nullptr, 10);
  return true;
#else
  (void)volume;
  (void)out;
  return false;
#endif
}

// Case-insensitive wildcard match of the pattern from p against the name from n. '?' takes exactly
// one unit; '*' tries every split by recursion. For "*.t?t" against "Book.txt", '*' tries k from 0
// upward, and at k = 4 ".t?t" matches ".txt".
bool Matches(const std::u16string& pattern, size_t p, const std::u16string& name, size_t n) {
  while (p < pattern.size()) {
    char16_t c = pattern[p];
    if (c == u'*') {
      // A last '*' takes whatever is left (a listing's "*" takes every name).
      if (p + 1 == pattern.size()) return true;
      for (size_t k = n; k <= name.size(); ++k)
        if (Matches(pattern, p + 1, name, k)) return true;
      return false;
    }
    // A literal or '?' fails once the name is used up, so "a?" does not match "a".
    if (n >= name.size()) return false;
    if (c != u'?' && FoldChar(c) != FoldChar(name[n])) return false;
    ++p;
    ++n;
  }
  // The pattern is used up; it matches only if the name is used up too.
  return n == name.size();
}

void PutFileTime(FILETIME* out, uint64_t value) {
  out->dwLowDateTime = static_cast<DWORD>(value);
  out->dwHighDateTime = static_cast<DWORD>(value >> 32);
}

// Shared by DeleteFileW and the replace path of MoveFileExW. An emulated read-only flag refuses
// with ERROR_ACCESS_DENIED, checked before a handle open anywhere, which refuses with
// ERROR_SHARING_VIOLATION.
bool CheckDeletable(const Resolved& r) {
  if (StoredAttributes(r.device) & FILE_ATTRIBUTE_READONLY) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  if (IsOpenAnywhere(r.host)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return false;
  }
  return true;
}

}  // namespace

uint64_t FileTimeOf(const struct timespec& t) {
  // Converts to 100-nanosecond units since 1601: seconds times 10^7, plus nanoseconds divided by
  // 100, plus the fixed gap between the 1601 and 1970 epochs. Host time 0 gives
  // 116444736000000000. Times before 1601 clamp to 0.
  int64_t units = static_cast<int64_t>(t.tv_sec) * 10000000 + t.tv_nsec / 100 + 116444736000000000LL;
  return units < 0 ? 0 : static_cast<uint64_t>(units);
}

// `stored`: the store's emulated attributes of the path.
static DWORD AttributesFrom(DWORD stored, const std::u16string& device, bool isDirectory) {
  // Starts from the stored emulated bits. A folder adds DIRECTORY, and adds TEMPORARY too when
  // IsStorageCard accepts it; a minimal Resolved is built only because IsStorageCard takes one.
  DWORD attrs = stored;
  if (isDirectory) {
    attrs |= FILE_ATTRIBUTE_DIRECTORY;
    Resolved r;
    r.exists = true;
    r.isDirectory = true;
    r.device = device;
    if (IsStorageCard(r)) attrs |= FILE_ATTRIBUTE_TEMPORARY;
  }
  // When no bit is set, FILE_ATTRIBUTE_NORMAL is reported instead of 0.
  return attrs ? attrs : FILE_ATTRIBUTE_NORMAL;
}

DWORD AttributesOf(const std::u16string& device, bool isDirectory) {
  return AttributesFrom(StoredAttributes(device), device, isDirectory);
}

// The find data of an entry from its status, its attributes and the name
// it is listed by.
static void PutFindData(const struct stat& st, DWORD attributes, uint64_t created, const char16_t* name,
                        size_t units, WIN32_FIND_DATAW* data) {
  *data = WIN32_FIND_DATAW();
  data->dwFileAttributes = attributes;
  uint64_t write = FileTimeOf(st.st_mtim);
  // A zero stored creation time falls back to the last-write time.
  PutFileTime(&data->ftCreationTime, created ? created : write);
  PutFileTime(&data->ftLastAccessTime, FileTimeOf(st.st_atim));
  PutFileTime(&data->ftLastWriteTime, write);
  // Folders report size 0 whatever the host says.
  uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  // The inode number, cut to 32 bits, serves as the object identifier.
  data->dwOID = static_cast<DWORD>(st.st_ino);
  // The name is cut to MAX_PATH - 1 units, which leaves room for the terminator.
  size_t n = units < MAX_PATH - 1 ? units : MAX_PATH - 1;
  for (size_t i = 0; i < n; ++i) data->cFileName[i] = name[i];
  data->cFileName[n] = 0;
}

// Uses the status and stored facts the caller passes when it has them, and otherwise looks them
// up. A missing entry leaves the data zeroed.
void FillFindData(int folder, const std::string& name, const std::u16string& device, WIN32_FIND_DATAW* data,
                  const struct stat* known, const StoredEntry* kept) {
  *data = WIN32_FIND_DATAW();
  struct stat st;
  if (known != nullptr) {
    st = *known;
  } else if (KindAt(folder, name, &st) == EntryKind::kMissing) {
    return;
  }
  bool dir = S_ISDIR(st.st_mode);
  DWORD stored = kept != nullptr ? kept->attributes : 0;
  uint64_t created = kept != nullptr ? kept->creation : 0;
  if (kept == nullptr) StoredFacts(device, &stored, &created);
  // With no backslash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string
  // becomes the name.
  const size_t start = device.find_last_of(u'\\') + 1;
  PutFindData(st, AttributesFrom(stored, device, dir), created, device.data() + start, device.size() - start, data);
}

// Balances the increment FindFirstFileW made when it registered the search.
void FindSearch::OnClose() {
  NameState& state = Names();
  std::lock_guard<std::mutex> guard(state.lock);
  --state.openSearches;
}

}  // namespace devicefs

using namespace devicefs;

BOOL DeleteFileW(LPCWSTR path) {
  Resolved r;
  if (!Resolve(path, &r)) return FALSE;
  // A missing path fails unless a foreign entry sits there. A foreign entry skips CheckDeletable
  // below because it has no stored attributes to check.
  if (!r.exists && !r.isForeign) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (r.isDirectory || r.isRoot) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A foreign entry is removed itself: a link goes, its target stays.
  if (r.exists && !CheckDeletable(r)) return FALSE;
  if (::unlinkat(r.folder->Get(), r.leaf.c_str(), 0) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  // Runs only after the host unlink succeeds, so a failed delete leaves the attribute store as it
  // was.
  ForgetPath(r.device);
  return TRUE;
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  Resolved source, target;
  if (!Resolve(from, &source) || !Resolve(to, &target)) return FALSE;
  if (!source.exists || source.isRoot) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // Storage card folders are refused with ERROR_ACCESS_DENIED, and a source open through any
  // handle with ERROR_SHARING_VIOLATION.
  if (IsStorageCard(source) || IsOpenAnywhere(source.host)) {
    SetLastError(IsStorageCard(source) ? ERROR_ACCESS_DENIED : ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  // The same entry named again (perhaps in another case).
  bool sameFile = target.exists && source.host == target.host;
  // The target counts as occupied when a different entry or a foreign entry holds the name.
  // Renaming a file to another case of its own name does not count.
  bool occupied = (target.exists && !sameFile) || target.isForeign;
  if (occupied) {
    // Replacing needs MOVEFILE_REPLACE_EXISTING and works only file over file; the root is never
    // replaced.
    if (!(flags & MOVEFILE_REPLACE_EXISTING) || target.isDirectory || source.isDirectory || target.isRoot) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (target.exists && !CheckDeletable(target)) return FALSE;
  }
  // A folder cannot move into itself or a folder below it. "\Books" to "\books\Old" is refused
  // because the folded target starts with "\books\".
  if (source.isDirectory && (target.device.size() > source.device.size()) &&
      FoldName(target.device).compare(0, source.device.size() + 1, FoldName(source.device) + u"\\") == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A replaced file keeps its identity: its attributes and creation time
  // pass to the file that takes its place. A foreign entry had none.
  DWORD keptAttributes = 0;
  uint64_t keptCreation = 0;
  // Facts are carried over only when a real, different entry is replaced, and RecordMove is called
  // only after renameat succeeds.
  bool replacing = target.exists && !sameFile;
  if (replacing) {
    keptAttributes = StoredAttributes(target.device);
    keptCreation = StoredCreationTime(target.device);
  }
  // renameat replaces the target entry itself, a link included.
  if (::renameat(source.folder->Get(), source.leaf.c_str(), target.folder->Get(), target.leaf.c_str()) != 0) {
    // A name the host cannot hold (past its 255 bytes) is told apart, so
    // that a caller may choose a shorter one.
    SetLastError(errno == ENOENT         ? ERROR_PATH_NOT_FOUND
                 : errno == ENAMETOOLONG ? ERROR_FILENAME_EXCED_RANGE
                                         : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  RecordMove(source.device, target.device, occupied, replacing ? &keptAttributes : nullptr, keptCreation);
  // Syncs the target folder, and the source folder too when it is a different host folder, so both
  // entry changes reach the disk. If a sync fails, the call returns FALSE although the rename has
  // already taken place.
  if (flags & MOVEFILE_WRITE_THROUGH) {
    DWORD error = SyncFolder(target.folder->Get());
    if (!error && source.host.parent_path() != target.host.parent_path()) error = SyncFolder(source.folder->Get());
    if (error) {
      SetLastError(error);
      return FALSE;
    }
  }
  return TRUE;
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to) { return MoveFileExW(from, to, 0); }

BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  Resolved source, target;
  if (!Resolve(from, &source) || !Resolve(to, &target)) return FALSE;
  if (!source.exists || source.isDirectory) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // An existing, foreign or root target is refused when failIfExists is set or when it is a folder
  // or the root. Otherwise a foreign target is replaced.
  if ((target.exists || target.isForeign || target.isRoot) && (failIfExists || target.isDirectory || target.isRoot)) {
    SetLastError(ERROR_FILE_EXISTS);
    return FALSE;
  }
  if (target.exists && (StoredAttributes(target.device) & FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  bool created = false;
  HostFd in = OpenRegularFile(source.folder->Get(), source.leaf, false, OpenIntent::kExisting, &created);
  if (!in.Valid()) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  // The target is opened as CREATE_ALWAYS opens it: a foreign entry is
  // replaced, a file with other hard links refused.
  HostFd out = OpenRegularFile(target.folder->Get(), target.leaf, true, OpenIntent::kReplaceForeign, &created);
  if (!out.Valid()) {
    SetLastError(errno == EISDIR ? ERROR_FILE_EXISTS : ErrorFromErrno(errno));
    return FALSE;
  }
  struct stat fromStat, toStat;
  // Catches a copy onto the same host file reached by another name, compared by device and inode
  // after both opens. A failed fstat reports the same error.
  if (::fstat(in.Get(), &fromStat) != 0 || ::fstat(out.Get(), &toStat) != 0 ||
      (fromStat.st_dev == toStat.st_dev && fromStat.st_ino == toStat.st_ino)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  NoteFileSizeChange();
  // An existing target is truncated only after the same-file check, so a copy onto itself never
  // empties the file.
  if (!created && ::ftruncate(out.Get(), 0) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  char buffer[65536];
  // Reads 64 KiB chunks until end of file, retrying on EINTR. The inner loop writes until each
  // chunk is done, because write may write fewer bytes than asked; a write of zero bytes is
  // reported as ERROR_DISK_FULL.
  for (;;) {
    ssize_t n = ::read(in.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(ErrorFromErrno(errno));
      return FALSE;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      NoteFileSizeChange();
      ssize_t w = ::write(out.Get(), buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        SetLastError(w < 0 ? ErrorFromErrno(errno) : ERROR_DISK_FULL);
        return FALSE;
      }
      done += w;
    }
  }
  // A new target gets the source's attributes and the current time as its creation time. A
  // replaced target keeps its creation time and takes the source's attributes.
  if (created) RecordNewEntry(target.device, StoredAttributes(source.device), NowAsFileTime());
  else StoreAttributes(target.device, StoredAttributes(source.device));
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR path, void*) {
  Resolved r;
  if (!Resolve(path, &r)) return FALSE;
  if (r.exists || r.isForeign) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (::mkdirat(r.folder->Get(), r.leaf.c_str(), 0755) != 0) {
    // ENOENT: the parent went away since it was resolved.
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return FALSE;
  }
  // A new folder starts with no emulated attributes and the current time as its creation time.
  RecordNewEntry(r.device, 0, NowAsFileTime());
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path) {
  Resolved r;
  if (!Resolve(path, &r)) return FALSE;
  if (!r.exists || !r.isDirectory || r.isRoot) {
    SetLastError(r.isRoot ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // Storage card folders and read-only folders cannot be removed.
  if (IsStorageCard(r) || (StoredAttributes(r.device) & FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::unlinkat(r.folder->Get(), r.leaf.c_str(), AT_REMOVEDIR) != 0) {
    // POSIX lets rmdir report a non-empty folder as either ENOTEMPTY or EEXIST, so both map to
    // ERROR_DIR_NOT_EMPTY.
    SetLastError(errno == ENOTEMPTY || errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  ForgetPath(r.device);
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR path) {
  Resolved r;
  if (!Resolve(path, &r)) return INVALID_FILE_ATTRIBUTES;
  // The root is reported as a plain folder without consulting the store.
  if (r.isRoot) return FILE_ATTRIBUTE_DIRECTORY;
  if (!r.exists) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(r.device, r.isDirectory);
}

BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes) {
  Resolved r;
  if (!Resolve(path, &r)) return FALSE;
  if (!r.exists || r.isRoot) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // Only bits in kEmulatedAttributeMask are kept; other bits are dropped and the call still
  // succeeds.
  StoreAttributes(r.device, attributes & kEmulatedAttributeMask);
  return TRUE;
}

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
  Resolved r;
  if (!Resolve(pattern, &r, true)) return INVALID_HANDLE_VALUE;
  std::u16string device = r.device;
  size_t slash = device.find_last_of(u'\\');
  // Splits the resolved path into a folder and a name pattern. For "\*.txt" the slash is at 0, so
  // the folder is "\".
  std::u16string folderDevice = slash == 0 ? u"\\" : device.substr(0, slash);
  std::u16string namePattern = device.substr(slash + 1);
  auto search = std::make_shared<FindSearch>();
  if (r.isRoot) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::u16string prefix = folderDevice == u"\\" ? u"\\" : folderDevice + u"\\";
  // Without a wildcard there is at most one entry, the resolved path itself, using Resolve's
  // status when it already has one.
  if (namePattern.find_first_of(u"*?") == std::u16string::npos) {
    if (r.exists) {
      WIN32_FIND_DATAW entry;
      FillFindData(r.folder->Get(), r.leaf, r.device, &entry, r.leafStatusKnown ? &r.leafStatus : nullptr);
      search->entries.push_back(entry);
    }
  } else {
    // Only regular files and folders are listed: links, FIFOs, sockets and
    // device nodes are not part of the device.
    const std::vector<std::string> hostNames = ListFolder(r.folder->Get());
    search->entries.reserve(hostNames.size());
    // One look at the attribute store for the whole folder.
    const auto kept = StoredFactsInFolder(folderDevice);
    const StoredEntry nothingKept;
    struct Visible {
      const std::string* host;
      struct stat status;
    };
    std::vector<Visible> visible;
    std::vector<std::u16string> names;
    visible.reserve(hostNames.size());
    names.reserve(hostNames.size());
    for (const std::string& hostName : hostNames) {
      // The host's ".tessalyn" entry in the root folder is never listed.
      if (folderDevice == u"\\" && hostName == ".tessalyn") continue;
      struct stat st;
      EntryKind kind = KindAt(r.folder->Get(), hostName, &st);
      if (kind != EntryKind::kFile && kind != EntryKind::kFolder) continue;
      visible.push_back({&hostName, st});
      names.push_back(HostNameToDevice(hostName));
    }
    // Runs on the whole list of visible names before any filtering, so matching and the returned
    // names both use its result.
    MarkCaseTwins(&names);
    // A folder of thousands of books is listed without a string made for
    // each entry: only a folder's attributes ask for its device path.
    std::u16string folded;
    for (size_t i = 0; i < visible.size(); ++i) {
      const std::u16string& name = names[i];
      if (!Matches(namePattern, 0, name, 0)) continue;
      const StoredEntry* facts = &nothingKept;
      // The store is searched by folded name only when the folder has stored facts. The folded
      // buffer is reused from entry to entry.
      if (!kept.empty()) {
        folded.assign(name);
        for (char16_t& c : folded) c = FoldChar(c);
        const auto found = kept.find(folded);
        if (found != kept.end()) facts = &found->second;
      }
      const struct stat& status = visible[i].status;
      const bool dir = S_ISDIR(status.st_mode);
      // Only folders get a device path, since AttributesFrom uses it only for the storage card
      // check.
      const DWORD attributes = AttributesFrom(facts->attributes, dir ? prefix + name : std::u16string(), dir);
      search->entries.emplace_back();
      PutFindData(status, attributes, facts->creation, name.data(), name.size(), &search->entries.back());
    }
  }
  // When nothing matches, no handle is registered and the open count stays unchanged.
  if (search->entries.empty()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return INVALID_HANDLE_VALUE;
  }
  *data = search->entries[0];
  search->next = 1;
  {
    NameState& state = Names();
    std::lock_guard<std::mutex> guard(state.lock);
    ++state.openSearches;
  }
  return RegisterKernelObject(search);
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
  auto search = LookupHandle<FindSearch>(handle);
  if (!search) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The entries are fixed when FindFirstFileW runs, so later changes to the folder are not seen.
  if (search->next >= search->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = search->entries[search->next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  // Handles of other kinds are refused before the generic CloseHandle.
  if (!LookupHandle<FindSearch>(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(handle);
}

DWORD GetTempPathW(DWORD bufferUnits, LPWSTR buffer) {
  static const char16_t kTemp[] = u"\\Temp\\";
  const DWORD length = 6;
  // Creates "\Temp" on every call and ignores the result, including when the folder already
  // exists.
  CreateDirectoryW(u"\\Temp", nullptr);
  // "\Temp\" is 6 units. A buffer of 6 units or fewer gets the size it needs with the terminator,
  // 7; otherwise 7 units are copied and 6 is returned.
  if (!buffer || bufferUnits <= length) return length + 1;
  for (DWORD i = 0; i <= length; ++i) buffer[i] = kTemp[i];
  return length;
}

UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR out) {
  if (!folder || !out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string base(folder);
  if (base.empty() || base.back() != u'\\') base += u'\\';
  std::u16string pre;
  // At most three units of the prefix are used.
  for (int i = 0; prefix && prefix[i] && i < 3; ++i) pre += prefix[i];
  NameState& state = Names();
  // A nonzero unique builds its name from the low 16 bits and returns without creating a file.
  // With 0, the counter is seeded from pid * 7919 cut to 16 bits, advanced on each attempt while
  // skipping 0, and each name is tried with CREATE_NEW, up to 65536 attempts. With folder "\Temp",
  // prefix "book" and counter 0x1A2B, the name is "\Temp\boo1A2B.tmp".
  for (int attempt = 0; attempt < 0x10000; ++attempt) {
    unsigned number = unique;
    if (!unique) {
      std::lock_guard<std::mutex> guard(state.lock);
      if (state.tempCounter == 0) state.tempCounter = (static_cast<unsigned>(::getpid()) * 7919u) & 0xFFFF;
      state.tempCounter = (state.tempCounter + 1) & 0xFFFF;
      if (state.tempCounter == 0) state.tempCounter = 1;
      number = state.tempCounter;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
    std::u16string name = base + pre;
    for (char* h = hex; *h; ++h) name += static_cast<char16_t>(*h);
    name += u".tmp";
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    if (unique) {
      for (size_t i = 0; i <= name.size(); ++i) out[i] = i < name.size() ? name[i] : 0;
      return unique;
    }
    HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      for (size_t i = 0; i <= name.size(); ++i) out[i] = i < name.size() ? name[i] : 0;
      return number;
    }
    // Any error other than an existing file stops the search and leaves CreateFileW's error in
    // place.
    if (GetLastError() != ERROR_FILE_EXISTS) return 0;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

BOOL GetDiskFreeSpaceExW(LPCWSTR path, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree) {
  Resolved r;
  if (!Resolve(path, &r)) return FALSE;
  if (!r.exists) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // The volume is the storage card the path lies on, else the device itself.
  std::u16string volume = u"\\";
  // For "\Storage Card\Books\a.txt", first is "\Storage Card", which matches a card name and so
  // becomes the volume. A path in device memory keeps "\".
  size_t second = r.device.find(u'\\', 1);
  std::u16string first = r.device.substr(0, second);
  for (const auto& card : StorageCardNames())
    if (first.size() > 1 && NamesEqual(first.substr(1), card)) volume = first;
  SpaceOverride space{};
  const bool overridden = SpaceOverrideOf(volume, &space);
  uint64_t freeBytes = space.freeBytes, totalBytes = space.totalBytes;
  if (!overridden) {
    // The folder itself (a card may be a mount of its own), else the one
    // holding the file.
    HostFd own;
    // For a folder, the folder itself is asked, since a card may be its own mount; otherwise the
    // folder holding the path is asked.
    if (r.isDirectory && !r.isRoot) own = OpenSubfolder(r.folder->Get(), r.leaf);
    struct statvfs vfs;
    if (::fstatvfs(own.Valid() ? own.Get() : r.folder->Get(), &vfs) != 0) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
    // f_bavail counts the blocks available to unprivileged callers. Both free outputs get the same
    // value.
    freeBytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    totalBytes = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
  }
  if (freeToCaller) freeToCaller->QuadPart = freeBytes;
  if (total) total->QuadPart = totalBytes;
  if (totalFree) totalFree->QuadPart = freeBytes;
  return TRUE;
}

#ifdef TESSALYN_TEST_HOOKS
namespace devtest {

void SetDiskSpace(const std::u16string& rootOrCard, uint64_t freeBytes, uint64_t totalBytes) {
  NameState& state = Names();
  std::lock_guard<std::mutex> guard(state.lock);
  // An empty name means the root, and a leading backslash is added, so "Storage Card" and
  // "\Storage Card" share one folded key.
  std::u16string key = rootOrCard.empty() ? u"\\" : rootOrCard;
  if (key[0] != u'\\') key = u"\\" + key;
  state.space[FoldName(key)] = {freeBytes, totalBytes};
}

int OpenFindHandleCount() {
  NameState& state = Names();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.openSearches;
}

void ResetDiskSpace() {
  NameState& state = Names();
  std::lock_guard<std::mutex> guard(state.lock);
  // Clears only the per-volume values; TESSALYN_DISK_SPACE is still read afterwards.
  state.space.clear();
}

}  // namespace devtest
#endif  // TESSALYN_TEST_HOOKS
