// Window DCs, the update region and the painting calls (painting.h).
#include "platform/windows/painting.h"

#include <algorithm>
#include <vector>

#include "platform/core/last_error.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/paint_queue.h"
#include "platform/windows/screen.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_manager.h"

using namespace devwin;

namespace {

// Returns true only for a window IsOwnWindow accepts. A handle that IsLocalWindow or
// IsRemoteWindow accepts but that is not own gets ERROR_ACCESS_DENIED, and any other handle gets
// ERROR_INVALID_WINDOW_HANDLE.
bool CheckOwn(HWND window) {
  if (IsOwnWindow(window)) return true;
  SetLastError(IsLocalWindow(window) || IsRemoteWindow(window) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

// Clips each rectangle to `with` and drops the parts that come out empty, so the result may be
// shorter than the input. For example, {0,0,10,10} with {5,5,20,20} gives {5,5,10,10}.
std::vector<RECT> Intersect(const std::vector<RECT>& rects, const RECT& with) {
  std::vector<RECT> out;
  for (const RECT& r : rects) {
    RECT common = RectIntersection(r, with);
    if (!RectEmpty(common)) out.push_back(common);
  }
  return out;
}

// Gives a window DC the origin and the system clip of its window as the
// windows stand now: what shows of the window (or client area), limited to
// the paint's update area for a BeginPaint DC. Called with the lock held.
void FitToWindow(DeviceContext* dc) {
  HWND window = dc->window;
  // The stamp is taken first, even for a window that is gone, so RefreshWindowDc leaves this DC
  // alone until the layout changes again.
  dc->layoutStamp = Manager().layoutStamp;
  if (!IsLocalWindow(window)) {
    dc->SetSystemClip(nullptr, 0);  // the window is gone: nothing is drawn
    return;
  }
  RECT frame = dc->wholeWindow ? WindowRectOnScreen(window) : ClientRectOnScreen(window);
  std::vector<RECT> clip = VisibleRects(window, !dc->wholeWindow);
  // The paint area is relative to the client area, so it is moved by the frame's top-left corner
  // into screen coordinates. With an area of {0,0,50,20} and a client area at (100,40), this gives
  // {100,40,150,60}.
  if (dc->hasPaintArea) clip = Intersect(clip, RectOffset(dc->paintArea, frame.left, frame.top));
  // Drawing in window coordinates lands on the screen at the window's place.
  dc->SetDeviceOrigin(POINT{frame.left, frame.top});
  dc->SetSystemClip(clip.data(), clip.size());
}

// A DC held while windows open, close or move above its window (a drawing
// pass that shows a message box) keeps to what shows of the window now.
void RefreshWindowDc(DeviceContext* dc) {
  // Takes the lock itself, so it must be called without the lock. It refits only when some layout
  // change has moved Manager().layoutStamp past the stamp the DC took.
  std::lock_guard<std::mutex> guard(Manager().lock);
  if (dc->layoutStamp != Manager().layoutStamp) FitToWindow(dc);
}

// A DC over the screen; for a window, fitted to it (FitToWindow). Null
// when memory runs out. Called with the lock held.
HDC MakeScreenDc(HWND window, bool whole, const RECT* paintArea) {
  DeviceContext* dc = NewDeviceContext(DcKind::Window);
  if (dc == nullptr) return nullptr;
  SetWindowClipRefresher(&RefreshWindowDc);
  dc->SetTarget(ScreenBitmap());
  dc->window = window;
  // A null window gives a screen DC that is returned unfitted: no origin, clip or paint area is
  // set from a window.
  if (window == nullptr) return dc;
  dc->wholeWindow = whole;
  if (paintArea != nullptr) {
    dc->hasPaintArea = true;
    dc->paintArea = *paintArea;
  }
  FitToWindow(dc);
  return dc;
}

HDC WindowDc(HWND window, bool whole) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  // A null window needs no ownership check.
  if (window == nullptr) return MakeScreenDc(nullptr, false, nullptr);
  if (!CheckOwn(window)) return nullptr;
  return MakeScreenDc(window, whole, nullptr);
}

}  // namespace

namespace devwin {

// Walks the windows depth first: top-level windows topmost first, each window before its children,
// and children topmost first. The lists are pushed in reverse so the topmost is popped first. A
// hidden or non-local window is skipped together with all its children. The update is not cleared
// here, so the same WM_PAINT comes back until BeginPaint or ValidateRect empties it. The message's
// time is left for the caller to set.
bool TakePaint(MessageQueue* queue, const MessageFilter& filter, MSG* out) {
  // The screen is brought in step first, so a change of size or orientation has already
  // invalidated the windows before the search.
  SyncScreen();
  std::vector<HWND> stack;
  std::vector<HWND> tops = TopLevelTopFirst();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    HWND window = stack.back();
    stack.pop_back();
    if (!IsLocalWindow(window) || !(window->style & WS_VISIBLE)) continue;
    if (window->queue == queue && !RectEmpty(window->update) && filter.Takes(window, WM_PAINT)) {
      *out = MSG{};
      out->hwnd = window;
      out->message = WM_PAINT;
      return true;
    }
    std::vector<HWND> children = ChildrenTopFirst(window);
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  return false;
}

}  // namespace devwin

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  if (paint == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  *paint = PAINTSTRUCT{};
  HDC dc = nullptr;
  bool erase = false;
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    if (!CheckOwn(window)) return nullptr;
    // The update is taken and cleared under the lock, so anything invalidated after this point
    // arrives as a new WM_PAINT.
    RECT update = window->update;
    erase = window->eraseBackground;
    window->update = RECT{0, 0, 0, 0};
    window->eraseBackground = false;
    dc = MakeScreenDc(window, false, &update);
    paint->rcPaint = update;
  }
  if (dc == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  paint->hdc = dc;
  paint->fErase = FALSE;
  // The window procedure runs outside the lock. fErase is TRUE when it returns 0, that is, when
  // the background was not erased.
  if (erase) paint->fErase = CallOwnProcedure(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

// The window argument is not used. Any live window-kind DC is destroyed, including one from GetDC.
BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  DeviceContext* dc = LiveDeviceContext(paint->hdc);
  if (dc == nullptr || dc->kind != DcKind::Window) return FALSE;
  DestroyDeviceContext(dc);
  return TRUE;
}

HDC GetDC(HWND window) { return WindowDc(window, false); }

HDC GetWindowDC(HWND window) { return WindowDc(window, true); }

int ReleaseDC(HWND, HDC handle) {
  DeviceContext* dc = LiveDeviceContext(handle);
  if (dc == nullptr || dc->kind != DcKind::Window) return 0;
  DestroyDeviceContext(dc);
  return 1;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  if (window == nullptr) {
    // With a null window, every window in the manager's live list is invalidated.
    for (HWND each : Manager().live) AddToUpdate(each, nullptr, erase != FALSE);
    return TRUE;
  }
  if (!IsLocalWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  AddToUpdate(window, rect, erase != FALSE);
  return TRUE;
}

// The update stays a single rectangle. A cut shrinks it only when the cut spans the whole width or
// height and crosses one edge. For example, update {0,0,100,100} cut by {0,0,100,30} becomes
// {0,30,100,100}. A cut of {10,10,20,20} leaves it unchanged.
BOOL ValidateRect(HWND window, const RECT* rect) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  if (!IsLocalWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  RECT& update = window->update;
  if (rect == nullptr) {
    update = RECT{0, 0, 0, 0};
    window->eraseBackground = false;
    return TRUE;
  }
  const RECT& cut = *rect;
  bool coversWidth = cut.left <= update.left && cut.right >= update.right;
  bool coversHeight = cut.top <= update.top && cut.bottom >= update.bottom;
  if (coversWidth && coversHeight) {
    update = RECT{0, 0, 0, 0};
    // The erase request is dropped only when the whole update goes.
    window->eraseBackground = false;
  } else if (coversWidth && cut.top <= update.top && cut.bottom > update.top) {
    update.top = cut.bottom;
  } else if (coversWidth && cut.bottom >= update.bottom && cut.top < update.bottom) {
    update.bottom = cut.top;
  } else if (coversHeight && cut.left <= update.left && cut.right > update.left) {
    update.left = cut.right;
  } else if (coversHeight && cut.right >= update.right && cut.left < update.right) {
    update.right = cut.left;
  }
  // An update left empty is stored as all zeros, as the other paths store it.
  if (RectEmpty(update)) update = RECT{0, 0, 0, 0};
  return TRUE;
}

BOOL UpdateWindow(HWND window) {
  bool paint = false;
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    if (!CheckOwn(window)) return FALSE;
    // The update is not cleared here. The procedure's BeginPaint takes it.
    paint = IsShown(window) && !RectEmpty(window->update);
  }
  // WM_PAINT is sent straight to the procedure, outside the lock, instead of being queued.
  if (paint) CallOwnProcedure(window, WM_PAINT, 0, 0);
  return TRUE;
}

// The erase argument is ignored. Any local window may be asked, not only an own one.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  if (!IsLocalWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (rect != nullptr) *rect = window->update;
  return RectEmpty(window->update) ? FALSE : TRUE;
}
