// Modal loops that wait for their answer (the program's, hooks or not) and
// EndModalLoops, which ends every running loop and every later one at once
// (the main window closing with a message box up).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/dialogs/message_box.h"
#include "platform/input/virtual_keys.h"
#include "platform/modals/modal_loop.h"
#include "platform/testing/reset.h"
#include "platform/testing/ui.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/windows.h"

namespace {

constexpr UINT kEndModals = WM_USER + 40;
int g_depthSeen = -1;

LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kEndModals) {
    g_depthSeen = ModalLoopDepth();
    EndModalLoops();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class ModalWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    devtest::ResetDevice();
    devtest::SetModalsEndWhenIdle(false);
    WNDCLASSW wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = u"WaitOwner";
    ASSERT_NE(RegisterClassW(&wc), 0);
    owner = CreateWindowExW(0, u"WaitOwner", u"Owner", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
  }
  void TearDown() override {
    if (helper.joinable()) helper.join();
    if (IsWindow(owner)) DestroyWindow(owner);
    devtest::ResetDevice();
  }
  // Enter for the box, from another thread after a real pause: a loop
  // that ends when idle has answered No long before.
  void PressEnterLater(std::chrono::milliseconds pause) {
    helper = std::thread([pause] {
      std::this_thread::sleep_for(pause);
      HWND box = FindWindowW(u"TessalynMessageBox", nullptr);
      if (box != nullptr) PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
    });
  }
  HWND owner = nullptr;
  std::thread helper;
};

TEST_F(ModalWaitTest, ABoxOfTheProgramWaitsForItsAnswer) {
  PressEnterLater(std::chrono::milliseconds(100));
  EXPECT_EQ(MessageBoxW(owner, u"Go on?", u"Question", MB_YESNO), IDYES);
  EXPECT_EQ(ModalLoopDepth(), 0);
}

TEST_F(ModalWaitTest, EndingTheLoopsAnswersCancelNowAndForEveryLaterBox) {
  devtest::ScriptNextModal(devtest::ModalKind::MessageBox,
                           [this](const devtest::ModalView&) { PostMessageW(owner, kEndModals, 0, 0); });
  // Should the loop not end, the Enter pressed later answers Yes.
  PressEnterLater(std::chrono::milliseconds(1500));
  EXPECT_EQ(MessageBoxW(owner, u"Go on?", u"Question", MB_YESNO), IDNO);
  EXPECT_EQ(g_depthSeen, 1);
  EXPECT_TRUE(ModalLoopsEnding());
  EXPECT_EQ(MessageBoxW(owner, u"And now?", u"Question", MB_YESNO), IDNO) << "a later box ends at once";
  EXPECT_EQ(ModalLoopDepth(), 0);
  ResumeModalLoops();
  EXPECT_FALSE(ModalLoopsEnding());
}

}  // namespace
