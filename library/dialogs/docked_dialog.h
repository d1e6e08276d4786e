// Placing the reading dialogs that dock at the bottom of the main window
// (find, go to page, volume): the main window's width, their bottom on the
// bottom of the main window's view area, raised above the input panel while
// it shows, else (when asked) above the reading-position bar.
#pragma once

#include <cstdint>

#include "platform/types/window_handle.h"

class ApplicationController;

// The bottom of a control in the dialog's client coordinates; 0 when the
// control is missing.
int32_t ControlBottom(HWND dialog, int id);

// Moves the dialog: height `contentHeight`, docked as above.
void DockDialogAtBottom(HWND dialog, ApplicationController* controller, int32_t contentHeight,
                        bool aboveProgressBar);

// The dialog and every control in it drawn again (after a move or a
// resize over the page).
void RedrawDialogWhole(HWND dialog);

// The clickable labels' colour.
constexpr uint32_t kClickableLabelColour = 0x00C00000;
