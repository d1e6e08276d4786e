// Window rectangles on the screen, stacking, visible parts and hit testing
// (window_geometry.h).
#include "platform/windows/window_geometry.h"

#include <algorithm>

#include "platform/windows/screen.h"
#include "platform/windows/window_manager.h"

namespace devwin {

bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Taking the larger left and top and the smaller right and bottom gives the overlap. For example,
// {0,0,10,10} and {5,5,20,20} give {5,5,10,10}.
RECT RectIntersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // When the rectangles do not overlap, the result is normalized to all zeros instead of being
  // inverted. For example, {0,0,10,10} and {20,0,30,10} give left 20 and right 10, so the result
  // is {0,0,0,0}.
  if (RectEmpty(r)) return RECT{0, 0, 0, 0};
  return r;
}

RECT RectUnion(const RECT& a, const RECT& b) {
  // An empty operand is ignored, so an update region that starts at {0,0,0,0} is not stretched
  // back to the origin. For example, {0,0,0,0} united with {5,5,8,8} gives {5,5,8,8}, not
  // {0,0,8,8}.
  if (RectEmpty(a)) return RectEmpty(b) ? RECT{0, 0, 0, 0} : b;
  if (RectEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT RectOffset(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The rectangle is half-open: the right and bottom edges are outside it. So x = 10 misses
// {0,0,10,10}.
bool RectContains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void SubtractRect(std::vector<RECT>* rects, const RECT& cut) {
  if (RectEmpty(cut)) return;
  std::vector<RECT> out;
  // One rectangle can split into at most four pieces, so the four extra slots cover the first
  // split without reallocating.
  out.reserve(rects->size() + 4);
  // For example, r = {0,0,10,10} with cut {3,3,6,6} yields {0,0,10,3}, {0,6,10,10}, {0,3,3,6} and
  // {6,3,10,6}. The top and bottom bands take the full width and the side pieces only the cut's
  // band, so no two pieces overlap.
  for (const RECT& r : *rects) {
    RECT common = RectIntersection(r, cut);
    if (RectEmpty(common)) {
      out.push_back(r);
      continue;
    }
    // Up to four pieces: the bands above and below the cut, then the parts
    // left and right of it within the cut's band.
    if (r.top < common.top) out.push_back(RECT{r.left, r.top, r.right, common.top});
    if (common.bottom < r.bottom) out.push_back(RECT{r.left, common.bottom, r.right, r.bottom});
    if (r.left < common.left) out.push_back(RECT{r.left, common.top, common.left, common.bottom});
    if (common.right < r.right) out.push_back(RECT{common.right, common.top, r.right, common.bottom});
  }
  *rects = std::move(out);
}

// Either style bit gives the same 1-pixel frame on all four sides; there is no thicker frame.
int FrameWidth(HWND window) { return (window->style & (WS_BORDER | WS_DLGFRAME)) ? 1 : 0; }

// A child's x and y are relative to its parent's client origin. The parent's origin comes back
// through ClientRectOnScreen and this function, so each call walks the whole ancestor chain. A
// negative width or height becomes a zero-size rectangle.
RECT WindowRectOnScreen(HWND window) {
  int x = window->x;
  int y = window->y;
  if (window->parent != nullptr) {
    POINT origin = ClientOriginOnScreen(window->parent);
    x += origin.x;
    y += origin.y;
  }
  return RECT{x, y, x + std::max(window->width, 0), y + std::max(window->height, 0)};
}

RECT ClientRectOnScreen(HWND window) {
  RECT r = WindowRectOnScreen(window);
  int frame = FrameWidth(window);
  r.left += frame;
  r.top += frame;
  // Clamping keeps the client rectangle empty rather than inverted when the window is narrower
  // than its two frame pixels. For example, with width 1 and a frame, left is x+1 and right is
  // max(x+1, x) = x+1.
  r.right = std::max(r.left, r.right - frame);
  r.bottom = std::max(r.top, r.bottom - frame);
  return r;
}

POINT ClientOriginOnScreen(HWND window) {
  RECT r = ClientRectOnScreen(window);
  return POINT{r.left, r.top};
}

RECT ClientRectLocal(HWND window) {
  RECT r = ClientRectOnScreen(window);
  return RECT{0, 0, r.right - r.left, r.bottom - r.top};
}

bool IsShown(HWND window) {
  for (HWND walk = window; walk != nullptr; walk = walk->parent)
    if (!(walk->style & WS_VISIBLE)) return false;
  return true;
}

bool IsEnabledWindow(HWND window) { return !(window->style & WS_DISABLED); }

namespace {

// Only a top-level window can be topmost. A child with WS_EX_TOPMOST is ordered by its stamp
// alone.
bool Topmost(HWND window) { return window->parent == nullptr && (window->exStyle & WS_EX_TOPMOST); }

}  // namespace

bool IsAbove(HWND a, HWND b) {
  // The topmost band outranks any stamp. Within one band, the higher zOrder lies above. Equal
  // stamps put neither window above the other.
  if (Topmost(a) != Topmost(b)) return Topmost(a);
  return a->zOrder > b->zOrder;
}

std::vector<HWND> ChildrenTopFirst(HWND parent) {
  std::vector<HWND> list = parent->children;
  // The stable sort keeps creation order among siblings with equal stamps, for example the 0 every
  // window starts with.
  std::stable_sort(list.begin(), list.end(), [](HWND a, HWND b) { return IsAbove(a, b); });
  return list;
}

std::vector<HWND> TopLevelTopFirst() {
  std::vector<HWND> list;
  for (HWND window : Manager().topLevel)
    if (!window->destroying || IsLocalWindow(window)) list.push_back(window);
  std::stable_sort(list.begin(), list.end(), [](HWND a, HWND b) { return IsAbove(a, b); });
  return list;
}

void NoteLayoutChanged() { ++Manager().layoutStamp; }

void RaiseWindow(HWND window) {
  // nextZOrder only grows, so the raised window gets a stamp above every stamp handed out before
  // it.
  window->zOrder = Manager().nextZOrder++;
  NoteLayoutChanged();
}

void LowerWindow(HWND window) {
  // The counter is decremented before use: the first lowering gives -1, which is below the default
  // 0.
  window->zOrder = --Manager().lowestZOrder;
  NoteLayoutChanged();
}

void PlaceBelow(HWND window, HWND above) {
  // Renumber the siblings top first with `window` just below `above`.
  std::vector<HWND> order = window->parent ? ChildrenTopFirst(window->parent) : TopLevelTopFirst();
  order.erase(std::remove(order.begin(), order.end(), window), order.end());
  auto at = std::find(order.begin(), order.end(), above);
  // When `above` is not among the siblings, the window goes to the bottom.
  order.insert(at == order.end() ? order.end() : at + 1, window);
  WindowManager& m = Manager();
  // Worked example: siblings [A,B,C] with above = B give [A,B,W,C], stamped n+4, n+3, n+2 and n+1
  // where n is nextZOrder. nextZOrder then moves past all of them to n+5, so the next raise lands
  // above.
  int64_t stamp = m.nextZOrder + static_cast<int64_t>(order.size());
  for (HWND sibling : order) sibling->zOrder = stamp--;
  m.nextZOrder += static_cast<int64_t>(order.size()) + 1;
  NoteLayoutChanged();
}

std::vector<RECT> VisibleRects(HWND window, bool clientOnly) {
  std::vector<RECT> rects;
  if (!IsShown(window)) return rects;
  RECT area = clientOnly ? ClientRectOnScreen(window) : WindowRectOnScreen(window);
  area = RectIntersection(area, ScreenBounds());
  // What shows is clipped to the screen and to each ancestor's client area.
  for (HWND up = window->parent; up != nullptr; up = up->parent) area = RectIntersection(area, ClientRectOnScreen(up));
  if (RectEmpty(area)) return rects;
  rects.push_back(area);
  for (HWND child : window->children)
    if (IsLocalWindow(child) && (child->style & WS_VISIBLE)) SubtractRect(&rects, WindowRectOnScreen(child));
  // Walking up, each ancestor's siblings that lie above it also cover the window. The walk stops
  // early once nothing is left.
  for (HWND node = window; node != nullptr && !rects.empty(); node = node->parent) {
    const std::vector<HWND> siblings = node->parent ? node->parent->children : TopLevelTopFirst();
    for (HWND sibling : siblings) {
      if (sibling == node || !IsLocalWindow(sibling) || !(sibling->style & WS_VISIBLE)) continue;
      if (IsAbove(sibling, node)) SubtractRect(&rects, WindowRectOnScreen(sibling));
    }
  }
  return rects;
}

namespace {

// A static control that does not notify its parent is transparent to the
// stylus, as on the device: a tap goes to what lies under it (a label
// beside it, or the dialog itself), so a title line drawn across a dialog
// does not swallow the taps on the clickable label it overlaps.
bool TransparentToStylus(HWND window) {
  constexpr DWORD kStaticNotify = 0x0100;  // SS_NOTIFY
  // A window with no class never counts as transparent.
  if (!window->windowClass || (window->style & kStaticNotify) != 0) return false;
  const std::u16string& name = window->windowClass->name;
  if (name.size() != 6) return false;
  const char16_t* upper = u"STATIC";
  for (size_t i = 0; i < name.size(); ++i) {
    // Only ASCII a–z are upper-cased (minus 32), so the class name must match "STATIC" letter for
    // letter, ignoring ASCII case.
    const char16_t c = name[i] >= u'a' && name[i] <= u'z' ? static_cast<char16_t>(name[i] - 32) : name[i];
    if (c != upper[i]) return false;
  }
  return true;
}

HWND DeepestAt(HWND window, POINT p, bool skipDisabled) {
  // A point on the frame, outside the client area, belongs to the window itself; its children are
  // not searched.
  if (!RectContains(ClientRectOnScreen(window), p)) return window;
  for (HWND child : ChildrenTopFirst(window)) {
    if (!IsLocalWindow(child) || !(child->style & WS_VISIBLE)) continue;
    if (!RectContains(WindowRectOnScreen(child), p)) continue;
    // A disabled or transparent child is passed over, so a lower sibling under the same point can
    // still take it, and otherwise the parent does.
    if (skipDisabled && !IsEnabledWindow(child)) continue;
    if (TransparentToStylus(child)) continue;
    return DeepestAt(child, p, skipDisabled);
  }
  return window;
}

}  // namespace

HWND ShownWindowAt(POINT p, bool skipDisabled) {
  if (!RectContains(ScreenBounds(), p)) return nullptr;
  for (HWND top : TopLevelTopFirst()) {
    if (!IsLocalWindow(top) || !(top->style & WS_VISIBLE) || !RectContains(WindowRectOnScreen(top), p)) continue;
    // The first shown top-level window under the point decides. When it is disabled, the point
    // goes to no window, not to the window beneath it.
    if (skipDisabled && !IsEnabledWindow(top)) return nullptr;
    return DeepestAt(top, p, skipDisabled);
  }
  return nullptr;
}

void AddToUpdate(HWND window, const RECT* rect, bool erase) {
  RECT client = ClientRectLocal(window);
  RECT part = rect ? RectIntersection(*rect, client) : client;
  if (RectEmpty(part)) return;
  // The update region only grows, as a bounding box. This function never clears it or
  // eraseBackground.
  window->update = RectUnion(window->update, part);
  if (erase) window->eraseBackground = true;
  // Waking the owning thread lets a thread blocked on its queue notice that painting is pending.
  if (window->queue) window->queue->wake.notify_all();
}

void InvalidateScreenArea(const RECT& screenRect) {
  RECT area = RectIntersection(screenRect, ScreenBounds());
  if (RectEmpty(area)) return;
  // Starts as the whole area. Each shown top-level window's rectangle is cut out, and what is left
  // goes to PaintDesktop.
  std::vector<RECT> uncovered{area};
  std::vector<HWND> all;
  for (HWND top : TopLevelTopFirst()) {
    if (!IsLocalWindow(top) || !(top->style & WS_VISIBLE)) continue;
    SubtractRect(&uncovered, WindowRectOnScreen(top));
    std::vector<HWND> stack{top};
    while (!stack.empty()) {
      HWND w = stack.back();
      stack.pop_back();
      // A hidden window is skipped with its whole subtree, since its children are never pushed.
      if (!IsShown(w)) continue;
      RECT whole = WindowRectOnScreen(w);
      // A window that misses the area is also skipped with its children. Those children are
      // clipped to its client area, so nothing of them shows there either.
      if (RectEmpty(RectIntersection(whole, area))) continue;
      if (FrameWidth(w) > 0) DrawFrame(w);
      RECT client = ClientRectOnScreen(w);
      RECT part = RectIntersection(client, area);
      if (!RectEmpty(part)) {
        // Converts to client coordinates. For example, part {110,60,150,80} with client origin
        // (100,50) becomes {10,10,50,30}.
        RECT local = RectOffset(part, -client.left, -client.top);
        AddToUpdate(w, &local, true);
      }
      for (HWND child : w->children) stack.push_back(child);
    }
  }
  PaintDesktop(uncovered);
}

}  // namespace devwin
