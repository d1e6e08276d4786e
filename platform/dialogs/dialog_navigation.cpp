// Keyboard navigation in dialogs: Tab order, Enter, Escape, and
// IsDialogMessageW for program loops that want it.
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/controls/static_control.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/input/device_input.h"
#include "platform/input/virtual_keys.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace devdialog {
namespace {

// Direct children only, in GW_HWNDNEXT order; this order is the Tab order that GetNextDlgTabItem
// walks.
std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

bool IsClass(HWND window, const char16_t* name) {
  WCHAR buffer[32];
  // Class names of 32 characters or more are cut off by the buffer, so they never match.
  return GetClassNameW(window, buffer, 32) > 0 && std::u16string(buffer) == name;
}

bool IsPushButton(HWND window) {
  if (!IsClass(window, u"BUTTON")) return false;
  DWORD type = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// The direct child of `dialog` that holds `window` (null when outside).
HWND ControlOf(HWND dialog, HWND window) {
  // Climbs from the focused window to its ancestor that is a direct child of the dialog. A null
  // window, or one outside the dialog (including the dialog itself), gives null.
  while (window != nullptr && GetParent(window) != dialog) {
    if (!IsChild(dialog, window)) return nullptr;
    window = GetParent(window);
  }
  return window;
}

// Whether the control takes `key` itself instead of the dialog.
bool ControlWantsKey(HWND control, const MSG& message) {
  if (control == nullptr) return false;
  // The control sees the message itself through lParam, so it can decide per key.
  LRESULT code = SendMessageW(control, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
  if (code & DLGC_WANTALLKEYS) return true;
  if (message.wParam == VK_TAB && (code & DLGC_WANTTAB)) return true;
  // Enter is left to an edit only when it is both multiline and ES_WANTRETURN.
  if (message.wParam == VK_RETURN && IsClass(control, u"EDIT")) {
    DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    return (style & ES_MULTILINE) && (style & ES_WANTRETURN);
  }
  return false;
}

// A label that answers a tap (SS_NOTIFY): Enter on it is its tap, as on a
// push button.
bool IsClickableLabel(HWND window) {
  return IsClass(window, u"STATIC") && (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & SS_NOTIFY) != 0;
}

void Command(HWND dialog, int id, HWND control) {
  SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

}  // namespace

void SelectForDialogFocus(HWND control) {
  if (control == nullptr) return;
  // Controls that report DLGC_HASSETSEL get all of their text selected, from 0 to -1.
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

bool HandleDialogKey(HWND dialog, const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  // Only key-downs aimed at the dialog or one of its descendants are handled.
  if (message.hwnd != dialog && !IsChild(dialog, message.hwnd)) return false;
  HWND focus = GetFocus();
  HWND control = ControlOf(dialog, focus);
  switch (message.wParam) {
    case VK_TAB: {
      if (ControlWantsKey(focus, message)) return false;
      // A held Shift (high bit of the key state) walks backwards. Tab is consumed even when there
      // is no next control.
      HWND next = GetNextDlgTabItem(dialog, control, GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE);
      if (next != nullptr) SetFocus(next);
      return true;
    }
    case VK_RETURN: {
      if (ControlWantsKey(focus, message)) return false;
      // A held key's repeats choose nothing: held from before the dialog
      // opened, they would close it at once.
      if ((message.lParam & kKeyPreviousStateBit) != 0) return true;
      // Enter is tried in order: a focused push button, then a focused clickable label, then the
      // default id, and last IDOK with no control. A disabled choice consumes the key without a
      // command.
      if (control != nullptr && IsPushButton(control)) {
        if (IsWindowEnabled(control)) Command(dialog, GetDlgCtrlID(control), control);
        return true;
      }
      if (control != nullptr && control == focus && IsClickableLabel(control)) {
        if (IsWindowEnabled(control))
          SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID(control)), STN_CLICKED),
                       reinterpret_cast<LPARAM>(control));
        return true;
      }
      LRESULT defId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
      if (HIWORD(static_cast<uintptr_t>(defId)) == DC_HASDEFID) {
        int id = LOWORD(static_cast<uintptr_t>(defId));
        HWND button = GetDlgItem(dialog, id);
        // A default id with no matching control still sends its command, with a null control
        // handle.
        if (button == nullptr || IsWindowEnabled(button)) Command(dialog, id, button);
        return true;
      }
      Command(dialog, IDOK, nullptr);
      return true;
    }
    case VK_ESCAPE:
      if (ControlWantsKey(focus, message)) return false;
      if ((message.lParam & kKeyPreviousStateBit) != 0) return true;
      // Escape sends IDCANCEL with that control's handle, or null if the dialog has no such
      // control.
      Command(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
      return true;
  }
  return false;
}

}  // namespace devdialog

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) return nullptr;
  std::vector<HWND> children = devdialog::Children(dialog);
  size_t count = children.size();
  if (count == 0) return nullptr;
  // When control is not among the children, start is left at count, so the walk begins at the
  // first child or, with previous, at the last.
  size_t start = count;  // none: begin at the first (or last)
  for (size_t i = 0; i < count; ++i) {
    if (children[i] == control) start = i;
  }
  for (size_t step = 1; step <= count; ++step) {
    size_t index;
    if (start == count) index = previous ? count - step : step - 1;
    else index = previous ? (start + count - step) % count : (start + step) % count;
    HWND candidate = children[index];
    DWORD style = static_cast<DWORD>(GetWindowLongW(candidate, GWL_STYLE));
    // Only visible, enabled tab stops can be chosen; if none qualifies the result is null.
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return candidate;
  }
  return nullptr;
}

BOOL IsDialogMessageW(HWND dialog, MSG* message) {
  if (message == nullptr || !IsWindow(dialog)) return FALSE;
  if (message->hwnd != dialog && !IsChild(dialog, message->hwnd)) return FALSE;
  // Every message for the dialog or its children is consumed: navigation keys here, the rest
  // translated and dispatched, so the caller's loop must not dispatch it again.
  if (devdialog::HandleDialogKey(dialog, *message)) return TRUE;
  TranslateMessage(message);
  DispatchMessageW(message);
  return TRUE;
}
