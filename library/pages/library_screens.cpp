// The library's screens, answering Cancel until they exist (see
// library_screens.h).
#include "library/pages/library_screens.h"

#include "app/controller/application_controller.h"
#include "library/sheets/about_sheet.h"

bool RunBookPropertiesSheet(ApplicationController*, BookEntry*) { return false; }
bool RunReadingListsDialog(ApplicationController*) { return false; }
bool RunMemoryInformationDialog(ApplicationController*) { return false; }
bool RunLibraryOptionsSheet(ApplicationController*) { return false; }
bool RunLibraryAboutSheet(ApplicationController* controller) {
  AboutSheet sheet;
  return sheet.Run(controller != nullptr ? controller->mainWindow() : nullptr, controller, true);
}
