// Fuzz target: untrusted bytes as the library's cache file. The cache is
// opened and validated and every book read; a catalogue then loads it. Nothing may read outside a record, trust a
// count or length from the file, or allocate more than the file justifies;
// every book that comes back has an absolute path that fits the device.
// (The catalogue only loads: a walk of the device would cost each input
// far more than the reading it tests.)
#include <cstddef>
#include <cstdint>

#include "app/environment/app_environment.h"
#include "browser/loader/book_entry.h"
#include "fuzz/temp_in_memory.h"
#include "library/cache/library_catalogue_cache.h"
#include "library/catalogue/book_catalogue.h"
#include "platform/files/files.h"
#include "platform/testing/files.h"
#include "fuzz/per_input.h"

namespace {

constexpr const char16_t* kCache = u"\\Windows\\CorvellineCache.qvr";

void PutFile(const char16_t* path, const uint8_t* data, size_t size) {
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  if (size) WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::ForgetJournals();
  static AppEnvironment* environment = [] {
    fuzzsupport::UseTempInMemory();
    devtest::UseFreshDeviceRoot();
    CreateDirectoryW(u"\\Windows", nullptr);
    EncodedString folder;
    folder.FromWide(u"\\Program Files\\tessalyn\\");
    return new AppEnvironment(folder, nullptr);
  }();
  PutFile(kCache, data, size);
  {
    LibraryCatalogueCache cache;
    if (cache.OpenThroughEnvironment(*environment) == 0) {
      // Each book costs at least four bytes of record 1.
      if (cache.BookCount() > size / 4) __builtin_trap();
      for (uint32_t i = 0; i < cache.BookCount(); ++i) {
        BookEntry* entry = cache.ReadBook(i);
        if (entry == nullptr) continue;
        const SharedWideString& path = entry->Path();
        if (path.length < 2 || path.length >= 260 || path.Chars()[0] != u'\\') __builtin_trap();
        if (entry->Rating() > 5) __builtin_trap();
        delete entry;
      }
    }
  }
  // The catalogue loads what it can and never writes the cache here.
  BookCatalogue catalogue(environment, nullptr, false);
  catalogue.LoadFromCache();
  return 0;
}
