// What follows the options sheet, whichever screen opened it: the library's
// Menu > "Options..." runs the same sheet with the same after-steps as the
// reading view's, so a full-screen preference turned on or off there is
// taken at once; the library stays shown, and the reading view's bar stays
// hidden under it (only the library's bar, whose left key reads "Read").
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace options_after_sheet_test {

namespace {

using namespace programtest;

// Where the default 240x320 screen shows them with the built-in font.
const std::string kLibraryMenuKey = "tap 60 307\n";
const std::string kOptionsItem = "tap 50 199\n";
// The Display tab lies past the strip's end: its right arrow shows it.
const std::string kDisplayTab = "tap 232 284\nsettle\ntap 140 284\n";
const std::string kFullScreenBox = "tap 16 121\n";

}  // namespace

using OptionsAfterSheet = ProgramTest;

TEST_F(OptionsAfterSheet, FullScreenChosenFromTheLibraryIsTakenAtOnce) {
  // On, then off again: the sheet opens again on the page it was left on.
  const std::string input = "settle\nstate " + WorkPath("before.txt") + "\n" + kLibraryMenuKey + "settle\n" +
                            kOptionsItem + "settle\n" + kDisplayTab + "settle\n" + kFullScreenBox +
                            "settle\nkey return\nsettle\nstate " + WorkPath("full.txt") + "\n" + kLibraryMenuKey +
                            "settle\n" + kOptionsItem + "settle\n" + kFullScreenBox + "settle\nkey return\nsettle\n" +
                            "state " + WorkPath("normal.txt") + "\nquit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({}, input, &output), 0) << output;
  const std::string before = ReadWorkFile("before.txt");
  const std::string full = ReadWorkFile("full.txt");
  const std::string normal = ReadWorkFile("normal.txt");
  EXPECT_NE(WindowLine(before, "class", "Corvelline Reader").find("rect=0,26,240,320"), std::string::npos)
      << "below the title bar at first:\n" << before;
  EXPECT_NE(WindowLine(full, "class", "Corvelline Reader").find("rect=0,0,240,320"), std::string::npos)
      << "the whole screen once the sheet closed:\n" << full;
  EXPECT_NE(WindowLine(normal, "class", "Corvelline Reader").find("rect=0,26,240,320"), std::string::npos)
      << "below the title bar again:\n" << normal;
  for (const std::string* state : {&before, &full, &normal}) {
    const std::string list = WindowLine(*state, "class", "SysListView32");
    EXPECT_NE(list.find("visible=1"), std::string::npos) << "the library is shown:\n" << *state;
    EXPECT_NE(list.find("rows=1"), std::string::npos) << list;
    EXPECT_EQ(ShownLeftKeys(*state), std::vector<std::string>{"Read"}) << "only the library's bar:\n" << *state;
  }
}

}  // namespace options_after_sheet_test
