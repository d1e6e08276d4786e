// BookEntry: one book of the library, as the catalogue keeps it: where the
// file lies, what kind of file it is, its title, author, size, dictionary
// languages, reading lists, rating and times. Entries are owned by their
// catalogue; an entry that is not valid (its file has gone, its card is
// out) stays listed there but every listing, count and iterator skips it.
//
// What an entry keeps of the user (rating, title, author, reading lists)
// lives in the book's side file; the setters that save write the side file
// first and change the entry only when the write succeeded.
//
// BookEntryIterator walks the catalogue's path index: bucket 0 to 255,
// each chain from its head, the valid entries of a kind range and location.
#pragma once

#include <cstdint>

#include "foundation/containers/segmented_array_typed.h"
#include "foundation/encoded_string/encoded_string.h"
#include "foundation/wide_string/shared_wide_string.h"

class BookParameterFile;
class DocumentView;
class LibraryCatalogue;

// Kinds of entries that are not Palm databases; 256..511 are news kinds.
constexpr int32_t kBookKindText = 701;
constexpr int32_t kBookKindHtml = 702;
// The kind a Palm database book gets when its header gives none.
constexpr int32_t kBookKindDefault = 2;
// The range every all-entries walk uses.
constexpr int32_t kBookKindFirst = 0;
constexpr int32_t kBookKindLast = 767;

// The bucket of a path in the catalogue's index: the exclusive-or of its
// characters with ASCII letters folded, those at even positions shifted
// left by one, cut to 8 bits. Folded because paths compare case-blind.
uint32_t BookPathBucket(const WCHAR* chars, uint32_t length);
// Paths compare with ASCII letters folded.
bool SameBookPath(const SharedWideString& a, const SharedWideString& b);
// Whether `path` begins with `prefix`, ASCII letters folded.
bool BookPathStartsWith(const SharedWideString& path, const SharedWideString& prefix);

// A file's creation and last-write times (seconds since 1970) from its
// folder's listing, without opening it; false when there is no such file.
bool ReadFileTimesByName(const WCHAR* path, uint32_t* created, uint32_t* written);

class BookEntry {
 public:
  static constexpr uint32_t kMaxRating = 5;

  BookEntry() = default;
  BookEntry(const BookEntry&) = delete;
  BookEntry& operator=(const BookEntry&) = delete;

  // ---- Fields (setters store into the entry only) ----
  const SharedWideString& Path() const { return path_; }
  bool GetPath(EncodedString* out) const;
  const SharedWideString& Title() const { return title_; }
  const SharedWideString& Author() const { return author_; }
  const SharedWideString& DatabaseName() const { return databaseName_; }
  int32_t Kind() const { return kind_; }
  uint32_t LanguageWord() const { return languageWord_; }
  uint32_t SideFileTime() const { return sideFileTime_; }
  uint32_t FileSize() const { return fileSize_; }
  uint32_t AddedTime() const { return addedTime_; }
  uint32_t LastReadTime() const { return lastReadTime_; }
  uint32_t Rating() const { return rating_; }
  int32_t LocationIndex() const { return locationIndex_; }
  bool Openable() const { return openable_; }
  bool Valid() const { return valid_; }
  LibraryCatalogue* Owner() const { return owner_; }

  void SetPath(const SharedWideString& path) { path_ = path; }
  void SetTitleText(const SharedWideString& title) { title_ = title; }
  void SetAuthorText(const SharedWideString& author) { author_ = author; }
  void SetDatabaseName(const SharedWideString& name) { databaseName_ = name; }
  void SetKind(int32_t kind) { kind_ = kind; }
  void SetLanguageWord(uint32_t word) { languageWord_ = word; }
  void SetSideFileTime(uint32_t time) { sideFileTime_ = time; }
  void SetFileSize(uint32_t size) { fileSize_ = size; }
  void SetAddedTime(uint32_t time) { addedTime_ = time; }
  void SetLastReadTime(uint32_t time) { lastReadTime_ = time; }
  // A rating outside 0..5 (a damaged side file or cache) reads as none.
  void SetRatingValue(uint32_t rating) { rating_ = rating <= kMaxRating ? rating : 0; }
  void SetLocationIndex(int32_t index) { locationIndex_ = index; }
  void SetOpenable(bool openable) { openable_ = openable; }
  void SetValid(bool valid) { valid_ = valid; }
  void SetOwner(LibraryCatalogue* owner) { owner_ = owner; }
  // Loaded from the cache, its side file not yet compared in this run.
  bool SideFileUnchecked() const { return sideFileUnchecked_; }
  void SetSideFileUnchecked(bool unchecked) { sideFileUnchecked_ = unchecked; }

  // A dictionary: a language word neither 0 nor 0xFFFF.
  bool IsDictionary() const { return languageWord_ != 0 && languageWord_ != 0xFFFF; }
  uint32_t InputLanguage() const { return (languageWord_ & 0xFFFF) >> 8; }
  uint32_t OutputLanguage() const { return languageWord_ & 0xFF; }

  // ---- Side-file data ----
  // With save the "TITL" record is written first; the entry changes only
  // when that succeeded.
  bool SetTitle(const SharedWideString& title, bool save);
  // Writes "AUTH", then the entry's author.
  bool SetAuthor(const SharedWideString& author);
  // Writes the side file's rating word, then the entry's rating; false
  // for a rating above 5 or a failed write.
  bool SetRating(uint32_t rating);

  // ---- Reading lists ----
  uint32_t CategoryCount() const { return categories_.Count(); }
  const SharedWideString& CategoryAt(uint32_t index) const { return categories_[index]; }
  bool IsInCategory(const SharedWideString& name) const;
  // False when already there; the name joins the settings file when
  // missing there; saves when asked.
  bool AddToCategory(const SharedWideString& name, bool save);
  // False when not there; the last name takes the removed one's place.
  bool RemoveFromCategory(const SharedWideString& name, bool save);
  bool ClearCategories(bool save);
  // Writes the "CATE" record when the joined names differ from the stored
  // ones. A book without a side file gets one only for a non-empty list.
  bool SaveCategories();
  // Appends without any check (the cache reader).
  bool AppendCategory(const SharedWideString& name);

  // ---- Files ----
  // Re-reads size, side-file time, reading lists, last-read time, rating,
  // author and title; false without a side file (nothing else changes
  // then but the size).
  bool RefreshFromSideFile();
  // The same for a book a folder's listing found with its side file: the
  // size and the side file's write time are the listing's, and the side
  // file is read through one open, without a mapping.
  bool RefreshFromListedSideFile(uint32_t fileSize, uint32_t sideFileTime);
  // Loads the book through the owner's loader, quietly; openable tells
  // whether a document came back.
  void ProbeOpen();
  // The view lets the book go (forced), then the book and its side file
  // are deleted; on success the entry is not valid. False when the book
  // file could not be deleted.
  bool DeleteFiles(DocumentView* view);
  // The book's side file, counted (Release it), or null: the one the
  // loader holds open, else the file opened read-only (never created)
  // without create, or opened or created with the database name.
  BookParameterFile* OpenSideFile(bool create);
  // The side file's last-write time, seconds since 1970 (0 when it has
  // none or cannot be read).
  uint32_t ReadSideFileTime() const;
  bool SideFileExists() const;

  // The next entry of the same bucket in the catalogue's path index.
  BookEntry* nextInBucket = nullptr;

 private:
  // The reading lists, last-read time, rating, author and title of a side file.
  void ReadSideFileFacts(BookParameterFile* file);
  // The reading lists joined, each followed by a NUL, the last one dropped.
  bool JoinCategories(SharedWideString* joined) const;
  void ReadCategories(const WCHAR* text, uint32_t count);

  SharedWideString path_;
  SharedWideString title_;
  int32_t kind_ = 0;
  uint32_t languageWord_ = 0;
  SharedWideString databaseName_;
  uint32_t sideFileTime_ = 0;
  SharedWideString author_;
  uint32_t fileSize_ = 0;
  uint32_t addedTime_ = 0;
  uint32_t lastReadTime_ = 0;
  uint32_t rating_ = 0;
  SegmentedTypedArray<SharedWideString> categories_;
  int32_t locationIndex_ = 0;
  bool openable_ = true;
  bool valid_ = true;
  bool sideFileUnchecked_ = false;
  LibraryCatalogue* owner_ = nullptr;
};

// The valid entries of a kind range (closed) at one location (-1 any), in
// the path index's order.
class BookEntryIterator {
 public:
  BookEntryIterator(const LibraryCatalogue* catalogue, int32_t lowestKind, int32_t highestKind,
                    int32_t locationIndex);
  // The next entry, or null at the end.
  BookEntry* Next();

 private:
  const LibraryCatalogue* catalogue_;
  int32_t lowest_;
  int32_t highest_;
  int32_t location_;
  uint32_t bucket_ = 0;
  BookEntry* node_ = nullptr;
  bool started_ = false;
};
