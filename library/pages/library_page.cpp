// The library page: creation, showing, layout, the item list and filling
// (see library_page.h). Commands and menus: library_page_commands.cpp,
// library_page_menus.cpp.
#include "library/pages/library_page.h"

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/preferences/preferences.h"
#include "browser/loader/book_entry.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/registry.h"
#include "foundation/system/window_utilities.h"
#include "library/catalogue/book_catalogue.h"
#include "app/frame/frame_view.h"
#include "library/bars/soft_key_ids.h"
#include "platform/controls/cursor.h"
#include "platform/controls/list_view.h"
#include "platform/controls/notifications.h"
#include "platform/gdi/display_metrics.h"
#include "platform/gdi/gdi.h"
#include "platform/menus/menus.h"
#include "platform/memory/allocator.h"
#include "platform/resources/resources.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// Resource identifiers of the star and of the row icons. The row icons are added in this order, so
// a position in kRowIcons is the image index that a LibraryIcon value names, from kIconBook at 0
// to kIconPalmDoc at 7.
constexpr WORD kStarIcon = 127;
constexpr WORD kRowIcons[] = {129, 130, 141, 143, 142, 139, 137, 138};

// All eight icons are loaded before the image list is made, so a missing icon returns null without
// leaving a half-filled list. The list holds size-by-size masked images, room for eight and no
// growth.
HIMAGELIST MakeRowImages(int32_t size) {
  HICON icons[sizeof(kRowIcons) / sizeof(kRowIcons[0])] = {};
  for (size_t i = 0; i < sizeof(kRowIcons) / sizeof(kRowIcons[0]); ++i) {
    icons[i] = LoadIconW(nullptr, MAKEINTRESOURCEW(kRowIcons[i]));
    // A resource set without the row icons gives rows without icons
    // rather than icons at the wrong indexes.
    if (icons[i] == nullptr) return nullptr;
  }
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR | ILC_MASK, 8, 0);
  if (list == nullptr) return nullptr;
  for (HICON icon : icons) ImageList_AddIcon(list, icon);
  return list;
}

}  // namespace

// Keeps the cursor that SetCursor replaced and puts it back on destruction, so every return path
// of a scan or rebuild restores it.
LibraryPage::WaitCursor::WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}

LibraryPage::WaitCursor::~WaitCursor() { SetCursor(previous_); }

// The two arrays are initialised here and freed in the destructor.
LibraryPage::LibraryPage(ApplicationController* controller) : controller_(controller) {
  items_.Init();
  bookstores_.Init();
}

// The position is saved only once a sort key has been chosen. The rows hold addresses inside
// items_, so they are deleted before the array is freed. The soft-key menu is destroyed only when
// the page made it itself.
LibraryPage::~LibraryPage() {
  if (sortKey_ >= 0) SavePosition();
  DeleteAll();
  items_.Free();
  if (ownsSoftKeyMenu_ && softKeyMenu_ != nullptr) DestroyMenu(softKeyMenu_);
  bookstores_.Free();
}

// Scans every storage location on each call, under the wait cursor. Show calls it on every
// showing.
LibraryCatalogue* LibraryPage::Catalogue() {
  LibraryCatalogue* catalogue = controller_ != nullptr ? controller_->catalogue() : nullptr;
  if (catalogue != nullptr) {
    WaitCursor wait;
    catalogue->ScanAllLocations();
  }
  return catalogue;
}

// Null when the catalogue is not a BookCatalogue, and then every reading-list lookup fails.
BookCatalogue* LibraryPage::Books() const {
  return controller_ != nullptr ? dynamic_cast<BookCatalogue*>(controller_->catalogue()) : nullptr;
}

// A second call does nothing. created_ is set only after ListPage::Create succeeds, so a failed
// creation can be tried again. The icon size falls back to 16 when the metric is zero or negative.
bool LibraryPage::Create(HWND owner) {
  if (created_) return true;
  SetOwner(owner);
  SetBaseId(kBaseId);
  iconSize_ = GetSystemMetrics(SM_CXSMICON);
  if (iconSize_ <= 0) iconSize_ = 16;
  SetImageList(MakeRowImages(iconSize_));
  star_ = LoadIconW(nullptr, MAKEINTRESOURCEW(kStarIcon));
  if (!ListPage::Create()) return false;
  created_ = true;
  status_.Create(owner);
  EncodedString library;
  LoadStringResourceInto(kStringLibrary, &library);
  status_.SetLeftText(library.CStrOrEmpty());
  status_.Show(false);
  // Without preferences, the file types start at 15 and the status bar is off. A stored mask of 3
  // becomes 3 | 8 = 11.
  const Preferences* preferences = controller_ != nullptr ? controller_->preferences() : nullptr;
  // Corv books are always listed at start, whatever an earlier run left.
  fileTypes_ = (preferences != nullptr ? preferences->libraryFileTypes : 15) | 8;
  statusBarOn_ = preferences != nullptr && preferences->showCaptionBar != 0;
  BuildMenus();
  UpdateBackCommand();
  ApplyPreferencesFont();
  SelectMenuCommand(40001);
  SelectMenuCommand(40030);
  LoadBookstores();
  // The left key reads "Exit" until a fill finds rows.
  SetLeftKey(false);
  return true;
}

// Runs on each showing, so a font changed in the preferences meanwhile reaches the rows. Without
// preferences, the face stays empty.
void LibraryPage::ApplyPreferencesFont() {
  const Preferences* preferences = controller_ != nullptr ? controller_->preferences() : nullptr;
  EncodedString face;
  if (preferences != nullptr) preferences->GetFontName(&face, false);
  ApplyFont(face.CStrOrEmpty());
}

// The status bar takes the list's normal font, and the page is laid out again for it.
void LibraryPage::ApplyFont(const WCHAR* faceName) {
  ListPage::ApplyFont(faceName);
  status_.SetFont(normalFont());
  LayOutAgain();
}

// Does nothing before Create. The bars are shown or hidden before ListPage::Show.
void LibraryPage::Show(bool show) {
  if (!created_) return;
  FollowFullScreen(show);
  status_.Show(show && statusBarOn_);
  bar_.Show(show);
  if (show) {
    Catalogue();
    // The first showing restores the saved position, which fills the list
    // itself: a fill before it would be thrown away (20,000 rows sorted).
    RebuildItemsAndFill(sortKey_ >= 0);
    // A document opened or closed since: its places and its way back.
    RebuildRecentItems();
    UpdateBackCommand();
    ApplyPreferencesFont();
    // The first showing: Refresh restores the saved filter, key and direction and fills the list.
    if (sortKey_ < 0) Refresh();
  }
  ListPage::Show(show);
}

// The preference is read again on each showing. enteredFullScreen_ is set only when this page's
// toggle took effect, so hiding the page leaves full screen only if the page entered it and the
// window is still full screen.
void LibraryPage::FollowFullScreen(bool show) {
  if (controller_ == nullptr) return;
  if (show) {
    const Preferences* preferences = controller_->preferences();
    fullScreen_ = preferences != nullptr && preferences->fullScreen != 0;
    if (fullScreen_ && !controller_->IsFullScreen()) {
      controller_->ToggleFullScreen(false, true);
      enteredFullScreen_ = controller_->IsFullScreen();
    }
    return;
  }
  // Hidden: the screen the page found comes back (only what it changed).
  if (enteredFullScreen_ && controller_->IsFullScreen()) controller_->ToggleFullScreen(false, true);
  enteredFullScreen_ = false;
}

void LibraryPage::Layout(const RECT& area) { Layout(area.left, area.top, area.right, area.bottom); }

// The status bar takes room below the list only while statusBarOn_ is set.
void LibraryPage::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  LayoutAboveStatusBar(&status_, statusBarOn_, left, top, right, bottom);
}

// Fails while the page is hidden.
bool LibraryPage::TakeFocus() {
  if (!shown()) return false;
  FocusIfShown();
  return true;
}

// The cast holds because Fill adds only LibraryItem rows.
BookEntry* LibraryPage::SelectedEntry() const {
  const auto* item = static_cast<const LibraryItem*>(SelectedItem());
  return item != nullptr ? item->entry() : nullptr;
}

// The controller's rebuild always fills the list.
void LibraryPage::RebuildItems() { RebuildItemsAndFill(true); }

// The selection is kept by its BookEntry, because the items are cleared and made again. A failed
// AppendSlot stops the loop, keeping the books appended so far. The Move-to items follow the first
// item's entry here.
void LibraryPage::RebuildItemsAndFill(bool fill) {
  if (!created_) return;
  WaitCursor wait;
  const BookEntry* keep = SelectedEntry();
  // The rows point into the item list: they go first.
  DeleteAll();
  items_.Clear();
  LibraryCatalogue* catalogue = controller_ != nullptr ? controller_->catalogue() : nullptr;
  if (catalogue != nullptr) {
    BookEntryIterator entries(catalogue, kBookKindFirst, kBookKindLast, -1);
    for (BookEntry* entry = entries.Next(); entry != nullptr; entry = entries.Next()) {
      LibraryItem* slot = items_.AppendSlot();
      if (slot == nullptr) break;
      *slot = LibraryItem(entry);
      slot->UpdateIcon();
    }
  }
  RebuildLocationItems();
  if (fill) Fill(categoryMask_);
  SelectEntry(keep);
  RebuildMoveToItems(items_.Count() > 0 ? items_.At(0)->entry() : nullptr);
  RebuildReadingListItems();
}

// False for a negative index (no filter, or unfiled) and when there is no BookCatalogue.
bool LibraryPage::ReadingListName(int32_t index, SharedWideString* name) const {
  BookCatalogue* books = Books();
  return books != nullptr && index >= 0 && books->GetCategoryName(static_cast<uint32_t>(index), name);
}

// An index with no list turns the filter off, with an empty name.
void LibraryPage::FilterByReadingList(int32_t index) {
  readingListName_.Clear();
  readingListFilter_ = ReadingListName(index, &readingListName_) ? index : kFilterNone;
}

// Every filter must pass. For example, kind 300 is category 2 and file type 8: it shows under mask
// 15 but not under mask 1. The unfiled filter keeps only entries in no reading list, and a list
// filter matches by name.
bool LibraryPage::ShowsItem(const LibraryItem& item) const {
  const BookEntry* entry = item.entry();
  if (entry == nullptr) return false;
  if ((CategoryOfKind(entry->Kind()) & categoryMask_) == 0) return false;
  if ((FileTypeOfKind(entry->Kind()) & fileTypes_) == 0) return false;
  if (readingListFilter_ == kFilterUnfiled && entry->CategoryCount() != 0) return false;
  if (readingListFilter_ >= 0 && !entry->IsInCategory(readingListName_)) return false;
  if (locationFilter_ >= 0 && entry->LocationIndex() != locationFilter_) return false;
  return true;
}

// Redraw is off while thousands of rows are inserted. Icons are refreshed for every item, shown or
// not. totalSize_ adds only rows that AddItem accepted. Without a chosen key, the rows sort by
// title (key 0).
void LibraryPage::Fill(uint32_t categoryMask) {
  if (!created_) return;
  const BookEntry* keep = SelectedEntry();
  SetRedraw(false, false);
  categoryMask_ = categoryMask;
  totalSize_ = 0;
  DeleteAll();
  EnableBookButtons(false);
  const uint32_t count = items_.Count();
  for (uint32_t i = 0; i < count; ++i) {
    LibraryItem* item = items_.At(i);
    item->UpdateIcon();
    if (!ShowsItem(*item)) continue;
    if (AddItem(item)) totalSize_ += item->entry()->FileSize();
  }
  LayoutToOwner();
  Sort(sortKey_ >= 0 ? sortKey_ : 0, ascending_);
  SelectEntry(keep);
  UpdateStatus();
  SetRedraw(true, true);
}

// Packs the key for every item, shown or not. Keys other than title and author pack nothing.
void LibraryPage::BeforeSort(int32_t key) {
  for (uint32_t i = 0; i < items_.Count(); ++i) items_.At(i)->PrepareSortKey(key);
}

// Drops the packed keys, so later comparisons go by the whole texts.
void LibraryPage::AfterSort() {
  for (uint32_t i = 0; i < items_.Count(); ++i) items_.At(i)->ForgetSortKey();
}

// A linear search of the shown rows. A null entry, or one that is filtered out, leaves the
// selection as it is.
void LibraryPage::SelectEntry(const BookEntry* entry) {
  if (entry == nullptr) return;
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    const auto* item = static_cast<const LibraryItem*>(ItemAt(i));
    if (item != nullptr && item->entry() == entry) {
      SelectIndex(i);
      return;
    }
  }
}

// Only shown rows are searched, so a book hidden by the filters gives false, as do an empty path
// and one that cannot be converted.
bool LibraryPage::SelectBook(const EncodedString& path) {
  SharedWideString wanted;
  if (!wanted.AssignEncodedString(path) || wanted.IsEmpty()) return false;
  const int32_t count = Count();
  for (int32_t i = 0; i < count; ++i) {
    const auto* item = static_cast<const LibraryItem*>(ItemAt(i));
    if (item != nullptr && item->entry() != nullptr && SameBookPath(item->entry()->Path(), wanted)) {
      return SelectIndex(i);
    }
  }
  return false;
}

// The word names a category only when the mask holds exactly one. For example, 12 rows under mask
// 2 read "12 " plus the eNews string, while mask 15 or any mixture uses eBooks.
void LibraryPage::UpdateStatus() {
  const int32_t rows = Count();
  EncodedString left;
  left.MarkUtf16();
  left.AppendNumber(static_cast<uint32_t>(rows), 10);
  left.AppendUnit(u' ');
  const uint32_t word = categoryMask_ == 2   ? kStringENews
                        : categoryMask_ == 4 ? kStringEDocs
                        : categoryMask_ == 8 ? kStringEAudio
                                             : kStringEBooks;
  EncodedString category;
  LoadStringResourceInto(word, &category);
  left.Append(category);
  status_.SetLeftText(left.CStrOrEmpty());
  EncodedString right;
  right.MarkUtf16();
  right.FormatByteSize(static_cast<uint64_t>(totalSize_));
  status_.SetRightText(right.CStrOrEmpty());
  SetLeftKey(rows > 0);
}

// The text is kept in leftKey_ for leftKeyText, and its string id goes to the bar.
void LibraryPage::SetLeftKey(bool haveRows) {
  leftKey_.Clear();
  const uint32_t text = haveRows ? kStringRead : kStringExit;
  LoadStringResourceInto(text, &leftKey_);
  bar_.SetButtonText(kSoftKeyLeft, text);
}

void LibraryPage::EnableBookButtons(bool on) {
  bookButtons_ = on;
  bar_.EnableBookCommands(on);
}

void LibraryPage::RefreshBar() {
  EnableBookButtons(SelectedItem() != nullptr);
  SetLeftKey(Count() > 0);
  UpdateBackCommand();
}

// Both the menu item and the bar button follow the view's command 23. The menu may not exist yet.
void LibraryPage::UpdateBackCommand() {
  AppFrameView* view = controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
  const bool on = view != nullptr && view->IsCommandEnabled(23);
  if (softKeyMenu_ != nullptr) EnableMenuItem(softKeyMenu_, kBackCommand, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  bar_.EnableButton(kBackCommand, on);
}

// A null row empties the Move-to items of any entry and turns the book buttons off.
void LibraryPage::OnSelectionChanged(ListItem* item) {
  const auto* row = static_cast<const LibraryItem*>(item);
  RebuildMoveToItems(row != nullptr ? row->entry() : nullptr);
  EnableBookButtons(row != nullptr);
}

// ---- Maker

namespace {

LibraryPageView* MakeLibraryPage(ApplicationController* controller) { return DeviceNew<LibraryPage>(controller); }

}  // namespace

// The page is made only when the frame calls this maker.
void InstallLibraryPage() { SetLibraryPageMaker(&MakeLibraryPage); }
