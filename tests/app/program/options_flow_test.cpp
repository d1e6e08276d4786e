// The options sheet in the whole program, on a root made by deviceprep:
// from the library's Menu > "Options..." and from the reading view's Menu >
// "Options...", the Display tab, a margin from the drop-down, Return for
// OK. The settings file's "GPAR" then holds that step of the default side
// margin, and half of it at the top and bottom.
#include <gtest/gtest.h>

#include <string>

#include "foundation/encoded_string/encoded_string.h"
#include "storage/settings/global_settings_file.h"
#include "tests/app/program/program_runner.h"

namespace {

using namespace programtest;

std::string ShotLine(const std::string& name) { return "shot " + WorkPath(name) + "\n"; }

struct Margins {
  uint32_t side = 0xFFFFFFFFu;
  uint32_t topBottom = 0xFFFFFFFFu;
};

Margins SavedMargins() {
  Margins margins;
  GlobalSettingsFile settings;
  EncodedString path;
  path.FromWide(u"\\Windows\\QVR_global_configuration.qvr");
  path.SelectAll();
  if (settings.OpenOrCreate(path, true) != RecordResult::kOk) return margins;
  uint8_t byte29 = 0, byte30 = 0;
  uint32_t word60 = 0, word80 = 0, word84 = 0, word88 = 0;
  if (settings.GetLayoutGroup(&byte29, &byte30, &margins.side, &margins.topBottom, &word60, &word80, &word84,
                              &word88) != RecordResult::kOk) {
    return Margins{};
  }
  return margins;
}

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

TEST(OptionsProgram, TheLibrarysOptionsSheetWritesTheDisplayMarginsOnOk) {
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  std::string output;
  // A first run saves the defaults.
  ASSERT_EQ(RunToEnd({}, "wait 300\nquit\n", &output), 0) << output;
  const Margins before = SavedMargins();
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
  const Margins margins = SavedMargins();
  EXPECT_EQ(margins.side, 2 * before.side);
  EXPECT_EQ(margins.topBottom, margins.side / 2);
}

TEST(OptionsProgram, TheReadingViewsOptionsSheetWritesTheDisplayMarginsOnOk) {
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, "wait 300\nquit\n", &output), 0) << output;
  const Margins before = SavedMargins();
  ASSERT_NE(before.side, 0xFFFFFFFFu) << output;

  const std::string input = "wait 300\n" + ShotLine("book.png") + kReadingMenuKey + "wait 300\n" +
                            kReadingOptionsItem + "wait 500\n" + kDisplayTab + "wait 300\n" + kMarginsBox +
                            "wait 300\n" + kLarge + "wait 300\nkey return\nwait 500\n" + ShotLine("after.png") +
                            "quit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const Margins margins = SavedMargins();
  EXPECT_EQ(margins.side, 4 * before.side / 3) << "\"Large\" is four thirds of the default";
  EXPECT_EQ(margins.topBottom, margins.side / 2);
  EXPECT_GT(DifferingPixels(Shot("book.png"), Shot("after.png"), kPageTop, kPageBottom), 0)
      << "the page is laid out with the new margins";
}
