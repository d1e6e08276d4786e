// Enter typed into the Find bar's search text starts the search, as a tap on
// "Find next" does: the page moves to the match, the same page the button
// shows. Caught: the edit took Enter and ignored it, so a search from the
// keyboard alone never ran.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/files.h"
#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace find_by_enter_program_test {

namespace {

using namespace programtest;
using namespace findbartaps;

std::string FindFrost(const std::string& start, const std::string& name) {
  return "settle\n" + kMenu + "settle\n" + kMenuFind + "settle\ntype frost\nsettle\n" + ShotLine("typed.png") +
         start + "settle\n" + ShotLine(name) + "quit\n";
}

}  // namespace

using FindByEnterProgram = ProgramTest;

TEST_F(FindByEnterProgram, EnterInTheSearchTextFindsAsTheButtonDoes) {
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, FindFrost(kFindWithPanel, "by-button.png"), &output), 0) << output;
  const testpng::Picture byButton = Shot("by-button.png");
  // The second run starts on the book's first page too, not where the first
  // one left it.
  devtest::UseFreshDeviceRoot();
  ASSERT_TRUE(PrepareRoot());
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, FindFrost("key return\n", "by-enter.png"), &output), 0) << output;
  const testpng::Picture typed = Shot("typed.png");
  const testpng::Picture byEnter = Shot("by-enter.png");
  ASSERT_EQ(byEnter.width, 240) << output;
  ASSERT_GT(DifferingPixels(typed, byButton, kPageTop, kPageBottom), 2000) << "the button found nothing";
  EXPECT_EQ(DifferingPixels(byButton, byEnter, kPageTop, kPageBottom), 0) << "Enter did not search as the button does";
}

}  // namespace find_by_enter_program_test
