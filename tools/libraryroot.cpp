// libraryroot: fills a device root with a large library, as a user who
// copies every book into "\eBooks" has it: N small Palm Doc books in that
// one folder, one in ten with a side file (rating 3). The library's whole-
// process benchmark starts the reader on such a root; run deviceprep on the
// root first for the program's folders.
//
// The books are written beside the platform (each file made through it
// would rewrite the attribute store, which makes the making quadratic); the
// side files go through the platform, as the reader writes them.
//
//   libraryroot [--books N] ROOT
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/encoded_string/encoded_string.h"
#include "platform/files/device_root.h"
#include "platform/files/files.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/support/book_builder.h"
#include "tests/support/palm_database_builder.h"
#include "tools/command_line.h"

namespace {

constexpr char kUsage[] =
    "usage: libraryroot [--books N] ROOT\n"
    "  writes N small Palm Doc books (default 20000) as \\eBooks\\bookK.pdb in the device root,\n"
    "  one in ten with a side file; run deviceprep on ROOT first\n";

constexpr unsigned long long kMaxBooks = 1000000;

// A book of 200 bytes of text: the library's cost, not the books' size,
// is what a large library measures.
std::vector<uint8_t> SmallPalmDoc(int n) {
  testbuild::PalmDocRecipe recipe;
  const std::string text = testbuild::SampleText(200, static_cast<uint32_t>(n), 0);
  recipe.text.assign(text.begin(), text.end());
  recipe.name = "Flat " + std::to_string(n);
  return testbuild::BuildPalmDoc(recipe).Bytes();
}

bool WriteSideFile(int n) {
  const std::string path = "\\eBooks\\book" + std::to_string(n) + ".pdb";
  const std::u16string wide(path.begin(), path.end());
  EncodedString encoded;
  encoded.FromWide(wide.c_str());
  encoded.SelectAll();
  auto* side = new BookParameterFile();
  bool ok = side->Create(encoded, "side", 4, false, true, false) == RecordResult::kOk;
  if (ok) ok = side->SetWord52(3) == RecordResult::kOk && side->Save();
  side->Release();
  return ok;
}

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
    const std::vector<uint8_t> bytes = SmallPalmDoc(n);
    std::ofstream out(folder / ("book" + std::to_string(n) + ".pdb"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "libraryroot: cannot write book %d\n", n);
      return 1;
    }
    if (n % 10 == 0 && !WriteSideFile(n)) {
      std::fprintf(stderr, "libraryroot: cannot write the side file of book %d\n", n);
      return 1;
    }
  }
  std::printf("libraryroot: %llu books in %s\n", books, folder.c_str());
  return 0;
}
