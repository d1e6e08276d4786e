// The library in the whole program: the real reader started without a
// book shows the library page over the real catalogue, and at exit leaves
// the cache of exactly the books it found (read back by the tests' own
// reader); a second start, served from the cache, shows the same screen;
// with a book deleted and the cache cut in half, a third start lists the
// others and leaves a sound cache without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/catalogue_cache_builder.h"

namespace {

using namespace programtest;

constexpr char kCache[] = "\\Windows\\CorvellineCache.qvr";

std::string CorvBook(const std::string& databaseName, const std::string& fullName, uint32_t type) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("<p>A fixture book of the library.</p>", 1252);
  recipe.databaseName = databaseName;
  recipe.fullName = testbuild::EncodeBookText(fullName, 1252);
  recipe.bookType = type;
  const std::vector<uint8_t> bytes = testbuild::BuildBook(recipe).Bytes();
  return std::string(bytes.begin(), bytes.end());
}

// "path|title|kind|size|location" of the cache's books, sorted; empty when
// the cache is missing or not sound.
std::vector<std::string> CachedBooks() {
  const std::string bytes = ReadHostFile(kCache);
  const auto cache = testbuild::ReadCatalogueCache(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  std::vector<std::string> books;
  if (!cache) return books;
  for (const testbuild::CachedBook& book : cache->books) {
    std::string line = testbuild::DescribeBooks({book});
    line.pop_back();
    books.push_back(line);
  }
  std::sort(books.begin(), books.end());
  return books;
}

std::string Size(const std::string& devicePath) {
  return std::to_string(std::filesystem::file_size(HostPath(devicePath)));
}

// A fixture file, its folders made first.
void WriteBookFile(const std::string& devicePath, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(HostPath(devicePath)).parent_path());
  WriteHostFile(devicePath, bytes);
}

using LibraryFlow = ProgramTest;

TEST_F(LibraryFlow, TheLibraryIsCachedAtExitAndServesTheNextStarts) {
  WriteBookFile("\\eBooks\\shelf\\one.prc", CorvBook("one", "The First Book", 2));
  WriteBookFile("\\eBooks\\shelf\\deeper\\two.pdb", CorvBook("two", "Second & Last", 2));
  WriteBookFile("\\enews\\today.corv", CorvBook("today", "Today", 257));
  WriteBookFile("\\Storage Card\\card notes.txt", "Notes kept on the card.\n");
  std::string output;
  ASSERT_EQ(RunToEnd({}, ShotLine("first.png") + "quit\n", &output), 0) << output;
  const std::vector<std::string> expected = {
      "\\Storage Card\\card notes.txt|card notes.txt|701|" + Size("\\Storage Card\\card notes.txt") + "|1",
      "\\eBooks\\sample.corv|" + CachedBooks().at(1).substr(std::string("\\eBooks\\sample.corv|").size()),
      "\\eBooks\\shelf\\deeper\\two.pdb|Second &amp; Last|2|" + Size("\\eBooks\\shelf\\deeper\\two.pdb") + "|0",
      "\\eBooks\\shelf\\one.prc|The First Book|2|" + Size("\\eBooks\\shelf\\one.prc") + "|0",
      "\\enews\\today.corv|Today|257|" + Size("\\enews\\today.corv") + "|0",
  };
  EXPECT_EQ(CachedBooks(), expected) << output;
  EXPECT_NE(expected[1].find("|" + Size("\\eBooks\\sample.corv") + "|0"), std::string::npos) << expected[1];
  const testpng::Picture first = Shot("first.png");
  ASSERT_EQ(first.width, 240) << output;
  EXPECT_GT(InkPixels(first, kPageTop, kPageBottom), 200) << "the library lists nothing";

  // Served from the cache: the same screen, byte for byte.
  ASSERT_EQ(RunToEnd({}, ShotLine("second.png") + "quit\n", &output), 0) << output;
  EXPECT_EQ(DifferingPixels(first, Shot("second.png")), 0);
  EXPECT_EQ(CachedBooks(), expected);

  // One book gone, the cache cut in half: the others are listed and the
  // cache is sound again without it.
  std::filesystem::remove(HostPath("\\eBooks\\shelf\\one.prc"));
  const std::string cache = ReadHostFile(kCache);
  WriteHostFile(kCache, cache.substr(0, cache.size() / 2));
  ASSERT_EQ(RunToEnd({}, ShotLine("third.png") + "quit\n", &output), 0) << output;
  std::vector<std::string> remaining = expected;
  remaining.erase(remaining.begin() + 3);
  EXPECT_EQ(CachedBooks(), remaining);
  EXPECT_GT(DifferingPixels(first, Shot("third.png"), kPageTop, kPageBottom), 0);
  EXPECT_GT(InkPixels(Shot("third.png"), kPageTop, kPageBottom), 200);
}

}  // namespace
