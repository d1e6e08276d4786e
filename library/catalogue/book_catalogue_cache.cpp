// The catalogue's side of its cache file: loaded once, at the first scan,
// and written when the catalogue bound to the loader is destroyed.
#include "library/catalogue/book_catalogue.h"

#include "app/environment/app_environment.h"
#include "library/cache/library_catalogue_cache.h"
#include "platform/memory/allocator.h"

void BookCatalogue::LoadFromCache() {
  cacheLoaded_ = true;
  if (environment_ == nullptr) return;
  LibraryCatalogueCache cache;
  if (cache.OpenThroughEnvironment(*environment_) != 0) return;
  const uint32_t books = cache.BookCount();
  for (uint32_t i = 0; i < books; ++i) {
    BookEntry* entry = cache.ReadBook(i);
    if (entry == nullptr) continue;
    if (FindEntryByPath(entry->Path()) != nullptr) {
      delete entry;
      continue;
    }
    entry->SetValid(false);
    // Trust mode is never on here: each file is looked for.
    WCHAR* terminated = entry->Path().Duplicate(true);
    uint32_t created = 0;
    const bool exists = terminated != nullptr && ReadFileTimesByName(terminated, &created, nullptr);
    DeviceFree(terminated);
    entry->SetValid(exists);
    if (!AddEntry(entry)) {
      delete entry;
      continue;
    }
    if (exists) {
      const uint32_t sideTime = entry->ReadSideFileTime();
      if (sideTime != 0 && sideTime != entry->SideFileTime()) {
        Account(entry, false);
        entry->RefreshFromSideFile();
        Account(entry, true);
      }
    }
  }
  cache.Close();
}

bool BookCatalogue::SaveToCache() {
  if (environment_ == nullptr) return false;
  LibraryCatalogueCache cache;
  return cache.WriteAll(*environment_, this) == 0;
}
