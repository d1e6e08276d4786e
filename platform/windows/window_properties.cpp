// Window values, text, the parent link, validity and finding windows by class
// and title across processes.
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/core/last_error.h"
#include "platform/threads/threads.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_registry.h"
#include "platform/windows/windows.h"

using namespace devwin;

namespace {

// The local window for a value call, or null with the last error set.
bool CheckLocal(HWND window) {
  // A remote handle is refused with ERROR_ACCESS_DENIED, so the value calls never touch another
  // process's window. Any other unknown handle gets ERROR_INVALID_WINDOW_HANDLE.
  if (IsLocalWindow(window)) return true;
  SetLastError(IsRemoteWindow(window) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

bool ExtraFits(HWND window, int index, size_t size) {
  // The access fits when index plus size stays within the extra bytes. For example, with 8 extra
  // bytes and an 8-byte LONG_PTR, index 0 fits; index 4 fails for a pointer-sized access (4 + 8 >
  // 8) but fits for a 4-byte LONG. A negative index never fits.
  if (index >= 0 && static_cast<size_t>(index) + size <= window->extra.size()) return true;
  SetLastError(ERROR_INVALID_INDEX);
  return false;
}

// Reads or replaces (when `replace`) one value; false for a bad index.
bool AccessValue(HWND window, int index, bool replace, LONG_PTR value, LONG_PTR* previous) {
  switch (index) {
    case GWL_WNDPROC:
      *previous = reinterpret_cast<LONG_PTR>(window->procedure);
      if (replace) window->procedure = reinterpret_cast<WNDPROC>(value);
      return true;
    case GWL_USERDATA:
      *previous = window->userData;
      if (replace) window->userData = value;
      return true;
    case GWL_STYLE:
      *previous = static_cast<LONG_PTR>(static_cast<LONG>(window->style));
      if (replace) {
        window->style = static_cast<DWORD>(value);
        NoteLayoutChanged();  // WS_VISIBLE may have changed
      }
      return true;
    case GWL_EXSTYLE:
      *previous = static_cast<LONG_PTR>(static_cast<LONG>(window->exStyle));
      if (replace) {
        window->exStyle = static_cast<DWORD>(value);
        NoteLayoutChanged();  // WS_EX_TOPMOST may have changed
      }
      return true;
    case GWL_ID:
      *previous = window->childId;
      if (replace) window->childId = value;
      return true;
    case GWL_HINSTANCE:
      *previous = reinterpret_cast<LONG_PTR>(window->instance);
      if (replace) window->instance = reinterpret_cast<HINSTANCE>(value);
      return true;
    // GWL_HWNDPARENT can only be read. A read answers the parent, or the owner when there is no
    // parent. A write is refused with ERROR_INVALID_INDEX, and nothing changes.
    case GWL_HWNDPARENT:
      *previous = reinterpret_cast<LONG_PTR>(window->parent ? window->parent : window->owner);
      if (replace) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
      }
      return true;
    default:
      if (!ExtraFits(window, index, sizeof(LONG_PTR))) return false;
      // memcpy is used because an extra-byte offset need not be aligned.
      std::memcpy(previous, window->extra.data() + index, sizeof(LONG_PTR));
      if (replace) std::memcpy(window->extra.data() + index, &value, sizeof(LONG_PTR));
      return true;
  }
}

// The 32-bit forms: the extra bytes are read as 32-bit values, the rest
// through AccessValue, and the procedure not at all.
bool AccessLong(HWND window, int index, bool replace, LONG value, LONG* previous) {
  if (index == GWL_WNDPROC) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  // Non-negative indices address the extra bytes 4 at a time. Negative indices go through
  // AccessValue with the value sign-extended, and the old value is truncated to 32 bits on the way
  // back.
  if (index >= 0) {
    if (!ExtraFits(window, index, sizeof(LONG))) return false;
    std::memcpy(previous, window->extra.data() + index, sizeof(LONG));
    if (replace) std::memcpy(window->extra.data() + index, &value, sizeof(LONG));
    return true;
  }
  LONG_PTR wide = 0;
  if (!AccessValue(window, index, replace, value, &wide)) return false;
  *previous = static_cast<LONG>(wide);
  return true;
}

bool ClassMatches(const std::u16string& className, const std::u16string* wanted) {
  // A null filter matches every class. Otherwise both names are folded before they are compared,
  // so the comparison ignores case.
  return wanted == nullptr || FoldClassName(className) == FoldClassName(*wanted);
}

// A changed style reaches the window as WM_STYLECHANGED (wParam the index,
// lParam the old and new styles), after the change and outside the lock, so
// that a control lays itself out again by its new bits. Showing and hiding
// through WS_VISIBLE needs no message: visibility is read from the style.
void TellStyleChange(HWND window, int index, DWORD previous, DWORD value) {
  // For example, setting GWL_STYLE to its current value sends nothing.
  if ((index != GWL_STYLE && index != GWL_EXSTYLE) || previous == value) return;
  STYLESTRUCT change{previous, value};
  SendMessageW(window, WM_STYLECHANGED, static_cast<WPARAM>(static_cast<intptr_t>(index)),
               reinterpret_cast<LPARAM>(&change));
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  LONG_PTR value = 0;
  // A failure answers 0, which matches a stored 0; only the last error tells them apart.
  if (!CheckLocal(window) || !AccessValue(window, index, false, 0, &value)) return 0;
  return value;
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  LONG_PTR previous = 0;
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    // The lock is released before TellStyleChange, because the procedure that SendMessageW runs
    // may call back into functions that take it.
    if (!CheckLocal(window) || !AccessValue(window, index, true, value, &previous)) return 0;
  }
  TellStyleChange(window, index, static_cast<DWORD>(previous), static_cast<DWORD>(value));
  return previous;
}

LONG GetWindowLongW(HWND window, int index) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  LONG value = 0;
  if (!CheckLocal(window) || !AccessLong(window, index, false, 0, &value)) return 0;
  return value;
}

LONG SetWindowLongW(HWND window, int index, LONG value) {
  LONG previous = 0;
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    if (!CheckLocal(window) || !AccessLong(window, index, true, value, &previous)) return 0;
  }
  TellStyleChange(window, index, static_cast<DWORD>(previous), static_cast<DWORD>(value));
  return previous;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    if (!CheckLocal(window)) return FALSE;
  }
  // The check only refuses handles that are not local. The text itself travels through WM_SETTEXT,
  // so the window's procedure decides whether it is stored, and the answer reflects that.
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextW(HWND window, LPWSTR buffer, int capacity) {
  // The capacity counts the terminator. Local text comes from WM_GETTEXT; a remote window's text
  // comes from its registry entry. For example, with a capacity of 4 and the title "Hello", "Hel"
  // is copied and 3 is answered.
  if (buffer == nullptr || capacity <= 0) return 0;
  bool remote = false;
  WindowIdentity identity;
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    remote = IsRemoteWindow(window);
    // Only the identity is copied under the lock; the registry file is read after the lock is
    // released.
    if (remote) identity = window->identity;
    else if (!CheckLocal(window)) {
      buffer[0] = 0;
      return 0;
    }
  }
  if (!remote) return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(capacity),
                                                    reinterpret_cast<LPARAM>(buffer)));
  RegisteredWindow entry;
  buffer[0] = 0;
  if (!FindRegistration(identity, &entry)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  size_t copied = std::min(entry.title.size(), static_cast<size_t>(capacity - 1));
  std::copy(entry.title.begin(), entry.title.begin() + static_cast<std::ptrdiff_t>(copied), buffer);
  buffer[copied] = 0;
  return static_cast<int>(copied);
}

int GetWindowTextLengthW(HWND window) {
  bool remote = false;
  WindowIdentity identity;
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    remote = IsRemoteWindow(window);
    if (remote) identity = window->identity;
    else if (!CheckLocal(window)) return 0;
  }
  // A remote window's length is taken from its registry entry. The answer is 0 once that
  // registration can no longer be found.
  if (!remote) return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  RegisteredWindow entry;
  if (!FindRegistration(identity, &entry)) return 0;
  return static_cast<int>(entry.title.size());
}

BOOL IsWindow(HWND window) {
  WindowIdentity identity;
  {
    std::lock_guard<std::mutex> guard(Manager().lock);
    if (IsLocalWindow(window)) return TRUE;
    if (!IsRemoteWindow(window)) return FALSE;
    identity = window->identity;
  }
  RegisteredWindow entry;
  // A remote handle counts as a window only while FindRegistration finds its entry with its
  // process still alive.
  return FindRegistration(identity, &entry) ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  // A remote handle answers null without setting the last error.
  if (IsRemoteWindow(window)) return nullptr;
  if (!CheckLocal(window)) return nullptr;
  return window->parent ? window->parent : window->owner;
}

BOOL IsChild(HWND parent, HWND window) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  // A window is not its own child, and both windows must be local.
  if (!IsLocalWindow(parent) || !IsLocalWindow(window) || parent == window) return FALSE;
  return IsDescendant(parent, window) ? TRUE : FALSE;
}

// The first matching local top-level window is found first, skipping windows being destroyed. Then
// other processes' entries, which come oldest first, are checked, and one replaces it only when it
// was created earlier. For example, with a local match stamped 500, a remote match stamped 400
// wins, while one stamped 600 is never reached.
HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
  try {
    std::u16string wantedClass;
    const std::u16string* classFilter = nullptr;
    std::u16string wantedTitle = title ? title : u"";
    HWND best = nullptr;
    uint64_t bestStamp = 0;
    {
      WindowManager& m = Manager();
      std::lock_guard<std::mutex> guard(m.lock);
      if (className != nullptr) {
        // An integer atom names one of this process's classes. An unknown atom answers null
        // without setting an error. Remote entries are compared by class name.
        if (IsIntAtom(className)) {
          std::shared_ptr<WindowClass> byAtom = FindClass(className);
          if (!byAtom) return nullptr;
          wantedClass = byAtom->name;
        } else {
          wantedClass = className;
        }
        classFilter = &wantedClass;
      }
      for (HWND window : m.topLevel) {
        if (window->destroying || !ClassMatches(window->windowClass->name, classFilter)) continue;
        if (title != nullptr && window->title != wantedTitle) continue;
        best = window;
        bestStamp = window->createdAt;
        break;
      }
    }
    for (const RegisteredWindow& entry : OtherProcessesWindows()) {
      // The entries are sorted by creation stamp, so once one is not older than the local match,
      // none of the later ones is older either.
      if (best != nullptr && entry.createdAt >= bestStamp) break;
      if (!ClassMatches(entry.className, classFilter)) continue;
      if (title != nullptr && entry.title != wantedTitle) continue;
      // The lock is taken only to make the handle for the remote window.
      std::lock_guard<std::mutex> guard(Manager().lock);
      best = RemoteWindowFor(entry.identity, entry.className);
      break;
    }
    return best;
  } catch (const std::exception&) {
    // Any standard exception thrown while the search runs, such as a failed string allocation,
    // becomes ERROR_NOT_ENOUGH_MEMORY.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  std::lock_guard<std::mutex> guard(Manager().lock);
  if (IsLocalWindow(window)) {
    if (processId) *processId = GetCurrentProcessId();
    return window->queue->threadId;
  }
  // For a remote window, the process id comes from its identity, but no thread id is known, so the
  // answer is 0 even though the call succeeded.
  if (IsRemoteWindow(window)) {
    if (processId) *processId = window->identity.pid;
    return 0;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return 0;
}
