// The button control: push, check, radio, group and owner-drawn buttons.
#include "platform/controls/button.h"

#include <algorithm>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/input/virtual_keys.h"

namespace devcontrols {
namespace {

// State of one BUTTON window. StartControlMessage creates it on WM_CREATE and frees it on
// WM_NCDESTROY. BM_SETCHECK keeps `check` at BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
struct ButtonState : ControlBase {
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;    // the stylus is down on it (or Space)
  // Only a stylus press sets this, while Space sets only `pushed`. That lets WM_MOUSEMOVE and
  // WM_LBUTTONUP act only on a press that began on this button.
  bool tracking = false;  // the stylus went down on it
  bool focused = false;
  // The itemAction of the next WM_DRAWITEM. SetPushed sets ODA_SELECT and a focus change sets
  // ODA_FOCUS. PaintOwnerDrawn puts it back to ODA_DRAWENTIRE after each use, so any other repaint
  // reports a whole redraw.
  UINT lastAction = ODA_DRAWENTIRE;
};

// Only the type bits. BS_PUSHLIKE, BS_LEFTTEXT, BS_MULTILINE and BS_NOTIFY are tested on the full
// style instead.
DWORD TypeOf(HWND window) { return StyleOf(window) & BS_TYPEMASK; }

bool IsCheckType(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
         type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Sizes the string to the text length, then passes a capacity one larger so the terminating NUL
// fits. With no text, nothing is fetched.
std::u16string TextOf(HWND window) {
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)), u'\0');
  if (!text.empty()) GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
  return text;
}

// The parent draws the button: WM_DRAWITEM carries the control ID in wParam. itemState maps pushed
// to ODS_SELECTED and focused to ODS_FOCUS, and a disabled window adds ODS_DISABLED.
void PaintOwnerDrawn(HWND window, ButtonState& s, HDC dc, const RECT& client) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(ControlId(window));
  item.itemAction = s.lastAction;
  item.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) |
                   (IsEnabled(window) ? 0 : ODS_DISABLED);
  item.hwndItem = window;
  item.hDC = dc;
  item.rcItem = client;
  // The action is reset even when there is no parent to send to.
  s.lastAction = ODA_DRAWENTIRE;
  if (HWND parent = GetParent(window))
    SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// A checked push-like check or radio button shows the highlight face but keeps button text unless
// it is also pushed. A default button gets a second frame one pixel inside the first.
void PaintPush(HWND window, ButtonState& s, HDC dc, const RECT& client, bool isDefault) {
  COLORREF face = SysColour(s.pushed || s.check == BST_CHECKED ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
  COLORREF ink = SysColour(s.pushed ? COLOR_HIGHLIGHTTEXT : (IsEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  FillSolid(dc, client, face);
  FrameSolid(dc, client, SysColour(COLOR_WINDOWFRAME));
  if (isDefault) {
    RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    FrameSolid(dc, inner, SysColour(COLOR_WINDOWFRAME));
  }
  SetTextColor(dc, ink);
  // DT_VCENTER centres vertically only for single-line text, so multiline labels start at the top.
  UINT format = DT_CENTER | DT_VCENTER | ((StyleOf(window) & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextIn(dc, TextOf(window), client, format);
  if (s.focused) {
    RECT focus{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
    DrawFocusRect(dc, &focus);
  }
}

// The box is Scaled(12) on a side but never taller than the client area, and is centred
// vertically. BS_LEFTTEXT moves the box to the right edge and right-aligns the text.
void PaintCheck(HWND window, ButtonState& s, HDC dc, const RECT& client, bool radio) {
  HBRUSH brush = ParentColours(window, dc, WM_CTLCOLORBTN);
  FillRect(dc, &client, brush);
  int box = std::min<int>(Scaled(12), client.bottom - client.top);
  bool leftText = (StyleOf(window) & BS_LEFTTEXT) != 0;
  int boxLeft = leftText ? client.right - box : client.left;
  // GetClientRect gives top 0, so this is an offset from the top: with a client 20 high and a
  // 12-pixel box, top is 4.
  int top = (client.bottom - client.top - box) / 2;
  RECT mark{boxLeft, top, boxLeft + box, top + box};
  DrawCheckMark(dc, mark, s.check != BST_UNCHECKED, radio, IsEnabled(window));
  // DrawCheckMark has already drawn the box as checked, because indeterminate is not unchecked. A
  // grey square inset 2 pixels is laid over it.
  if (s.check == BST_INDETERMINATE) {
    RECT inner{mark.left + 2, mark.top + 2, mark.right - 2, mark.bottom - 2};
    FillSolid(dc, inner, SysColour(COLOR_GRAYTEXT));
  }
  RECT text = client;
  if (leftText) text.right = boxLeft - Scaled(4);
  else text.left = boxLeft + box + Scaled(4);
  if (!IsEnabled(window)) SetTextColor(dc, SysColour(COLOR_GRAYTEXT));
  const UINT side = leftText ? DT_RIGHT : DT_LEFT;
  if (StyleOf(window) & BS_MULTILINE) {
    // Words wrap onto as many lines as the text needs, the block centred
    // beside the box as one line would be.
    const std::u16string label = TextOf(window);
    RECT needed = text;
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &needed, DT_WORDBREAK | DT_CALCRECT | side);
    const int height = needed.bottom - needed.top;
    // With a text area 30 high and a wrapped block 24 high, the top moves down 3. A block as tall
    // as the area or taller stays at the top.
    if (height < text.bottom - text.top) text.top += (text.bottom - text.top - height) / 2;
    DrawTextIn(dc, label, text, DT_WORDBREAK | side);
  } else {
    DrawTextIn(dc, TextOf(window), text, DT_VCENTER | DT_SINGLELINE | side);
  }
  if (s.focused) {
    RECT focus = text;
    DrawFocusRect(dc, &focus);
  }
}

// The frame's top edge sits half a line down, so with a 16-pixel line it runs through the label's
// middle at y 8. The label rectangle is refilled with the parent's brush to break the line behind
// the text.
void PaintGroup(HWND window, HDC dc, const RECT& client) {
  HBRUSH brush = ParentColours(window, dc, WM_CTLCOLORBTN);
  FillRect(dc, &client, brush);
  std::u16string text = TextOf(window);
  int half = LineHeight(reinterpret_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT))) / 2;
  RECT frame{client.left, client.top + half, client.right, client.bottom};
  FrameSolid(dc, frame, SysColour(COLOR_BTNSHADOW));
  if (!text.empty()) {
    // The cleared gap runs from Scaled(6) to Scaled(10) plus the text width. Starting the text 2
    // further in leaves a margin on each side.
    RECT label{client.left + Scaled(6), client.top, client.left + Scaled(10) + TextWidth(dc, text), client.top + 2 * half};
    FillRect(dc, &label, brush);
    label.left += Scaled(2);
    DrawTextIn(dc, text, label, DT_SINGLELINE | DT_LEFT);
  }
}

// Picks the look by button type. PaintScope wraps BeginPaint and EndPaint with the control's font
// selected.
void Paint(HWND window, ButtonState& s) {
  PaintScope paint(window, FontOf(s));
  HDC dc = paint.dc();
  RECT client;
  GetClientRect(window, &client);
  switch (TypeOf(window)) {
    case BS_OWNERDRAW: PaintOwnerDrawn(window, s, dc, client); break;
    case BS_DEFPUSHBUTTON: PaintPush(window, s, dc, client, true); break;
    case BS_GROUPBOX: PaintGroup(window, dc, client); break;
    // A push-like radio button is drawn as a push button; its checked state shows as the highlight
    // face.
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      if (StyleOf(window) & BS_PUSHLIKE) PaintPush(window, s, dc, client, false);
      else PaintCheck(window, s, dc, client, true);
      break;
    // This covers push buttons and check boxes. Any type not named above is also drawn as a push
    // button.
    default:
      if (IsCheckType(TypeOf(window)) && !(StyleOf(window) & BS_PUSHLIKE)) PaintCheck(window, s, dc, client, false);
      else PaintPush(window, s, dc, client, false);
      break;
  }
}

// The other automatic radio buttons of the group: the siblings, in creation
// order, from the last WS_GROUP window at or before this one up to the
// next WS_GROUP window.
void UncheckGroup(HWND window) {
  HWND parent = GetParent(window);
  if (parent == nullptr) return;
  std::vector<HWND> siblings;  // the stacking order lists the newest first
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) siblings.push_back(child);
  // Reversed into creation order, so the WS_GROUP bounds below follow the order in which the
  // controls were made.
  std::reverse(siblings.begin(), siblings.end());
  size_t self = std::find(siblings.begin(), siblings.end(), window) - siblings.begin();
  // The window is not among its parent's children.
  if (self == siblings.size()) return;
  // Walks back to the nearest WS_GROUP sibling, or to the first child when there is none. With
  // siblings A(WS_GROUP) B C D(WS_GROUP) and this window C, first is 0 and end is 3, so A and B
  // are checked.
  size_t first = self;
  while (first > 0 && !(StyleOf(siblings[first]) & WS_GROUP)) --first;
  size_t end = self + 1;
  while (end < siblings.size() && !(StyleOf(siblings[end]) & WS_GROUP)) ++end;
  for (size_t k = first; k < end; ++k) {
    // Only automatic radio buttons are unchecked; this window is skipped.
    if (k == self || (StyleOf(siblings[k]) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) continue;
    WCHAR name[16] = {};
    // The class must be BUTTON as well, so another window whose style bits happen to match never
    // gets BM_SETCHECK. A name longer than the buffer is cut short and so cannot match.
    GetClassNameW(siblings[k], name, 16);
    if (std::u16string(name) == u"BUTTON") SendMessageW(siblings[k], BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Automatic types change their own check through BM_SETCHECK, so that message's normalising and
// repaint apply. BN_CLICKED then goes to the parent for every type.
void Click(HWND window, ButtonState& s) {
  switch (TypeOf(window)) {
    case BS_AUTOCHECKBOX:
      SendMessageW(window, BM_SETCHECK, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE:
      // Cycles unchecked, checked, indeterminate and back to unchecked.
      SendMessageW(window, BM_SETCHECK, (s.check + 1) % 3, 0);
      break;
    case BS_AUTORADIOBUTTON:
      // The others are unchecked before this one is checked, so at most one radio of the group is
      // left checked.
      UncheckGroup(window);
      SendMessageW(window, BM_SETCHECK, BST_CHECKED, 0);
      break;
    default:
      break;
  }
  CommandParent(window, BN_CLICKED);
}

// Does nothing when the state is unchanged, so stylus moves that stay inside do not repaint.
void SetPushed(ButtonState& s, bool pushed) {
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  s.lastAction = ODA_SELECT;
  Repaint(s);
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonState* s = nullptr;
  LRESULT result = 0;
  if (StartControlMessage(window, message, wParam, lParam, &s, &result)) return result;
  switch (message) {
    case WM_PAINT:
      Paint(window, *s);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background is erased because every paint path fills the whole client area
      // itself.
      return 1;
    case WM_SETTEXT:
    case WM_STYLECHANGED: {
      // WM_SETTEXT lets the default procedure store the text before the repaint; a style change
      // only repaints.
      LRESULT done = message == WM_SETTEXT ? DefWindowProcW(window, message, wParam, lParam) : 0;
      Repaint(*s);
      return done;
    }
    case BM_GETCHECK:
      return static_cast<LRESULT>(s->check);
    case BM_SETCHECK: {
      WPARAM check = wParam;
      DWORD type = TypeOf(window);
      // Only 3-state types keep indeterminate, and any value above it counts as checked. For
      // example, 2 on a plain check box and 7 on any button both become BST_CHECKED.
      if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) check = BST_CHECKED;
      if (check > BST_INDETERMINATE) check = BST_CHECKED;
      if (s->check != check) {
        s->check = check;
        Repaint(*s);
      }
      return 0;
    }
    case BM_GETSTATE:
      return static_cast<LRESULT>(s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0));
    case BM_SETSTATE:
      SetPushed(*s, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      // Replaces only the low 16 style bits and keeps the WS_ bits above them. A non-zero low word
      // of lParam asks for a redraw.
      DWORD style = (StyleOf(window) & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
      SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(style));
      if (LOWORD(static_cast<uintptr_t>(lParam))) Repaint(*s);
      return 0;
    }
    case BM_CLICK:
      // A disabled button ignores BM_CLICK.
      if (IsEnabled(window)) Click(window, *s);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (TypeOf(window) == BS_GROUPBOX) return 0;
      // A pressed button takes the focus, as the device's buttons do: a
      // dialog activated again by the tap then gives the focus back to it.
      if (GetFocus() != window) SetFocus(window);
      // With capture, the move and release arrive here even when the stylus leaves the button.
      s->tracking = true;
      SetCapture(window);
      SetPushed(*s, true);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) {
        RECT client;
        GetClientRect(window, &client);
        // The pushed look follows the stylus: sliding off shows the button released, and sliding
        // back shows it pushed.
        SetPushed(*s, PtInRect(&client, PointOf(lParam)) != FALSE);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!s->tracking) return 0;
      s->tracking = false;
      ReleaseCapture();
      RECT client;
      GetClientRect(window, &client);
      // The button is released before Click, so the parent's BN_CLICKED handler sees it up. It
      // only clicks when the stylus is lifted inside.
      SetPushed(*s, false);
      if (PtInRect(&client, PointOf(lParam))) Click(window, *s);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing capture to another window cancels the press without a click.
      if (s->tracking && reinterpret_cast<HWND>(lParam) != window) {
        s->tracking = false;
        SetPushed(*s, false);
      }
      return 0;
    case WM_KEYDOWN:
      // Only a press pushes the button: the repeats of a Space held since
      // before it had the focus (a box opened under it) would click it
      // at the Space's release.
      if (wParam == VK_SPACE && (lParam & kKeyPreviousStateBit) == 0) SetPushed(*s, true);
      return 0;
    case WM_KEYUP:
      // Only a Space that pushed this button clicks it on release.
      if (wParam == VK_SPACE && s->pushed) {
        SetPushed(*s, false);
        Click(window, *s);
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Focus changes use ODA_FOCUS for owner-drawn buttons. BN_SETFOCUS and BN_KILLFOCUS go out
      // only with BS_NOTIFY.
      s->focused = message == WM_SETFOCUS;
      s->lastAction = ODA_FOCUS;
      Repaint(*s);
      if (StyleOf(window) & BS_NOTIFY) CommandParent(window, s->focused ? BN_SETFOCUS : BN_KILLFOCUS);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

// UncheckGroup relies on this class name to recognise sibling buttons.
bool RegisterButtonClass() { return RegisterControlClass(u"BUTTON", ButtonProc); }

}  // namespace devcontrols
