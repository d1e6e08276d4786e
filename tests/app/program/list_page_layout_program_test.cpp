// The library page keeps its layout when a sheet over it closes: the Options
// sheet applies the preferences' font to the page again, and a font given to
// the header or the status bar moves those controls to their parent's edge
// (as the device's controls do). The page must lay them out again, or the
// status bar ends under the soft-key bar, out of sight and out of reach.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_runner.h"

namespace {

using namespace programtest;

struct SheetCase {
  const char* name;
  const char* close;  // the input that closes the sheet
};

// Where the default 240 x 320 screen shows them with the built-in font.
const std::string kLibraryMenuKey = "tap 60 307\n";
const std::string kOptionsItem = "tap 50 199\n";

class LibraryLayoutAfterSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(LibraryLayoutAfterSheet, TheHeaderAndStatusBarStayWhereTheyWere) {
  const SheetCase& c = GetParam();
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  const std::string input = "settle\nstate " + WorkPath("before.txt") + "\n" + kLibraryMenuKey + "settle\n" +
                            kOptionsItem + "settle\n" + c.close + "settle\nstate " + WorkPath("after.txt") +
                            "\nquit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({}, input, &output), 0) << output;
  const crawler::State before = crawler::ParseState(ReadWorkFile("before.txt"));
  const crawler::State after = crawler::ParseState(ReadWorkFile("after.txt"));
  ASSERT_TRUE(before.read && after.read) << output;
  ASSERT_EQ(after.modal, 0) << "the sheet is still open\n" << crawler::Describe(after);
  const std::string laid = crawler::LaidOut(before);
  ASSERT_NE(laid.find("msctls_statusbar32"), std::string::npos) << laid;
  EXPECT_EQ(laid.find("(covered)"), std::string::npos) << laid;
  EXPECT_EQ(crawler::LaidOut(after), laid);
}

INSTANTIATE_TEST_SUITE_P(Sheets, LibraryLayoutAfterSheet,
                         ::testing::Values(SheetCase{"DoneButton", "tap 219 12\n"},
                                           SheetCase{"Escape", "key escape\n"}),
                         [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

}  // namespace
