// Every answer of a message box can be given by keys: Tab, Shift+Tab and the
// direction keys move the focus along its buttons and Enter chooses the
// focused one. The library's question before it deletes a book (OK and
// Cancel, Cancel the default) is answered OK by keys alone and the book is
// gone; Enter alone still answers Cancel. Caught: the box took only Enter
// (its default) and Escape, so OK could be given by a tap only.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_box_keys_test {

using namespace programtest;

struct KeysCase {
  const char* name;
  std::string keys;  // input lines given to the box before Enter
  bool deleted;      // whether Enter then answers OK
};

void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }

class DesktopBoxKeys : public ProgramTestWithParam<KeysCase> {};

TEST_P(DesktopBoxKeys, EnterChoosesTheButtonTheKeysMovedTo) {
  const KeysCase& c = GetParam();
  // The library (a first start shows it), its only book chosen, the library
  // Menu's "Delete" with the default screen's built-in font.
  const std::string input = "settle\nkey down\nsettle\ntap 55 304\nsettle\ntap 50 242\nsettle\nstate " +
                            WorkPath("question.txt") + "\n" + c.keys + "key return\nsettle\nquit\n";
  ASSERT_TRUE(Runs({}, input));
  const std::string question = WindowLine(ReadWorkFile("question.txt"), "class", "TessalynMessageBox");
  ASSERT_NE(question.find("title=\"Confirm deletion"), std::string::npos) << "no question came up: " << question;
  EXPECT_EQ(!std::filesystem::exists(HostPath("\\eBooks\\sample.corv")), c.deleted);
}

INSTANTIATE_TEST_SUITE_P(Keys, DesktopBoxKeys,
                         ::testing::Values(KeysCase{"EnterAloneCancels", "", false},
                                           KeysCase{"Tab", "key tab\n", true},
                                           KeysCase{"ShiftTab", "key shift+tab\n", true},
                                           KeysCase{"Left", "key left\n", true},
                                           KeysCase{"RightTwiceComesRound", "key right\nkey right\n", false}),
                         [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

}  // namespace desktop_box_keys_test
