// InstallShellWindows of shell_windows.h.
#include "platform/shell_windows/shell_windows.h"

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/input_panel/input_panel.h"
#include "platform/shell/display_settings.h"
#include "platform/shell/shell_calls.h"
#include "platform/shell_windows/menu_bar.h"
#include "platform/shell_windows/task_bar.h"
#include "platform/system/system_parameters.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/screen.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace devshellwin {
namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The program's top-level windows, from any one of them.
std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  HWND any = TaskBar();
  if (any == nullptr || !IsWindow(any)) any = GetActiveWindow();
  if (any == nullptr) any = devsip::PanelWindow();
  if (any == nullptr) return windows;
  while (GetParent(any) != nullptr && (GetWindowLongW(any, GWL_STYLE) & WS_CHILD)) any = GetParent(any);
  for (HWND top = GetWindow(any, GW_HWNDFIRST); top != nullptr; top = GetWindow(top, GW_HWNDNEXT))
    windows.push_back(top);
  return windows;
}

// As the device's shell does when the display turns: a window that filled
// the screen fills the turned screen, one that filled the work area fills
// the turned work area (each hears WM_SIZE and lays itself out again), the
// shell's bars and the input panel move to their places on the turned
// screen, and then every window hears of the change.
void AnnounceOrientation(DWORD before) {
  const RECT oldScreen = devwin::ScreenBoundsIn(before);
  const RECT oldWork = devwin::WorkAreaIn(before);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  for (HWND window : TopLevelWindows()) {
    RECT place{};
    if (!IsWindow(window) || !GetWindowRect(window, &place)) continue;
    const RECT* fit = SameRect(place, oldScreen) ? &screen : SameRect(place, oldWork) ? &work : nullptr;
    if (fit != nullptr && !SameRect(place, *fit))
      SetWindowPos(window, nullptr, fit->left, fit->top, fit->right - fit->left, fit->bottom - fit->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  PlaceTaskBar();
  PlaceMenuBars();
  devsip::PlacePanel();
  devsip::BroadcastSettingChange(SETTINGCHANGE_RESET);
}

}  // namespace

void InstallShellWindows() {
  devshell::ShellWindowHooks hooks;
  hooks.initDialog = InitDialog;
  hooks.createMenuBar = CreateMenuBar;
  hooks.fullScreen = FullScreen;
  hooks.doneButton = DoneButton;
  hooks.orientationChanged = AnnounceOrientation;
  hooks.windowExists = IsWindow;
  hooks.windowShown = IsWindowVisible;
  hooks.postMessage = PostMessageW;
  devshell::SetShellWindowHooks(hooks);
}

void ResetShellWindows() {
  ResetTaskBar();
  devsip::ResetPanel();
  ShowPanelButtons(true);
  InstallShellWindows();
}

}  // namespace devshellwin
