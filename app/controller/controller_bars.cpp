// The installed soft-key bar factory, and the controller's steps that go
// through its bars: commands offered to them, a document shown, refreshes.
#include "app/controller/controller_bars.h"

#include "app/controller/application_controller.h"
#include "foundation/system/late_bound_apis.h"

namespace {

SoftKeyBarFactory* g_factory = nullptr;

}  // namespace

void InstallSoftKeyBarFactory(SoftKeyBarFactory* factory) { g_factory = factory; }

SoftKeyBarFactory* InstalledSoftKeyBarFactory() { return g_factory; }

bool ApplicationController::OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* out) {
  // The shown list page has the first say (its menu and key commands).
  if (libraryPage_ != nullptr && libraryPage_->IsShown() &&
      libraryPage_->OnCommand(static_cast<uint32_t>(wParam & 0xFFFF))) {
    *out = 1;
    return true;
  }
  if (annotationsPage_ != nullptr && annotationsPage_->IsShown() &&
      annotationsPage_->OnCommand(static_cast<uint32_t>(wParam & 0xFFFF))) {
    *out = 1;
    return true;
  }

  // Then each bar; a hidden bar answers false.
  if (drawingBar_.OnCommand(wParam, lParam, out)) return true;
  if (readingBar_.OnCommand(wParam, lParam, out)) return true;
  if (closeMenuBar_.OnCommand(wParam, lParam, out)) return true;
  if (audioBar_.OnCommand(wParam, lParam, out)) return true;
  return false;
}

void ApplicationController::OnDocumentShown(uint32_t mode) {
  // The shell's "done" button belongs to the picture view alone.
  if (mainWindow_ != nullptr) CallSHDoneButton(mainWindow_, mode == 3 ? SHDB_SHOW : SHDB_HIDE);
  readingBar_.UpdateMenus();
  audioBar_.UpdateMenus();
  if (screens_ != nullptr) screens_->OnDocumentShown();
  UpdateWindowTitle();
  if (viewArea_.right > viewArea_.left && viewArea_.bottom > viewArea_.top) SetViewArea(viewArea_, true);
}

void ApplicationController::OnMenuOpening(HMENU menu) {
  readingBar_.OnMenuOpening(menu);
  audioBar_.OnMenuOpening(menu);
}

void ApplicationController::RefreshBars() {
  readingBar_.Refresh();
  closeMenuBar_.Refresh();
  audioBar_.Refresh();
  // The library and annotations pages' bars follow (a page made later
  // refreshes its bar then).
  if (pagesAllowed_) barsRefreshed_ = true;
  if (libraryPage_ != nullptr) libraryPage_->RefreshBar();
  if (annotationsPage_ != nullptr) annotationsPage_->RefreshBar();
}
