// setuphost: plays the device installer for the setup library. It loads the
// shared object with dlopen, looks up its four entry points by name and
// calls them in the installer's order, printing each answer:
//   install FOLDER     Install_Init, then Install_Exit with the folder;
//   uninstall FOLDER   Uninstall_Init with the folder, then Uninstall_Exit.
// It links no platform of its own: the library carries its own, and finds
// the device through TESSALYN_DEVICE_ROOT as every program does.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/shell/setup_entry_points.h"
#include "tools/command_line.h"

namespace {

const char kUsage[] =
    "usage: setuphost [--library FILE] install|uninstall FOLDER\n"
    "  Loads the setup library (default: lib/qarvinst.so beside this program's bin/)\n"
    "  and calls its entry points as the device installer does, printing each answer.\n"
    "  FOLDER is the installation folder as a device path, e.g. \"\\Program Files\\tessalyn\".\n";

// UTF-8 to UTF-16; bytes that do not decode become U+FFFD.
std::u16string Widen(const char* text) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    unsigned c = *p;
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++p;
      continue;
    }
    unsigned code = extra == 0 ? c : c & (0x3F >> extra);
    int i = 1;
    for (; i <= extra && (p[i] & 0xC0) == 0x80; ++i) code = (code << 6) | (p[i] & 0x3F);
    if (i <= extra || code > 0x10FFFF) {
      out.push_back(0xFFFD);
      p += i;
      continue;
    }
    p += i;
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

std::string DefaultLibrary() {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (n <= 0) return "qarvinst.so";
  std::string path(self, static_cast<size_t>(n));
  path.erase(path.find_last_of('/') + 1);
  return path + "../lib/qarvinst.so";
}

template <typename Proc>
Proc Find(void* library, const char* name) {
  void* found = ::dlsym(library, name);
  if (found == nullptr) std::fprintf(stderr, "setuphost: the library has no %s\n", name);
  return reinterpret_cast<Proc>(found);
}

}  // namespace

int main(int argc, char** argv) {
  std::string libraryPath;
  int i = 1;
  for (; i < argc && toolcli::IsOption(argv[i]); ++i) {
    if (toolcli::IsHelp(argv[i])) return toolcli::ShowUsage(kUsage);
    if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc && !toolcli::IsOption(argv[i + 1])) {
      libraryPath = argv[++i];
      continue;
    }
    return toolcli::UsageError(kUsage, "setuphost", "unknown option or missing value");
  }
  if (argc - i != 2) return toolcli::UsageError(kUsage, "setuphost", "give a verb and a folder");
  const std::string verb = argv[i];
  if (verb != "install" && verb != "uninstall") return toolcli::UsageError(kUsage, "setuphost", "unknown verb");
  const std::u16string folder = Widen(argv[i + 1]);
  if (libraryPath.empty()) libraryPath = DefaultLibrary();

  void* library = ::dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "setuphost: cannot load %s: %s\n", libraryPath.c_str(), ::dlerror());
    return 1;
  }
  int status = 0;
  if (verb == "install") {
    const auto init = Find<InstallInitProc>(library, "Install_Init");
    const auto exit = Find<InstallExitProc>(library, "Install_Exit");
    if (init == nullptr || exit == nullptr) {
      status = 1;
    } else {
      std::printf("Install_Init %d\n", static_cast<int>(init(nullptr, TRUE, FALSE, folder.c_str())));
      std::fflush(stdout);
      std::printf("Install_Exit %d\n", static_cast<int>(exit(nullptr, folder.c_str(), 0, 0, 0, 0, 0)));
    }
  } else {
    const auto init = Find<UninstallInitProc>(library, "Uninstall_Init");
    const auto exit = Find<UninstallExitProc>(library, "Uninstall_Exit");
    if (init == nullptr || exit == nullptr) {
      status = 1;
    } else {
      std::printf("Uninstall_Init %d\n", static_cast<int>(init(nullptr, folder.c_str())));
      std::fflush(stdout);
      std::printf("Uninstall_Exit %d\n", static_cast<int>(exit(nullptr)));
    }
  }
  std::fflush(stdout);
  // The library is left loaded: its platform's threads and the windows it
  // noted end with the process, as they would with the installer's.
  return status;
}
