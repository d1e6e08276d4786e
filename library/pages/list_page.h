// ListPage: the base of the full-window list screens (the library and the
// annotation list). A child window of the main window (class "FAKE")
// holding, top to bottom, a header toolbar with up to three buttons
// ("Filter by", a title, "Sort by"), a report list view whose rows are
// ListItems, and room for the soft-key bar below. The page turns the
// controls' notifications into virtual calls for the derived page.
//
// Control ids from the base id B: list B, toolbar B + 100, "Sort by"
// B + 101, title B + 102, "Filter by" B + 103.
//
// UI thread only.
#pragma once

#include <cstdint>

#include "library/pages/list_item.h"
#include "platform/gdi/gdi.h"
#include "platform/types/color_ref.h"
#include "platform/types/device_types.h"
#include "platform/types/gdi_handles.h"
#include "platform/types/geometry_types.h"
#include "platform/types/window_handle.h"
#include "platform/windows/window_types.h"

struct NMHDR;

class ListStatusBar;

class ListPage {
 public:
  static constexpr uint32_t kToolbarOffset = 100;
  static constexpr uint32_t kSortButtonOffset = 101;
  static constexpr uint32_t kTitleButtonOffset = 102;
  static constexpr uint32_t kFilterButtonOffset = 103;
  // The even-row tint of older platforms.
  static constexpr COLORREF kEvenRowTint = 0x00FFD7D7;

  ListPage() = default;
  ListPage(const ListPage&) = delete;
  ListPage& operator=(const ListPage&) = delete;
  virtual ~ListPage();

  // Given before Create: the owner, the base control id, the small image
  // list (the page destroys it).
  void SetOwner(HWND owner) { owner_ = owner; }
  void SetBaseId(uint32_t id) { baseId_ = id; }
  void SetImageList(HIMAGELIST images) { images_ = images; }
  bool Create();
  // The header: the page takes both menus (either may be null); each
  // gets the radio mark on its first item, whose text its button shows.
  bool CreateHeader(HMENU filterMenu, HMENU sortMenu);
  // The menu of a tap-and-hold (its first sub-menu opens); the page takes it.
  void SetContextMenu(HMENU menu);

  virtual void ApplyFont(const WCHAR* faceName);
  virtual void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom);
  virtual bool OnNotify(uint32_t controlId, NMHDR* header, LRESULT* result);
  virtual bool OnCommand(uint32_t command, LRESULT* result);
  virtual void Show(bool show);
  virtual bool CanTakeFocus() const { return true; }
  virtual void OnItemTap(ListItem* item, bool wasSelected, int32_t x, int32_t y);
  virtual void OnItemContext(ListItem* item) { (void)item; }
  virtual void OnItemActivate(ListItem* item) { (void)item; }
  virtual void OnSelectionChanged(ListItem* item) { (void)item; }
  virtual void OnEndLabelEdit(NMHDR* header) { (void)header; }
  // Escape or the Back key (Backspace) pressed in the list: a page shown
  // over another screen goes back to it; true when the page did.
  virtual bool OnBackKey() { return false; }
  // Around a sort of the rows by `key`: a page may ready its items to be
  // compared many times, and let that go once the rows are in order.
  virtual void BeforeSort(int32_t key) { (void)key; }
  virtual void AfterSort() {}

  // ---- Rows.
  bool AddItem(ListItem* item);
  void DeleteAll();
  void DeleteItem(int32_t index);
  int32_t Count() const;
  ListItem* SelectedItem() const;
  int32_t SelectedIndex() const;
  ListItem* ItemAt(int32_t index) const;
  int32_t IndexOf(const ListItem* item) const;
  bool ItemRect(int32_t index, RECT* out) const;
  bool SubItemRect(int32_t index, int32_t column, RECT* out) const;
  void RedrawItem(int32_t index);
  bool SelectIndex(int32_t index);
  bool SelectItem(const ListItem* item);
  // Moves the radio mark and the button text to the command's item of the
  // filter or sort menu; id 0 clears the marks. True when found.
  bool SelectMenuCommand(uint32_t command);
  void SetDetailColumn(int32_t key);
  void Sort(int32_t key, bool ascending);
  void SetRedraw(bool on, bool repaint);
  void FocusIfShown();

  HWND pageWindow() const { return page_; }
  HWND listWindow() const { return list_; }
  HWND toolbarWindow() const { return toolbar_; }
  HWND owner() const { return owner_; }
  HMENU filterMenu() const { return filterMenu_; }
  HMENU sortMenu() const { return sortMenu_; }
  HMENU contextMenu() const { return contextMenu_; }
  uint32_t baseId() const { return baseId_; }
  int32_t detailColumn() const { return detailColumn_; }
  bool shown() const { return shown_; }
  HFONT normalFont() const { return normalFont_; }
  // The title button's text.
  void SetTitleText(const WCHAR* text);
  // The text shown on a header button (tests and the derived pages).
  bool ButtonText(uint32_t buttonId, WCHAR* out, int32_t capacity) const;
  // Lays the page out again over the owner's client area.
  void LayoutToOwner();

 protected:
  // Lays the page out with its status bar along the bottom, above the menu
  // bar's room, and the list above the status bar; a hidden or switched-off
  // status bar leaves the list the whole rectangle.
  void LayoutAboveStatusBar(ListStatusBar* status, bool on, int32_t left, int32_t top, int32_t right,
                            int32_t bottom);
  // Lays the page out again in the rectangle of its last layout, if it had
  // one: a new font moves the header and the status bar back to their
  // parent's edges (and may change their heights).
  void LayOutAgain();
  // Runs the drop-down of the filter or sort button (its menu below the
  // header, the button reading "Filter by" or "Sort by" meanwhile).
  void RunDropDown(uint32_t buttonId);
  int32_t MenuItemCount(HMENU menu) const;
  // Asks the question of string `questionId` under "Confirm deletion ..."
  // with OK and Cancel, Cancel the default button, so that Enter never
  // deletes; true on OK.
  bool ConfirmDeletion(uint32_t questionId) const;

 private:
  static LRESULT PageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT HeaderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Tab and Shift+Tab go round the list and the header's drop-down
  // buttons; from the list `backward` enters the header at its last
  // button. True when the key was taken.
  bool TabFromList(bool backward);
  bool TabFromHeader(bool backward);
  void DrawEmptyText();
  void SetButtonText(uint32_t buttonId, const WCHAR* text);
  // Fits the header's buttons into the page's width: the filter button is
  // narrowed when its text would push the others out of sight, and the
  // title button takes the width the others leave.
  void WidenTitleButton();
  void FitFilterButton(int32_t pageWidth);
  // The widths of the header's buttons but the title, summed; the one at
  // index `apart` (-1: none) is left out of the sum and given in *apartWidth.
  int32_t WidthBesideTitle(int32_t apart, int32_t* apartWidth) const;
  // A header button's width (TBIF_SIZE); 0 lets the toolbar measure it.
  void SetHeaderButtonWidth(uint32_t id, int32_t width);
  // The width the longest text of the detail column needs, its padding
  // included (0 without rows).
  int32_t WidestDetailText() const;
  bool MarkInMenu(HMENU menu, uint32_t buttonId, uint32_t command);
  LRESULT ListCustomDraw(NMHDR* header);

  HWND owner_ = nullptr;
  HWND list_ = nullptr;
  HMENU filterMenu_ = nullptr;
  HMENU sortMenu_ = nullptr;
  HMENU contextMenu_ = nullptr;
  HWND page_ = nullptr;
  int32_t detailColumn_ = 0;
  bool shown_ = false;
  ListItem* previousSelection_ = nullptr;
  HFONT boldFont_ = nullptr;
  HFONT normalFont_ = nullptr;
  HWND toolbar_ = nullptr;
  HIMAGELIST images_ = nullptr;
  uint32_t baseId_ = 0;
  WNDPROC listProcedure_ = nullptr;
  WNDPROC headerProcedure_ = nullptr;
  bool tintEvenRows_ = false;
  RECT laidArea_{};
  bool laidOut_ = false;
};

// Two texts along the bottom of a list page: the left part takes what the
// right text leaves.
class ListStatusBar {
 public:
  ListStatusBar() = default;
  ListStatusBar(const ListStatusBar&) = delete;
  ListStatusBar& operator=(const ListStatusBar&) = delete;
  ~ListStatusBar();

  bool Create(HWND parent);
  void SetLeftText(const WCHAR* text);
  void SetRightText(const WCHAR* text);
  void Show(bool show);
  // 0 when hidden.
  int32_t Height() const;
  void Move(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetFont(HFONT font);
  HWND window() const { return window_; }
  bool visible() const { return visible_; }

 private:
  void Arrange();

  static constexpr uint32_t kTextCapacity = 256;
  HWND window_ = nullptr;
  WCHAR left_[kTextCapacity + 1] = {};
  WCHAR right_[kTextCapacity + 1] = {};
  bool visible_ = false;
};
