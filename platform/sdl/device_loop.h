// The program's way onto a real screen: RunDeviceMessageLoopBackend runs
// the program's main function (which runs its own message loop) over the
// backend TESSALYN_BACKEND names: "sdl" (the default when DISPLAY is set)
// or "headless" (the default otherwise, and the fallback when SDL cannot
// start). It answers main's result. Link tessalyn_platform_sdl for it.
//
// The SDL2 backend shows the device's screen in one window of the screen's
// size times a whole scale: TESSALYN_SDL_SCALE (1 to 8) when set, else the
// largest that fits the usable area of the desktop (2 on a 1280 x 800
// desktop; at least 1). When the display is turned the window turns with
// it. The window is made once a window of the
// program is the device's foreground window (a start that only brings the
// running instance forward shows none); its title is that window's text;
// another process's SetForegroundWindow raises it. It reports:
//  - the left mouse button and its moves while pressed as the stylus (a
//    release the window missed, hidden while the button was held, ends
//    the stroke once the window sees the button up);
//  - what the desktop's keyboard types (in its own layout: shifted signs,
//    accented letters, what an input method composes) as typed characters,
//    WM_CHAR alone (platform/input/device_input.h), so '#' is '#' and
//    '*' is '*' for the reader's keypad map; a space in composed text as
//    the Space key;
//  - the keys that are keys as the device's keys: arrows, Return (the
//    action key), Escape, Backspace, Tab, Space, Shift, Control, F1-F8,
//    Page Up, Page Down, Home, End and Delete, letters and digits with
//    Control (shortcuts; on a layout without Latin letters, the Latin
//    letter at the key's place); F9-F12 as the hardware buttons 0xC1-0xC4;
//    held keys repeat as the desktop repeats them, but for the soft keys
//    F1 and F2 and the hardware buttons, which do not repeat;
//  - the desktop's keyboard focus leaving and returning as WM_ACTIVATE
//    inactive and active (lParam 0) to the device's active window;
//  - closing the window, and another client destroying it, as the user
//    closing the program (on X11 the errors of drawing into a destroyed
//    window are taken in silence, x11_window_watch.h).
// Without sound hardware run it with SDL_AUDIODRIVER=dummy.
#pragma once

#include <memory>

#include "platform/backends/backend.h"

namespace devbackend {

std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace devbackend

int RunDeviceMessageLoopBackend(devbackend::ProgramMain main, void* context);
// True when RunDeviceMessageLoopBackend will first try the SDL2 backend.
bool SdlBackendChosen();
