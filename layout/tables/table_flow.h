// FlowTable: lays out the table at a cursor into the space of a column.
// It reads the table's items to its end (normalising what markup left
// open: a cell without its end, content outside any cell), measures every
// cell, solves the column widths, lays out the cells' content row by row
// at those widths (cells may hold tables), solves the row heights, places
// the cells and their lines, and, when the table is taller than the space
// left, cuts it between rows: the page's part ends with a table-end mark
// and a copy of the table item starts the next page at the first row that
// did not fit, keeping the same column widths. A row taller than a page is
// cut between its lines instead, and a group of rows joined by a spanning
// cell taller than a page is laid out with each cell as high as its first
// row, so that its rows part; either starts below the rows before it.
#pragma once

#include <cstdint>

#include "layout/lines/line_layout.h"
#include "layout/tables/int_array.h"

enum class TableFlowResult {
  kPlaced,   // laid out (whole, in part, or moved to the next page: placed says)
  kAsLines,  // the table cannot be laid out as one: its items now flow as lines
  kFailed,   // reading the document failed
};

// The cursor is at a table item. atTop: nothing stands above in the column
// (in); cleared when a part of the table was placed. placed: some rows were
// placed here.
TableFlowResult FlowTable(LineEnvironment& env, FlowSpace* space, LayoutCursor* cursor, bool* atTop, bool probe,
                          bool* placed);

// Turns the table at the cursor into lines: its table, row and cell items
// are removed and its row, cell and table ends become line ends.
void ConvertTableToLines(LayoutItemStore* store, const LayoutCursor& at);
