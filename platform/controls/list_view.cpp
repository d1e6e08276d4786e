// The list view: columns, rows, states with their notifications, sorting,
// finding, geometry and the messages that reach them.
#include "platform/controls/list_view_state.h"

#include <algorithm>

#include "platform/controls/gesture.h"

namespace devcontrols {

// The height is the larger of the font's line plus Scaled(2), the small icon's height plus one,
// and a scaled 13-pixel check box plus two. For example, with a 14-pixel line, Scaled leaving
// values unchanged and 16-pixel icons, this gives max(16, 17) = 17.
int RowHeight(const ListViewState& s) {
  int height = LineHeight(FontOf(s)) + Scaled(2);
  int iconW = 0, iconH = 0;
  if (s.smallImages && ImageList_GetIconSize(s.smallImages, &iconW, &iconH)) height = std::max(height, iconH + 1);
  if (s.extendedStyle & LVS_EX_CHECKBOXES) height = std::max(height, Scaled(13) + 2);
  return height;
}

int HeaderHeight(HWND window, const ListViewState& s) {
  // A header band is reserved only when the style allows headers and at least one column exists.
  // Otherwise rows start at the client top.
  if ((StyleOf(window) & LVS_NOCOLUMNHEADER) || s.columns.empty()) return 0;
  return LineHeight(FontOf(s)) + Scaled(4);
}

int RowsPerPage(HWND window, const ListViewState& s) {
  RECT client;
  GetClientRect(window, &client);
  // For example, a client 200 pixels high with an 18-pixel header and 17-pixel rows gives (200 -
  // 18) / 17 = 10 whole rows. A partly shown row at the bottom is not counted.
  int rows = (client.bottom - HeaderHeight(window, s)) / RowHeight(s);
  // The result is never below one, so paging, scrolling and the top clamp in SetTop always move by
  // at least a row, even in a client smaller than a row.
  return std::max(rows, 1);
}

// The list shows its scroll bar by itself once its rows pass what it can
// show, whether or not its creator asked for WS_VSCROLL (a dialog's list
// from a template rarely does); only LVS_NOSCROLL keeps it off.
bool ScrollBarShown(HWND window, const ListViewState& s) {
  return !(StyleOf(window) & LVS_NOSCROLL) && static_cast<int>(s.rows.size()) > RowsPerPage(window, s);
}

RECT RowsArea(HWND window, const ListViewState& s) {
  RECT client;
  GetClientRect(window, &client);
  // Rows are laid out below the header band.
  client.top = HeaderHeight(window, s);
  // When the bar is shown it takes its strip off the right edge, so row rects, hit tests and the
  // label editor stay clear of it.
  if (ScrollBarShown(window, s)) client.right = VerticalStrip(client).left;
  return client;
}

// This sums the widths of the columns before column. A column index past the end gives the total
// width of all columns, which RowRect uses as the full row width.
int ColumnLeft(const ListViewState& s, int column) {
  int left = 0;
  for (int c = 0; c < column && c < static_cast<int>(s.columns.size()); ++c) left += s.columns[static_cast<size_t>(c)].width;
  return left;
}

int IconWidth(const ListViewState& s) {
  int w = 0, h = 0;
  if (s.smallImages && ImageList_GetIconSize(s.smallImages, &w, &h)) return w + Scaled(2);
  return 0;
}

int CheckWidth(const ListViewState& s) { return (s.extendedStyle & LVS_EX_CHECKBOXES) ? Scaled(13) + Scaled(4) : 0; }

bool ValidRow(const ListViewState& s, int row) { return row >= 0 && row < static_cast<int>(s.rows.size()); }

bool RowRect(HWND window, const ListViewState& s, int row, int part, RECT* out) {
  if (!ValidRow(s, row) || out == nullptr) return false;
  // Row rects are computed from the scroll position. A row above s.top gets a y above the rows
  // area, and a row below the page gets a y past the client bottom, so callers must not assume the
  // rect is visible.
  RECT area = RowsArea(window, s);
  int height = RowHeight(s);
  // For example, with the area top at 18, s.top 5, row 7 and 17-pixel rows, y = 18 + 2 * 17 = 52.
  int y = area.top + (row - s.top) * height;
  // A full row spans at least the visible rows area, even when the columns together are narrower.
  // It spans the total column width when that is wider.
  int width = std::max(ColumnLeft(s, static_cast<int>(s.columns.size())), static_cast<int>(area.right));
  // The label and, without full-row select, the selection end at the first column's right edge.
  // With no columns they run the whole row width.
  int firstRight = s.columns.empty() ? width : s.columns[0].width;
  // The state-image check box sits at the left edge, so the icon and label start after its width,
  // which is zero without LVS_EX_CHECKBOXES.
  int iconLeft = CheckWidth(s);
  switch (part) {
    case LVIR_ICON: *out = RECT{iconLeft, y, iconLeft + IconWidth(s), y + height}; break;
    case LVIR_LABEL: *out = RECT{iconLeft + IconWidth(s), y, firstRight, y + height}; break;
    case LVIR_SELECTBOUNDS:
      *out = RECT{iconLeft, y, (s.extendedStyle & LVS_EX_FULLROWSELECT) ? width : firstRight, y + height};
      break;
    // LVIR_BOUNDS and any unknown part take the whole row from x = 0.
    default: *out = RECT{0, y, width, y + height}; break;
  }
  return true;
}

bool CellRect(HWND window, const ListViewState& s, int row, int column, int part, RECT* out) {
  // Column 0 has no cell rect of its own; it takes the row's rect for the requested part.
  if (column == 0) return RowRect(window, s, row, part == LVIR_BOUNDS ? LVIR_BOUNDS : part, out);
  if (column < 0 || column >= static_cast<int>(s.columns.size()) || !RowRect(window, s, row, LVIR_BOUNDS, out))
    return false;
  // Other columns always return the whole cell, whatever part is asked for, using the row's
  // vertical extent and the column's running left edge.
  out->left = ColumnLeft(s, column);
  out->right = out->left + s.columns[static_cast<size_t>(column)].width;
  // The scroll bar lies inside the client area here, where the device has
  // it beside the client area: a column sized to the client width would
  // reach under the bar, and its right-aligned text would be cut. It ends
  // at the bar, as it does on the device.
  if (ScrollBarShown(window, s)) out->right = std::max(out->left, std::min(out->right, RowsArea(window, s).right));
  return true;
}

int RowAt(HWND window, const ListViewState& s, POINT p) {
  RECT area = RowsArea(window, s);
  // Points on the header, on the scroll bar strip or outside the client hit no row.
  if (!PtInRect(&area, p)) return -1;
  // For example, with the area top at 18, 17-pixel rows and s.top 5, a tap at y = 60 gives 5 + 42
  // / 17 = 7. The point may still fall below the last row, which the validity check turns into -1.
  int row = s.top + (p.y - area.top) / RowHeight(s);
  return ValidRow(s, row) ? row : -1;
}

void SetTop(HWND window, ListViewState& s, int top) {
  // The furthest top leaves a full page of rows shown. For example, 25 rows at 10 per page allow
  // tops 0 to 15, and fewer rows than a page pin the top at 0.
  int most = std::max(0, static_cast<int>(s.rows.size()) - RowsPerPage(window, s));
  top = std::clamp(top, 0, most);
  // Repainting only on a real change lets callers re-clamp the top after resizing or deleting
  // without cost.
  if (top == s.top) return;
  s.top = top;
  Repaint(s);
}

void EnsureVisible(HWND window, ListViewState& s, int row) {
  if (!ValidRow(s, row)) return;
  int page = RowsPerPage(window, s);
  // The list scrolls the least that shows the row. A row above the page becomes the top, and a row
  // below it becomes the last shown. For example, with top 0 and 10 per page, row 14 gives top 5.
  if (row < s.top) SetTop(window, s, row);
  else if (row >= s.top + page) SetTop(window, s, row - page + 1);
}

namespace {

LRESULT NotifyChange(HWND window, ListViewState& s, UINT code, int row, UINT newState, UINT oldState, UINT changed,
                     POINT action) {
  NMLISTVIEW notice{};
  notice.iItem = row;
  notice.iSubItem = 0;
  notice.uNewState = newState;
  notice.uOldState = oldState;
  notice.uChanged = changed;
  notice.ptAction = action;
  // The parent gets the row's own lParam, or zero for -1 and other invalid rows, such as the
  // LVN_DELETEALLITEMS call.
  notice.lParam = ValidRow(s, row) ? s.rows[static_cast<size_t>(row)].lParam : 0;
  // The parent's return value is handed back so that LVN_ITEMCHANGING can veto a change and
  // LVN_DELETEALLITEMS can turn off the per-row notices.
  return NotifyParent(window, &notice.hdr, code);
}

// Sets one row's state bits without touching the others; the
// notifications go out around the change.
bool SetOneRowState(HWND window, ListViewState& s, int row, UINT state, UINT mask, POINT action) {
  UINT old = s.rows[static_cast<size_t>(row)].state;
  // Only masked bits change. For example, old SELECTED|FOCUSED with state 0 and mask FOCUSED gives
  // SELECTED alone.
  UINT now = (old & ~mask) | (state & mask);
  // A request that changes nothing sends no notifications.
  if (now == old) return false;
  // A nonzero answer to LVN_ITEMCHANGING leaves the state as it was.
  if (NotifyChange(window, s, LVN_ITEMCHANGING, row, now, old, LVIF_STATE, action) != 0) return false;
  if (!ValidRow(s, row)) return false;  // the owner changed the rows meanwhile
  // The row is read again by index rather than through a reference, because the parent's handler
  // may have grown or shrunk the vector.
  s.rows[static_cast<size_t>(row)].state = now;
  Repaint(s);
  NotifyChange(window, s, LVN_ITEMCHANGED, row, now, old, LVIF_STATE, action);
  return true;
}

}  // namespace

bool ChangeRowState(HWND window, ListViewState& s, int row, UINT state, UINT mask, POINT action) {
  // The state rules below run only on a real row, so -1 and out-of-range rows change nothing.
  if (!ValidRow(s, row)) return false;
  // One focused row; one selected row with LVS_SINGLESEL.
  if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) {
    for (int other = 0; other < static_cast<int>(s.rows.size()); ++other)
      if (other != row && (s.rows[static_cast<size_t>(other)].state & LVIS_FOCUSED))
        SetOneRowState(window, s, other, 0, LVIS_FOCUSED, action);
  }
  // Without LVS_SINGLESEL, selecting a row adds it to the selection and leaves the others as they
  // are.
  if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (StyleOf(window) & LVS_SINGLESEL)) {
    for (int other = 0; other < static_cast<int>(s.rows.size()); ++other)
      if (other != row && (s.rows[static_cast<size_t>(other)].state & LVIS_SELECTED))
        SetOneRowState(window, s, other, 0, LVIS_SELECTED, action);
  }
  // Each notification above may have deleted rows, so the row is checked again before its own
  // change.
  return ValidRow(s, row) && SetOneRowState(window, s, row, state, mask, action);
}

void SelectOnly(HWND window, ListViewState& s, int row, POINT action) {
  if (!ValidRow(s, row)) return;
  // Every other row loses both selection and focus first. The LVN_ITEMCHANGED notices for them go
  // out before the new row's.
  for (int other = 0; other < static_cast<int>(s.rows.size()); ++other)
    if (other != row && (s.rows[static_cast<size_t>(other)].state & (LVIS_SELECTED | LVIS_FOCUSED)))
      SetOneRowState(window, s, other, 0, LVIS_SELECTED | LVIS_FOCUSED, action);
  // The row is checked again because the parent's handlers may have removed it.
  if (ValidRow(s, row)) SetOneRowState(window, s, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED, action);
  // The row is scrolled into view after its state changes.
  EnsureVisible(window, s, row);
}

void ToggleCheck(HWND window, ListViewState& s, int row) {
  if (!ValidRow(s, row) || !(s.extendedStyle & LVS_EX_CHECKBOXES)) return;
  // The state image index lives in bits 12 and up of the state, as INDEXTOSTATEIMAGEMASK puts it
  // there.
  UINT image = (s.rows[static_cast<size_t>(row)].state & LVIS_STATEIMAGEMASK) >> 12;
  // Index 2 goes back to 1, and any other index, 0 included, becomes 2.
  UINT next = image == 2 ? 1 : 2;
  // The change goes through ChangeRowState, so LVN_ITEMCHANGING can refuse the check.
  ChangeRowState(window, s, row, INDEXTOSTATEIMAGEMASK(next), LVIS_STATEIMAGEMASK);
}

namespace {

// Only ASCII A to Z are lowered, so FindRow ignores letter case for these letters alone and
// compares all other characters exactly.
std::u16string FoldForFind(std::u16string text) {
  for (auto& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return text;
}

void EnsureTexts(ListRow& row, size_t column) {
  // This grows the row's text list with empty strings so that index column exists. Texts already
  // present are kept.
  if (row.texts.size() <= column) row.texts.resize(column + 1);
}

int InsertRow(HWND window, ListViewState& s, const LVITEMW& item) {
  // Only whole rows can be inserted; a subitem insert fails with -1.
  if (item.iSubItem != 0) return -1;
  // A negative index inserts at the front and an index past the end appends. The index actually
  // used is returned.
  int index = std::clamp(item.iItem, 0, static_cast<int>(s.rows.size()));
  ListRow row;
  if (item.mask & LVIF_TEXT) row.texts.assign(1, TextFrom(item.pszText));
  if (item.mask & LVIF_IMAGE) row.image = item.iImage;
  if (item.mask & LVIF_PARAM) row.lParam = item.lParam;
  // Only state bits named in stateMask are taken from the item.
  if (item.mask & LVIF_STATE) row.state = item.state & item.stateMask;
  // With check boxes on, a row given no state image starts at index 1, the index that ToggleCheck
  // turns into 2.
  if ((s.extendedStyle & LVS_EX_CHECKBOXES) && !(row.state & LVIS_STATEIMAGEMASK)) row.state |= INDEXTOSTATEIMAGEMASK(1);
  s.rows.insert(s.rows.begin() + index, std::move(row));
  // The page is measured only when a repaint may follow (filling a list
  // with redraw off inserts thousands of rows).
  if (s.redraw && index < s.top + RowsPerPage(window, s)) Repaint(s);
  NotifyChange(window, s, LVN_INSERTITEM, index, 0, 0, 0, POINT{-1, -1});
  return index;
}

bool SetRow(HWND window, ListViewState& s, const LVITEMW& item) {
  if (!ValidRow(s, item.iItem)) return false;
  ListRow& row = s.rows[static_cast<size_t>(item.iItem)];
  // A subitem past 0 must name an existing column. With no columns only subitem 0 is accepted.
  if (item.iSubItem < 0 || (item.iSubItem > 0 && item.iSubItem >= static_cast<int>(std::max<size_t>(s.columns.size(), 1))))
    return false;
  if (item.mask & LVIF_TEXT) {
    // Setting a subitem's text on a row with fewer texts pads the missing ones with empty strings.
    EnsureTexts(row, static_cast<size_t>(item.iSubItem));
    row.texts[static_cast<size_t>(item.iSubItem)] = TextFrom(item.pszText);
  }
  // The image and lParam belong to the row, so they are set only through subitem 0.
  if (item.iSubItem == 0) {
    if (item.mask & LVIF_IMAGE) row.image = item.iImage;
    if (item.mask & LVIF_PARAM) row.lParam = item.lParam;
  }
  Repaint(s);
  // State goes through ChangeRowState after the repaint, so the single-focus and single-select
  // rules and the change notifications apply as for LVM_SETITEMSTATE.
  if (item.iSubItem == 0 && (item.mask & LVIF_STATE)) ChangeRowState(window, s, item.iItem, item.state, item.stateMask);
  return true;
}

bool GetRow(const ListViewState& s, LVITEMW* item) {
  if (item == nullptr || !ValidRow(s, item->iItem)) return false;
  const ListRow& row = s.rows[static_cast<size_t>(item->iItem)];
  if (item->mask & LVIF_TEXT) {
    // A negative subitem reads column 0. A column the row has no text for reads as empty.
    size_t column = static_cast<size_t>(std::max(item->iSubItem, 0));
    CopyTextOut(column < row.texts.size() ? row.texts[column] : std::u16string(), item->pszText, item->cchTextMax);
  }
  if (item->mask & LVIF_IMAGE) item->iImage = row.image;
  if (item->mask & LVIF_PARAM) item->lParam = row.lParam;
  // Only the state bits the caller masked are returned.
  if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
  return true;
}

bool DeleteRow(HWND window, ListViewState& s, int index) {
  if (!ValidRow(s, index)) return false;
  // A label edit on the row being deleted is cancelled first, so the parent gets its
  // LVN_ENDLABELEDITW while the row still exists.
  if (s.editedRow == index) EndLabelEdit(window, s, true);
  // LVN_DELETEITEM goes out before the row is removed, so the parent can still read its lParam.
  NotifyChange(window, s, LVN_DELETEITEM, index, 0, 0, 0, POINT{-1, -1});
  if (!ValidRow(s, index)) return false;
  s.rows.erase(s.rows.begin() + index);
  // An edit on a later row keeps pointing at the same row after the shift.
  if (s.editedRow > index) --s.editedRow;
  // This re-clamps the top, since removing rows can leave it past the last full page.
  SetTop(window, s, s.top);
  Repaint(s);
  return true;
}

void DeleteAllRows(HWND window, ListViewState& s) {
  if (s.editor) EndLabelEdit(window, s, true);
  // The parent answers LVN_DELETEALLITEMS. Zero asks for an LVN_DELETEITEM per row, and nonzero
  // skips them.
  bool each = NotifyChange(window, s, LVN_DELETEALLITEMS, -1, 0, 0, 0, POINT{-1, -1}) == 0;
  if (each)
    for (int i = 0; i < static_cast<int>(s.rows.size()); ++i)
      NotifyChange(window, s, LVN_DELETEITEM, i, 0, 0, 0, POINT{-1, -1});
  s.rows.clear();
  // With no rows the only valid top is 0.
  s.top = 0;
  Repaint(s);
}

int NextRow(const ListViewState& s, int start, UINT flags) {
  // Flags naming neither selected nor focused make wanted zero, so every row matches and the
  // search returns the neighbouring row.
  UINT wanted = ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0) | ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0);
  int n = static_cast<int>(s.rows.size());
  if (flags & LVNI_ABOVE) {
    // Searching upward starts just above start. A start past the end begins at the last row.
    for (int i = std::min(start, n) - 1; i >= 0; --i)
      if ((s.rows[static_cast<size_t>(i)].state & wanted) == wanted) return i;
    return -1;
  }
  // Searching downward starts just below start, so -1 begins at row 0 and the start row itself is
  // never returned.
  for (int i = std::max(start + 1, 0); i < n; ++i)
    if ((s.rows[static_cast<size_t>(i)].state & wanted) == wanted) return i;
  return -1;
}

int FindRow(const ListViewState& s, int start, const LVFINDINFOW* find) {
  if (find == nullptr) return -1;
  int n = static_cast<int>(s.rows.size());
  std::u16string wanted = FoldForFind(TextFrom(find->psz));
  // The search starts after start and does not wrap around to the front.
  for (int i = std::max(start + 1, 0); i < n; ++i) {
    const ListRow& row = s.rows[static_cast<size_t>(i)];
    // With LVFI_PARAM only the lParam is compared, and the text is ignored.
    if (find->flags & LVFI_PARAM) {
      if (row.lParam == find->lParam) return i;
      continue;
    }
    std::u16string text = FoldForFind(row.texts.empty() ? std::u16string() : row.texts[0]);
    // A partial match compares the row's first characters with the wanted text. An empty wanted
    // text then matches the first row searched.
    if ((find->flags & LVFI_PARTIAL) ? text.compare(0, wanted.size(), wanted) == 0 : text == wanted) return i;
  }
  return -1;
}

void SortRows(ListViewState& s, PFNLVCOMPARE compare, LPARAM parameter) {
  if (compare == nullptr) return;
  // The sort is stable, so rows the callback calls equal keep their order. The callback sees only
  // the rows' lParams and the caller's parameter.
  std::stable_sort(s.rows.begin(), s.rows.end(), [&](const ListRow& a, const ListRow& b) {
    return compare(a.lParam, b.lParam, parameter) < 0;
  });
  // The top index and each row's state stay as they were, so selection and focus move with their
  // rows.
  Repaint(s);
}

int AutoWidth(HWND window, ListViewState& s, int column, bool useHeader) {
  MeasureScope measure(FontOf(s));
  // Callers pass only existing column indexes. Without useHeader the column title does not count
  // toward the width.
  int width = useHeader ? TextWidth(measure.dc(), s.columns[static_cast<size_t>(column)].text) : 0;
  for (const ListRow& row : s.rows)
    if (static_cast<size_t>(column) < row.texts.size())
      width = std::max(width, TextWidth(measure.dc(), row.texts[static_cast<size_t>(column)]));
  // A Scaled(12) margin is added to the widest text. Column 0 also makes room for the check box
  // and icon that come before its label.
  width += Scaled(12);
  if (column == 0) width += IconWidth(s) + CheckWidth(s);
  // The last column with LVSCW_AUTOSIZE_USEHEADER fills the rest.
  if (useHeader && column + 1 == static_cast<int>(s.columns.size())) {
    RECT area = RowsArea(window, s);
    // For example, with the rows area ending at 240, the column starting at 150 and 60 pixels
    // measured, the last column gets 90.
    width = std::max(width, static_cast<int>(area.right) - ColumnLeft(s, column));
  }
  return width;
}

LRESULT HandleMessage(HWND window, ListViewState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LVM_INSERTCOLUMNW: {
      const auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
      if (column == nullptr) return -1;
      // Out-of-range positions are clamped, so a large wParam appends the column. The position
      // used is returned.
      int index = std::clamp(static_cast<int>(wParam), 0, static_cast<int>(s.columns.size()));
      ListColumn c;
      if (column->mask & LVCF_FMT) c.format = column->fmt;
      // Negative widths are stored as 0.
      if (column->mask & LVCF_WIDTH) c.width = std::max(0, column->cx);
      if (column->mask & LVCF_TEXT) c.text = TextFrom(column->pszText);
      s.columns.insert(s.columns.begin() + index, c);
      // Row texts keep their columns: a column inserted before others moves them.
      if (index < static_cast<int>(s.columns.size()) - 1)
        for (ListRow& row : s.rows)
          if (static_cast<size_t>(index) < row.texts.size()) row.texts.insert(row.texts.begin() + index, std::u16string());
      Repaint(s);
      return index;
    }
    case LVM_DELETECOLUMN: {
      int index = static_cast<int>(wParam);
      if (index < 0 || index >= static_cast<int>(s.columns.size())) return FALSE;
      s.columns.erase(s.columns.begin() + index);
      for (ListRow& row : s.rows)
        if (static_cast<size_t>(index) < row.texts.size()) row.texts.erase(row.texts.begin() + index);
      Repaint(s);
      return TRUE;
    }
    case LVM_SETCOLUMNWIDTH: {
      int index = static_cast<int>(wParam);
      if (index < 0 || index >= static_cast<int>(s.columns.size())) return FALSE;
      // The low word is sign-extended so that LVSCW_AUTOSIZE (-1) and LVSCW_AUTOSIZE_USEHEADER
      // (-2) can be recognised.
      int width = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
      if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
        width = AutoWidth(window, s, index, width == LVSCW_AUTOSIZE_USEHEADER);
      s.columns[static_cast<size_t>(index)].width = std::max(0, width);
      Repaint(s);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: {
      int index = static_cast<int>(wParam);
      if (index < 0 || index >= static_cast<int>(s.columns.size())) return 0;
      return s.columns[static_cast<size_t>(index)].width;
    }
    case LVM_GETCOLUMNW:
    case LVM_SETCOLUMNW: {
      int index = static_cast<int>(wParam);
      auto* column = reinterpret_cast<LVCOLUMNW*>(lParam);
      if (column == nullptr || index < 0 || index >= static_cast<int>(s.columns.size())) return FALSE;
      ListColumn& c = s.columns[static_cast<size_t>(index)];
      // Both messages share the index and pointer checks. SET copies masked fields in, and GET
      // copies them out.
      if (message == LVM_SETCOLUMNW) {
        if (column->mask & LVCF_FMT) c.format = column->fmt;
        if (column->mask & LVCF_WIDTH) c.width = std::max(0, column->cx);
        if (column->mask & LVCF_TEXT) c.text = TextFrom(column->pszText);
        Repaint(s);
      } else {
        if (column->mask & LVCF_FMT) column->fmt = c.format;
        if (column->mask & LVCF_WIDTH) column->cx = c.width;
        if (column->mask & LVCF_TEXT) CopyTextOut(c.text, column->pszText, column->cchTextMax);
      }
      return TRUE;
    }
    case LVM_INSERTITEMW: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      return item ? InsertRow(window, s, *item) : -1;
    }
    case LVM_SETITEMW: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      return item && SetRow(window, s, *item) ? TRUE : FALSE;
    }
    case LVM_SETITEMTEXTW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      if (item == nullptr) return FALSE;
      // This works on a copy, so the caller's item is not changed. The row comes from wParam and
      // only the text is set.
      LVITEMW copy = *item;
      copy.iItem = static_cast<int>(wParam);
      copy.mask = LVIF_TEXT;
      return SetRow(window, s, copy) ? TRUE : FALSE;
    }
    case LVM_GETITEMW:
      return GetRow(s, reinterpret_cast<LVITEMW*>(lParam)) ? TRUE : FALSE;
    case LVM_GETITEMTEXTW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      if (item == nullptr) return 0;
      int row = static_cast<int>(wParam);
      size_t column = static_cast<size_t>(std::max(item->iSubItem, 0));
      std::u16string text;
      if (ValidRow(s, row) && column < s.rows[static_cast<size_t>(row)].texts.size())
        text = s.rows[static_cast<size_t>(row)].texts[column];
      return CopyTextOut(text, item->pszText, item->cchTextMax);
    }
    case LVM_DELETEITEM:
      return DeleteRow(window, s, static_cast<int>(wParam)) ? TRUE : FALSE;
    case LVM_DELETEALLITEMS:
      DeleteAllRows(window, s);
      return TRUE;
    case LVM_GETITEMCOUNT:
      return static_cast<LRESULT>(s.rows.size());
    case LVM_SETITEMCOUNT:
      // Only capacity is reserved, capped at 1 << 20 rows. No rows are created and the count is
      // unchanged.
      s.rows.reserve(std::min<size_t>(static_cast<size_t>(wParam), 1u << 20));
      return TRUE;
    case LVM_GETNEXTITEM:
      // wParam goes through intptr_t so that -1, meaning start at the first row, arrives as -1.
      return NextRow(s, static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<UINT>(LOWORD(static_cast<uintptr_t>(lParam))));
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s.rows.begin(), s.rows.end(), [](const ListRow& r) { return (r.state & LVIS_SELECTED) != 0; });
    case LVM_SETITEMSTATE: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      if (item == nullptr) return FALSE;
      int row = static_cast<int>(static_cast<intptr_t>(wParam));
      // A row of -1 applies the state to every row in order. For focus, each later row takes it
      // from the one before, as ChangeRowState allows one focused row.
      if (row == -1) {
        for (int i = 0; i < static_cast<int>(s.rows.size()); ++i) ChangeRowState(window, s, i, item->state, item->stateMask);
        return TRUE;
      }
      if (!ValidRow(s, row)) return FALSE;
      ChangeRowState(window, s, row, item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE: {
      int row = static_cast<int>(wParam);
      // lParam is the mask of state bits to return.
      return ValidRow(s, row) ? static_cast<LRESULT>(s.rows[static_cast<size_t>(row)].state & static_cast<UINT>(lParam)) : 0;
    }
    case LVM_ENSUREVISIBLE:
      EnsureVisible(window, s, static_cast<int>(wParam));
      return ValidRow(s, static_cast<int>(wParam)) ? TRUE : FALSE;
    case LVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      // On entry rect->left carries the LVIR_ part that the message asks for.
      return rect && RowRect(window, s, static_cast<int>(wParam), rect->left, rect) ? TRUE : FALSE;
    }
    case LVM_GETSUBITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      // On entry rect->top names the subitem and rect->left the part.
      return rect && CellRect(window, s, static_cast<int>(wParam), rect->top, rect->left, rect) ? TRUE : FALSE;
    }
    case LVM_HITTEST: {
      auto* hit = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (hit == nullptr) return -1;
      hit->iItem = RowAt(window, s, hit->pt);
      hit->iSubItem = 0;
      hit->flags = hit->iItem < 0 ? LVHT_NOWHERE : LVHT_ONITEMLABEL;
      if (hit->iItem >= 0) {
        // A hit left of the check box width is on the state icon, the icon's width after it is on
        // the icon, and anything further right is on the label.
        if (hit->pt.x < CheckWidth(s)) hit->flags = LVHT_ONITEMSTATEICON;
        else if (hit->pt.x < CheckWidth(s) + IconWidth(s)) hit->flags = LVHT_ONITEMICON;
        // The subitem is the last column whose left edge lies at or before x. For example, with
        // widths 100 and 80, x = 150 gives subitem 1.
        for (int c = 1; c < static_cast<int>(s.columns.size()); ++c)
          if (hit->pt.x >= ColumnLeft(s, c)) hit->iSubItem = c;
      }
      return hit->iItem;
    }
    case LVM_GETTOPINDEX:
      return s.top;
    case LVM_GETCOUNTPERPAGE:
      return RowsPerPage(window, s);
    case LVM_SCROLL:
      // The pixel amount becomes whole rows, truncated toward zero. For example, 40 pixels with
      // 17-pixel rows gives 2, and -40 gives -2.
      SetTop(window, s, s.top + static_cast<int>(lParam) / RowHeight(s));
      return TRUE;
    case LVM_REDRAWITEMS:
      Repaint(s);
      return TRUE;
    case LVM_SORTITEMS:
      SortRows(s, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
      return TRUE;
    case LVM_FINDITEMW:
      return FindRow(s, static_cast<int>(static_cast<intptr_t>(wParam)), reinterpret_cast<const LVFINDINFOW*>(lParam));
    case LVM_SETIMAGELIST: {
      // Any image list type other than LVSIL_STATE goes into the small image slot, and the list it
      // replaces is returned.
      HIMAGELIST* slot = static_cast<int>(wParam) == LVSIL_STATE ? &s.stateImages : &s.smallImages;
      HIMAGELIST previous = *slot;
      *slot = reinterpret_cast<HIMAGELIST>(lParam);
      Repaint(s);
      return reinterpret_cast<LRESULT>(previous);
    }
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(static_cast<int>(wParam) == LVSIL_STATE ? s.stateImages : s.smallImages);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD previous = s.extendedStyle;
      // A zero wParam means that all style bits are taken from lParam.
      DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      s.extendedStyle = (s.extendedStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
      // When check boxes are turned on, each row without a state image gets index 1, as newly
      // inserted rows do.
      if ((s.extendedStyle & LVS_EX_CHECKBOXES) && !(previous & LVS_EX_CHECKBOXES))
        for (ListRow& row : s.rows)
          if (!(row.state & LVIS_STATEIMAGEMASK)) row.state |= INDEXTOSTATEIMAGEMASK(1);
      Repaint(s);
      return static_cast<LRESULT>(previous);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return static_cast<LRESULT>(s.extendedStyle);
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTCOLOR:
    case LVM_SETTEXTBKCOLOR: {
      COLORREF* slot = message == LVM_SETBKCOLOR ? &s.background
                       : message == LVM_SETTEXTCOLOR ? &s.textColour : &s.textBackground;
      *slot = static_cast<COLORREF>(lParam);
      Repaint(s);
      return TRUE;
    }
    case LVM_GETBKCOLOR:
      // CLR_DEFAULT reads back as the system colour in use. The text background is returned as
      // stored.
      return static_cast<LRESULT>(s.background == CLR_DEFAULT ? SysColour(COLOR_WINDOW) : s.background);
    case LVM_GETTEXTCOLOR:
      return static_cast<LRESULT>(s.textColour == CLR_DEFAULT ? SysColour(COLOR_WINDOWTEXT) : s.textColour);
    case LVM_GETTEXTBKCOLOR:
      return static_cast<LRESULT>(s.textBackground);
    case LVM_EDITLABELW:
      return reinterpret_cast<LRESULT>(BeginLabelEdit(window, s, static_cast<int>(wParam)));
    case LVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(s.editor);
    case LVM_GETHEADER:
      // No header control window exists here, so none is returned.
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListViewState* s = nullptr;
  LRESULT result = 0;
  // StartControlMessage may handle the message itself and supply its result. When it does not, it
  // hands over the state that every handler below uses.
  if (StartControlMessage(window, message, wParam, lParam, &s, &result)) return result;
  // Stylus, key, wheel and focus messages go to the input handler first and always return 0 once
  // handled.
  if (HandleListViewInput(window, *s, message, wParam, lParam)) return 0;
  switch (message) {
    case WM_DESTROY:
      // Any label edit is cancelled before destruction, and every row is then removed with its
      // notifications, so the parent hears about each lParam.
      if (s->editor) EndLabelEdit(window, *s, true);
      DeleteAllRows(window, *s);
      return 0;
    case WM_PAINT:
      PaintListView(window, *s);
      return 0;
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased. All drawing is left to PaintListView in
      // WM_PAINT.
      return 1;
    case WM_SIZE:
    case WM_STYLECHANGED:
      // A new size or style changes the rows per page and whether the scroll bar shows, so the top
      // is re-clamped.
      SetTop(window, *s, s->top);
      Repaint(*s);
      return 0;
    default:
      return HandleMessage(window, *s, message, wParam, lParam);
  }
}

}  // namespace

// The class is registered under the standard list view class name, so dialog templates and
// CreateWindow calls that use that name get this procedure.
bool RegisterListViewClass() { return RegisterControlClass(u"SysListView32", ListViewProc); }

}  // namespace devcontrols

#ifdef TESSALYN_TEST_HOOKS
#include "platform/controls/control_hooks.h"

namespace devtest {

ListViewInfo ListViewOf(HWND listView) {
  ListViewInfo info;
  WCHAR name[32] = {};
  // The result stays invalid for anything that is not a live window of this class or has no state.
  if (!IsWindow(listView) || GetClassNameW(listView, name, 32) == 0 || std::u16string(name) != u"SysListView32") return info;
  auto* s = devcontrols::StateOf<devcontrols::ListViewState>(listView);
  if (s == nullptr) return info;
  info.valid = true;
  for (const devcontrols::ListRow& row : s->rows) {
    ListViewRowInfo r;
    r.texts = row.texts;
    // Rows are padded with empty texts up to the column count, so each row reports one text per
    // column.
    r.texts.resize(std::max(r.texts.size(), s->columns.size()));
    r.image = row.image;
    r.state = row.state;
    // checkState is the state image index, taken from bits 12 and up as ToggleCheck reads it.
    r.checkState = static_cast<int>((row.state & LVIS_STATEIMAGEMASK) >> 12);
    r.lParam = row.lParam;
    r.selected = (row.state & LVIS_SELECTED) != 0;
    r.focused = (row.state & LVIS_FOCUSED) != 0;
    info.rows.push_back(std::move(r));
  }
  for (const devcontrols::ListColumn& column : s->columns) {
    info.columnWidths.push_back(column.width);
    info.columnTitles.push_back(column.text);
  }
  info.extendedStyle = s->extendedStyle;
  info.top = s->top;
  info.editedRow = s->editedRow;
  info.editor = s->editor;
  return info;
}

}  // namespace devtest
#endif  // TESSALYN_TEST_HOOKS
