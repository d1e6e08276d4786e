// The vocabulary list and its keys. A page's link adds a word on a root
// that has no word list yet and the list page asks whether to add it:
// whatever the answer, the back key then leaves the list for the page the
// link was on: a list that lost the keys to the question box would hold a
// reader without a stylus there for good. And
// without touching the screen, the down key selects the first word and the
// delete key deletes it once the question is answered.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace lookup_word_list_keys_test {

namespace {

using namespace programtest;

// The link of WordListPage() that adds "went" (240x320, built-in font).
constexpr char kTapAddWent[] = "tap 60 118\n";

// The main window's line of a state dump.
std::string MainWindowLine(const std::string& dump) {
  const size_t at = dump.find("class=\"Corvelline Reader\"");
  if (at == std::string::npos) return "";
  const size_t start = dump.rfind('\n', at) + 1;
  return dump.substr(start, dump.find('\n', at) - start);
}

std::string ReadDump(const std::string& name) {
  std::ifstream in(WorkPath(name));
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Answer {
  const char* name;
  const char* key;  // the key that answers the question "Add 'went' to your list?"
};

class WordListKeys : public ::testing::TestWithParam<Answer> {};

TEST_P(WordListKeys, BackLeavesTheListAfterItsQuestion) {
  ASSERT_TRUE(PrepareWordRoot()) << "deviceprep or bookmake failed";
  const std::string input = std::string("settle\n") + kTapAddWent + "settle\n" + "state " + WorkPath("asked.txt") +
                            "\nkey " + GetParam().key + "\nsettle\nkey back\nsettle\n" + "state " +
                            WorkPath("back.txt") + "\nquit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  const std::string asked = MainWindowLine(ReadDump("asked.txt"));
  ASSERT_NE(asked.find("title=\"My Vocabulary List"), std::string::npos) << "the link did not open the list\n"
                                                                          << asked;
  const std::string back = MainWindowLine(ReadDump("back.txt"));
  EXPECT_NE(back, "");
  EXPECT_EQ(back.find("title=\"My Vocabulary List"), std::string::npos) << "back left the list shown\n" << back;
}

INSTANTIATE_TEST_SUITE_P(Answers, WordListKeys,
                         ::testing::Values(Answer{"Yes", "return"}, Answer{"No", "escape"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WordListRowKeys, DownSelectsAndDeleteDeletesWithoutTheStylus) {
  ASSERT_TRUE(PrepareWordRoot()) << "deviceprep or bookmake failed";
  // "went" added (OK), then the first row selected and deleted (OK).
  const std::string input = std::string("settle\n") + kTapAddWent + "settle\nkey return\nsettle\n" +
                            "key down\nsettle\nkey 0x2e\nsettle\nstate " + WorkPath("delete.txt") +
                            "\nkey return\nsettle\nquit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  // The question box "Delete 'went' from your list?" under its caption.
  EXPECT_NE(ReadDump("delete.txt").find("title=\"Vocabulary List\""), std::string::npos)
      << "no question after the delete key\n"
      << ReadDump("delete.txt");
  const std::string words = DumpWordList();
  EXPECT_NE(words.find("table wl_en"), std::string::npos) << words;
  EXPECT_EQ(words.find("| went |"), std::string::npos) << "the word is still in the list\n" << words;
}

}  // namespace

}  // namespace lookup_word_list_keys_test
