// The library's screens, answering Cancel until they exist (see
// library_screens.h).
#include "library/pages/library_screens.h"

#include "app/controller/application_controller.h"
#include "library/dialogs/memory_info_dialog.h"
#include "library/sheets/options_sheet.h"

bool RunBookPropertiesSheet(ApplicationController*, BookEntry*) { return false; }
bool RunReadingListsDialog(ApplicationController*) { return false; }
bool RunMemoryInformationDialog(ApplicationController* controller) {
  if (controller == nullptr) return false;
  MemoryInfoDialog dialog(controller);
  return dialog.Run(controller->mainWindow(), controller, true) == 1;
}
bool RunLibraryOptionsSheet(ApplicationController* controller) { return RunOptionsSheet(controller, false, false); }
bool RunLibraryAboutSheet(ApplicationController*) { return false; }
