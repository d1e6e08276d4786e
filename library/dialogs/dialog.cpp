// Dialog: running a dialog, the shared dialog procedure and the control
// operations.
#include "library/dialogs/dialog.h"

#include <new>

#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "foundation/language/localized_strings.h"
#include "foundation/system/late_bound_apis.h"
#include "foundation/system/window_utilities.h"
#include "library/dialogs/main_window_title.h"
#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_view.h"
#include "platform/controls/notifications.h"
#include "platform/controls/up_down.h"
#include "platform/input_panel/input_panel.h"
#include "platform/resources/resources.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// The active and previous dialog windows form a two-slot record. A dialog that takes the focus
// role enters it at WM_INITDIALOG and swaps the two slots when it closes. FocusActiveDialog and
// EndActiveDialogKeepingWork act on the active slot.
HWND g_activeDialog = nullptr;
HWND g_previousDialog = nullptr;
// The longest owner title a dialog takes over (a book's full name and the
// program's).
constexpr int kDialogOwnerTitleMax = 512;

// These are compared with the notification code in the high word of WM_COMMAND's wParam, and
// kEditReadOnly with an edit control's style.
constexpr WORD kEditSetFocus = 0x100;
constexpr WORD kEditKillFocus = 0x200;
constexpr WORD kEditUpdate = 0x400;
constexpr LONG_PTR kEditReadOnly = 0x800;
// MakeMultiline ORs these bits into a control's style.
constexpr LONG_PTR kMultilineStyle = 0x201044;
// The background that ListViewCustomDraw gives the even rows of a list view.
constexpr COLORREF kEvenRowTint = 0x00FFD7D7;

// The dialog template of a resource identifier; null when missing.
LPCDLGTEMPLATEW FindDialogTemplate(uint32_t resourceId) {
  // The template comes from the program's own module. A miss at any of the three steps returns
  // null. Run turns that into -1 for a modal dialog and a null window for a modeless one.
  HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(resourceId)), RT_DIALOG);
  if (resource == nullptr) return nullptr;
  HGLOBAL data = LoadResource(nullptr, resource);
  return data != nullptr ? static_cast<LPCDLGTEMPLATEW>(LockResource(data)) : nullptr;
}

// Platform versions below 4.20 tint the list views' even rows.
bool TintsEvenRows() {
  // When the version cannot be read, no rows are tinted.
  uint32_t major = 0;
  uint32_t minor = 0;
  if (!GetOsVersion(&major, &minor)) return false;
  // For example, 4.10 gives 410 and its rows are tinted; 4.20 gives 420 and they are not.
  return major * 100 + minor <= 419;
}

// This runs for every NM_CUSTOMDRAW any control of the dialog sends. It asks for item
// notifications at the paint and item stages, then decides the tint at the sub-item stage. Any
// other stage returns 0, which leaves the default drawing.
LRESULT ListViewCustomDraw(const NMHDR* header) {
  const auto* draw = reinterpret_cast<const NMLVCUSTOMDRAW*>(header);
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      if (TintsEvenRows()) {
        const int row = static_cast<int>(draw->nmcd.dwItemSpec);
        // LVM_GETNEXTITEM from -1 gives only the first selected item and the first focused item.
        // Rows 0, 2, 4 and so on are tinted unless they are one of those two.
        const LRESULT selected = SendMessageW(header->hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
        const LRESULT focused = SendMessageW(header->hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
        if (row % 2 == 0 && row != selected && row != focused) {
          // The list view reads the background from this structure after the notification returns,
          // so writing through the const_cast is what changes the colour.
          const_cast<NMLVCUSTOMDRAW*>(draw)->clrTextBk = kEvenRowTint;
        }
      }
      return CDRF_NOTIFYPOSTPAINT;
    }
    default:
      return 0;
  }
}

}  // namespace

HWND ActiveDialogWindow() { return g_activeDialog; }
HWND PreviousDialogWindow() { return g_previousDialog; }

// Opening dialog A and then dialog B leaves B active and A previous.
void MakeActiveDialogWindow(HWND window) {
  g_previousDialog = g_activeDialog;
  g_activeDialog = window;
}

// Close calls this for focus-role dialogs, so closing B makes A active again and B previous.
void SwapActiveDialogWindows() {
  HWND active = g_activeDialog;
  g_activeDialog = g_previousDialog;
  g_previousDialog = active;
}

// The active window becomes the previous one and no dialog is active.
void RetireActiveDialogWindow() {
  g_previousDialog = g_activeDialog;
  g_activeDialog = nullptr;
}

// Nothing happens when no dialog is active or its window is already gone. Otherwise the window is
// enabled first, then brought forward and given the focus.
void FocusActiveDialog() {
  if (g_activeDialog == nullptr || !IsWindow(g_activeDialog)) return;
  EnableWindow(g_activeDialog, TRUE);
  SetForegroundWindow(g_activeDialog);
  SetFocus(g_activeDialog);
}

// DWL_USER holds the Dialog that DialogProc stored, and teardown sets it to zero. A dialog that
// keeps its work gets WM_CLOSE, which runs its OnOK and closes it with 1 when that accepts. Any
// other dialog stays open.
void EndActiveDialogKeepingWork() {
  if (g_activeDialog == nullptr || !IsWindow(g_activeDialog)) return;
  const auto* dialog = reinterpret_cast<const Dialog*>(GetWindowLongPtrW(g_activeDialog, DWL_USER));
  if (dialog != nullptr && dialog->KeepsWorkOnClose()) SendMessageW(g_activeDialog, WM_CLOSE, 0, 0);
}

// Both screen corners of the control are mapped into the dialog's client coordinates.
RECT ClientRectOf(HWND dialog, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  POINT a{rect.left, rect.top};
  POINT b{rect.right, rect.bottom};
  ScreenToClient(dialog, &a);
  ScreenToClient(dialog, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

// DWL_USER is cleared before DestroyWindow. Messages sent during destruction then find no Dialog,
// and DialogProc returns FALSE instead of calling into this object. A modal dialog's window is
// left to the dialog manager.
Dialog::~Dialog() {
  if (titleFont_ != nullptr) DeleteObject(titleFont_);
  if (modeless_ != 0 && window_ != nullptr && IsWindow(window_)) {
    SetWindowLongPtrW(window_, DWL_USER, 0);
    DestroyWindow(window_);
  }
}

void Dialog::ShowInputPanel(bool show) { SipShowIM(show ? SIPF_ON : SIPF_OFF); }

// Only a modal dialog saves and sets the main title and restores it afterwards. A modeless dialog
// returns TRUE as soon as it is created, with window_ set, or null when the template is missing. A
// modal dialog returns the value given to EndDialog, or -1 when the template is missing.
INT_PTR Dialog::Run(HWND parent, ApplicationController* controller, bool leaveFullScreen) {
  HWND main = controller != nullptr ? controller->mainWindow() : nullptr;
  MainWindowTitle title;
  if (modeless_ == 0) title.SaveAndSet(main);
  parent_ = parent;
  const Preferences* preferences = controller != nullptr ? controller->preferences() : nullptr;
  // Full screen is left only when the preferences have it on and the caller asks for it.
  const bool toggle = preferences != nullptr && preferences->fullScreen != 0 && leaveFullScreen;
  // The bar is shown for every dialog that does not keep it, and for any dialog that leaves full
  // screen.
  const bool withBar = keepBar_ == 0 || toggle;
  if (withBar) {
    if (bar_.window() == nullptr) bar_.CreateEmpty(parent);
    bar_.Show(true);
  }
  if (toggle && controller->IsFullScreen()) controller->ToggleFullScreen(false, true);
  LPCDLGTEMPLATEW form = FindDialogTemplate(resourceId_);
  INT_PTR result = 0;
  if (modeless_ != 0) {
    window_ = form != nullptr ? CreateDialogIndirectParamW(nullptr, form, parent, &Dialog::DialogProc,
                                                            reinterpret_cast<LPARAM>(this))
                              : nullptr;
    result = TRUE;
  } else {
    AppFrameView* view = controller != nullptr ? controller->GetDocumentView() : nullptr;
    // The document view's focus is saved and cleared before the modal loop takes over.
    if (view != nullptr) view->SaveAndClearFocus();
    result = form != nullptr
                 ? DialogBoxIndirectParamW(nullptr, form, parent, &Dialog::DialogProc, reinterpret_cast<LPARAM>(this))
                 : -1;
  }
  if (withBar) {
    bar_.Show(false);
    if (toggle && !controller->IsFullScreen()) controller->ToggleFullScreen(false, true);
  }
  if (modeless_ == 0) {
    // Closing a modal dialog always hides the input panel, whatever state its edits left it in.
    ShowInputPanel(false);
    title.Restore();
  }
  return result;
}

// For a focus-role dialog, the swap runs first so that the dialog beneath becomes active again. A
// modeless dialog clears window_ before destroying its window, so the destructor or a second Close
// finds nothing left to destroy. A modal dialog passes its result to EndDialog, and Run returns
// that value.
void Dialog::Close(INT_PTR result) {
  if (TakesFocusRole()) SwapActiveDialogWindows();
  if (modeless_ != 0) {
    HWND window = window_;
    window_ = nullptr;
    if (window != nullptr) {
      SetWindowLongPtrW(window, DWL_USER, 0);
      DestroyWindow(window);
    }
  } else {
    EndDialog(window_, result);
  }
}

// WM_INITDIALOG brings in the Dialog that Run passed in lParam and stores it in DWL_USER. Every
// later message looks it up there and returns FALSE when it is missing, which is the case before
// initialisation or after teardown.
INT_PTR Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<Dialog*>(lParam);
    if (dialog == nullptr) return FALSE;
    dialog->window_ = window;
    if (dialog->TakesFocusRole()) MakeActiveDialogWindow(window);
    SetWindowLongPtrW(window, DWL_USER, reinterpret_cast<LONG_PTR>(dialog));
    if (dialog->keepBar_ == 0 || dialog->bar_.owner() != nullptr) dialog->bar_.Show(true);
    // A dialog run again makes its font anew.
    if (dialog->titleFont_ != nullptr) DeleteObject(dialog->titleFont_);
    dialog->titleFont_ = CreateUiFont(window, 0, nullptr, true, false, true);
    if (dialog->keepBar_ == 0) InitDialogFullScreen(window);
    if (dialog->titleId_ != 0) {
      const WCHAR* text = LoadLocalizedString(dialog->titleId_);
      // When the localized string is missing, the title is set empty.
      SetDlgItemTextW(window, kDialogTitleControl, text != nullptr ? text : u"");
    }
    SendDlgItemMessageW(window, kDialogTitleControl, WM_SETFONT, reinterpret_cast<WPARAM>(dialog->titleFont_), 0);
    // The title bar reads the foreground window's title: a dialog without
    // one of its own (the docked ones) reads as the window it stands over,
    // so that the bar does not go blank while it is up.
    if (GetWindowTextLengthW(window) == 0) {
      // An owner title longer than the buffer is cut at 511 characters.
      WCHAR ownerTitle[kDialogOwnerTitleMax] = {};
      HWND owner = GetWindow(window, GW_OWNER);
      if (owner != nullptr && GetWindowTextW(owner, ownerTitle, kDialogOwnerTitleMax) > 0)
        SetWindowTextW(window, ownerTitle);
    }
    // OnInitDialog runs after the title, font and full-screen setup, so it can override any of
    // them.
    dialog->OnInitDialog();
    return TRUE;
  }
  auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWL_USER));
  if (dialog == nullptr) return FALSE;
  switch (message) {
    case WM_CLOSE:
      // Otherwise the default close: the dialog's cancel.
      if (!dialog->KeepsWorkOnClose()) return FALSE;
      if (dialog->OnOK()) dialog->Close(1);
      return TRUE;
    case WM_COMMAND: {
      // OnCommand sees every command first, OK and Cancel included, before the shared handling
      // below.
      dialog->OnCommand(wParam, lParam);
      const uint32_t id = LOWORD(wParam);
      // An IDOK that no control sent (lParam zero), or kDialogOkCommand, runs OnOK. An IDOK sent
      // by a button is left to OnCommand alone.
      if ((id == IDOK && lParam == 0) || id == kDialogOkCommand) {
        if (dialog->OnOK()) dialog->Close(1);
        return TRUE;
      }
      if (id == IDOK) return TRUE;  // the dialog's own OK button: nothing more
      if (id == IDCANCEL || id == kDialogCancelCommand) {
        dialog->Close(0);
        return TRUE;
      }
      // Edit notifications are handled only for dialogs that ask for them. FALSE lets the dialog
      // manager go on.
      if (dialog->editNotifications_ == 0) return FALSE;
      HWND control = reinterpret_cast<HWND>(lParam);
      switch (HIWORD(wParam)) {
        case kEditSetFocus:
          // The panel opens only for a writable edit in a visible dialog. A dialog that keeps the
          // bar opens it only when it is modeless or the dialog window itself holds the focus.
          if ((GetWindowLongPtrW(control, GWL_STYLE) & kEditReadOnly) == 0 && IsWindowVisible(window) &&
              (dialog->keepBar_ == 0 || dialog->modeless_ != 0 || GetFocus() == window)) {
            ShowInputPanel(true);
          }
          break;
        case kEditKillFocus: {
          HWND focus = GetFocus();
          // A dialog that does not keep the bar hides the panel on every focus loss. Any other
          // dialog hides it only when the focus has left the dialog, so moving between its edits
          // keeps the panel up.
          const bool gone = focus == nullptr || (focus != window && !IsChild(window, focus));
          if (dialog->keepBar_ == 0 || gone) ShowInputPanel(false);
          break;
        }
        case kEditUpdate:
          dialog->OnEditUpdate(id);
          break;
        default:
          break;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header == nullptr) return FALSE;
      switch (header->code) {
        case UDN_DELTAPOS:
          dialog->OnDeltaPos(header);
          break;
        case LVN_ENDLABELEDITW:
          dialog->OnEndLabelEdit(wParam, header);
          break;
        case LVN_BEGINLABELEDITW:
          break;
        case LVN_KEYDOWN:
          dialog->OnKey(reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey);
          break;
        case LVN_ITEMCHANGED:
          dialog->OnItemChanged(header);
          break;
        case NM_CUSTOMDRAW: {
          const LRESULT answer = ListViewCustomDraw(header);
          // A dialog procedure hands back a notification's answer through DWL_MSGRESULT, and TRUE
          // makes the dialog manager use it.
          SetWindowLongPtrW(window, DWL_MSGRESULT, answer);
          return TRUE;
        }
        default:
          break;
      }
      return FALSE;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      // The separator under the title is drawn before the dialog's own painting, so OnPaint can
      // draw over it.
      DrawDialogSeparator(window, dc, kDialogTitleControl);
      dialog->OnPaint(dc);
      EndPaint(window, &paint);
      return FALSE;
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      HWND control = reinterpret_cast<HWND>(lParam);
      // The title control is drawn in the highlight colour on white. For any other static,
      // OnCtlColorStatic decides, using the dialog's own brush or white.
      if (GetDlgCtrlID(control) == kDialogTitleControl) {
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      }
      if (dialog->OnCtlColorStatic(dc, control)) {
        HBRUSH own = dialog->StaticBackground(control);
        return reinterpret_cast<INT_PTR>(own != nullptr ? own : GetStockObject(WHITE_BRUSH));
      }
      return FALSE;
    }
    case WM_HOTKEY:
      // The key goes in the high word of lParam. It is handed back only where the late-bound
      // function exists.
      dialog->OnKey(HIWORD(lParam));
      // The hardware key goes on to the window that has the focus.
      if (LateBoundApis::Instance().shSendBackToFocusWindow != nullptr) {
        LateBoundApis::Instance().shSendBackToFocusWindow(message, wParam, lParam);
      }
      return TRUE;
    case WM_ACTIVATE:
      // A modeless dialog (the Find bar) leaves its owner working, which
      // keeps the hardware buttons meanwhile; when another program takes
      // the activation from the dialog, or gives it back, the owner is
      // told, as it would be had it been active itself.
      if (dialog->modeless_ != 0 && lParam == 0 && dialog->parent_ != nullptr && IsWindow(dialog->parent_))
        SendMessageW(dialog->parent_, WM_ACTIVATE, LOWORD(wParam) == WA_INACTIVE ? WA_INACTIVE : WA_ACTIVE, 0);
      return FALSE;
    case WM_SIZE: {
      RECT client{};
      GetClientRect(window, &client);
      dialog->OnSize(client);
      return FALSE;
    }
    case WM_SETTINGCHANGE: {
      dialog->OnSettingChange();
      RECT client{};
      GetClientRect(window, &client);
      // A settings change lays the dialog out again with the current client rectangle, just as
      // WM_SIZE does.
      dialog->OnSize(client);
      return FALSE;
    }
    case WM_SETFOCUS:
      dialog->OnSetFocus();
      return FALSE;
    case WM_DRAWITEM:
      dialog->OnDrawItem(wParam, lParam);
      return TRUE;
    case WM_HSCROLL:
      dialog->OnHScroll(wParam, lParam);
      return FALSE;
    case WM_KEYDOWN:
      dialog->OnKeyDown(wParam, lParam);
      return FALSE;
    case WM_KEYUP:
      dialog->OnKeyUp(wParam, lParam);
      return FALSE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // The coordinates are read as signed 16-bit values, so points left of or above the client
      // area come out negative. The last argument is true for button releases.
      dialog->OnMouse(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)),
                      message == WM_LBUTTONUP || message == WM_RBUTTONUP);
      return FALSE;
    default:
      return FALSE;
  }
}

// ---- Controls

HWND Dialog::GetControl(int id) const { return GetDlgItem(window_, id); }

void Dialog::SetControlFont(HFONT font, int id) {
  SendDlgItemMessageW(window_, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// Null or empty text is not added and gives -1. Inserting at -1 appends at the end, even in a
// sorted list.
LRESULT Dialog::AddComboText(int id, const WCHAR* text) {
  if (text == nullptr || text[0] == 0) return -1;
  return SendDlgItemMessageW(window_, id, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
}

LRESULT Dialog::GetComboCount(int id) const { return SendDlgItemMessageW(window_, id, CB_GETCOUNT, 0, 0); }

LRESULT Dialog::GetComboSelection(int id) const { return SendDlgItemMessageW(window_, id, CB_GETCURSEL, 0, 0); }

void Dialog::SetComboSelection(int id, int index) {
  SendDlgItemMessageW(window_, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The buffer must hold GetComboTextLength's count plus the terminating null.
LRESULT Dialog::GetComboText(int id, int index, WCHAR* buffer) const {
  return SendDlgItemMessageW(window_, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
}

LRESULT Dialog::GetComboTextLength(int id, int index) const {
  return SendDlgItemMessageW(window_, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
}

void Dialog::SetControlText(int id, const WCHAR* text) { SetDlgItemTextW(window_, id, text); }

// At most 50 characters, terminator included, are copied, so the buffer must hold 50. The result
// is true when the control's text is empty.
bool Dialog::IsControlEmpty(int id, WCHAR* buffer) const { return GetDlgItemTextW(window_, id, buffer, 50) == 0; }

void Dialog::SetControlNumber(int id, uint32_t value) { SetDlgItemInt(window_, id, value, FALSE); }

int32_t Dialog::GetControlNumber(int id) const {
  // The value is read as signed. No success flag is asked for, so unreadable text gives 0.
  return static_cast<int32_t>(GetDlgItemInt(window_, id, nullptr, TRUE));
}

// Only the checked state (1) reads as true; the indeterminate state reads as false.
bool Dialog::IsChecked(int id) const { return SendDlgItemMessageW(window_, id, BM_GETCHECK, 0, 0) == 1; }

void Dialog::SetChecked(int id, bool on) { SendDlgItemMessageW(window_, id, BM_SETCHECK, on ? 1 : 0, 0); }

void Dialog::EnableControl(int id, bool on) { EnableWindow(GetControl(id), on ? TRUE : FALSE); }

void Dialog::ShowControl(int id, bool on) {
  HWND control = GetControl(id);
  if (control == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  // Only the style bit changes; nothing here repaints the control.
  SetWindowLongPtrW(control, GWL_STYLE, on ? (style | WS_VISIBLE) : (style & ~static_cast<LONG_PTR>(WS_VISIBLE)));
}

void Dialog::MakeMultiline(int id) {
  HWND control = GetControl(id);
  if (control == nullptr) return;
  // The bits are only ever added, never cleared.
  SetWindowLongPtrW(control, GWL_STYLE, GetWindowLongPtrW(control, GWL_STYLE) | kMultilineStyle);
}

void Dialog::InvalidateControl(int id) {
  HWND control = GetControl(id);
  if (control == nullptr) return;
  RECT rect{};
  GetWindowRect(control, &rect);
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  ScreenToClient(window_, &corners[0]);
  ScreenToClient(window_, &corners[1]);
  // The rectangle is mapped to dialog coordinates so that the dialog's own painting under the
  // control, erased because of TRUE, is redone.
  RECT inDialog{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  InvalidateRect(window_, &inDialog, TRUE);
  // The dialog clips none of its children, so the control under that
  // rectangle is painted again too (an owner-drawn button shows its new
  // state at once).
  InvalidateRect(control, nullptr, TRUE);
}
