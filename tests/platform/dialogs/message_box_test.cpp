// Message boxes: buttons and answers by flags, keys and taps, the journal,
// the owner's activation and an unscripted box ending at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/controls/control_classes.h"
#include "platform/dialogs/message_box.h"
#include "platform/input/virtual_keys.h"
#include "platform/testing/input.h"
#include "platform/testing/profile.h"
#include "platform/testing/reset.h"
#include "platform/testing/ui.h"
#include "platform/testing/windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

using devtest::ModalKind;
using devtest::ModalView;

// Each test starts from a reset device with one visible 240x320 owner window, whose class leaves
// every message to DefWindowProcW; the boxes are opened over it.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    devtest::ResetDevice();
    InitCommonControls();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Owner";
    ASSERT_NE(RegisterClassW(&wc), 0);
    owner = CreateWindowExW(0, u"Owner", u"Owner", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    devtest::PumpMessages();
  }
  // The owner may already be destroyed, hence the IsWindow check; the device is reset again so the
  // next test starts from the same state SetUp gives it.
  void TearDown() override {
    if (IsWindow(owner)) DestroyWindow(owner);
    devtest::ResetDevice();
  }
  HWND owner = nullptr;
};

// Which buttons a box of the given flags shows, by the ids of its children.
std::vector<int> ButtonsOf(HWND box) {
  // Walks the box's direct children in z-order and collects every child's control id, not only the
  // buttons', so a text or icon child adds its id too; sorting makes the result independent of the
  // order the children were created in.
  std::vector<int> ids;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    ids.push_back(GetDlgCtrlID(child));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Each flag set opens a box twice, once answered with Enter and once with Escape. Each time the
// script records the box's children and posts the key to the focused window, as a real key press
// would arrive. For example, MB_YESNO | MB_DEFBUTTON2 answers IDNO to Enter, and a box without
// Cancel answers Escape with IDNO.
TEST_F(MessageBoxTest, EachKindShowsItsButtonsAndAnswersEnterAndEscape) {
  struct Case {
    UINT flags;
    std::vector<int> buttons;
    int enter;
    int escape;
  };
  const Case cases[] = {
      {MB_OK | MB_ICONINFORMATION, {IDOK}, IDOK, IDOK},
      {MB_OKCANCEL | MB_ICONWARNING, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, IDNO},
      {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, IDNO},
      {MB_YESNOCANCEL | MB_ICONERROR, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, IDNO, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
      std::vector<int> seen;
      devtest::ScriptNextModal(ModalKind::MessageBox, [&](const ModalView& view) {
        seen = ButtonsOf(view.window);
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
      });
      int answer = MessageBoxW(owner, u"Text", u"Caption", c.flags);
      // Sorted the same way as ButtonsOf sorts, so the comparison ignores the order in which the
      // cases list the buttons.
      std::vector<int> expected = c.buttons;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(seen, expected);
      EXPECT_EQ(answer, key == VK_RETURN ? c.enter : c.escape);
    }
  }
}

// A key held since before the box opened repeats into it (its key-downs
// say it was down already) and is released there: that answers nothing,
// and the next press answers as usual. Each held key is followed by a
// press that gives another answer than the held key would.
TEST_F(MessageBoxTest, AKeyHeldFromBeforeTheBoxAnswersNothing) {
  // kRepeat marks a key-down whose key was already down; kRelease also sets the transition bit of
  // a key-up. Both carry a repeat count of 1.
  constexpr LPARAM kRepeat = 1 | kKeyPreviousStateBit;
  constexpr LPARAM kRelease = 1 | kKeyPreviousStateBit | kKeyTransitionBit;
  struct Case {
    UINT held;
    UINT pressed;
    int answer;
  };
  const Case cases[] = {
      {VK_RETURN, VK_ESCAPE, IDCANCEL},
      {VK_ESCAPE, VK_RETURN, IDOK},
      {VK_SPACE, VK_ESCAPE, IDCANCEL},  // the focused OK would be clicked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    devtest::ScriptNextModal(ModalKind::MessageBox, [&](const ModalView&) {
      HWND focus = GetFocus();
      // Three repeats and a release of the held key come first, then one fresh press. Only that
      // press may answer: held Enter followed by Escape must give IDCANCEL, not IDOK.
      for (int i = 0; i < 3; ++i) PostMessageW(focus, WM_KEYDOWN, c.held, kRepeat);
      PostMessageW(focus, WM_KEYUP, c.held, kRelease);
      PostMessageW(focus, WM_KEYDOWN, c.pressed, 1);
    });
    EXPECT_EQ(MessageBoxW(owner, u"Text", u"Caption", MB_OKCANCEL), c.answer);
  }
}

TEST_F(MessageBoxTest, ATapOnAButtonAnswersItAndTheBoxIsJournalled) {
  devtest::ScriptNextModal(ModalKind::MessageBox, [&](const ModalView& view) {
    HWND no = GetDlgItem(view.window, IDNO);
    ASSERT_NE(no, nullptr);
    RECT place;
    GetWindowRect(no, &place);
    // Taps 3 pixels inside the No button's top-left corner, in the screen coordinates that
    // GetWindowRect gives.
    devtest::Tap(place.left + 3, place.top + 3);
  });
  EXPECT_EQ(MessageBoxW(owner, u"Delete the book?", u"Library", MB_YESNO | MB_ICONQUESTION), IDNO);
  // Exactly one record, holding this box's caption, text, flags, answer and whether a script ran
  // it.
  ASSERT_EQ(devtest::MessageBoxJournal().size(), 1u);
  const auto& record = devtest::MessageBoxJournal()[0];
  EXPECT_EQ(record.caption, u"Library");
  EXPECT_EQ(record.text, u"Delete the book?");
  EXPECT_EQ(record.flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(record.answer, IDNO);
  EXPECT_TRUE(record.scripted);
}

TEST_F(MessageBoxTest, TheOwnerIsDisabledAndInactiveWhileItShowsAndActiveAfterwards) {
  SetForegroundWindow(owner);
  // Starts true, so the later EXPECT_FALSE also fails if the script never ran.
  bool ownerEnabled = true;
  HWND activeDuring = nullptr;
  devtest::ScriptNextModal(ModalKind::MessageBox, [&](const ModalView& view) {
    ownerEnabled = IsWindowEnabled(owner) != FALSE;
    activeDuring = GetActiveWindow();
    EXPECT_EQ(activeDuring, view.window);
    view.end(IDOK);
  });
  EXPECT_EQ(MessageBoxW(owner, u"Done", u"Caption", MB_OK), IDOK);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

// Without a script each box ends at once with Cancel where it has one, otherwise No, otherwise OK;
// a null owner is accepted too.
TEST_F(MessageBoxTest, AnUnscriptedBoxEndsAtOnceWithItsCancelAnswer) {
  EXPECT_EQ(MessageBoxW(owner, u"?", u"C", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxW(owner, u"?", u"C", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"?", u"C", MB_OK), IDOK);
  ASSERT_EQ(devtest::MessageBoxJournal().size(), 3u);
  EXPECT_FALSE(devtest::MessageBoxJournal()[0].scripted);
}

}  // namespace
