// F1 and F2 are the soft keys under the screen: each presses the left or
// right key of the bar that shows, and with no bar shown (full screen) the
// reader leaves full screen. Caught: neither key did anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_soft_keys_test {

using namespace programtest;

using DesktopSoftKeys = ProgramTest;

TEST_F(DesktopSoftKeys, F1AndF2PressTheBarsKeysOrLeaveFullScreen) {
  // '*' of the keypad turns full screen on; F1 brings the bar back; F2
  // opens the reading bar's Menu; F1 is its "Library".
  const std::string input = "settle\ntype *\nsettle\nstate " + WorkPath("full.txt") + "\nkey f1\nsettle\nstate " +
                            WorkPath("back.txt") + "\nkey f2\nsettle\nstate " + WorkPath("menu.txt") +
                            "\nkey escape\nsettle\nkey f1\nsettle\nstate " + WorkPath("library.txt") + "\nquit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  EXPECT_TRUE(ShownLeftKeys(ReadWorkFile("full.txt")).empty()) << ReadWorkFile("full.txt");
  EXPECT_EQ(ShownLeftKeys(ReadWorkFile("back.txt")), std::vector<std::string>{"Library"}) << ReadWorkFile("back.txt");
  const std::string menu = ReadWorkFile("menu.txt");
  EXPECT_NE(menu.find("modal 1"), std::string::npos) << menu;
  EXPECT_NE(menu.find("text=\"Library\""), std::string::npos) << menu;
  const std::string library = ReadWorkFile("library.txt");
  EXPECT_NE(WindowLine(library, "title", "Corvelline Reader"), "") << library;
  EXPECT_EQ(ShownLeftKeys(library), std::vector<std::string>{"Read"}) << library;
}

}  // namespace desktop_soft_keys_test
