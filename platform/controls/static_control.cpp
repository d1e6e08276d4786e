// The static control: a label or an icon, and STN_CLICKED for SS_NOTIFY
// (a tap, or Space while a clickable label that Tab reached has the focus).
#include "platform/controls/static_control.h"

#include "platform/controls/control_support.h"
#include "platform/input/virtual_keys.h"
#include "platform/resources/resources.h"

namespace devcontrols {
namespace {

// `icon` is only stored, returned and drawn; this file never destroys it. `pressed` is set on a
// button-down with SS_NOTIFY and cleared on the button-up. `focused` follows WM_SETFOCUS and
// WM_KILLFOCUS.
struct StaticState : ControlBase {
  HICON icon = nullptr;
  bool pressed = false;
  bool focused = false;
};

void Paint(HWND window, StaticState& s) {
  PaintScope paint(window, FontOf(s));
  HDC dc = paint.dc();
  RECT client;
  GetClientRect(window, &client);
  // The parent's WM_CTLCOLORSTATIC answer gives the background brush and may set the text colours
  // on `dc`.
  HBRUSH brush = ParentColours(window, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, brush);
  DWORD style = StyleOf(window);
  DWORD type = style & SS_TYPEMASK;
  // SS_ICON and SS_BITMAP both draw `icon` and no text; without an icon the control shows only the
  // background.
  if (type == SS_ICON || type == SS_BITMAP) {
    if (s.icon) {
      ICONINFO info{};
      // The icon is drawn square, at the small-icon size unless its colour bitmap gives a width.
      // GetIconInfo creates copies of the bitmaps, which are deleted right away.
      int size = GetSystemMetrics(SM_CXSMICON);
      if (GetIconInfo(s.icon, &info)) {
        BITMAP bm{};
        if (info.hbmColor && GetObjectW(info.hbmColor, sizeof(bm), &bm)) size = bm.bmWidth;
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
      }
      int x = 0, y = 0;
      // Without SS_CENTERIMAGE the icon sits at the top-left corner.
      if (style & SS_CENTERIMAGE) {
        x = (client.right - size) / 2;
        y = (client.bottom - size) / 2;
      }
      DrawIconEx(dc, x, y, s.icon, size, size, 0, nullptr, DI_NORMAL);
    }
    return;
  }
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)), u'\0');
  // The length passed is size + 1, counting the terminator that std::u16string keeps after its
  // characters.
  if (!text.empty()) GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
  // Every type other than SS_CENTER, SS_RIGHT and SS_LEFTNOWORDWRAP draws left-aligned,
  // word-wrapped text.
  UINT format = DT_WORDBREAK;
  if (type == SS_CENTER) format = DT_CENTER | DT_WORDBREAK;
  else if (type == SS_RIGHT) format = DT_RIGHT | DT_WORDBREAK;
  else if (type == SS_LEFTNOWORDWRAP) format = DT_SINGLELINE;
  // SS_CENTERIMAGE turns any text type into one vertically centred line and drops word wrap.
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  if (!IsEnabled(window)) SetTextColor(dc, SysColour(COLOR_GRAYTEXT));
  DrawTextIn(dc, text, client, format);
  // A clickable label the keys reached shows it as a button does.
  if (s.focused) DrawFocusRect(dc, &client);
}

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticState* s = nullptr;
  LRESULT result = 0;
  if (StartControlMessage(window, message, wParam, lParam, &s, &result)) return result;
  switch (message) {
    case WM_PAINT:
      Paint(window, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT: {
      // The default procedure stores the text; the repaint afterwards shows it.
      LRESULT done = DefWindowProcW(window, message, wParam, lParam);
      Repaint(*s);
      return done;
    }
    case STM_SETICON:
    case STM_SETIMAGE: {
      HICON previous = s->icon;
      // STM_SETICON carries the handle in wParam and STM_SETIMAGE in lParam; both answer the
      // previous handle.
      s->icon = reinterpret_cast<HICON>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
      Repaint(*s);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
    case STM_GETIMAGE:
      return reinterpret_cast<LRESULT>(s->icon);
    case WM_STYLECHANGED:
      Repaint(*s);
      return 0;
    case WM_LBUTTONDOWN:
      // Without SS_NOTIFY a press is ignored and the stylus is not captured.
      if (StyleOf(window) & SS_NOTIFY) {
        s->pressed = true;
        SetCapture(window);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!s->pressed) return 0;
      s->pressed = false;
      ReleaseCapture();
      POINT p = PointOf(lParam);
      RECT client;
      GetClientRect(window, &client);
      // The capture ensures the button-up arrives here; STN_CLICKED is sent only when it lands
      // inside the client.
      if (PtInRect(&client, p)) CommandParent(window, STN_CLICKED);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = message == WM_SETFOCUS;
      Repaint(*s);
      return 0;
    case WM_KEYDOWN:
      // Each Space WM_KEYDOWN sends STN_CLICKED, so a held key repeats it; other keys, or no
      // SS_NOTIFY, go to the default procedure.
      if (wParam != VK_SPACE || !(StyleOf(window) & SS_NOTIFY)) return DefWindowProcW(window, message, wParam, lParam);
      CommandParent(window, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (StyleOf(window) & SS_NOTIFY) CommandParent(window, STN_DBLCLK);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

bool RegisterStaticClass() { return RegisterControlClass(u"STATIC", StaticProc); }

}  // namespace devcontrols
