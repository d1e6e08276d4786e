// The maker of the program's library catalogue. The library is a later
// subsystem than the application frame, so the frame cannot name it: the
// program installs its maker before the window set opens, and the window
// set makes its catalogue through it. Without a maker (tests of the frame
// alone) the set has no catalogue and the loader finds nothing.
#pragma once

class AppEnvironment;
class GlobalSettingsFile;
class LibraryCatalogue;

// saveOnDestroy: the catalogue writes the library's cache when destroyed
// (only the one the window set binds to its loader does).
using LibraryCatalogueMaker = LibraryCatalogue* (*)(const AppEnvironment* environment, GlobalSettingsFile* settings,
                                                    bool saveOnDestroy);

void SetLibraryCatalogueMaker(LibraryCatalogueMaker maker);
LibraryCatalogueMaker GetLibraryCatalogueMaker();
