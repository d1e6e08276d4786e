// AnnotationsPage: the list of the current book's annotations (bookmarks,
// notes, highlights, links, text modifications and drawings) shown over the
// reading view. A list page of AnnotationItem rows read from the book's side
// file in its order, with a "Filter by" menu of kinds, a status bar (the row
// count and the kind shown), a context menu and its own soft-key bar. From
// it the user goes to an annotation, edits its text, deletes it or returns
// to the book.
//
// The page owns its items in a singly linked list in side-file order; the
// rows hold their addresses, so an item leaves the list only after its row
// has gone, and the rows are filled again from the list at once.
//
// Ids: base 12000 (the list); no sort menu. UI thread only.
#pragma once

#include <cstdint>

#include "app/pages/annotations_page_view.h"
#include "foundation/encoded_string/encoded_string.h"
#include "library/bars/soft_key_bar.h"
#include "library/pages/list_item.h"
#include "library/pages/list_page.h"

class ApplicationController;
class BookParameterFile;
class DocumentView;

class AnnotationItem final : public ListItem {
 public:
  // Key 0: the text with line breaks shown as spaces; other keys empty.
  void GetText(EncodedString* out, int32_t key) const override;
  // By order number (unsigned); 0 without another item.
  int32_t Compare(const ListItem& other, int32_t key, bool ascending) const override;
  int32_t Icon() const override { return icon; }

  int32_t icon = 0;
  EncodedString text;  // UTF-16: the note (or text), then the page suffix
  uint32_t noteUnits = 0;  // the units of `text` before the suffix
  uint32_t kindBit = 0;
  uint32_t record = 0;  // the mark's identifier in the side file
  uint32_t order = 0;   // its place in the side file's order, from 0
  AnnotationItem* next = nullptr;
};

class AnnotationsPage final : public ListPage, public AnnotationsPageView {
 public:
  static constexpr uint32_t kBaseId = 12000;
  static constexpr uint32_t kAllKinds = 63;

  explicit AnnotationsPage(ApplicationController* controller);
  ~AnnotationsPage() override;

  // ---- AnnotationsPageView (what the controller drives).
  bool Create(HWND owner) override;
  void Show(bool show) override;
  bool IsShown() const override { return shown(); }
  void Layout(const RECT& area) override;
  void Fill() override;
  void RefreshBar() override;
  bool OnCommand(uint32_t command) override;
  bool TakeFocus() override;
  HWND Window() const override { return pageWindow(); }

  // ---- ListPage.
  void ApplyFont(const WCHAR* faceName) override;
  void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool OnCommand(uint32_t command, LRESULT* result) override;
  bool CanTakeFocus() const override { return bar_.window() == nullptr || bar_.visible(); }
  void OnItemTap(ListItem* item, bool wasSelected, int32_t x, int32_t y) override;
  void OnItemActivate(ListItem* item) override;
  void OnSelectionChanged(ListItem* item) override;
  void OnEndLabelEdit(NMHDR* header) override;
  // Escape and the Back key return to the book, as Close does.
  bool OnBackKey() override;

  // ---- The page's own operations.
  // The rows of the kinds in the mask, sorted, the selection kept.
  void FillWithMask(uint32_t mask);
  void GoToSelected();
  void ModifySelected();
  void DeleteSelected();

  // ---- State (tests).
  uint32_t mask() const { return mask_; }
  bool ascending() const { return ascending_ != 0; }
  ListStatusBar& statusBar() { return status_; }
  SoftKeyBar& bar() { return bar_; }
  const AnnotationItem* firstItem() const { return first_; }
  // The status bar's left text.
  const WCHAR* statusText() const { return statusText_.CStrOrEmpty(); }
  // The kind bit of an annotation kind of the side file; 0 for others.
  static uint32_t KindBitOf(uint32_t kind);
  // The title string of a mask.
  static uint32_t TitleOfMask(uint32_t mask);

 private:
  void FreeItems();
  void EnableEntries(bool on, bool modify);
  void UpdateStatus();
  void SetLeftKey();
  void BackToBook();
  DocumentView* View() const;
  BookParameterFile* SideFile() const;
  AnnotationItem* Selected() const { return static_cast<AnnotationItem*>(SelectedItem()); }
  void SelectRecord(uint32_t record);

  SoftKeyBar bar_;
  ListStatusBar status_;
  AnnotationItem* first_ = nullptr;
  AnnotationItem* last_ = nullptr;
  uint32_t mask_ = kAllKinds;
  uint8_t ascending_ = 1;
  uint8_t fullScreen_ = 0;
  uint8_t statusBarOn_ = 0;
  ApplicationController* controller_;
  HMENU softKeyMenu_ = nullptr;
  bool created_ = false;
  bool editing_ = false;
  mutable EncodedString statusText_;
};

// Installs the annotations page's maker into the application frame.
void InstallAnnotationsPage();
