// The focus after a modal: an owner whose procedure answers WM_ACTIVATE
// itself (as the reader's main window does) gets its keys back when a
// message box or a dialog it owned closes, in the child that had them, and
// the owner itself when that child is gone; while the box waits the owner
// takes neither the focus nor the activation; a label being edited in a
// list view takes Enter before the dialog around it does.
#include <gtest/gtest.h>

#include "platform/controls/control_classes.h"
#include "platform/controls/list_view.h"
#include "platform/dialogs/message_box.h"
#include "platform/input/virtual_keys.h"
#include "tests/platform/dialogs/dialog_fixture.h"

namespace {

using dialogtest::DialogTest;
using devtest::ModalKind;
using devtest::ModalView;

constexpr int kPlain = 101;

// A window that takes no focus on activation, with a child that takes it.
LRESULT SilentOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

class ModalFocusTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WNDCLASSW wc{};
    wc.lpfnWndProc = SilentOwnerProc;
    wc.lpszClassName = u"SilentOwner";
    RegisterClassW(&wc);
    main = CreateWindowExW(0, u"SilentOwner", u"Main", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr, nullptr,
                           nullptr);
    ASSERT_NE(main, nullptr);
    page = CreateWindowExW(0, u"SilentOwner", u"", WS_CHILD | WS_VISIBLE, 0, 0, 240, 200, main, nullptr, nullptr,
                           nullptr);
    ASSERT_NE(page, nullptr);
    SetFocus(page);
    devtest::PumpMessages();
  }
  void TearDown() override {
    if (IsWindow(main)) DestroyWindow(main);
    DialogTest::TearDown();
  }
  HWND main = nullptr;
  HWND page = nullptr;
};

TEST_F(ModalFocusTest, TheChildThatHadTheFocusHasItAgainAfterAMessageBoxOrADialog) {
  ASSERT_EQ(GetFocus(), page);
  devtest::ScriptNextModal(ModalKind::MessageBox, [](const ModalView& view) { view.end(IDOK); });
  EXPECT_EQ(MessageBoxW(main, u"Saved", u"Caption", MB_OK), IDOK);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), page) << "after the message box";

  auto proc = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
  devtest::ScriptNextModal(ModalKind::Dialog, [](const ModalView& view) { view.end(1); });
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kPlain), main, proc, 0), 1);
  EXPECT_EQ(GetFocus(), page) << "after the dialog";

  // The child went while the box showed: the owner itself takes the keys.
  devtest::ScriptNextModal(ModalKind::MessageBox, [this](const ModalView& view) {
    DestroyWindow(page);
    view.end(IDOK);
  });
  EXPECT_EQ(MessageBoxW(main, u"Saved", u"Caption", MB_OK), IDOK);
  EXPECT_EQ(GetFocus(), main);
}

// While a box waits its owner is disabled: neither the owner nor a child
// of it takes the focus (a screen the program shows behind the box would
// take the keys from it), and the owner brought forward brings the box
// forward, active in its place.
TEST_F(ModalFocusTest, WhileABoxWaitsItsOwnerTakesNeitherTheFocusNorTheActivation) {
  struct Seen {
    HWND box = nullptr;
    HWND first = nullptr;  // the focus when the box shows
    bool firstInBox = false;
    HWND setMain = nullptr, setPage = nullptr, focus = nullptr, active = nullptr, focusAfterForeground = nullptr;
  } seen;
  devtest::ScriptNextModal(ModalKind::MessageBox, [this, &seen](const ModalView& view) {
    seen.box = view.window;
    seen.first = GetFocus();
    seen.firstInBox = seen.first == seen.box || GetParent(seen.first) == seen.box;
    seen.setMain = SetFocus(main);
    seen.setPage = SetFocus(page);
    seen.focus = GetFocus();
    SetForegroundWindow(main);
    seen.active = GetActiveWindow();
    seen.focusAfterForeground = GetFocus();
    view.end(IDOK);
  });
  EXPECT_EQ(MessageBoxW(main, u"Saved", u"Caption", MB_OK), IDOK);
  ASSERT_NE(seen.box, nullptr);
  ASSERT_NE(seen.first, nullptr);
  EXPECT_TRUE(seen.firstInBox) << "the box has no focus at first";
  EXPECT_EQ(seen.setMain, nullptr) << "the disabled owner took the focus";
  EXPECT_EQ(seen.setPage, nullptr) << "a child of the disabled owner took the focus";
  EXPECT_EQ(seen.focus, seen.first);
  EXPECT_EQ(seen.active, seen.box) << "the owner brought forward left its box inactive";
  EXPECT_EQ(seen.focusAfterForeground, seen.first);
  // Once the box has gone the owner is enabled and takes both again.
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), page);
  EXPECT_NE(SetFocus(main), nullptr);
  EXPECT_EQ(GetFocus(), main);
}

// In a modal dialog a list view's label editor answers WM_GETDLGCODE with
// every key, so Enter ends the edit (the label takes the typed text) and
// the dialog stays open.
TEST_F(ModalFocusTest, EnterInALabelEditorEndsTheEditNotTheDialog) {
  static HWND list = nullptr;
  auto proc = [](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
    if (message == WM_INITDIALOG) {
      list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, 0, 0, 150,
                             80, dialog, nullptr, nullptr, nullptr);
      LVCOLUMNW column{};
      column.mask = LVCF_WIDTH;
      column.cx = 140;
      SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.pszText = const_cast<LPWSTR>(u"Old name");
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      return TRUE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == LVN_ENDLABELEDITW) {
      SetWindowLongPtrW(dialog, DWL_MSGRESULT, TRUE);  // the new text is taken
      return TRUE;
    }
    return FALSE;
  };
  bool openAfterEnter = false;
  std::u16string label;
  devtest::ScriptNextModal(ModalKind::Dialog, [&](const ModalView& view) {
    SetFocus(list);
    HWND editor = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 0, 0));
    ASSERT_NE(editor, nullptr);
    // A text its owner puts in after the edit began is selected whole:
    // typing replaces it.
    SetWindowTextW(editor, u"Put in");
    for (char16_t c : std::u16string(u"Quay")) SendMessageW(editor, WM_CHAR, c, 1);
    QueueKey(VK_RETURN);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageW(view.window, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    openAfterEnter = IsWindowVisible(view.window) != FALSE;
    WCHAR text[32] = {};
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = 32;
    SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
    label = text;
    view.end(7);
  });
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kPlain), main, proc, 0), 7);
  EXPECT_TRUE(openAfterEnter) << "Enter closed the dialog";
  EXPECT_EQ(label, u"Quay");
}

}  // namespace
