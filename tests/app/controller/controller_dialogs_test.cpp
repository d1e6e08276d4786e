// The controller's dialogs and sheets over recording screens: what runs for
// each command, full screen left and taken again around the sheets, the
// bars afterwards, the note dialog's kinds; and the display's orientation.
#include <gtest/gtest.h>

#include "foundation/system/late_bound_apis.h"
#include "foundation/system/platform_detection.h"
#include "foundation/system/platform_detection_testing.h"
#include "platform/menus/menus.h"
#include "platform/shell/display_settings.h"
#include "platform/testing/shell.h"
#include "tests/app/frame_fixture.h"

using apptest::FrameFixture;

namespace {

class ControllerDialogsTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    LateBoundApis::Instance().Load();
    devtest::ResetRotationFailed();
  }
  void TearDown() override {
    devtest::ResetRotationFailed();
    FrameFixture::TearDown();
  }
  std::string LastDialog() { return screens().LastRun().screen; }
};

}  // namespace

TEST_F(ControllerDialogsTest, EachCommandRunsItsDialog) {
  const struct {
    uint32_t command;
    const char* dialog;
  } cases[] = {{4, "find"},  {113, "find again"}, {6, "options"}, {7, "about"},
               {20, "go to page"}, {119, "volume"}, {1, "properties"}};
  view.path = u"\\eBooks\\book.corv";
  for (const auto& c : cases) {
    const uint32_t before = screens().RunCount();
    controller->ExecuteCommand(static_cast<CommandId>(c.command), false);
    // 113 shows the find dialog again (the command hid it) and searches.
    ASSERT_EQ(screens().RunCount(), before + (c.command == 113 ? 2 : 1)) << c.command;
    EXPECT_EQ(LastDialog(), c.dialog) << c.command;
  }
  // Properties without a book path: nothing runs.
  view.path.clear();
  const uint32_t before = screens().RunCount();
  controller->ExecuteCommand(CommandId::kProperties, false);
  EXPECT_EQ(screens().RunCount(), before);
}

TEST_F(ControllerDialogsTest, TheFindDialogIsReportedWhileShownAndHiddenByTransientDismissal) {
  EXPECT_FALSE(controller->HasFindDialog());
  controller->FindNext();  // none yet: made and shown, no search
  EXPECT_EQ(screens().LastRun().screen, "find");
  EXPECT_TRUE(controller->HasFindDialog());
  controller->DismissTransientUi(true);  // spared
  EXPECT_TRUE(controller->HasFindDialog());
  controller->DismissTransientUi(false);
  EXPECT_FALSE(controller->HasFindDialog());
  EXPECT_TRUE(screens().HasFind()) << "hidden, not deleted";
  // A menu opening on the main window dismisses it too.
  controller->OpenFindDialog();
  ASSERT_TRUE(controller->HasFindDialog());
  HMENU menu = CreatePopupMenu();
  SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  DestroyMenu(menu);
  EXPECT_FALSE(controller->HasFindDialog());
}

TEST_F(ControllerDialogsTest, FindFollowsTheBooksOwnSearchPageWhenItHasOne) {
  view.hasDocument = true;
  view.guideFollows = true;
  const uint32_t refreshes = testbuild::Recorded(controller->readingBar()).refreshes();
  controller->ExecuteCommand(CommandId::kFind, false);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"guide find"}));
  EXPECT_EQ(screens().RunCount(), 0u);
  EXPECT_EQ(testbuild::Recorded(controller->readingBar()).refreshes(), refreshes);
  view.guideFollows = false;
  controller->ExecuteCommand(CommandId::kFind, false);
  EXPECT_EQ(screens().RunCount(), 1u);
  EXPECT_EQ(testbuild::Recorded(controller->readingBar()).refreshes(), refreshes + 1);
}

TEST_F(ControllerDialogsTest, SheetsLeaveFullScreenAndTheOptionsSheetTakesThePreferenceAgain) {
  controller->ToggleFullScreen(true, true);
  ASSERT_TRUE(controller->IsFullScreen());
  EXPECT_FALSE(controller->ShowOptions());  // cancelled
  EXPECT_TRUE(controller->IsFullScreen());  // the preference's state again
  EXPECT_FALSE(controller->readingBar().shown());

  EXPECT_FALSE(controller->ShowAbout());
  EXPECT_FALSE(controller->IsFullScreen());  // left for the sheet
  EXPECT_EQ(preferences.fullScreen, 1);

  // The go-to-page and volume dialogs keep the screen as it is.
  controller->ToggleFullScreen(false, true);
  ASSERT_TRUE(controller->IsFullScreen());
  controller->ShowGoToPage();
  controller->ShowVolume();
  EXPECT_TRUE(controller->IsFullScreen());
  controller->ToggleFullScreen(true, true);
  ASSERT_EQ(preferences.fullScreen, 0);

  // In view mode 6 the audio bar comes back after a sheet.
  view.viewMode = 6;
  controller->ShowAbout();
  EXPECT_TRUE(controller->audioBar().shown());
  EXPECT_FALSE(controller->readingBar().shown());
  view.viewMode = 1;
  controller->audioBar().Show(false);
  controller->ShowAbout();
  EXPECT_TRUE(controller->readingBar().shown());
}

TEST_F(ControllerDialogsTest, TheNoteDialogTakesTheMarkKindAndNeedsAView) {
  SharedWideString text;
  for (uint32_t kind : {2u, 4u, 16u, 32u, 0x8000u}) {
    EXPECT_FALSE(controller->AskText(kind, &text, -1));
    EXPECT_EQ(screens().LastRun().screen, "note");
    EXPECT_EQ(screens().LastRun().parameter, kind);
  }
  EXPECT_TRUE(controller->readingBar().shown());
  controller->SetDocumentView(nullptr);
  const uint32_t before = screens().RunCount();
  EXPECT_FALSE(controller->AskText(2, &text, -1));
  EXPECT_EQ(screens().RunCount(), before);
}

TEST_F(ControllerDialogsTest, RotationSetsTheDisplayAndClearsTheStoredOrientation) {
  ASSERT_TRUE(controller->CanRotateDisplay());
  preferences.orientation = 3;
  EXPECT_TRUE(controller->SetDisplayOrientation(2));
  EXPECT_EQ(devtest::DisplayOrientation(), DMDO_90);
  EXPECT_EQ(preferences.orientation, 0u);
  // The rotation order: 2 -> 3 -> 1 -> 0 -> 2.
  const int32_t order[] = {3, 1, 0, 2};
  for (int32_t expected : order) {
    EXPECT_TRUE(controller->RotateToNextOrientation());
    EXPECT_EQ(GetScreenOrientation(), expected);
  }
  // A display that refuses every orientation: false after four tries.
  devtest::FailDisplayChanges(DISP_CHANGE_FAILED);
  devtest::ClearShellCalls();
  EXPECT_FALSE(controller->RotateToNextOrientation());
  size_t changes = 0;  // the orientation read first is a query
  for (const auto& call : devtest::ShellCallsTo("ChangeDisplaySettingsEx"))
    if ((call.args.at(2) & CDS_TEST) == 0) ++changes;
  EXPECT_EQ(changes, 4u);
  devtest::FailDisplayChanges(0);
  EXPECT_FALSE(controller->CanRotateDisplay());
}
