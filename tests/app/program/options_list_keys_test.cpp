// Enter and Escape in an open drop-down list of the Options sheet, in the
// whole program: they act on the list alone (Enter takes the highlighted
// row, Escape closes the list), as a combo box does; the sheet goes on with
// every change made so far and closes on its own Enter or Escape once no
// list is open.
#include <gtest/gtest.h>

#include <string>

#include "storage/settings/global_settings_file.h"
#include "tests/app/program/program_fixture.h"

namespace optionslistkeys {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
// The reading bar's Menu key and its "Options..." item; on the sheet's
// General page (the built-in font, 240x320): the "At startup, open:" list
// and the "Clicking on page turns pages" check box.
const std::string kOpenOptions = "settle\ntap 70 310\nsettle\ntap 45 230\nsettle\n";
const std::string kStartList = "tap 120 91\nsettle\n";
const std::string kTapTurnsPages = "tap 120 120\nsettle\n";

struct StartAndTap {
  uint8_t startWithLibrary = 0xFF;
  uint8_t tapTurnsPages = 0xFF;
};

StartAndTap Saved() {
  GlobalSettingsFile settings;
  EncodedString path;
  path.FromWide(u"\\Windows\\QVR_global_configuration.qvr");
  StartAndTap saved;
  if (settings.OpenOrCreate(path, true) != RecordResult::kOk) return saved;
  settings.GetBytes31And68(&saved.startWithLibrary, &saved.tapTurnsPages);
  settings.Close();
  return saved;
}

class OptionsListKeys : public ProgramTest {};

// Escape with the list open closes the list only: the sheet stays, and its
// Enter then keeps the check box changed before.
TEST_F(OptionsListKeys, EscapeInAnOpenListLeavesTheSheetWithItsChanges) {
  std::string output;
  // A first run writes the settings as they start.
  ASSERT_EQ(RunToEnd({kSample}, "settle\nquit\n", &output), 0) << output;
  const StartAndTap before = Saved();
  ASSERT_NE(before.tapTurnsPages, 0xFF) << "no settings after a run";
  ASSERT_EQ(RunToEnd({kSample}, kOpenOptions + kTapTurnsPages + ShotLine("sheet.png") + kStartList +
                                    ShotLine("dropped.png") + "key escape\nsettle\n" + ShotLine("closed-list.png") +
                                    "key return\nsettle\n" + ShotLine("after.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture sheet = Shot("sheet.png");
  ASSERT_EQ(sheet.width, 240) << output;
  const testpng::Picture dropped = Shot("dropped.png");
  const testpng::Picture closedList = Shot("closed-list.png");
  // The list hangs below its box; the sheet's title ("Options") stays in
  // the task bar while the sheet is up.
  EXPECT_GT(DifferingPixels(sheet, dropped, 99, kPageBottom), 200) << "the list did not drop down";
  EXPECT_GT(DifferingPixels(dropped, closedList, 99, kPageBottom), 200) << "Escape did not close the list";
  EXPECT_EQ(DifferingPixels(sheet, closedList, 0, kPageTop), 0) << "Escape closed the sheet with the list";
  EXPECT_GT(DifferingPixels(sheet, Shot("after.png"), 0, kPageTop), 100) << "the sheet's Enter did not close it";
  const StartAndTap after = Saved();
  EXPECT_NE(after.tapTurnsPages, before.tapTurnsPages) << "the check box's change was dropped";
  EXPECT_EQ(after.startWithLibrary, before.startWithLibrary);
}

// Enter with the list open takes the highlighted row and closes the list;
// the sheet stays until its own Enter, which stores the row.
TEST_F(OptionsListKeys, EnterInAnOpenListTakesTheRowAndLeavesTheSheet) {
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, kOpenOptions + ShotLine("sheet.png") + kStartList + "key down\nkey return\nsettle\n" +
                                    ShotLine("taken.png") + "key return\nsettle\nquit\n",
                     &output),
            0)
      << output;
  const testpng::Picture sheet = Shot("sheet.png");
  const testpng::Picture taken = Shot("taken.png");
  ASSERT_EQ(sheet.width, 240) << output;
  // Only the list's box changed its text ("Last book" to "Library").
  EXPECT_GT(DifferingPixels(sheet, taken, 83, 99), 20) << "the row was not taken";
  // (The focus moved from the first list to this one.)
  EXPECT_EQ(DifferingPixels(sheet, taken, 0, 44), 0) << "the sheet closed with the list";
  EXPECT_EQ(DifferingPixels(sheet, taken, 99, 0), 0) << "the sheet closed with the list";
  EXPECT_EQ(Saved().startWithLibrary, 1) << "the row taken was not stored by the sheet's Enter";
}

}  // namespace optionslistkeys
