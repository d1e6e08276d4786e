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

// The state dump's line of the first window of class `windowClass`.
std::string WindowLine(const std::string& state, const std::string& windowClass) {
  const size_t at = state.find("class=\"" + windowClass + "\"");
  if (at == std::string::npos) return "";
  const size_t start = state.rfind('\n', at) + 1;
  return state.substr(start, state.find('\n', at) - start);
}

// The texts of the left soft keys (40167) of every menu bar that shows.
std::vector<std::string> ShownLeftKeys(const std::string& state) {
  std::istringstream lines(state);
  std::vector<std::string> shownBars, keys;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind, handle;
    words >> kind >> handle;
    if (kind == "window" && line.find("class=\"ToolbarWindow32\"") != std::string::npos &&
        line.find("visible=1") != std::string::npos) {
      shownBars.push_back(handle);
    } else if (kind == "button" && line.find(" id=40167 ") != std::string::npos) {
      bool shown = false;
      for (const std::string& bar : shownBars) shown = shown || bar == handle;
      const size_t text = line.find("text=\"");
      if (shown && text != std::string::npos) keys.push_back(line.substr(text + 6, line.size() - text - 7));
    }
  }
  return keys;
}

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
  EXPECT_NE(WindowLine(before, "Corvelline Reader").find("rect=0,26,240,320"), std::string::npos)
      << "below the title bar at first:\n" << before;
  EXPECT_NE(WindowLine(full, "Corvelline Reader").find("rect=0,0,240,320"), std::string::npos)
      << "the whole screen once the sheet closed:\n" << full;
  EXPECT_NE(WindowLine(normal, "Corvelline Reader").find("rect=0,26,240,320"), std::string::npos)
      << "below the title bar again:\n" << normal;
  for (const std::string* state : {&before, &full, &normal}) {
    const std::string list = WindowLine(*state, "SysListView32");
    EXPECT_NE(list.find("visible=1"), std::string::npos) << "the library is shown:\n" << *state;
    EXPECT_NE(list.find("rows=1"), std::string::npos) << list;
    EXPECT_EQ(ShownLeftKeys(*state), std::vector<std::string>{"Read"}) << "only the library's bar:\n" << *state;
  }
}

}  // namespace options_after_sheet_test
