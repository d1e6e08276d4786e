// The installed maker of the library catalogue (see catalogue_maker.h).
#include "app/frame/catalogue_maker.h"

namespace {
LibraryCatalogueMaker installedMaker = nullptr;
}  // namespace

void SetLibraryCatalogueMaker(LibraryCatalogueMaker maker) { installedMaker = maker; }

LibraryCatalogueMaker GetLibraryCatalogueMaker() { return installedMaker; }
