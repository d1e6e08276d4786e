// The walk of the book folders. Each root contributes seven folders: its
// own top (not recursive), "eBooks" and "enews" (recursive) and the four
// Palm folders (not recursive). Hidden folders are never entered; the
// FolderWalker follows no link and skips paths too long for the device.
#include "library/discovery/scan_for_book_files.h"

#include "app/environment/app_environment.h"
#include "foundation/containers/segmented_array_typed.h"
#include "foundation/encoded_string/encoded_string_array.h"
#include "foundation/files/file_times.h"
#include "foundation/files/folder_walker.h"
#include "foundation/files/storage_cards.h"
#include "library/catalogue/book_catalogue.h"
#include "platform/controls/cursor.h"

namespace {

struct FolderToWalk {
  SharedWideString path;
  bool recursive = false;
};

struct RootFolder {
  const WCHAR* suffix;
  bool recursive;
};

constexpr RootFolder kRootFolders[] = {
    {u"", false},
    {u"\\eBooks", true},
    {u"\\enews", true},
    {u"\\Palm\\Launcher", false},
    {u"\\Palm\\Programs\\MSFiles", false},
    {u"\\Palm\\Programs\\MSFiles\\eBooks", false},
    {u"\\Palm\\Applications", false},
};

constexpr const char* kBookExtensions[] = {"prc", "pdb", "txt", "html", "htm", "corv"};
// Side files are listed too, for the write times the catalogue compares;
// they are never taken for books.
constexpr const char* kSideFileExtension = "qvr";

uint32_t Length(const WCHAR* text) {
  uint32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

uint16_t FoldScannedAscii(uint16_t unit) {
  return unit >= 'A' && unit <= 'Z' ? static_cast<uint16_t>(unit + 32) : unit;
}

bool SamePathFolded(const SharedWideString& a, const SharedWideString& b) {
  if (a.length != b.length) return false;
  for (uint32_t i = 0; i < a.length; ++i)
    if (FoldScannedAscii(a.Chars()[i]) != FoldScannedAscii(b.Chars()[i])) return false;
  return true;
}

// The root without its trailing backslashes ("\" gives the empty text).
SharedWideString RootBase(const SharedWideString& root) {
  uint32_t length = root.length;
  while (length > 0 && root.Chars()[length - 1] == u'\\') --length;
  SharedWideString base;
  base.AssignSubstring(root, 0, length);
  return base;
}

bool AddRootFolders(const SharedWideString& root, SegmentedTypedArray<FolderToWalk>* folders) {
  const SharedWideString base = RootBase(root);
  for (const RootFolder& folder : kRootFolders) {
    FolderToWalk walk;
    walk.recursive = folder.recursive;
    if (!walk.path.Append(base) || !walk.path.AppendChars(folder.suffix, Length(folder.suffix))) return false;
    if (folders->Append(std::move(walk)) < 0) return false;
  }
  return true;
}

bool BuildFolderList(const AppEnvironment* environment, const SharedWideString* root,
                     SegmentedTypedArray<FolderToWalk>* folders) {
  SharedWideString booksFolder(u"\\eBooks");
  EncodedString made;
  if (environment != nullptr && environment->GetBooksFolder(&made)) {
    SharedWideString wide;
    if (wide.AssignEncodedString(made)) booksFolder = RootBase(wide);
  }
  SegmentedTypedArray<SharedWideString> roots;
  if (root == nullptr) {
    FolderToWalk books;
    books.path = booksFolder;
    books.recursive = true;
    if (folders->Append(std::move(books)) < 0) return false;
    EncodedStringArray cards;
    EnumerateStorageCards(&cards);
    for (uint32_t i = 0; i < cards.Count(); ++i) {
      SharedWideString card;
      if (card.AssignEncodedString(cards.At(i)) && roots.Append(std::move(card)) < 0) return false;
    }
  } else if (SamePathFolded(RootBase(*root), booksFolder) && root->length != 0) {
    FolderToWalk books;
    books.path = booksFolder;
    books.recursive = true;
    return folders->Append(std::move(books)) >= 0;
  } else if (!root->IsEmpty()) {
    if (roots.Append(*root) < 0) return false;
  }
  for (uint32_t i = 0; i < roots.Count(); ++i)
    if (!AddRootFolders(roots[i], folders)) return false;
  return true;
}

bool IsSideFile(const SharedWideString& path) {
  if (path.length < 4) return false;
  const WCHAR* tail = path.Chars() + path.length - 4;
  return tail[0] == u'.' && FoldScannedAscii(tail[1]) == u'q' && FoldScannedAscii(tail[2]) == u'v' &&
         FoldScannedAscii(tail[3]) == u'r';
}

bool MakeWalkLists(EncodedStringArray* skipNames, EncodedStringArray* extensions) {
  skipNames->At(0).AssignNarrow(".");
  skipNames->At(1).AssignNarrow("..");
  uint32_t n = 0;
  for (; n < sizeof(kBookExtensions) / sizeof(kBookExtensions[0]); ++n) extensions->At(n).AssignNarrow(kBookExtensions[n]);
  extensions->At(n).AssignNarrow(kSideFileExtension);
  for (uint32_t i = 0; i < extensions->Count(); ++i) extensions->At(i).ConvertToUtf16();
  for (uint32_t i = 0; i < skipNames->Count(); ++i) skipNames->At(i).ConvertToUtf16();
  return skipNames->IsOk() && extensions->IsOk();
}

struct ListedBook {
  SharedWideString path;
  uint32_t created = 0;  // Unix seconds
  uint64_t size = 0;
};

// The books are added once the walk is over, so that every side file of
// their folders has been noted whatever the order of the listing: whether
// a book has one is then answered from the listing.
void WalkFolder(const FolderToWalk& folder, const EncodedStringArray& skipNames,
                const EncodedStringArray& extensions, BookCatalogue* catalogue) {
  EncodedString path;
  if (!folder.path.ToEncodedString(&path)) return;
  path.SelectAll();
  FolderWalker walker;
  SegmentedTypedArray<ListedBook> books;
  bool first = true;
  while (!walker.Next(&path, &skipNames, &extensions, folder.recursive, first)) {
    first = false;
    SharedWideString found;
    if (!found.AssignEncodedString(path)) continue;
    const WIN32_FIND_DATAW& data = walker.FindData();
    if (IsSideFile(found)) {
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        catalogue->NoteSideFileSeen(found, FileTimeToUnixSecondsOfFile(data.ftLastWriteTime, nullptr));
      continue;
    }
    ListedBook book;
    book.path = found;
    book.created = FileTimeToUnixSecondsOfFile(data.ftCreationTime, nullptr);
    book.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // Without room to keep it, the book is added as it comes.
    if (books.Append(std::move(book)) < 0) catalogue->AddBookFile(found, false);
  }
  walker.CloseAll();
  for (uint32_t i = 0; i < books.Count(); ++i) catalogue->AddListedBookFile(books[i].path, books[i].created, books[i].size);
}

}  // namespace

void ScanForBookFiles(const AppEnvironment* environment, BookCatalogue* catalogue, const SharedWideString* root) {
  if (catalogue == nullptr) return;
  const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  SegmentedTypedArray<FolderToWalk> folders;
  EncodedStringArray skipNames;
  EncodedStringArray extensions;
  if (BuildFolderList(environment, root, &folders) && MakeWalkLists(&skipNames, &extensions)) {
    for (uint32_t i = 0; i < folders.Count(); ++i) WalkFolder(folders[i], skipNames, extensions, catalogue);
  }
  SetCursor(previous);
}
