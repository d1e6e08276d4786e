// The message box of message_box.h, a window of its own class with push
// buttons of the controls' BUTTON class.
#include "platform/dialogs/message_box.h"

#include <algorithm>
#include <string>

#include "platform/controls/button.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/scroll_bar.h"
#include "platform/core/device_profile.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/system_texts.h"
#include "platform/gdi/gdi.h"
#include "platform/input/device_input.h"
#include "platform/input/virtual_keys.h"
#include "platform/input_panel/input_panel.h"
#include "platform/modals/modal_loop.h"
#include "platform/system/system_parameters.h"
#include "platform/text_drawing/text.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#ifdef TESSALYN_TEST_HOOKS
#include "platform/modals/modal_hooks.h"
#endif

namespace {

constexpr WCHAR kClassName[] = u"TessalynMessageBox";
// Sizes at 96 dpi, scaled with the screen's dpi.
int Scaled(int value) { return value * devsystem::Profile().dpi / 96; }
int Margin() { return Scaled(6); }
int ButtonWidth() { return Scaled(56); }
int ButtonHeight() { return Scaled(22); }
int IconSize() { return Scaled(24); }
// The text wraps at blanks; a word wider than the line (a file's path)
// goes on at the next line instead of being cut at the box's edge.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

struct BoxState {
  std::u16string text;
  UINT type = 0;
  int buttons[3] = {};
  int buttonCount = 0;
  int defaultButton = 0;
  int escapeAnswer = 0;
  int answer = 0;
  bool done = false;
  // A text taller than the room the box has scrolls by lines: its lines,
  // how many show, the first shown, and one line's height. `lines` is 0
  // while the whole text shows.
  int lines = 0;
  int linesShown = 0;
  int firstLine = 0;
  int lineHeight = 1;
  bool thumbDragging = false;  // the scroll bar's thumb held by the stylus
};

void ChooseButtons(BoxState& box) {
  auto set = [&box](std::initializer_list<int> ids) {
    box.buttonCount = 0;
    for (int id : ids) box.buttons[box.buttonCount++] = id;
  };
  switch (box.type & MB_TYPEMASK) {
    case MB_OKCANCEL: set({IDOK, IDCANCEL}); break;
    case MB_ABORTRETRYIGNORE: set({IDABORT, IDRETRY, IDIGNORE}); break;
    case MB_YESNOCANCEL: set({IDYES, IDNO, IDCANCEL}); break;
    case MB_YESNO: set({IDYES, IDNO}); break;
    case MB_RETRYCANCEL: set({IDRETRY, IDCANCEL}); break;
    default: set({IDOK}); break;
  }
  int index = static_cast<int>((box.type & MB_DEFMASK) >> 8);
  box.defaultButton = box.buttons[index < box.buttonCount ? index : 0];
  box.escapeAnswer = box.buttons[0];
  for (int i = 0; i < box.buttonCount; ++i) {
    if (box.buttons[i] == IDCANCEL) box.escapeAnswer = IDCANCEL;
  }
  if (box.escapeAnswer != IDCANCEL) {
    for (int i = 0; i < box.buttonCount; ++i) {
      if (box.buttons[i] == IDNO) box.escapeAnswer = IDNO;
    }
  }
}

// The buttons read in the device's language, as the system's own do.
const char16_t* ButtonText(int id) {
  switch (id) {
    case IDOK: return u"OK";
    case IDCANCEL: return SystemTextOf(SystemText::Cancel);
    case IDABORT: return SystemTextOf(SystemText::Abort);
    case IDRETRY: return SystemTextOf(SystemText::Retry);
    case IDIGNORE: return SystemTextOf(SystemText::Ignore);
    case IDYES: return SystemTextOf(SystemText::Yes);
    case IDNO: return SystemTextOf(SystemText::No);
  }
  return u"";
}

// The buttons' width: the usual one, or the longest text's with room for
// the focus frame inside the edges.
int ButtonWidthFor(const BoxState& box) {
  int width = ButtonWidth();
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return width;
  for (int i = 0; i < box.buttonCount; ++i) {
    SIZE size{};
    const char16_t* text = ButtonText(box.buttons[i]);
    int length = 0;
    while (text[length] != 0) ++length;
    GetTextExtentPoint32W(dc, text, length, &size);
    if (size.cx + Scaled(16) > width) width = size.cx + Scaled(16);
  }
  ReleaseDC(nullptr, dc);
  return width;
}

// The icon: a framed glyph whose letter says its kind.
const char16_t* IconGlyph(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return u"X";
    case MB_ICONQUESTION: return u"?";
    case MB_ICONEXCLAMATION: return u"!";
    case MB_ICONASTERISK: return u"i";
  }
  return nullptr;
}

BoxState* StateOf(HWND window) { return reinterpret_cast<BoxState*>(GetWindowLongPtrW(window, GWL_USERDATA)); }

void End(BoxState* box, int answer) {
  if (box == nullptr || box->done) return;
  box->answer = answer;
  box->done = true;
}

void Paint(HWND window, BoxState* box) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(window, &client);
  // A white box with a black frame (the DC's default pen and brush).
  Rectangle(dc, client.left, client.top, client.right, client.bottom);
  int textLeft = Margin();
  if (const char16_t* glyph = IconGlyph(box->type)) {
    RECT icon{Margin(), Margin(), Margin() + IconSize(), Margin() + IconSize()};
    Rectangle(dc, icon.left, icon.top, icon.right, icon.bottom);
    DrawTextW(dc, glyph, -1, &icon, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    textLeft += IconSize() + Margin();
  }
  RECT text{textLeft, Margin(), client.right - Margin(), client.bottom - ButtonHeight() - 2 * Margin()};
  if (box->lines > 0) {
    // The lines shown, from the first one scrolled to, and the scroll bar
    // along the text's right edge.
    const RECT strip = devcontrols::VerticalStrip(text);
    text.right = strip.left - Margin() / 2;
    text.bottom = text.top + box->linesShown * box->lineHeight;
    IntersectClipRect(dc, text.left, text.top, text.right, text.bottom);
    RECT shifted{text.left, text.top - box->firstLine * box->lineHeight, text.right,
                 text.top + (box->lines - box->firstLine) * box->lineHeight};
    DrawTextW(dc, box->text.c_str(), static_cast<int>(box->text.size()), &shifted, kTextFormat);
    SelectClipRgn(dc, nullptr);
    devcontrols::DrawVerticalScrollBar(dc, RECT{strip.left, text.top, strip.right, text.bottom},
                                       devcontrols::ScrollRange{box->firstLine, box->linesShown, box->lines});
  } else {
    DrawTextW(dc, box->text.c_str(), static_cast<int>(box->text.size()), &text, kTextFormat);
  }
  EndPaint(window, &paint);
}

// The text's scroll bar, in the box's client area (empty when the whole
// text shows).
RECT ScrollStrip(HWND window, const BoxState& box) {
  if (box.lines == 0) return RECT{};
  RECT client;
  GetClientRect(window, &client);
  const int textLeft = Margin() + (IconGlyph(box.type) != nullptr ? IconSize() + Margin() : 0);
  RECT strip = devcontrols::VerticalStrip(RECT{textLeft, Margin(), client.right - Margin(), 0});
  strip.top = Margin();
  strip.bottom = Margin() + box.linesShown * box.lineHeight;
  return strip;
}

// Scrolls a text taller than its room by `lines` (back when negative).
void ScrollText(HWND window, BoxState* box, int lines) {
  if (box == nullptr || box->lines == 0) return;
  const int first = std::clamp(box->firstLine + lines, 0, box->lines - box->linesShown);
  if (first == box->firstLine) return;
  box->firstLine = first;
  InvalidateRect(window, nullptr, FALSE);
}

LRESULT BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      if (BoxState* box = StateOf(window); box != nullptr && box->lines > 0) {
        const POINT point{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
        const RECT strip = ScrollStrip(window, *box);
        const devcontrols::ScrollRange range{box->firstLine, box->linesShown, box->lines};
        switch (devcontrols::HitVerticalScrollBar(strip, range, point)) {
          case devcontrols::ScrollHit::LineUp: ScrollText(window, box, -1); break;
          case devcontrols::ScrollHit::LineDown: ScrollText(window, box, 1); break;
          case devcontrols::ScrollHit::PageUp: ScrollText(window, box, -box->linesShown); break;
          case devcontrols::ScrollHit::PageDown: ScrollText(window, box, box->linesShown); break;
          case devcontrols::ScrollHit::Thumb:
            box->thumbDragging = true;
            SetCapture(window);
            break;
          case devcontrols::ScrollHit::None: break;
        }
      }
      return 0;
    case WM_MOUSEMOVE:
      if (BoxState* box = StateOf(window); box != nullptr && box->thumbDragging) {
        const devcontrols::ScrollRange range{box->firstLine, box->linesShown, box->lines};
        const int y = static_cast<int16_t>(HIWORD(lParam));
        ScrollText(window, box, devcontrols::ThumbPosition(ScrollStrip(window, *box), range, y) - box->firstLine);
      }
      return 0;
    case WM_LBUTTONUP:
      if (BoxState* box = StateOf(window); box != nullptr && box->thumbDragging) {
        box->thumbDragging = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (BoxState* box = StateOf(window)) box->thumbDragging = false;
      return 0;
    case WM_MOUSEWHEEL:
      // A notch is three lines, away from the user back up the text.
      ScrollText(window, StateOf(window), -3 * static_cast<int16_t>(HIWORD(wParam)) / WHEEL_DELTA);
      return 0;
    case WM_COMMAND:
      End(StateOf(window), LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      if (BoxState* box = StateOf(window)) End(box, box->escapeAnswer);
      return 0;
    case WM_PAINT:
      if (BoxState* box = StateOf(window)) {
        Paint(window, box);
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool Register() {
  WNDCLASSW existing;
  if (GetClassInfoW(nullptr, kClassName, &existing)) return true;
  WNDCLASSW wc{};
  wc.lpfnWndProc = BoxProc;
  wc.lpszClassName = kClassName;
  return RegisterClassW(&wc) != 0;
}

// Whether a key moves the focus along the buttons, and which way: Tab
// (Shift+Tab back) as in a dialog, and the direction keys, the device's pad.
bool StepsButtons(WPARAM key, bool* back) {
  switch (key) {
    case VK_TAB: *back = GetKeyState(VK_SHIFT) < 0; return true;
    case VK_LEFT: case VK_UP: *back = true; return true;
    case VK_RIGHT: case VK_DOWN: *back = false; return true;
    default: return false;
  }
}

// The focus goes to the next (or previous) button, round the row, and the
// default look goes with it: the framed button is the one Enter chooses.
void StepFocus(HWND modal, bool back) {
  HWND focus = GetFocus();
  HWND current = focus != nullptr && IsChild(modal, focus) ? focus : nullptr;
  HWND next = GetNextDlgTabItem(modal, current, back ? TRUE : FALSE);
  if (next == nullptr || next == current) return;
  for (HWND button = GetWindow(modal, GW_CHILD); button != nullptr; button = GetWindow(button, GW_HWNDNEXT))
    SendMessageW(button, BM_SETSTYLE, button == next ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  SetFocus(next);
}

// Enter and Escape answer whatever control has the focus; Tab and the
// direction keys move the focus, so that every answer can be given by keys
// (the default one alone could before, and Escape's).
bool FilterKeys(HWND modal, const MSG& message, void*) {
  if (message.message != WM_KEYDOWN) return false;
  if (message.hwnd != modal && !IsChild(modal, message.hwnd)) return false;
  BoxState* box = StateOf(modal);
  // A text taller than the box scrolls by the page keys, and by Up and
  // Down (the buttons are still reached by Tab, Left and Right).
  if (box != nullptr && box->lines > 0) {
    switch (message.wParam) {
      case VK_PRIOR: ScrollText(modal, box, -box->linesShown); return true;
      case VK_NEXT: ScrollText(modal, box, box->linesShown); return true;
      case VK_UP: ScrollText(modal, box, -1); return true;
      case VK_DOWN: ScrollText(modal, box, 1); return true;
      case VK_HOME: ScrollText(modal, box, -box->lines); return true;
      case VK_END: ScrollText(modal, box, box->lines); return true;
    }
  }
  bool back = false;
  if (StepsButtons(message.wParam, &back)) {
    StepFocus(modal, back);
    return true;
  }
  // A key held since before the box opened repeats into it: its repeats
  // answer nothing (the press that opened the box would answer it too).
  if ((message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) && (message.lParam & kKeyPreviousStateBit) != 0)
    return true;
  if (message.wParam == VK_RETURN) {
    HWND focus = GetFocus();
    int id = IsChild(modal, focus) ? GetDlgCtrlID(focus) : 0;
    End(box, id != 0 ? id : box->defaultButton);
    return true;
  }
  if (message.wParam == VK_ESCAPE) {
    End(box, box->escapeAnswer);
    return true;
  }
  return false;
}

// Where a box may stand: the work area less the menu bar's row at its
// foot, where the owner's soft keys stay shown (greyed) beside the box.
RECT Room() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  area.bottom = std::max(area.top + 1, static_cast<int>(area.bottom) - devsip::MenuBarHeight());
  if (area.right <= area.left || area.bottom <= area.top)
    area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return area;
}

// The height of the text drawn `width` wide.
int TextHeight(const char16_t* text, int length, int width) {
  RECT measure{0, 0, width, 0};
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return 0;
  DrawTextW(dc, text, length, &measure, kTextFormat | DT_CALCRECT);
  ReleaseDC(nullptr, dc);
  return measure.bottom - measure.top;
}

// The box's place, its frame (`frameWidth`, `frameHeight`) included: the
// screen's width less a margin, as tall as its text, centred on the
// screen and moved inside the room the box has. A text taller than that
// room scrolls: the box then shows as many of its lines as fit.
RECT Layout(BoxState& box, int frameWidth, int frameHeight) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const RECT room = Room();
  const int width = screenWidth - 4 * Margin();
  int textWidth = width - 2 * Margin() - (IconGlyph(box.type) != nullptr ? IconSize() + Margin() : 0);
  const int length = static_cast<int>(box.text.size());
  int textHeight = std::max(TextHeight(box.text.c_str(), length, textWidth), IconSize());
  int height = textHeight + ButtonHeight() + 3 * Margin();
  const int roomHeight = static_cast<int>(room.bottom - room.top) - frameHeight;
  box.lines = 0;
  if (height > roomHeight) {
    textWidth -= GetSystemMetrics(SM_CXVSCROLL) + Margin() / 2;
    box.lineHeight = std::max(1, TextHeight(u"X", 1, textWidth));
    const int lines = (TextHeight(box.text.c_str(), length, textWidth) + box.lineHeight - 1) / box.lineHeight;
    const int shown = std::max(1, (roomHeight - ButtonHeight() - 3 * Margin()) / box.lineHeight);
    if (shown < lines) {
      box.lines = lines;
      box.linesShown = shown;
      box.firstLine = 0;
      textHeight = std::max(shown * box.lineHeight, IconSize());
      height = textHeight + ButtonHeight() + 3 * Margin();
    }
  }
  const int outerWidth = width + frameWidth;
  const int outerHeight = std::min(height + frameHeight, screenHeight);
  const int left = (screenWidth - outerWidth) / 2;
  int top = (screenHeight - outerHeight) / 2;
  if (top + outerHeight > room.bottom) top = static_cast<int>(room.bottom) - outerHeight;
  if (top < room.top) top = static_cast<int>(room.top);
  return RECT{left, top, left + outerWidth, top + outerHeight};
}

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  BoxState box;
  box.text = text != nullptr ? text : u"";
  box.type = type;
  ChooseButtons(box);
  if (!Register()) return 0;
  // In the topmost band: the box is above every window of the program, the
  // bars kept above the reading view (Find, Go to page) among them, which
  // would otherwise hide it and its buttons while it waits for an answer.
  HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kClassName, caption != nullptr ? caption : SystemTextOf(SystemText::Error),
                                WS_POPUP | WS_CAPTION, 0, 0, 100, 100, owner, nullptr, nullptr, nullptr);
  if (window == nullptr) return 0;
  SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&box));
  // The laid-out size is the client's: the frame is added around it, so
  // that the text's last line is not cut by the buttons' row.
  RECT client;
  GetClientRect(window, &client);
  const int frameWidth = std::max(0, 100 - static_cast<int>(client.right - client.left));
  const int frameHeight = std::max(0, 100 - static_cast<int>(client.bottom - client.top));
  const RECT place = Layout(box, frameWidth, frameHeight);
  SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  GetClientRect(window, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const int buttonWidth = ButtonWidthFor(box);
  int rowWidth = box.buttonCount * buttonWidth + (box.buttonCount - 1) * Margin();
  int x = (width - rowWidth) / 2;
  HWND defaultButton = nullptr;
  for (int i = 0; i < box.buttonCount; ++i) {
    int id = box.buttons[i];
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == box.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button = CreateWindowExW(0, WC_BUTTONW, ButtonText(id), style, x, height - Margin() - ButtonHeight(),
                                  buttonWidth, ButtonHeight(), window, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                                  nullptr, nullptr);
    if (id == box.defaultButton) defaultButton = button;
    x += buttonWidth + Margin();
  }
  // Where the keys went before the box: they go there again after it (the
  // owner, activated when the box goes, would take them otherwise).
  HWND focusBefore = GetFocus();
  bool ownerEnabled = DisableOwner(owner, window);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  if (defaultButton != nullptr) SetFocus(defaultButton);
  bool scripted = false;
#ifdef TESSALYN_TEST_HOOKS
  if (devtest::ModalScript script = devtest::TakeModalScript(devtest::ModalKind::MessageBox)) {
    scripted = true;
    devtest::ModalView view;
    view.kind = devtest::ModalKind::MessageBox;
    view.window = window;
    view.end = [&box](INT_PTR answer) { End(&box, static_cast<int>(answer)); };
    script(view);
  }
#endif
  if (!RunModalLoop(window, &box.done, FilterKeys, &box)) End(&box, box.escapeAnswer);
  RestoreOwner(owner, ownerEnabled);
  SetWindowLongPtrW(window, GWL_USERDATA, 0);
  DestroyWindow(window);
  if (focusBefore != nullptr && IsWindow(focusBefore) && IsWindowVisible(focusBefore) &&
      IsWindowEnabled(focusBefore) && GetFocus() != focusBefore)
    SetFocus(focusBefore);
#ifdef TESSALYN_TEST_HOOKS
  devtest::MessageBoxJournal().push_back({caption != nullptr ? caption : SystemTextOf(SystemText::Error), box.text, type, box.answer, scripted});
#else
  (void)scripted;
#endif
  return box.answer;
}
