// Turning the input hardware's events into stylus, key and hot-key
// messages for the window that takes them (platform/input/device_input.h
// sets out the routing).
#include <algorithm>
#include <new>

#include "platform/input/virtual_keys.h"
#include "platform/shell/hot_keys.h"
#include "platform/shell/shell_records.h"
#include "platform/windows/paint_queue.h"
#include "platform/windows/window_geometry.h"

namespace devwin {
namespace {

// One raw event resolved to the message it becomes; a null window means the event is dropped.
struct Delivery {
  HWND window = nullptr;  // null: nobody takes the event
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  HWND activate = nullptr;  // a top-level window a tap activates first
};

// Each coordinate is cut to a signed 16 bits, so a negative client point survives: an x of -3
// packs as 0xFFFD.
LPARAM PackPoint(int x, int y) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<int16_t>(x)), static_cast<WORD>(static_cast<int16_t>(y))));
}

// A capture held on any thread takes the stylus; the first queue found with one wins.
HWND CaptureWindow() {
  for (auto& entry : Manager().queues)
    if (IsLocalWindow(entry.second->capture)) return entry.second->capture;
  return nullptr;
}

// keysDown is updated only by Consume, so these are the modifiers held before the current event.
UINT ModifiersDown() {
  const auto& down = Manager().keysDown;
  UINT modifiers = 0;
  if (down.count(VK_MENU)) modifiers |= MOD_ALT;
  if (down.count(VK_CONTROL)) modifiers |= MOD_CONTROL;
  if (down.count(VK_SHIFT)) modifiers |= MOD_SHIFT;
  return modifiers;
}

// When the recorded foreground is not a local window, any queue's active window stands in; with
// several, the last one the loop meets wins.
HWND ForegroundWindow() {
  WindowManager& m = Manager();
  if (IsLocalWindow(m.foreground)) return m.foreground;
  HWND foreground = nullptr;
  for (auto& entry : m.queues)
    if (IsLocalWindow(entry.second->active)) foreground = entry.second->active;
  return foreground;
}

HWND KeyboardWindow() {
  HWND foreground = ForegroundWindow();
  if (foreground == nullptr) return nullptr;
  HWND focus = foreground->queue->focus;
  return IsLocalWindow(focus) ? focus : foreground;
}

// A captured stylus goes to the capture whatever the point; otherwise to the shown window under
// it, in that window's client coordinates.
Delivery ResolveStylus(const RawInput& event) {
  Delivery d;
  HWND capture = CaptureWindow();
  d.window = capture ? capture : ShownWindowAt(event.point, true);
  if (d.window == nullptr) return d;
  POINT origin = ClientOriginOnScreen(d.window);
  d.lParam = PackPoint(event.point.x - origin.x, event.point.y - origin.y);
  switch (event.kind) {
    case RawInput::Kind::StylusDown:
      d.message = WM_LBUTTONDOWN;
      d.wParam = MK_LBUTTON;
      // Only an uncaptured press activates, and only a top-level window that is not already its
      // queue's active one and does not carry WS_EX_NOACTIVATE.
      if (capture == nullptr) {
        HWND top = TopLevelOf(d.window);
        if (top->queue->active != top && (top->exStyle & WS_EX_NOACTIVATE) == 0) d.activate = top;
      }
      break;
    case RawInput::Kind::StylusMove:
      d.message = WM_MOUSEMOVE;
      d.wParam = Manager().stylusDown ? MK_LBUTTON : 0;
      break;
    // A stylus release lands here.
    default:
      d.message = WM_LBUTTONUP;
      d.wParam = 0;
      break;
  }
  return d;
}

// The soft-key bar shown for `owner`: the topmost shown top-level window
// of the bars' class that it owns; null when none shows.
HWND ShownSoftKeyBar(HWND owner) {
  // Class names compare folded, so the bar's class matches in any letter case.
  static const std::u16string kBarClass = FoldClassName(std::u16string(devinput::kSoftKeyBarClass));
  HWND found = nullptr;
  for (HWND w : Manager().topLevel) {
    if (!IsLocalWindow(w) || w->owner != owner || (w->style & WS_VISIBLE) == 0 || w->windowClass == nullptr) continue;
    if (FoldClassName(w->windowClass->name) != kBarClass) continue;
    // With several bars shown, the one with the larger zOrder wins.
    if (found == nullptr || w->zOrder > found->zOrder) found = w;
  }
  return found;
}

// Repeat count 1; a key already down (a repeat) adds the previous-state bit, and a release always
// carries both bits, since Consume updates keysDown only after this.
LPARAM KeyLParam(const RawInput& event) {
  const bool wasDown = Manager().keysDown.count(event.key) != 0;
  return event.kind == RawInput::Kind::KeyDown ? (1 | (wasDown ? kKeyPreviousStateBit : 0))
                                               : (1 | kKeyPreviousStateBit | kKeyTransitionBit);
}

// A soft key (F1, F2) no window holds: to the foreground window's bar as a
// key, else to the foreground window as a hot key (device_input.h).
Delivery ResolveSoftKey(const RawInput& event) {
  Delivery d;
  HWND foreground = ForegroundWindow();
  if (foreground == nullptr) return d;
  HWND bar = ShownSoftKeyBar(foreground);
  if (bar != nullptr) {
    d.window = bar;
    d.message = event.kind == RawInput::Kind::KeyDown ? WM_KEYDOWN : WM_KEYUP;
    d.wParam = event.key;
    d.lParam = KeyLParam(event);
    return d;
  }
  d.window = foreground;
  d.message = WM_HOTKEY;
  d.wParam = event.key;
  // Modifiers 0 and the key in the high word; wParam is the key itself, not a registration id.
  d.lParam = static_cast<LPARAM>(MAKELONG(0, static_cast<WORD>(event.key)));
  return d;
}

Delivery ResolveKey(const RawInput& event) {
  Delivery d;
  bool down = event.kind == RawInput::Kind::KeyDown;
  devshell::HotKeyRegistration hotKey{};
  // A registered hot key takes precedence over F1/F2 and application keys; if its window is gone,
  // the event is dropped.
  if (devshell::FindHotKey(event.key, ModifiersDown(), &hotKey)) {
    if (!IsLocalWindow(hotKey.window)) return d;
    d.window = hotKey.window;
    d.message = WM_HOTKEY;
    d.wParam = static_cast<WPARAM>(hotKey.id);
    d.lParam = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(hotKey.modifiers), static_cast<WORD>(hotKey.key)));
    return d;
  }
  if (event.key == VK_F1 || event.key == VK_F2) return ResolveSoftKey(event);
  bool applicationKey = event.key >= VK_FIRST_APPLICATION_KEY && event.key <= VK_LAST_APPLICATION_KEY;
  if (applicationKey) {
    // An application key goes to its associated window; with none, a key the shell holds is
    // dropped, and any other falls through to the keyboard window.
    HWND associated = devshell::AppKeyWindow(static_cast<BYTE>(event.key));
    if (IsLocalWindow(associated)) d.window = associated;
    else if (devshell::ShellHoldsKey(event.key)) return d;
  }
  if (d.window == nullptr) d.window = KeyboardWindow();
  if (d.window == nullptr) return d;
  d.message = down ? WM_KEYDOWN : WM_KEYUP;
  d.wParam = event.key;
  d.lParam = KeyLParam(event);
  return d;
}

// A typed character goes where a key goes, as the character alone: no
// hot key or application key is a character.
Delivery ResolveCharacter(const RawInput& event) {
  Delivery d;
  d.window = KeyboardWindow();
  if (d.window == nullptr) return d;
  d.message = WM_CHAR;
  d.wParam = event.character;
  d.lParam = 1;
  return d;
}

// A wheel's turn goes where a key goes.
Delivery ResolveWheel(const RawInput& event) {
  Delivery d;
  d.window = KeyboardWindow();
  if (d.window == nullptr) return d;
  d.message = WM_MOUSEWHEEL;
  // The distance is pinned to 16 bits before it goes in the high word: 40000 becomes 32767; the
  // point stays on the screen.
  const int distance = std::clamp(event.wheel, -32768, 32767);
  d.wParam = static_cast<WPARAM>(MAKELONG(0, static_cast<WORD>(static_cast<int16_t>(distance))));
  d.lParam = PackPoint(event.point.x, event.point.y);
  return d;
}

// The input state after the event: keys and the stylus up or down.
void Consume(const RawInput& event) {
  WindowManager& m = Manager();
  switch (event.kind) {
    case RawInput::Kind::StylusDown: m.stylusDown = true; break;
    case RawInput::Kind::StylusUp: m.stylusDown = false; break;
    case RawInput::Kind::KeyDown: m.keysDown.insert(event.key); break;
    case RawInput::Kind::KeyUp: m.keysDown.erase(event.key); break;
    default: break;
  }
  // Always called with this event still at the front of the queue.
  m.input.pop_front();
}

}  // namespace

// Raw events are taken strictly in order from the shared input queue; when remove is false the
// event stays for a later call.
bool TakeInput(Lock& guard, MessageQueue* queue, const MessageFilter& filter, bool remove, MSG* out) {
  WindowManager& m = Manager();
  while (!m.input.empty()) {
    RawInput event = m.input.front();
    bool stylus = event.kind == RawInput::Kind::StylusDown || event.kind == RawInput::Kind::StylusMove ||
                  event.kind == RawInput::Kind::StylusUp;
    Delivery d = stylus                                        ? ResolveStylus(event)
                 : event.kind == RawInput::Kind::Character ? ResolveCharacter(event)
                 : event.kind == RawInput::Kind::Wheel     ? ResolveWheel(event)
                                                           : ResolveKey(event);
    if (d.window == nullptr) {
      Consume(event);
      continue;
    }
    // The front event belongs to another queue or is filtered out: it stays in place and later
    // events wait behind it, so no thread gets input out of order.
    if (d.window->queue != queue || !filter.Takes(d.window, d.message)) return false;
    if (remove) {
      // The event leaves the queue before the lock is released for activation, so nothing that
      // runs meanwhile can take it again.
      Consume(event);
      if (d.activate != nullptr) {
        HWND target = d.window;
        // ActivateLocal takes the manager's lock itself and calls window procedures, so it runs
        // with the guard released.
        guard.unlock();
        ActivateLocal(d.activate, false, WA_CLICKACTIVE);
        guard.lock();
        // If the target window went away during activation, the press is lost and the loop moves
        // on to the next event.
        if (!IsLocalWindow(target)) continue;
        // Activation may have moved the window.
        POINT origin = ClientOriginOnScreen(target);
        d.lParam = PackPoint(event.point.x - origin.x, event.point.y - origin.y);
      }
    }
    *out = MSG{};
    out->hwnd = d.window;
    out->message = d.message;
    out->wParam = d.wParam;
    out->lParam = d.lParam;
    // pt keeps the screen point, while lParam holds client coordinates.
    out->pt = event.point;
    return true;
  }
  return false;
}

}  // namespace devwin
