// The Options sheet's font family in the whole program: the Fonts page's
// "Courier New" lays the open book out in the fixed-pitch face, and
// "Arial" again gives back the page as it was. The view laid the text out
// in the font table's first face whatever the reader chose, so the choice
// changed nothing on the page.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace options_font_family_test {

namespace {

using namespace programtest;

// The default screen with the built-in font (from a `state` dump of this
// flow): the reading Menu's "Options...", the Fonts tab (the sheet reopens
// at it), the family box, two rows of its drop-down list and the sheet's OK.
const std::string kOpenOptions = "tap 60 307\nsettle\ntap 40 230\nsettle\n";
const std::string kFontsTab = "tap 90 284\nsettle\n";
const std::string kFamilyBox = "tap 170 83\nsettle\n";
const std::string kArial = "tap 80 114\nsettle\n";
const std::string kCourierNew = "tap 80 189\nsettle\n";
const std::string kOk = "tap 218 12\nsettle\n";

}  // namespace

using OptionsFontFamily = ProgramTest;

TEST_F(OptionsFontFamily, TheChosenFamilyLaysTheBookOutInItsFace) {
  const std::string input = "settle\n" + ShotLine("arial.png") + kOpenOptions + kFontsTab + kFamilyBox + kCourierNew +
                            kOk + ShotLine("courier.png") + kOpenOptions + kFamilyBox + kArial + kOk +
                            ShotLine("again.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  const testpng::Picture arial = Shot("arial.png");
  ASSERT_EQ(arial.width, 240);
  EXPECT_GT(DifferingPixels(arial, Shot("courier.png"), kPageTop, kPageBottom), 1000)
      << "the page is laid out in the fixed-pitch face";
  EXPECT_EQ(DifferingPixels(arial, Shot("again.png"), kPageTop, kPageBottom), 0) << "Arial gives the page back";
}

}  // namespace options_font_family_test
