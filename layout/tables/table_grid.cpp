// TableGrid: rows and cells, span assignment, column widths and row heights.
#include "layout/tables/table_grid.h"

#include "layout/styles/style_length.h"

namespace {

int64_t Larger(int64_t a, int64_t b) { return a > b ? a : b; }

// An inner margin: bit 30 (unset) masked off, as the cell padding's default
// carries it.
int32_t MarginPixels(StyleLength length, int32_t fontSize, int32_t reference) {
  return IntArray::Clamp(ResolveStyleLength(length & ~kStyleLengthUnset, fontSize, reference));
}

bool IsGiven(StyleLength length) { return (length & kStyleLengthUnset) == 0; }
bool IsPercent(StyleLength length) { return (length & kStyleLengthUnitMask) == kStyleLengthPercent; }

// Index of the last column the cell covers: a cell at column 2 with span 3 ends at column 4. Needs
// a span of at least 1, which AssignCells writes back.
uint32_t LastColumn(const TableCellItem& cell) { return static_cast<uint32_t>(cell.column) + cell.columnSpan - 1; }

}  // namespace

TableGrid::TableGrid() {
  rows_.SetGeometry(sizeof(TableRowItem), 4);
  cells_.SetGeometry(sizeof(GridCell), 4);
}

// Before appending, closes the previous last row by counting the cells appended since its
// firstCell. The new row starts at the current cell count with no cells. False only when Append
// fails.
bool TableGrid::AddRow(const TableRowItem& row) {
  if (rows_.count != 0) {
    TableRowItem& last = Row(rows_.count - 1);
    last.cellCount = static_cast<int32_t>(cells_.count - static_cast<uint32_t>(last.firstCell));
  }
  TableRowItem added = row;
  added.firstCell = static_cast<int32_t>(cells_.count);
  added.cellCount = 0;
  return rows_.Append(&added) >= 0;
}

bool TableGrid::AddCell(const GridCell& cell) {
  // A cell that arrives before any row gets an empty default row, so every cell belongs to a row.
  // The last row's cellCount is kept current after each cell, so Row() counts hold even before
  // Close.
  if (rows_.count == 0 && !AddRow(TableRowItem{})) return false;
  if (cells_.Append(&cell) < 0) return false;
  TableRowItem& last = Row(rows_.count - 1);
  last.cellCount = static_cast<int32_t>(cells_.count - static_cast<uint32_t>(last.firstCell));
  return true;
}

// Drops the last row and truncates the cells back to its firstCell, so its cells go with it. Does
// nothing when there are no rows.
void TableGrid::RemoveLastRow() {
  if (rows_.count == 0) return;
  cells_.count = static_cast<uint32_t>(Row(rows_.count - 1).firstCell);
  --rows_.count;
}

bool TableGrid::Close(bool noRowBreak) {
  noRowBreak_ = noRowBreak;
  if (rows_.count != 0) {
    TableRowItem& last = Row(rows_.count - 1);
    last.cellCount = static_cast<int32_t>(cells_.count - static_cast<uint32_t>(last.firstCell));
  }
  // Taken before AssignCells, which clamps each cell's row span to the rows present.
  rowsRead_ = rows_.count;
  // Spans are cut at the rows read, so no padding row is ever needed.
  return AssignCells();
}

// Walks the rows in order and puts each cell at the leftmost column, at or after the running
// column, that no row span from above still holds. Example: a cell in row 0 with rowSpan 2 at
// column 0 sets occupied[0] to 2; in row 1 the first cell skips column 0, since 2 > 1, and lands
// at column 1.
bool TableGrid::AssignCells() {
  columns_ = 0;
  if (rows_.count == 0 || cells_.count == 0) return false;
  // Per column, the row up to which (exclusive) a cell above occupies it.
  SegmentedArray occupied;
  occupied.SetGeometry(sizeof(int64_t), 4);
  for (uint32_t i = 0; i < rows_.count; ++i) {
    const TableRowItem& row = Row(i);
    uint32_t column = 0;
    for (int32_t n = 0; n < row.cellCount; ++n) {
      TableCellItem& cell = Cell(static_cast<uint32_t>(row.firstCell + n)).record;
      // Spans below 1 count as 1.
      uint32_t span = cell.columnSpan < 1 ? 1 : cell.columnSpan;
      if (span > kMaxColumns) return false;
      while (column < occupied.count && *static_cast<int64_t*>(occupied.At(column)) > i) ++column;
      // Widened to 64 bits so a huge span cannot wrap around the limit test.
      if (uint64_t{column} + span > kMaxColumns) return false;
      const int64_t rowsLeft = static_cast<int64_t>(rows_.count) - i;
      // Clamped to the rows left: a cell in row 3 of 5 asking for 10 rows gets 2.
      const int64_t rowSpan = cell.rowSpan < 1 ? 1 : (cell.rowSpan > rowsLeft ? rowsLeft : cell.rowSpan);
      for (uint32_t k = column; k < column + span; ++k) {
        // The occupied list grows lazily with zeros, meaning free from row 0.
        while (occupied.count <= k) {
          const int64_t free = 0;
          if (occupied.Append(&free) < 0) return false;
        }
        int64_t* until = static_cast<int64_t*>(occupied.At(k));
        if (*until > i) return false;  // overlapping spans
        *until = int64_t{i} + rowSpan;
      }
      // The resolved position and the normalised spans are written back into the record; the later
      // width and height passes rely on them.
      cell.column = static_cast<int32_t>(column);
      cell.row = static_cast<int32_t>(i);
      cell.columnSpan = span;
      cell.rowSpan = static_cast<uint32_t>(rowSpan);
      if (column + span > columns_) columns_ = column + span;
      column += span;
    }
  }
  return columns_ != 0;
}

// Order matters: each row takes the table's borders before its cells take the row's, so the
// table's borders reach the cells through the row. allSides has one bit per box side.
void TableGrid::InheritStyles() {
  const uint32_t allSides = (1u << kBoxSideCount) - 1;
  for (uint32_t i = 0; i < rows_.count; ++i) {
    TableRowItem& row = Row(i);
    row.box.InheritBorders(table.box, allSides);
    for (int32_t n = 0; n < row.cellCount; ++n) {
      TableCellItem& cell = Cell(static_cast<uint32_t>(row.firstCell + n)).record;
      cell.box.InheritBorders(row.box, allSides);
      cell.box.FillUnsetMargins(table.cellPadding);
    }
  }
}

// First pass: gap k is the widest border touching it, whether the left border of a cell starting
// at column k or the right border of a cell ending at column k-1. Second pass: each cell's needs
// are charged to its last column, with spanning cells counting what the earlier spanned columns
// already hold at that point in row order.
bool TableGrid::ComputeColumnWidths(int32_t fontSize, int32_t available, IntArray* minimums, IntArray* preferred,
                                    IntArray* gaps) const {
  if (!minimums->Fill(columns_, 0) || !preferred->Fill(columns_, IntArray::kFlexible) ||
      !gaps->Fill(columns_ + 1, 0))
    return false;
  for (uint32_t c = 0; c < cells_.count; ++c) {
    const TableCellItem& cell = Cell(c).record;
    const uint32_t left = static_cast<uint32_t>(cell.column);
    const int32_t leftWidth = static_cast<int32_t>(BoxStyle::BorderWidth(cell.box.border[kBoxLeft]));
    const int32_t rightWidth = static_cast<int32_t>(BoxStyle::BorderWidth(cell.box.border[kBoxRight]));
    if (leftWidth > gaps->Get(left)) gaps->Set(left, leftWidth);
    if (rightWidth > gaps->Get(LastColumn(cell) + 1)) gaps->Set(LastColumn(cell) + 1, rightWidth);
  }
  const int32_t reference = IntArray::Clamp(int64_t{available} - gaps->Sum());
  for (uint32_t c = 0; c < cells_.count; ++c) {
    const GridCell& grid = Cell(c);
    const TableCellItem& cell = grid.record;
    const uint32_t i = LastColumn(cell);
    const uint32_t first = static_cast<uint32_t>(cell.column);
    const int64_t p = int64_t{MarginPixels(cell.box.margin[kBoxLeft], fontSize, reference)} +
                      MarginPixels(cell.box.margin[kBoxRight], fontSize, reference);
    const bool given = IsGiven(cell.givenWidth);
    int64_t w = given ? IntArray::Clamp(ResolveStyleLength(cell.givenWidth, fontSize, reference)) : 0;
    // Padding lies inside a percentage but adds to any other given width: with padding 10, a
    // percentage resolving to 200 stays 200, while 200 pixels become 210.
    w = given && IsPercent(cell.givenWidth) ? Larger(w, p) : w + p;
    int64_t m = w;
    int64_t g = w;
    if (!given) {
      // A cell needs its widest word and would like its widest line: columns
      // of wrapping text share the room instead of each asking for all of it.
      m = p + grid.minimumContent;
      g = Larger(Larger(w, m), p + cell.contentWidth);
    }
    // Spanning cell: what the earlier spanned columns already need is taken off. Any excess over
    // the last column's minimum is split evenly among the earlier flexible columns, or over the
    // span when none is flexible, with the last column keeping one share plus what the division
    // left. Example: earlier minimums 10 and 10, both flexible, last 10, m 60: m becomes 40, rest
    // 30, share 15, earlier columns 25 each, last stays 10.
    if (first < i) {
      int64_t others = 0;
      int64_t othersPreferred = 0;
      uint32_t flexible = 0;
      for (uint32_t k = first; k < i; ++k) {
        others += minimums->Get(k);
        othersPreferred += IntArray::Plain(preferred->Get(k));
        if (IntArray::IsFlexible(preferred->Get(k))) ++flexible;
      }
      m -= others;
      g -= othersPreferred;
      if (m > 0) {
        int64_t rest = m - minimums->Get(i);
        if (rest > 0) {
          const int64_t share = rest / (flexible != 0 ? flexible : cell.columnSpan);
          for (uint32_t k = first; k < i; ++k) {
            if (flexible != 0 && !IntArray::IsFlexible(preferred->Get(k))) continue;
            minimums->Set(k, IntArray::Clamp(minimums->Get(k) + share));
            if (IntArray::Plain(preferred->Get(k)) < minimums->Get(k)) preferred->Set(k, minimums->Get(k));
            rest -= share;
          }
          m = minimums->Get(i) + rest;
        }
      }
    }
    // Minimums are only ever raised, never lowered.
    if (m > minimums->Get(i)) minimums->Set(i, IntArray::Clamp(m));
    const int32_t current = preferred->Get(i);
    const int32_t value = IntArray::Clamp(g);
    // A given width fixes the column (no flexible bit) when the column was flexible or the value
    // is larger. An auto cell only raises a column that is still flexible, and keeps it flexible,
    // so fixed columns ignore auto cells.
    if (given) {
      if (IntArray::IsFlexible(current) || value > current) preferred->Set(i, value);
    } else if (IntArray::IsFlexible(current) && value > IntArray::Plain(current)) {
      preferred->Set(i, value | IntArray::kFlexible);
    }
  }
  // A flexible column never prefers less than it needs.
  for (uint32_t i = 0; i < columns_; ++i) {
    const int32_t v = preferred->Get(i);
    if (IntArray::IsFlexible(v) && IntArray::Plain(v) < minimums->Get(i))
      preferred->Set(i, minimums->Get(i) | IntArray::kFlexible);
  }
  return true;
}

// Per column, the largest hard width among the cells ending there. A given width or a span keeps
// the column's full minimum; otherwise the cell's padding plus unbreakable content, never above
// the minimum. The padding total counts only columns whose hard width stays below their minimum,
// the ones a squeeze can shrink.
bool TableGrid::ComputeHardMinimums(int32_t fontSize, int32_t available, const IntArray& minimums,
                                    IntArray* hard, int64_t* padding) const {
  if (!hard->Fill(columns_, 0)) return false;
  IntArray paddings;
  if (!paddings.Fill(columns_, 0)) return false;
  for (uint32_t c = 0; c < cells_.count; ++c) {
    const GridCell& grid = Cell(c);
    const TableCellItem& cell = grid.record;
    const uint32_t i = LastColumn(cell);
    int64_t h = 0;
    if (IsGiven(cell.givenWidth) || cell.columnSpan != 1) {
      // A width of its own, or a span: its column is not squeezed.
      h = minimums.Get(i);
    } else {
      const int64_t p = int64_t{MarginPixels(cell.box.margin[kBoxLeft], fontSize, available)} +
                        MarginPixels(cell.box.margin[kBoxRight], fontSize, available);
      if (p > paddings.Get(i)) paddings.Set(i, IntArray::Clamp(p));
      h = p + grid.unbreakableContent;
    }
    if (h > minimums.Get(i)) h = minimums.Get(i);
    if (h > hard->Get(i)) hard->Set(i, IntArray::Clamp(h));
  }
  *padding = 0;
  for (uint32_t i = 0; i < columns_; ++i)
    if (hard->Get(i) < minimums.Get(i)) *padding += paddings.Get(i);
  return true;
}

// Each column gets its hard width plus its share of the room beyond the hard sum, in proportion to
// its softness. Example: a 100, hard {20,10}, minimums {60,50}: room 70, soft 80, widths
// 20+40*70/80 = 55 and 10+35 = 45.
bool SqueezeWidths(int32_t a, const IntArray& minimums, const IntArray& hard, int64_t padding, IntArray* widths) {
  const uint32_t n = minimums.Count();
  if (!widths->Fill(n, 0)) return false;
  const int64_t hardSum = hard.Sum();
  const int64_t soft = minimums.Sum() - hardSum;
  // A soft total of 0 or less leaves nothing to squeeze.
  if (n == 0 || hardSum > a || soft <= 0) return false;
  // Only when the words themselves fit side by side: what is squeezed is
  // the room around them, a word here and there then breaking where it
  // must. Words that cannot stand side by side keep the table wider (it
  // is then scrolled).
  if (minimums.Sum() - padding > a) return false;
  const int64_t room = a - hardSum;
  int64_t given = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const int64_t w = hard.Get(i) + (minimums.Get(i) - hard.Get(i)) * room / soft;
    widths->Set(i, IntArray::Clamp(w));
    given += w;
  }
  // What the rounding left goes to the last column that can take it.
  for (uint32_t i = n; i-- > 0 && given < a;) {
    if (minimums.Get(i) == hard.Get(i)) continue;
    widths->Set(i, IntArray::Clamp(widths->Get(i) + (a - given)));
    given = a;
  }
  return true;
}

int32_t ChooseTableWidth(int32_t specified, bool automatic, int64_t preferredTotal, int64_t minimumTotal) {
  // Example: preferred 800, minimum 300. Specified 500 gives 500; specified 200 gives 300;
  // specified 900 gives 800 for an auto width and 900 otherwise.
  if (specified < preferredTotal) return IntArray::Clamp(Larger(specified, minimumTotal));
  return automatic ? IntArray::Clamp(preferredTotal) : specified;
}

bool DistributeWidths(int32_t a, const IntArray& minimums, const IntArray& preferred, IntArray* widths) {
  const uint32_t n = minimums.Count();
  if (!widths->Fill(n, 0)) return false;
  if (n == 0) return true;
  // Exactly the minimums' sum: each column gets its minimum.
  if (a == minimums.Sum()) {
    for (uint32_t i = 0; i < n; ++i) widths->Set(i, minimums.Get(i));
    return true;
  }
  int64_t fixedSum = 0;
  int64_t minimumSum = 0;
  int64_t preferredSum = 0;
  uint32_t flexibleCount = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const int32_t v = preferred.Get(i);
    if (IntArray::IsFlexible(v)) {
      ++flexibleCount;
      minimumSum += minimums.Get(i);
      preferredSum += IntArray::Plain(v);
      widths->Set(i, minimums.Get(i));  // what a flexible column takes when nothing is left
    } else {
      fixedSum += v;
      widths->Set(i, v);
    }
  }
  // The rest is shared only when `a` covers the fixed columns. A flexible column whose minimum
  // plus its proportional part of the spare reaches its preference gets that preference. The
  // others split what is left, d, by preference on top of their minimums. Example: a 300, A min 50
  // prefers 100, B min 50 prefers 300: spare 200, so A gets 100; d 150 gives B 150+50 = 200.
  if (a >= fixedSum && preferredSum > 0) {
    int64_t d = a - fixedSum;
    int64_t pendingPreferred = 0;
    const int64_t spare = a - minimumSum - fixedSum;
    SegmentedArray pending;
    pending.SetGeometry(sizeof(uint32_t), 4);
    for (uint32_t i = 0; i < n; ++i) {
      const int32_t v = preferred.Get(i);
      if (!IntArray::IsFlexible(v)) continue;
      const int64_t want = IntArray::Plain(v);
      if (minimums.Get(i) + spare * want / preferredSum >= want) {
        widths->Set(i, static_cast<int32_t>(want));
        d -= want;
      } else {
        if (pending.Append(&i) < 0) return false;
        d -= minimums.Get(i);
        pendingPreferred += want;
      }
    }
    if (pendingPreferred > 0) {
      for (uint32_t k = 0; k < pending.count; ++k) {
        const uint32_t i = *static_cast<uint32_t*>(pending.At(k));
        const int64_t want = IntArray::Plain(preferred.Get(i));
        widths->Set(i, IntArray::Clamp((d > 0 ? d : 0) * want / pendingPreferred + minimums.Get(i)));
      }
    }
  }
  int64_t total = widths->Sum();
  if (flexibleCount == 0) {
    // Without flexible columns, leftover width is spread evenly only when it exceeds the column
    // count. Anything smaller, and the division's remainder, goes to the last column further down.
    if (a - total > n) {
      const int64_t more = (a - total) / n;
      for (uint32_t i = 0; i < n; ++i) widths->Set(i, IntArray::Clamp(widths->Get(i) + more));
    }
  } else if (a > total) {
    const int64_t more = (a - total) / flexibleCount;
    for (uint32_t i = 0; i < n; ++i)
      if (IntArray::IsFlexible(preferred.Get(i))) widths->Set(i, IntArray::Clamp(widths->Get(i) + more));
  }
  total = widths->Sum();
  if (a > total) {
    // The last flexible column, scanning from the right, or the last column when none is flexible,
    // takes the final remainder.
    uint32_t last = n - 1;
    if (flexibleCount != 0)
      while (!IntArray::IsFlexible(preferred.Get(last))) --last;
    widths->Set(last, IntArray::Clamp(widths->Get(last) + (a - total)));
  }
  return true;
}

// A negative width counts as 0, and an auto table's width is the space itself. The squeeze is
// tried only when the chosen width is wider than both the space and the given width; if it fails,
// the chosen width is distributed as usual. Either way PlaceColumns writes the cells' x and width
// and returns the table width through `width`.
bool TableGrid::SolveColumns(int32_t* width, int32_t fontSize, IntArray* widths, IntArray* gaps,
                             int32_t* minimumWidth) {
  const int32_t available = *width < 0 ? 0 : *width;
  const bool automatic = !IsGiven(table.givenWidth);
  const int32_t specified =
      automatic ? available : IntArray::Clamp(ResolveStyleLength(table.givenWidth, fontSize, available));
  IntArray minimums;
  IntArray preferred;
  if (!ComputeColumnWidths(fontSize, available, &minimums, &preferred, gaps)) return false;
  const int64_t gapSum = gaps->Sum();
  if (minimumWidth != nullptr) *minimumWidth = IntArray::Clamp(minimums.Sum() + gapSum);
  const int32_t chosen =
      ChooseTableWidth(specified, automatic, preferred.Sum() + gapSum, minimums.Sum() + gapSum);
  // Columns of text whose widest words fit the space side by side share it
  // even when their padding does not quite fit too, rather than run off
  // the page; a table given a width beyond the space keeps it.
  if (chosen > available && chosen > specified && available > gapSum) {
    IntArray hard;
    int64_t padding = 0;
    if (!ComputeHardMinimums(fontSize, available, minimums, &hard, &padding)) return false;
    if (SqueezeWidths(IntArray::Clamp(available - gapSum), minimums, hard, padding, widths)) {
      PlaceColumns(*widths, *gaps, width);
      return true;
    }
  }
  if (!DistributeWidths(IntArray::Clamp(chosen - gapSum), minimums, preferred, widths)) return false;
  PlaceColumns(*widths, *gaps, width);
  return true;
}

void TableGrid::PlaceColumns(const IntArray& widths, const IntArray& gaps, int32_t* width) {
  PlaceCells(widths, gaps, true);
  table.x = 0;
  // The table width includes every gap, the outer borders too.
  table.width = IntArray::Clamp(widths.Sum() + gaps.Sum());
  *width = table.width;
}

// Rows are limited to those held. lastRow clamps a cell's span to the rows considered, so a cell
// reaching past them counts toward the last one. Gaps follow the column rule: a cell's top border
// sits at its row, its bottom border after its last row.
bool TableGrid::ComputeRowHeights(int32_t fontSize, int32_t available, uint32_t rows, IntArray* heights,
                                  IntArray* gaps) const {
  if (rows > rows_.count) rows = rows_.count;
  if (!heights->Fill(rows, IntArray::kFlexible) || !gaps->Fill(rows + 1, 0)) return false;
  auto lastRow = [rows](const TableCellItem& cell) {
    const int64_t end = int64_t{cell.row} + cell.rowSpan;
    return static_cast<uint32_t>((end < rows ? end : rows) - 1);
  };
  for (uint32_t c = 0; c < cells_.count; ++c) {
    const TableCellItem& cell = Cell(c).record;
    // Relies on AssignCells numbering cells in row order.
    if (static_cast<uint32_t>(cell.row) >= rows) break;  // cells are kept row by row
    const int32_t top = static_cast<int32_t>(BoxStyle::BorderWidth(cell.box.border[kBoxTop]));
    const int32_t bottom = static_cast<int32_t>(BoxStyle::BorderWidth(cell.box.border[kBoxBottom]));
    if (top > gaps->Get(static_cast<uint32_t>(cell.row))) gaps->Set(static_cast<uint32_t>(cell.row), top);
    if (bottom > gaps->Get(lastRow(cell) + 1)) gaps->Set(lastRow(cell) + 1, bottom);
  }
  const int32_t reference = IntArray::Clamp(int64_t{available} - gaps->Sum());
  // A given height is kept within the page, its borders included.
  const int64_t givenLimit = heightLimit > 0 ? Larger(int64_t{heightLimit} - gaps->Sum(), 1) : IntArray::kLargest;
  // Cells are kept row by row, so each row's cells are met after those of
  // the rows above: heights of spanned rows are known when needed.
  for (uint32_t i = 0; i < rows; ++i) {
    // Each cell ending at row i adds what it needs beyond the already solved rows above it in its
    // span. A cell with rowSpan 2 needing 100, whose first row is 40, asks 60 of row i. Starting
    // the fixed height at -1 keeps a row without given heights flexible.
    int64_t fixedHeight = -1;
    int64_t flexibleHeight = 0;
    for (uint32_t c = 0; c < cells_.count; ++c) {
      const TableCellItem& cell = Cell(c).record;
      if (static_cast<uint32_t>(cell.row) > i) break;
      if (lastRow(cell) != i) continue;
      StyleLength length = cell.givenHeight;
      // Only single-row cells without a height of their own take the row's given height.
      if (!IsGiven(length) && cell.rowSpan == 1) length = Row(static_cast<uint32_t>(cell.row)).givenHeight;
      const int64_t p = int64_t{MarginPixels(cell.box.margin[kBoxTop], fontSize, reference)} +
                        MarginPixels(cell.box.margin[kBoxBottom], fontSize, reference);
      const bool given = IsGiven(length);
      int64_t h = given ? IntArray::Clamp(ResolveStyleLength(length, fontSize, reference)) : 0;
      // The limit applies to the resolved length, before any padding is added.
      if (h > givenLimit) h = givenLimit;
      h = given && IsPercent(length) ? Larger(h, p) : h + p;
      const int64_t need = p + cell.contentHeight;
      int64_t above = 0;
      for (uint32_t k = static_cast<uint32_t>(cell.row); k < i; ++k) above += IntArray::Plain(heights->Get(k));
      if (given && h > need) {
        fixedHeight = Larger(fixedHeight, h - above);
      } else {
        flexibleHeight = Larger(flexibleHeight, need - above);
      }
    }
    if (fixedHeight >= flexibleHeight) {
      heights->Set(i, IntArray::Clamp(fixedHeight));
    } else {
      heights->Set(i, IntArray::Clamp(flexibleHeight) | IntArray::kFlexible);
    }
  }
  return true;
}

// Keeps the last row start whose height up to it, gaps included, fits `available`. Starts beyond
// the solved rows end the scan.
bool TableGrid::SolveRows(int32_t available, int32_t fontSize, uint32_t rows, const IntArray& rowStarts,
                          bool atLeastOne, uint32_t* placed, int32_t* height) {
  IntArray heights;
  IntArray gaps;
  if (!ComputeRowHeights(fontSize, available, rows, &heights, &gaps)) return false;
  rows = heights.Count();
  auto totalUpTo = [&](uint32_t k) {
    int64_t total = gaps.Get(0);
    for (uint32_t j = 0; j < k; ++j) total += IntArray::Plain(heights.Get(j)) + gaps.Get(j + 1);
    return total;
  };
  uint32_t count = 0;
  for (uint32_t s = 0; s < rowStarts.Count(); ++s) {
    const uint32_t start = static_cast<uint32_t>(rowStarts.Get(s));
    if (start > rows) break;
    if (totalUpTo(start) <= available) count = start;
  }
  // With atLeastOne, a table that does not fit still places its first start, or all rows when
  // there are no starts, so it cannot stall; otherwise count stays 0.
  if (count == 0 && atLeastOne) count = rowStarts.Count() != 0 ? static_cast<uint32_t>(rowStarts.Get(0)) : rows;
  if (count > rows) count = rows;
  // The whole table fits and has a height of its own: flexible rows share
  // what is left over. Without flexible rows nothing is shared.
  if (count == rows && IsGiven(table.givenHeight) && rows == rows_.count) {
    int64_t specified = IntArray::Clamp(ResolveStyleLength(table.givenHeight, fontSize, available));
    if (heightLimit > 0 && specified > heightLimit) specified = heightLimit;
    const int64_t extra = specified - totalUpTo(rows);
    uint32_t flexible = 0;
    for (uint32_t j = 0; j < rows; ++j)
      if (IntArray::IsFlexible(heights.Get(j))) ++flexible;
    // The extra is shared evenly and the last flexible row takes the remainder: an extra of 10
    // over 3 flexible rows gives 3, 3 and 4.
    if (extra >= 1 && flexible != 0) {
      const int64_t share = extra / flexible;
      int64_t left = extra - share * flexible;
      for (uint32_t j = 0; j < rows; ++j) {
        if (!IntArray::IsFlexible(heights.Get(j))) continue;
        int64_t add = share;
        if (--flexible == 0) add += left;
        heights.Set(j, IntArray::Clamp(IntArray::Plain(heights.Get(j)) + add) | IntArray::kFlexible);
      }
    }
  }
  IntArray placedHeights;
  if (!placedHeights.Fill(count, 0)) return false;
  // Only the placed rows are passed, stripped of the flexible bit. Cells starting below them get y
  // and height 0, and spans reaching past them are cut at the last placed row.
  for (uint32_t j = 0; j < count; ++j) placedHeights.Set(j, IntArray::Plain(heights.Get(j)));
  PlaceCells(placedHeights, gaps, false);
  table.y = 0;
  // Includes the gap below the last placed row.
  table.height = IntArray::Clamp(totalUpTo(count));
  *placed = count;
  *height = table.height;
  return true;
}

// Serves both axes. The start is every track and gap before the first spanned track plus the gap
// in front of it; the extent is the spanned tracks and the gaps between them, not the outer ones.
// Example: sizes {100,200}, gaps {2,3,4}: a cell at track 1 starts at 2+100+3 = 105 and spans 200.
void TableGrid::PlaceCells(const IntArray& sizes, const IntArray& gaps, bool columns) {
  const uint32_t n = sizes.Count();
  for (uint32_t c = 0; c < cells_.count; ++c) {
    TableCellItem& cell = Cell(c).record;
    const uint32_t first = static_cast<uint32_t>(columns ? cell.column : cell.row);
    const uint32_t span = columns ? cell.columnSpan : cell.rowSpan;
    if (first >= n) {
      // Only the row pass zeroes cells outside the tracks; the column pass leaves them as they
      // are.
      if (!columns) cell.y = cell.height = 0;
      continue;
    }
    uint32_t last = first + span - 1;
    if (last >= n) last = n - 1;
    int64_t start = 0;
    for (uint32_t k = 0; k < first; ++k) start += sizes.Get(k) + gaps.Get(k);
    start += gaps.Get(first);
    int64_t extent = 0;
    for (uint32_t k = first; k <= last; ++k) extent += sizes.Get(k) + (k < last ? gaps.Get(k + 1) : 0);
    if (columns) {
      cell.x = IntArray::Clamp(start);
      cell.width = IntArray::Clamp(extent);
    } else {
      cell.y = IntArray::Clamp(start);
      cell.height = IntArray::Clamp(extent);
    }
  }
}
