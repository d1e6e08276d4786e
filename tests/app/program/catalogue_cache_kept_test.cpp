// The library's cache file over runs that never show the library: a run
// that only reopens the last book has a catalogue that never loaded nor
// scanned, and must leave the cache the run before it wrote as it was, so
// that the next start does not walk every folder again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/catalogue_cache_builder.h"

namespace cachekept {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
constexpr char kCache[] = "\\Windows\\CorvellineCache.qvr";
const std::string kLibrary = "tap 20 310\n";

std::vector<uint8_t> CacheBytes() {
  const std::string bytes = ReadHostFile(kCache);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

class CatalogueCacheKept : public ProgramTest {};

TEST_F(CatalogueCacheKept, ARunThatOnlyReopenedTheLastBookLeavesTheCache) {
  WriteHostFile("\\eBooks\\notes.txt", "A few lines of notes.\n");
  std::string output;
  // The library shown once, then the book again: the cache is written with
  // both books, and the book is the one to reopen.
  ASSERT_EQ(RunToEnd({kSample}, "settle\n" + kLibrary + "settle\nkey return\nsettle\nquit\n", &output), 0)
      << output;
  const std::vector<uint8_t> written = CacheBytes();
  const auto before = testbuild::ReadCatalogueCache(written);
  ASSERT_TRUE(before.has_value()) << "the first run wrote no sound cache\n" << output;
  ASSERT_EQ(before->bookCount, 2u) << testbuild::DescribeBooks(before->books);

  // Started without a book: the last one comes back, and the run ends on it.
  ASSERT_EQ(RunToEnd({}, "settle\n" + ShotLine("reopened.png") + "quit\n", &output), 0) << output;
  const testpng::Picture reopened = Shot("reopened.png");
  ASSERT_EQ(reopened.width, 240) << output;
  const auto after = testbuild::ReadCatalogueCache(CacheBytes());
  ASSERT_TRUE(after.has_value()) << "the run that only reopened the book spoiled the cache";
  EXPECT_EQ(after->books, before->books) << testbuild::DescribeBooks(after->books);
  EXPECT_EQ(CacheBytes(), written) << "the cache was written again";
}

}  // namespace cachekept
