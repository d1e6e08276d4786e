// The library catalogue: entries, the path index, locations and their
// totals, adding book files, scans, moves and deletes, and the loader's
// questions.
#include "library/catalogue/book_catalogue.h"

#include "app/environment/app_environment.h"
#include "browser/loader/document_loader.h"
#include "browser/view/document_view.h"
#include "foundation/addresses/url.h"
#include "foundation/encoded_string/text_escape.h"
#include "foundation/files/file_mode.h"
#include "foundation/encoded_string/encoded_string_array.h"
#include "foundation/files/file_times.h"
#include "foundation/files/storage_cards.h"
#include "foundation/language/string_ids.h"
#include "library/discovery/scan_for_book_files.h"
#include "platform/files/files.h"
#include "platform/memory/allocator.h"
#include "storage/books/book_header_summary.h"
#include "storage/side_file/book_parameter_file.h"

namespace {

// Only the 26 ASCII capitals are folded, by adding 32: 'P' (80) becomes 'p' (112), and every other
// unit, accented letters included, is returned unchanged.
uint16_t FoldCatalogueAscii(uint16_t unit) {
  return unit >= 'A' && unit <= 'Z' ? static_cast<uint16_t>(unit + 32) : unit;
}

// The extension after the last '.' of the last path component, compared
// with ASCII letters folded.
bool HasExtension(const SharedWideString& path, const char* extension) {
  // Only the path's units are folded, so `extension` must be given in lower case: "TXT" would
  // never match.
  uint32_t n = 0;
  while (extension[n] != 0) ++n;
  // The path needs the dot plus n units. For "a.txt" with "txt", length 5 and n 3 put the dot at
  // index 5-3-1 = 1, so the check passes. A path of exactly "txt" has no room for a dot and fails.
  if (path.length < n + 1 || path.Chars()[path.length - n - 1] != u'.') return false;
  for (uint32_t i = 0; i < n; ++i)
    if (FoldCatalogueAscii(path.Chars()[path.length - n + i]) != static_cast<uint16_t>(extension[i])) return false;
  return true;
}

// The match is exact, unit for unit, with no case folding. FindPathByTitle therefore matches
// database names case-sensitively, unlike the extension test above.
bool SameCatalogueText(const SharedWideString& a, const SharedWideString& b) {
  if (a.length != b.length) return false;
  for (uint32_t i = 0; i < a.length; ++i)
    if (a.Chars()[i] != b.Chars()[i]) return false;
  return true;
}

// The file name: the text after the last folder separator.
SharedWideString FileNameOf(const SharedWideString& path) {
  // `start` ends just past the last '\\' or '/'. "\\Books\\a.txt" gives "a.txt", a path with no
  // separator gives itself, and a path ending in a separator gives an empty name.
  uint32_t start = 0;
  for (uint32_t i = 0; i < path.length; ++i)
    if (path.Chars()[i] == u'\\' || path.Chars()[i] == u'/') start = i + 1;
  SharedWideString name;
  name.AssignFrom(path, start);
  return name;
}

// Each '&' as its character entity, the other characters as they are.
bool EscapeAmpersands(const SharedWideString& text, SharedWideString* out) {
  // On a failed append this returns false with `out` partly filled, so callers must not use `out`
  // then.
  out->Clear();
  for (uint32_t i = 0; i < text.length; ++i) {
    const bool ok = text.Chars()[i] == u'&' ? out->AppendChars(u"&amp;", 5) : out->AppendChars(text.Chars() + i, 1);
    if (!ok) return false;
  }
  return true;
}

// A directory counts as absent. A failed copy of the path also reads as absent.
bool FileExists(const SharedWideString& path) {
  WCHAR* terminated = path.Duplicate(true);
  if (terminated == nullptr) return false;
  const DWORD attributes = GetFileAttributesW(terminated);
  DeviceFree(terminated);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// 0 stands for an unknown time, both when the path cannot be copied and when its times cannot be
// read.
uint32_t CreationTimeOf(const SharedWideString& path) {
  WCHAR* terminated = path.Duplicate(true);
  uint32_t created = 0;
  if (terminated != nullptr && !ReadFileTimesByName(terminated, &created, nullptr)) created = 0;
  DeviceFree(terminated);
  return created;
}


}  // namespace

// Every location path leaves here ending in exactly one backslash, so prefix and equality tests
// can compare them directly. "\\Storage Card\\\\" becomes "\\Storage Card\\", and both "\\" and an
// empty path become "\\". Only backslashes are stripped, not '/'.
bool NormaliseLocationPath(const SharedWideString& path, SharedWideString* out) {
  uint32_t length = path.length;
  while (length > 0 && path.Chars()[length - 1] == u'\\') --length;
  out->Clear();
  return out->AppendChars(path.Chars(), length) && out->AppendChars(u"\\", 1);
}

BookCatalogue::BookCatalogue(const AppEnvironment* environment, GlobalSettingsFile* settings, bool saveOnDestroy)
    : environment_(environment), settings_(settings), saveOnDestroy_(saveOnDestroy) {
  locations_.InitWithShift(4, 0, 0);
}

BookCatalogue::~BookCatalogue() {
  // The cache is written first, while the entries it reads still exist. The bucket heads and the
  // two tables are emptied before entries_ deletes the entries they point to.
  if (saveOnDestroy_) SaveToCache();
  DropSeenSideFiles();
  for (uint32_t b = 0; b < kBuckets; ++b) buckets_[b] = nullptr;
  entryByPath_.Clear();
  dictionaries_.Clear();
  entries_.DeleteAll();
}

// ---- Path index ----

BookEntry* BookCatalogue::BucketHead(uint32_t bucket) const { return bucket < kBuckets ? buckets_[bucket] : nullptr; }

// The entry is pushed at the head of its bucket chain, so a chain holds the newest entries first.
// Once an insert into entryByPath_ fails, the flag stays set and every lookup here falls back to
// walking the chains.
void BookCatalogue::LinkIntoIndex(BookEntry* entry) {
  const uint32_t bucket = BookPathBucket(entry->Path().Chars(), entry->Path().length);
  entry->nextInBucket = buckets_[bucket];
  buckets_[bucket] = entry;
  if (!entryTableFailed_ && !entryByPath_.Insert(&entry->Path(), entry, true)) entryTableFailed_ = true;
}

// The bucket comes from the current path, so this must run before the path changes, as
// MoveBookToLocation does. If the table mapped the path to this entry, an older entry with the
// same path is put back into the table so that FindEntryByPath still finds it.
void BookCatalogue::UnlinkFromIndex(BookEntry* entry) {
  const uint32_t bucket = BookPathBucket(entry->Path().Chars(), entry->Path().length);
  for (BookEntry** link = &buckets_[bucket]; *link != nullptr; link = &(*link)->nextInBucket) {
    if (*link != entry) continue;
    *link = entry->nextInBucket;
    entry->nextInBucket = nullptr;
    break;
  }
  if (entryTableFailed_ || !entryByPath_.Remove(entry->Path(), entry)) return;
  // Another entry of the same path, linked earlier, is found again.
  for (BookEntry* other = buckets_[bucket]; other != nullptr; other = other->nextInBucket) {
    if (!SameBookPath(other->Path(), entry->Path())) continue;
    if (!entryByPath_.Insert(&other->Path(), other, true)) entryTableFailed_ = true;
    return;
  }
}

BookEntry* BookCatalogue::FindEntryByPath(const SharedWideString& path) const {
  // When a chain is walked instead, the newest entry of a path is found first, because
  // LinkIntoIndex pushes at the head.
  if (!entryTableFailed_) return static_cast<BookEntry*>(entryByPath_.Find(path));
  for (BookEntry* entry = buckets_[BookPathBucket(path.Chars(), path.length)]; entry != nullptr;
       entry = entry->nextInBucket) {
    if (SameBookPath(entry->Path(), path)) return entry;
  }
  return nullptr;
}

bool BookCatalogue::FindDatabaseNameByPath(const SharedWideString& path, SharedWideString* name) const {
  const BookEntry* entry = FindEntryByPath(path);
  // `name` is left untouched when the path is not catalogued.
  if (entry == nullptr) return false;
  *name = entry->DatabaseName();
  return true;
}

// ---- Locations ----

bool BookCatalogue::EnsureLocations() { return locations_.Count() != 0 || ListStorageLocations(); }

const StorageLocation* BookCatalogue::LocationAt(uint32_t index) const {
  return index < locations_.Count() ? locations_.At(index) : nullptr;
}

int32_t BookCatalogue::LocationOfPath(const SharedWideString& path) const {
  // The loop starts at 1 because main memory, at index 0 with path "\\", prefixes every path and
  // serves as the fallback. "\\Storage Card\\a.prc" gives that card's index, while "\\My
  // Documents\\a.prc" gives 0. The first card that matches wins.
  for (uint32_t i = 1; i < locations_.Count(); ++i)
    if (BookPathStartsWith(path, locations_[i].path)) return static_cast<int32_t>(i);
  return 0;
}

int32_t BookCatalogue::FindLocation(const SharedWideString& path) const {
  SharedWideString normal;
  // Both sides are compared in normalised form, so "\\SD" and "\\SD\\" find the same location. -1
  // means unknown, or that normalisation failed.
  if (!NormaliseLocationPath(path, &normal)) return -1;
  for (uint32_t i = 0; i < locations_.Count(); ++i)
    if (SameBookPath(locations_[i].path, normal)) return static_cast<int32_t>(i);
  return -1;
}

// Only valid entries with an index inside the list count, so an entry filed at -1 after its drive
// went adds nothing. Callers pair Account(false) before a change with Account(true) after it,
// which keeps each location's total in step with size, validity and location. Subtraction stops at
// 0 rather than wrapping.
void BookCatalogue::Account(const BookEntry* entry, bool add) {
  if (!entry->Valid()) return;
  const int32_t index = entry->LocationIndex();
  if (index < 0 || static_cast<uint32_t>(index) >= locations_.Count()) return;
  uint64_t& total = locations_[static_cast<uint32_t>(index)].totalSize;
  total = add ? total + entry->FileSize() : (total >= entry->FileSize() ? total - entry->FileSize() : 0);
}

void BookCatalogue::RecountTotals() {
  for (uint32_t i = 0; i < locations_.Count(); ++i) locations_[i].totalSize = 0;
  for (uint32_t i = 0; i < entries_.Count(); ++i) Account(entries_.At(i), true);
}

uint64_t BookCatalogue::TotalSize() const {
  uint64_t total = 0;
  for (uint32_t i = 0; i < locations_.Count(); ++i) total += locations_[i].totalSize;
  return total;
}

void BookCatalogue::SetEntryValid(BookEntry* entry, bool valid) {
  // The size is subtracted while the old state holds, then added under the new one. Going from
  // valid to invalid therefore removes the size, and the reverse adds it back.
  if (entry->Valid() == valid) return;
  Account(entry, false);
  entry->SetValid(valid);
  Account(entry, true);
}

void BookCatalogue::InvalidateLocation(int32_t index) {
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    BookEntry* entry = entries_.At(i);
    // Only validity changes here: the location's scanned flag is left for the caller to set.
    if (entry->LocationIndex() == index) SetEntryValid(entry, false);
  }
}

// Main memory is always appended first, at index 0, so a successful listing is never empty and
// EnsureLocations does not list again. A failed append returns false and leaves a partial list.
bool BookCatalogue::ListStorageLocations() {
  locations_.Clear();
  StorageLocation memory;
  memory.path = SharedWideString(u"\\");
  if (environment_ == nullptr || !environment_->LoadString(kStringMainMemory, &memory.displayName))
    memory.displayName = SharedWideString(u"Main Memory");
  if (locations_.Append(std::move(memory)) < 0) return false;
  EncodedStringArray cards;
  EnumerateStorageCards(&cards);
  for (uint32_t i = 0; i < cards.Count(); ++i) {
    SharedWideString folder;
    // Card folders shorter than 2 units are skipped, since the display name drops the first unit:
    // "\\Storage Card" is shown as "Storage Card".
    if (!folder.AssignEncodedString(cards.At(i)) || folder.length < 2) continue;
    StorageLocation card;
    card.card = 1;
    card.displayName.AssignFrom(folder, 1);  // the folder without its leading backslash
    if (!NormaliseLocationPath(folder, &card.path) || locations_.Append(std::move(card)) < 0) return false;
  }
  // Entries keep their data; their locations are found again.
  for (uint32_t i = 0; i < entries_.Count(); ++i)
    entries_.At(i)->SetLocationIndex(LocationOfPath(entries_.At(i)->Path()));
  // Indices may have shifted, so the totals are rebuilt from scratch rather than adjusted.
  RecountTotals();
  return true;
}

// ---- Entries ----

bool BookCatalogue::AddEntry(BookEntry* entry) {
  if (entry == nullptr) return false;
  EnsureLocations();
  entry->SetOwner(this);
  // On failure the entry is not indexed, and the caller still owns it and must delete it.
  if (!entries_.Append(entry)) return false;
  if (entry->IsDictionary()) dictionaries_.Append(entry);
  LinkIntoIndex(entry);
  // The location is set before Account, otherwise the size would be counted under the entry's old
  // index.
  entry->SetLocationIndex(LocationOfPath(entry->Path()));
  Account(entry, true);
  return true;
}

BookEntry* BookCatalogue::MakePalmEntry(const SharedWideString& path, uint32_t addedTime, const uint64_t* listedSize) {
  WCHAR* terminated = path.Duplicate(true);
  if (terminated == nullptr) return nullptr;
  // Read through one handle, the file never mapped: a library of thousands
  // of books would map and unmap each of them.
  BookHeaderSummary summary;
  // A true result means failure. `listedSize`, when given, is passed on so the file's size need
  // not be looked up again.
  const bool failed = ReadBookHeaderSummaryOfFile(terminated, listedSize, &summary);
  DeviceFree(terminated);
  if (failed) return nullptr;
  auto* entry = DeviceNew<BookEntry>();
  if (entry == nullptr) return nullptr;
  entry->SetOwner(this);
  entry->SetPath(path);
  // A book type of 0 falls back to kBookKindDefault.
  entry->SetKind(summary.bookType != 0 ? static_cast<int32_t>(summary.bookType) : kBookKindDefault);
  entry->SetLanguageWord(summary.languagePair);
  SharedWideString title;
  // The full name is preferred, with the database name used when it is empty. Each '&' is written
  // as "&amp;", so "Tom & Jerry" is stored as "Tom &amp; Jerry".
  if (!EscapeAmpersands(summary.fullName.IsEmpty() ? summary.databaseName : summary.fullName, &title)) {
    delete entry;
    return nullptr;
  }
  entry->SetTitleText(title);
  entry->SetDatabaseName(summary.databaseName);
  entry->SetAddedTime(addedTime);
  return entry;
}

BookEntry* BookCatalogue::MakeEntry(const SharedWideString& path, const uint32_t* listedTime,
                                    const uint64_t* listedSize) {
  // The added time comes from the listing when one is given, and from the file's creation time
  // otherwise.
  const uint32_t added = listedTime != nullptr ? *listedTime : CreationTimeOf(path);
  const bool text = HasExtension(path, "txt");
  // Text and HTML files are never opened here. "\\Books\\Notes.TXT" becomes a text entry titled
  // "Notes.TXT", because the extension test folds case but the title keeps it.
  if (text || HasExtension(path, "html") || HasExtension(path, "htm")) {
    auto* entry = DeviceNew<BookEntry>();
    if (entry == nullptr) return nullptr;
    entry->SetOwner(this);
    entry->SetPath(path);
    entry->SetKind(text ? kBookKindText : kBookKindHtml);
    entry->SetTitleText(FileNameOf(path));
    entry->SetAddedTime(added);
    return entry;
  }
  if (HasExtension(path, "prc") || HasExtension(path, "pdb") || HasExtension(path, "corv"))
    return MakePalmEntry(path, added, listedSize);
  // Any other extension is not a book, and the result is null.
  return nullptr;
}

BookEntry* BookCatalogue::FoundAgain(BookEntry* known, const SharedWideString& path, bool checkExists) {
  // With checkExists false the entry is made valid without touching the file, which is how listed
  // files are taken on trust.
  Account(known, false);
  known->SetValid(!checkExists || FileExists(path));
  known->SetLocationIndex(LocationOfPath(path));
  Account(known, true);
  // A book marked as one that cannot be opened (its card was out when it
  // was asked for) loses the mark once its file reads as a book again.
  if (known->Valid() && !known->Openable()) {
    // The probe entry is built only to test whether the file still reads as a book, and is deleted
    // at once.
    BookEntry* probe = MakeEntry(path, nullptr, nullptr);
    known->SetOpenable(probe != nullptr);
    delete probe;
  }
  return known;
}

BookEntry* BookCatalogue::AddBookFile(const SharedWideString& path, bool checkExists) {
  EnsureLocations();
  // A path already catalogued returns its existing entry, so the same path never gets a second
  // entry.
  if (BookEntry* known = FindEntryByPath(path); known != nullptr) return FoundAgain(known, path, checkExists);
  BookEntry* entry = MakeEntry(path, nullptr, nullptr);
  if (entry == nullptr) return nullptr;
  // The refresh runs before AddEntry, so Account counts whatever size the refresh sets.
  entry->RefreshFromSideFile();
  if (!AddEntry(entry)) {
    delete entry;
    return nullptr;
  }
  return entry;
}

BookEntry* BookCatalogue::AddListedBookFile(const SharedWideString& path, uint32_t addedTime, uint64_t fileSize) {
  EnsureLocations();
  if (BookEntry* known = FindEntryByPath(path); known != nullptr) return FoundAgain(known, path, false);
  BookEntry* entry = MakeEntry(path, &addedTime, &fileSize);
  if (entry == nullptr) return nullptr;
  // A size above 32 bits fails both size tests. Such a file gets a side-file refresh only when
  // MayHaveSideFile says one may exist, and otherwise its size stays unset.
  if (const uint32_t sideTime = SeenSideFileTime(path); sideTime != 0 && fileSize <= 0xFFFFFFFFu) {
    // The listing saw the side file: its time and the book's size are the
    // listing's, and only the side file itself is read.
    entry->RefreshFromListedSideFile(static_cast<uint32_t>(fileSize), sideTime);
  } else if (MayHaveSideFile(path)) {
    entry->RefreshFromSideFile();
  } else if (fileSize <= 0xFFFFFFFFu) {
    // What RefreshFromSideFile would have read of the book itself.
    entry->SetFileSize(static_cast<uint32_t>(fileSize));
  }
  if (!AddEntry(entry)) {
    delete entry;
    return nullptr;
  }
  return entry;
}

bool BookCatalogue::MoveBookToLocation(BookEntry* entry, uint32_t locationIndex, BookReloader* view) {
  if (entry == nullptr || locationIndex >= locations_.Count()) return false;
  EncodedString path;
  EncodedString root;
  if (!entry->GetPath(&path) || !locations_[locationIndex].path.ToEncodedString(&root)) return false;
  root.SelectAll();
  // MoveBookToStorage rewrites `path` in place, and the new path is read back from it below.
  if (!MoveBookToStorage(&path, root, view)) return false;
  SharedWideString moved;
  if (!moved.AssignEncodedString(path)) return false;
  // Accounting comes out under the old location, and the unlink runs under the old path's bucket.
  // Only then are the path and location changed, before relinking and counting again.
  Account(entry, false);
  UnlinkFromIndex(entry);
  entry->SetPath(moved);
  entry->SetLocationIndex(static_cast<int32_t>(locationIndex));
  LinkIntoIndex(entry);
  Account(entry, true);
  return true;
}

bool BookCatalogue::DeleteBook(BookEntry* entry, DocumentView* view) {
  if (entry == nullptr) return false;
  const bool wasValid = entry->Valid();
  // The size is taken out before DeleteFiles. On failure validity is restored and the size counted
  // again, so the totals end up as they were.
  Account(entry, false);
  if (!entry->DeleteFiles(view)) {
    entry->SetValid(wasValid);
    Account(entry, true);
    return false;
  }
  UnlinkFromIndex(entry);
  dictionaries_.Remove(entry);
  entries_.Remove(entry);
  // The entry is removed from the index, the dictionaries and the list before it is freed. Any
  // pointer a caller holds to it is dead after a true result.
  delete entry;
  return true;
}

void BookCatalogue::RefreshChangedEntries() {
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    BookEntry* entry = entries_.At(i);
    // Only valid entries whose side file's time on disk differs from the recorded one are
    // refreshed.
    if (!entry->Valid() || entry->ReadSideFileTime() == entry->SideFileTime()) continue;
    Account(entry, false);
    entry->RefreshFromSideFile();
    Account(entry, true);
  }
}

// ---- Scans ----

void BookCatalogue::ScanAllLocations() {
  if (!EnsureLocations()) return;
  // The cache is loaded once, before the first walk.
  if (!cacheLoaded_) LoadFromCache();
  bool walked = false;
  for (uint32_t i = 0; i < locations_.Count(); ++i) {
    if (locations_[i].scanned) continue;
    // A location's entries are made not valid before its walk. FoundAgain, reached through the Add
    // methods, makes a known path valid again when it is added once more.
    InvalidateLocation(static_cast<int32_t>(i));
    const SharedWideString root = locations_[i].path;
    ScanForBookFiles(environment_, this, &root);
    locations_[i].scanned = true;
    walked = true;
  }
  // Side-file notes are collected only during walks, so cached entries are checked only after one.
  if (walked) CheckCachedSideFiles();
}

namespace {

// The path without the extension of its last component.
uint32_t StemLength(const SharedWideString& path) {
  // This walks back from the end until a '.' or a '\\'. "\\Books\\a.b.prc" gives the length of
  // "\\Books\\a.b", while "\\Books.old\\readme" has no dot in its last component and keeps its
  // whole length. Only '\\' stops the walk.
  for (uint32_t i = path.length; i > 0; --i) {
    const WCHAR c = path.Chars()[i - 1];
    if (c == u'.') return i - 1;
    if (c == u'\\') break;
  }
  return path.length;
}

}  // namespace

void BookCatalogue::NoteSideFileSeen(const SharedWideString& sidePath, uint32_t writeTime) {
  // When allocation fails the note is simply lost. MayHaveSideFile then falls back to its other
  // checks.
  auto* seen = DeviceNew<SeenSideFile>();
  if (seen == nullptr) return;
  seen->stem.AssignSubstring(sidePath, 0, StemLength(sidePath));
  seen->writeTime = writeTime;
  // The list owns the notes, while seenByStem_ keys point into their stems.
  seen->next = seenSideFiles_;
  seenSideFiles_ = seen;
  // The first one seen of a stem is the one that counts.
  if (!seenTableFailed_ && !seenByStem_.Insert(&seen->stem, seen, false)) seenTableFailed_ = true;
}

bool BookCatalogue::MayHaveSideFile(const SharedWideString& bookPath) const {
  SharedWideString stem;
  const uint32_t stemLength = StemLength(bookPath);
  stem.AssignSubstring(bookPath, 0, stemLength);
  // Each uncertain case answers true, so a side file is never skipped. False comes only when no
  // note, no non-ASCII unit and no open side file is found.
  if (seenTableFailed_ || stem.length != stemLength) return true;
  if (seenByStem_.Find(stem) != nullptr) return true;
  // The platform matches names with more letters folded than the notes do.
  for (uint32_t i = 0; i < stemLength; ++i)
    if (bookPath.Chars()[i] >= 0x80) return true;
  if (owner_ == nullptr) return false;
  BookParameterFile* open = owner_->FindSideFile(bookPath);
  if (open == nullptr) return false;
  // FindSideFile's result is released as soon as its presence is known.
  open->Release();
  return true;
}

uint32_t BookCatalogue::SeenSideFileTime(const SharedWideString& bookPath) const {
  // 0 means no usable note, which sends AddListedBookFile to its other branches.
  if (seenTableFailed_) return 0;
  SharedWideString stem;
  const uint32_t stemLength = StemLength(bookPath);
  stem.AssignSubstring(bookPath, 0, stemLength);
  if (stem.length != stemLength) return 0;
  const auto* seen = static_cast<const SeenSideFile*>(seenByStem_.Find(stem));
  return seen != nullptr ? seen->writeTime : 0;
}

void BookCatalogue::DropSeenSideFiles() {
  // The table is cleared before the notes are deleted, because its keys point into their stems.
  // The flag is also reset so the next walk starts with a working table.
  seenByStem_.Clear();
  seenTableFailed_ = false;
  while (seenSideFiles_ != nullptr) {
    SeenSideFile* next = seenSideFiles_->next;
    delete seenSideFiles_;
    seenSideFiles_ = next;
  }
}

void BookCatalogue::CheckCachedSideFiles() {
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    BookEntry* entry = entries_.At(i);
    // Each entry is checked once: the flag is cleared even when no note is found.
    if (!entry->SideFileUnchecked() || !entry->Valid()) continue;
    entry->SetSideFileUnchecked(false);
    SharedWideString stem;
    stem.AssignSubstring(entry->Path(), 0, StemLength(entry->Path()));
    uint32_t writeTime = 0;
    if (!seenTableFailed_) {
      const auto* seen = static_cast<const SeenSideFile*>(seenByStem_.Find(stem));
      if (seen != nullptr) writeTime = seen->writeTime;
    } else {
      // The list holds the newest notes first, so the loop keeps the last match, which is the
      // first one noted. This matches the table's rule that the first note of a stem wins.
      for (const SeenSideFile* seen = seenSideFiles_; seen != nullptr; seen = seen->next) {
        if (SameBookPath(seen->stem, stem)) writeTime = seen->writeTime;
      }
    }
    if (writeTime == 0 || writeTime == entry->SideFileTime()) continue;
    Account(entry, false);
    entry->RefreshFromSideFile();
    Account(entry, true);
  }
  DropSeenSideFiles();
}

void BookCatalogue::RescanAllLocations() {
  EnsureLocations();
  // Clearing every scanned flag makes ScanAllLocations walk all locations again.
  for (uint32_t i = 0; i < locations_.Count(); ++i) locations_[i].scanned = false;
  ScanAllLocations();
}

// ---- Storage changes ----

void BookCatalogue::OnDriveAdded(const SharedWideString& path, const SharedWideString& displayName) {
  if (path.IsEmpty() || !EnsureLocations()) return;
  SharedWideString normal;
  if (!NormaliseLocationPath(path, &normal)) return;
  int32_t index = -1;
  for (uint32_t i = 0; i < locations_.Count(); ++i) {
    // A card already listed under the same path is reused rather than added again.
    if (locations_[i].card == 1 && SameBookPath(locations_[i].path, normal)) index = static_cast<int32_t>(i);
  }
  if (index < 0) {
    StorageLocation location;
    location.path = normal;
    location.displayName = displayName;
    location.card = 1;
    index = locations_.Append(std::move(location));
    if (index < 0) return;
  }
  // Its books are filed under it again, not valid until it is scanned.
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    BookEntry* entry = entries_.At(i);
    // Entries are re-filed by prefix, so a book first matched by an earlier card stays with that
    // card. Matched books remain not valid until a scan finds them.
    if (LocationOfPath(entry->Path()) != index) continue;
    SetEntryValid(entry, false);
    entry->SetLocationIndex(index);
  }
  locations_[static_cast<uint32_t>(index)].scanned = false;
  // Listeners are told only after the catalogue is up to date.
  for (uint32_t i = 0; i < listeners_.Count(); ++i) listeners_[i]->OnDriveAdded(path, displayName);
}

void BookCatalogue::OnDriveRemoved(const SharedWideString& path) {
  if (path.IsEmpty() || !EnsureLocations()) return;
  SharedWideString normal;
  if (!NormaliseLocationPath(path, &normal)) return;
  // Main memory never goes.
  if (normal.length == 1) return;
  const int32_t removed = FindLocation(normal);
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    BookEntry* entry = entries_.At(i);
    // When the location is known, its entries are dropped to -1, and entries of later locations
    // move down one to match the compaction below. An unknown drive falls back to a prefix test on
    // the path. Index 0 is never removed, since "\\" was turned away above.
    const bool under = removed >= 0 ? entry->LocationIndex() == removed : BookPathStartsWith(entry->Path(), normal);
    if (under) {
      SetEntryValid(entry, false);
      entry->SetLocationIndex(-1);
    } else if (removed >= 0 && entry->LocationIndex() > removed) {
      entry->SetLocationIndex(entry->LocationIndex() - 1);
    }
  }
  if (removed >= 0) {
    for (uint32_t i = static_cast<uint32_t>(removed); i + 1 < locations_.Count(); ++i)
      locations_[i] = std::move(locations_[i + 1]);
    locations_[locations_.Count() - 1] = StorageLocation();
    // The last slot is reset before the count drops, so no stale strings stay behind in it.
    locations_.count -= 1;
  }
  for (uint32_t i = 0; i < listeners_.Count(); ++i) listeners_[i]->OnDriveRemoved(path);
}

void BookCatalogue::OnMediaInserted(const SharedWideString& path) {
  if (!EnsureLocations()) return;
  const int32_t index = FindLocation(path);
  // An empty path would normalise to "\\" and find main memory, hence the emptiness check.
  if (path.IsEmpty() || index < 0) return;
  // The location is kept and marked unscanned, so the next ScanAllLocations walks it again.
  InvalidateLocation(index);
  locations_[static_cast<uint32_t>(index)].scanned = false;
  for (uint32_t i = 0; i < listeners_.Count(); ++i) listeners_[i]->OnMediaInserted(path);
}

void BookCatalogue::OnMediaRemoved(const SharedWideString& path) {
  if (path.IsEmpty() || !EnsureLocations()) return;
  const int32_t index = FindLocation(path);
  if (index < 0) return;
  // Unlike insertion, the scanned flag is left as it was.
  InvalidateLocation(index);
  for (uint32_t i = 0; i < listeners_.Count(); ++i) listeners_[i]->OnMediaRemoved(path);
}

bool BookCatalogue::AddListener(LibraryListener* listener) {
  if (listener == nullptr) return false;
  // A null or duplicate listener is refused, so each one is told only once.
  for (uint32_t i = 0; i < listeners_.Count(); ++i)
    if (listeners_[i] == listener) return false;
  return listeners_.Append(listener) >= 0;
}

bool BookCatalogue::RemoveListener(LibraryListener* listener) {
  for (uint32_t i = 0; i < listeners_.Count(); ++i) {
    if (listeners_[i] != listener) continue;
    // The last listener fills the gap, so listener order is not kept.
    listeners_[i] = listeners_[listeners_.Count() - 1];
    listeners_.count -= 1;
    return true;
  }
  return false;
}

// ---- The loader's questions ----

bool BookCatalogue::FindPathByTitle(const SharedWideString& title, SharedWideString* path) {
  // Text and HTML files have no database name: an empty one names nothing.
  if (title.IsEmpty()) return false;
  BookEntryIterator books(this, kBookKindFirst, kBookKindLast, -1);
  // The first entry in the iterator's order whose database name matches exactly wins.
  for (BookEntry* entry = books.Next(); entry != nullptr; entry = books.Next()) {
    if (!SameCatalogueText(entry->DatabaseName(), title)) continue;
    *path = entry->Path();
    return true;
  }
  return false;
}

void BookCatalogue::LookUpDocumentEntry(BookParameterFile* sideFile) {
  if (sideFile == nullptr) return;
  SharedWideString path;
  if (!path.AssignEncodedString(sideFile->BookPath())) return;
  BookEntry* entry = FindEntryByPath(path);
  if (entry == nullptr) return;
  const uint32_t time = entry->ReadSideFileTime();
  // A time of 0 leaves the recorded time as it was.
  if (time != 0) entry->SetSideFileTime(time);
}

int32_t BookCatalogue::GetBookKindForLocation(const Url& url) {
  EncodedString encoded;
  url.GetPathEncoded(&encoded);
  SharedWideString path;
  if (!path.AssignEncodedString(encoded)) return 0;
  BookEntry* entry = FindEntryByPath(path);
  if (entry == nullptr) return 0;
  // Each call re-reads the side file, with the totals taken out and put back around the refresh. A
  // path that is not catalogued gives kind 0.
  Account(entry, false);
  entry->RefreshFromSideFile();
  Account(entry, true);
  return entry->Kind();
}

bool BookCatalogue::HasDictionaries(uint32_t input, uint32_t output) {
  SegmentedTypedArray<uint32_t> found;
  // Only the yes-or-no answer is used: the matches found are thrown away.
  return dictionaries_.FindDictionaries(input, input, output, &found, u' ');
}
