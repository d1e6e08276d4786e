// Dialogs from templates: creation with every control, WM_INITDIALOG and
// its focus rule, the DWL_ slots, modal answers by keys and buttons, the
// owner's activation, Tab order, modeless dialogs in a program's own loop,
// and dialog units.
#include <string>

#include "platform/controls/button.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/input/virtual_keys.h"
#include "platform/windows/painting.h"
#include "platform/windows/timers.h"
#include "tests/platform/dialogs/dialog_fixture.h"

namespace {

using devtest::ModalKind;
using devtest::ModalView;
using dialogtest::DialogTest;

// Template resource ids. The tests below rely on kGallery holding a default push button, with 1001
// as its first tab stop. They rely on kPlain having none, with 1002 as an edit that keeps Enter.
constexpr int kGallery = 100;
constexpr int kPlain = 101;

// What the test procedure saw.
struct Seen {
  int initDialogs = 0;
  // wParam of WM_INITDIALOG: the control the dialog manager means to focus.
  HWND initFocus = nullptr;
  LPARAM initParameter = 0;
  LPARAM okControl = -1;  // lParam of the IDOK command
  // Makes TestProc set the focus itself and return FALSE.
  bool answerFalseToInit = false;
  // The control TestProc focused in that case.
  HWND focusSetByInit = nullptr;
};
// Reset in SetUp, and again before each case that runs several dialogs.
Seen gSeen;

// Keeps the creation parameter in DWL_USER. OK ends the dialog with 1, Cancel ends it with 0, and
// everything else returns FALSE so the dialog manager handles it.
INT_PTR TestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ++gSeen.initDialogs;
      gSeen.initFocus = reinterpret_cast<HWND>(wParam);
      gSeen.initParameter = lParam;
      SetWindowLongPtrW(dialog, DWL_USER, lParam);
      if (gSeen.answerFalseToInit) {
        gSeen.focusSetByInit = GetDlgItem(dialog, 1002);
        SetFocus(gSeen.focusSetByInit);
        return FALSE;
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // lParam is the handle of the sending button, or 0 when no button sent the command.
        gSeen.okControl = lParam;
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

class DialogBoxTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Cleared after the base SetUp, so each test starts with no record.
    gSeen = Seen{};
  }
  INT_PTR Run(int id, LPARAM parameter = 0) {
    // Returns the value passed to EndDialog. For a template that cannot be found it returns -1, as
    // a later test shows.
    return DialogBoxParamW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(id)), owner, TestProc, parameter);
  }
};

TEST_F(DialogBoxTest, TheGalleryHoldsEveryControlWithTheFirstTabStopFocused) {
  HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kGallery), owner, TestProc, 77);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gSeen.initDialogs, 1);
  EXPECT_EQ(gSeen.initParameter, 77);
  EXPECT_EQ(GetWindowLongPtrW(dialog, DWL_USER), 77);
  // DWL_DLGPROC holds the dialog procedure.
  EXPECT_EQ(GetWindowLongPtrW(dialog, DWL_DLGPROC), reinterpret_cast<LONG_PTR>(&TestProc));
  const struct {
    int id;
    const char16_t* className;
  } expected[] = {{1091, u"STATIC"}, {1001, u"EDIT"}, {1002, u"BUTTON"}, {1004, u"COMBOBOX"},
                  {1005, u"SysListView32"}, {1006, u"msctls_trackbar32"}, {1008, u"msctls_updown32"},
                  {1009, u"SysTabControl32"}, {1, u"BUTTON"}, {2, u"BUTTON"}};
  for (const auto& e : expected) {
    HWND control = GetDlgItem(dialog, e.id);
    ASSERT_NE(control, nullptr) << e.id;
    WCHAR name[64];
    GetClassNameW(control, name, 64);
    EXPECT_EQ(std::u16string(name), e.className);
  }
  WCHAR text[32];
  // The return value is the length of "Edit text": 9 units.
  EXPECT_EQ(GetDlgItemTextW(dialog, 1001, text, 32), 9u);
  EXPECT_EQ(std::u16string(text), u"Edit text");
  // TestProc returned TRUE, so the dialog manager focused the control it offered, the first tab
  // stop.
  EXPECT_EQ(gSeen.initFocus, GetDlgItem(dialog, 1001));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1001));
  EXPECT_TRUE(IsWindowVisible(dialog));
  // The default id is in the low word and DC_HASDEFID in the high word.
  EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  // The controls share the template's font.
  EXPECT_NE(SendMessageW(dialog, WM_GETFONT, 0, 0), 0);
  // The edit reports the same font handle as the dialog.
  EXPECT_EQ(SendDlgItemMessageW(dialog, 1001, WM_GETFONT, 0, 0), SendMessageW(dialog, WM_GETFONT, 0, 0));
  DestroyWindow(dialog);
}

TEST_F(DialogBoxTest, AProcedureAnsweringFalseKeepsTheFocusItSet) {
  gSeen.answerFalseToInit = true;
  HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kGallery), owner, TestProc, 0);
  ASSERT_NE(dialog, nullptr);
  // Returning FALSE leaves the focus where the procedure put it, at 1002.
  EXPECT_EQ(GetFocus(), gSeen.focusSetByInit);
  DestroyWindow(dialog);
}

TEST_F(DialogBoxTest, DialogUnitsFollowTheTemplateFont) {
  HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kGallery), owner, TestProc, 0);
  ASSERT_NE(dialog, nullptr);
  // Pixels for 4 horizontal and 8 vertical dialog units, the base for every conversion below.
  RECT units{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(dialog, &units));
  EXPECT_GT(units.right, 0);
  EXPECT_GT(units.bottom, 0);
  RECT client;
  GetClientRect(dialog, &client);
  // The template is 160 by 176 units. Multiplying before dividing keeps precision: at 6 pixels per
  // 4 units, the width is 160 * 6 / 4 = 240.
  EXPECT_EQ(client.right, 160 * units.right / 4);
  EXPECT_EQ(client.bottom, 176 * units.bottom / 8);
  HWND edit = GetDlgItem(dialog, 1001);
  RECT editRect;
  GetWindowRect(edit, &editRect);
  // The edit is 100 units wide in the template.
  EXPECT_EQ(editRect.right - editRect.left, 100 * units.right / 4);
  LONG base = GetDialogBaseUnits();
  EXPECT_GT(LOWORD(static_cast<uintptr_t>(base)), 0);
  EXPECT_GT(HIWORD(static_cast<uintptr_t>(base)), 0);
  RECT notDialog{0, 0, 4, 8};
  // The owner is no dialog, so there is no template font to convert by.
  EXPECT_FALSE(MapDialogRect(owner, &notDialog));
  DestroyWindow(dialog);
}

TEST_F(DialogBoxTest, EnterAndEscapeAnswerOneAndZero) {
  struct Case {
    int dialog;
    UINT key;
    INT_PTR answer;
    bool okFromButton;
  };
  const Case cases[] = {
      {kPlain, VK_RETURN, 1, false},   // no default push button: IDOK with lParam 0
      {kPlain, VK_ESCAPE, 0, false},
      {kGallery, VK_RETURN, 1, true},  // the default push button sends its handle
      {kGallery, VK_ESCAPE, 0, false},
  };
  for (const Case& c : cases) {
    // Labels a case by number. For example, kPlain with VK_RETURN (13) gives 101 * 1000 + 13 =
    // 101013.
    SCOPED_TRACE(c.dialog * 1000 + static_cast<int>(c.key));
    gSeen = Seen{};
    HWND okButton = nullptr;
    // The script runs inside the modal dialog, so the key it queues reaches that dialog's loop. It
    // also captures the OK button for the comparison below.
    devtest::ScriptNextModal(ModalKind::Dialog, [&](const ModalView& view) {
      EXPECT_EQ(view.templateId, c.dialog);
      okButton = GetDlgItem(view.window, IDOK);
      QueueKey(c.key);
    });
    EXPECT_EQ(Run(c.dialog), c.answer);
    if (c.key == VK_RETURN) {
      // Only Enter sends IDOK, so okControl is checked only for those cases.
      EXPECT_EQ(gSeen.okControl, c.okFromButton ? reinterpret_cast<LPARAM>(okButton) : 0);
    }
    // back() is the journal entry for the dialog just run.
    ASSERT_FALSE(devtest::DialogJournal().empty());
    EXPECT_EQ(devtest::DialogJournal().back().templateId, c.dialog);
    EXPECT_EQ(devtest::DialogJournal().back().result, c.answer);
    EXPECT_TRUE(devtest::DialogJournal().back().scripted);
  }
}

TEST_F(DialogBoxTest, AMultiLineEditKeepsItsEnter) {
  devtest::ScriptNextModal(ModalKind::Dialog, [&](const ModalView& view) {
    // Focuses the control that takes Enter for itself.
    SetFocus(GetDlgItem(view.window, 1002));
    QueueKey(VK_RETURN);
  });
  // Nothing ended the dialog, so it is cancelled.
  EXPECT_EQ(Run(kPlain), 0);  // nobody answered: cancelled
  // -1 means IDOK never arrived.
  EXPECT_EQ(gSeen.okControl, -1);
}

TEST_F(DialogBoxTest, TabFollowsTabStopsSkippingHiddenAndDisabledControls) {
  HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kGallery), owner, TestProc, 0);
  ASSERT_NE(dialog, nullptr);
  std::vector<int> order;
  // Records the focus before each of nine Tab presses. The ninth wraps back to 1001.
  for (int i = 0; i < 9; ++i) {
    order.push_back(GetDlgCtrlID(GetFocus()));
    QueueKey(VK_TAB);
    PumpDialog(dialog);
  }
  devinput::KeyDown(VK_SHIFT);
  QueueKey(VK_TAB);
  // Shift is released before the pump. The test therefore relies on the queued Tab carrying the
  // Shift state from when it was queued.
  devinput::KeyUp(VK_SHIFT);
  PumpDialog(dialog);
  order.push_back(GetDlgCtrlID(GetFocus()));
  // 1011 is hidden and 1012 disabled; Tab wraps from Cancel to the first
  // control; Shift+Tab goes back.
  std::vector<int> expected{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1, 2, 2};
  EXPECT_EQ(order, expected);
  DestroyWindow(dialog);
}

TEST_F(DialogBoxTest, TheOwnerIsInactiveAndDisabledWhileItRunsAndActiveAfterwards) {
  HWND dialogWindow = nullptr;
  bool ownerEnabled = true;
  devtest::ScriptNextModal(ModalKind::Dialog, [&](const ModalView& view) {
    dialogWindow = view.window;
    // Read while the dialog runs, because afterwards the owner is enabled again.
    ownerEnabled = IsWindowEnabled(owner) != FALSE;
    EXPECT_EQ(GetActiveWindow(), view.window);
    view.end(1);
  });
  EXPECT_EQ(Run(kPlain), 1);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  auto activations = MessagesOf(WM_ACTIVATE);
  ASSERT_GE(activations.size(), 2u);
  // The first activation message is the owner losing activation to the dialog.
  EXPECT_EQ(LOWORD(activations[0].wParam), WA_INACTIVE);
  EXPECT_EQ(reinterpret_cast<HWND>(activations[0].lParam), dialogWindow);
  // The last one gives activation back to the owner.
  EXPECT_NE(LOWORD(activations.back().wParam), WA_INACTIVE);
  EXPECT_FALSE(IsWindow(dialogWindow));
}

TEST_F(DialogBoxTest, TimersKeepFiringWhileItRuns) {
  // A 100 ms timer on the owner.
  SetTimer(owner, 9, 100, nullptr);
  devtest::ScriptNextModal(ModalKind::Dialog, [&](const ModalView& view) {
    // 350 ms of simulated time inside the modal loop allows at least three ticks.
    devtest::AdvanceTimeAndPump(350);
    view.end(1);
  });
  EXPECT_EQ(Run(kPlain), 1);
  EXPECT_GE(MessagesOf(WM_TIMER).size(), 3u);
  KillTimer(owner, 9);
}

TEST_F(DialogBoxTest, AnUnscriptedDialogIsCancelledAndAMissingOneFails) {
  // With no script the dialog is cancelled with 0. The journal records it as unscripted.
  EXPECT_EQ(Run(kPlain), 0);
  ASSERT_EQ(devtest::DialogJournal().size(), 1u);
  EXPECT_FALSE(devtest::DialogJournal()[0].scripted);
  // A template id that does not exist: DialogBoxParamW gives -1 and CreateDialogParamW gives null.
  EXPECT_EQ(Run(999), -1);
  EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(999), owner, TestProc, 0), nullptr);
  // The owner is no dialog, so EndDialog fails on it.
  EXPECT_FALSE(EndDialog(owner, 1));
}

TEST_F(DialogBoxTest, EndDialogDuringInitialisationEndsBeforeTheLoop) {
  auto proc = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    // Ending inside WM_INITDIALOG returns 42 without the dialog taking any input.
    if (message == WM_INITDIALOG) EndDialog(dialog, 42);
    return FALSE;
  };
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kPlain), owner, proc, 0), 42);
}

TEST_F(DialogBoxTest, AProcedureThatDestroysItsOwnModalDialogEndsIt) {
  auto proc = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
      // EndDialog is called before DestroyWindow, so the result 7 is kept.
      EndDialog(dialog, 7);
      DestroyWindow(dialog);
      return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
      // Destroyed without EndDialog: the modal call returns 0.
      DestroyWindow(dialog);
      return TRUE;
    }
    return FALSE;
  };
  devtest::ScriptNextModal(ModalKind::Dialog, [](const ModalView&) { QueueKey(VK_RETURN); });
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kPlain), owner, proc, 0), 7);
  devtest::ScriptNextModal(ModalKind::Dialog, [](const ModalView&) { QueueKey(VK_ESCAPE); });
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kPlain), owner, proc, 0), 0);
  // The owner is enabled again after both ways of ending.
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogBoxTest, AColourAnswerCarriesTheWholeBrushHandle) {
  // A brush made on the heap lies above 4 GB on the host: cut to 32 bits
  // it would be no brush at all, and the control would paint no background.
  static HBRUSH brush = nullptr;
  brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_NE(brush, nullptr);
  auto proc = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_CTLCOLORSTATIC) return reinterpret_cast<INT_PTR>(brush);
    return message == WM_INITDIALOG ? TRUE : FALSE;
  };
  HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kPlain), owner, proc, 0);
  ASSERT_NE(dialog, nullptr);
  HDC dc = GetDC(dialog);
  // The message goes straight to the dialog, and the answer must come back as the full handle
  // value.
  EXPECT_EQ(SendMessageW(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0),
            reinterpret_cast<LRESULT>(brush));
  ReleaseDC(dialog, dc);
  DestroyWindow(dialog);
  DeleteObject(brush);
}

TEST_F(DialogBoxTest, AModelessDialogWorksInAProgramsOwnLoop) {
  HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kGallery), owner, TestProc, 0);
  ASSERT_NE(dialog, nullptr);
  QueueKey(VK_TAB);
  // Tab from the first tab stop, 1001, moves the focus to 1002.
  PumpDialog(dialog);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1002));
  // Enter in the program's loop reaches the procedure, which ends nothing
  // for a modeless dialog but sees the default button's command.
  QueueKey(VK_RETURN);
  PumpDialog(dialog);
  // The command carries the default button's handle.
  EXPECT_EQ(gSeen.okControl, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  // A message for another window is left to the caller.
  MSG other{owner, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  // The message is addressed to the owner, so IsDialogMessageW does not take it.
  EXPECT_FALSE(IsDialogMessageW(dialog, &other));
  // The modeless dialog is still alive after the OK command.
  EXPECT_TRUE(IsWindow(dialog));
  DestroyWindow(dialog);
}

TEST_F(DialogBoxTest, OpeningAndClosingLeavesNoWindowsOrGdiObjects) {
  int windows = devtest::LiveWindowCount();
  int gdiObjects = LiveGdiObjectCount();
  for (int i = 0; i < 1000; ++i) {
    // Pre-answers each run with 1. Alternating the two templates covers both kinds of controls.
    devtest::AnswerNextModal(ModalKind::Dialog, 1);
    Run(i % 2 == 0 ? kGallery : kPlain);
  }
  EXPECT_EQ(devtest::LiveWindowCount(), windows);
  // After 1000 runs, the live window and GDI object counts must be back where they started.
  EXPECT_EQ(LiveGdiObjectCount(), gdiObjects);
}

}  // namespace
