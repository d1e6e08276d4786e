// LibraryItem: one row of the library page, a view of one BookEntry of the
// catalogue (not owned) with the icon the row shows. Its columns are the
// library's sort keys; titles are kept escaped in the catalogue, so "&amp;"
// is shown, and sorted, as "&".
#pragma once

#include <cstdint>

#include "library/pages/list_item.h"

class BookEntry;

// Column and sort keys of the library.
enum LibraryKey : int32_t {
  kLibraryKeyTitle = 0,
  kLibraryKeySize = 1,
  kLibraryKeyAuthor = 2,
  kLibraryKeyAdded = 3,
  kLibraryKeyLastRead = 4,
  kLibraryKeyRating = 5,
};

// Icons of the library's image list.
enum LibraryIcon : int32_t {
  kIconBook = 0,
  kIconNews = 1,
  kIconUnreadBook = 2,
  kIconUnreadNews = 3,
  kIconFailedBook = 4,
  kIconHtml = 5,
  kIconText = 6,
  kIconPalmDoc = 7,
};

class LibraryItem final : public ListItem {
 public:
  LibraryItem() = default;
  explicit LibraryItem(BookEntry* entry) : entry_(entry) {}

  void GetText(EncodedString* out, int32_t key) const override;
  int32_t Compare(const ListItem& other, int32_t key, bool ascending) const override;
  int32_t Icon() const override { return icon_; }
  void UpdateIcon();

  BookEntry* entry() const { return entry_; }

  // A sort by title or author compares the first twelve units of the texts
  // as shown first (a library sorts thousands of rows): they are packed
  // once before the sort and let go after it, so that a text changed
  // later is never compared by its old units.
  void PrepareSortKey(int32_t key);
  void ForgetSortKey() { sortKeyFor_ = -1; }

 private:
  static constexpr uint32_t kSortKeyWords = 3;

  int32_t icon_ = 0;
  BookEntry* entry_ = nullptr;
  // Four shown units a word, the first in the high bits, 0 past the end.
  uint64_t sortKey_[kSortKeyWords] = {};
  int32_t sortKeyFor_ = -1;  // the key packed, -1 none
};

// The category (1 eBooks, 2 eNews, 4 eDocs, 8 eAudio, 0 never listed) and
// the file type (1 HTML, 2 text, 4 Palm Doc, 8 corv book) of a book kind.
uint32_t CategoryOfKind(int32_t kind);
uint32_t FileTypeOfKind(int32_t kind);
// "eNews", "eDocs"/"eDoc", "eAudio", else "eBooks"/"eBook".
const WCHAR* CategoryName(uint32_t type, bool plural);
// The string identifier of a file type's name.
uint32_t FileTypeNameId(uint32_t type);
