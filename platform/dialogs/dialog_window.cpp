// Dialog windows: the class, creation from a template, the default dialog
// procedure and the dialog units.
#include <cstring>
#include <memory>
#include <new>

#include "platform/controls/button.h"
#include "platform/core/last_error.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/program_resources.h"
#include "platform/resources/resources.h"
#include "platform/text_drawing/text.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace devdialog {
namespace {

// The dialog manager's DialogState pointer sits in the extra slot just past the three DWL_ slots,
// so that it never shares space with DWL_MSGRESULT, DWL_DLGPROC or DWL_USER.
constexpr int kStateSlot = DLGWINDOWEXTRA;  // the manager's own pointer, past DWL_USER
// The read limit for a template passed by address that lies in no installed resource; the parser
// stops at its own counts within it.
constexpr size_t kLooseTemplateBound = 64 * 1024;

LRESULT DialogClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProcW(window, message, wParam, lParam);
}

// Registers the Dialog class once; when it already exists, later calls only look it up and answer
// true.
bool RegisterDialogClass() {
  WNDCLASSW existing;
  if (GetClassInfoW(nullptr, WC_DIALOGW, &existing)) return true;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DialogClassProc;
  // The class reserves one LONG_PTR beyond DLGWINDOWEXTRA, the slot that kStateSlot addresses.
  wc.cbWndExtra = DLGWINDOWEXTRA + static_cast<int>(sizeof(LONG_PTR));
  wc.lpszClassName = WC_DIALOGW;
  return RegisterClassW(&wc) != 0;
}

// Average width of the letters and height of `font` (the system font for
// null), as the device measures dialog units.
void MeasureUnits(HFONT font, int* unitX, int* unitY) {
  *unitX = 4;
  *unitY = 8;
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return;
  HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
  static const char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{};
  TEXTMETRICW metrics{};
  // The 52 letters' width halved over 26 and rounded: an extent of 364 gives 364/26 = 14, then
  // (14+1)/2 = 7.
  if (GetTextExtentPoint32W(dc, kLetters, 52, &extent) && extent.cx > 0) *unitX = (extent.cx / 26 + 1) / 2;
  if (GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0) *unitY = metrics.tmHeight;
  if (previous != nullptr) SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
}

HFONT MakeTemplateFont(const DialogTemplate& form) {
  HDC dc = GetDC(nullptr);
  int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc != nullptr) ReleaseDC(nullptr, dc);
  LOGFONTW font{};
  // Points to pixels, rounded to nearest and negated so that it names the character height: 8 pt
  // at 96 dpi gives (768+36)/72 = 11, so -11.
  font.lfHeight = -static_cast<LONG>((static_cast<int64_t>(form.pointSize) * dpi + 36) / 72);
  font.lfWeight = FW_NORMAL;
  // At most LF_FACESIZE-1 characters are copied, so the zeroed array keeps its terminator.
  size_t length = form.faceName.size() < LF_FACESIZE - 1 ? form.faceName.size() : LF_FACESIZE - 1;
  form.faceName.copy(font.lfFaceName, length);
  return CreateFontIndirectW(&font);
}

// The product is taken in 64 bits so it cannot overflow, then truncated: 100 units at unitX 7 over
// 4 gives 175.
int Scale(int value, int unit, int divisor) {
  return static_cast<int>(static_cast<int64_t>(value) * unit / divisor);
}

void DeliverFont(HWND window, HFONT font) {
  if (font != nullptr) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace

// The class name is checked before the slot is read, because only Dialog windows carry the extra
// bytes at kStateSlot.
DialogState* StateOf(HWND window) {
  if (!IsWindow(window)) return nullptr;
  WCHAR name[16];
  if (GetClassNameW(window, name, 16) <= 0 || std::u16string(name) != WC_DIALOGW) return nullptr;
  return reinterpret_cast<DialogState*>(GetWindowLongPtrW(window, kStateSlot));
}

void TemplateBytes(LPCDLGTEMPLATEW dialogTemplate, const BYTE** data, size_t* size, UINT* id) {
  *id = 0;
  if (FindInstalledTemplate(dialogTemplate, data, size, id)) return;
  *data = reinterpret_cast<const BYTE*>(dialogTemplate);
  *size = dialogTemplate != nullptr ? kLooseTemplateBound : 0;
}

// The template's id comes from the resource found; its bytes stay those of the loaded module.
bool LoadTemplate(HINSTANCE instance, LPCWSTR name, const BYTE** data, size_t* size, UINT* id) {
  HRSRC found = FindResourceW(instance, name, RT_DIALOG);
  if (found == nullptr) return false;
  *data = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
  *size = SizeofResource(instance, found);
  *id = found->id;
  return *data != nullptr;
}

HWND CreateFromTemplate(HINSTANCE instance, const BYTE* data, size_t size, UINT templateId, HWND owner,
                        DLGPROC procedure, LPARAM parameter, DialogRole role) {
  bool modal = role == DialogRole::Modal;
  DialogTemplate form;
  // Bytes the parser refuses make no window and report ERROR_RESOURCE_DATA_NOT_FOUND.
  if (!ParseDialogTemplate(data, size, &form)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // Only the Dialog class itself is made here; a template that names a class of its own is
  // refused.
  if (!form.className.empty() || !RegisterDialogClass()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::unique_ptr<DialogState> state(new (std::nothrow) DialogState);
  if (state == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  state->templateId = templateId;
  state->modal = modal;
  // A font is made only for DS_SETFONT with a positive size; otherwise the font stays null and the
  // units are measured with the system font.
  if ((form.style & DS_SETFONT) && form.pointSize > 0) {
    state->font = MakeTemplateFont(form);
    state->ownsFont = state->font != nullptr;
  }
  MeasureUnits(state->font, &state->unitX, &state->unitY);

  DWORD style = form.style;
  if (role == DialogRole::Page) {
    // A page loses its popup frame, caption and visibility, becomes a DS_CONTROL child, and is put
    // at the sheet's top left whatever the template says.
    style = (style & ~(WS_POPUP | WS_CAPTION | WS_BORDER | WS_DLGFRAME | WS_VISIBLE)) | WS_CHILD | DS_CONTROL;
    form.x = form.y = 0;
  }
  // WS_VISIBLE is taken off at creation so that the controls and WM_INITDIALOG come before the
  // dialog shows; it is shown later only when the template asked for it.
  bool visible = (style & WS_VISIBLE) != 0;
  style &= ~WS_VISIBLE;
  // A border or dialog frame adds one pixel on each side: cx 100 at unitX 7 becomes 175 + 2 = 177.
  int frame = (style & (WS_BORDER | WS_DLGFRAME)) != 0 ? 1 : 0;
  int width = Scale(form.cx, state->unitX, 4) + 2 * frame;
  int height = Scale(form.cy, state->unitY, 8) + 2 * frame;
  int x = Scale(form.x, state->unitX, 4);
  int y = Scale(form.y, state->unitY, 8);
  if (role == DialogRole::Page) {
    // placed by the sheet
  } else if (style & DS_CENTER) {
    x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  } else if (owner != nullptr && (style & WS_CHILD) == 0 && (style & DS_ABSALIGN) == 0) {
    // The template's x and y count from the owner's client origin unless the dialog is a child or
    // DS_ABSALIGN.
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    x += origin.x;
    y += origin.y;
  }
  HWND dialog = CreateWindowExW(form.exStyle, WC_DIALOGW, form.title.c_str(), style, x, y, width, height, owner,
                                nullptr, instance, nullptr);
  // The unique_ptr frees the state on this return; only the font it owns must be deleted here.
  if (dialog == nullptr) {
    if (state->ownsFont) DeleteObject(state->font);
    return nullptr;
  }
  // The window now owns the state; DefDlgProcW frees it and its font at WM_NCDESTROY.
  DialogState* kept = state.release();
  SetWindowLongPtrW(dialog, kStateSlot, reinterpret_cast<LONG_PTR>(kept));
  SetWindowLongPtrW(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
  // Because this is the same font the state holds, WM_SETFONT leaves ownsFont set.
  if (kept->font != nullptr) SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(kept->font), FALSE);

  for (const ItemTemplate& item : form.items) {
    DWORD itemStyle = (item.style | WS_CHILD) & ~WS_POPUP;
    // The first BUTTON item with BS_DEFPUSHBUTTON becomes the default id that DM_GETDEFID reports.
    if ((itemStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON && item.className == u"BUTTON" && kept->defaultId == 0)
      kept->defaultId = item.id;
    // An item whose text is an ordinal is made with empty text.
    const char16_t* text = item.textIsOrdinal ? u"" : item.text.c_str();
    HWND control = CreateWindowExW(item.exStyle, item.className.c_str(), text, itemStyle,
                                   Scale(item.x, kept->unitX, 4), Scale(item.y, kept->unitY, 8),
                                   Scale(item.cx, kept->unitX, 4), Scale(item.cy, kept->unitY, 8), dialog,
                                   reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), instance, nullptr);
    // Destroying the dialog runs WM_NCDESTROY, which frees the state and its font, so a half-made
    // dialog leaves nothing behind.
    if (control == nullptr) {
      DestroyWindow(dialog);
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    // Each control goes below those before it, so that the children are
    // listed (GW_CHILD, GW_HWNDNEXT) in the template's order, the Tab order.
    SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DeliverFont(control, kept->font);
  }

  // The first enabled, visible tab stop, handed to WM_INITDIALOG in wParam.
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  LRESULT focusAsked = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), parameter);
  // The procedure may destroy the dialog during WM_INITDIALOG; the caller then gets null.
  if (!IsWindow(dialog)) return nullptr;
  // The default focus selects its control's text (a hidden modeless
  // dialog's too, which is focused when it is shown); a control the
  // procedure focused itself keeps the caret it was given.
  if (focusAsked != 0 && first != nullptr && GetFocus() != first) SelectForDialogFocus(first);
  // A modal dialog that EndDialog ended within WM_INITDIALOG is not shown.
  if (visible && !(modal && kept->ended)) ShowWindow(dialog, SW_SHOW);
  if (focusAsked != 0 && first != nullptr && (visible || modal)) SetFocus(first);
  // Remembered so that WM_SETFOCUS can give the focus back to this control.
  kept->lastFocus = focusAsked != 0 ? first : GetFocus();
  return dialog;
}

}  // namespace devdialog

using devdialog::DialogState;

// The dialog's procedure sees each message first, and the default handling below runs only when it
// answers FALSE.
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWL_DLGPROC));
  if (procedure != nullptr) {
    INT_PTR handled = procedure(dialog, message, wParam, lParam);
    // A handled WM_CTLCOLOR* or WM_INITDIALOG answers with the procedure's value itself; any other
    // handled message answers DWL_MSGRESULT, or 0 once the window is gone.
    if (handled) {
      switch (message) {
        case WM_INITDIALOG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
          return handled;
        case WM_NCDESTROY:
          // WM_NCDESTROY falls through even when handled, so the state is always freed.
          break;
        default:
          return IsWindow(dialog) ? GetWindowLongPtrW(dialog, DWL_MSGRESULT) : 0;
      }
    } else if (message == WM_INITDIALOG) {
      // FALSE from the procedure means it set the focus itself; with no procedure, 1 asks for the
      // default focus.
      return 0;
    }
  } else if (message == WM_INITDIALOG) {
    return 1;
  }
  DialogState* state = devdialog::StateOf(dialog);
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      return 1;
    }
    case WM_CLOSE:
      // Close becomes a posted IDCANCEL command, carrying the Cancel control's handle, or null
      // when there is none.
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_SETFONT:
      // Another font replaces the held one; a font the dialog made is deleted, and a caller's font
      // is never owned.
      if (state != nullptr && reinterpret_cast<HFONT>(wParam) != state->font) {
        if (state->ownsFont) DeleteObject(state->font);
        state->font = reinterpret_cast<HFONT>(wParam);
        state->ownsFont = false;
      }
      return 0;
    case WM_GETFONT:
      return state != nullptr ? reinterpret_cast<LRESULT>(state->font) : 0;
    case WM_SETFOCUS: {
      // The focus goes back to the child it last had, if that child is still a live child of this
      // dialog, else to the first tab stop.
      HWND target = state != nullptr && IsWindow(state->lastFocus) && IsChild(dialog, state->lastFocus)
                        ? state->lastFocus
                        : GetNextDlgTabItem(dialog, nullptr, FALSE);
      if (target != nullptr) SetFocus(target);
      return 0;
    }
    case WM_ACTIVATE:
      // On deactivation, the focused child is saved for the next WM_SETFOCUS.
      if (state != nullptr && LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(dialog, focus)) state->lastFocus = focus;
      }
      return 0;
    case WM_NEXTDLGCTL: {
      // Nonzero lParam means wParam is the control itself; otherwise nonzero wParam steps
      // backwards from the focus.
      HWND target = lParam != 0 ? reinterpret_cast<HWND>(wParam)
                                : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (target != nullptr && IsChild(dialog, target)) SetFocus(target);
      return 0;
    }
    case DM_GETDEFID:
      // With id 5 the answer is MAKELONG(5, DC_HASDEFID); with no default id it is 0.
      return state != nullptr && state->defaultId != 0 ? MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID)
                                                       : 0;
    case DM_SETDEFID:
      if (state != nullptr) state->defaultId = static_cast<int>(wParam);
      return 1;
    case WM_NCDESTROY:
      if (state != nullptr) {
        // The slot is cleared before the delete, so any later StateOf call finds null rather than
        // freed memory.
        SetWindowLongPtrW(dialog, devdialog::kStateSlot, 0);
        if (state->ownsFont) DeleteObject(state->font);
        delete state;
      }
      break;
  }
  return DefWindowProcW(dialog, message, wParam, lParam);
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM parameter) {
  const BYTE* data = nullptr;
  size_t size = 0;
  UINT id = 0;
  devdialog::TemplateBytes(dialogTemplate, &data, &size, &id);
  return devdialog::CreateFromTemplate(instance, data, size, id, owner, procedure, parameter,
                                       devdialog::DialogRole::Modeless);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM parameter) {
  const BYTE* data = nullptr;
  size_t size = 0;
  UINT id = 0;
  // No resource of that name gives null without creating anything.
  if (!devdialog::LoadTemplate(instance, templateName, &data, &size, &id)) return nullptr;
  return devdialog::CreateFromTemplate(instance, data, size, id, owner, procedure, parameter,
                                       devdialog::DialogRole::Modeless);
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  DialogState* state = devdialog::StateOf(dialog);
  if (state == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Horizontal values use the average width over 4, vertical ones the height over 8: at 7 and 16,
  // a left of 8 becomes 14 and a top of 8 becomes 16.
  rect->left = devdialog::Scale(rect->left, state->unitX, 4);
  rect->right = devdialog::Scale(rect->right, state->unitX, 4);
  rect->top = devdialog::Scale(rect->top, state->unitY, 8);
  rect->bottom = devdialog::Scale(rect->bottom, state->unitY, 8);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  int x = 4, y = 8;
  // When no screen DC is available, the defaults 4 and 8 stand, giving 0x00080004.
  devdialog::MeasureUnits(nullptr, &x, &y);
  return static_cast<LONG>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}
