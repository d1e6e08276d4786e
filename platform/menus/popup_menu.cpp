// Pop-up menus: the owner is told first (WM_INITMENUPOPUP, also before each
// sub-menu opens), then the menu is drawn in a window of its own, kept on
// the screen, and a modal loop runs in which a tap on an item chooses it
// (or opens its sub-menu), a tap outside every open level cancels, the
// arrow keys move through the items and into and out of sub-menus, Enter
// chooses and Escape closes the deepest level; a soft key (F1, F2) closes
// the whole menu. A menu taller than the screen shows as many whole items
// as fit between two arrow bands: a tap on a band scrolls the items by a
// window's height, a notch of the wheel by three items, and the item the
// keys select is scrolled into sight.
// The choice is answered or posted to the owner as WM_COMMAND. Menus do
// not take the activation.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/device_profile.h"
#include "platform/core/last_error.h"
#include "platform/gdi/gdi.h"
#include "platform/input/virtual_keys.h"
#include "platform/menus/menu_object.h"
#include "platform/menus/menus.h"
#include "platform/modals/modal_loop.h"
#include "platform/text_drawing/text.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#ifdef TESSALYN_TEST_HOOKS
#include "platform/modals/modal_hooks.h"
#endif

namespace {

constexpr WCHAR kClassName[] = u"MNU";

int Scaled(int value) { return value * devsystem::Profile().dpi / 96; }

bool IsSeparator(const MenuItem& item) { return (item.type & MFT_SEPARATOR) != 0; }
bool IsGrey(const MenuItem& item) { return (item.state & (MF_GRAYED | MF_DISABLED)) != 0; }
bool Selectable(const MenuItem& item) { return !IsSeparator(item); }

// Whether `id` names an enabled command item of the menu or its sub-menus.
bool Choosable(HMENU menu, UINT id) {
  for (const MenuItem& item : menu->items) {
    if (item.subMenu != nullptr) {
      if (IsLiveMenu(item.subMenu) && Choosable(item.subMenu, id)) return true;
    } else if (!IsSeparator(item) && item.id == id && !IsGrey(item)) {
      return true;
    }
  }
  return false;
}

struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  int selected = -1;
  std::vector<RECT> items;  // one per item, where the whole menu would put it
  // A menu taller than the screen: its window is the screen's height, with
  // an arrow band at the top and the foot, and shows the items from
  // `first` on that fit whole between the bands.
  bool scrolls = false;
  size_t first = 0;
  int height = 0;  // the window's client height
};

struct Tracking {
  HWND owner = nullptr;
  std::vector<Level> levels;
  bool done = false;
  UINT chosen = 0;
  // The stylus went down on a command item: the item is chosen when it
  // comes up there, so that the tap's release is the menu's and never
  // reaches the window the command opens under the stylus.
  bool pressed = false;
};

// The menus being tracked now, innermost last (a command chosen from one
// menu may track another before the first is closed).
std::vector<Tracking*>& OpenTrackings() {
  static std::vector<Tracking*> open;
  return open;
}

Tracking* TrackingOf(HWND window) { return reinterpret_cast<Tracking*>(GetWindowLongPtrW(window, GWL_USERDATA)); }

int ItemHeight() { return Scaled(18); }
int SeparatorHeight() { return Scaled(7); }
int Margin() { return Scaled(16); }
int ArrowBandHeight() { return Scaled(14); }

// How far the items of a scrolling level are moved up from where the whole
// menu would put them.
int Shift(const Level& level) {
  if (!level.scrolls || level.first >= level.items.size()) return 0;
  return level.items[level.first].top - ArrowBandHeight();
}

// Where item `i` shows in the level's window; an empty rectangle for an
// item scrolled out of it.
RECT ShownRect(const Level& level, size_t i) {
  RECT r = level.items[i];
  if (!level.scrolls) return r;
  if (i < level.first) return RECT{};
  const int shift = Shift(level);
  r.top -= shift;
  r.bottom -= shift;
  if (r.bottom > level.height - ArrowBandHeight()) return RECT{};
  return r;
}

bool Shown(const Level& level, size_t i) { return ShownRect(level, i).bottom > 0; }

// The last item shown whole (the first one when not even that fits).
size_t LastShown(const Level& level) {
  size_t last = level.first;
  while (last + 1 < level.items.size() && Shown(level, last + 1)) ++last;
  return last;
}

// The first item from which the rest of the menu fits between the bands.
size_t LastFirst(const Level& level) {
  const int room = level.height - 2 * ArrowBandHeight();
  size_t first = level.items.size();
  while (first > 0 && level.items.back().bottom - level.items[first - 1].top <= room) --first;
  return std::min(first, level.items.empty() ? size_t{0} : level.items.size() - 1);
}

void ScrollTo(Level& level, size_t first) {
  first = std::min(first, LastFirst(level));
  if (first == level.first) return;
  level.first = first;
  InvalidateRect(level.window, nullptr, TRUE);
}

// A window's height on (forwards) or back, the item at the edge kept in
// sight.
void ScrollPage(Level& level, bool forwards) {
  if (!level.scrolls) return;
  if (forwards) {
    const size_t last = LastShown(level);
    ScrollTo(level, last > level.first ? last : level.first + 1);
    return;
  }
  const int room = level.height - 2 * ArrowBandHeight();
  size_t first = level.first;
  while (first > 0 && level.items[level.first].bottom - level.items[first - 1].top <= room) --first;
  ScrollTo(level, first == level.first && first > 0 ? first - 1 : first);
}

// Scrolls a scrolling level so that item `i` shows.
void KeepShown(Level& level, size_t i) {
  if (!level.scrolls || i >= level.items.size()) return;
  size_t first = std::min(level.first, i);
  Level moved = level;
  moved.first = first;
  while (moved.first < i && !Shown(moved, i)) ++moved.first;
  ScrollTo(level, moved.first);
}

// The items' rectangles and the window's size.
SIZE Measure(HMENU menu, std::vector<RECT>* items) {
  items->clear();
  int width = Scaled(60);
  HDC dc = GetDC(nullptr);
  int y = 1;
  for (const MenuItem& item : menu->items) {
    int height = IsSeparator(item) ? SeparatorHeight() : ItemHeight();
    if (!IsSeparator(item) && dc != nullptr) {
      SIZE text{};
      GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text);
      width = std::max(width, static_cast<int>(text.cx) + 2 * Margin() + Scaled(4));
    }
    items->push_back(RECT{1, y, 0, y + height});
    y += height;
  }
  if (dc != nullptr) ReleaseDC(nullptr, dc);
  for (RECT& r : *items) r.right = width + 1;
  return SIZE{width + 2, y + 1};
}

void DrawCheck(HDC dc, const RECT& item, bool radio) {
  int cx = item.left + Margin() / 2;
  int cy = (item.top + item.bottom) / 2;
  int r = Scaled(3);
  if (radio) {
    Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
    return;
  }
  MoveToEx(dc, cx - r, cy, nullptr);
  LineTo(dc, cx - 1, cy + r);
  LineTo(dc, cx + r + 1, cy - r - 1);
  MoveToEx(dc, cx - r, cy + 1, nullptr);
  LineTo(dc, cx - 1, cy + r + 1);
  LineTo(dc, cx + r + 1, cy - r);
}

void DrawArrow(HDC dc, const RECT& item) {
  int x = item.right - Margin() / 2 - Scaled(2);
  int cy = (item.top + item.bottom) / 2;
  int h = Scaled(4);
  POINT points[3] = {{x, cy - h}, {x + h, cy}, {x, cy + h}};
  Polygon(dc, points, 3);
}

// The bands of a scrolling level: an arrow up at the top and down at the
// foot, grey where the items go no further that way.
void DrawArrowBands(HDC dc, const Level& level, const RECT& client) {
  const int band = ArrowBandHeight();
  const int h = Scaled(4);
  const int cx = (client.left + client.right) / 2;
  const bool more[2] = {level.first > 0, LastShown(level) + 1 < level.items.size()};
  for (int foot = 0; foot < 2; ++foot) {
    const COLORREF ink = more[foot] ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HBRUSH brush = CreateSolidBrush(ink);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    const int cy = foot ? client.bottom - band / 2 - 1 : band / 2;
    const int tip = foot ? cy + h / 2 : cy - h / 2;
    const int base = foot ? cy - h / 2 : cy + h / 2;
    POINT points[3] = {{cx - h, base}, {cx + h, base}, {cx, tip}};
    Polygon(dc, points, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  Tracking* tracking = TrackingOf(window);
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(window, &client);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, client.left, client.top, client.right, client.bottom);
  const Level* level = nullptr;
  if (tracking != nullptr) {
    for (const Level& candidate : tracking->levels)
      if (candidate.window == window) level = &candidate;
  }
  if (level != nullptr && IsLiveMenu(level->menu)) {
    SetBkMode(dc, TRANSPARENT);
    if (level->scrolls) DrawArrowBands(dc, *level, client);
    for (size_t i = 0; i < level->items.size() && i < level->menu->items.size(); ++i) {
      const MenuItem& item = level->menu->items[i];
      RECT r = ShownRect(*level, i);
      if (r.bottom <= 0) continue;
      if (IsSeparator(item)) {
        int y = (r.top + r.bottom) / 2;
        MoveToEx(dc, r.left + Scaled(2), y, nullptr);
        LineTo(dc, r.right - Scaled(2), y);
        continue;
      }
      bool selected = static_cast<int>(i) == level->selected;
      COLORREF ink = IsGrey(item) ? GetSysColor(COLOR_GRAYTEXT) : selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
      if (selected) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
      HPEN pen = CreatePen(PS_SOLID, 1, ink);
      HBRUSH brush = CreateSolidBrush(ink);
      HGDIOBJ oldPen = SelectObject(dc, pen);
      HGDIOBJ oldBrush = SelectObject(dc, brush);
      if (item.state & MF_CHECKED) DrawCheck(dc, r, (item.type & MFT_RADIOCHECK) != 0);
      if (item.subMenu != nullptr) DrawArrow(dc, r);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(pen);
      DeleteObject(brush);
      SetTextColor(dc, ink);
      RECT text{r.left + Margin(), r.top, r.right - Margin(), r.bottom};
      DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
  }
  EndPaint(window, &paint);
}

LRESULT MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterMenuClass() {
  WNDCLASSW existing;
  if (GetClassInfoW(nullptr, kClassName, &existing)) return true;
  WNDCLASSW wc{};
  wc.lpfnWndProc = MenuWindowProc;
  wc.lpszClassName = kClassName;
  return RegisterClassW(&wc) != 0;
}

// Where a window of `size` goes for the asked point and alignment, kept on
// the screen.
POINT Place(SIZE size, int x, int y, UINT flags) {
  if (flags & TPM_RIGHTALIGN) x -= size.cx;
  else if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
  if (flags & TPM_BOTTOMALIGN) y -= size.cy;
  else if (flags & TPM_VCENTERALIGN) y -= size.cy / 2;
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  x = std::max(0, std::min(x, width - static_cast<int>(size.cx)));
  y = std::max(0, std::min(y, height - static_cast<int>(size.cy)));
  return POINT{x, y};
}

// Opens `menu` as the next level at (x, y); false when it could not be.
bool Open(Tracking& tracking, HMENU menu, int x, int y, UINT flags, int index) {
  if (!tracking.levels.empty()) {
    // A sub-menu: the owner is told first, as for the menu itself.
    SendMessageW(tracking.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), index);
    if (!IsLiveMenu(menu) || tracking.done) return false;  // destroyed, or the menus were closed
  }
  Level level;
  level.menu = menu;
  SIZE size = Measure(menu, &level.items);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (size.cy > screenHeight && screenHeight > 2 * ArrowBandHeight() + ItemHeight()) {
    level.scrolls = true;
    size.cy = screenHeight;
  }
  level.height = size.cy;
  POINT at = Place(size, x, y, flags);
  level.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kClassName, u"", WS_POPUP,
                                 at.x, at.y, size.cx, size.cy, nullptr, nullptr, nullptr, nullptr);
  if (level.window == nullptr) return false;
  SetWindowLongPtrW(level.window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&tracking));
  tracking.levels.push_back(std::move(level));
  ShowWindow(tracking.levels.back().window, SW_SHOWNOACTIVATE);
  return true;
}

void CloseDeepest(Tracking& tracking) {
  if (tracking.levels.empty()) return;
  HWND window = tracking.levels.back().window;
  tracking.levels.pop_back();
  if (IsWindow(window)) DestroyWindow(window);
}

// A modal box opened, or the owner was disabled: every open menu closes
// with nothing chosen. Its loop, under the box's, ends once it runs again.
void CancelOpenMenus() {
  for (Tracking* tracking : OpenTrackings()) {
    if (tracking->done) continue;
    tracking->done = true;
    tracking->chosen = 0;
    while (!tracking->levels.empty()) CloseDeepest(*tracking);
  }
}

void Select(Level& level, int index) {
  if (index >= 0) KeepShown(level, static_cast<size_t>(index));
  if (level.selected == index) return;
  level.selected = index;
  InvalidateRect(level.window, nullptr, TRUE);
}

// Opens the selected item's sub-menu beside it: to its right where it fits
// there, else to its left where it fits there; where it fits on neither
// side (a narrow screen, wide texts) it goes to the side with more room,
// against the screen's edge, so that it covers as little of its parent's
// rows as the screen allows.
bool OpenSelectedSubMenu(Tracking& tracking) {
  Level& level = tracking.levels.back();
  if (level.selected < 0) return false;
  const MenuItem& item = level.menu->items[static_cast<size_t>(level.selected)];
  if (item.subMenu == nullptr || !IsLiveMenu(item.subMenu) || IsGrey(item)) return false;
  RECT r = ShownRect(level, static_cast<size_t>(level.selected));
  POINT corner{r.right, r.top};
  ClientToScreen(level.window, &corner);
  POINT left{r.left, r.top};
  ClientToScreen(level.window, &left);
  std::vector<RECT> measured;
  SIZE size = Measure(item.subMenu, &measured);
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  const int roomRight = screen - corner.x;
  const int roomLeft = left.x;
  UINT flags = 0;
  if (size.cx > roomRight) {
    if (size.cx <= roomLeft || roomLeft > roomRight) {
      corner.x = left.x;  // Place keeps it on the screen
      flags = TPM_RIGHTALIGN;
    }
  }
  int index = level.selected;
  HMENU sub = item.subMenu;
  return Open(tracking, sub, corner.x, corner.y, flags, index);
}

void Activate(Tracking& tracking) {
  Level& level = tracking.levels.back();
  if (level.selected < 0) return;
  const MenuItem& item = level.menu->items[static_cast<size_t>(level.selected)];
  if (item.subMenu != nullptr) {
    if (OpenSelectedSubMenu(tracking)) {
      Level& opened = tracking.levels.back();
      for (size_t i = 0; i < opened.menu->items.size(); ++i)
        if (Selectable(opened.menu->items[i])) {
          Select(opened, static_cast<int>(i));
          break;
        }
    }
    return;
  }
  if (IsSeparator(item) || IsGrey(item)) return;
  tracking.chosen = item.id;
  tracking.done = true;
}

void Move(Level& level, int step) {
  int count = static_cast<int>(level.menu->items.size());
  if (count == 0) return;
  int at = level.selected;
  for (int tries = 0; tries < count; ++tries) {
    at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    if (Selectable(level.menu->items[static_cast<size_t>(at)])) {
      Select(level, at);
      return;
    }
  }
}

// The stylus at a screen point, going down or coming up. Down: a sub-menu
// opens, a command item is selected (and pressed), outside every level
// the menu closes with nothing chosen. Up after a press: the command item
// under it is chosen (nothing when it left the items).
void Tap(Tracking& tracking, POINT point, bool up) {
  if (up && !tracking.pressed) return;  // the release of the tap that opened the menu
  tracking.pressed = false;
  for (size_t depth = tracking.levels.size(); depth-- > 0;) {
    Level& level = tracking.levels[depth];
    POINT local = point;
    ScreenToClient(level.window, &local);
    RECT client;
    GetClientRect(level.window, &client);
    if (local.x < 0 || local.y < 0 || local.x >= client.right || local.y >= client.bottom) continue;
    if (level.scrolls && (local.y < ArrowBandHeight() || local.y >= client.bottom - ArrowBandHeight())) {
      if (up) return;
      // An arrow band: the deeper levels hung from items that move.
      while (tracking.levels.size() > depth + 1) CloseDeepest(tracking);
      ScrollPage(tracking.levels[depth], local.y >= ArrowBandHeight());
      return;
    }
    for (size_t i = 0; i < level.items.size(); ++i) {
      const RECT r = ShownRect(level, i);
      if (local.y >= r.top && local.y < r.bottom && Selectable(level.menu->items[i])) {
        const bool command = level.menu->items[i].subMenu == nullptr;
        if (up && !command) return;
        while (tracking.levels.size() > depth + 1) CloseDeepest(tracking);
        Level& at = tracking.levels[depth];
        Select(at, static_cast<int>(i));
        if (command && !up) {
          tracking.pressed = true;
          return;
        }
        Activate(tracking);  // may open a level: `at` is not used again
        return;
      }
    }
    return;
  }
  if (!up) tracking.done = true;  // outside every level: nothing chosen
}

// Whether every open level still shows its menu as it was measured (the
// owner may change or destroy a menu while it is open).
bool LevelsIntact(const Tracking& tracking) {
  for (const Level& level : tracking.levels) {
    if (!IsLiveMenu(level.menu) || level.menu->items.size() != level.items.size()) return false;
  }
  return true;
}

bool FilterMenuInput(HWND, const MSG& message, void* context) {
  auto& tracking = *static_cast<Tracking*>(context);
  if (tracking.levels.empty()) return false;
  if (!LevelsIntact(tracking)) {
    tracking.done = true;  // nothing chosen from a menu that changed under the user
    return false;
  }
  const bool down = message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN;
  if (down || message.message == WM_LBUTTONUP || message.message == WM_RBUTTONUP) {
    POINT point{static_cast<short>(LOWORD(static_cast<uintptr_t>(message.lParam))),
                static_cast<short>(HIWORD(static_cast<uintptr_t>(message.lParam)))};
    ClientToScreen(message.hwnd, &point);
    Tap(tracking, point, !down);
    return true;
  }
  if (message.message == WM_MOUSEMOVE) return true;
  if (message.message == WM_MOUSEWHEEL) {
    // The level under the pointer scrolls, else the deepest that can;
    // nothing beneath the menu moves while it is open.
    const POINT point{static_cast<short>(LOWORD(static_cast<uintptr_t>(message.lParam))),
                      static_cast<short>(HIWORD(static_cast<uintptr_t>(message.lParam)))};
    Level* wheeled = nullptr;
    for (Level& level : tracking.levels) {
      RECT r;
      if (!level.scrolls || !GetWindowRect(level.window, &r)) continue;
      if (wheeled == nullptr || (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom))
        wheeled = &level;
    }
    if (wheeled != nullptr) {
      const int turn = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(message.wParam)));
      const int notches = turn / WHEEL_DELTA != 0 ? turn / WHEEL_DELTA : (turn > 0 ? 1 : -1);
      const long first = static_cast<long>(wheeled->first) - 3L * notches;
      while (tracking.levels.size() > static_cast<size_t>(wheeled - tracking.levels.data()) + 1)
        CloseDeepest(tracking);
      ScrollTo(*wheeled, first < 0 ? 0 : static_cast<size_t>(first));
    }
    return true;
  }
  if (message.message == WM_CHAR || message.message == WM_KEYUP) return true;
  if (message.message != WM_KEYDOWN) return false;
  if (message.wParam == VK_F1 || message.wParam == VK_F2) {
    // A soft key closes the menu and is pressed again once it is closed:
    // the bar then opens that key's own menu or runs its command, and
    // drops the press of the key whose menu it just closed.
    tracking.done = true;
    if ((message.lParam & kKeyPreviousStateBit) == 0)
      PostMessageW(message.hwnd, message.message, message.wParam, message.lParam);
    return true;
  }
  Level& level = tracking.levels.back();
  switch (message.wParam) {
    case VK_UP: Move(level, -1); break;
    case VK_DOWN: Move(level, 1); break;
    case VK_RIGHT:
      if (level.selected >= 0 && level.menu->items[static_cast<size_t>(level.selected)].subMenu != nullptr)
        Activate(tracking);
      break;
    case VK_LEFT:
      if (tracking.levels.size() > 1) CloseDeepest(tracking);
      break;
    case VK_RETURN: Activate(tracking); break;
    case VK_ESCAPE:
      if (tracking.levels.size() > 1) CloseDeepest(tracking);
      else tracking.done = true;
      break;
  }
  return true;
}

}  // namespace

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS*) {
  if (!IsLiveMenu(menu) || !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  if (!IsLiveMenu(menu) || !RegisterMenuClass()) return FALSE;  // the owner destroyed it
  devwin::SetMenuCanceller(&CancelOpenMenus);
  Tracking tracking;
  tracking.owner = owner;
  if (!Open(tracking, menu, x, y, flags, 0)) return FALSE;
#ifdef TESSALYN_TEST_HOOKS
  devtest::PopupMenuRecord record;
  record.flags = flags;
  for (const MenuItem& item : menu->items) {
    record.items.push_back({item.id, item.text, (item.state & MF_CHECKED) != 0, IsGrey(item), IsSeparator(item),
                            item.subMenu != nullptr});
  }
  if (devtest::ModalScript script = devtest::TakeModalScript(devtest::ModalKind::PopupMenu)) {
    record.scripted = true;
    devtest::ModalView view;
    view.kind = devtest::ModalKind::PopupMenu;
    view.menu = menu;
    view.window = tracking.levels.front().window;
    view.end = [&](INT_PTR id) {
      if (tracking.done) return;
      tracking.done = true;
      // A grey item, a separator or a sub-menu's title chooses nothing.
      if (IsLiveMenu(menu) && Choosable(menu, static_cast<UINT>(id))) tracking.chosen = static_cast<UINT>(id);
    };
    script(view);
  }
#endif
  OpenTrackings().push_back(&tracking);
  if (!tracking.done) RunModalLoop(tracking.levels.front().window, &tracking.done, FilterMenuInput, &tracking);
  OpenTrackings().pop_back();
  while (!tracking.levels.empty()) CloseDeepest(tracking);
  UINT chosen = tracking.chosen;
#ifdef TESSALYN_TEST_HOOKS
  record.answer = chosen;
  devtest::PopupMenuJournal().push_back(std::move(record));
#endif
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen != 0) PostMessageW(owner, WM_COMMAND, chosen, 0);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

std::vector<OpenMenuLevel> OpenPopupMenuLevels() {
  std::vector<OpenMenuLevel> levels;
  if (OpenTrackings().empty()) return levels;
  for (const Level& level : OpenTrackings().back()->levels) {
    OpenMenuLevel open;
    open.window = level.window;
    open.menu = level.menu;
    open.selected = level.selected;
    for (size_t i = 0; i < level.items.size(); ++i) {
      const RECT r = ShownRect(level, i);
      if (r.bottom <= 0) {
        open.items.push_back(RECT{});  // scrolled out of sight
        continue;
      }
      POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
      MapWindowPoints(level.window, nullptr, corners, 2);
      open.items.push_back(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
    }
    levels.push_back(std::move(open));
  }
  return levels;
}
