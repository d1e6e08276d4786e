// The list view both reading-list screens make in place of a placeholder
// static of their dialog: report view without a header, one column as wide
// as the list, the reading-list icon on every row, and, when it has no
// rows, "There is no reading list" drawn in the middle. Rows hold the
// lists' names exactly as typed (any length, blanks kept); a row's
// parameter marks a list just made and not yet named.
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"
#include "platform/gdi/gdi.h"
#include "platform/types/window_handle.h"

// A row's parameter: made by New and not yet named.
constexpr LPARAM kNewReadingListRow = 1;

class ReadingListView {
 public:
  ReadingListView() = default;
  ~ReadingListView() { Destroy(); }
  ReadingListView(const ReadingListView&) = delete;
  ReadingListView& operator=(const ReadingListView&) = delete;

  // Made over the placeholder control (hidden) with the style and the
  // extended style (its top bits adjusted below platform 4.20); false when
  // the list could not be made, the screen then having none.
  bool Create(HWND dialog, int placeholderId, int listId, DWORD style, DWORD extendedStyle);
  void Destroy();

  int32_t RowCount() const;
  // The whole text of the row; false beyond the rows.
  bool RowText(int32_t row, SharedWideString* out) const;
  bool HasRow(const SharedWideString& text) const;
  // Inserts at `index`; the row's index or -1. `check` 0 leaves the state
  // image alone, 1 unchecked, 2 checked.
  int32_t InsertRow(int32_t index, const SharedWideString& text, LPARAM parameter, int check);
  void SetRowText(int32_t row, const SharedWideString& text);
  LPARAM RowParameter(int32_t row) const;
  void SetRowParameter(int32_t row, LPARAM parameter);
  bool IsChecked(int32_t row) const;
  void DeleteRow(int32_t row);
  // Selected and focused (and scrolled into view).
  void SelectRow(int32_t row);
  int32_t SelectedRow() const;
  int32_t FocusedRow() const;
  // "My Reading list", else that name followed by 1, 2, ... : the first
  // that no row has exactly.
  bool FreeName(SharedWideString* out) const;
  void AllowLabelEditing(bool on);
  // Starts editing the row's label.
  void EditLabel(int32_t row);
  // The edit control of a label being edited (null when none).
  HWND LabelEditor() const;
  // A label still being edited ends as Return ends it, with what was
  // typed (its owner hears of it as of any edit's end). The screens call
  // it on OK before they read or destroy the list: the list's destruction
  // would cancel the edit and lose the name.
  void FinishLabelEdit();
  // Moves the list and fits its column.
  void Place(int32_t left, int32_t top, int32_t right, int32_t bottom);

  HWND window() const { return list_; }

 private:
  HWND list_ = nullptr;
  HIMAGELIST images_ = nullptr;
};

// Exact comparison (letter case and blanks count).
bool SameText(const SharedWideString& a, const SharedWideString& b);
