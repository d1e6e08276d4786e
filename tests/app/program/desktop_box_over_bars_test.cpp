// A message box raised while the Find bar is docked lies over the bar, and
// a tap on its OK answers it: on the turned screen, where the box stands in
// the bar's rows from the start, and upright when the input panel is shown
// while the box is up and the bar docks again above the panel. Caught: the
// bar, kept in the topmost band and raised by each docking, covered the box
// and its buttons ("Search string was not found" with no OK to tap).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_box_over_bars_test {

using namespace programtest;

struct BoxCase {
  const char* name;
  std::string toFindBar;       // input that opens the Find bar
  std::string whileBoxIsUp;    // input given while the box waits
  std::string tapOk;           // the box's OK where it shows
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class DesktopBoxOverBars : public ProgramTestWithParam<BoxCase> {};

TEST_P(DesktopBoxOverBars, ATapOnTheBoxsOkAnswersIt) {
  const BoxCase& c = GetParam();
  const std::string input = "settle\n" + c.toFindBar + "type zzqq\nkey return\nsettle\n" + c.whileBoxIsUp +
                            "state " + WorkPath("box.txt") + "\n" + c.tapOk + "settle\nstate " +
                            WorkPath("answered.txt") + "\nquit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  const std::string box = WindowLine(ReadWorkFile("box.txt"), "class", "TessalynMessageBox");
  ASSERT_NE(box.find("title=\"Search results\""), std::string::npos) << "no box came up: " << box;
  EXPECT_EQ(WindowLine(ReadWorkFile("answered.txt"), "class", "TessalynMessageBox"), "")
      << "the tap on OK did not reach the box";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DesktopBoxOverBars,
    ::testing::Values(
        // '#' turns the screen; the bar's Menu key and its "Find..." item.
        BoxCase{"Turned", "type #\nsettle\ntap 75 225\nsettle\ntap 40 125\nsettle\n", "", "tap 160 135\n"},
        // The input panel's button on the menu bar.
        BoxCase{"UprightWithInputPanel", "tap 75 307\nsettle\ntap 50 205\nsettle\n", "tap 228 308\nsettle\n",
                "tap 120 176\n"}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace desktop_box_over_bars_test
