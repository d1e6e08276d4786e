// The docking of the reading dialogs (see docked_dialog.h).
#include "library/dialogs/docked_dialog.h"

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/preferences/preferences.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

int32_t ControlBottom(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return 0;
  RECT rect{};
  GetWindowRect(control, &rect);
  POINT corner{rect.left, rect.bottom};
  ScreenToClient(dialog, &corner);
  return corner.y;
}

void DockDialogAtBottom(HWND dialog, ApplicationController* controller, int32_t contentHeight,
                        bool aboveProgressBar) {
  HWND main = controller != nullptr ? controller->mainWindow() : nullptr;
  if (dialog == nullptr || main == nullptr) return;
  RECT area{};
  GetWindowRect(main, &area);
  // The bottom of what the main window shows (the menu bar may lie over
  // the window's own bottom).
  int32_t bottom = area.bottom;
  const RECT& view = controller->viewArea();
  if (view.bottom > view.top) {
    POINT corner{0, view.bottom};
    ClientToScreen(main, &corner);
    if (corner.y < bottom) bottom = corner.y;
  }
  RECT panel{};
  if (GetInputPanelState(&panel)) {
    if (panel.top < bottom) bottom = panel.top;
  } else if (aboveProgressBar) {
    const Preferences* preferences = controller->preferences();
    if (preferences != nullptr && preferences->showProgressBar != 0) bottom -= controller->GetProgressBarItem();
  }
  if (contentHeight < 0) contentHeight = 0;
  SetWindowPos(dialog, nullptr, area.left, bottom - contentHeight, area.right - area.left, contentHeight,
               SWP_NOOWNERZORDER | SWP_NOACTIVATE);
  RedrawDialogWhole(dialog);
}

void RedrawDialogWhole(HWND dialog) {
  // Moved over the page: drawn whole, its background first and each
  // control again, or the controls keep what the page showed there.
  InvalidateRect(dialog, nullptr, TRUE);
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    InvalidateRect(child, nullptr, TRUE);
  }
}
