// Painting the list view: the header, the rows that show, the selection,
// check boxes and icons, the scroll bar, and the custom-draw stages.
#include <algorithm>

#include "platform/controls/list_view_state.h"

namespace devcontrols {
namespace {

// Stores the stage in the shared structure and sends it to the parent as NM_CUSTOMDRAW; the
// parent's answer comes back as the CDRF_ flags. Callers reuse one structure for all stages, so a
// rectangle, iSubItem or colour set for one stage stays for the next unless it is set again.
LRESULT CustomDraw(HWND window, NMLVCUSTOMDRAW& draw, DWORD stage) {
  draw.nmcd.dwDrawStage = stage;
  return NotifyParent(window, &draw.nmcd.hdr, NM_CUSTOMDRAW);
}

// CLR_DEFAULT becomes the system colour at index `fallback`; any other value, CLR_NONE included,
// is returned unchanged.
COLORREF Resolve(COLORREF colour, int fallback) { return colour == CLR_DEFAULT ? SysColour(fallback) : colour; }

// Draws nothing when HeaderHeight is 0. Otherwise it fills a band across the client width and lays
// the columns out left to right from x 0, each with its own width. Each cell gets a one-pixel
// shadow line at its right edge and its text inset 4 scaled units on each side, and the band gets
// a shadow line along its bottom.
void PaintHeader(HWND window, ListViewState& s, HDC dc, const RECT& client) {
  int height = HeaderHeight(window, s);
  if (height == 0) return;
  RECT band{client.left, 0, client.right, height};
  FillSolid(dc, band, SysColour(COLOR_BTNFACE));
  SetTextColor(dc, SysColour(COLOR_BTNTEXT));
  int left = 0;
  for (const ListColumn& column : s.columns) {
    RECT cell{left, 0, left + column.width, height};
    // With columns 100 and 60 wide, the cells are [0,100) and [100,160), and the dividers fall on
    // x 99 and x 159.
    FillSolid(dc, RECT{cell.right - 1, 0, cell.right, height}, SysColour(COLOR_BTNSHADOW));
    RECT text{cell.left + Scaled(4), 0, cell.right - Scaled(4), height};
    // Any format other than LVCFMT_RIGHT or LVCFMT_CENTER aligns left.
    UINT align = column.format == LVCFMT_RIGHT ? DT_RIGHT : column.format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
    DrawTextIn(dc, column.text, text, align | DT_SINGLELINE | DT_VCENTER);
    left = cell.right;
  }
  FillSolid(dc, RECT{band.left, height - 1, band.right, height}, SysColour(COLOR_BTNSHADOW));
}

// One cell's default drawing: its background, the first column's check
// box and icon, and the text.
void PaintCell(HWND window, ListViewState& s, HDC dc, int row, int column, const RECT& cell, COLORREF text,
               COLORREF back, bool selected) {
  // PaintRow has checked ValidRow just before each call, so `row` indexes `rows`.
  const ListRow& r = s.rows[static_cast<size_t>(row)];
  RECT textRect = cell;
  // Only column 0 holds the check box cell (CheckWidth wide) and then the icon (IconWidth wide);
  // its text starts right of both.
  if (column == 0) {
    RECT checkCell{cell.left, cell.top, cell.left + CheckWidth(s), cell.bottom};
    if (s.extendedStyle & LVS_EX_CHECKBOXES) {
      int box = Scaled(13);
      // The box is centred vertically: a box 13 high in a cell 20 high starts 3 below the cell's
      // top.
      RECT mark{checkCell.left + Scaled(2), cell.top + (cell.bottom - cell.top - box) / 2, 0, 0};
      mark.right = mark.left + box;
      mark.bottom = mark.top + box;
      // CLR_NONE would leave the check box cell unpainted, so the window colour is used instead.
      FillSolid(dc, checkCell, back == CLR_NONE ? SysColour(COLOR_WINDOW) : back);
      // The state image index sits in state bits 12 to 15; a value of 2 draws the box checked, and
      // any other value draws it unchecked.
      DrawCheckMark(dc, mark, ((r.state & LVIS_STATEIMAGEMASK) >> 12) == 2, false, IsEnabled(window));
    }
    int iconLeft = checkCell.right;
    textRect.left = iconLeft + IconWidth(s);
    // The icon's width is reserved for the text offset even when no icon is drawn.
    if (s.smallImages && r.image >= 0) {
      int w = 0, h = 0;
      ImageList_GetIconSize(s.smallImages, &w, &h);
      // The icon area gets the list's background, not the row's colour, so a selected row never
      // highlights its icon.
      FillSolid(dc, RECT{iconLeft, cell.top, textRect.left, cell.bottom}, Resolve(s.background, COLOR_WINDOW));
      ImageList_Draw(s.smallImages, r.image, dc, iconLeft + 1, cell.top + (cell.bottom - cell.top - h) / 2, ILD_TRANSPARENT);
    }
  }
  bool fullRow = (s.extendedStyle & LVS_EX_FULLROWSELECT) != 0;
  // Without LVS_EX_FULLROWSELECT only column 0's text area shows the selection; the fill covers
  // textRect only, so the check box and icon areas never do.
  bool highlight = selected && (column == 0 || fullRow);
  COLORREF fill = highlight ? SysColour(COLOR_HIGHLIGHT) : back;
  // With CLR_NONE the row background that PaintRow filled stays.
  if (fill != CLR_NONE) FillSolid(dc, textRect, fill);
  SetTextColor(dc, highlight ? SysColour(COLOR_HIGHLIGHTTEXT) : text);
  static const std::u16string kEmpty;
  // A row with fewer texts than columns shows empty labels for the rest; kEmpty is static so the
  // reference stays valid.
  const std::u16string& label = static_cast<size_t>(column) < r.texts.size() ? r.texts[static_cast<size_t>(column)] : kEmpty;
  if (label.empty()) return;
  // With no columns (column 0 of a column-less list), the text is aligned left.
  int format = column < static_cast<int>(s.columns.size()) ? s.columns[static_cast<size_t>(column)].format : LVCFMT_LEFT;
  // The text gets 2 scaled units of margin on the left and 4 on the right; when nothing is left,
  // no text is drawn.
  RECT inner{textRect.left + Scaled(2), textRect.top, textRect.right - Scaled(4), textRect.bottom};
  if (inner.right <= inner.left) return;
  int lineHeight = LineHeight(FontOf(s));
  int y = inner.top + (inner.bottom - inner.top - lineHeight) / 2;
  int x = inner.left;
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, label.c_str(), static_cast<int>(label.size()), &size);
  if (format != LVCFMT_LEFT) {
    // With inner running from 10 to 110 and a text 40 wide, right alignment gives x 70 and
    // centring gives 10 + (100 - 40) / 2 = 40.
    x = format == LVCFMT_RIGHT ? inner.right - size.cx : inner.left + (inner.right - inner.left - size.cx) / 2;
    x = std::max(x, static_cast<int>(inner.left));
  }
  // Transparent mode keeps the text's glyph cells from painting over the fill; the old mode is
  // restored after drawing.
  int mode = SetBkMode(dc, TRANSPARENT);
  if (size.cx > inner.right - inner.left) {
    // A text wider than its cell ends with "..." where it is cut, as the
    // device's list view shows it.
    RECT line{inner.left, y, inner.right, y + lineHeight};
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &line,
              DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &inner, label.c_str(), static_cast<UINT>(label.size()), nullptr);
  }
  SetBkMode(dc, mode);
}

// Paints one row with the item and subitem custom-draw stages. uItemState reports LVIS_SELECTED
// and LVIS_FOCUSED even when the selection isn't shown. The text background starts as the list
// background when textBackground is CLR_DEFAULT.
void PaintRow(HWND window, ListViewState& s, HDC dc, int row, LRESULT prePaint) {
  const ListRow& r = s.rows[static_cast<size_t>(row)];
  RECT bounds;
  RowRect(window, s, row, LVIR_BOUNDS, &bounds);
  // The selection is drawn only while the list has the focus or has LVS_SHOWSELALWAYS.
  bool showSelection = s.focused || (StyleOf(window) & LVS_SHOWSELALWAYS);
  bool selected = showSelection && (r.state & LVIS_SELECTED);
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdc = dc;
  draw.nmcd.rc = bounds;
  draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
  draw.nmcd.uItemState = ((r.state & LVIS_SELECTED) ? CDIS_SELECTED : 0) | ((r.state & LVIS_FOCUSED) ? CDIS_FOCUS : 0);
  draw.nmcd.lItemlParam = r.lParam;
  draw.clrText = Resolve(s.textColour, COLOR_WINDOWTEXT);
  draw.clrTextBk = s.textBackground == CLR_DEFAULT ? Resolve(s.background, COLOR_WINDOW) : s.textBackground;
  LRESULT itemAnswer = CDRF_DODEFAULT;
  // The item stage is sent only when the prepaint answer asked for CDRF_NOTIFYITEMDRAW.
  if (prePaint & CDRF_NOTIFYITEMDRAW) itemAnswer = CustomDraw(window, draw, CDDS_ITEMPREPAINT);
  // The parent may change the rows during a notification, and `r` refers into `rows`; each
  // ValidRow after a notification returns before `r` is used again.
  if (!ValidRow(s, row)) return;
  if (!(itemAnswer & CDRF_SKIPDEFAULT)) {
    RECT area = RowsArea(window, s);
    // The fill runs from the row's left edge to the rows area's right edge, so space past the last
    // column is cleared too.
    FillSolid(dc, RECT{bounds.left, bounds.top, area.right, bounds.bottom}, Resolve(s.background, COLOR_WINDOW));
    // The colours the parent set at the item stage become every cell's starting colours; they are
    // reset per column, so a subitem stage's change applies to its own cell only.
    COLORREF itemText = draw.clrText, itemBack = draw.clrTextBk;
    // With no columns, the row is painted as one cell covering its bounds.
    int columns = std::max<int>(1, static_cast<int>(s.columns.size()));
    for (int column = 0; column < columns; ++column) {
      RECT cell;
      if (s.columns.empty()) cell = bounds;
      else CellRect(window, s, row, column, LVIR_BOUNDS, &cell);
      if (column == 0 && !s.columns.empty()) cell.right = cell.left + s.columns[0].width;
      // Columns that start at or beyond the right edge of the rows area, and all after them, are
      // neither notified nor drawn.
      if (cell.left >= area.right) break;
      // The first column ends at the scroll bar too (CellRect ends the
      // others there): its text is cut with "..." where it shows.
      cell.right = std::min(cell.right, area.right);
      draw.nmcd.rc = cell;
      draw.iSubItem = column;
      draw.clrText = itemText;
      draw.clrTextBk = itemBack;
      LRESULT cellAnswer = CDRF_DODEFAULT;
      if (itemAnswer & CDRF_NOTIFYSUBITEMDRAW) cellAnswer = CustomDraw(window, draw, CDDS_SUBITEMPREPAINT);
      if (!ValidRow(s, row)) return;
      if (!(cellAnswer & CDRF_SKIPDEFAULT))
        PaintCell(window, s, dc, row, column, cell, draw.clrText, draw.clrTextBk, selected);
      if (cellAnswer & CDRF_NOTIFYPOSTPAINT) CustomDraw(window, draw, CDDS_SUBITEMPOSTPAINT);
      if (!ValidRow(s, row)) return;
    }
    // The focus rectangle needs both the row's LVIS_FOCUSED and the control's focus. It is drawn
    // over the cells, around LVIR_SELECTBOUNDS.
    if ((r.state & LVIS_FOCUSED) && s.focused) {
      RECT focus;
      RowRect(window, s, row, LVIR_SELECTBOUNDS, &focus);
      DrawFocusRect(dc, &focus);
    }
  }
  // The item postpaint stage is sent even when default drawing was skipped. The rectangle and
  // iSubItem are reset because the loop left the last cell's values.
  if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
    draw.nmcd.rc = bounds;
    draw.iSubItem = 0;
    CustomDraw(window, draw, CDDS_ITEMPOSTPAINT);
  }
}

}  // namespace

void PaintListView(HWND window, ListViewState& s) {
  PaintBorder(window);
  PaintScope paint(window, FontOf(s));
  // With redraw off, this returns after the border and the paint scope, before any custom-draw
  // stage.
  if (!s.redraw) return;
  HDC dc = paint.dc();
  RECT client;
  GetClientRect(window, &client);
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdc = dc;
  draw.nmcd.rc = client;
  draw.clrText = Resolve(s.textColour, COLOR_WINDOWTEXT);
  // Here textBackground is passed as stored; CLR_DEFAULT is not resolved at this stage, unlike at
  // the item stage.
  draw.clrTextBk = s.textBackground;
  LRESULT prePaint = CustomDraw(window, draw, CDDS_PREPAINT);
  // CDRF_SKIPDEFAULT skips the header, rows, gap fill and scroll bar; the postpaint stage is still
  // sent if it was asked for.
  if (!(prePaint & CDRF_SKIPDEFAULT)) {
    RECT area = RowsArea(window, s);
    PaintHeader(window, s, dc, client);
    int height = RowHeight(s);
    // `last` is the row count that fits, rounded up, capped at the number of rows: an area 100
    // high with rows 18 high gives (100 + 17) / 18 = 6 rows from `top`, the sixth cut off.
    int last = std::min(static_cast<int>(s.rows.size()), s.top + (area.bottom - area.top + height - 1) / height);
    int painted = area.top;
    for (int row = s.top; row < last; ++row) {
      RECT bounds;
      RowRect(window, s, row, LVIR_BOUNDS, &bounds);
      painted = bounds.bottom;
      // Rows outside the paint area are skipped, but `painted` still advances past them, so the
      // gap fill starts below the last row laid out.
      if (bounds.bottom <= paint.area().top || bounds.top >= paint.area().bottom) continue;
      PaintRow(window, s, dc, row, prePaint);
      // PaintRow's notifications may remove rows, so the bound is capped again after each row.
      last = std::min(last, static_cast<int>(s.rows.size()));
    }
    // Fills from below the last row down to the area's bottom; with no rows shown, `painted` is
    // still area.top and the whole area is filled.
    FillSolid(dc, RECT{area.left, painted, area.right, area.bottom}, Resolve(s.background, COLOR_WINDOW));
    if (ScrollBarShown(window, s))
      DrawVerticalScrollBar(dc, VerticalStrip(client),
                            ScrollRange{s.top, RowsPerPage(window, s), static_cast<int>(s.rows.size())});
  }
  if (prePaint & CDRF_NOTIFYPOSTPAINT) {
    draw.nmcd.rc = client;
    CustomDraw(window, draw, CDDS_POSTPAINT);
  }
}

}  // namespace devcontrols
