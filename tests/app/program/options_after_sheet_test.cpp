// What follows the options sheet, whichever screen opened it: the library's
// Menu > "Options..." runs the same sheet with the same after-steps as the
// reading view's, so a full-screen preference turned on there is taken at
// once, and the library stays shown under it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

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

std::string ReadWorkFile(const std::string& name) {
  std::ifstream file(WorkPath(name));
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The state dump's line of the first window of class `windowClass`.
std::string WindowLine(const std::string& state, const std::string& windowClass) {
  const size_t at = state.find("class=\"" + windowClass + "\"");
  if (at == std::string::npos) return "";
  const size_t start = state.rfind('\n', at) + 1;
  return state.substr(start, state.find('\n', at) - start);
}

}  // namespace

using OptionsAfterSheet = ProgramTest;

TEST_F(OptionsAfterSheet, FullScreenChosenFromTheLibraryIsTakenAtOnce) {
  const std::string input = "settle\nstate " + WorkPath("before.txt") + "\n" + kLibraryMenuKey + "settle\n" +
                            kOptionsItem + "settle\n" + kDisplayTab + "settle\n" + kFullScreenBox +
                            "settle\nkey return\nsettle\nstate " + WorkPath("after.txt") + "\nquit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({}, input, &output), 0) << output;
  const std::string before = ReadWorkFile("before.txt");
  const std::string after = ReadWorkFile("after.txt");
  EXPECT_NE(WindowLine(before, "Corvelline Reader").find("rect=0,26,240,320"), std::string::npos)
      << "below the title bar at first:\n" << before;
  EXPECT_NE(WindowLine(after, "Corvelline Reader").find("rect=0,0,240,320"), std::string::npos)
      << "the whole screen once the sheet closed:\n" << after;
  const std::string list = WindowLine(after, "SysListView32");
  EXPECT_NE(list.find("visible=1"), std::string::npos) << "the library is still shown:\n" << after;
  EXPECT_NE(list.find("rows=1"), std::string::npos) << list;
}

}  // namespace options_after_sheet_test
