// FlowTable: reading, measuring, laying out, placing and cutting a table.
#include "layout/tables/table_flow.h"

#include "layout/drawing/drawing_surface.h"
#include "layout/styles/style_length.h"
#include "layout/tables/table_grid.h"

namespace {

// Tables inside cells inside tables: deeper ones flow as lines.
constexpr uint32_t kMaxNesting = 8;
// How deep the items of nested tables may go while a table is read.
constexpr uint32_t kMaxReadDepth = 64;
// The height a cell's content is laid out into: it is never cut.
constexpr int32_t kCellSpaceHeight = 0x3FFFFFF;
// The table record's spare words: [0] the key that names a table on every
// page it continues on, [1] the least width the table can take (read by the
// table around it, which measures its cells).
constexpr uint32_t kTableKey = 0;
constexpr uint32_t kTableMinimumWidth = 1;

int64_t Larger(int64_t a, int64_t b) { return a > b ? a : b; }

bool IsMark(const LayoutCursor& at, int16_t code) { return at.KindAt() == kMarkItem && MarkAt(at)->code == code; }

TableItem* TableAt(const LayoutCursor& at) {
  return static_cast<TableItem*>(at.store->fixed[kTableItem].At(at.index[kTableItem]));
}
TableRowItem* RowAt(const LayoutCursor& at) {
  return static_cast<TableRowItem*>(at.store->fixed[kTableRowItem].At(at.index[kTableRowItem]));
}
TableCellItem* CellAt(const LayoutCursor& at) {
  return static_cast<TableCellItem*>(at.store->fixed[kTableCellItem].At(at.index[kTableCellItem]));
}

bool InsertMarkAt(LayoutCursor* at, int16_t code) {
  LayoutMark mark;
  mark.code = code;
  mark.value = 1;
  const uint32_t position = at->store->PositionAt(*at);
  if (!at->store->InsertItemAt(kMarkItem, *at, &mark, position, false)) return false;
  at->Next();  // back on the item that was there
  return true;
}

// What a cell's content needs at least, measured as the table is read: its
// widest word (text items with no space or line end between them) or
// object, with the indent of its paragraph. The width it would like comes
// from laying the cells out (see MeasureRows).
struct ContentMeasure {
  int64_t word = 0;
  int64_t widest = 0;
  int64_t indent = 0;
  int64_t widestObject = 0;  // objects cannot be broken as words can

  void EndWord() {
    if (word > 0) widest = Larger(widest, word + indent);
    word = 0;
  }
  void EndLine() { EndWord(); }
  void Text(int32_t width) { word += width; }
  void Space(int32_t) { EndWord(); }
  void Object(int64_t width) {
    EndWord();
    word = width;
    EndWord();
    widestObject = Larger(widestObject, width + indent);
  }
};

// What laying a cell's content out in the table's whole width showed.
struct LaidOutWidths {
  int64_t widest = 0;        // the widest line (indent and text) or inner table
  int64_t innerMinimum = 0;  // the widest inner table at its narrowest
};

// The widths of a cell's content, from the walk at its first item to its
// end mark; every line on the way, an inner table's too, is removed (a
// table lays its lines out afresh).
LaidOutWidths TakeContentWidths(LayoutItemStore* store, LayoutCursor* walk) {
  LaidOutWidths out;
  uint32_t depth = 0;
  while (!walk->AtEnd()) {
    const uint32_t kind = walk->KindAt();
    if (depth == 0 && IsMark(*walk, kMarkCellEnd)) break;
    if (kind == kLineItem) {
      if (depth == 0) {
        const LineRecord& line = *LineAt(*walk);
        out.widest = Larger(out.widest, int64_t{line.leftIndent} + line.width - line.contentWidth);
      }
      store->EraseAt(*walk);
      continue;
    }
    if (kind == kTableItem) {
      if (depth == 0) {
        const TableItem& inner = *TableAt(*walk);
        out.widest = Larger(out.widest, int64_t{inner.x} + inner.width);
        out.innerMinimum = Larger(out.innerMinimum, int64_t{inner.x} + inner.reserved[kTableMinimumWidth]);
      }
      ++depth;
    } else if (depth > 0 && IsMark(*walk, kMarkTableEnd)) {
      --depth;
    }
    walk->Next();
  }
  return out;
}

class TableFlow {
 public:
  // pageHeight: the height of the page's column the outermost table is
  // laid out in (a table inside a cell is given its outer table's).
  // oneRowCells: every cell's height is its first row's (see Run).
  TableFlow(LineEnvironment& env, FlowSpace* space, uint32_t depth, int32_t pageHeight, bool oneRowCells = false)
      : env_(env), space_(space), depth_(depth), pageHeight_(pageHeight), oneRowCells_(oneRowCells) {}
  TableFlowResult Run(LayoutCursor* cursor, bool* atTop, bool probe, bool* placed);

 private:
  enum class Read { kOk, kAsLines, kFailed };
  bool ReadMore() { return env_.feed != nullptr && env_.feed->ReadMore(env_.store); }
  // The page break that the feed appends at the page's limit, again at
  // every read: the table is read no further.
  bool AtPageLimit(const LayoutCursor& walk) const {
    return MarkAt(walk)->code == kMarkPageBreak && env_.feed != nullptr && env_.feed->AtLimit();
  }
  Read ReadTable(LayoutCursor start);
  bool DropClosedOpenings(LayoutCursor walk, uint32_t position);
  bool FinishCell();
  // Ends the open cell with a cell end inserted before the walk's item.
  bool CloseCell(LayoutCursor* walk) { return InsertMarkAt(walk, kMarkCellEnd) && FinishCell(); }
  // measuring: the cells are laid out into the table's whole width less
  // their padding and borders, their widest lines taken as content widths
  // and the lines removed again.
  bool LayOutRow(uint32_t r, LayoutCursor* walk, bool measuring);
  bool LayOutCell(GridCell* cell, LayoutCursor* walk, bool measuring);
  bool MeasureRows();
  // Whether rows [from, to) of the first `laidOut`, with their gaps, are
  // taller than the page (false on lack of memory: noMemory is then set).
  bool TallerThanPage(uint32_t from, uint32_t to, uint32_t laidOut, int32_t available, bool* noMemory) const;
  void PlaceContent(const LayoutCursor& tableCursor, uint32_t rows, int32_t x, int32_t y, LayoutCursor* end);
  // A first row taller than the page (see Run): its cells end at the
  // page's foot, aligned to their tops.
  void ShortenFirstRow(int32_t excess);
  bool FindRowCut(const LayoutCursor& tableCursor, LayoutCursor* cut, bool* inCell, LayoutCursor* cellCursor);
  void RestoreFirstRow(const LayoutCursor& tableCursor, const TableItem& table, const SegmentedArray& cells);
  bool CutFirstRow(const LayoutCursor& tableCursor, const TableItem& copy, const SegmentedArray& cells,
                   LayoutCursor* cursor, TableFlowResult* result);

  LineEnvironment& env_;
  FlowSpace* space_;
  uint32_t depth_;
  int32_t pageHeight_;
  bool oneRowCells_;
  TableGrid grid_;
  ContentMeasure measure_;
  // Rows read at most: as many as could fit the space, so that a long
  // table is read a page at a time (0: no limit). ended_: the table's end
  // was read.
  uint32_t maxRows_ = 0;
  bool ended_ = true;
  bool inCell_ = false;
  int32_t fontSize_ = 0;
  IntArray rowOrder_;  // each row item's order index, as read
};

bool TableFlow::FinishCell() {
  if (!inCell_) return true;
  measure_.EndLine();
  GridCell& cell = grid_.Cell(grid_.CellCount() - 1);
  cell.minimumContent = IntArray::Clamp(measure_.widest);
  cell.unbreakableContent = IntArray::Clamp(measure_.widestObject);
  measure_ = ContentMeasure{};
  inCell_ = false;
  return true;
}

// A page laid out from its position alone begins with the table, row and
// cell open there, made again from their element records. When the page
// starts at a row's or a cell's tag while the row (and cell) before it were
// still open there (their end tags left out, or a cell ended by a table
// inside it, which is not kept), the tag closes them at once: an empty row
// (or cell) at the table's own position, holding nothing but its ends,
// styles and formats, up to the row (or cell) of that tag. Nothing of it stands in the text, and the page paged
// to has no such row: it is dropped. The walk is at the item after the
// table; false when reading failed.
bool TableFlow::DropClosedOpenings(LayoutCursor walk, uint32_t position) {
  LayoutItemStore* store = env_.store;
  auto ready = [&](const LayoutCursor& at) {
    while (at.AtEnd())
      if (!ReadMore()) return false;
    return true;
  };
  if (!ready(walk)) return false;
  if (walk.KindAt() != kTableRowItem || store->PositionAt(walk) != position) return true;
  const LayoutCursor row = walk;
  walk.Next();
  if (!ready(walk)) return false;
  const LayoutCursor cell = walk;
  const bool hasCell = walk.KindAt() == kTableCellItem && store->PositionAt(walk) == position;
  if (hasCell) walk.Next();
  bool rowEnded = false;
  for (;; walk.Next()) {
    if (!ready(walk)) return false;
    if (store->PositionAt(walk) != position) return true;
    const uint32_t kind = walk.KindAt();
    if (kind == kTableRowItem || kind == kTableCellItem) break;
    if (IsMark(walk, kMarkRowEnd)) {
      rowEnded = true;
      continue;
    }
    if (kind != kParagraphFormatItem && kind != kStyleRunItem && !IsMark(walk, kMarkCellEnd)) return true;
  }
  // A row's tag drops the row and its cell, a cell's tag the cell alone.
  const bool dropRow = walk.KindAt() == kTableRowItem;
  if (!dropRow && (rowEnded || !hasCell)) return true;
  LayoutCursor at = dropRow ? row : cell;
  const uint32_t end = walk.order;
  uint32_t erased = 0;
  while (at.order + erased < end) {
    const uint32_t kind = at.KindAt();
    if (kind == kTableRowItem || kind == kTableCellItem || IsMark(at, kMarkCellEnd) || IsMark(at, kMarkRowEnd)) {
      store->EraseAt(at);
      ++erased;
    } else {
      at.Next();
    }
  }
  return true;
}

// Reads the table's items up to its end mark, normalising as it goes, and
// fills the grid with its rows and measured cells.
TableFlow::Read TableFlow::ReadTable(LayoutCursor walk) {
  LayoutItemStore* store = env_.store;
  grid_.table = *TableAt(walk);
  const uint32_t tablePosition = store->PositionAt(walk);
  walk.Next();
  if (!DropClosedOpenings(walk, tablePosition)) return Read::kFailed;
  TextStyle style = *env_.frameStyle;
  env_.font.Apply(style);
  uint32_t depth = 0;  // of nested tables inside the current cell
  bool rowOpen = false;
  for (;;) {
    if (walk.AtEnd()) {
      if (!ReadMore()) return Read::kFailed;
      continue;
    }
    const uint32_t kind = walk.KindAt();
    const uint32_t position = store->PositionAt(walk);
    if (kind == kMarkItem && (MarkAt(walk)->code == kMarkTextEnd || AtPageLimit(walk))) {
      // The text ends inside the table, or the page's limit falls in it
      // (a page laid out up to where another page starts, or a unit's
      // end): every open table is closed here, before the end.
      for (uint32_t i = 0; i < depth; ++i)
        if (!InsertMarkAt(&walk, kMarkTableEnd)) return Read::kAsLines;
      if (inCell_ && !CloseCell(&walk)) return Read::kAsLines;
      if (!InsertMarkAt(&walk, kMarkTableEnd)) return Read::kAsLines;
      return grid_.CellCount() != 0 ? Read::kOk : Read::kAsLines;
    }
    if (depth > 0) {  // inside a table inside the current cell
      if (kind == kTableItem) {
        if (++depth > kMaxReadDepth) return Read::kAsLines;
      } else if (IsMark(walk, kMarkTableEnd)) {
        --depth;
      } else if (kind == kLineItem) {
        store->EraseAt(walk);
        continue;
      } else if (kind == kStyleRunItem) {
        style = *StyleRunAt(walk);
        env_.font.Apply(style);
      } else if (kind == kTextItem) {
        TextAt(walk)->Measure(env_.font.surface);
        measure_.Text(TextAt(walk)->width);
      } else if (kind == kMarkItem && MarkAt(walk)->code == kMarkSpace) {
        measure_.Space(MarkAt(walk)->value);
      } else if (kind == kMarkItem) {
        measure_.EndLine();
      }
      walk.Next();
      continue;
    }
    const bool content = kind == kTextItem || kind == kObjectItem || kind == kTableItem;
    if (content && !inCell_) {
      // Content outside any cell gets a cell of its own, so nothing is lost.
      if (!rowOpen) {
        TableRowItem row;
        if (!store->InsertItemAt(kTableRowItem, walk, &row, position, false)) return Read::kAsLines;
        continue;  // met again as a row
      }
      TableCellItem cell;
      if (!store->InsertItemAt(kTableCellItem, walk, &cell, position, false)) return Read::kAsLines;
      continue;
    }
    switch (kind) {
      case kTableRowItem:
        if (inCell_) {
          if (!CloseCell(&walk)) return Read::kAsLines;
          continue;
        }
        if (maxRows_ != 0 && grid_.RowCount() >= maxRows_) {
          ended_ = false;  // the rest is read when the next page needs it
          return Read::kOk;
        }
        if (!grid_.AddRow(*RowAt(walk)) || rowOrder_.Append(static_cast<int32_t>(walk.order)) < 0)
          return Read::kAsLines;
        rowOpen = true;
        break;
      case kTableCellItem: {
        if (inCell_) {
          if (!CloseCell(&walk)) return Read::kAsLines;
          continue;
        }
        if (!rowOpen) {
          TableRowItem row;
          if (!store->InsertItemAt(kTableRowItem, walk, &row, position, false)) return Read::kAsLines;
          continue;
        }
        GridCell cell;
        cell.record = *CellAt(walk);
        if (!grid_.AddCell(cell)) return Read::kAsLines;
        inCell_ = true;
        break;
      }
      case kTableItem:  // a table inside the cell
        depth = 1;
        measure_.EndLine();
        break;
      case kLineItem:  // laid out for an earlier try: laid out again
        store->EraseAt(walk);
        continue;
      case kStyleRunItem:
        style = *StyleRunAt(walk);
        env_.font.Apply(style);
        break;
      case kParagraphFormatItem:
        if (inCell_) {
          measure_.EndLine();
          const ParagraphFormat& format = *FormatAt(walk);
          measure_.indent = int64_t{ResolveStyleLength(format.lengths[0], fontSize_, space_->width)} +
                            ResolveStyleLength(format.lengths[2], fontSize_, space_->width);
          if (measure_.indent < 0) measure_.indent = 0;
        }
        break;
      case kTextItem:
        TextAt(walk)->Measure(env_.font.surface);
        measure_.Text(TextAt(walk)->width);
        break;
      case kObjectItem: {
        const LayoutObject& object = *ObjectAt(walk);
        const int64_t width =
            ResolveStyleLength(static_cast<StyleLength>(object.words[kObjectWidth]), fontSize_, space_->width);
        measure_.Object(Larger(width, 0) + 2 * Larger(object.words[kObjectHSpace], 0));
        break;
      }
      case kMarkItem: {
        const int16_t code = MarkAt(walk)->code;
        if (code == kMarkTableEnd) {
          if (inCell_) {
            if (!CloseCell(&walk)) return Read::kAsLines;
            continue;
          }
          return grid_.CellCount() != 0 ? Read::kOk : Read::kAsLines;
        }
        if (code == kMarkRowEnd) {
          if (inCell_) {
            if (!CloseCell(&walk)) return Read::kAsLines;
            continue;
          }
          rowOpen = false;
          break;
        }
        if (code == kMarkCellEnd) {
          if (!inCell_) {  // a stray cell end
            store->EraseAt(walk);
            continue;
          }
          FinishCell();
          break;
        }
        if (!inCell_ || code == kMarkPageBreak) {  // marks between cells, and page breaks, have no place
          store->EraseAt(walk);
          continue;
        }
        if (code == kMarkSpace) {
          measure_.Space(MarkAt(walk)->value);
        } else if (code == kMarkParagraphEnd || code == kMarkLineEnd) {
          measure_.EndLine();
        }
        break;
      }
      default:
        break;
    }
    walk.Next();
  }
}

bool TableFlow::LayOutCell(GridCell* cell, LayoutCursor* walk, bool measuring) {
  LineEnvironment env = env_;
  env.tablesAsLines = false;
  const BoxStyle& box = cell->record.box;
  const int32_t left = ResolveStyleLength(box.margin[kBoxLeft] & ~kStyleLengthUnset, fontSize_, space_->width);
  const int32_t right = ResolveStyleLength(box.margin[kBoxRight] & ~kStyleLengthUnset, fontSize_, space_->width);
  FlowSpace space;
  space.Reset();
  int64_t width = int64_t{cell->record.width} - Larger(left, 0) - Larger(right, 0);
  // Measured in the table's whole width less the cell's own padding and
  // borders, a cell of long text would like that width (its preferred
  // width); what it needs is its widest word, so columns of wrapping text
  // share the page and only a table whose words do not fit is wider than
  // the page (it is then scrolled).
  if (measuring) {
    const int64_t borders = int64_t{BoxStyle::BorderWidth(box.border[kBoxLeft])} +
                            BoxStyle::BorderWidth(box.border[kBoxRight]);
    width = int64_t{space_->width} - Larger(left, 0) - Larger(right, 0) - borders;
  }
  space.SetColumn(0, 0, width < 1 ? 1 : static_cast<int32_t>(width), kCellSpaceHeight);
  bool atTop = true;
  uint32_t stuck = 0;
  for (;;) {
    if (walk->AtEnd()) {
      if (!ReadMore()) return false;
      continue;
    }
    if (IsMark(*walk, kMarkCellEnd)) break;
    const uint32_t before = walk->order;
    if (walk->KindAt() == kTableItem) {
      bool placed = false;
      TableFlow inner(env, &space, depth_ + 1, pageHeight_);
      const TableFlowResult result = inner.Run(walk, &atTop, false, &placed);
      if (result == TableFlowResult::kFailed) return false;
      continue;
    }
    bool more = false;
    bool produced = false;
    if (!LayOutLine(env, &space, walk, &more, &atTop, &produced)) return false;
    space.full = 0;  // the cell's end stops its lines; nothing else does
    if (walk->order == before && !IsMark(*walk, kMarkCellEnd)) {
      // Nothing moved: whatever stops the lines here has no place in a cell.
      if (++stuck > 2) {
        env_.store->EraseAt(*walk);
        stuck = 0;
      }
    } else {
      stuck = 0;
    }
  }
  cell->record.contentHeight = IntArray::Clamp(space.UsedHeight());
  return true;
}

// Lays every row read out into the table's whole width (less each cell's
// padding and borders) and keeps each cell's widest line (its indent and
// text) or inner table as its content width. The lines are removed again:
// the cells are laid out once more at their solved widths.
bool TableFlow::MeasureRows() {
  LayoutItemStore* store = env_.store;
  const uint32_t frameStart = *env_.frameStart;
  LayoutCursor walk = LayoutCursor::At(store, static_cast<uint32_t>(rowOrder_.Get(0)));
  for (uint32_t r = 0; r < grid_.RowCount(); ++r)
    if (!LayOutRow(r, &walk, true)) return false;
  *env_.frameStart = frameStart;
  return true;
}

bool TableFlow::TallerThanPage(uint32_t from, uint32_t to, uint32_t laidOut, int32_t available,
                               bool* noMemory) const {
  IntArray heights;
  IntArray gaps;
  if (!grid_.ComputeRowHeights(fontSize_, available, laidOut, &heights, &gaps)) {
    *noMemory = true;
    return false;
  }
  if (to > heights.Count()) to = heights.Count();
  if (from >= to) return false;
  int64_t total = gaps.Get(from);
  for (uint32_t r = from; r < to; ++r) total += int64_t{IntArray::Plain(heights.Get(r))} + gaps.Get(r + 1);
  return total > pageHeight_;
}

// Lays out the cells of row r; the walk starts at the row item and ends at
// the next row item or the table's end mark.
bool TableFlow::LayOutRow(uint32_t r, LayoutCursor* walk, bool measuring) {
  const TableRowItem& row = grid_.Row(r);
  uint32_t next = static_cast<uint32_t>(row.firstCell);
  const uint32_t end = next + static_cast<uint32_t>(row.cellCount);
  walk->Next();
  for (;;) {
    if (walk->AtEnd()) {
      if (!ReadMore()) return false;
      continue;
    }
    const uint32_t kind = walk->KindAt();
    if (kind == kTableRowItem || IsMark(*walk, kMarkTableEnd)) return true;
    if (kind == kTableCellItem && next < end) {
      // The cell item lies before every line its content gets, so this
      // cursor stays good while they are inserted.
      const LayoutCursor cellItem = *walk;
      walk->Next();
      GridCell& cell = grid_.Cell(next++);
      if (!LayOutCell(&cell, walk, measuring)) return false;
      if (measuring) {
        *walk = cellItem;
        walk->Next();
        const LaidOutWidths laid = TakeContentWidths(env_.store, walk);
        cell.record.contentWidth = IntArray::Clamp(laid.widest);
        cell.minimumContent = IntArray::Clamp(Larger(cell.minimumContent, laid.innerMinimum));
        cell.unbreakableContent = IntArray::Clamp(Larger(cell.unbreakableContent, laid.innerMinimum));
      }
      continue;  // at the cell's end mark
    }
    if (kind == kStyleRunItem) *env_.frameStyle = *StyleRunAt(*walk);
    if (kind == kParagraphFormatItem) *env_.frameFormat = *FormatAt(*walk);
    walk->Next();
  }
}

// Moves the placed cells' content into place and writes the placements
// back into the store; `end` is left after the last item of the placed
// part (after the table's end mark when every row was placed).
void TableFlow::PlaceContent(const LayoutCursor& tableCursor, uint32_t rows, int32_t x, int32_t y,
                             LayoutCursor* end) {
  LayoutCursor walk = tableCursor;
  walk.Next();
  uint32_t row = 0;
  uint32_t cell = 0;
  bool rowSeen = false;
  int32_t dx = 0;
  int32_t dy = 0;
  uint32_t depth = 0;
  for (; !walk.AtEnd(); walk.Next()) {
    const uint32_t kind = walk.KindAt();
    if (depth == 0) {
      if (kind == kTableRowItem) {
        if (rowSeen) ++row;
        rowSeen = true;
        if (row >= rows) break;
        continue;
      }
      if (IsMark(walk, kMarkTableEnd)) {
        walk.Next();
        break;
      }
      if (kind == kTableCellItem) {
        const GridCell& grid = grid_.Cell(cell++);
        const TableCellItem& placed = grid.record;
        TableCellItem* record = CellAt(walk);
        *record = placed;
        const BoxStyle& box = placed.box;
        const int32_t top = ResolveStyleLength(box.margin[kBoxTop] & ~kStyleLengthUnset, fontSize_, space_->width);
        const int32_t bottom =
            ResolveStyleLength(box.margin[kBoxBottom] & ~kStyleLengthUnset, fontSize_, space_->width);
        const int32_t left =
            ResolveStyleLength(box.margin[kBoxLeft] & ~kStyleLengthUnset, fontSize_, space_->width);
        dx = x + placed.x + left;
        int32_t offset = top;
        if (box.verticalAlignment == 2) {
          offset = placed.height - bottom - placed.contentHeight;
        } else if (box.verticalAlignment != 0) {
          offset = top + (placed.height - top - bottom - placed.contentHeight) / 2;
        }
        if (offset < top) offset = top;
        dy = y + placed.y + offset;
        continue;
      }
    }
    if (kind == kTableItem) {
      TableItem* inner = TableAt(walk);
      inner->x += dx;
      inner->y += dy;
      inner->placedX += dx;
      inner->placedY += dy;
      ++depth;
    } else if (kind == kLineItem) {
      LineRecord* line = LineAt(walk);
      line->x += dx;
      line->y += dy;
    } else if (depth > 0 && IsMark(walk, kMarkTableEnd)) {
      --depth;
    }
  }
  *end = walk;
}

void TableFlow::ShortenFirstRow(int32_t excess) {
  const TableRowItem& row = grid_.Row(0);
  for (int32_t n = 0; n < row.cellCount; ++n) {
    TableCellItem& cell = grid_.Cell(static_cast<uint32_t>(row.firstCell + n)).record;
    cell.height = cell.height > excess ? cell.height - excess : 0;
    cell.box.verticalAlignment = 0;
  }
}

// Where a placed first row that reaches below its cells' ends is cut: at
// the first line, in the order of the text, whose foot
// lies below its cell's inner end. That is a line inside a cell (inCell),
// or, when it is a cell's first, the cell itself (cellCursor is the cell
// item of the cut either way). False when every line fits, or when the
// first cell's first line does not (nothing would stand on the page).
bool TableFlow::FindRowCut(const LayoutCursor& tableCursor, LayoutCursor* cut, bool* inCell,
                           LayoutCursor* cellCursor) {
  LayoutCursor walk = tableCursor;
  walk.Next();
  uint32_t depth = 0;
  bool firstCell = true;
  bool cellSeen = false;
  bool firstInCell = true;
  int64_t limit = 0;
  for (; !walk.AtEnd(); walk.Next()) {
    const uint32_t kind = walk.KindAt();
    if (depth == 0 && ((kind == kTableRowItem && cellSeen) || IsMark(walk, kMarkTableEnd))) return false;
    if (depth == 0 && kind == kTableCellItem) {
      if (cellSeen) firstCell = false;
      cellSeen = true;
      firstInCell = true;
      *cellCursor = walk;
      const TableCellItem& cell = *CellAt(walk);
      const int32_t bottom = ResolveStyleLength(cell.box.margin[kBoxBottom] & ~kStyleLengthUnset, fontSize_,
                                                space_->width);
      limit = int64_t{TableAt(tableCursor)->y} + cell.y + cell.height - Larger(bottom, 0);
      continue;
    }
    if (!cellSeen) continue;
    // An inner table is not cut (it is laid out whole in its cell): it
    // stands on the page as far as the page reaches, and the cut, if any,
    // comes among the lines after it.
    if (kind == kTableItem) {
      ++depth;
      firstInCell = false;
      continue;
    }
    if (depth > 0) {
      if (IsMark(walk, kMarkTableEnd)) --depth;
      continue;
    }
    if (kind != kLineItem) continue;
    const int64_t foot = int64_t{LineAt(walk)->y} + LineAt(walk)->height;
    if (foot > limit) {
      if (firstInCell && firstCell) return false;
      *inCell = !firstInCell;
      *cut = firstInCell ? *cellCursor : walk;
      return true;
    }
    firstInCell = false;
  }
  return false;
}

// Puts back the table item and the first row's cell items as read (their
// placement written over them), so that the table is read afresh.
void TableFlow::RestoreFirstRow(const LayoutCursor& tableCursor, const TableItem& table, const SegmentedArray& cells) {
  *TableAt(tableCursor) = table;
  LayoutCursor walk = tableCursor;
  uint32_t depth = 0;
  uint32_t cell = 0;
  bool rowSeen = false;
  for (walk.Next(); !walk.AtEnd(); walk.Next()) {
    const uint32_t kind = walk.KindAt();
    if (depth == 0 && (IsMark(walk, kMarkTableEnd) || (kind == kTableRowItem && rowSeen))) return;
    if (kind == kTableRowItem) rowSeen = true;
    if (kind == kTableItem) ++depth;
    if (depth > 0 && IsMark(walk, kMarkTableEnd)) --depth;
    if (depth == 0 && kind == kTableCellItem && cell < cells.count)
      *CellAt(walk) = *static_cast<const TableCellItem*>(cells.At(cell++));
  }
}

// Cuts the page's first row, taller than the page, between its lines: this
// page's part ends at the cut with the cell's and the table's end, and the
// next page starts with copies of the table, the row and (cut inside a
// cell) the cell as the text wrote them, then the rest, as a page laid out
// from that place inside the table begins. The cells after the cut are
// laid out there in full, so nothing is lost and nothing shown twice.
// tableCursor: the table item (the row follows it); cells: the row's cell
// items as read. False when there is no cut (every line fits); else result
// says placed, or failed on lack of memory.
bool TableFlow::CutFirstRow(const LayoutCursor& tableCursor, const TableItem& copy, const SegmentedArray& cells,
                            LayoutCursor* cursor, TableFlowResult* result) {
  *result = TableFlowResult::kFailed;
  LayoutItemStore* store = env_.store;
  LayoutCursor cut;
  LayoutCursor cellCursor;
  bool inCell = false;
  if (!FindRowCut(tableCursor, &cut, &inCell, &cellCursor)) return false;
  LayoutCursor rowItem = tableCursor;
  while (rowItem.KindAt() != kTableRowItem) rowItem.Next();
  const TableRowItem row = *RowAt(rowItem);
  // The style and format in force at the cut, and which cell is cut.
  TextStyle style = *env_.frameStyle;
  ParagraphFormat format = *env_.frameFormat;
  uint32_t cellIndex = 0;
  for (LayoutCursor walk = rowItem; walk.order < cut.order; walk.Next()) {
    if (walk.KindAt() == kStyleRunItem) style = *StyleRunAt(walk);
    if (walk.KindAt() == kParagraphFormatItem) format = *FormatAt(walk);
    if (walk.KindAt() == kTableCellItem && walk.order < cellCursor.order) ++cellIndex;
  }
  const uint32_t position = store->PositionAt(cut);
  LayoutMark end;
  end.code = kMarkTableEnd;
  end.value = 1;
  // Each insertion leaves the cut on the item inserted: they are made
  // last to first.
  if (inCell) {
    if (cellIndex >= cells.count) return true;  // kFailed
    const TableCellItem cell = *static_cast<const TableCellItem*>(cells.At(cellIndex));
    if (!store->InsertItemAt(kTableCellItem, cut, &cell, position, false)) return true;
  }
  if (!store->InsertItemAt(kTableRowItem, cut, &row, position, false) ||
      !store->InsertItemAt(kTableItem, cut, &copy, position, false) ||
      !store->InsertItemAt(kMarkItem, cut, &end, position, false))
    return true;
  LayoutMark cellEnd;
  cellEnd.code = kMarkCellEnd;
  cellEnd.value = 1;
  // The cells after the cut, laid out on the next page, stand here empty
  // as placed, so that the row keeps its grid and width on this page.
  const TableRowItem& placedRow = grid_.Row(0);
  const uint32_t firstMoved = cellIndex + (inCell ? 1u : 0u);
  uint32_t moved = 0;
  for (uint32_t n = static_cast<uint32_t>(placedRow.cellCount); n > firstMoved; --n) {
    const TableCellItem empty = grid_.Cell(static_cast<uint32_t>(placedRow.firstCell) + n - 1).record;
    if (!store->InsertItemAt(kMarkItem, cut, &cellEnd, position, false) ||
        !store->InsertItemAt(kTableCellItem, cut, &empty, position, false))
      return true;
    moved += 2;
  }
  if (inCell) {
    if (!store->InsertItemAt(kMarkItem, cut, &cellEnd, position, false)) return true;
    cut.Next();
  }
  for (uint32_t i = 0; i < moved; ++i) cut.Next();
  cut.Next();  // on the table's copy
  *cursor = cut;
  *env_.frameStyle = style;
  *env_.frameFormat = format;
  *env_.frameStart = position;
  env_.font.Apply(style);
  space_->MarkFull();
  *result = TableFlowResult::kPlaced;
  return true;
}

TableFlowResult TableFlow::Run(LayoutCursor* cursor, bool* atTop, bool probe, bool* placed) {
  *placed = false;
  LayoutItemStore* store = env_.store;
  const LayoutCursor tableCursor = *cursor;
  if (depth_ >= kMaxNesting) {
    ConvertTableToLines(store, tableCursor);
    return TableFlowResult::kAsLines;
  }
  const TextStyle startStyle = *env_.frameStyle;
  const ParagraphFormat startFormat = *env_.frameFormat;
  const uint32_t startFrameStart = *env_.frameStart;
  fontSize_ = env_.font.SizeFor(startStyle);
  // The table's key names it on every page it continues on: the first
  // part's position, carried by each copy.
  const TableItem original = *TableAt(tableCursor);
  const uint32_t key = original.reserved[kTableKey] != 0 ? static_cast<uint32_t>(original.reserved[kTableKey])
                                                         : store->PositionAt(tableCursor) + 1;
  // A row is at least a line of the table's font high.
  int32_t lineHeight = 1;
  if (env_.font.surface != nullptr) {
    env_.font.Apply(startStyle);
    lineHeight = env_.font.surface->GetAscent() + env_.font.surface->GetDescent();
    if (lineHeight < 1) lineHeight = 1;
  }
  const int64_t fitting = int64_t{space_->Remaining()} / lineHeight + 2;
  maxRows_ = fitting > 0x7FFFFFFF ? 0 : static_cast<uint32_t>(fitting);
  const Read read = ReadTable(tableCursor);
  if (read == Read::kFailed) return TableFlowResult::kFailed;
  if (read == Read::kAsLines || !grid_.Close(false)) {
    ConvertTableToLines(store, tableCursor);
    *env_.frameStyle = startStyle;
    env_.font.Apply(startStyle);
    return TableFlowResult::kAsLines;
  }
  // Spanning cells keep the columns they hold below them (the cells of
  // the rows below stay in their own columns) but take their height from
  // their first row alone.
  if (oneRowCells_)
    for (uint32_t c = 0; c < grid_.CellCount(); ++c) grid_.Cell(c).record.rowSpan = 1;
  grid_.InheritStyles();
  grid_.heightLimit = pageHeight_ > 0 ? pageHeight_ : 0;

  // Columns: solved from the rows read here, so that a page's part of a
  // table is laid out the same however the page was reached.
  int32_t width = space_->width;
  if (!MeasureRows()) return TableFlowResult::kFailed;
  *env_.frameStyle = startStyle;
  *env_.frameFormat = startFormat;
  IntArray widths;
  IntArray gaps;
  int32_t minimumWidth = 0;
  if (!grid_.SolveColumns(&width, fontSize_, &widths, &gaps, &minimumWidth)) {
    ConvertTableToLines(store, tableCursor);
    return TableFlowResult::kAsLines;
  }

  // Rows, one after another, until one no longer fits; the table may be
  // cut before a row that no span from above reaches into.
  *env_.frameStyle = startStyle;
  *env_.frameFormat = startFormat;
  const int32_t available = space_->Remaining();
  IntArray starts;
  SegmentedTypedArray<TextStyle> rowStyles;
  SegmentedArray rowFormats;
  rowFormats.SetGeometry(sizeof(ParagraphFormat), 4);
  // Where each row starts. Laying a row out inserts line items into it,
  // which moves what follows, so rows are reached by walking on; a row's
  // cursor stays good once reached, since later rows lie after it.
  SegmentedArray rowCursors;
  rowCursors.SetGeometry(sizeof(LayoutCursor), 4);
  LayoutCursor walk = LayoutCursor::At(store, static_cast<uint32_t>(rowOrder_.Get(0)));
  int64_t spanEnd = 0;
  uint32_t laidOut = 0;
  const uint32_t rows = grid_.RowCount();
  bool failed = false;
  for (uint32_t r = 0; r < rows; ++r) {
    if (rowStyles.Append(*env_.frameStyle) < 0 || rowFormats.Append(env_.frameFormat) < 0 ||
        rowCursors.Append(&walk) < 0) {
      failed = true;
      break;
    }
    if (!LayOutRow(r, &walk, false)) return TableFlowResult::kFailed;
    laidOut = r + 1;
    const TableRowItem& row = grid_.Row(r);
    for (int32_t n = 0; n < row.cellCount; ++n) {
      const TableCellItem& cell = grid_.Cell(static_cast<uint32_t>(row.firstCell + n)).record;
      spanEnd = Larger(spanEnd, int64_t{cell.row} + cell.rowSpan);
    }
    if (spanEnd > laidOut) continue;  // no cut inside a span
    if (starts.Append(static_cast<int32_t>(laidOut)) < 0) {
      failed = true;
      break;
    }
    if (probe) break;
    IntArray heights;
    IntArray rowGaps;
    if (!grid_.ComputeRowHeights(fontSize_, available, laidOut, &heights, &rowGaps)) {
      failed = true;
      break;
    }
    if (heights.Sum() + rowGaps.Sum() > available) break;
  }
  // Where the rows not laid out begin, should the table be cut there.
  if (!failed && (laidOut < rows || !ended_) &&
      (rowStyles.Append(*env_.frameStyle) < 0 || rowFormats.Append(env_.frameFormat) < 0 ||
       rowCursors.Append(&walk) < 0))
    failed = true;
  // A table given a height shares what is left over only when all of it
  // stands here.
  if (!ended_) grid_.table.givenHeight = kStyleLengthUnset;
  uint32_t count = 0;
  int32_t height = 0;
  if (failed || !grid_.SolveRows(available, fontSize_, laidOut, starts, *atTop, &count, &height)) {
    ConvertTableToLines(store, tableCursor);
    *env_.frameStyle = startStyle;
    *env_.frameFormat = startFormat;
    return TableFlowResult::kAsLines;
  }
  // Rows joined by a cell spanning them are never parted, so a group of
  // them taller than the page at its top would be cut off at the page's
  // foot and its end shown nowhere, and one lower on a page would leave
  // the page empty below the rows before it, to fit no page after. Such a
  // table part is laid out again with every cell's height taken from its
  // first row: its rows then part as any rows do, and the spanning cell,
  // in its first row, continues on the next page as a tall row does; its
  // column stays empty in the rows below it. The part is judged from its
  // own items, so that a page laid out from inside the table comes out
  // the same.
  bool tallGroup = false;
  if (!oneRowCells_ && !probe && pageHeight_ > 0 && (starts.Count() == 0 || starts.Get(0) > 1)) {
    if (*atTop) {
      tallGroup = count != 0 && height > available;
    } else if (count == 0 && starts.Count() != 0) {
      bool noMemory = false;
      tallGroup = TallerThanPage(0, static_cast<uint32_t>(starts.Get(0)), laidOut, available, &noMemory);
      if (noMemory) return TableFlowResult::kFailed;
    }
  }
  if (tallGroup) {
    *env_.frameStyle = startStyle;
    *env_.frameFormat = startFormat;
    *env_.frameStart = startFrameStart;
    env_.font.Apply(startStyle);
    TableFlow single(env_, space_, depth_, pageHeight_, true);
    return single.Run(cursor, atTop, probe, placed);
  }
  // A first row taller than a whole page would not fit the next page
  // either: rather than leave the rest of this one empty, it starts here
  // when a few lines fit, and is cut between its lines as at a page's top.
  bool startsHere = false;
  if (count == 0 && !probe && !*atTop && starts.Count() != 0 && starts.Get(0) == 1 && pageHeight_ > 0 &&
      available >= 3 * int64_t{lineHeight}) {
    IntArray heights;
    IntArray rowGaps;
    if (!grid_.ComputeRowHeights(fontSize_, available, 1, &heights, &rowGaps)) return TableFlowResult::kFailed;
    if (heights.Sum() + rowGaps.Sum() > pageHeight_) {
      if (!grid_.SolveRows(available, fontSize_, laidOut, starts, true, &count, &height))
        return TableFlowResult::kFailed;
      startsHere = count == 1;
      if (!startsHere) count = 0;
    }
  }
  if (count == 0) {  // not even the first rows fit: the table starts on the next page
    *env_.frameStyle = startStyle;
    *env_.frameFormat = startFormat;
    env_.font.Apply(startStyle);
    space_->MarkFull();
    return TableFlowResult::kPlaced;
  }

  // A first row taller than the page is shown down to the page's foot,
  // its cells aligned to their tops, and cut between its lines (see
  // CutFirstRow): the cell items as read are kept for the next page.
  const bool tallRow =
      !probe && count == 1 && (*atTop || startsHere) && starts.Count() != 0 && starts.Get(0) == 1 && height > available && available > 0;
  SegmentedArray firstRowCells;
  firstRowCells.SetGeometry(sizeof(TableCellItem), 4);
  if (tallRow) {
    LayoutCursor walk = *static_cast<LayoutCursor*>(rowCursors.At(0));
    uint32_t depth = 0;
    for (walk.Next(); !walk.AtEnd(); walk.Next()) {
      const uint32_t kind = walk.KindAt();
      if (depth == 0 && (kind == kTableRowItem || IsMark(walk, kMarkTableEnd))) break;
      if (kind == kTableItem) ++depth;
      if (depth > 0 && IsMark(walk, kMarkTableEnd)) --depth;
      if (depth == 0 && kind == kTableCellItem && firstRowCells.Append(CellAt(walk)) < 0)
        return TableFlowResult::kFailed;
    }
    ShortenFirstRow(height - available);
    height = available;
  }

  // The table on the line: narrower than the space, it follows the
  // alignment in force.
  int32_t x = space_->x;
  if (grid_.table.width < space_->width) {
    const int32_t free = space_->width - grid_.table.width;
    if (startFormat.alignment == 2) x += free;
    if (startFormat.alignment == 3) x += free / 2;
  }
  const int32_t y = space_->y + space_->UsedHeight();
  TableItem* record = TableAt(tableCursor);
  record->x = x;
  record->y = y;
  record->width = grid_.table.width;
  record->height = height;
  record->placedX = x;
  record->placedY = y;
  record->spaceWidth = space_->width;
  const int32_t shown = available < height ? available : height;
  record->shownHeight = shown < 0 ? 0 : shown;
  record->reserved[kTableKey] = static_cast<int32_t>(key);
  record->reserved[kTableMinimumWidth] = minimumWidth;
  LayoutCursor end;
  PlaceContent(tableCursor, count, x, y, &end);
  space_->Advance(height);
  *atTop = false;
  *placed = true;

  if (tallRow) {
    TableItem copy = original;
    copy.reserved[kTableKey] = static_cast<int32_t>(key);
    // The cut's style is found from the row's start on.
    const TextStyle after = *env_.frameStyle;
    const ParagraphFormat afterFormat = *env_.frameFormat;
    *env_.frameStyle = *rowStyles.At(0);
    *env_.frameFormat = *static_cast<ParagraphFormat*>(rowFormats.At(0));
    TableFlowResult result = TableFlowResult::kFailed;
    if (CutFirstRow(tableCursor, copy, firstRowCells, cursor, &result)) return result;
    if (startsHere) {
      // Not even its first line fits here: the table starts on the next
      // page after all, read again from its items as the text wrote them.
      RestoreFirstRow(tableCursor, original, firstRowCells);
      *env_.frameStyle = startStyle;
      *env_.frameFormat = startFormat;
      env_.font.Apply(startStyle);
      *placed = false;
      space_->MarkFull();
      return TableFlowResult::kPlaced;
    }
    *env_.frameStyle = after;
    *env_.frameFormat = afterFormat;
  }
  if (count < rows || !ended_) {
    // The rest goes on the next page: this page's part ends with a table
    // end, the next page starts with a copy of the table at the first row
    // that did not fit.
    LayoutCursor cut = *static_cast<LayoutCursor*>(rowCursors.At(count));
    TableItem copy = original;
    copy.reserved[kTableKey] = static_cast<int32_t>(key);
    const uint32_t position = store->PositionAt(cut);
    LayoutMark mark;
    mark.code = kMarkTableEnd;
    mark.value = 1;
    if (!store->InsertItemAt(kTableItem, cut, &copy, position, false) ||
        !store->InsertItemAt(kMarkItem, cut, &mark, position, false))
      return TableFlowResult::kFailed;
    cut.Next();
    *cursor = cut;
    *env_.frameStyle = *rowStyles.At(count);
    *env_.frameFormat = *static_cast<ParagraphFormat*>(rowFormats.At(count));
    *env_.frameStart = position;
    env_.font.Apply(*env_.frameStyle);
    // A next row, or group of rows joined by a spanning cell, taller than
    // a whole page fits no page: the copy is laid out at once below this
    // part, where it starts as a tall first row does (see above), rather
    // than leave the rest of the page empty.
    bool tallNext = false;
    if (!probe && pageHeight_ > 0 && count < laidOut) {
      uint32_t groupEnd = laidOut;
      for (uint32_t s = 0; s < starts.Count(); ++s) {
        if (static_cast<uint32_t>(starts.Get(s)) > count) {
          groupEnd = static_cast<uint32_t>(starts.Get(s));
          break;
        }
      }
      bool noMemory = false;
      tallNext = TallerThanPage(count, groupEnd, laidOut, available, &noMemory);
      if (noMemory) return TableFlowResult::kFailed;
    }
    if (!tallNext) space_->MarkFull();
    return TableFlowResult::kPlaced;
  }
  *cursor = end;
  *env_.frameStart = store->PositionAt(end);
  env_.font.Apply(*env_.frameStyle);
  return TableFlowResult::kPlaced;
}

}  // namespace

void ConvertTableToLines(LayoutItemStore* store, const LayoutCursor& at) {
  LayoutCursor walk = at;
  uint32_t depth = 0;
  while (!walk.AtEnd()) {
    const uint32_t kind = walk.KindAt();
    if (kind == kTableItem) {
      ++depth;
      store->EraseAt(walk);
      continue;
    }
    if (kind == kTableRowItem || kind == kTableCellItem) {
      store->EraseAt(walk);
      continue;
    }
    if (kind == kMarkItem) {
      MarkRecord* mark = MarkAt(walk);
      if (mark->code == kMarkTextEnd) return;
      if (mark->code == kMarkTableEnd || mark->code == kMarkRowEnd || mark->code == kMarkCellEnd) {
        const bool tableEnd = mark->code == kMarkTableEnd;
        mark->code = kMarkLineEnd;
        mark->value = 1;
        if (tableEnd && --depth == 0) return;
      }
    }
    walk.Next();
  }
}

TableFlowResult FlowTable(LineEnvironment& env, FlowSpace* space, LayoutCursor* cursor, bool* atTop, bool probe,
                          bool* placed) {
  TableFlow flow(env, space, 0, space->height);
  return flow.Run(cursor, atTop, probe, placed);
}
