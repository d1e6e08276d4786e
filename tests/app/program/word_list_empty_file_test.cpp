// The word list's database file and the empty file: a word added while the
// disk is full (TESSALYN_DISK_FULL=1) on a root that has no word list yet
// must not leave an empty file where the database goes, and an empty file
// found there (left by an older reader, a copy cut short) holds nothing:
// the next word added on a healthy disk starts the list as if no file were
// there. Each case then reads the list back with the database tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

const std::string kWordList = "\\eBooks\\database\\corvelline_wordlist.ebase";

// A page of the sample book with a link that adds "home" to the list of the
// English fixture dictionary.
constexpr char kAddHome[] = "settle\ntap 60 157\nsettle\nkey return\nsettle\n";


struct EmptyFileCase {
  const char* name;
  bool fullDisk;  // the empty file would come from a save on a full disk; else it is planted
};

class WordListEmptyFile : public ::testing::TestWithParam<EmptyFileCase> {};

TEST_P(WordListEmptyFile, TheNextWordStartsTheList) {
  ASSERT_TRUE(PrepareWordRoot()) << "deviceprep or bookmake failed";
  if (GetParam().fullDisk) {
    ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, std::string(kAddHome) + "key return\nsettle\nquit\n",
                     {{"TESSALYN_DISK_FULL", "1"}}));
    const std::filesystem::path file = HostPath(kWordList);
    EXPECT_FALSE(std::filesystem::exists(file) && std::filesystem::file_size(file) == 0)
        << "the failed save left an empty database";
  } else {
    WriteHostFile(kWordList, "");
  }
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, std::string(kAddHome) + "quit\n"));
  EXPECT_NE(DumpWordList().find("| home |"), std::string::npos) << DumpWordList();
}

INSTANTIATE_TEST_SUITE_P(Cases, WordListEmptyFile,
                         ::testing::Values(EmptyFileCase{"LeftByAFullDisk", true},
                                           EmptyFileCase{"FoundAtStart", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
