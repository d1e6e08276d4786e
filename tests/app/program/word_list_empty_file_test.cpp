// The word list's database file and the empty file: a word added while the
// disk is full (TESSALYN_DISK_FULL=1) on a root that has no word list yet
// must not leave an empty file where the database goes, and an empty file
// found there (left by an older reader, a copy cut short) holds nothing:
// the next word added on a healthy disk starts the list as if no file were
// there. Each case then reads the list back with the database tool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/app/program/program_runner.h"
#include "tests/support/dictionary_books.h"
#include "tests/support/shell_command.h"

namespace {

using namespace programtest;

const std::string kWordList = "\\eBooks\\database\\corvelline_wordlist.ebase";

// A page of the sample book with a link that adds "home" to the list of the
// English fixture dictionary.
const std::string kWordPage =
    "<html><head><title>Words</title></head><body>\n"
    "<p>The word xyzzy is in no dictionary.</p>\n"
    "<p>Yesterday she went home.</p>\n"
    "<p><a href=\"#\" onclick=\"window.add_to_wordlist('went','en','" +
    std::string(testbuild::kEnglishDictionaryTitle) +
    "'); return false;\">Add went to the word list</a></p>\n"
    "<p><a href=\"#\" onclick=\"window.add_to_wordlist('home','en','" +
    std::string(testbuild::kEnglishDictionaryTitle) + "'); return false;\">Add home</a></p>\n"
    "</body></html>\n";
constexpr char kAddHome[] = "wait 800\ntap 60 157\nwait 800\nkey return\nwait 800\n";

void PrepareWordRoot() {
  const std::string page = WorkPath("page.html");
  std::ofstream(page, std::ios::binary) << kWordPage;
  ASSERT_EQ(std::system((std::string(TESSALYN_DEVICEPREP) + " --sample '" + page + "' '" + HostPath("") +
                         "' > /dev/null 2>&1")
                            .c_str()),
            0);
  ASSERT_EQ(std::system((std::string(TESSALYN_BOOKMAKE) + " --dictionary-fixture english '" +
                         HostPath("\\eBooks\\english.corv") + "' > /dev/null 2>&1")
                            .c_str()),
            0);
}

std::string DumpWordList() {
  std::string out;
  RunCommand(std::string(TESSALYN_EBASE) + " '" + HostPath(kWordList) + "'", &out);
  return out;
}

void RunReader(const std::string& input, const std::map<std::string, std::string>& environment = {}) {
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output, environment), 0) << output;
}

struct EmptyFileCase {
  const char* name;
  bool fullDisk;  // the empty file would come from a save on a full disk; else it is planted
};

class WordListEmptyFile : public ::testing::TestWithParam<EmptyFileCase> {};

TEST_P(WordListEmptyFile, TheNextWordStartsTheList) {
  PrepareWordRoot();
  if (GetParam().fullDisk) {
    RunReader(std::string(kAddHome) + "key return\nwait 300\nquit\n", {{"TESSALYN_DISK_FULL", "1"}});
    const std::filesystem::path file = HostPath(kWordList);
    EXPECT_FALSE(std::filesystem::exists(file) && std::filesystem::file_size(file) == 0)
        << "the failed save left an empty database";
  } else {
    WriteHostFile(kWordList, "");
  }
  RunReader(std::string(kAddHome) + "quit\n");
  EXPECT_NE(DumpWordList().find("| home |"), std::string::npos) << DumpWordList();
}

INSTANTIATE_TEST_SUITE_P(Cases, WordListEmptyFile,
                         ::testing::Values(EmptyFileCase{"LeftByAFullDisk", true},
                                           EmptyFileCase{"FoundAtStart", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
