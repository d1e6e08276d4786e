// A desktop's Control shortcuts type nothing: Control+A, C, V, X and Z in
// the Find bar's search text leave it as typed. Caught: the keyboard's
// translation ignored Control, so each shortcut typed its letter
// (Control+V put a "v" into the search).
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_control_keys_test {

using namespace programtest;

using DesktopControlKeys = ProgramTest;

TEST_F(DesktopControlKeys, ShortcutsInTheFindBarTypeNothing) {
  // The reading bar's Menu key and its "Find..." item on the default screen.
  const std::string input = "settle\ntap 75 307\nsettle\ntap 50 205\nsettle\ntype lamp\n"
                            "key control+a\nkey control+c\nkey control+v\nkey control+x\nkey control+z\n"
                            "settle\nstate " + WorkPath("find.txt") + "\nquit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  const std::string edit = WindowLine(ReadWorkFile("find.txt"), "class", "EDIT");
  ASSERT_NE(edit, "") << "no Find bar";
  EXPECT_NE(edit.find("title=\"lamp\""), std::string::npos) << edit;
}

}  // namespace desktop_control_keys_test
