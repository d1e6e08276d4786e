// The program's catalogue is a BookCatalogue.
#include "library/catalogue/install_library_catalogue.h"

#include "app/frame/catalogue_maker.h"
#include "library/catalogue/book_catalogue.h"
#include "platform/memory/allocator.h"

namespace {

// Each catalogue the frame asks for is built here as a BookCatalogue. The three arguments go
// unchanged to its constructor through the device allocator.
LibraryCatalogue* MakeBookCatalogue(const AppEnvironment* environment, GlobalSettingsFile* settings,
                                    bool saveOnDestroy) {
  return DeviceNew<BookCatalogue>(environment, settings, saveOnDestroy);
}

}  // namespace

// Registers the maker above with the frame.
void InstallLibraryCatalogue() { SetLibraryCatalogueMaker(&MakeBookCatalogue); }
