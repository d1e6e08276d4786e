// The tab control: tabs, the selection with its notifications, and the
// display area, along the top or the bottom as the style says now; tabs
// too wide together scroll with two arrows.
#include "platform/controls/tab_control.h"

#include <algorithm>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/input/virtual_keys.h"

namespace devcontrols {
namespace {

// `image` is stored and reported through TCM_GETITEMW, but Paint never draws it.
struct Tab {
  std::u16string text;
  int image = -1;
  LPARAM data = 0;
};

// `current` is -1 only while there are no tabs.
struct TabState : ControlBase {
  std::vector<Tab> tabs;
  int current = -1;
  int first = 0;  // the first tab shown while they overflow
  bool focused = false;
};

bool Bottom(HWND window) { return (StyleOf(window) & TCS_BOTTOM) != 0; }
int TabHeight(const TabState& s) { return LineHeight(FontOf(s)) + Scaled(6); }
int ArrowWidth() { return Scaled(14); }

// The tabs' rectangles. Tabs wider together than the control leave room
// for two scroll arrows at the row's right end and start at `first`; the
// tabs before it, and those after it that would reach under the arrows,
// get empty rectangles: no tab is drawn cut by the arrows, and none is
// tapped through them. `arrows` (null allowed) receives the arrows'
// rectangles, empty when the tabs fit.
std::vector<RECT> Layout(HWND window, const TabState& s, RECT arrows[2] = nullptr) {
  RECT client;
  GetClientRect(window, &client);
  MeasureScope measure(FontOf(s));
  int height = TabHeight(s);
  int top = Bottom(window) ? client.bottom - height : 0;
  std::vector<int> widths;
  int total = Scaled(2);
  for (const Tab& tab : s.tabs) {
    widths.push_back(TextWidth(measure.dc(), tab.text) + Scaled(12));
    total += widths.back();
  }
  // A single tab never overflows. At a scale of 1, a client 200 wide with three tabs 80 wide gives
  // a total of 2 + 240 = 242, so the tabs overflow.
  const bool overflow = total > client.right && s.tabs.size() > 1;
  if (arrows != nullptr) {
    arrows[0] = arrows[1] = RECT{0, 0, 0, 0};
    if (overflow) {
      arrows[1] = RECT{client.right - ArrowWidth(), top, client.right, top + height};
      arrows[0] = RECT{arrows[1].left - ArrowWidth(), top, arrows[1].left, top + height};
    }
  }
  // At a scale of 1, a client 200 wide leaves room to 172. With `first` at 0, tabs 80 wide fill 2
  // to 82 and 82 to 162; the third would end at 242, so it gets an empty rectangle.
  const int right = client.right - 2 * ArrowWidth();
  std::vector<RECT> rects;
  int x = Scaled(2);
  bool past = false;
  for (size_t i = 0; i < s.tabs.size(); ++i) {
    const int index = static_cast<int>(i);
    // The first tab shown stays even when it alone is wider than the room.
    past = past || (overflow && index > s.first && x + widths[i] > right);
    // `past` stays set: once one tab doesn't fit, every later tab is hidden too, even a narrower
    // one.
    if ((overflow && index < s.first) || past) {
      rects.push_back(RECT{0, 0, 0, 0});
      continue;
    }
    rects.push_back(RECT{x, top, x + widths[i], top + height});
    x += widths[i];
  }
  return rects;
}

// A tab counts as shown when its rectangle has width; hidden tabs get empty rectangles from
// Layout.
bool Shown(const RECT& tab) { return tab.right > tab.left; }

// Scrolls the row so that tab `index` shows (or starts the row).
void EnsureVisible(HWND window, TabState& s, int index) {
  // Moves `first` back to `index` when the tab is before it, or else forward one tab at a time,
  // rebuilding the layout each step. The loop ends at the latest when `first` reaches `index`,
  // since the first tab shown always has a rectangle.
  if (index < 0 || index >= static_cast<int>(s.tabs.size())) return;
  if (index < s.first) s.first = index;
  while (s.first < index && !Shown(Layout(window, s)[static_cast<size_t>(index)])) ++s.first;
}

RECT DisplayArea(HWND window, const TabState& s, RECT r) {
  int height = TabHeight(s);
  // Takes the tab row off the top or the bottom as TCS_BOTTOM says, then insets every side by 2
  // scaled units.
  if (Bottom(window)) r.bottom -= height;
  else r.top += height;
  InflateRect(&r, -Scaled(2), -Scaled(2));
  return r;
}

void Paint(HWND window, TabState& s) {
  PaintScope paint(window, FontOf(s));
  HDC dc = paint.dc();
  RECT client;
  GetClientRect(window, &client);
  HBRUSH brush = ParentColours(window, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, brush);
  bool bottom = Bottom(window);
  int height = TabHeight(s);
  RECT body = client;
  // The body overlaps the tab row by one pixel, so the tabs' frames meet the body's edge line.
  if (bottom) body.bottom -= height - 1;
  else body.top += height - 1;
  COLORREF frame = SysColour(COLOR_WINDOWFRAME);
  FrameSolid(dc, body, frame);
  RECT arrows[2];
  std::vector<RECT> rects = Layout(window, s, arrows);
  // While the arrows show, tabs are clipped at the left arrow's left edge.
  const int right = arrows[0].right > arrows[0].left ? arrows[0].left : client.right;
  HRGN clip = CreateRectRgn(0, 0, right, client.bottom);
  SelectClipRgn(dc, clip);
  for (size_t i = 0; i < rects.size(); ++i) {
    RECT tab = rects[i];
    if (tab.right <= tab.left) continue;
    bool chosen = static_cast<int>(i) == s.current;
    // An unchosen tab is 2 scaled units shorter on the side away from the body, so the chosen tab
    // stands out.
    if (!chosen) {
      if (bottom) tab.bottom -= Scaled(2);
      else tab.top += Scaled(2);
    }
    FillSolid(dc, tab, SysColour(chosen ? COLOR_WINDOW : COLOR_BTNFACE));
    FrameSolid(dc, tab, frame);
    if (chosen)  // the chosen tab opens into the display area
      FillSolid(dc, bottom ? RECT{tab.left + 1, tab.top, tab.right - 1, tab.top + 1}
                           : RECT{tab.left + 1, tab.bottom - 1, tab.right - 1, tab.bottom},
                SysColour(COLOR_WINDOW));
    SetTextColor(dc, SysColour(COLOR_BTNTEXT));
    DrawTextIn(dc, s.tabs[i].text, tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (chosen && s.focused) {
      RECT focus = tab;
      InflateRect(&focus, -Scaled(2), -Scaled(2));
      DrawFocusRect(dc, &focus);
    }
  }
  SelectClipRgn(dc, nullptr);
  // The clip is lifted before the arrows are drawn, so they are never clipped; the region is
  // deleted because SelectClipRgn keeps a copy.
  if (clip != nullptr) DeleteObject(clip);
  static const char16_t* const kArrowTexts[2] = {u"<", u">"};
  for (int i = 0; i < 2; ++i) {
    if (arrows[i].right <= arrows[i].left) continue;
    FillSolid(dc, arrows[i], SysColour(COLOR_BTNFACE));
    FrameSolid(dc, arrows[i], frame);
    SetTextColor(dc, SysColour(COLOR_BTNTEXT));
    DrawTextIn(dc, kArrowTexts[i], arrows[i], DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void Choose(HWND window, TabState& s, int index) {
  // Out-of-range indexes and the current tab change nothing and send no notification.
  if (index < 0 || index >= static_cast<int>(s.tabs.size()) || index == s.current) return;
  NMHDR notice{};
  // A nonzero TCN_SELCHANGING answer refuses the change; IsWindow stops here if the parent
  // destroyed the control during the notification.
  if (NotifyParent(window, &notice, TCN_SELCHANGING) != 0 || !IsWindow(window)) return;
  s.current = index;
  EnsureVisible(window, s, index);
  Repaint(s);
  NMHDR changed{};
  NotifyParent(window, &changed, TCN_SELCHANGE);
}

bool ReadItem(const TCITEMW* item, Tab* tab) {
  if (item == nullptr) return false;
  // Only the fields the mask names are copied; the others keep their values. It fails only for a
  // null item.
  if (item->mask & TCIF_TEXT) tab->text = TextFrom(item->pszText);
  if (item->mask & TCIF_IMAGE) tab->image = item->iImage;
  if (item->mask & TCIF_PARAM) tab->data = item->lParam;
  return true;
}

LRESULT TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TabState* s = nullptr;
  LRESULT result = 0;
  if (StartControlMessage(window, message, wParam, lParam, &s, &result)) return result;
  int n = static_cast<int>(s->tabs.size());
  // wParam is read as a signed index, so a negative value stays negative for the range checks.
  int index = static_cast<int>(static_cast<intptr_t>(wParam));
  switch (message) {
    case WM_PAINT:
      Paint(window, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
    case WM_STYLECHANGED:
      Repaint(*s);
      return 0;
    case TCM_INSERTITEMW: {
      Tab tab;
      // A negative index fails with -1, and an index past the end appends. A current tab at or
      // after the insert point shifts up (current 1, insert at 1, current 2), and the first tab
      // inserted becomes current, without any notification.
      if (!ReadItem(reinterpret_cast<const TCITEMW*>(lParam), &tab) || index < 0) return -1;
      index = std::min(index, n);
      s->tabs.insert(s->tabs.begin() + index, tab);
      if (s->current >= index) ++s->current;
      if (s->current < 0) s->current = 0;
      Repaint(*s);
      return index;
    }
    case TCM_SETITEMW:
      if (index < 0 || index >= n) return FALSE;
      ReadItem(reinterpret_cast<const TCITEMW*>(lParam), &s->tabs[static_cast<size_t>(index)]);
      Repaint(*s);
      return TRUE;
    case TCM_GETITEMW: {
      auto* item = reinterpret_cast<TCITEMW*>(lParam);
      if (item == nullptr || index < 0 || index >= n) return FALSE;
      const Tab& tab = s->tabs[static_cast<size_t>(index)];
      if (item->mask & TCIF_TEXT) CopyTextOut(tab.text, item->pszText, item->cchTextMax);
      if (item->mask & TCIF_IMAGE) item->iImage = tab.image;
      if (item->mask & TCIF_PARAM) item->lParam = tab.data;
      return TRUE;
    }
    case TCM_DELETEITEM:
      if (index < 0 || index >= n) return FALSE;
      s->tabs.erase(s->tabs.begin() + index);
      // When the current tab is deleted, the next tab takes its place, or the new last one when it
      // was last: `n` is the old count, so n - 2 is the new last index. With three tabs, deleting
      // index 2 makes 1 current, and deleting index 0 keeps 0 current.
      if (s->current == index) s->current = s->tabs.empty() ? -1 : std::min(index, n - 2);
      else if (s->current > index) --s->current;
      // `first` is pulled back into the remaining tabs, or to 0 when none remain.
      s->first = std::max(0, std::min(s->first, static_cast<int>(s->tabs.size()) - 1));
      Repaint(*s);
      return TRUE;
    case TCM_DELETEALLITEMS:
      s->tabs.clear();
      s->current = -1;
      s->first = 0;
      Repaint(*s);
      return TRUE;
    case TCM_GETITEMCOUNT: return n;
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
      // Selection and focus are the same tab here.
      return s->current;
    case TCM_SETCURSEL: {
      int previous = s->current;
      // Setting the selection sends no notifications; it answers the previous index, or -1 for an
      // index out of range.
      if (index < 0 || index >= n) return -1;
      s->current = index;
      EnsureVisible(window, *s, index);
      Repaint(*s);
      return previous;
    }
    case TCM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr || index < 0 || index >= n) return FALSE;
      *rect = Layout(window, *s)[static_cast<size_t>(index)];
      return TRUE;
    }
    case TCM_ADJUSTRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr) return 0;
      // A nonzero wParam grows a display rectangle to the window rectangle; zero does the reverse
      // through DisplayArea, so the two directions undo each other.
      if (wParam) {
        int height = TabHeight(*s);
        InflateRect(rect, Scaled(2), Scaled(2));
        if (Bottom(window)) rect->bottom += height;
        else rect->top -= height;
      } else {
        *rect = DisplayArea(window, *s, *rect);
      }
      return 0;
    }
    case TCM_SETIMAGELIST:
    case TCM_GETIMAGELIST:
      // Image lists are not kept; both messages answer 0.
      return 0;
    case WM_LBUTTONDOWN: {
      // A tap takes the focus unless TCS_FOCUSNEVER is set.
      if (!(StyleOf(window) & TCS_FOCUSNEVER) && GetFocus() != window) SetFocus(window);
      POINT p = PointOf(lParam);
      RECT arrows[2];
      std::vector<RECT> rects = Layout(window, *s, arrows);
      if (PtInRect(&arrows[0], p)) {
        // The left arrow steps back one tab, down to 0.
        if (s->first > 0) --s->first;
        Repaint(*s);
        return 0;
      }
      if (PtInRect(&arrows[1], p)) {
        // Further while the last tab is not shown.
        if (!rects.empty() && !Shown(rects.back()) && s->first < n - 1) ++s->first;
        Repaint(*s);
        return 0;
      }
      for (size_t i = 0; i < rects.size(); ++i)
        if (PtInRect(&rects[i], p)) Choose(window, *s, static_cast<int>(i));
      return 0;
    }
    case WM_KEYDOWN:
      // The arrow keys move the selection by one tab; Choose ignores indexes out of range, so the
      // selection doesn't wrap.
      if (wParam == VK_LEFT) Choose(window, *s, s->current - 1);
      else if (wParam == VK_RIGHT) Choose(window, *s, s->current + 1);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = message == WM_SETFOCUS;
      Repaint(*s);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

bool RegisterTabControlClass() { return RegisterControlClass(u"SysTabControl32", TabProc); }

}  // namespace devcontrols
