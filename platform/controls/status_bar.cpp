// The status window: parts, texts, simple mode and its place at the
// bottom of its parent.
#include "platform/controls/status_bar.h"

#include <algorithm>
#include <vector>

#include "platform/controls/control_support.h"

namespace devcontrols {
namespace {

// `right` is the part's right edge in client coordinates, and a negative value means it reaches
// the client's right edge. `flags` holds the high byte of SB_SETTEXTW's wParam.
struct StatusPart {
  int right = -1;
  std::u16string text;
  WPARAM flags = 0;
};

// `parts` always holds at least one part: it starts with one and SB_SETPARTS refuses a count below
// 1, so parts[0], which holds the window text, is always valid. `simple` holds the SB_SIMPLEID
// text shown in simple mode.
struct StatusState : ControlBase {
  std::vector<StatusPart> parts{StatusPart{}};
  StatusPart simple;
  bool simpleMode = false;
  int minHeight = 0;
};

int BarHeight(const StatusState& s) {
  // The height is the font's line height plus the vertical border above and below plus 2 scaled
  // units, raised to minHeight if that is larger.
  return std::max(s.minHeight, LineHeight(FontOf(s)) + 2 * kStatusBorderVertical + Scaled(2));
}

// Stretches the bar across the parent's client width at its bottom, with no change of Z order or
// activation; it does nothing without a parent.
void Place(HWND window, StatusState& s) {
  HWND parent = GetParent(window);
  if (parent == nullptr) return;
  RECT area;
  GetClientRect(parent, &area);
  int height = BarHeight(s);
  SetWindowPos(window, nullptr, 0, area.bottom - height, area.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool PartRect(HWND window, const StatusState& s, int part, RECT* out) {
  RECT client;
  GetClientRect(window, &client);
  if (s.simpleMode) {
    // In simple mode only part 0 or SB_SIMPLEID has a rectangle, the whole client less the
    // borders.
    if (part != 0 && part != static_cast<int>(SB_SIMPLEID)) return false;
    *out = RECT{client.left + kStatusBorderHorizontal, kStatusBorderVertical, client.right - kStatusBorderHorizontal,
                client.bottom - kStatusBorderVertical};
    return true;
  }
  if (part < 0 || part >= static_cast<int>(s.parts.size())) return false;
  int left = kStatusBorderHorizontal;
  // Each pass overwrites `left`, so only the previous part's edge counts. With rights {100, 200,
  // -1}, part 2 starts at 200 + kStatusBorderBetween and ends kStatusBorderHorizontal short of the
  // client's right edge.
  for (int i = 0; i < part; ++i) {
    int right = s.parts[static_cast<size_t>(i)].right;
    // After a part with a negative right edge, every later part starts past the client's right
    // edge.
    left = (right < 0 ? client.right : right) + kStatusBorderBetween;
  }
  int right = s.parts[static_cast<size_t>(part)].right;
  *out = RECT{left, kStatusBorderVertical, right < 0 ? client.right - kStatusBorderHorizontal : right,
              client.bottom - kStatusBorderVertical};
  return true;
}

void Paint(HWND window, StatusState& s) {
  PaintScope paint(window, FontOf(s));
  HDC dc = paint.dc();
  RECT client;
  GetClientRect(window, &client);
  FillSolid(dc, client, SysColour(COLOR_BTNFACE));
  FillSolid(dc, RECT{0, 0, client.right, 1}, SysColour(COLOR_BTNSHADOW));
  SetTextColor(dc, SysColour(COLOR_BTNTEXT));
  auto draw = [&](const StatusPart& part, RECT r) {
    // SBT_NOBORDERS drops the frame; the text keeps its 2-unit inset.
    if (!(part.flags & SBT_NOBORDERS)) FrameSolid(dc, r, SysColour(COLOR_BTNSHADOW));
    RECT text{r.left + Scaled(2), r.top, r.right - Scaled(2), r.bottom};
    DrawTextIn(dc, part.text, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  };
  // Simple mode draws only the simple part; `parts` are kept for when it ends.
  if (s.simpleMode) {
    RECT r;
    PartRect(window, s, 0, &r);
    draw(s.simple, r);
    return;
  }
  for (size_t i = 0; i < s.parts.size(); ++i) {
    RECT r;
    if (PartRect(window, s, static_cast<int>(i), &r)) draw(s.parts[i], r);
  }
}

LRESULT StatusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  StatusState* s = nullptr;
  LRESULT result = 0;
  if (StartControlMessage(window, message, wParam, lParam, &s, &result)) {
    if (message == WM_CREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // The create text becomes part 0's text unless IsIntAtom reports the name as an atom.
      if (create && create->lpszName && !IsIntAtom(create->lpszName)) s->parts[0].text = create->lpszName;
      Place(window, *s);
    } else if (message == WM_SETFONT && s != nullptr) {
      // The height depends on the font, so a new font moves and resizes the bar.
      Place(window, *s);
    }
    return result;
  }
  switch (message) {
    case WM_PAINT:
      Paint(window, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      Place(window, *s);
      Repaint(*s);
      return 0;
    case WM_SETTEXT:
      // The window text is part 0's text, not text the default procedure keeps; WM_GETTEXT and
      // WM_GETTEXTLENGTH read it too.
      s->parts[0].text = TextFrom(reinterpret_cast<LPCWSTR>(lParam));
      Repaint(*s);
      return TRUE;
    case WM_GETTEXT:
      return CopyTextOut(s->parts[0].text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(s->parts[0].text.size());
    case SB_SETPARTS: {
      const int* rights = reinterpret_cast<const int*>(lParam);
      int count = static_cast<int>(wParam);
      // Resizing keeps the texts and flags of parts whose indexes survive and drops the rest; only
      // the right edges are replaced.
      if (rights == nullptr || count <= 0 || count > kStatusBarMaxParts) return FALSE;
      s->parts.resize(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i) s->parts[static_cast<size_t>(i)].right = rights[i];
      Repaint(*s);
      return TRUE;
    }
    case SB_GETPARTS: {
      int* rights = reinterpret_cast<int*>(lParam);
      // Copies at most wParam edges, but always answers the full part count.
      for (size_t i = 0; rights && i < s->parts.size() && i < static_cast<size_t>(wParam); ++i) rights[i] = s->parts[i].right;
      return static_cast<LRESULT>(s->parts.size());
    }
    case SB_SETTEXTW: {
      // The low byte picks the part and the high byte holds the drawing flags, so the index is 0
      // to 255 and never negative.
      int part = static_cast<int>(wParam & 0xFF);
      WPARAM flags = wParam & 0xFF00;
      // SB_SIMPLEID sets the simple text even while simple mode is off; an index past the parts
      // answers FALSE.
      StatusPart* target = part == static_cast<int>(SB_SIMPLEID) ? &s->simple
                           : part < static_cast<int>(s->parts.size()) ? &s->parts[static_cast<size_t>(part)] : nullptr;
      if (target == nullptr) return FALSE;
      target->text = TextFrom(reinterpret_cast<LPCWSTR>(lParam));
      target->flags = flags;
      Repaint(*s);
      return TRUE;
    }
    case SB_GETTEXTW:
    case SB_GETTEXTLENGTHW: {
      // Here the whole wParam is the index, with no flag byte.
      int part = static_cast<int>(wParam);
      const StatusPart* source = part == static_cast<int>(SB_SIMPLEID) ? &s->simple
                                 : part < static_cast<int>(s->parts.size()) ? &s->parts[static_cast<size_t>(part)] : nullptr;
      if (source == nullptr) return 0;
      if (message == SB_GETTEXTW) CopyTextOut(source->text, reinterpret_cast<LPWSTR>(lParam), 0x7FFFFFFF);
      // The text length, cut to 16 bits, goes in the low word and the flags in the high word.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(source->text.size()), static_cast<WORD>(source->flags)));
    }
    case SB_SIMPLE:
      s->simpleMode = wParam != 0;
      Repaint(*s);
      return 0;
    case SB_ISSIMPLE:
      return s->simpleMode ? TRUE : FALSE;
    case SB_GETBORDERS: {
      int* borders = reinterpret_cast<int*>(lParam);
      if (borders == nullptr) return FALSE;
      // The three values are the horizontal border, the vertical border and the gap between parts.
      borders[0] = kStatusBorderHorizontal;
      borders[1] = kStatusBorderVertical;
      borders[2] = kStatusBorderBetween;
      return TRUE;
    }
    case SB_GETRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      return rect && PartRect(window, *s, static_cast<int>(wParam), rect) ? TRUE : FALSE;
    }
    case SB_SETMINHEIGHT:
      // minHeight can only raise the height above the font-based one; the bar is placed again at
      // once.
      s->minHeight = static_cast<int>(wParam);
      Place(window, *s);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

bool RegisterStatusBarClass() { return RegisterControlClass(u"msctls_statusbar32", StatusProc); }

}  // namespace devcontrols

// Creates the bar at zero size; the Place call on WM_CREATE sets its real place.
HWND CreateStatusWindowW(LONG style, LPCWSTR text, HWND parent, UINT id) {
  return CreateWindowExW(0, u"msctls_statusbar32", text, static_cast<DWORD>(style), 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

#ifdef TESSALYN_TEST_HOOKS
#include "platform/controls/control_hooks.h"

namespace devtest {
namespace {

devcontrols::StatusState* StatusStateOf(HWND bar) {
  WCHAR name[32] = {};
  // The class name is checked before the state cast, so a window of any other class yields null.
  if (!IsWindow(bar) || GetClassNameW(bar, name, 32) == 0 || std::u16string(name) != u"msctls_statusbar32") return nullptr;
  return devcontrols::StateOf<devcontrols::StatusState>(bar);
}

}  // namespace

std::vector<StatusPartInfo> StatusPartsOf(HWND statusBar) {
  std::vector<StatusPartInfo> parts;
  auto* s = StatusStateOf(statusBar);
  if (s == nullptr) return parts;
  // Of the flags, only whether SBT_NOBORDERS is set is reported.
  for (const auto& part : s->parts) parts.push_back({part.right, part.text, (part.flags & SBT_NOBORDERS) != 0});
  return parts;
}

bool StatusBarSimple(HWND statusBar) {
  auto* s = StatusStateOf(statusBar);
  return s && s->simpleMode;
}

}  // namespace devtest
#endif  // TESSALYN_TEST_HOOKS
