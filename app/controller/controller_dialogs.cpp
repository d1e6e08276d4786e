// ApplicationController: the Find dialog, the options, about and
// properties sheets, the go-to-page, volume, note and memory dialogs and
// the reading lists (through the screens the program installs), and the
// display's orientation.
#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "foundation/system/platform_detection.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// The orientation after this one in the rotation order 1, 0, 2, 3.
int32_t NextOrientation(int32_t orientation) {
  switch (orientation) {
    case 1: return 0;
    case 0: return 2;
    case 2: return 3;
    default: return 1;
  }
}

// Lays the window out again over its present size (bars shown or hidden
// since its last layout).
void RelayoutWindow(HWND window) {
  if (window == nullptr) return;
  RECT client{};
  GetClientRect(window, &client);
  SendMessageW(window, WM_SIZE, SIZE_RESTORED, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top))));
}

}  // namespace

bool ApplicationController::FullScreenPreferred() const {
  return preferences_ != nullptr && preferences_->fullScreen != 0;
}

void ApplicationController::LeaveFullScreenForDialog() {
  if (fullScreen_ != 0) ToggleFullScreen(false, true);
}

void ApplicationController::ShowBarsAfterSheet() {
  if (view_ != nullptr && view_->ViewMode() == 6) {
    audioBar_.Show(true);
  } else {
    readingBar_.Show(!FullScreenPreferred());
  }
}

ControllerScreens* ApplicationController::screens() {
  if (screens_ == nullptr && !screensTried_) {
    // One try: a maker that cannot make them leaves every screen cancelled.
    screensTried_ = true;
    ControllerScreensMaker maker = GetControllerScreensMaker();
    if (maker != nullptr) screens_ = maker(this);
  }
  return screens_;
}

bool ApplicationController::HasFindDialog() const { return screens_ != nullptr && screens_->IsFindShown(); }

void ApplicationController::OnDisplayChanged() {
  if (screens_ != nullptr) screens_->OnDisplayChanged();
}

void ApplicationController::OpenFindDialog() {
  if (view_ != nullptr && view_->HasDocument() && view_->FollowGuideReference(u"find")) return;
  if (ControllerScreens* set = screens()) set->ShowFind();
  readingBar_.Refresh();
}

void ApplicationController::FindNext() {
  // The existing dialog searches again; without one it is made and shown.
  ControllerScreens* set = screens();
  if (set != nullptr && set->HasFind()) {
    if (!set->IsFindShown()) set->ShowFind();
    set->FindAgain();
    return;
  }
  OpenFindDialog();
}

bool ApplicationController::ShowOptions() {
  LeaveFullScreenForDialog();
  readingBar_.Show(false);
  audioBar_.Show(false);
  ControllerScreens* set = screens();
  const bool ok = set != nullptr && set->RunOptions();
  ShowBarsAfterSheet();
  if (ok) {
    if (preferences_ != nullptr) preferences_->ApplyToView();
    SetViewArea(viewArea_, true);
    if (mainWindow_ != nullptr) InvalidateRect(mainWindow_, nullptr, TRUE);
  }
  if ((fullScreen_ != 0) != FullScreenPreferred()) ToggleFullScreen(true, true);
  // From a list page (its Options item) the page stays shown with its own
  // bar: the steps above show the reading view's bars, which would stand
  // under the page and take the taps meant for its bar.
  if (GetActiveListPage() != 0) HideBars();
  return ok;
}

bool ApplicationController::ShowAbout() {
  LeaveFullScreenForDialog();
  readingBar_.Show(false);
  audioBar_.Show(false);
  ControllerScreens* set = screens();
  const bool ok = set != nullptr && set->RunAbout();
  ShowBarsAfterSheet();
  return ok;
}

bool ApplicationController::ShowGoToPage() {
  ControllerScreens* set = screens();
  const bool ok = set != nullptr && set->RunGoToPage();
  readingBar_.Show(!FullScreenPreferred());
  return ok;
}

bool ApplicationController::ShowVolume() {
  ControllerScreens* set = screens();
  return set != nullptr && set->RunVolume();
}

bool ApplicationController::AskText(uint32_t kind, SharedWideString* text, int32_t annotationIndex,
                                    uint32_t inputMode) {
  if (view_ == nullptr || text == nullptr) return false;
  (void)annotationIndex;  // new or existing, the dialog edits the text alike
  (void)inputMode;        // the edit control's input context has no modes here
  LeaveFullScreenForDialog();
  readingBar_.Show(false);
  ControllerScreens* set = screens();
  const bool ok = set != nullptr && set->RunNote(kind, text);
  readingBar_.Show(!FullScreenPreferred());
  // The dialog put its input panel away while the bar was hidden, and the
  // window laid the page out down to its bottom then: lay it out again now
  // that the bar is back, so the page and its position bar end above it.
  RelayoutWindow(mainWindow_);
  return ok;
}

bool ApplicationController::ShowBookProperties(const EncodedString& path) {
  if (path.IsEmpty()) return false;
  ControllerScreens* set = screens();
  return set != nullptr && set->RunProperties(path);
}

bool ApplicationController::CanRotateDisplay() const { return CanRotateScreen(); }

bool ApplicationController::SetDisplayOrientation(int32_t orientation) {
  if (!SetScreenOrientation(orientation)) return false;
  if (preferences_ != nullptr) preferences_->orientation = 0;
  return true;
}

bool ApplicationController::RotateToNextOrientation() {
  int32_t code = GetScreenOrientation();
  for (int tries = 0; tries < 4; ++tries) {
    code = NextOrientation(code);
    if (SetDisplayOrientation(code)) return true;
  }
  return false;
}
