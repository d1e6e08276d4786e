// BookCatalogue: the library catalogue of the reader. Every book, document,
// news file and text file found on the device and its storage cards, one
// BookEntry per file, found by path through a table that grows with the
// count (the 256 chains of the path index keep the order entries are listed
// and saved in); the storage
// locations (main memory, then each card) with a mark telling whether each
// was scanned in this run; the dictionaries among the entries; the reading
// lists, whose names live in the global settings file and whose members in
// each book's side file.
//
// It is filled from its cache file the first time it scans, then by the
// walk of each location not yet scanned (every start walks the folders;
// the cache only spares opening the books already known). The catalogue
// the window set binds to its loader writes the cache when destroyed; a
// temporary one (the look-up's) leaves the cache alone.
//
// Everything runs on the user-interface thread.
#pragma once

#include <cstdint>

#include "browser/loader/book_entry.h"
#include "browser/loader/book_entry_list.h"
#include "browser/loader/library_catalogue.h"
#include "foundation/containers/segmented_array_typed.h"
#include "library/cache/book_path_table.h"

class AppEnvironment;
class BookReloader;
class DocumentView;
class GlobalSettingsFile;

class BookCatalogue final : public LibraryCatalogue {
 public:
  // Any may be null: without an environment there is no cache and main
  // memory has its English name; without a settings file there are no
  // reading lists.
  BookCatalogue(const AppEnvironment* environment, GlobalSettingsFile* settings, bool saveOnDestroy);
  // Writes the cache (when asked to at construction), then frees every
  // entry.
  ~BookCatalogue() override;
  BookCatalogue(const BookCatalogue&) = delete;
  BookCatalogue& operator=(const BookCatalogue&) = delete;

  // ---- LibraryCatalogue ----
  void ScanAllLocations() override;
  void RescanAllLocations() override;
  bool FindPathByTitle(const SharedWideString& title, SharedWideString* path) override;
  void LookUpDocumentEntry(BookParameterFile* sideFile) override;
  void OnDriveAdded(const SharedWideString& path, const SharedWideString& displayName) override;
  void OnDriveRemoved(const SharedWideString& path) override;
  void OnMediaInserted(const SharedWideString& path) override;
  void OnMediaRemoved(const SharedWideString& path) override;
  int32_t GetBookKindForLocation(const Url& url) override;
  bool HasDictionaries(uint32_t input, uint32_t output) override;
  void SetOwner(DocumentLoader* loader) override { owner_ = loader; }
  DocumentLoader* Owner() const override { return owner_; }
  GlobalSettingsFile* SettingsFile() const override { return settings_; }
  bool ListStorageLocations() override;
  uint32_t LocationCount() const override { return locations_.Count(); }
  const StorageLocation* LocationAt(uint32_t index) const override;
  bool AddListener(LibraryListener* listener) override;
  bool RemoveListener(LibraryListener* listener) override;
  BookEntry* BucketHead(uint32_t bucket) const override;
  BookEntry* FindEntryByPath(const SharedWideString& path) const override;

  // ---- Entries ----
  // The database name of the entry with this path; false when none.
  bool FindDatabaseNameByPath(const SharedWideString& path, SharedWideString* name) const;
  // Takes the entry: owner, lists, path index, location and its total.
  bool AddEntry(BookEntry* entry);
  // The entry of a book file, made when its extension is a book's and (for
  // a Palm database) its record 0 reads; an existing entry becomes valid
  // (when the file exists, if asked to check) and is filed again under its
  // location. Null when nothing was added.
  BookEntry* AddBookFile(const SharedWideString& path, bool checkExists);
  // A book file a walk listed, as AddBookFile without the check; a new
  // entry takes its size and creation time from the listing, and reads its
  // side file only where the walk saw one (NoteSideFileSeen, called for
  // every side file of the walk first): nine books in ten have none, and
  // looking for each costs as much as a found one.
  // `addedTime`: the creation time the listing gave (Unix seconds).
  BookEntry* AddListedBookFile(const SharedWideString& path, uint32_t addedTime, uint64_t fileSize);
  // The index of the first card whose path is a prefix of the path, else 0.
  int32_t LocationOfPath(const SharedWideString& path) const;
  // Sum of every location's total (of its valid entries' sizes).
  uint64_t TotalSize() const;
  // Moves the book (and its side file) into the location's "ebooks"
  // folder; the entry follows. False beyond the list or when the move
  // failed (nothing changes then).
  bool MoveBookToLocation(BookEntry* entry, uint32_t locationIndex, BookReloader* view);
  // The view lets the book go; the book and its side file are deleted and
  // the entry destroyed. False, the entry in place, when the book stays.
  bool DeleteBook(BookEntry* entry, DocumentView* view);
  // Every valid entry whose side file changed outside re-reads it.
  void RefreshChangedEntries();
  // Makes an entry valid or not, keeping its location's total.
  void SetEntryValid(BookEntry* entry, bool valid);
  // The walk saw a side file (its folder's listing gives the write time),
  // so that the entries loaded from the cache need not look theirs up.
  void NoteSideFileSeen(const SharedWideString& sidePath, uint32_t writeTime);

  const BookEntryList& AllEntries() const { return entries_; }
  const BookEntryList& Dictionaries() const { return dictionaries_; }
  const BookEntryList* DictionaryList() const override { return &dictionaries_; }
  const AppEnvironment* Environment() const { return environment_; }

  // ---- Reading lists (names compared exactly) ----
  bool AddCategory(const SharedWideString& name);
  bool DeleteCategory(const SharedWideString& name);
  bool RenameCategory(const SharedWideString& oldName, const SharedWideString& newName);
  bool MergeCategory(const SharedWideString& name, const SharedWideString& into);
  bool CategoryExists(const SharedWideString& name) const;
  uint32_t CountCategories() const;
  bool GetCategoryName(uint32_t index, SharedWideString* name) const;
  bool FirstCategory(SharedWideString* name);
  bool NextCategory(SharedWideString* name);

  // ---- Cache ----
  // Reads the cache once per run (the first scan does it).
  void LoadFromCache();
  // Writes the valid entries into the cache; false when that failed.
  bool SaveToCache();
  bool CacheLoaded() const { return cacheLoaded_; }

 private:
  void LinkIntoIndex(BookEntry* entry);
  void UnlinkFromIndex(BookEntry* entry);
  // Adds (+) or takes (-) the entry's size to its location's total when
  // the entry is valid.
  void Account(const BookEntry* entry, bool add);
  void RecountTotals();
  bool EnsureLocations();
  // The location of that path (case folded); -1 when none.
  int32_t FindLocation(const SharedWideString& path) const;
  // Every entry filed under the location becomes not valid.
  void InvalidateLocation(int32_t index);
  // `listedTime` and `listedSize`: the creation time and size a walk
  // listed, else null (looked up).
  BookEntry* MakeEntry(const SharedWideString& path, const uint32_t* listedTime, const uint64_t* listedSize);
  BookEntry* MakePalmEntry(const SharedWideString& path, uint32_t addedTime, const uint64_t* listedSize);
  // An entry of a path found again: valid (when the file exists, if asked
  // to check) and filed again under its location.
  BookEntry* FoundAgain(BookEntry* known, const SharedWideString& path, bool checkExists);
  // Whether the side file of a new entry must be read: the walk saw one,
  // the loader holds it open, or the walk's notes cannot tell.
  bool MayHaveSideFile(const SharedWideString& bookPath) const;
  // The write time the walk listed for the book's side file; 0 when it saw
  // none or its notes cannot tell.
  uint32_t SeenSideFileTime(const SharedWideString& bookPath) const;
  bool CategoryName(uint32_t id, SharedWideString* name) const;
  // The entries loaded from the cache and found again by the walk re-read
  // their side files when the walk saw them changed; the notes are dropped.
  void CheckCachedSideFiles();
  void DropSeenSideFiles();

  // A side file the walk saw: its path without the extension, and its
  // write time.
  struct SeenSideFile {
    SharedWideString stem;
    uint32_t writeTime = 0;
    SeenSideFile* next = nullptr;
  };

  const AppEnvironment* environment_;
  GlobalSettingsFile* settings_;
  bool saveOnDestroy_;
  bool cacheLoaded_ = false;
  BookEntryList entries_;
  BookEntryList dictionaries_;
  BookEntry* buckets_[kBuckets] = {};
  SegmentedTypedArray<StorageLocation> locations_;
  SegmentedTypedArray<LibraryListener*> listeners_;
  // The side files the walk saw, newest first, and the first one seen of
  // each stem by its stem.
  SeenSideFile* seenSideFiles_ = nullptr;
  BookPathTable seenByStem_;
  // Each path's entry: the one linked last among entries of the same path.
  BookPathTable entryByPath_;
  // Set when a table could not grow: look-ups then walk the lists.
  bool seenTableFailed_ = false;
  bool entryTableFailed_ = false;
  DocumentLoader* owner_ = nullptr;
};

// Normalises a location path: a trailing backslash removed, one appended.
bool NormaliseLocationPath(const SharedWideString& path, SharedWideString* out);
