// The device's input hardware: the stylus on the screen and the keys
// (buttons on the case included). Backends and the test control report
// what the user does here; the windows layer turns each event into a
// message when a thread retrieves it (GetMessageW, PeekMessageW), after the
// thread's posted messages and before WM_PAINT and the timers.
//
// Routing, as on the device:
//  - The stylus goes to the window holding the capture, else to the deepest
//    shown, enabled window under the point (WindowFromPoint), as
//    WM_LBUTTONDOWN (wParam MK_LBUTTON), WM_MOUSEMOVE (MK_LBUTTON while the
//    stylus is down) and WM_LBUTTONUP, with the point in that window's client
//    coordinates (signed 16-bit x and y in lParam). Putting the stylus down
//    on a window whose top-level window is not active first activates it
//    (WM_ACTIVATE with WA_CLICKACTIVE). A point over no window is dropped.
//  - A key pressed while a window holds it as a hot key (platform/shell/
//    hot_keys.h) reaches that window as two WM_HOTKEY messages, one for the
//    key going down and one for it coming up (wParam the identifier, lParam
//    MAKELONG(the registered modifiers, the key)). An application key that
//    the shell associated with a window goes to that window as WM_KEYDOWN and
//    WM_KEYUP; one the shell still holds goes to the shell (nowhere here).
//    The soft keys F1 and F2 (the keys under the screen's left and right
//    corners) that no window holds go to the soft-key bar shown for the
//    foreground window (the shell's menu bar, a top-level window of class
//    kSoftKeyBarClass owned by it; the topmost when several show) as
//    WM_KEYDOWN and WM_KEYUP, and the bar presses its left or right key;
//    without such a bar the foreground window gets two WM_HOTKEY messages
//    (wParam and the high word of lParam the key) as for a held key.
//    Every other key goes to the focus window of the foreground window's
//    thread (the foreground window itself when nothing has the focus) as
//    WM_KEYDOWN (lParam 1, bit 30 set when the key was already down) and
//    WM_KEYUP (lParam 1 with bits 30 and 31); TranslateMessage adds WM_CHAR.
//  - A turn of the mouse wheel goes to that same focus window as
//    WM_MOUSEWHEEL (the high word of wParam the signed distance, 120 a
//    notch, positive away from the user; lParam the pointer's point on
//    the screen). A window that does not take it passes it to its parent
//    (DefWindowProcW).
//  - A character typed on a keyboard whose layout the host knows (the
//    desktop's: shifted signs, accented letters, what an input method
//    composes) goes to that same focus window as WM_CHAR (wParam the
//    UTF-16 unit, lParam 1), one message per unit, with no key message:
//    the key that typed it means nothing on the device.
// All calls are safe from any thread.
//
// The input layer sits below the windows layer: it hands each event to a
// sink that the windows layer registers, which keeps the events and the
// keys held down under its own lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types/device_types.h"
#include "platform/types/geometry_types.h"

namespace devinput {

// The window class of the shell's soft-key bars (the menu bar's frame).
constexpr char16_t kSoftKeyBarClass[] = u"menu_worker";

// One event of the device's input hardware (the stylus and the keys), in
// screen coordinates, waiting to be turned into a message for the window
// that takes it when a thread retrieves it.
struct RawInput {
  enum class Kind : uint8_t { StylusDown, StylusMove, StylusUp, KeyDown, KeyUp, Character, Wheel };
  Kind kind = Kind::StylusDown;
  POINT point{0, 0};  // stylus
  UINT key = 0;       // virtual key
  WCHAR character = 0;  // a typed character
  int wheel = 0;        // the wheel's turn: 120 a notch, positive away from the user
};

// Where events go: the windows layer's input list. Without a sink (no
// windows layer in the program) events are dropped, nothing is pending and
// no key is down.
struct InputSink {
  void (*report)(const RawInput& event);  // keep it and wake the threads
  size_t (*pending)();                    // events not yet taken
  bool (*isDown)(UINT virtualKey);        // 0x01 (VK_LBUTTON): the stylus
};
// Registered once, before input arrives; `sink` lives for the process.
void SetInputSink(const InputSink* sink);

// Screen coordinates.
void StylusDown(int x, int y);
void StylusMove(int x, int y);
void StylusUp(int x, int y);
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
// A character typed (one UTF-16 unit; a character beyond the first plane
// is typed as its two surrogates, in order).
void TypeCharacter(WCHAR character);
// The mouse wheel turned by `distance` (120 a notch; positive away from
// the user) with the pointer at (x, y) on the screen.
void TurnWheel(int x, int y, int distance);
// Input events reported and not yet taken by any thread.
size_t PendingInput();

}  // namespace devinput

// Whether a key is down now: the high bit (the answer is negative) when it
// is, as the device answers; GetAsyncKeyState answers the same.
short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);
