// The reader as a whole, with a book picture: the real program, headless at
// 240x320 on a root prepared by deviceprep, shows a book whose picture is
// wider than the page (so the line shrinks it); a tap on the picture opens
// its image view at 100 % (compared with a committed golden), and a drag
// pans the picture by twice the drag. The picture is made by Debian's
// image converter from a PPM of diagonal colour bands, so that every shift
// shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/media_picture_shift.h"
#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

using PictureProgram = ProgramTest;

TEST_F(PictureProgram, ATapOnAShrunkPictureShowsItWholeAndADragPansItByTwiceTheDrag) {
  WritePictureBook("\\eBooks\\valley.corv");
  const std::string input = ShotLine("page.png") +
                            "tap 120 120\n"
                            "settle\n" +
                            ShotLine("picture.png") +
                            "drag 150 200 130 190 4\n"
                            "settle\n" +
                            ShotLine("dragged.png") + "quit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\valley.corv"}, input, &output), 0) << output;
  const testpng::Picture page = Shot("page.png");
  const testpng::Picture picture = Shot("picture.png");
  const testpng::Picture dragged = Shot("dragged.png");
  ASSERT_EQ(picture.width, 240);
  // The page shows the picture shrunk; the tap shows it at 100 %: another
  // screen, the picture's top-left corner at the view's.
  EXPECT_GT(DifferingPixels(page, picture, kPageTop, kPageBottom), 10000);
  ExpectGolden("picture.png", "picture_view_240x320.png");
  // The drag of (-20, -10) moved the picture by (-40, -20).
  const int left = 0, top = kPageTop + 4, right = 240, bottom = kPageBottom - kPositionBarHeight - 4;
  EXPECT_GT(DifferingPixels(picture, dragged, top, bottom), 10000);
  EXPECT_EQ(ShiftedDifferences(picture, dragged, -40, -20, left, top, right, bottom), 0);
  EXPECT_GT(ShiftedDifferences(picture, dragged, -20, -10, left, top, right, bottom), 1000);
}

}  // namespace
