// The Options sheet's line spacing in the whole program: a book of prose
// is laid out with "Single" (a fresh settings file), then the Display page
// sets "Double", "2.5 lines" and "Triple" in turn. Each choice spreads the
// lines further apart: the preference keeps the leading itself (0, 1, 2, 3,
// 4, 6 or 8 quarters of the font height), which the view once read as an
// index into that list, so "Triple" (8) was laid out as "Single" and
// "2.5 lines" (6) as "Triple".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace display_line_spacing_test {

namespace {

using namespace programtest;

// The default screen with the built-in font (from a `state` dump of this
// flow): the reading Menu's "Options...", the Display tab (past the strip's
// end, shown by its right arrow; the sheet reopens at it), the line-spacing
// box and the sheet's OK.
const std::string kOpenOptions = "tap 60 307\nsettle\ntap 40 230\nsettle\n";
const std::string kDisplayTab = "tap 232 284\nsettle\ntap 140 284\nsettle\n";
const std::string kSpacingBox = "tap 170 60\nsettle\n";
const std::string kOk = "tap 218 12\nsettle\n";
// The rows of the box's drop-down list.
const std::string kDouble = "tap 150 136\nsettle\n";
const std::string kTwoAndAHalf = "tap 150 151\nsettle\n";
const std::string kTriple = "tap 150 166\nsettle\n";

// The smallest distance between the tops of two consecutive lines of ink
// on the page (two lines of one paragraph); 0 when fewer than two show.
int LinePitch(const testpng::Picture& shot) {
  std::vector<int> tops;
  bool inLine = false;
  for (int y = kPageTop; y < kPageBottom - kPositionBarHeight - 2; ++y) {
    const bool ink = InkPixels(shot, y, y + 1) > 0;
    if (ink && !inLine) tops.push_back(y);
    inLine = ink;
  }
  int pitch = 0;
  for (size_t i = 1; i < tops.size(); ++i) {
    const int gap = tops[i] - tops[i - 1];
    if (pitch == 0 || gap < pitch) pitch = gap;
  }
  return pitch;
}

}  // namespace

using DisplayLineSpacing = ProgramTest;

TEST_F(DisplayLineSpacing, EachLongerSpacingSpreadsTheLinesFurther) {
  WriteCorvBook("\\eBooks\\prose.corv", ProseHtml("Prose", 20));
  const std::string input = "settle\n" + ShotLine("single.png") + kOpenOptions + kDisplayTab + kSpacingBox + kDouble +
                            kOk + ShotLine("double.png") + kOpenOptions + kSpacingBox + kTwoAndAHalf + kOk +
                            ShotLine("two-and-a-half.png") + kOpenOptions + kSpacingBox + kTriple + kOk +
                            ShotLine("triple.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\prose.corv"}, input));
  const int single = LinePitch(Shot("single.png"));
  const int twice = LinePitch(Shot("double.png"));
  const int twoAndAHalf = LinePitch(Shot("two-and-a-half.png"));
  const int triple = LinePitch(Shot("triple.png"));
  ASSERT_GT(single, 0);
  // A line is the font's height and the leading: a quarter of the height
  // for each step of the stored value.
  EXPECT_GT(twice, single) << "Double";
  EXPECT_GT(twoAndAHalf, twice) << "2.5 lines";
  EXPECT_GT(triple, twoAndAHalf) << "Triple";
  EXPECT_GE(triple, 2 * single) << "Triple";
}

}  // namespace display_line_spacing_test
