// The library's screens, answering Cancel until they exist (see
// library_screens.h).
#include "library/pages/library_screens.h"

#include "library/sheets/options_sheet.h"

bool RunBookPropertiesSheet(ApplicationController*, BookEntry*) { return false; }
bool RunReadingListsDialog(ApplicationController*) { return false; }
bool RunMemoryInformationDialog(ApplicationController*) { return false; }
bool RunLibraryOptionsSheet(ApplicationController* controller) { return RunOptionsSheet(controller, false, false); }
bool RunLibraryAboutSheet(ApplicationController*) { return false; }
