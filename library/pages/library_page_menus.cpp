// The library page's menus: the filter, sort and context menus loaded from
// the program's menu resources with their texts from the string table, the
// soft-key menu, the storage-location, reading-list and "Move to" items,
// and the bookstores read from "bookstores.txt".
#include <cstring>

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/frame/frame_view.h"
#include "foundation/code_pages/code_page.h"
#include "browser/loader/book_entry.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/registry.h"
#include "foundation/system/window_utilities.h"
#include "library/bars/soft_key_ids.h"
#include "library/catalogue/book_catalogue.h"
#include "library/pages/library_page.h"
#include "platform/files/files.h"
#include "platform/memory/allocator.h"
#include "platform/menus/menus.h"
#include "platform/modules/modules.h"
#include "platform/resources/resources.h"
#include "platform/windows/message_queue.h"
#include "storage/documents/text_encoding_detect.h"

namespace {

struct MenuRow {
  uint32_t command;  // 0: a separator
  uint32_t text;
};

// The resources' texts are placeholders: each item takes its string.
constexpr MenuTextEntry kFilterTexts[] = {
    {40001, kStringAll, 0},    {40011, kStringEBooks, 0},  {40012, kStringENews, 0},           {40013, kStringEDocs, 0},
    {40014, kStringEAudio, 0}, {40073, kStringUnfiled, 0}, {40074, kStringEditReadingLists, 0}};
constexpr MenuTextEntry kSortTexts[] = {{40030, kStringName, 0},         {40031, kStringAuthor, 0},
                                        {40032, kStringSize, 0},         {40033, kStringPurchaseDate, 0},
                                        {40034, kStringLastReadDate, 0}, {40062, kStringRating, 0}};
constexpr MenuTextEntry kContextTexts[] = {
    {40024, kStringOpen, 0}, {40025, kStringBeam, 0}, {40023, kStringDelete, 0}, {40022, kStringProperties, 0}};
constexpr uint32_t kSortMenuId = 101;
constexpr uint32_t kFilterMenuId = 102;
constexpr uint32_t kContextMenuId = 105;
constexpr MenuRow kSoftKeyRows[] = {{40042, kStringUpdateLibrary},
                                    {40071, kStringOpenEbook},
                                    {40166, kStringMemoryInfo},
                                    {40041, kStringOptionsEllipsis},
                                    {0, 0},
                                    {40022, kStringProperties},
                                    {40023, kStringDelete},
                                    {0, 0},
                                    {40040, kStringAbout},
                                    {40048, kStringExit}};
// The filter menu's location items go after its first separator.
constexpr UINT kLocationPosition = 6;
constexpr uint32_t kWebStoreCommand = 40043;
constexpr uint32_t kSoftKeyBarId = 104;
// The bar's icon buttons beside its two keys: Open, Delete, Properties...
constexpr IconButtonRow kLibraryBarButtons[] = {
    {40024, 246, kStringOpen}, {40023, 247, kStringDelete}, {40022, 248, kStringProperties}};
// The recent documents and Back go before "Update library".
constexpr uint32_t kUpdateLibraryCommand = 40042;

void InsertBackItem(HMENU menu, uint32_t command) {
  if (menu == nullptr) return;
  EncodedString text;
  LoadStringResourceInto(kStringBack, &text);
  InsertMenuW(menu, kUpdateLibraryCommand, MF_BYCOMMAND | MF_STRING, command, text.CStrOrEmpty());
}

void AppendRow(HMENU menu, const MenuRow& row) {
  if (row.command == 0) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    return;
  }
  EncodedString text;
  LoadStringResourceInto(row.text, &text);
  AppendMenuW(menu, MF_STRING, row.command, text.CStrOrEmpty());
}

// The menu resource `id` with its item texts set; null when it cannot be
// loaded.
template <size_t N>
HMENU LoadMenuWithTexts(uint32_t id, const MenuTextEntry (&texts)[N]) {
  HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(static_cast<WORD>(id)));
  if (menu == nullptr) return nullptr;
  HMENU popup = GetSubMenu(menu, 0);
  if (popup != nullptr) SetMenuItemTexts(popup, texts, N);
  return menu;
}

// The first pop-up of the menu resource `id`, detached from its menu bar.
template <size_t N>
HMENU LoadPopupWithTexts(uint32_t id, const MenuTextEntry (&texts)[N]) {
  HMENU menu = LoadMenuWithTexts(id, texts);
  if (menu == nullptr) return nullptr;
  HMENU popup = GetSubMenu(menu, 0);
  if (popup != nullptr) RemoveMenu(menu, 0, MF_BYPOSITION);
  DestroyMenu(menu);
  return popup;
}

void RemoveRange(HMENU menu, uint32_t first, uint32_t count) {
  if (menu == nullptr) return;
  for (uint32_t i = 0; i < count; ++i) DeleteMenu(menu, first + i, MF_BYCOMMAND);
}

WCHAR* Terminated(const SharedWideString& text) { return text.Duplicate(true); }

}  // namespace

void LibraryPage::BuildMenus() {
  CreateHeader(LoadPopupWithTexts(kFilterMenuId, kFilterTexts), LoadPopupWithTexts(kSortMenuId, kSortTexts));
  HMENU context = LoadMenuWithTexts(kContextMenuId, kContextTexts);
  if (context != nullptr) SetContextMenu(context);
  EncodedString text;
  LoadStringResourceInto(kStringEbookStore, &text);
  if (bar_.Create(owner(), kSoftKeyBarId, controller_)) {
    // The bar's Menu: its first three entries (a filter and a reading-list
    // sub-menu and a separator) go; the bookstores lead; texts from the
    // string table.
    softKeyMenu_ = bar_.GetSubMenu(kSoftKeyMenu);
    for (int i = 0; i < 3 && softKeyMenu_ != nullptr; ++i) DeleteMenu(softKeyMenu_, 0, MF_BYPOSITION);
    HMENU stores = softKeyMenu_ != nullptr ? GetSubMenu(softKeyMenu_, 0) : nullptr;
    if (stores != nullptr) {
      ModifyMenuW(softKeyMenu_, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(stores), text.CStrOrEmpty());
    }
    for (const MenuRow& row : kSoftKeyRows) {
      if (row.command == 0 || softKeyMenu_ == nullptr) continue;
      EncodedString item;
      LoadStringResourceInto(row.text, &item);
      ModifyMenuW(softKeyMenu_, row.command, MF_BYCOMMAND | MF_STRING, row.command, item.CStrOrEmpty());
    }
    bar_.SetButtonText(kSoftKeyMenu, kStringMenu);
    bar_.AddIconButtons(2, kLibraryBarButtons, sizeof(kLibraryBarButtons) / sizeof(kLibraryBarButtons[0]), true);
    InsertBackItem(softKeyMenu_, kBackCommand);
    if (softKeyMenu_ != nullptr) return;
  }
  // No bar from the platform: the page keeps the same menu itself.
  softKeyMenu_ = CreatePopupMenu();
  ownsSoftKeyMenu_ = softKeyMenu_ != nullptr;
  HMENU stores = CreatePopupMenu();
  if (softKeyMenu_ == nullptr || stores == nullptr) return;
  AppendMenuW(stores, MF_STRING, kWebStoreCommand, text.CStrOrEmpty());
  AppendMenuW(softKeyMenu_, MF_POPUP, reinterpret_cast<UINT_PTR>(stores), text.CStrOrEmpty());
  AppendMenuW(softKeyMenu_, MF_SEPARATOR, 0, nullptr);
  for (const MenuRow& row : kSoftKeyRows) AppendRow(softKeyMenu_, row);
  InsertBackItem(softKeyMenu_, kBackCommand);
}

HMENU LibraryPage::bookstoreMenu() const { return softKeyMenu_ != nullptr ? GetSubMenu(softKeyMenu_, 0) : nullptr; }

void LibraryPage::RebuildLocationItems() {
  HMENU menu = filterMenu();
  if (menu == nullptr) return;
  RemoveRange(menu, kLocationFirst, locationsInMenu_);
  locationsInMenu_ = 0;
  if (locationFilter_ >= 0) {
    // The locations may have changed under the filter: "All" again.
    locationFilter_ = kFilterNone;
    categoryMask_ = 15;
    SelectMenuCommand(40001);
  }
  LibraryCatalogue* catalogue = controller_ != nullptr ? controller_->catalogue() : nullptr;
  if (catalogue == nullptr) return;
  uint32_t count = catalogue->LocationCount();
  if (count > kMaxLocations) count = kMaxLocations;
  for (uint32_t i = 0; i < count; ++i) {
    const StorageLocation* location = catalogue->LocationAt(i);
    if (location == nullptr) continue;
    WCHAR* name = Terminated(location->displayName);
    if (name == nullptr) continue;
    // Each goes to the same place: the last location comes first.
    InsertMenuW(menu, kLocationPosition, MF_BYPOSITION | MF_STRING, kLocationFirst + i, name);
    DeviceFree(name);
    ++locationsInMenu_;
  }
}

void LibraryPage::RebuildReadingListItems() {
  HMENU menu = filterMenu();
  if (menu == nullptr) return;
  const uint32_t listsBefore = readingListsInMenu_;
  RemoveRange(menu, kReadingListFirst, readingListsInMenu_);
  readingListsInMenu_ = 0;
  BookCatalogue* books = Books();
  uint32_t count = books != nullptr ? books->CountCategories() : 0;
  if (count > kMaxReadingLists) count = kMaxReadingLists;
  for (uint32_t i = 0; i < count; ++i) {
    SharedWideString name;
    if (!books->GetCategoryName(i, &name)) break;
    WCHAR* text = Terminated(name);
    if (text == nullptr) break;
    InsertMenuW(menu, 40073, MF_BYCOMMAND | MF_STRING, kReadingListFirst + i, text);
    DeviceFree(text);
    ++readingListsInMenu_;
  }
  if (readingListFilter_ >= 0) {
    const int32_t place = ReadingListPlace(listsBefore);
    if (place >= 0) {
      const bool renamed = !SameReadingListName(place);
      FilterByReadingList(place);
      SelectMenuCommand(kReadingListFirst + static_cast<uint32_t>(place));
      if (renamed) Fill(categoryMask_);
    } else {
      // The list in force is gone: "All".
      readingListFilter_ = kFilterNone;
      readingListName_.Clear();
      SelectMenuCommand(40001);
      Fill(15);
    }
  } else if (readingListFilter_ == kFilterUnfiled) {
    SelectMenuCommand(40073);
  }
}

bool LibraryPage::SameReadingListName(int32_t index) const {
  SharedWideString name;
  return ReadingListName(index, &name) && name.CompareTo(readingListName_) == 0;
}

int32_t LibraryPage::ReadingListPlace(uint32_t listsBefore) const {
  for (uint32_t i = 0; i < readingListsInMenu_; ++i)
    if (SameReadingListName(static_cast<int32_t>(i))) return static_cast<int32_t>(i);
  // Its name gone but no list fewer: the list was renamed where it stands.
  if (readingListsInMenu_ == listsBefore && static_cast<uint32_t>(readingListFilter_) < readingListsInMenu_)
    return readingListFilter_;
  return -1;
}

void LibraryPage::RebuildRecentItems() {
  if (softKeyMenu_ == nullptr) return;
  RemoveRange(softKeyMenu_, kRecentFirst, recentInMenu_);
  recentInMenu_ = 0;
  const AppFrameView* view = controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
  uint32_t count = view != nullptr ? view->GetRecentLocationCount() : 0;
  if (count > kMaxRecent) count = kMaxRecent;
  for (uint32_t i = 0; i < count; ++i) {
    SharedWideString location;
    WCHAR* text = view->GetRecentLocationText(i, &location) ? Terminated(location) : nullptr;
    EncodedString number;
    if (text == nullptr) {
      // A place without a text still reads as something: its number.
      number.MarkUtf16();
      number.AppendNumber(i + 1, 10);
    }
    // Each before Back: the list keeps the loader's order.
    InsertMenuW(softKeyMenu_, kBackCommand, MF_BYCOMMAND | MF_STRING, kRecentFirst + i,
                text != nullptr ? text : number.CStrOrEmpty());
    DeviceFree(text);
    ++recentInMenu_;
  }
}

void LibraryPage::RebuildMoveToItems(const BookEntry* entry) {
  HMENU context = contextMenu() != nullptr ? GetSubMenu(contextMenu(), 0) : nullptr;
  if (context == nullptr) return;
  RemoveRange(context, kMoveToFirst, kMaxLocations);
  LibraryCatalogue* catalogue = controller_ != nullptr ? controller_->catalogue() : nullptr;
  if (catalogue == nullptr || entry == nullptr) return;
  EncodedString moveTo;
  LoadStringResourceInto(kStringMoveTo, &moveTo);
  uint32_t count = catalogue->LocationCount();
  if (count > kMaxLocations) count = kMaxLocations;
  for (uint32_t i = 0; i < count; ++i) {
    const StorageLocation* location = catalogue->LocationAt(i);
    // Never the book's own location.
    if (location == nullptr || entry->LocationIndex() == static_cast<int32_t>(i)) continue;
    EncodedString text;
    text.MarkUtf16();
    text.Append(moveTo);
    text.AppendUnit(u' ');
    EncodedString name;
    if (location->displayName.ToEncodedString(&name)) text.Append(name);
    AppendMenuW(context, MF_STRING, kMoveToFirst + i, text.CStrOrEmpty());
  }
}

namespace {

constexpr uint32_t kMaxBookstoreFileBytes = 1u << 20;

// The file's bytes (at most kMaxBookstoreFileBytes); empty when missing.
bool ReadWholeFile(EncodedString* path, uint8_t** bytes, uint32_t* size) {
  *bytes = nullptr;
  *size = 0;
  HANDLE file = CreateFileW(path->CStrOrEmpty(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD length = GetFileSize(file, nullptr);
  if (length == 0xFFFFFFFFu) length = 0;
  if (length > kMaxBookstoreFileBytes) length = kMaxBookstoreFileBytes;
  bool ok = length > 0;
  uint8_t* data = ok ? static_cast<uint8_t*>(DeviceAlloc(length)) : nullptr;
  DWORD read = 0;
  ok = data != nullptr && ReadFile(file, data, length, &read, nullptr) && read <= length;
  CloseHandle(file);
  if (!ok) {
    DeviceFree(data);
    return false;
  }
  *bytes = data;
  *size = read;
  return true;
}

// The file's text as UTF-16 (*units units; null when out of memory). The
// installer writes the file in UTF-16 little-endian, its mark optional; a
// text editor or a script here writes UTF-8, its mark optional, or code
// page 1252. UTF-16 text is told by its NUL bytes: every line that names a
// bookstore holds a TAB, 09 00 in UTF-16, so a file without any NUL byte
// gave no bookstore read as UTF-16 and is read as 8-bit text: UTF-8 (with
// any 1252 characters mixed in) when it reads as UTF-8, else 1252.
WCHAR* BookstoreText(const uint8_t* bytes, uint32_t size, uint32_t* units) {
  *units = 0;
  const bool wide = (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) || std::memchr(bytes, 0, size) != nullptr;
  // An odd last byte of UTF-16 text is no character.
  const uint32_t count = wide ? size / 2 : size;
  WCHAR* text = static_cast<WCHAR*>(DeviceAlloc((count + 1) * sizeof(WCHAR)));
  if (text == nullptr) return nullptr;
  if (wide) {
    for (uint32_t i = 0; i < count; ++i) text[i] = static_cast<WCHAR>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    *units = count;
    return text;
  }
  uint32_t outBytes = count * sizeof(WCHAR);
  const int result = IsUtf8Text(bytes, size)
                         ? ConvertFromUtf8WithCp1252Bytes(bytes, size, 0, kCodePageUtf16, text, &outBytes, nullptr)
                         : MultiByteToWide(bytes, size, kCodePage1252, text, &outBytes);
  if (result != kConvertOk) {
    DeviceFree(text);
    return nullptr;
  }
  *units = outBytes / sizeof(WCHAR);
  return text;
}

}  // namespace

void LibraryPage::LoadBookstores() {
  bookstores_.Clear();
  if (controller_ == nullptr || controller_->environment() == nullptr) return;
  EncodedString path;
  path.Assign(controller_->environment()->programFolder());
  EncodedString file;
  file.FromWide(u"bookstores.txt");
  file.SelectAll();  // appending takes the selection
  path.Append(file);
  uint8_t* bytes = nullptr;
  uint32_t size = 0;
  if (!ReadWholeFile(&path, &bytes, &size)) {
    FillBookstoreMenu();
    return;
  }
  uint32_t units = 0;
  WCHAR* text = BookstoreText(bytes, size, &units);
  DeviceFree(bytes);
  if (text == nullptr) {
    FillBookstoreMenu();
    return;
  }
  auto unitAt = [text](uint32_t i) { return text[i]; };
  uint32_t at = units > 0 && unitAt(0) == 0xFEFF ? 1 : 0;
  while (at < units && bookstores_.Count() < kMaxBookstores) {
    uint32_t tab = at;
    while (tab < units && unitAt(tab) != u'\t') ++tab;
    if (tab >= units) break;  // a name without its TAB ends the list
    uint32_t end = tab + 1;
    while (end < units && unitAt(end) != u'\r' && unitAt(end) != u'\n') ++end;
    Bookstore* store = bookstores_.AppendSlot();
    if (store == nullptr) break;
    store->name.Clear();
    store->name.MarkUtf16();
    for (uint32_t i = at; i < tab; ++i) store->name.AppendUnit(unitAt(i));
    store->address.Clear();
    store->address.MarkUtf16();
    for (uint32_t i = tab + 1; i < end; ++i) store->address.AppendUnit(unitAt(i));
    at = end;
    while (at < units && (unitAt(at) == u'\r' || unitAt(at) == u'\n')) ++at;
  }
  DeviceFree(text);
  FillBookstoreMenu();
}

void LibraryPage::FillBookstoreMenu() {
  HMENU stores = bookstoreMenu();
  if (stores == nullptr) return;
  while (GetMenuItemCount(stores) > 0) DeleteMenu(stores, 0, MF_BYPOSITION);
  if (bookstores_.Count() == 0) {
    // No bookstore read: the web store page.
    EncodedString text;
    LoadStringResourceInto(kStringEbookStore, &text);
    AppendMenuW(stores, MF_STRING, kWebStoreCommand, text.CStrOrEmpty());
    return;
  }
  for (uint32_t i = 0; i < bookstores_.Count(); ++i) {
    AppendMenuW(stores, MF_STRING, kBookstoreFirst + i, bookstores_.At(i)->name.CStrOrEmpty());
  }
}
