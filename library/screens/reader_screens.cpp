// The controller's screens (see reader_screens.h). Each entry runs its
// screen on the controller's main window.
#include "library/screens/reader_screens.h"

#include <new>

#include "app/controller/application_controller.h"
#include "app/environment/whole_text.h"
#include "browser/loader/library_catalogue.h"
#include "foundation/system/platform_detection.h"
#include "library/dialogs/find_dialog.h"
#include "library/dialogs/go_to_page_dialog.h"
#include "library/dialogs/memory_info_dialog.h"
#include "library/dialogs/note_dialog.h"
#include "library/dialogs/volume_dialog.h"
#include "library/pages/annotations_page.h"
#include "library/pages/library_screens.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// The maker given to the controller; it returns null when allocation fails.
ControllerScreens* MakeReaderScreens(ApplicationController* controller) {
  return new (std::nothrow) ReaderScreens(controller);
}

}  // namespace

void InstallReaderScreens() {
  SetControllerScreensMaker(&MakeReaderScreens);
  InstallAnnotationsPage();
}

// Only the find dialog is owned here; docked_ and goToPage_ point at dialogs on the stack of
// RunGoToPage and RunVolume.
ReaderScreens::~ReaderScreens() { DeleteFind(); }

// ---- The find dialog.

void ReaderScreens::DeleteFind() {
  delete find_;  // destroys its window
  // Cleared so that HasFind and ShowFind see no dialog and the next ShowFind makes a new one.
  find_ = nullptr;
}

// find_ can outlive its window once the user closes it, so both are required.
bool ReaderScreens::HasFind() const { return find_ != nullptr && find_->window() != nullptr; }

bool ReaderScreens::IsFindShown() const { return HasFind() && IsWindowVisible(find_->window()); }

void ReaderScreens::ShowFind() {
  // A dialog closed by its user, or opened in the other orientation
  // group, is made anew.
  if (find_ != nullptr && (!HasFind() || !find_->IsUsableInOrientation(GetScreenOrientation()))) DeleteFind();
  if (find_ == nullptr) {
    find_ = new (std::nothrow) FindDialog(controller_);
    if (find_ == nullptr) return;
    HWND main = controller_ != nullptr ? controller_->mainWindow() : nullptr;
    find_->Run(main, controller_, false);
    // Run made no window: the object is dropped so the next ShowFind tries again.
    if (find_->window() == nullptr) {
      DeleteFind();
      return;
    }
  }
  // The dialog is shown before focus goes to its edit box; OnSettingChange fits it to the current
  // display.
  ShowWindow(find_->window(), SW_SHOW);
  Dialog::ShowInputPanel(true);
  find_->OnSettingChange();
  SetFocus(GetDlgItem(find_->window(), FindDialog::kEdit));
}

bool ReaderScreens::FindAgain() {
  if (!HasFind()) return false;
  find_->Search();
  return true;
}

void ReaderScreens::HideFind() {
  // The dialog object is kept, so the next ShowFind shows it again instead of making a new one.
  if (!HasFind()) return;
  ShowWindow(find_->window(), SW_HIDE);
  Dialog::ShowInputPanel(false);
}

void ReaderScreens::OnDisplayChanged() {
  if (find_ != nullptr && (!HasFind() || !find_->IsUsableInOrientation(GetScreenOrientation()))) {
    // Read before deletion, since IsFindShown is false afterwards; the input panel is hidden only
    // if the dialog was up.
    const bool wasShown = IsFindShown();
    DeleteFind();
    if (wasShown) Dialog::ShowInputPanel(false);
  } else if (IsFindShown()) {
    find_->OnSettingChange();
  }
  // docked_ is set only while RunGoToPage or RunVolume runs.
  if (docked_ != nullptr && docked_->window() != nullptr) docked_->OnSettingChange();
}

void ReaderScreens::OnDocumentShown() {
  if (HasFind()) find_->OnDocumentShown();
  if (goToPage_ != nullptr) goToPage_->OnDocumentShown();
}

// ---- Modal screens.

void ReaderScreens::EndKeepingTypedWork() { EndActiveDialogKeepingWork(); }

bool ReaderScreens::RunNote(uint32_t kind, SharedWideString* text) {
  if (text == nullptr) return false;
  EncodedString edited;
  // Text that cannot be converted starts the editor empty.
  if (!text->ToEncodedString(&edited)) edited.FromWide(u"");
  NoteDialog dialog(controller_, kind, &edited);
  HWND main = controller_ != nullptr ? controller_->mainWindow() : nullptr;
  // Only a result of 1 counts as accepted; anything else leaves *text unchanged.
  if (dialog.Run(main, controller_, true) != 1) return false;
  SharedWideString result;
  // A failed conversion counts only when there was text, so an emptied note still clears *text.
  if (!result.AssignEncodedString(edited) && !edited.IsEmpty()) return false;
  *text = result;
  return true;
}

bool ReaderScreens::RunGoToPage() {
  AppFrameView* view = controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
  // Without pages there is nothing to go to.
  if (view == nullptr || view->GetPageCount() < 1) return false;
  GoToPageDialog dialog(controller_);
  // Both pointers are set only while Run runs and are cleared before the dialog leaves scope, so
  // OnDisplayChanged and OnDocumentShown never reach a destroyed dialog.
  docked_ = &dialog;
  goToPage_ = &dialog;
  const bool ok = dialog.Run(controller_->mainWindow(), controller_, false) == 1;
  goToPage_ = nullptr;
  docked_ = nullptr;
  return ok;
}

bool ReaderScreens::RunVolume() {
  if (controller_ == nullptr) return false;
  VolumeDialog dialog(controller_);
  docked_ = &dialog;
  const bool ok = dialog.Run(controller_->mainWindow(), controller_, false) == 1;
  docked_ = nullptr;
  return ok;
}

bool ReaderScreens::RunOptions() { return RunLibraryOptionsSheet(controller_); }

bool ReaderScreens::RunAbout() { return RunLibraryAboutSheet(controller_); }

// The properties sheet of the catalogue's book at the path; false (nothing
// shown) for a path the catalogue does not know.
bool ReaderScreens::RunProperties(const EncodedString& path) {
  LibraryCatalogue* catalogue = controller_ != nullptr ? controller_->catalogue() : nullptr;
  SharedWideString wanted;
  if (catalogue == nullptr || !wanted.AssignEncodedString(path)) return false;
  // Every call rescans all locations before the path is looked up.
  catalogue->ScanAllLocations();
  BookEntry* entry = catalogue->FindEntryByPath(wanted);
  return entry != nullptr && RunBookPropertiesSheet(controller_, entry);
}

