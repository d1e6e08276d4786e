// The options sheet in the whole program, on a root made by deviceprep:
// from the library's Menu > "Options..." and from the reading view's Menu >
// "Options...", the Display tab, a margin from the drop-down, Return for
// OK. The settings file's "GPAR" then holds that step of the default side
// margin, and half of it at the top and bottom.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// Where the default screen shows them with the built-in font.
const std::string kLibraryMenuKey = "tap 60 307\n";
const std::string kOptionsItem = "tap 50 199\n";
// The Display tab lies past the strip's end: its right arrow shows it.
const std::string kDisplayTab = "tap 232 284\nwait 100\ntap 140 284\n";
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
  ASSERT_EQ(RunToEnd({}, "wait 300\nquit\n", &output), 0) << output;
  const StoredMargins before = SavedMargins();
  ASSERT_NE(before.side, 0xFFFFFFFFu) << output;
  ASSERT_GT(before.side, 0u);

  const std::string input = "wait 300\n" + kLibraryMenuKey + "wait 300\n" + kOptionsItem + "wait 500\n" +
                            ShotLine("general.png") + kDisplayTab + "wait 300\n" + kMarginsBox + "wait 300\n" +
                            kExtraLarge + "wait 300\n" + ShotLine("display.png") + "key return\nwait 500\n" +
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
  ASSERT_EQ(RunToEnd({kSample}, "wait 300\nquit\n", &output), 0) << output;
  const StoredMargins before = SavedMargins();
  ASSERT_NE(before.side, 0xFFFFFFFFu) << output;

  const std::string input = "wait 300\n" + ShotLine("book.png") + kReadingMenuKey + "wait 300\n" +
                            kReadingOptionsItem + "wait 500\n" + kDisplayTab + "wait 300\n" + kMarginsBox +
                            "wait 300\n" + kLarge + "wait 300\nkey return\nwait 500\n" + ShotLine("after.png") +
                            "quit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const StoredMargins margins = SavedMargins();
  EXPECT_EQ(margins.side, 4 * before.side / 3) << "\"Large\" is four thirds of the default";
  EXPECT_EQ(margins.topBottom, margins.side / 2);
  EXPECT_GT(DifferingPixels(Shot("book.png"), Shot("after.png"), kPageTop, kPageBottom), 0)
      << "the page is laid out with the new margins";
}
