// Placing the reading dialogs that dock at the bottom of the main window
// (find, go to page, volume): the main window's width, their bottom on the
// bottom of the main window's view area, raised above the input panel while
// it shows, else (when asked) above the reading-position bar. The find bar
// may dock at the top of the view area instead.
#pragma once

#include <cstdint>

#include "platform/types/device_types.h"
#include "platform/types/window_handle.h"

class ApplicationController;

// The bottom of a control in the dialog's client coordinates; 0 when the
// control is missing.
int32_t ControlBottom(HWND dialog, int id);

// Moves the dialog: height `contentHeight`, docked as above.
void DockDialogAtBottom(HWND dialog, ApplicationController* controller, int32_t contentHeight,
                        bool aboveProgressBar);

// Moves the dialog to the top of the main window's view area instead
// (height `contentHeight`), where it leaves the page's lower part free.
void DockDialogAtTop(HWND dialog, ApplicationController* controller, int32_t contentHeight);

// A control's top and height as the template placed it, read before the
// dialog's own layout moves it (a zero row when the control is missing).
struct DockedRow {
  int32_t top = 0;
  int32_t height = 0;
};
DockedRow DockedRowOf(HWND dialog, int id);

// The title line (1091) and the close label `closeId` laid out at `width`
// on a row of `row`: the close label as wide as its text, `margin` from the
// right edge; the title left of it when `longestTitle` (the longest text
// the title will show) fits there, else the close label on a row of its
// own below the title (and its separator line), so that neither covers
// the other. Answers the bottom of the row or rows.
int32_t PlaceTitleAndClose(HWND dialog, int closeId, const DockedRow& row, int32_t width, int32_t margin,
                           const WCHAR* longestTitle);

// The dialog and every control in it drawn again (after a move or a
// resize over the page).
void RedrawDialogWhole(HWND dialog);

// The clickable labels' colour.
constexpr uint32_t kClickableLabelColour = 0x00C00000;
