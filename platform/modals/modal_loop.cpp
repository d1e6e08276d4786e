// The modal loop of modal_loop.h.
#include "platform/modals/modal_loop.h"

#include <cstddef>
#include <string>
#include <vector>

#include "platform/input/device_input.h"
#include "platform/threads/threads.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#ifdef TESSALYN_TEST_HOOKS
#include "platform/modals/modal_hooks.h"
#endif

namespace {

// Modal loops run on the UI thread only; these need no lock.
int g_depth = 0;
int g_started = 0;
bool g_ending = false;

// What one running modal disabled besides the owner it was given, innermost
// last.
struct DisabledAround {
  HWND owner = nullptr;
  std::vector<HWND> windows;
};
std::vector<DisabledAround>& DisabledStack() {
  static std::vector<DisabledAround> stack;
  return stack;
}

// The soft-key bars' frames (platform/shell_windows/menu_bar.cpp) stay
// enabled: the input panel's button at their right end keeps working under
// a modal; their keys are disabled, and a bar refuses its own keys while
// its owner is disabled.
constexpr WCHAR kMenuBarFrameClass[] = u"menu_worker";

bool IsMenuBarFrame(HWND window) {
  WCHAR name[32] = {};
  return GetClassNameW(window, name, 32) > 0 && std::u16string(name) == kMenuBarFrameClass;
}

// The owner's top-level window and the top-level windows that window owns
// (a modeless dialog, a tip), but the modal, each when enabled now. Of a
// soft-key bar only its keys (the frame's toolbar) are taken: they show
// greyed, so that a person sees they do not act while the box waits.
std::vector<HWND> WindowsAround(HWND owner, HWND modal) {
  std::vector<HWND> around;
  HWND top = owner;
  while (top != nullptr && GetParent(top) != nullptr) top = GetParent(top);
  if (top == nullptr) return around;
  if (top != owner && IsWindowEnabled(top)) around.push_back(top);
  for (HWND window = GetWindow(top, GW_HWNDFIRST); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == modal || window == top || window == owner || GetWindow(window, GW_OWNER) != top) continue;
    HWND taken = IsMenuBarFrame(window) ? GetWindow(window, GW_CHILD) : window;
    if (taken != nullptr && IsWindowEnabled(taken)) around.push_back(taken);
  }
  return around;
}

// The keys held down when a modal opened (Enter held on the menu item
// that opened it): the desktop's key repeat goes on into the modal, and
// those repeats are not the person's doing there. They are dropped until
// the key is released or pressed afresh.
class HeldKeys {
 public:
  HeldKeys() {
    for (UINT key = 1; key < 0xFF; ++key)
      if (GetKeyState(static_cast<int>(key)) < 0) keys_.push_back(key);
  }
  // Whether `message` is a repeat of a key held from before; a release or
  // a fresh press ends the key's hold.
  bool Drops(const MSG& message) {
    if (keys_.empty() || (message.message != WM_KEYDOWN && message.message != WM_KEYUP)) return false;
    for (size_t i = 0; i < keys_.size(); ++i) {
      if (keys_[i] != message.wParam) continue;
      if (message.message == WM_KEYDOWN && (message.lParam & kKeyPreviousStateBit) != 0) return true;
      keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
      return false;
    }
    return false;
  }

 private:
  std::vector<UINT> keys_;
};

void Deliver(HWND modal, const MSG& message, ModalFilter filter, void* context) {
  if (filter != nullptr && filter(modal, message, context)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// Counts the loop as running for as long as it is on the stack.
class DepthCount {
 public:
  DepthCount() {
    ++g_depth;
    ++g_started;
  }
  ~DepthCount() { --g_depth; }
  DepthCount(const DepthCount&) = delete;
  DepthCount& operator=(const DepthCount&) = delete;
};

bool Running(HWND modal, const bool* done) { return !*done && !g_ending && IsWindow(modal); }

}  // namespace

bool RunModalLoop(HWND modal, const bool* done, ModalFilter filter, void* context) {
  DepthCount depth;
  HeldKeys held;
  MSG message{};
#ifdef TESSALYN_TEST_HOOKS
  // An in-process test never waits: what the script queued is delivered,
  // then the loop ends whether or not the modal has its answer.
  if (devtest::ModalsEndWhenIdle()) {
    while (Running(modal, done) && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
      }
      if (!held.Drops(message)) Deliver(modal, message, filter, context);
    }
    return *done;
  }
#endif
  while (Running(modal, done)) {
    if (!GetMessageW(&message, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    if (!held.Drops(message)) Deliver(modal, message, filter, context);
  }
  return *done;
}

int ModalLoopDepth() { return g_depth; }

int ModalLoopsStarted() { return g_started; }

void EndModalLoops() {
  g_ending = true;
  // A loop waiting for its next message wakes and sees the request.
  if (g_depth > 0) PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

bool ModalLoopsEnding() { return g_ending; }

void ResumeModalLoops() { g_ending = false; }

bool DisableOwner(HWND owner, HWND modal) {
  DisabledAround entry;
  entry.owner = owner;
  if (owner != nullptr && IsWindow(owner)) entry.windows = WindowsAround(owner, modal);
  for (HWND window : entry.windows) EnableWindow(window, FALSE);
  DisabledStack().push_back(std::move(entry));
  if (owner == nullptr || !IsWindow(owner) || !IsWindowEnabled(owner)) return false;
  EnableWindow(owner, FALSE);
  return true;
}

void RestoreOwner(HWND owner, bool wasEnabled) {
  std::vector<DisabledAround>& stack = DisabledStack();
  for (size_t i = stack.size(); i > 0; --i) {
    if (stack[i - 1].owner != owner) continue;
    for (HWND window : stack[i - 1].windows)
      if (IsWindow(window)) EnableWindow(window, TRUE);
    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i - 1));
    break;
  }
  if (wasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
}
