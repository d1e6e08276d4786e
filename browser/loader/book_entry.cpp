// A book entry of the library: its side-file data, its reading lists, the
// files it stands for, and the iterator over the catalogue's path index.
#include "browser/loader/book_entry.h"

#include "browser/addresses/location.h"
#include "browser/loader/document_loader.h"
#include "browser/loader/library_catalogue.h"
#include "browser/view/document_view.h"
#include "foundation/files/file_times.h"
#include "foundation/files/folders.h"
#include "platform/files/files.h"
#include "platform/memory/allocator.h"
#include "storage/documents/plain_text_document.h"
#include "storage/settings/global_settings_file.h"
#include "storage/side_file/book_parameter_file.h"

namespace {

// Adds 32 only to ASCII 'A' to 'Z', so letters outside ASCII keep their case and compare
// case-sensitively in the path functions below.
uint16_t FoldAscii(uint16_t unit) { return unit >= 'A' && unit <= 'Z' ? static_cast<uint16_t>(unit + 32) : unit; }

// Exact, case-sensitive comparison unit by unit, used for reading-list names, unlike book paths,
// which fold ASCII letters.
bool SameText(const SharedWideString& a, const SharedWideString& b) {
  if (a.length != b.length) return false;
  for (uint32_t i = 0; i < a.length; ++i)
    if (a.Chars()[i] != b.Chars()[i]) return false;
  return true;
}

// Holds a counted side file and releases it.
class SideFileRef {
 public:
  // Takes over one count of the given file and releases it on scope exit; a null file is allowed
  // and then nothing is released. Copying is deleted so the release happens exactly once.
  explicit SideFileRef(BookParameterFile* file) : file_(file) {}
  ~SideFileRef() {
    if (file_ != nullptr) file_->Release();
  }
  SideFileRef(const SideFileRef&) = delete;
  SideFileRef& operator=(const SideFileRef&) = delete;
  BookParameterFile* get() const { return file_; }

 private:
  BookParameterFile* file_;
};

// A write to the side file counts once it is committed.
bool Committed(BookParameterFile* file, RecordResult written) {
  // Save runs only after the record write returned kOk; a failed write is never saved and counts
  // as failure.
  return written == RecordResult::kOk && file->Save();
}

}  // namespace

// Worked example: "Ab" folds to 'a' (97) and 'b' (98); 97 at even index 0 becomes 194, then 194 ^
// 98 = 160, and 160 & 0xFF = 160. "AB" and "ab" land in the same bucket, as SameBookPath needs. An
// empty path gives bucket 0.
uint32_t BookPathBucket(const WCHAR* chars, uint32_t length) {
  uint32_t hash = 0;
  for (uint32_t i = 0; i < length; ++i) {
    const uint32_t unit = FoldAscii(chars[i]);
    hash ^= (i % 2 == 0) ? unit << 1 : unit;
  }
  return hash & 0xFF;
}

// Equal lengths plus a full-length prefix match give case-blind equality.
bool SameBookPath(const SharedWideString& a, const SharedWideString& b) {
  return a.length == b.length && BookPathStartsWith(a, b);
}

// An empty prefix matches any path.
bool BookPathStartsWith(const SharedWideString& path, const SharedWideString& prefix) {
  if (prefix.length > path.length) return false;
  for (uint32_t i = 0; i < prefix.length; ++i)
    if (FoldAscii(path.Chars()[i]) != FoldAscii(prefix.Chars()[i])) return false;
  return true;
}

// The whole converted path is selected, so callers get all of it; false when the conversion fails
// or the string is not in a good state.
bool BookEntry::GetPath(EncodedString* out) const {
  if (!path_.ToEncodedString(out)) return false;
  out->SelectAll();
  return out->IsOk();
}

// A side file the loader already has open is preferred, so changes go through the copy the open
// book uses; only otherwise a new file object is allocated, and it is released again when opening
// or creating fails.
BookParameterFile* BookEntry::OpenSideFile(bool create) {
  DocumentLoader* loader = owner_ != nullptr ? owner_->Owner() : nullptr;
  if (loader != nullptr) {
    BookParameterFile* open = loader->FindSideFile(path_);
    if (open != nullptr) return open;
  }
  EncodedString bookPath;
  if (!GetPath(&bookPath)) return nullptr;
  auto* file = DeviceNew<BookParameterFile>();
  if (file == nullptr) return nullptr;
  RecordResult result;
  if (!create) {
    result = file->OpenReadOnly(bookPath);
  } else {
    // The container is named after the book's database name (1252).
    char name[32] = {};
    // A name that cannot be copied into the 32-byte buffer becomes empty, and then no name is
    // passed. The length scan is bounded by the buffer size, so it stays inside the buffer even
    // without a NUL.
    if (!databaseName_.CopyToNarrow(name, sizeof(name), true)) name[0] = 0;
    uint32_t nameLength = 0;
    while (nameLength < sizeof(name) && name[nameLength] != 0) ++nameLength;
    result = file->Create(bookPath, nameLength != 0 ? name : nullptr, nameLength, false, true, false);
  }
  if (result != RecordResult::kOk) {
    file->Release();
    return nullptr;
  }
  return file;
}

// The search handle is closed at once, since only the first match's data is needed. A directory of
// that name counts as no file.
bool ReadFileTimesByName(const WCHAR* path, uint32_t* created, uint32_t* written) {
  // The folder's listing gives the times without opening the file.
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  if (created != nullptr) *created = FileTimeToUnixSecondsOfFile(found.ftCreationTime, nullptr);
  if (written != nullptr) *written = FileTimeToUnixSecondsOfFile(found.ftLastWriteTime, nullptr);
  return true;
}

// Any failure while building the side-file path reads as no side file.
bool BookEntry::SideFileExists() const {
  EncodedString bookPath;
  EncodedString sidePath;
  if (!GetPath(&bookPath) || !BookParameterFile::MakeSideFilePath(bookPath, &sidePath)) return false;
  const WCHAR* side = sidePath.CStr();
  return side != nullptr && ReadFileTimesByName(side, nullptr, nullptr);
}

// 0 stands both for a missing side file and for a failed read.
uint32_t BookEntry::ReadSideFileTime() const {
  EncodedString bookPath;
  EncodedString sidePath;
  if (!GetPath(&bookPath) || !BookParameterFile::MakeSideFilePath(bookPath, &sidePath)) return 0;
  const WCHAR* side = sidePath.CStr();
  uint32_t written = 0;
  if (side == nullptr || !ReadFileTimesByName(side, nullptr, &written)) return 0;
  return written;
}

// Without save, only the entry changes. With save, the side file is created when missing.
bool BookEntry::SetTitle(const SharedWideString& title, bool save) {
  if (save) {
    SideFileRef file(OpenSideFile(true));
    if (file.get() == nullptr || !Committed(file.get(), file.get()->SetTitle(title.Chars(), title.length)))
      return false;
  }
  title_ = title;
  return true;
}

// The author always goes to the side file first, creating the file when needed.
bool BookEntry::SetAuthor(const SharedWideString& author) {
  SideFileRef file(OpenSideFile(true));
  if (file.get() == nullptr || !Committed(file.get(), file.get()->SetAuthor(author.Chars(), author.length)))
    return false;
  author_ = author;
  return true;
}

// The range check comes before any file is opened, so a rating of 6 leaves the side file
// untouched.
bool BookEntry::SetRating(uint32_t rating) {
  if (rating > kMaxRating) return false;
  SideFileRef file(OpenSideFile(true));
  if (file.get() == nullptr || !Committed(file.get(), file.get()->SetWord52(rating))) return false;
  rating_ = rating;
  return true;
}

bool BookEntry::IsInCategory(const SharedWideString& name) const {
  for (uint32_t i = 0; i < categories_.Count(); ++i)
    if (SameText(categories_[i], name)) return true;
  return false;
}

bool BookEntry::AppendCategory(const SharedWideString& name) { return categories_.Append(name) >= 0; }

// The settings file learns the name before the append and keeps it even when the append then
// fails.
bool BookEntry::AddToCategory(const SharedWideString& name, bool save) {
  if (name.IsEmpty() || IsInCategory(name)) return false;
  GlobalSettingsFile* settings = owner_ != nullptr ? owner_->SettingsFile() : nullptr;
  if (settings != nullptr && settings->FindCategory(name.Chars(), name.length) == kNoRecordId) {
    settings->AddCategory(name.Chars(), name.length);
  }
  if (!AppendCategory(name)) return false;
  return save ? SaveCategories() : true;
}

// Only the first match is removed, and order is not kept: [A, B, C] without A becomes [C, B]. The
// vacated last slot is emptied before the count drops, so it holds no text.
bool BookEntry::RemoveFromCategory(const SharedWideString& name, bool save) {
  for (uint32_t i = 0; i < categories_.Count(); ++i) {
    if (!SameText(categories_[i], name)) continue;
    const uint32_t last = categories_.Count() - 1;
    if (i != last) categories_[i] = categories_[last];
    categories_[last] = SharedWideString();
    categories_.count -= 1;
    return save ? SaveCategories() : true;
  }
  return false;
}

bool BookEntry::ClearCategories(bool save) {
  categories_.Clear();
  return save ? SaveCategories() : true;
}

// NULs go between names, none after the last: [A, B] becomes "A\0B", length 3. An empty list gives
// an empty string.
bool BookEntry::JoinCategories(SharedWideString* joined) const {
  joined->Clear();
  for (uint32_t i = 0; i < categories_.Count(); ++i) {
    if (i != 0 && !joined->AppendChars(u"\0", 1)) return false;
    if (!joined->Append(categories_[i])) return false;
  }
  return true;
}

// An unchanged list causes no write. A missing stored record counts as length 0, so an empty list
// against no record is "same".
bool BookEntry::SaveCategories() {
  SharedWideString joined;
  if (!JoinCategories(&joined)) return false;
  // An empty list needs no side file where there is none.
  if (joined.IsEmpty() && !SideFileExists()) return true;
  SideFileRef file(OpenSideFile(true));
  if (file.get() == nullptr) return false;
  uint32_t storedLength = 0;
  const WCHAR* stored = file.get()->GetCategoryList(&storedLength);
  if (stored == nullptr) storedLength = 0;
  bool same = storedLength == joined.length;
  for (uint32_t i = 0; same && i < storedLength; ++i) same = stored[i] == joined.Chars()[i];
  if (same) return true;
  return Committed(file.get(), file.get()->SetCategoryList(joined.Chars(), joined.length));
}

// Names end at each NUL and at the end of the text (i == count), so the last name needs no
// trailing NUL. Empty runs are skipped, so "A\0\0B" gives A and B. Each name is also registered in
// the settings file. A name that cannot be built is dropped.
void BookEntry::ReadCategories(const WCHAR* text, uint32_t count) {
  categories_.Clear();
  GlobalSettingsFile* settings = owner_ != nullptr ? owner_->SettingsFile() : nullptr;
  uint32_t start = 0;
  for (uint32_t i = 0; i <= count; ++i) {
    if (i < count && text[i] != 0) continue;
    if (i > start) {
      SharedWideString name;
      if (name.FromChars(text + start, i - start)) {
        if (settings != nullptr && settings->FindCategory(name.Chars(), name.length) == kNoRecordId)
          settings->AddCategory(name.Chars(), name.length);
        AppendCategory(name);
      }
    }
    start = i + 1;
  }
}

// The size is updated even when there is no side file. A side-file time of 0 keeps the old time.
bool BookEntry::RefreshFromSideFile() {
  EncodedString bookPath;
  if (!GetPath(&bookPath)) return false;
  uint32_t size = 0;
  if (GetFileSizeByName(bookPath, &size)) fileSize_ = size;
  SideFileRef file(OpenSideFile(false));
  if (file.get() == nullptr) return false;
  const uint32_t time = ReadSideFileTime();
  if (time != 0) sideFileTime_ = time;
  ReadSideFileFacts(file.get());
  return true;
}

bool BookEntry::RefreshFromListedSideFile(uint32_t fileSize, uint32_t sideFileTime) {
  fileSize_ = fileSize;
  // The side file the loader holds open has the latest facts; otherwise
  // the file is read as it lies on disk.
  DocumentLoader* loader = owner_ != nullptr ? owner_->Owner() : nullptr;
  BookParameterFile* open = loader != nullptr ? loader->FindSideFile(path_) : nullptr;
  if (open == nullptr) {
    EncodedString bookPath;
    if (!GetPath(&bookPath)) return false;
    open = DeviceNew<BookParameterFile>();
    if (open == nullptr) return false;
    if (open->OpenReadOnlyUnmapped(bookPath) != RecordResult::kOk) {
      open->Release();
      return false;
    }
  }
  // The file is released on return, whether the loader supplied it or it was opened here.
  SideFileRef file(open);
  if (sideFileTime != 0) sideFileTime_ = sideFileTime;
  ReadSideFileFacts(file.get());
  return true;
}

// The reading lists and rating are always replaced. Author and title change only when the side
// file holds non-empty text.
void BookEntry::ReadSideFileFacts(BookParameterFile* file) {
  uint32_t count = 0;
  const WCHAR* names = file->GetCategoryList(&count);
  ReadCategories(names, names != nullptr ? count : 0);
  // The time of the last opening, kept in minutes; 0 is never read.
  const uint32_t minutes = file->GetWord80();
  // 1000 minutes gives 60000 seconds. Minutes above 0xFFFFFFFF / 60 (71582788) would overflow and
  // read as 0.
  lastReadTime_ = minutes != 0 && minutes <= 0xFFFFFFFFu / 60 ? minutes * 60 : 0;
  SetRatingValue(file->GetWord52());
  const WCHAR* text = file->GetAuthor(&count);
  if (text != nullptr && count != 0) author_.FromChars(text, count);
  text = file->GetTitle(&count);
  if (text != nullptr && count != 0) title_.FromChars(text, count);
}

// Without a loader, openable keeps its old value. A path that cannot become a URL is marked not
// openable.
void BookEntry::ProbeOpen() {
  DocumentLoader* loader = owner_ != nullptr ? owner_->Owner() : nullptr;
  if (loader == nullptr) return;
  Location location;
  if (!location.url.FromFilePath(path_)) {
    openable_ = false;
    return;
  }
  // The loader's flags are changed only around this one load and restored whatever it returns. The
  // returned source is released at once, since only its presence matters.
  const DocumentLoader::Flags previous = loader->SetFlags(false, false);
  DocumentSource* source = loader->Load(&location, nullptr);
  loader->RestoreFlags(previous);
  openable_ = source != nullptr;
  if (source != nullptr) source->Release();
}

// The view reloads the path first (forced), so it lets the book go before the files are deleted.
// The duplicated path is freed after the call either way. The entry becomes invalid only on
// success.
bool BookEntry::DeleteFiles(DocumentView* view) {
  if (view != nullptr) view->Reload(path_, true);
  WCHAR* path = path_.Duplicate(true);
  if (path == nullptr) return false;
  const bool deleted = PlainTextDocument::DeleteBookAndSideFile(path);
  DeviceFree(path);
  if (deleted) valid_ = false;
  return deleted;
}

BookEntryIterator::BookEntryIterator(const LibraryCatalogue* catalogue, int32_t lowestKind, int32_t highestKind,
                                     int32_t locationIndex)
    : catalogue_(catalogue), lowest_(lowestKind), highest_(highestKind), location_(locationIndex) {}

// The first call takes bucket 0's head; later calls step along the current chain. An exhausted
// chain moves to the next bucket until kBuckets is reached, and every later call also returns
// null. Entries that are invalid, outside the closed kind range, or at another location (unless
// -1) are stepped past by the loop.
BookEntry* BookEntryIterator::Next() {
  if (catalogue_ == nullptr) return nullptr;
  for (;;) {
    if (!started_) {
      started_ = true;
      node_ = catalogue_->BucketHead(0);
    } else if (node_ != nullptr) {
      node_ = node_->nextInBucket;
    }
    while (node_ == nullptr) {
      if (++bucket_ >= LibraryCatalogue::kBuckets) return nullptr;
      node_ = catalogue_->BucketHead(bucket_);
    }
    if (!node_->Valid() || node_->Kind() < lowest_ || node_->Kind() > highest_) continue;
    if (location_ != -1 && node_->LocationIndex() != location_) continue;
    return node_;
  }
}
