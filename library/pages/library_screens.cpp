// The library's screens (see library_screens.h), each run on the main
// window.
#include "library/pages/library_screens.h"

#include "app/controller/application_controller.h"
#include "library/dialogs/memory_info_dialog.h"
#include "library/pages/library_item.h"
#include "library/sheets/about_sheet.h"
#include "library/sheets/options_sheet.h"
#include "library/sheets/properties_sheet.h"
#include "library/sheets/reading_lists_dialog.h"

namespace {

// The controller may be null, in which case each screen opens with no owner window.
HWND MainWindowOf(ApplicationController* controller) {
  return controller != nullptr ? controller->mainWindow() : nullptr;
}

}  // namespace

// A null entry opens nothing and reports Cancel.
bool RunBookPropertiesSheet(ApplicationController* controller, BookEntry* entry) {
  if (entry == nullptr) return false;
  // The sheet works on its own copy of the book's row.
  LibraryItem item(entry);
  // The copy's icon is brought up to date before the sheet is built on it.
  item.UpdateIcon();
  BookPropertiesSheet sheet(controller, item);
  return sheet.Run(MainWindowOf(controller), controller, true);
}

bool RunReadingListsDialog(ApplicationController* controller) {
  ReadingListsDialog dialog(controller);
  // Only a dialog result of 1 counts as confirmed; any other result is reported as Cancel.
  return dialog.Run(MainWindowOf(controller), controller, true) == 1;
}

bool RunMemoryInformationDialog(ApplicationController* controller) {
  // Unlike the other screens, this one needs the controller itself, so without one it reports
  // Cancel.
  if (controller == nullptr) return false;
  MemoryInfoDialog dialog(controller);
  return dialog.Run(controller->mainWindow(), controller, true) == 1;
}

// The library's options are the shared options sheet, opened with both of its flags off.
bool RunLibraryOptionsSheet(ApplicationController* controller) { return RunOptionsSheet(controller, false, false); }

bool RunLibraryAboutSheet(ApplicationController* controller) {
  AboutSheet sheet;
  return sheet.Run(MainWindowOf(controller), controller, true);
}
