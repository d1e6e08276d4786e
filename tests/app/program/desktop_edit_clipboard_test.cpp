// Control+A, X, C and V in a text field work through the device's
// clipboard: the Find bar's search text is selected, cut, and pasted back
// twice. Caught: the edit control had no clipboard messages, so cutting
// left the text and pasting put nothing in.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_edit_clipboard_test {

using namespace programtest;

using DesktopEditClipboard = ProgramTest;

TEST_F(DesktopEditClipboard, CutAndPasteInTheFindBarGoThroughTheClipboard) {
  // The reading bar's Menu key and its "Find..." item on the default screen.
  const std::string input = "settle\ntap 75 307\nsettle\ntap 50 205\nsettle\ntype lamp\n"
                            "key control+a\nkey control+x\nsettle\nstate " + WorkPath("cut.txt") +
                            "\nkey control+v\nkey control+v\nkey control+a\nkey control+c\nsettle\nstate " +
                            WorkPath("pasted.txt") + "\nquit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  const std::string cut = ReadWorkFile("cut.txt");
  const std::string edit = WindowLine(cut, "class", "EDIT");
  ASSERT_NE(edit, "") << "no Find bar";
  EXPECT_NE(edit.find("title=\"\""), std::string::npos) << edit;
  EXPECT_NE(cut.find("clipboard \"lamp\""), std::string::npos) << cut;
  const std::string pasted = ReadWorkFile("pasted.txt");
  EXPECT_NE(WindowLine(pasted, "class", "EDIT").find("title=\"lamplamp\""), std::string::npos) << pasted;
  EXPECT_NE(pasted.find("clipboard \"lamplamp\""), std::string::npos) << pasted;
}

}  // namespace desktop_edit_clipboard_test
