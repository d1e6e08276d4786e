// Registry files. An entry is written to a temporary name and renamed into
// place, so readers never see half an entry. Texts are stored as the hex
// digits of their UTF-16 units, which keeps the format line-based whatever a
// title holds. The folder and its files are reached from the state folder's
// descriptor, never by a host path: a link planted at "windows" or at an
// entry's name is never followed, so no file outside the root is created,
// read or deleted.
#include "platform/windows/window_registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/files/beneath_root.h"
#include "platform/files/fd_write.h"

namespace devwin {
namespace {

constexpr const char* kMagic = "tessalyn-window 1";

constexpr char kFolderName[] = "windows";
constexpr char kNewSuffix[] = ".new";

// The folder ".tessalyn/windows", opened; an entry of that name that is not
// a real folder (a planted link) is removed itself and a folder made.
devicefs::HostFd RegistryFolder() {
  devicefs::HostFd state = devicefs::OpenStateFolder();
  if (!state.Valid()) return devicefs::HostFd();
  devicefs::HostFd folder = devicefs::OpenSubfolder(state.Get(), kFolderName);
  if (folder.Valid()) return folder;
  devicefs::EntryKind kind = devicefs::KindAt(state.Get(), kFolderName);
  if (kind == devicefs::EntryKind::kForeign || kind == devicefs::EntryKind::kFile)
    ::unlinkat(state.Get(), kFolderName, 0);
  ::mkdirat(state.Get(), kFolderName, 0755);
  return devicefs::OpenSubfolder(state.Get(), kFolderName);
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The text of a regular file of the folder; false for anything else. An
// entry is a few hundred bytes: more is no entry.
bool ReadSmallFile(int folder, const std::string& name, std::string* text) {
  bool created = false;
  devicefs::HostFd file = devicefs::OpenRegularFile(folder, name, false, devicefs::OpenIntent::kExisting, &created);
  if (!file.Valid()) return false;
  text->clear();
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text->append(buffer, static_cast<size_t>(n));
    if (text->size() > 65536) return false;
  }
}

std::string FileName(const WindowIdentity& identity) {
  return std::to_string(identity.pid) + "-" + std::to_string(identity.processStart) + "-" +
         std::to_string(identity.serial);
}

std::string Hex(const std::u16string& text) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (char16_t unit : text)
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(digits[(unit >> shift) & 0xF]);
  return out;
}

bool FromHex(const std::string& hex, std::u16string* out) {
  if (hex.size() % 4 != 0) return false;
  out->clear();
  for (size_t i = 0; i < hex.size(); i += 4) {
    unsigned value = 0;
    for (size_t j = i; j < i + 4; ++j) {
      char c = hex[j];
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    out->push_back(static_cast<char16_t>(value));
  }
  return true;
}

bool ReadEntry(int folder, const std::string& name, RegisteredWindow* out) {
  std::string text;
  if (!ReadSmallFile(folder, name, &text)) return false;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kMagic) return false;
  int fields = 0;
  while (std::getline(in, line)) {
    size_t space = line.find(' ');
    std::string key = line.substr(0, space);
    std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    try {
      if (key == "pid") {
        out->identity.pid = static_cast<uint32_t>(std::stoul(value));
      } else if (key == "start") {
        out->identity.processStart = std::stoull(value);
      } else if (key == "serial") {
        out->identity.serial = std::stoull(value);
      } else if (key == "created") {
        out->createdAt = std::stoull(value);
      } else if (key == "class") {
        if (!FromHex(value, &out->className)) return false;
      } else if (key == "title") {
        if (!FromHex(value, &out->title)) return false;
      } else {
        continue;
      }
    } catch (const std::exception&) {
      return false;
    }
    ++fields;
  }
  return fields == 6;
}

}  // namespace

uint64_t ProcessStartTime(uint32_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return 0;
  // The command name may hold spaces and parentheses: fields follow the last ')'.
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 1));
  std::string state;
  fields >> state;
  if (state == "Z" || state == "X" || state == "x") return 0;
  std::string skip;
  for (int i = 0; i < 18; ++i) fields >> skip;  // fields 4 to 21
  uint64_t start = 0;
  if (!(fields >> start)) return 0;
  return start;
}

bool ProcessAlive(uint32_t pid, uint64_t startTime) {
  return pid != 0 && startTime != 0 && ProcessStartTime(pid) == startTime;
}

void AddRegistration(const RegisteredWindow& window) {
  devicefs::HostFd folder = RegistryFolder();
  if (!folder.Valid()) return;
  std::string name = FileName(window.identity);
  std::string temporary = name + kNewSuffix;
  std::ostringstream out;
  out << kMagic << "\n"
      << "pid " << window.identity.pid << "\n"
      << "start " << window.identity.processStart << "\n"
      << "serial " << window.identity.serial << "\n"
      << "created " << window.createdAt << "\n"
      << "class " << Hex(window.className) << "\n"
      << "title " << Hex(window.title) << "\n";
  // A fresh file each time: whatever holds the temporary name is removed
  // itself, never written through.
  ::unlinkat(folder.Get(), temporary.c_str(), 0);
  bool created = false;
  devicefs::HostFd file =
      devicefs::OpenRegularFile(folder.Get(), temporary, true, devicefs::OpenIntent::kCreateNew, &created);
  if (!file.Valid()) return;
  bool written = devicefs::WriteAll(file.Get(), out.str()) && ::close(file.Release()) == 0;
  if (!written || ::renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) != 0)
    ::unlinkat(folder.Get(), temporary.c_str(), 0);
}

void RemoveRegistration(const WindowIdentity& identity) {
  devicefs::HostFd folder = RegistryFolder();
  if (folder.Valid()) ::unlinkat(folder.Get(), FileName(identity).c_str(), 0);
}

std::vector<RegisteredWindow> OtherProcessesWindows() {
  std::vector<RegisteredWindow> windows;
  uint32_t self = static_cast<uint32_t>(::getpid());
  devicefs::HostFd folder = RegistryFolder();
  if (!folder.Valid()) return windows;
  for (const std::string& name : devicefs::ListFolder(folder.Get())) {
    if (EndsWith(name, kNewSuffix)) continue;
    RegisteredWindow entry;
    if (!ReadEntry(folder.Get(), name, &entry) || name != FileName(entry.identity)) continue;
    if (entry.identity.pid == self) continue;
    if (!ProcessAlive(entry.identity.pid, entry.identity.processStart)) {
      ::unlinkat(folder.Get(), name.c_str(), 0);
      continue;
    }
    windows.push_back(std::move(entry));
  }
  std::sort(windows.begin(), windows.end(), [](const RegisteredWindow& a, const RegisteredWindow& b) {
    if (a.createdAt != b.createdAt) return a.createdAt < b.createdAt;
    return a.identity < b.identity;
  });
  return windows;
}

bool FindRegistration(const WindowIdentity& identity, RegisteredWindow* out) {
  devicefs::HostFd folder = RegistryFolder();
  if (!folder.Valid()) return false;
  std::string name = FileName(identity);
  RegisteredWindow entry;
  if (!ReadEntry(folder.Get(), name, &entry)) return false;
  if (!ProcessAlive(entry.identity.pid, entry.identity.processStart)) {
    ::unlinkat(folder.Get(), name.c_str(), 0);
    return false;
  }
  *out = std::move(entry);
  return true;
}

}  // namespace devwin
