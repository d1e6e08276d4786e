// Showing, moving, sizing, stacking and enabling windows, their rectangles,
// point mapping and hit testing (window_positions.h).
#include "platform/windows/window_positions.h"

#include <algorithm>

#include "platform/core/last_error.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/screen.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/windows.h"

using namespace devwin;

namespace {

// Passes only windows for which IsOwnWindow holds. A handle that is local or remote but fails that
// test is refused with ERROR_ACCESS_DENIED, and any other handle with ERROR_INVALID_WINDOW_HANDLE.
// Every caller holds the manager lock.
bool CheckOwnWindow(HWND window) {
  if (IsOwnWindow(window)) return true;
  SetLastError(IsLocalWindow(window) || IsRemoteWindow(window) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

// The reading calls use this check, so they work on any window of this process. A remote handle
// gets ERROR_ACCESS_DENIED instead of ERROR_INVALID_WINDOW_HANDLE.
bool CheckLocalWindow(HWND window) {
  if (IsLocalWindow(window)) return true;
  SetLastError(IsRemoteWindow(window) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

// These are the show commands after which a top-level window is activated. Any other showing
// command, such as SW_SHOWNA or SW_SHOWNOACTIVATE, makes the window visible without activating it.
bool ActivatingShow(int command) {
  return command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED || command == SW_RESTORE;
}

// Minimizing counts as hiding, so a minimized window has WS_VISIBLE cleared. Every command not
// listed here shows the window.
bool HidingCommand(int command) {
  return command == SW_HIDE || command == SW_MINIMIZE || command == SW_FORCEMINIMIZE;
}

// The WINDOWPOS is filled under the lock and the procedure is called after the lock is released,
// so its handler may call functions that take the lock again. The structure lives on this stack
// and is valid only during the call. If the window is gone by then, nothing is sent.
void SendPositionChanged(HWND window, UINT flags) {
  WINDOWPOS pos{};
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    if (!IsLocalWindow(window)) return;
    pos.hwnd = window;
    pos.x = window->x;
    pos.y = window->y;
    pos.cx = window->width;
    pos.cy = window->height;
    pos.flags = flags;
  }
  CallOwnProcedure(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

}  // namespace

// The answer is the previous visibility, not success. Only a real change of visibility sends
// WM_SHOWWINDOW, flips WS_VISIBLE, invalidates the screen area and sends WM_WINDOWPOSCHANGED. The
// activation and focus steps below run even when visibility did not change.
BOOL ShowWindow(HWND window, int command) {
  bool wasVisible = false;
  bool want = !HidingCommand(command);
  bool topLevel = false;
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    if (!CheckOwnWindow(window)) return FALSE;
    wasVisible = (window->style & WS_VISIBLE) != 0;
    topLevel = window->parent == nullptr;
  }
  if (want != wasVisible) {
    // WM_SHOWWINDOW is sent before the style changes, so the procedure still sees the old
    // visibility.
    CallOwnProcedure(window, WM_SHOWWINDOW, want ? TRUE : FALSE, 0);
    {
      std::lock_guard<std::mutex> guard(Manager().lock);
      // The handler may have destroyed the window. In that case no style is touched and the old
      // visibility is answered.
      if (!IsLocalWindow(window)) return wasVisible ? TRUE : FALSE;
      // Showing does not move the window, so this one rectangle is both the area that gets covered
      // and the area that gets uncovered.
      RECT area = WindowRectOnScreen(window);
      if (want) window->style |= WS_VISIBLE;
      else window->style &= ~WS_VISIBLE;
      NoteLayoutChanged();
      InvalidateScreenArea(area);
    }
    SendPositionChanged(window, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (want ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
  if (!want) {
    if (topLevel) {
      PassActivationOn(window);
    } else {
      // When the focus lies in the hidden child's tree, as IsDescendant judges it, the focus moves
      // to that child's parent. The lock is released before SetFocus, which sends messages.
      HWND focus = GetFocus();
      HWND parent = nullptr;
      {
        std::lock_guard<std::mutex> guard(Manager().lock);
        if (IsLocalWindow(window) && IsLocalWindow(focus) && IsDescendant(window, focus)) parent = window->parent;
      }
      if (parent != nullptr) SetFocus(parent);
    }
  } else if (topLevel && ActivatingShow(command)) {
    // For example, SW_SHOWNA on a hidden top-level window makes it visible but leaves the
    // activation where it was, while SW_SHOW also activates it.
    ActivateLocal(window, false);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  return IsLocalWindow(window) && IsShown(window) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  // Each NO flag is cleared only when that aspect really changed, so WM_WINDOWPOSCHANGED reports
  // changes, not requests. A move to the current x and y keeps SWP_NOMOVE, and if nothing else
  // changes no message is sent.
  UINT changed = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  bool anything = false;
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    if (!CheckOwnWindow(window)) return FALSE;
    RECT before = WindowRectOnScreen(window);
    bool shown = IsShown(window);
    if (!(flags & SWP_NOMOVE) && (x != window->x || y != window->y)) {
      window->x = x;
      window->y = y;
      changed &= ~SWP_NOMOVE;
    }
    if (!(flags & SWP_NOSIZE)) {
      // Negative sizes clamp to zero: a requested width of -5 stores 0.
      width = std::max(width, 0);
      height = std::max(height, 0);
      if (width != window->width || height != window->height) {
        window->width = width;
        window->height = height;
        changed &= ~SWP_NOSIZE;
      }
    }
    if (!(flags & SWP_NOZORDER)) {
      int64_t oldOrder = window->zOrder;
      DWORD oldEx = window->exStyle;
      // HWND_TOPMOST and HWND_NOTOPMOST change WS_EX_TOPMOST only on a top-level window. A child
      // window is only raised.
      if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        if (window->parent == nullptr) {
          if (insertAfter == HWND_TOPMOST) window->exStyle |= WS_EX_TOPMOST;
          else window->exStyle &= ~WS_EX_TOPMOST;
        }
        RaiseWindow(window);
      } else if (insertAfter == HWND_TOP) {
        RaiseWindow(window);
      } else if (insertAfter == HWND_BOTTOM) {
        LowerWindow(window);
      } else if (IsLocalWindow(insertAfter) && insertAfter != window && insertAfter->parent == window->parent) {
        PlaceBelow(window, insertAfter);
      }
      if (oldOrder != window->zOrder || oldEx != window->exStyle) changed &= ~SWP_NOZORDER;
    }
    // showChange is true only when a flag really flips the bit. If both SWP_SHOWWINDOW and
    // SWP_HIDEWINDOW are passed, hiding wins because it is applied second.
    bool showChange = ((flags & SWP_SHOWWINDOW) && !(window->style & WS_VISIBLE)) ||
                      ((flags & SWP_HIDEWINDOW) && (window->style & WS_VISIBLE));
    if (flags & SWP_SHOWWINDOW) window->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) window->style &= ~WS_VISIBLE;
    if (showChange) changed |= (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW));
    anything = (changed & (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER)) != (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER) ||
               showChange;
    if (anything) NoteLayoutChanged();
    if (anything && !(flags & SWP_NOREDRAW)) {
      // When the window was shown, the old area is invalidated, and the new area is invalidated
      // when it is shown now. This repaints both what was uncovered and what is newly covered.
      // SWP_NOREDRAW skips painting, but the layout is still noted.
      if (shown) InvalidateScreenArea(before);
      if (IsShown(window)) InvalidateScreenArea(WindowRectOnScreen(window));
    }
  }
  // The message is sent outside the lock. SWP_NOACTIVATE and SWP_NOREDRAW are copied from the
  // caller next to the flags that really changed.
  if (anything) SendPositionChanged(window, changed | (flags & (SWP_NOACTIVATE | SWP_NOREDRAW)));
  bool activate = false;
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    // Only a top-level window shown by SWP_SHOWWINDOW without SWP_NOACTIVATE is activated. Moving
    // or sizing alone never activates. The call answers TRUE even when nothing changed.
    activate = IsLocalWindow(window) && window->parent == nullptr && !(flags & SWP_NOACTIVATE) &&
               (flags & SWP_SHOWWINDOW) && IsShown(window);
  }
  if (activate) ActivateLocal(window, false);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // The call never reorders or activates. A repaint of FALSE becomes SWP_NOREDRAW.
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND window) {
  return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

HWND GetWindow(HWND window, UINT relation) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  // Sibling lists are ordered top first, so GW_HWNDNEXT is the window below. For example, with
  // siblings [A, B, C], the next of B is C, the next of C is null, and the previous of A is null.
  if (!CheckLocalWindow(window)) return nullptr;
  if (relation == GW_OWNER) return window->owner;
  if (relation == GW_CHILD) {
    std::vector<HWND> children = ChildrenTopFirst(window);
    return children.empty() ? nullptr : children.front();
  }
  std::vector<HWND> siblings = window->parent ? ChildrenTopFirst(window->parent) : TopLevelTopFirst();
  auto at = std::find(siblings.begin(), siblings.end(), window);
  switch (relation) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDNEXT: return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : *(at + 1);
    case GW_HWNDPREV: return (at == siblings.end() || at == siblings.begin()) ? nullptr : *(at - 1);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  if (!CheckLocalWindow(window) || rect == nullptr) return FALSE;
  *rect = WindowRectOnScreen(window);
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  if (!CheckLocalWindow(window) || rect == nullptr) return FALSE;
  *rect = ClientRectLocal(window);
  return TRUE;
}

// A null handle stands for the screen, with origin (0,0). For example, from a client origin of
// (100,50) to one of (30,20), the offset is 70 and 30: each point is shifted by that amount and
// the answer packs 70 in its low word and 30 in its high word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  POINT a{0, 0};
  POINT b{0, 0};
  if (from != nullptr) {
    if (!CheckLocalWindow(from)) return 0;
    a = ClientOriginOnScreen(from);
  }
  if (to != nullptr) {
    if (!CheckLocalWindow(to)) return 0;
    b = ClientOriginOnScreen(to);
  }
  int dx = a.x - b.x;
  int dy = a.y - b.y;
  for (UINT i = 0; points != nullptr && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The last error is cleared, so a caller can tell a zero offset from a failure, which also
  // answers 0.
  SetLastError(0);
  // A negative offset is truncated to 16 bits: a dx of -1 becomes 0xFFFF in the low word.
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL ClientToScreen(HWND window, POINT* point) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  if (!CheckLocalWindow(window) || point == nullptr) return FALSE;
  POINT origin = ClientOriginOnScreen(window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  if (!CheckLocalWindow(window) || point == nullptr) return FALSE;
  POINT origin = ClientOriginOnScreen(window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

HWND WindowFromPoint(POINT point) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  return ShownWindowAt(point, true);
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  if (!CheckLocalWindow(parent)) return nullptr;
  // The point is in the parent's client coordinates. It is converted to the screen to compare with
  // the children's screen rectangles. The first child in top-first order that contains it wins,
  // visible or not. When no child contains it, the parent is answered.
  if (!RectContains(ClientRectLocal(parent), point)) return nullptr;
  POINT origin = ClientOriginOnScreen(parent);
  POINT screen{point.x + origin.x, point.y + origin.y};
  for (HWND child : ChildrenTopFirst(parent))
    if (IsLocalWindow(child) && RectContains(WindowRectOnScreen(child), screen)) return child;
  return parent;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  bool wasDisabled = false;
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    if (!CheckOwnWindow(window)) return FALSE;
    wasDisabled = (window->style & WS_DISABLED) != 0;
    // The answer is the previous disabled state. A call that asks for the current state returns at
    // once and sends no messages.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) window->style &= ~WS_DISABLED;
    else window->style |= WS_DISABLED;
  }
  // A window being disabled first hears WM_CANCELMODE: whatever it was
  // tracking (the stylus it captured) it gives up, as the default
  // procedure does.
  if (!enable) CallOwnProcedure(window, WM_CANCELMODE, 0, 0);
  // WM_ENABLE follows the style change and is sent outside the lock, so the procedure already
  // reads the new state.
  CallOwnProcedure(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  if (!enable) {
    // Disabling takes the focus away entirely when it lay inside the window; it does not move to a
    // parent.
    HWND focus = GetFocus();
    bool inside = false;
    {
      std::lock_guard<std::mutex> guard(Manager().lock);
      inside = IsLocalWindow(window) && IsLocalWindow(focus) && IsDescendant(window, focus);
    }
    if (inside) SetFocus(nullptr);
  } else if (wasDisabled) {
    // The active window enabled again (its modal ended while it was
    // already active): its focus comes back as on activation.
    RestoreLastFocus(window);
  }
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  return IsLocalWindow(window) && IsEnabledWindow(window) ? TRUE : FALSE;
}
