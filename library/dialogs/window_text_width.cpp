// The width of a text in a window's own font (window_text_width.h).
#include "library/dialogs/window_text_width.h"

#include "platform/gdi/gdi.h"
#include "platform/text_drawing/text.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/windows.h"

// Counts the text's units itself, so a null text counts as empty and returns 0 before any device
// context is taken.
int32_t TextWidthInWindowFont(HWND window, const WCHAR* text) {
  int length = 0;
  while (text != nullptr && text[length] != 0) ++length;
  if (window == nullptr || length == 0) return 0;
  HDC dc = GetDC(window);
  if (dc == nullptr) return 0;
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  // Selects the window's font only when it has one; otherwise the device context's current font
  // measures the text, and the old font is put back before release.
  HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32W(dc, text, length, &size);
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}
