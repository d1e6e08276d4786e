// The width in pixels of a text as a window draws it: in the font the
// window was given (WM_GETFONT), so that a dialog laid out in code can size
// a control to its text.
#pragma once

#include <cstdint>

#include "platform/types/device_types.h"
#include "platform/types/window_handle.h"

// 0 for an empty text or when the window has no device context.
int32_t TextWidthInWindowFont(HWND window, const WCHAR* text);
