// The options sheet in the whole program, on a root made by deviceprep:
// from the library's Menu > "Options..." and from the reading view's Menu >
// "Options...", the Display tab, a margin from the drop-down, Return for
// OK. The settings file's "GPAR" then holds that step of the default side
// margin, and half of it at the top and bottom.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace options_flow_test {

namespace {

using namespace programtest;

// Where the default screen shows them with the built-in font.
const std::string kLibraryMenuKey = "tap 60 307\n";
const std::string kOptionsItem = "tap 50 199\n";
// The Display tab lies past the strip's end: its right arrow shows it.
const std::string kDisplayTab = "tap 232 284\nsettle\ntap 140 284\n";
const std::string kMarginsBox = "tap 170 38\n";
const std::string kLarge = "tap 170 115\n";
const std::string kExtraLarge = "tap 170 145\n";
const std::string kReadingMenuKey = "tap 60 307\n";
const std::string kReadingOptionsItem = "tap 40 230\n";
constexpr char kSample[] = "\\eBooks\\sample.corv";

}  // namespace

using OptionsProgram = ProgramTest;

TEST_F(OptionsProgram, TheLibrarysOptionsSheetWritesTheDisplayMarginsOnOk) {
  std::string output;
  // A first run saves the defaults.
  ASSERT_EQ(RunToEnd({}, "settle\nquit\n", &output), 0) << output;
  const StoredMargins before = SavedMargins();
  ASSERT_NE(before.side, 0xFFFFFFFFu) << output;
  ASSERT_GT(before.side, 0u);

  const std::string input = "settle\n" + kLibraryMenuKey + "settle\n" + kOptionsItem + "settle\n" +
                            ShotLine("general.png") + kDisplayTab + "settle\n" + kMarginsBox + "settle\n" +
                            kExtraLarge + ShotLine("display.png") + "key return\nsettle\n" +
                            ShotLine("after.png") + "quit\n";
  ASSERT_EQ(RunToEnd({}, input, &output), 0) << output;
  const testpng::Picture general = Shot("general.png");
  const testpng::Picture display = Shot("display.png");
  const testpng::Picture after = Shot("after.png");
  ASSERT_EQ(general.width, 240) << output;
  EXPECT_GT(DifferingPixels(general, display, kPageTop, kPageBottom), 200) << "the Display page shows";
  EXPECT_GT(DifferingPixels(display, after, kPageTop, kPageBottom), 200) << "the sheet closed";
  const StoredMargins margins = SavedMargins();
  EXPECT_EQ(margins.side, 2 * before.side);
  EXPECT_EQ(margins.topBottom, margins.side / 2);
}

TEST_F(OptionsProgram, TheReadingViewsOptionsSheetWritesTheDisplayMarginsOnOk) {
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, "settle\nquit\n", &output), 0) << output;
  const StoredMargins before = SavedMargins();
  ASSERT_NE(before.side, 0xFFFFFFFFu) << output;

  const std::string input = ShotLine("book.png") + kReadingMenuKey + "settle\n" +
                            kReadingOptionsItem + "settle\n" + kDisplayTab + "settle\n" + kMarginsBox +
                            "settle\n" + kLarge + "settle\nkey return\n" + ShotLine("after.png") +
                            "quit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const StoredMargins margins = SavedMargins();
  EXPECT_EQ(margins.side, 4 * before.side / 3) << "\"Large\" is four thirds of the default";
  EXPECT_EQ(margins.topBottom, margins.side / 2);
  EXPECT_GT(DifferingPixels(Shot("book.png"), Shot("after.png"), kPageTop, kPageBottom), 0)
      << "the page is laid out with the new margins";
}

}  // namespace options_flow_test
