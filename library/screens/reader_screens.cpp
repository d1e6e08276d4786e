// The controller's screens (see reader_screens.h). Each entry runs its
// screen on the controller's main window.
#include "library/screens/reader_screens.h"

#include <new>

#include "app/controller/application_controller.h"
#include "library/pages/library_screens.h"

namespace {

ControllerScreens* MakeReaderScreens(ApplicationController* controller) {
  return new (std::nothrow) ReaderScreens(controller);
}

}  // namespace

void InstallReaderScreens() { SetControllerScreensMaker(&MakeReaderScreens); }

ReaderScreens::~ReaderScreens() { DeleteFind(); }

// ---- The find dialog.

void ReaderScreens::DeleteFind() { find_ = nullptr; }

void ReaderScreens::ShowFind() {}

bool ReaderScreens::IsFindShown() const { return false; }

bool ReaderScreens::HasFind() const { return find_ != nullptr; }

bool ReaderScreens::FindAgain() { return false; }

void ReaderScreens::HideFind() {}

void ReaderScreens::OnDisplayChanged() {}

// ---- Modal screens.

bool ReaderScreens::RunNote(uint32_t kind, SharedWideString* text) {
  (void)kind;
  (void)text;
  return false;
}

bool ReaderScreens::RunGoToPage() { return false; }

bool ReaderScreens::RunVolume() { return false; }

bool ReaderScreens::RunMemoryInfo() { return RunMemoryInformationDialog(controller_); }

bool ReaderScreens::RunOptions() { return RunLibraryOptionsSheet(controller_); }

bool ReaderScreens::RunAbout() { return RunLibraryAboutSheet(controller_); }

// The properties sheet of the book whose row has the path: Cancel until
// the sheet exists.
bool ReaderScreens::RunProperties(const EncodedString& path) {
  (void)path;
  return false;
}

bool ReaderScreens::RunReadingLists() { return RunReadingListsDialog(controller_); }
