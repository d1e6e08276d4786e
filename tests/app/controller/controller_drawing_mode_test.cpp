// Drawing mode: entering hides the reading bar and shows the drawing bar
// bound to the editor with the shell's Done button; leaving undoes it, the
// reading bar staying hidden when full screen is preferred. The view's
// link forwards both.
#include <gtest/gtest.h>

#include "app/controller/controller_view_link.h"
#include "browser/host/page_services.h"
#include "platform/testing/shell.h"
#include "tests/app/frame_fixture.h"

using apptest::FrameFixture;

namespace {

class ControllerDrawingModeTest : public FrameFixture {};

// An editor that is nothing more than an address for the bar's binding.
class BoundEditor : public ViewSketchEditor {
 public:
  bool HasDrawing() override { return true; }
  void SetDrawingKey(uint32_t, uint32_t, BookParameterFile*) override {}
  bool GetDrawingBounds(Rect*) override { return false; }
  void ClearDrawing(bool) override {}
  bool LoadDrawing() override { return false; }
  bool SelectMark(uint32_t) override { return false; }
  int32_t FindMarkForSelection(int32_t) override { return -1; }
};

int LastDoneButton() {
  const auto calls = devtest::ShellCallsTo("SHDoneButton");
  return calls.empty() ? 0 : calls.back().args.at(0);
}

}  // namespace

TEST_F(ControllerDrawingModeTest, EnteringAndLeavingSwapTheBarsAndTheDoneButton) {
  BoundEditor editor;
  ControllerViewLink link(controller.get(), nullptr);
  ViewApplication* application = &link;
  ASSERT_TRUE(controller->readingBar().shown());
  devtest::ClearShellCalls();

  application->EnterDrawingMode(&editor);
  EXPECT_TRUE(controller->drawingBar().shown());
  EXPECT_EQ(testbuild::Recorded(controller->drawingBar()).editor(), &editor);
  EXPECT_FALSE(controller->readingBar().shown());
  EXPECT_EQ(LastDoneButton(), 1);  // SHDB_SHOW

  application->LeaveDrawingMode(&editor);
  EXPECT_FALSE(controller->drawingBar().shown());
  EXPECT_TRUE(controller->readingBar().shown());
  EXPECT_EQ(LastDoneButton(), 2);  // SHDB_HIDE
}

TEST_F(ControllerDrawingModeTest, FullScreenIsLeftForTheDrawingAndTheReadingBarStaysAwayAfter) {
  BoundEditor editor;
  controller->ToggleFullScreen(true, true);
  ASSERT_TRUE(controller->IsFullScreen());
  controller->EnterDrawingMode(&editor);
  EXPECT_FALSE(controller->IsFullScreen());
  // Left without storing: the preference still asks for full screen.
  EXPECT_EQ(preferences.fullScreen, 1);
  EXPECT_TRUE(controller->drawingBar().shown());
  controller->LeaveDrawingMode(&editor);
  EXPECT_FALSE(controller->readingBar().shown());
  EXPECT_FALSE(controller->drawingBar().shown());
}
