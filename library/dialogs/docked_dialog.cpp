// The docking of the reading dialogs (see docked_dialog.h).
#include "library/dialogs/docked_dialog.h"

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/preferences/preferences.h"
#include "library/dialogs/dialog.h"
#include "library/dialogs/window_text_width.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

// Reads the control's screen rectangle and converts its bottom-left corner into the dialog's
// client coordinates, so the answer is the y of the control's bottom edge.
int32_t ControlBottom(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return 0;
  RECT rect{};
  GetWindowRect(control, &rect);
  POINT corner{rect.left, rect.bottom};
  ScreenToClient(dialog, &corner);
  return corner.y;
}

// Starts from the main window's screen bottom and can only move it up: to the view area's bottom,
// then to the input panel's top, or, without the panel, lifted for the reading-position bar. For
// example, a window bottom of 320, a view bottom mapped to 294 and a panel top of 240 give 240, so
// a height of 60 puts the dialog's top at 180.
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
  // An empty view area (bottom not below top) leaves the window's own bottom in use.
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
  // A negative height is clamped to zero before it reaches SetWindowPos.
  if (contentHeight < 0) contentHeight = 0;
  // Moved, never raised: docked again while a message box is up (the input
  // panel shown meanwhile), the bar would otherwise go over the box.
  SetWindowPos(dialog, nullptr, area.left, bottom - contentHeight, area.right - area.left, contentHeight,
               SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
  RedrawDialogWhole(dialog);
}

// Mirrors DockDialogAtBottom from the top: the dialog's top only moves down, to the view area's
// top in screen coordinates. The input panel and the reading-position bar play no part here.
void DockDialogAtTop(HWND dialog, ApplicationController* controller, int32_t contentHeight) {
  HWND main = controller != nullptr ? controller->mainWindow() : nullptr;
  if (dialog == nullptr || main == nullptr) return;
  RECT area{};
  GetWindowRect(main, &area);
  int32_t top = area.top;
  const RECT& view = controller->viewArea();
  if (view.bottom > view.top) {
    POINT corner{0, view.top};
    ClientToScreen(main, &corner);
    if (corner.y > top) top = corner.y;
  }
  if (contentHeight < 0) contentHeight = 0;
  SetWindowPos(dialog, nullptr, area.left, top, area.right - area.left, contentHeight,
               SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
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

// The top is in the dialog's client coordinates; the height comes straight from the screen
// rectangle, since converting it is not needed.
DockedRow DockedRowOf(HWND dialog, int id) {
  DockedRow row;
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return row;
  RECT rect{};
  GetWindowRect(control, &rect);
  POINT corner{rect.left, rect.top};
  ScreenToClient(dialog, &corner);
  row.top = corner.y;
  row.height = rect.bottom - rect.top;
  return row;
}

// The title keeps its template left edge and the close label sits at width - margin - its text
// width. For example, width 240, margin 5 and close text 40 wide give closeWidth 42 and closeLeft
// 193. A title 150 wide starting at 5 needs 5+152+4 = 161 ≤ 193, so both share one row and the
// title stretches to 184.
int32_t PlaceTitleAndClose(HWND dialog, int closeId, const DockedRow& row, int32_t width, int32_t margin,
                           const WCHAR* longestTitle) {
  constexpr int32_t kGap = 4;
  HWND title = GetDlgItem(dialog, kDialogTitleControl);
  HWND close = GetDlgItem(dialog, closeId);
  // With either control missing nothing moves, and the row's own bottom is answered.
  if (title == nullptr || close == nullptr) return row.top + row.height;
  RECT titleRect{};
  GetWindowRect(title, &titleRect);
  POINT corner{titleRect.left, titleRect.top};
  ScreenToClient(dialog, &corner);
  const int32_t left = corner.x;
  WCHAR closeText[64] = {};
  // Only the first 63 characters of the close label are read and measured.
  GetWindowTextW(close, closeText, 64);
  const int32_t closeWidth = TextWidthInWindowFont(close, closeText) + 2;
  const int32_t closeLeft = width - margin - closeWidth;
  const int32_t titleWidth = TextWidthInWindowFont(title, longestTitle) + 2;
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (left + titleWidth + kGap <= closeLeft) {
    SetWindowPos(title, nullptr, left, row.top, closeLeft - kGap - left, row.height, flags);
    SetWindowPos(close, nullptr, closeLeft, row.top, closeWidth, row.height, flags);
    return row.top + row.height;
  }
  // Too narrow: the title takes the whole row up to the right margin, its width clamped at zero.
  const int32_t titleRight = width - margin;
  SetWindowPos(title, nullptr, left, row.top, titleRight > left ? titleRight - left : 0, row.height, flags);
  // The second row starts below the separator line drawn 6 pixels under
  // the title.
  constexpr int32_t kBelowSeparator = 8;
  // The close label keeps its right-aligned left edge and drops one row height plus 8 pixels below
  // the title row.
  const int32_t closeTop = row.top + row.height + kBelowSeparator;
  SetWindowPos(close, nullptr, closeLeft, closeTop, closeWidth, row.height, flags);
  return closeTop + row.height;
}
