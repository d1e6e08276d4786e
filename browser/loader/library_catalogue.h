// LibraryCatalogue: what the rest of the reader asks of the library (a
// later subsystem, which implements it): books found by their database
// name, the scan of the storage locations, the storage notifications of the
// shell, the entries of the books found and the listeners that follow the
// storage changes. Without a library the loader uses NullLibraryCatalogue,
// which finds nothing.
//
// The entries themselves (BookEntry, book_entry.h) and the dictionary list
// (book_entry_list.h) need nothing above the browser and live beside this.
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"

class BookEntry;
class BookEntryList;
class BookParameterFile;
class DocumentLoader;
class GlobalSettingsFile;
class Url;

// One root that can hold books: main memory ("\") or a storage card.
struct StorageLocation {
  SharedWideString path;         // always ends with exactly one backslash
  SharedWideString displayName;  // "Main Memory", or the card's folder name
  int32_t card = 0;              // 0 main memory, 1 storage card
  uint64_t totalSize = 0;        // the sizes of its valid entries
  bool scanned = false;          // scanned in this run
};

// Told of storage changes, after the catalogue has applied them.
class LibraryListener {
 public:
  virtual void OnDriveAdded(const SharedWideString& path, const SharedWideString& displayName) = 0;
  virtual void OnDriveRemoved(const SharedWideString& path) = 0;
  virtual void OnMediaInserted(const SharedWideString& path) = 0;
  virtual void OnMediaRemoved(const SharedWideString& path) = 0;

 protected:
  ~LibraryListener() = default;
};

class LibraryCatalogue {
 public:
  static constexpr uint32_t kBuckets = 256;

  virtual ~LibraryCatalogue() = default;
  // Scans every storage location not scanned yet.
  virtual void ScanAllLocations() = 0;
  // The path of the first book whose database name equals the title
  // exactly; false when none.
  virtual bool FindPathByTitle(const SharedWideString& title, SharedWideString* path) = 0;
  // A book's side file is closing: its entry keeps the file's write time,
  // so the change is not taken for one made outside.
  virtual void LookUpDocumentEntry(BookParameterFile* sideFile) = 0;
  void NoteSideFileClosed(BookParameterFile* sideFile) { LookUpDocumentEntry(sideFile); }
  virtual void OnDriveAdded(const SharedWideString& path, const SharedWideString& displayName) = 0;
  virtual void OnDriveRemoved(const SharedWideString& path) = 0;
  virtual void OnMediaInserted(const SharedWideString& path) = 0;
  virtual void OnMediaRemoved(const SharedWideString& path) = 0;
  // The document view's questions (nothing found by default): the kind of
  // the library entry of a closed document, refreshed from its file and
  // side file (0 when not in the library); whether dictionaries are
  // installed for a language pair (after a scan).
  virtual int32_t GetBookKindForLocation(const Url& url) {
    (void)url;
    return 0;
  }
  bool RefreshEntryForLocation(const Url& url) { return GetBookKindForLocation(url) != 0; }
  virtual bool HasDictionaries(uint32_t input, uint32_t output) {
    (void)input;
    (void)output;
    return false;
  }

  // The loader that owns the catalogue (Bind sets it; its destructor
  // withdraws it). The catalogue asks it for open side files and loads.
  virtual void SetOwner(DocumentLoader* loader) { (void)loader; }
  virtual DocumentLoader* Owner() const { return nullptr; }
  // The settings file of the reading lists; null without one.
  virtual GlobalSettingsFile* SettingsFile() const { return nullptr; }

  // Clears every location's scanned mark and scans them all again.
  virtual void RescanAllLocations() {}
  // Empties the storage locations and lists them again: main memory, then
  // each storage card.
  virtual bool ListStorageLocations() { return false; }
  virtual uint32_t LocationCount() const { return 0; }
  // Location `index`, or null beyond the list.
  virtual const StorageLocation* LocationAt(uint32_t index) const {
    (void)index;
    return nullptr;
  }
  // False for none or a listener already registered.
  virtual bool AddListener(LibraryListener* listener) {
    (void)listener;
    return false;
  }
  virtual bool RemoveListener(LibraryListener* listener) {
    (void)listener;
    return false;
  }
  // The installed dictionaries (after a scan), or null without a library.
  virtual const BookEntryList* DictionaryList() const { return nullptr; }
  // The head of a chain of the path index (BookEntryIterator walks them).
  virtual BookEntry* BucketHead(uint32_t bucket) const {
    (void)bucket;
    return nullptr;
  }
  // The entry of a book file (letter case ignored), or null.
  virtual BookEntry* FindEntryByPath(const SharedWideString& path) const {
    (void)path;
    return nullptr;
  }
};

class NullLibraryCatalogue final : public LibraryCatalogue {
 public:
  void ScanAllLocations() override {}
  bool FindPathByTitle(const SharedWideString&, SharedWideString*) override { return false; }
  void LookUpDocumentEntry(BookParameterFile*) override {}
  void OnDriveAdded(const SharedWideString&, const SharedWideString&) override {}
  void OnDriveRemoved(const SharedWideString&) override {}
  void OnMediaInserted(const SharedWideString&) override {}
  void OnMediaRemoved(const SharedWideString&) override {}
};
