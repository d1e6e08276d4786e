// The library page's commands, taps, stars and saved position: opening,
// deleting, moving, beaming, rating, filters and sort keys (see
// library_page.h).
#include "app/commands/menu_item_ids.h"
#include "app/controller/application_controller.h"
#include "app/frame/document_frame_view.h"
#include "app/preferences/preferences.h"
#include "browser/loader/book_entry.h"
#include "foundation/language/string_ids.h"
#include "library/bars/soft_key_ids.h"
#include "library/catalogue/book_catalogue.h"
#include "library/pages/library_page.h"
#include "library/pages/library_screens.h"
#include "platform/controls/list_view.h"
#include "platform/controls/notifications.h"
#include "platform/gdi/gdi.h"
#include "platform/menus/menus.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// An internal command id that the page posts to its own window, so that a library rescan runs
// later from the message queue and not inside the handler of the menu command that asked for it.
constexpr uint32_t kCommandUpdateLibrary = 32769;
constexpr uint32_t kBoxError = 2;

// Sort code (saved) → key and command.
struct SortRow {
  int32_t key;
  MenuItemId command;
};
// A row's index in this table is the sort code saved in the preferences, and its key is what Sort
// takes. The order differs between the two: code 1 is author (key 2) and code 2 is size (key 1).
constexpr SortRow kSortCodes[] = {
    {0, MenuItemId::kSortByName},         {2, MenuItemId::kSortByAuthor},    {1, MenuItemId::kSortBySize},
    {3, MenuItemId::kSortByPurchaseDate}, {4, MenuItemId::kSortByLastRead}, {5, MenuItemId::kSortByRating}};

// Searches the six rows linearly for the key. A key found in no row saves as code 0 (name). For
// example, key 1 (size) returns code 2.
uint32_t SortCodeOfKey(int32_t key) {
  for (uint32_t code = 0; code < 6; ++code)
    if (kSortCodes[code].key == key) return code;
  return 0;
}

// Category filters: command → mask and saved kind.
struct FilterRow {
  MenuItemId command;
  uint32_t mask;
  uint32_t kind;
};
// Refresh reads a saved kind of 1 to 4 straight as an index into this table, so each row's index
// must equal its kind. Mask 15 is 1|2|4|8, which covers every category.
constexpr FilterRow kFilters[] = {{MenuItemId::kFilterAll, 15, 0},
                                  {MenuItemId::kFilterBooks, 1, 1},
                                  {MenuItemId::kFilterNews, 2, 2},
                                  {MenuItemId::kFilterDocs, 4, 3},
                                  {MenuItemId::kFilterAudio, 8, 4}};

// Null when there is no controller, or when its document view is not a DocumentFrameView.
DocumentView* BrowserViewOf(ApplicationController* controller) {
  auto* frame = controller != nullptr ? dynamic_cast<DocumentFrameView*>(controller->GetDocumentView()) : nullptr;
  return frame != nullptr ? &frame->documentView() : nullptr;
}

// Lower-cases only the ASCII letters A to Z, so any other letter still compares by its exact case.
WCHAR FoldCommandAscii(WCHAR unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<WCHAR>(unit + 32) : unit; }

bool SameFolded(const SharedWideString& a, const SharedWideString& b) {
  if (a.length != b.length) return false;
  for (uint32_t i = 0; i < a.length; ++i)
    if (FoldCommandAscii(a.Chars()[i]) != FoldCommandAscii(b.Chars()[i])) return false;
  return true;
}

bool SameExactly(const SharedWideString& a, const SharedWideString& b) {
  if (a.length != b.length) return false;
  for (uint32_t i = 0; i < a.length; ++i)
    if (a.Chars()[i] != b.Chars()[i]) return false;
  return true;
}

}  // namespace

// For callers that have no result slot: the result is kept in a local and dropped.
bool LibraryPage::OnCommand(uint32_t command) {
  if (!shown()) return false;
  LRESULT result = 0;
  return OnCommand(command, &result);
}

// Dispatch order: the list page first, then the page's fixed commands, then the dynamic id ranges.
// Each range test checks the lower bound before it subtracts, so an id below the range cannot wrap
// around to a small index.
bool LibraryPage::OnCommand(uint32_t command, LRESULT* result) {
  if (!shown()) return false;
  // The list page moves the radio marks (and runs the drop-downs) first;
  // editing the reading lists marks nothing.
  if (command != ToUint(MenuItemId::kEditReadingLists) && ListPage::OnCommand(command, result)) return true;
  if (RunPageCommand(command)) return true;
  if (command >= kBookstoreFirst && command - kBookstoreFirst < bookstores_.Count()) {
    if (controller_ != nullptr) {
      controller_->OpenUrlInBrowser(bookstores_.At(command - kBookstoreFirst)->address.CStrOrEmpty());
    }
    return true;
  }
  // A reading-list filter replaces any location filter and shows all four categories.
  if (command >= kReadingListFirst && command - kReadingListFirst < readingListsInMenu_) {
    FilterByReadingList(static_cast<int32_t>(command - kReadingListFirst));
    locationFilter_ = kFilterNone;
    Fill(15);
    SavePosition();
    return true;
  }
  if (command >= kLocationFirst && command - kLocationFirst < locationsInMenu_) {
    locationFilter_ = static_cast<int32_t>(command - kLocationFirst);
    readingListFilter_ = kFilterNone;
    Fill(15);
    SavePosition();
    return true;
  }
  // The bound here is kMaxLocations, not the catalogue's current count. MoveSelected rejects an
  // index past the catalogue's location count.
  if (command >= kMoveToFirst && command - kMoveToFirst < kMaxLocations) {
    MoveSelected(command - kMoveToFirst);
    return true;
  }
  if (command >= kRecentFirst && command - kRecentFirst < recentInMenu_) {
    AppFrameView* view = controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
    // The loader's list may have changed since the menu was made: the
    // view checks the index again.
    if (view != nullptr) view->OpenRecentLocation(command - kRecentFirst);
    return true;
  }
  return false;
}

// The filter commands clear both the reading-list filter and the location filter before they
// refill. The sort commands go through ChooseSortKey, so choosing the current key again reverses
// the order.
bool LibraryPage::RunPageCommand(uint32_t command) {
  for (const FilterRow& row : kFilters) {
    if (ToUint(row.command) != command) continue;
    readingListFilter_ = kFilterNone;
    locationFilter_ = kFilterNone;
    Fill(row.mask);
    SavePosition();
    return true;
  }
  for (const SortRow& row : kSortCodes) {
    if (ToUint(row.command) == command) {
      ChooseSortKey(row.key);
      return true;
    }
  }
  switch (command) {
    // With an empty list, the left key exits the program; otherwise it opens the selected book.
    case kSoftKeyLeft:
      if (Count() == 0) {
        if (controller_ != nullptr) controller_->ExecuteCommand(CommandId::kExit, false);
      } else {
        OpenSelected();
      }
      return true;
    case kSoftKeyMenu:
      // The soft-key menu over the bottom of the page, Back as it is now.
      UpdateBackCommand();
      if (softKeyMenu_ != nullptr && owner() != nullptr) {
        RECT area{};
        GetWindowRect(owner(), &area);
        // The menu is anchored at the owner window's bottom-right corner, and its commands go to
        // the page window.
        TrackPopupMenuEx(softKeyMenu_, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, area.right, area.bottom, pageWindow(),
                         nullptr);
      }
      return true;
    case ToUint(MenuItemId::kOpen):
      OpenSelected();
      return true;
    case ToUint(MenuItemId::kDelete):
      DeleteSelected();
      return true;
    case ToUint(MenuItemId::kBeam):
      BeamSelected();
      return true;
    case ToUint(MenuItemId::kProperties): {
      const auto* item = static_cast<const LibraryItem*>(SelectedItem());
      // The sheet works on a copy: a rebuild meanwhile frees the item.
      if (item != nullptr && ShowProperties(LibraryItem(*item))) Fill(categoryMask_);
      return true;
    }
    case ToUint(MenuItemId::kHelp):
      if (controller_ != nullptr) controller_->ExecuteCommand(CommandId::kHelp, false);
      return true;
    case ToUint(MenuItemId::kEbookStore):
      if (controller_ != nullptr) controller_->ExecuteCommand(CommandId::kEbookStore, false);
      return true;
    case ToUint(MenuItemId::kAbout):
      RunLibraryAboutSheet(controller_);
      return true;
    // The rescan runs under a wait cursor. The rows are rebuilt even when there is no catalogue.
    case kCommandUpdateLibrary: {
      LibraryCatalogue* catalogue = controller_ != nullptr ? controller_->catalogue() : nullptr;
      if (catalogue != nullptr) {
        WaitCursor wait;
        catalogue->RescanAllLocations();
      }
      RebuildItems();
      return true;
    }
    case ToUint(MenuItemId::kUpdateLibrary):
      PostMessageW(pageWindow(), WM_COMMAND, kCommandUpdateLibrary, 0);
      return true;
    case ToUint(MenuItemId::kSortAscending):
    case ToUint(MenuItemId::kSortDescending):
      // The key stays as it is; only the direction changes. A negative key sorts by key 0.
      ascending_ = command == ToUint(MenuItemId::kSortAscending);
      Sort(sortKey_ >= 0 ? sortKey_ : 0, ascending_);
      SavePosition();
      return true;
    // Each toggle flips one bit (1, 2, 4 or 8), using the same bits as the category masks.
    case ToUint(MenuItemId::kToggleBooks):
      ToggleFileType(1);
      return true;
    case ToUint(MenuItemId::kToggleNews):
      ToggleFileType(2);
      return true;
    case ToUint(MenuItemId::kToggleDocs):
      ToggleFileType(4);
      return true;
    case ToUint(MenuItemId::kToggleAudio):
      ToggleFileType(8);
      return true;
    case ToUint(MenuItemId::kToggleCaptionBar):
      ToggleCaptionBar();
      return true;
    case ToUint(MenuItemId::kOptions):
      // The controller's road, as from the reading view: the sheet's
      // after-steps (bars, view area, full screen) are the same everywhere.
      if (controller_ != nullptr) controller_->ShowOptions();
      ApplyPreferencesFont();
      return true;
    case ToUint(MenuItemId::kExit):
      if (controller_ != nullptr) controller_->ExecuteCommand(CommandId::kExit, false);
      return true;
    case ToUint(MenuItemId::kOpenEbook):
      if (controller_ != nullptr) controller_->ExecuteCommand(CommandId::kOpenFile, false);
      return true;
    case ToUint(MenuItemId::kBack):
      if (controller_ != nullptr) {
        controller_->ExecuteCommand(CommandId::kBack, false);
        // The title and the bars follow where the way back led. A way back
        // that could not be taken (its book deleted since) left the view on
        // the library: updating them then would hide the library and leave
        // an empty page.
        if (!shown()) controller_->UpdateWindowTitle();
      }
      return true;
    case ToUint(MenuItemId::kMemoryInfo):
      RunMemoryInformationDialog(controller_);
      return true;
    // Unfiled replaces any location filter and shows all categories.
    case ToUint(MenuItemId::kFilterUnfiled):
      readingListFilter_ = kFilterUnfiled;
      locationFilter_ = kFilterNone;
      Fill(15);
      SavePosition();
      return true;
    // Reading lists may have been added, renamed or removed in the dialog. The menu items are
    // rebuilt before the refill so that the filter in force is matched again. This command is kept
    // out of ListPage::OnCommand.
    case ToUint(MenuItemId::kEditReadingLists):
      RunReadingListsDialog(controller_);
      RebuildReadingListItems();
      Fill(categoryMask_);
      return true;
    default:
      return false;
  }
}

// For example, with rating ascending in force, choosing rating again gives rating descending,
// while choosing name gives name ascending.
void LibraryPage::ChooseSortKey(int32_t key) {
  // The key in force again: the other direction.
  if (key == sortKey_) {
    ascending_ = !ascending_;
  } else {
    sortKey_ = key;
    ascending_ = true;
  }
  SetDetailColumn(key);
  Sort(key, ascending_);
  SavePosition();
}

void LibraryPage::ToggleCaptionBar() {
  // The new state is saved to the preferences as 1 or 0. The bar is shown only while the page is
  // shown, and then the page is laid out again.
  statusBarOn_ = !statusBarOn_;
  if (controller_ != nullptr && controller_->preferences() != nullptr) {
    controller_->preferences()->showCaptionBar = statusBarOn_ ? 1 : 0;
  }
  status_.Show(statusBarOn_ && shown());
  LayoutToOwner();
}

void LibraryPage::ToggleFileType(uint32_t type) {
  // XOR flips the one bit, so two toggles restore the set. For example, 15 ^ 1 = 14 drops books.
  fileTypes_ ^= type;
  if (controller_ != nullptr && controller_->preferences() != nullptr) {
    controller_->preferences()->libraryFileTypes = fileTypes_;
  }
  Fill(categoryMask_);
}

// When the book opens, nothing is refilled. When it fails, the entry is probed and the list is
// refilled, so that its row shows it can't be opened.
void LibraryPage::OpenSelected() {
  BookEntry* entry = SelectedEntry();
  AppFrameView* view = controller_ != nullptr ? controller_->GetDocumentView() : nullptr;
  if (entry == nullptr || view == nullptr) return;
  EncodedString path;
  if (!entry->GetPath(&path)) return;
  if (view->OpenAddress(path, nullptr)) return;
  // It did not open: its row shows a book that cannot be opened.
  entry->ProbeOpen();
  Fill(categoryMask_);
  FocusIfShown();
}

void LibraryPage::OnItemActivate(ListItem* item) {
  if (item != nullptr) OpenSelected();
}

// When sorted by rating with the rating column showing, a tap inside the selected row's rating
// cell sets a rating by the star slot it hits, counting from the right. For example, with
// iconSize_ 16 and cell.right 200, x in [184,200) gives 1 and x in [168,184) gives 2. A tap that
// hits no slot falls through to opening.
void LibraryPage::OnItemTap(ListItem* item, bool wasSelected, int32_t x, int32_t y) {
  auto* row = static_cast<LibraryItem*>(item);
  if (row == nullptr || row->entry() == nullptr) return;
  if (sortKey_ == kLibraryKeyRating && detailColumn() == kLibraryKeyRating) {
    const int32_t index = SelectedIndex();
    RECT cell{};
    if (index >= 0 && SubItemRect(index, 1, &cell) && y >= cell.top && y < cell.bottom && x >= cell.left &&
        x < cell.right) {
      for (int32_t n = 1; n <= 5; ++n) {
        const int32_t right = cell.right - (n - 1) * iconSize_;
        if (x < right && x >= right - iconSize_) {
          row->entry()->SetRating(static_cast<uint32_t>(n));
          RedrawItem(index);
          return;
        }
      }
    }
  }
  const Preferences* preferences = controller_ != nullptr ? controller_->preferences() : nullptr;
  // The tap opens the book when the preferences ask for single taps, or when the row was already
  // selected before the tap.
  if ((preferences != nullptr && preferences->singleTapOpensBook != 0) || wasSelected) OnItemActivate(item);
}

void LibraryPage::DeleteSelected() {
  BookEntry* entry = SelectedEntry();
  BookCatalogue* books = Books();
  if (entry == nullptr || books == nullptr || controller_ == nullptr) return;
  if (!ConfirmDeletion(kStringDeleteFileQuestion)) return;
  // The index is kept so that the same place stays selected after the rebuild. For example,
  // deleting index 4 of 5 rows leaves 4 rows, and index 3 is selected.
  const int32_t index = SelectedIndex();
  WaitCursor wait;
  // The rows point at the entry about to go: they go first.
  if (!books->DeleteBook(entry, BrowserViewOf(controller_))) {
    FocusIfShown();
    return;
  }
  RebuildItems();
  const int32_t count = Count();
  if (count > 0) SelectIndex(index < count ? index : count - 1);
}

// Nothing happens if the book is already at the target or the target is past the catalogue's
// locations. The wait cursor covers only the move itself. The list is refilled whether or not the
// move succeeds.
void LibraryPage::MoveSelected(uint32_t location) {
  auto* item = static_cast<LibraryItem*>(SelectedItem());
  BookCatalogue* books = Books();
  if (item == nullptr || item->entry() == nullptr || books == nullptr) return;
  if (item->entry()->LocationIndex() == static_cast<int32_t>(location)) return;
  if (location >= books->LocationCount()) return;
  bool moved = false;
  {
    WaitCursor wait;
    moved = books->MoveBookToLocation(item->entry(), location, nullptr);
  }
  if (moved) {
    item->UpdateIcon();
  } else if (controller_ != nullptr) {
    controller_->ShowMessage(kStringError, kStringMoveFailed, kBoxError);
  }
  Fill(categoryMask_);
}

// Only when beaming is available and the entry yields a path.
void LibraryPage::BeamSelected() {
  BookEntry* entry = SelectedEntry();
  if (entry == nullptr || controller_ == nullptr || !IsBeamAvailable()) return;
  EncodedString path;
  if (entry->GetPath(&path)) controller_->BeamFile(path);
}

// Reading lists are rebuilt and the entry is probed again after the sheet whether or not it was
// confirmed. The return value reports only the confirmation.
bool LibraryPage::ShowProperties(const LibraryItem& item) {
  BookEntry* entry = item.entry();
  if (entry == nullptr) return false;
  const bool confirmed = RunBookPropertiesSheet(controller_, entry);
  RebuildReadingListItems();
  entry->ProbeOpen();
  Fill(categoryMask_);
  FocusIfShown();
  return confirmed;
}

// The path must match case for case, and the first matching row wins. The sheet gets a copy of the
// row, as in the properties command.
bool LibraryPage::ShowPropertiesOfPath(const EncodedString& path) {
  SharedWideString wanted;
  if (!wanted.AssignEncodedString(path)) return false;
  for (uint32_t i = 0; i < items_.Count(); ++i) {
    const LibraryItem* item = items_.At(i);
    if (item->entry() != nullptr && SameExactly(item->entry()->Path(), wanted)) {
      return ShowProperties(LibraryItem(*item));
    }
  }
  return false;
}

// ---- Stars

bool LibraryPage::OnNotify(uint32_t controlId, NMHDR* header, LRESULT* result) {
  // Only the sub-item post-paint stage is handled here; every other custom-draw stage goes to the
  // list page.
  if (header != nullptr && header->hwndFrom == listWindow() && header->code == NM_CUSTOMDRAW) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    if (draw->nmcd.dwDrawStage == CDDS_SUBITEMPOSTPAINT) {
      DrawStars(draw);
      *result = CDRF_DODEFAULT;
      return true;
    }
  }
  return ListPage::OnNotify(controlId, header, result);
}

// Draws only in column 1 while sorted by rating. The item comes from the row's lParam, or else
// from its index. The rating is clamped to kMaxRating. Star n (from 0) sits at right -
// (n+1)*iconSize_, so the stars fill from the right edge, matching the tap test.
void LibraryPage::DrawStars(NMLVCUSTOMDRAW* draw) {
  if (draw->iSubItem != 1 || sortKey_ != kLibraryKeyRating) return;
  const auto* item = reinterpret_cast<const LibraryItem*>(draw->nmcd.lItemlParam);
  if (item == nullptr || item->entry() == nullptr) {
    item = static_cast<const LibraryItem*>(ItemAt(static_cast<int32_t>(draw->nmcd.dwItemSpec)));
  }
  if (item == nullptr || item->entry() == nullptr) return;
  uint32_t rating = item->entry()->Rating();
  if (rating > BookEntry::kMaxRating) rating = BookEntry::kMaxRating;
  RECT cell{};
  if (!SubItemRect(static_cast<int32_t>(draw->nmcd.dwItemSpec), 1, &cell)) cell = draw->nmcd.rc;
  // Centers the icon vertically. For example, a cell from 0 to 24 with iconSize_ 16 gives top 4.
  const int32_t top = cell.top + ((cell.bottom - cell.top) - iconSize_) / 2;
  // The fallback brush is made only when there is no star icon; it is shared by every star in this
  // call and deleted at the end.
  HBRUSH brush = star_ == nullptr ? CreateSolidBrush(0x0000A0FF) : nullptr;
  for (uint32_t n = 0; n < rating; ++n) {
    const int32_t left = cell.right - static_cast<int32_t>(n + 1) * iconSize_;
    if (star_ != nullptr) {
      DrawIconEx(draw->nmcd.hdc, left, top, star_, iconSize_, iconSize_, 0, nullptr, DI_NORMAL);
      continue;
    }
    // Without the star icon: a plain five-pointed star.
    const int32_t s = iconSize_;
    // The points alternate between an outer tip and an inner corner, starting at the top tip,
    // which gives five tips.
    const POINT points[10] = {{left + s / 2, top},          {left + 5 * s / 8, top + 3 * s / 8},
                              {left + s - 1, top + 3 * s / 8}, {left + 11 * s / 16, top + 5 * s / 8},
                              {left + 13 * s / 16, top + s - 1}, {left + s / 2, top + 3 * s / 4},
                              {left + 3 * s / 16, top + s - 1}, {left + 5 * s / 16, top + 5 * s / 8},
                              {left, top + 3 * s / 8},         {left + 3 * s / 8, top + 3 * s / 8}};
    // The brush is selected for each polygon and the previous object is put back each time, so the
    // control's DC is left as it was found.
    HGDIOBJ old = SelectObject(draw->nmcd.hdc, brush);
    Polygon(draw->nmcd.hdc, points, 10);
    SelectObject(draw->nmcd.hdc, old);
  }
  if (brush != nullptr) DeleteObject(brush);
}

// ---- Saved position

void LibraryPage::SavePosition() {
  // Nothing is saved without preferences or while no sort key is set. The kind takes the first
  // case that applies: a location (5, saved with its path), a named reading list (6, saved with
  // its name), Unfiled (7), or else the category kind whose mask equals categoryMask_. A mask
  // matching no row saves kind 0. The sort is saved as its code, not its key.
  Preferences* preferences = controller_ != nullptr ? controller_->preferences() : nullptr;
  if (preferences == nullptr || sortKey_ < 0) return;
  uint32_t kind = 0;
  SharedWideString name;
  LibraryCatalogue* catalogue = controller_->catalogue();
  if (locationFilter_ >= 0 && catalogue != nullptr &&
      catalogue->LocationAt(static_cast<uint32_t>(locationFilter_)) != nullptr) {
    kind = 5;
    name = catalogue->LocationAt(static_cast<uint32_t>(locationFilter_))->path;
  } else if (readingListFilter_ >= 0 && !readingListName_.IsEmpty()) {
    kind = 6;
    name = readingListName_;
  } else if (readingListFilter_ == kFilterUnfiled) {
    kind = 7;
  } else {
    for (const FilterRow& row : kFilters)
      if (row.mask == categoryMask_) kind = row.kind;
  }
  // A terminated copy of the name is freed after the call; an empty name passes an empty string.
  WCHAR* text = name.IsEmpty() ? nullptr : name.Duplicate(true);
  preferences->SetLastPosition(kind, static_cast<int32_t>(SortCodeOfKey(sortKey_)), ascending_,
                               text != nullptr ? text : u"");
  DeviceFree(text);
}

// Reverses SavePosition: it sets the sort key, direction and filter from the saved position, marks
// their menu items, and refills. A kind that is unknown, or whose location or list is no longer
// found, falls back to All with mask 15. For example, a saved kind 3 gives mask 4 and the
// documents filter.
void LibraryPage::Refresh() {
  const Preferences* preferences = controller_ != nullptr ? controller_->preferences() : nullptr;
  uint32_t kind = 0;
  int32_t code = 0;
  bool forward = true;
  SharedWideString name;
  if (preferences != nullptr) preferences->GetLastPosition(&kind, &code, &forward, &name);
  // A saved code outside 0 to 5 falls back to sorting by name.
  if (code < 0 || code > 5) code = 0;
  sortKey_ = kSortCodes[code].key;
  ascending_ = forward;
  SelectMenuCommand(ToUint(kSortCodes[code].command));
  readingListFilter_ = kFilterNone;
  locationFilter_ = kFilterNone;
  uint32_t mask = 15;
  uint32_t mark = ToUint(MenuItemId::kFilterAll);
  if (kind >= 1 && kind <= 4) {
    mask = kFilters[kind].mask;
    mark = ToUint(kFilters[kind].command);
  } else if (kind == 5) {
    LibraryCatalogue* catalogue = controller_->catalogue();
    const uint32_t count = catalogue != nullptr ? catalogue->LocationCount() : 0;
    for (uint32_t i = 0; i < count && i < kMaxLocations; ++i) {
      const StorageLocation* location = catalogue->LocationAt(i);
      // Locations are matched by path, ignoring ASCII letter case, and only among the first
      // kMaxLocations, the ones that have menu items.
      if (location != nullptr && SameFolded(location->path, name)) {
        locationFilter_ = static_cast<int32_t>(i);
        mark = kLocationFirst + i;
        break;
      }
    }
  } else if (kind == 6) {
    // The exactly equal name first; then one equal but for letter case.
    for (int pass = 0; pass < 2 && readingListFilter_ < 0; ++pass) {
      for (uint32_t i = 0; i < readingListsInMenu_; ++i) {
        SharedWideString list;
        // The search stops at the first list whose name can't be read.
        if (!ReadingListName(static_cast<int32_t>(i), &list)) break;
        if (pass == 0 ? SameExactly(list, name) : SameFolded(list, name)) {
          FilterByReadingList(static_cast<int32_t>(i));
          mark = kReadingListFirst + i;
          break;
        }
      }
    }
  } else if (kind == 7) {
    readingListFilter_ = kFilterUnfiled;
    mark = ToUint(MenuItemId::kFilterUnfiled);
  }
  SelectMenuCommand(mark);
  // The detail column follows the restored key before the refill, so the rows are filled with the
  // matching column.
  SetDetailColumn(sortKey_);
  Fill(mask);
}
