// The screens the library page opens on a book or on the library: the
// book's properties sheet, the reading-lists dialog, the memory
// information, the options and the about sheets. Each answers whether the
// user confirmed it; one not built yet answers Cancel, changing nothing.
#pragma once

#include "platform/types/window_handle.h"

class ApplicationController;
class BookEntry;

bool RunBookPropertiesSheet(ApplicationController* controller, BookEntry* entry);
bool RunReadingListsDialog(ApplicationController* controller);
bool RunMemoryInformationDialog(ApplicationController* controller);
bool RunLibraryOptionsSheet(ApplicationController* controller);
bool RunLibraryAboutSheet(ApplicationController* controller);
