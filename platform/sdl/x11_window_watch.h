// The desktop window on an X server, watched for being destroyed by another
// client (a window manager's kill, `xdotool windowclose`). SDL reports no
// such thing, and every later drawing into the window, and SDL's own
// destroying of it at the end, makes the X server answer with an error
// whose default handling ends the process at once: the program's close
// (saving the book's place) would never run. While a window is watched,
// X errors about it are taken in silence and the destruction is reported,
// so the backend closes the program as when the window is closed.
//
// Only for the SDL2 backend (platform/sdl/); a window on any other video
// driver is not watched and nothing changes.
#pragma once

#include <SDL.h>

namespace devbackend {

// Before SDL starts: the X error handling of the watch goes in first, so
// that SDL, which keeps the handling it finds and puts it back as it shuts
// down, keeps this one (errors read while SDL closes its displays, such
// as those of its wake-up messages to a window gone, meet it too).
// Nothing when libX11 cannot be had.
void PrepareX11Watch();
// Starts watching the window (its X11 destruction arrives as SDL_SYSWMEVENT,
// which this enables). False when the window is not an X11 window or the
// watch could not be prepared.
bool WatchX11Window(SDL_Window* window);
// Whether the event is the watched window's destruction.
bool WatchedWindowDestroyed(const SDL_Event& event);
// Before SDL destroys a window another client destroyed: SDL hides a
// window it takes to be shown before destroying it, and then waits for the
// X server's word that it is unmapped. Under a window manager that word
// came and went before the destruction was seen (or never comes for a
// window that is no more), and the wait would last for ever. A copy of it
// is put at the head of the display's queue; nothing when the window was
// not destroyed from outside. A copy nobody waits for is dropped with the
// window's other events.
void ReleaseWaitsForGoneWindow();
// Waits for the X server's answers to what was sent so far (SDL destroying
// the window), so that their errors meet the watch's handling: SDL puts
// back the process's own handling before it closes its display.
void SettleX11Errors();
// Ends the watch once SDL has closed its displays: the X error handling
// the process had before comes back.
void StopWatchingX11Window();

}  // namespace devbackend
