// The desktop window's title on an X server, written by the backend itself.
// SDL converts a title for the window's WM_NAME through the process's C
// library locale, which this program leaves at "C": there a name outside
// ASCII (a book called "Øresund" or "中文") went into WM_NAME as its UTF-8
// bytes read one a Latin-1 character ("Ã\x98resund"), which task lists,
// pagers and xprop show. Here both of the window's names are written from
// the UTF-8 text, whatever the locale.
//
// Only for the SDL2 backend (platform/sdl/); a window on any other video
// driver keeps what SDL wrote.
#pragma once

#include <SDL.h>

namespace devbackend {

// Writes the window's _NET_WM_NAME (UTF8_STRING) and its WM_NAME: STRING
// (ISO 8859-1) when every character of the title has a code there, as the
// X conventions ask; UTF8_STRING otherwise. False when the window is not
// an X11 window or libX11 cannot be had.
bool WriteX11WindowTitle(SDL_Window* window, const char* utf8);

}  // namespace devbackend
