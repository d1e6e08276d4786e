// Control+Tab turns a property sheet to its next page, as on the desktop:
// the Options sheet leaves its first page (General) for the next. Caught:
// Control+Tab only moved the focus within the page, as Tab does, and the
// other pages could be reached by a tap on their tabs alone.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_sheet_pages_test {

using namespace programtest;

using DesktopSheetPages = ProgramTest;

TEST_F(DesktopSheetPages, ControlTabTurnsTheOptionsToTheirNextPage) {
  // The reading bar's Menu key and its "Options..." item on the default
  // screen with the built-in font.
  const std::string input = "settle\ntap 75 307\nsettle\ntap 50 230\nsettle\nstate " + WorkPath("general.txt") +
                            "\nkey control+tab\nsettle\nstate " + WorkPath("next.txt") + "\nquit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  const std::string field = "Clicking on page turns pages";
  const std::string general = WindowLine(ReadWorkFile("general.txt"), "title", field);
  ASSERT_NE(general.find("visible=1"), std::string::npos) << "the Options did not open on General: " << general;
  const std::string next = WindowLine(ReadWorkFile("next.txt"), "title", field);
  EXPECT_NE(next.find("visible=0"), std::string::npos) << "still on General: " << next;
}

}  // namespace desktop_sheet_pages_test
