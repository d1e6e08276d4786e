// The installed maker of the library page (see library_page_view.h).
#include "app/pages/library_page_view.h"

namespace {

LibraryPageMaker installedMaker = nullptr;

}  // namespace

void SetLibraryPageMaker(LibraryPageMaker maker) { installedMaker = maker; }

LibraryPageMaker GetLibraryPageMaker() { return installedMaker; }
