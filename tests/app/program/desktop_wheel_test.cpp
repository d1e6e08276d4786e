// The mouse wheel scrolls the library's list three rows a notch and leaves
// the selection where it is: turned away from the user the list shows
// earlier rows, turned back it shows the same screen again. Caught: the
// wheel reached no window.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_wheel_test {

using namespace programtest;

using DesktopWheel = ProgramTest;

TEST_F(DesktopWheel, TheWheelScrollsTheLibraryListAndKeepsTheSelection) {
  // Twenty text books before the sample by name: the library opens (F1
  // from the book) with the sample's row selected at the list's end.
  for (int i = 10; i < 30; ++i)
    std::ofstream(HostPath("\\eBooks\\book " + std::to_string(i) + ".txt")) << "Book " << i << "\n";
  const std::string input = "settle\nkey f1\nsettle\n" + ShotLine("end.png") + "wheel 1\nsettle\n" +
                            ShotLine("up.png") + "wheel -1\nsettle\n" + ShotLine("back.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  const testpng::Picture end = Shot("end.png"), up = Shot("up.png"), back = Shot("back.png");
  EXPECT_GT(DifferingPixels(end, up), 0) << "the wheel did not scroll the list";
  EXPECT_EQ(DifferingPixels(end, back), 0) << "turned back, the list is not as it was";
}

}  // namespace desktop_wheel_test
