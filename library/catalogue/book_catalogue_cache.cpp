// The catalogue's side of its cache file: loaded once, at the first scan,
// and written when the catalogue bound to the loader is destroyed (only
// when it loaded it: see SaveToCache).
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
    // Not valid until the walk that follows finds its file (trust mode is
    // never on: every start walks the folders); the walk also lists the
    // side files, so a changed one is read again without a look-up per
    // book.
    entry->SetValid(false);
    entry->SetSideFileUnchecked(true);
    if (!AddEntry(entry)) delete entry;
  }
  cache.Close();
}

bool BookCatalogue::SaveToCache() {
  // A catalogue that never loaded its cache (a run that only reopened the
  // last book and never scanned) knows none of the cached books: written,
  // it would leave an empty cache and the next start would walk every
  // folder again. The cache stays as the last scanning run left it.
  if (environment_ == nullptr || !cacheLoaded_) return false;
  LibraryCatalogueCache cache;
  return cache.WriteAll(*environment_, this) == 0;
}
