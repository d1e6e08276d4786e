// aygshell's window-related calls: dialogs, menu bars, full screen, the
// Done button, the navigation-bar text, gestures and application-key
// associations. What needs real windows goes to the windows layer's hooks.
#include <algorithm>

#include "platform/files/device_root.h"
#include "platform/shell/shell_state.h"

namespace devshell {
namespace {

// The hooks are called without the shell's lock: they create and size
// windows, and may call back into the shell.
ShellWindowHooks Hooks() {
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.hooks;
}

}  // namespace

BOOL SHInitDialog(SHINITDLGINFO* info) {
  // With no hook installed, a non-null info with a dialog handle is answered TRUE; when a hook is
  // present, its answer replaces that default.
  BOOL result = info && info->hDlg ? TRUE : FALSE;
  if (result) {
    if (auto hook = Hooks().initDialog) result = hook(info);
  }
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // A null info is still recorded, with no window and no arguments, and its result stays FALSE.
  if (!info) return static_cast<BOOL>(Record(state, "SHInitDialog", nullptr, {}, u"", result));
  return static_cast<BOOL>(Record(state, "SHInitDialog", info->hDlg, {info->dwMask, info->dwFlags}, u"", result));
}

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
  BOOL result = FALSE;
  if (info) {
    // hwndMB is cleared before the hook runs, so a missing or failing hook leaves no stale handle;
    // with no hook or no parent the call fails.
    info->hwndMB = nullptr;
    if (auto hook = Hooks().createMenuBar; hook && info->hwndParent) result = hook(info);
  }
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!info) return static_cast<BOOL>(Record(state, "SHCreateMenuBar", nullptr, {}, u"", FALSE));
  // Only a success that reported a bar window is kept, appended in creation order to the parent's
  // list, which SHFindMenuBar reads newest first.
  if (result && info->hwndMB) state.menuBars[info->hwndParent].push_back(info->hwndMB);
  return static_cast<BOOL>(
      Record(state, "SHCreateMenuBar", info->hwndParent, {info->dwFlags, info->nToolBarId}, u"", result));
}

HWND SHFindMenuBar(HWND window) {
  // A window's bars, newest first: the one shown is the one its user sees
  // (the others wait hidden for another mode); with none shown, the newest.
  std::vector<HWND> bars;
  {
    ShellState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    auto it = state.menuBars.find(window);
    // The list is copied under the lock so it can be walked while the hooks run without it.
    if (it != state.menuBars.end()) bars.assign(it->second.rbegin(), it->second.rend());
  }
  // Asked outside the shell's lock: the window manager has its own.
  const ShellWindowHooks hooks = Hooks();
  std::vector<HWND> gone;
  // Without a windowExists hook, no bar counts as gone.
  if (hooks.windowExists != nullptr) {
    for (HWND bar : bars)
      if (!hooks.windowExists(bar)) gone.push_back(bar);
  }
  HWND found = nullptr;
  // Example: bars A, B, C were made in that order and C was destroyed. The walk goes C (skipped),
  // then B, which becomes found; if B is shown the loop stops there. If no bar is shown, B, the
  // newest survivor, is the answer.
  for (HWND bar : bars) {
    if (std::find(gone.begin(), gone.end(), bar) != gone.end()) continue;
    if (found == nullptr) found = bar;
    if (hooks.windowShown != nullptr && hooks.windowShown(bar)) {
      found = bar;
      break;
    }
  }
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Destroyed bars are forgotten, so that a later window at the same
  // address is not taken for one.
  auto it = state.menuBars.find(window);
  if (it != state.menuBars.end()) {
    for (HWND bar : gone) it->second.erase(std::remove(it->second.begin(), it->second.end(), bar), it->second.end());
  }
  Record(state, "SHFindMenuBar", window, {}, u"", found ? 1 : 0);
  return found;
}

BOOL SHFullScreen(HWND window, DWORD stateFlags) {
  // A null window fails without reaching the hook.
  BOOL result = window ? TRUE : FALSE;
  if (result) {
    if (auto hook = Hooks().fullScreen) result = hook(window, stateFlags);
  }
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return static_cast<BOOL>(Record(state, "SHFullScreen", window, {stateFlags}, u"", result));
}

BOOL SHGetAutoRunPath(LPWSTR path) {
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  BOOL result = FALSE;
  if (path) {
    // The first storage card that resolves to an existing directory wins; later cards are not
    // looked at.
    for (const auto& card : devicefs::StorageCardNames()) {
      devicefs::Resolved resolved;
      std::u16string folder = u"\\" + card;
      if (!devicefs::Resolve(folder.c_str(), &resolved) || !resolved.exists || !resolved.isDirectory) continue;
      // 2577 names the processor family in the device's auto-run layout.
      std::u16string autorun = resolved.device + u"\\2577\\autorun.exe";
      // A path of MAX_PATH or more characters is skipped rather than cut, so the copy with its
      // terminator stays within MAX_PATH characters.
      if (autorun.size() >= MAX_PATH) continue;
      std::copy(autorun.begin(), autorun.end(), path);
      path[autorun.size()] = 0;
      result = TRUE;
      break;
    }
  }
  // The path is read back for the record only when it was written.
  return static_cast<BOOL>(Record(state, "SHGetAutoRunPath", nullptr, {}, result ? TextOf(path) : u"", result));
}

BOOL SHSetNavBarText(HWND window, LPCWSTR text) {
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Nothing is done but the record; the result is TRUE for any non-null window.
  return static_cast<BOOL>(Record(state, "SHSetNavBarText", window, {}, TextOf(text), window ? TRUE : FALSE));
}

DWORD SHRecognizeGesture(SHRGINFO* info) {
  GestureRecognizer recognizer = nullptr;
  DWORD answer = 0;
  {
    ShellState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // A scripted answer takes precedence over the installed recognizer, which is then not called.
    if (state.gestureScripted) answer = state.gestureAnswer;
    else recognizer = state.gestureRecognizer;
  }
  bool valid = info && info->cbSize >= sizeof(SHRGINFO);
  // The recognizer runs outside the lock, so it may call back into the shell.
  if (valid && recognizer) answer = recognizer(*info);
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // An info that is null or smaller than SHRGINFO answers 0, even when an answer is scripted.
  if (!valid) return static_cast<DWORD>(Record(state, "SHRecognizeGesture", nullptr, {}, u"", 0));
  return static_cast<DWORD>(
      Record(state, "SHRecognizeGesture", info->hwndClient, {info->ptDown.x, info->ptDown.y, info->dwFlags}, u"", answer));
}

void SetGestureRecognizer(GestureRecognizer recognizer) {
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.gestureRecognizer = recognizer;
}

BOOL SHDoneButton(HWND window, DWORD stateFlags) {
  // Only SHDB_SHOW and SHDB_HIDE are accepted; any other value fails without reaching the hook.
  BOOL result = window && (stateFlags == SHDB_SHOW || stateFlags == SHDB_HIDE) ? TRUE : FALSE;
  if (result) {
    if (auto hook = Hooks().doneButton) result = hook(window, stateFlags);
  }
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return static_cast<BOOL>(Record(state, "SHDoneButton", window, {stateFlags}, u"", result));
}

BOOL SHSetAppKeyWndAssoc(BYTE key, HWND window) {
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // A null window removes the key's association, and a non-null one replaces any earlier one; the
  // result is always TRUE.
  if (window)
    state.appKeyWindows[key] = window;
  else
    state.appKeyWindows.erase(key);
  return static_cast<BOOL>(Record(state, "SHSetAppKeyWndAssoc", window, {key}, u"", TRUE));
}

void SHSendBackToFocusWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // The call is only recorded; this function delivers the message to no window.
  Record(state, "SHSendBackToFocusWindow", nullptr,
         {message, static_cast<int64_t>(wParam), static_cast<int64_t>(lParam)}, u"", 0);
}

HWND AppKeyWindow(BYTE key) {
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  auto it = state.appKeyWindows.find(key);
  // A key with no association gives nullptr.
  return it == state.appKeyWindows.end() ? nullptr : it->second;
}

void SetShellWindowHooks(const ShellWindowHooks& hooks) {
  ShellState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // The whole hook set is replaced; a call that already took a copy through Hooks finishes with
  // the old hooks.
  state.hooks = hooks;
}

}  // namespace devshell

#ifdef TESSALYN_TEST_HOOKS
namespace devtest {

void SetGestureAnswer(DWORD gesture) {
  auto& state = devshell::State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.gestureAnswer = gesture;
  // SHRecognizeGesture checks this flag before any recognizer, and this function never clears it.
  state.gestureScripted = true;
}

}  // namespace devtest
#endif  // TESSALYN_TEST_HOOKS
