// libraryroot: fills a device root with a large library, as a user who
// copies every book into "\eBooks" has it: N small Palm Doc books in that
// one folder, one in ten with a side file (rating 3). The library's whole-
// process benchmark starts the reader on such a root; run deviceprep on the
// root first for the program's folders.
//
//   libraryroot [--books N] ROOT
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files/device_root.h"
#include "tools/command_line.h"
#include "tools/flat_library.h"

namespace {

constexpr char kUsage[] =
    "usage: libraryroot [--books N] ROOT\n"
    "  writes N small Palm Doc books (default 20000) as \\eBooks\\bookK.pdb in the device root,\n"
    "  one in ten with a side file; run deviceprep on ROOT first\n";

constexpr unsigned long long kMaxBooks = 1000000;

}  // namespace

int main(int argc, char** argv) {
  unsigned long long books = 20000;
  std::string root;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (toolcli::IsHelp(argv[i])) return toolcli::ShowUsage(kUsage);
    if (arg == "--books") {
      if (i + 1 >= argc || !toolcli::ParseNumber(argv[i + 1], kMaxBooks, &books))
        return toolcli::UsageError(kUsage, "libraryroot", "--books needs a number up to 1000000");
      ++i;
    } else if (toolcli::IsOption(argv[i])) {
      return toolcli::UsageError(kUsage, "libraryroot", ("unknown option " + arg).c_str());
    } else if (root.empty()) {
      root = arg;
    } else {
      return toolcli::UsageError(kUsage);
    }
  }
  if (root.empty()) return toolcli::UsageError(kUsage);
  const std::filesystem::path folder = std::filesystem::path(root) / "eBooks";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "libraryroot: cannot make %s\n", folder.c_str());
    return 1;
  }
  devicefs::SetRoot(root, {});
  for (int n = 0; n < static_cast<int>(books); ++n) {
    if (!flatlibrary::WriteBook(root, n)) {
      std::fprintf(stderr, "libraryroot: cannot write book %d or its side file\n", n);
      return 1;
    }
  }
  std::printf("libraryroot: %llu books in %s\n", books, folder.c_str());
  return 0;
}
