// cachecheck: the library's cache file "CorvellineCache.qvr" read or made
// by the tests' own rules (tests/support/catalogue_cache_builder.h), for
// looking at what the reader left and for making caches to try it with.
//
//   cachecheck FILE          prints the cache's books, one a line
//                            (path|title|kind|size|location); exit 1 when
//                            the file is not a sound cache
//   cachecheck --make LIST OUTPUT
//                            makes a cache of the books in LIST, a UTF-8
//                            file of lines path|title|kind|size|location
//   -h, --help               this usage
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/book_builder.h"
#include "tests/support/catalogue_cache_builder.h"
#include "tools/command_line.h"

namespace {

const char kUsage[] =
    "usage: cachecheck FILE\n"
    "       cachecheck --make LIST OUTPUT\n"
    "  FILE    a cache file: its books are printed (path|title|kind|size|location);\n"
    "          exit 1 when it is not a sound cache\n"
    "  LIST    UTF-8 lines path|title|kind|size|location, made into the cache OUTPUT\n";

int Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cachecheck: cannot read %s\n", path);
    return 1;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto cache = testbuild::ReadCatalogueCache(bytes);
  if (!cache) {
    std::fprintf(stderr, "cachecheck: %s is not a sound cache\n", path);
    return 1;
  }
  std::printf("books %u, pool records %u\n", cache->bookCount, cache->n);
  std::fputs(testbuild::DescribeBooks(cache->books).c_str(), stdout);
  return 0;
}

int Make(const char* list, const char* output) {
  std::ifstream in(list);
  if (!in) {
    std::fprintf(stderr, "cachecheck: cannot read %s\n", list);
    return 1;
  }
  std::vector<testbuild::CachedBook> books;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream parts(line);
    std::string field;
    while (std::getline(parts, field, '|')) fields.push_back(field);
    if (fields.size() != 5) {
      std::fprintf(stderr, "cachecheck: a line needs five fields: %s\n", line.c_str());
      return 1;
    }
    testbuild::CachedBook book;
    book.path = testbuild::Utf8ToUtf16(fields[0]);
    book.title = testbuild::Utf8ToUtf16(fields[1]);
    book.kind = std::atoi(fields[2].c_str());
    book.fileSize = static_cast<uint32_t>(std::strtoul(fields[3].c_str(), nullptr, 10));
    book.location = std::atoi(fields[4].c_str());
    books.push_back(book);
  }
  const std::vector<uint8_t> bytes = testbuild::BuildCatalogueCache(books, true).Build();
  std::ofstream out(output, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (toolcli::IsHelp(argv[i])) return toolcli::ShowUsage(kUsage);
  if (argc == 2 && !toolcli::IsOption(argv[1])) return Read(argv[1]);
  if (argc == 4 && std::string(argv[1]) == "--make" && !toolcli::IsOption(argv[2]) && !toolcli::IsOption(argv[3]))
    return Make(argv[2], argv[3]);
  return toolcli::UsageError(kUsage, "cachecheck", "expected FILE, or --make LIST OUTPUT");
}
