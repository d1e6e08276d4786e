// The keys go back where they were typed once a message box is answered:
// a search that finds nothing reports it in a box, and after Enter closes
// the box the next letters go on into the Find bar's search text. Caught:
// the box gave the focus to its owner, the main window, and the letters
// reached the page (where the keypad's digits run commands) instead.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_focus_after_box_test {

using namespace programtest;

using DesktopFocusAfterBox = ProgramTest;

TEST_F(DesktopFocusAfterBox, TypingGoesOnInTheSearchTextAfterTheBox) {
  // The reading bar's Menu key and its "Find..." item on the default screen.
  const std::string input = "settle\ntap 75 307\nsettle\ntap 50 205\nsettle\ntype zzqq\nkey return\nsettle\nstate " +
                            WorkPath("box.txt") + "\nkey return\nsettle\nkey back\ntype y\nsettle\nstate " +
                            WorkPath("after.txt") + "\nquit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  ASSERT_NE(WindowLine(ReadWorkFile("box.txt"), "class", "TessalynMessageBox"), "") << "no box came up";
  const std::string edit = WindowLine(ReadWorkFile("after.txt"), "class", "EDIT");
  EXPECT_NE(edit.find("title=\"zzqy\""), std::string::npos) << edit;
}

}  // namespace desktop_focus_after_box_test
