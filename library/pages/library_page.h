// LibraryPage: the library screen ("oeb:library"). A list page of the
// catalogue's books, one LibraryItem row each, with a "Filter by" menu
// (categories, storage locations, reading lists), a "Sort by" menu whose
// key the detail column shows, a context menu, a status bar (row count and
// total size) and the library's soft-key menu with the bookstores. From it
// the user opens, deletes, beams, moves, rates and inspects books.
//
// The rows hold the addresses of the items, which the page keeps in a
// segmented array (items never move while it grows); every change of the
// item list refills the rows. The selection is remembered by the book's
// entry, never by the item's address.
//
// Ids (base B = 10000): list B; "Move to" items B + 30 + i and storage
// locations B + 50 + i (at most 20 locations); reading lists 20000 + i
// (at most 10,000); bookstores 30000 + i (at most 1,000); recent
// documents 7000 + i.
//
// The controller, which follows the catalogue's storage changes, has the
// page make its rows again (RebuildItems) while it is shown.
//
// The soft-key menu also lists the loader's recent documents (7000 + i)
// and Back (40089, greyed unless the view can go back), both brought up to
// date whenever the page shows. The status bar's flag is the
// show-caption-bar preference; with the full-screen preference on, the
// page shows in full screen and gives back the screen it found.
//
// UI thread only.
#pragma once

#include <cstdint>

#include "app/pages/library_page_view.h"
#include "browser/loader/library_catalogue.h"
#include "foundation/containers/segmented_array_typed.h"
#include "library/bars/soft_key_bar.h"
#include "library/pages/library_item.h"
#include "library/pages/list_page.h"
#include "platform/controls/list_view.h"

class ApplicationController;
class BookCatalogue;
class BookEntry;

class LibraryPage final : public ListPage, public LibraryPageView {
 public:
  static constexpr uint32_t kBaseId = 10000;
  static constexpr uint32_t kMoveToFirst = kBaseId + 30;
  static constexpr uint32_t kLocationFirst = kBaseId + 50;
  static constexpr uint32_t kMaxLocations = 20;
  static constexpr uint32_t kReadingListFirst = 20000;
  static constexpr uint32_t kMaxReadingLists = 10000;
  static constexpr uint32_t kBookstoreFirst = 30000;
  static constexpr uint32_t kMaxBookstores = 1000;
  static constexpr uint32_t kRecentFirst = 7000;
  static constexpr uint32_t kMaxRecent = 1000;
  static constexpr uint32_t kBackCommand = 40089;
  static constexpr int32_t kFilterNone = -1;
  static constexpr int32_t kFilterUnfiled = -2;

  struct Bookstore {
    EncodedString name;
    EncodedString address;
  };

  explicit LibraryPage(ApplicationController* controller);
  ~LibraryPage() override;

  // ---- LibraryPageView (what the controller drives).
  bool Create(HWND owner) override;
  void Show(bool show) override;
  bool IsShown() const override { return shown(); }
  void Layout(const RECT& area) override;
  void RebuildItems() override;
  void RefreshBar() override;
  bool OnCommand(uint32_t command) override;
  bool TakeFocus() override;
  bool SelectBook(const EncodedString& path) override;
  HWND Window() const override { return pageWindow(); }

  // ---- ListPage.
  void ApplyFont(const WCHAR* faceName) override;
  void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool OnNotify(uint32_t controlId, NMHDR* header, LRESULT* result) override;
  bool OnCommand(uint32_t command, LRESULT* result) override;
  bool CanTakeFocus() const override { return shown() && (bar_.window() == nullptr || bar_.visible()); }
  void OnItemTap(ListItem* item, bool wasSelected, int32_t x, int32_t y) override;
  void OnItemActivate(ListItem* item) override;
  void OnSelectionChanged(ListItem* item) override;
  void BeforeSort(int32_t key) override;
  void AfterSort() override;

  // ---- The page's own operations.
  // The catalogue, its unscanned locations scanned; null without one.
  LibraryCatalogue* Catalogue();
  void Fill(uint32_t categoryMask);
  // RebuildItems, the list filled only when asked (the first showing fills
  // it once the saved position is restored).
  void RebuildItemsAndFill(bool fill);
  // Restores the saved position (filter, sort key and direction).
  void Refresh();
  bool ShowProperties(const LibraryItem& item);
  bool ShowPropertiesOfPath(const EncodedString& path);
  // Re-reads "bookstores.txt" into the bookstore list and sub-menu.
  void LoadBookstores();
  // The options sheet's switches (they work while the page is hidden too):
  // a file type on or off, the caption bar on or off (stored in the
  // preferences).
  void SwitchFileType(uint32_t type) { ToggleFileType(type); }
  void ToggleCaptionBar();
  bool captionBarOn() const { return statusBarOn_; }

  // ---- State (tests and the controller).
  uint32_t categoryMask() const { return categoryMask_; }
  uint32_t fileTypeMask() const { return fileTypes_; }
  int32_t sortKey() const { return sortKey_; }
  bool ascending() const { return ascending_; }
  int32_t readingListFilter() const { return readingListFilter_; }
  int32_t locationFilter() const { return locationFilter_; }
  double totalSize() const { return totalSize_; }
  uint32_t bookstoreCount() const { return bookstores_.Count(); }
  const Bookstore* BookstoreAt(uint32_t index) const {
    return index < bookstores_.Count() ? bookstores_.At(index) : nullptr;
  }
  // The soft-key menu (its first item the bookstore sub-menu): the bar's,
  // or the page's own when the platform made no bar.
  HMENU softKeyMenu() const { return softKeyMenu_; }
  SoftKeyBar& bar() { return bar_; }
  HMENU bookstoreMenu() const;
  // The left soft key's text: "Read" with rows, "Exit" without.
  const WCHAR* leftKeyText() const { return leftKey_.CStrOrEmpty(); }
  bool bookButtonsEnabled() const { return bookButtons_; }
  // The recent-document items in the soft-key menu, and whether the page
  // itself put the main window in full screen while it shows.
  uint32_t recentItemCount() const { return recentInMenu_; }
  bool enteredFullScreen() const { return enteredFullScreen_; }
  ListStatusBar& statusBar() { return status_; }
  // The entry of the selected row, or null.
  BookEntry* SelectedEntry() const;

 private:
  void BuildMenus();
  void FillBookstoreMenu();
  void RebuildLocationItems();
  void RebuildReadingListItems();
  void RebuildMoveToItems(const BookEntry* entry);
  // The loader's recent locations as items 7000 + i of the soft-key menu.
  void RebuildRecentItems();
  // 40089 enabled exactly when the document view can go back (23).
  void UpdateBackCommand();
  // Full screen while the page shows, when the preference asks for it.
  void FollowFullScreen(bool show);
  void UpdateStatus();
  void SetLeftKey(bool haveRows);
  void EnableBookButtons(bool on);
  bool ShowsItem(const LibraryItem& item) const;
  // The wait cursor for the lifetime of the object (scans, rebuilds,
  // deletes and moves); the previous cursor comes back after.
  class WaitCursor {
   public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

   private:
    HCURSOR previous_;
  };
  void SelectEntry(const BookEntry* entry);
  void OpenSelected();
  void DeleteSelected();
  void MoveSelected(uint32_t location);
  void BeamSelected();
  void ChooseSortKey(int32_t key);
  void ChooseFilter(uint32_t mask, uint32_t command);
  void ToggleFileType(uint32_t type);
  void SavePosition();
  bool RunPageCommand(uint32_t command);
  void DrawStars(NMLVCUSTOMDRAW* draw);
  bool ReadingListName(int32_t index, SharedWideString* name) const;
  // The filter on the reading list at `index` of the catalogue, kept by its
  // name too (see readingListName_).
  void FilterByReadingList(int32_t index);
  // Whether the reading list at `index` has exactly the filter's name.
  bool SameReadingListName(int32_t index) const;
  // Where the filter's reading list stands after the reading-list items
  // were made again (`listsBefore` were in the menu before): the place of
  // its name, or its old place when it was renamed there; -1 when it is
  // gone.
  int32_t ReadingListPlace(uint32_t listsBefore) const;
  BookCatalogue* Books() const;
  void ApplyPreferencesFont();

  ApplicationController* controller_;
  ListStatusBar status_;
  SoftKeyBar bar_;
  HMENU softKeyMenu_ = nullptr;
  bool ownsSoftKeyMenu_ = false;
  SegmentedTypedArray<Bookstore> bookstores_;
  uint32_t categoryMask_ = 15;
  double totalSize_ = 0;
  HICON star_ = nullptr;
  int32_t iconSize_ = 16;
  uint32_t fileTypes_ = 15;
  bool statusBarOn_ = false;
  bool fullScreen_ = false;
  bool enteredFullScreen_ = false;
  uint32_t recentInMenu_ = 0;
  int32_t readingListFilter_ = kFilterNone;
  // The name of the reading list the filter is on. The index above is the
  // list's place in the catalogue, which moves when an earlier list is
  // deleted or merged: the rows are chosen by this name, and the index is
  // found again from it whenever the reading-list items are rebuilt.
  SharedWideString readingListName_;
  int32_t locationFilter_ = kFilterNone;
  uint32_t readingListsInMenu_ = 0;
  uint32_t locationsInMenu_ = 0;
  int32_t sortKey_ = -1;
  bool ascending_ = true;
  SegmentedTypedArray<LibraryItem> items_;
  mutable EncodedString leftKey_;
  bool bookButtons_ = false;
  bool created_ = false;
};

// Installs the library page's maker into the application frame.
void InstallLibraryPage();
