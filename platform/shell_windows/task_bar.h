// The task bar along the top of the screen, as high as the work area's top:
// the start icon at its left, the foreground window's title as plain text
// (no prefix characters; ending in "..." where it would run under the Done
// button), and at its right the Done button when that
// window has one (SHInitDialog with SHIDIF_DONEBUTTON, SHDoneButton, asked
// for it or for a window inside it; every property sheet); a tap on it
// sends the window WM_COMMAND IDOK with lParam 0. SHFullScreen hides
// and shows it, its start icon and the input panel's button.
#pragma once

#include "platform/shell/shell_types.h"

namespace devshellwin {

BOOL InitDialog(SHINITDLGINFO* info);
BOOL DoneButton(HWND window, DWORD state);
BOOL FullScreen(HWND window, DWORD state);

// Whether `window` shows the Done button.
bool HasDoneButton(HWND window);
// The task bar's window (null until something needed it).
HWND TaskBar();
// The task bar's watch: a timer that looks every 250 ms whether the
// foreground window, its title or its Done button changed, and redraws the
// bar when one did. IsTaskBarWatch tells that timer from others; the watch
// finds nothing while the bar shows what it would look for (or there is no
// bar), so that whoever waits for the screen to settle need not wait for
// its next look.
bool IsTaskBarWatch(HWND window, UINT_PTR id);
bool TaskBarWatchFindsNothing();
// Redraws the task bar (after the foreground window changed).
void RefreshTaskBar();
// Places the task bar along the top of the screen as it is now (after the
// display turned).
void PlaceTaskBar();
void ResetTaskBar();

}  // namespace devshellwin
