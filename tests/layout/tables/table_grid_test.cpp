// Column widths, spans and row heights of a table grid, against values
// worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "layout/tables/table_grid.h"

namespace {

struct CellCase {
  int32_t content = 0;  // widest line laid out in the table's whole width
  StyleLength width = kStyleLengthUnset;
  uint32_t columnSpan = 1;
  uint32_t rowSpan = 1;
  int32_t height = 0;  // content height
  StyleLength givenHeight = kStyleLengthUnset;
  int32_t word = -1;  // widest word; -1: the content is one word
};

// A grid of rows of cells with no padding and no borders unless asked.
void Fill(TableGrid* grid, const std::vector<std::vector<CellCase>>& rows, StyleLength padding = 0) {
  grid->table.cellPadding = padding;
  for (const auto& row : rows) {
    ASSERT_TRUE(grid->AddRow(TableRowItem{}));
    for (const CellCase& described : row) {
      GridCell cell;
      cell.record.contentWidth = described.content;
      cell.minimumContent = described.word < 0 ? described.content : described.word;
      cell.record.contentHeight = described.height;
      cell.record.givenWidth = described.width;
      cell.record.givenHeight = described.givenHeight;
      cell.record.columnSpan = described.columnSpan;
      cell.record.rowSpan = described.rowSpan;
      ASSERT_TRUE(grid->AddCell(cell));
    }
  }
}

std::vector<int32_t> Values(const IntArray& a) {
  std::vector<int32_t> out;
  for (uint32_t i = 0; i < a.Count(); ++i) out.push_back(a.Get(i));
  return out;
}

std::vector<int32_t> Solve(TableGrid* grid, int32_t available, int32_t* width) {
  EXPECT_TRUE(grid->Close(false));
  grid->InheritStyles();
  IntArray widths;
  IntArray gaps;
  *width = available;
  EXPECT_TRUE(grid->SolveColumns(width, 10, &widths, &gaps));
  return Values(widths);
}

constexpr StyleLength Percent(int32_t n) { return MakeStyleLength(n, kStyleLengthPercent); }

TEST(TableWidths, FixedAutoAndPercentTablesMatchHandValues) {
  struct Case {
    const char* name;
    StyleLength tableWidth;
    std::vector<CellCase> cells;
    StyleLength padding;
    std::vector<int32_t> widths;
    int32_t total;
  };
  const std::vector<Case> cases = {
      // Two fixed columns (50 + 70) in a table of 200: the slack is shared
      // evenly, 40 each.
      {"fixed", 200, {{0, 50}, {0, 70}}, 0, {90, 110}, 200},
      // Auto width: content 30 and 50 with padding 1 a side make minimum
      // and preferred 32 and 52; the table takes their total, 84, which is
      // the sum of the minimums, so each column its minimum.
      {"auto", kStyleLengthUnset, {{30}, {50}}, kStyleLengthUnset | 1, {32, 52}, 84},
      // 50% of 200 is 100; the percent cell takes 25% of 200, the flexible
      // one its 12 and then all the slack.
      {"percent", Percent(50), {{0, Percent(25)}, {10}}, kStyleLengthUnset | 1, {50, 50}, 100},
      // A table narrower than its content is widened to the minimum total:
      // two cells of one word each, 80 + 20.
      {"too narrow", 30, {{80}, {20}}, 0, {80, 20}, 100},
      // Long text in two cells, each laid out in the whole width of 200 to
      // lines of 190 and 180, widest words 20 and 25: the columns share the
      // 200, each its minimum and a share of the 155 left by its preference
      // (79 and 75), the pixel lost to rounding to the last.
      {"wrapping columns share the space", kStyleLengthUnset,
       {{190, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 20}, {180, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 25}},
       0, {99, 101}, 200},
      // The same with padding 2 a side: minimums 24 and 29, preferences
      // 194 and 184.
      {"wrapping columns with padding", kStyleLengthUnset,
       {{190, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 20}, {180, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 25}},
       kStyleLengthUnset | 2, {99, 101}, 200},
      // Words of 150 and 120 do not fit 200 together: the table is 270
      // wide (it is scrolled) and each column has its widest word.
      {"words wider than the space", kStyleLengthUnset,
       {{190, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 150},
        {180, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 120}},
       0, {150, 120}, 270},
      // Words of 95 and 95 fit 200 side by side, but not with padding 4 a
      // side (minimums 103 and 103): the columns share the 200, each
      // keeping its padding, the words breaking where they must.
      {"words that fit side by side but not with their padding", kStyleLengthUnset,
       {{190, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 95}, {180, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 95}},
       kStyleLengthUnset | 4, {100, 100}, 200},
      // The same in a table of WIDTH=100%.
      {"a table of 100% whose words fit side by side", Percent(100),
       {{190, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 95}, {180, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 95}},
       kStyleLengthUnset | 4, {100, 100}, 200},
      // A fixed 60 beside 170 of text in one word: minimum total 230.
      {"fixed beside a long word", kStyleLengthUnset, {{0, 60}, {170}}, 0, {60, 170}, 230},
      // A fixed 60 beside 170 of wrapping text (words of 40): the text
      // column takes the other 140.
      {"fixed beside wrapping text", kStyleLengthUnset, {{0, 60}, {170, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 40}},
       0, {60, 140}, 200},
      // A table given 300 over content 100 and 120: the preferred total 220
      // is below it, so 300; the slack 80 is shared by the two flexible
      // columns after each took its preference: 140 and 160.
      {"given width above the content", 300, {{100}, {120}}, 0, {140, 160}, 300},
      // A table given 50% (100) over 90 and 80 of text with words of 30
      // and 20: it keeps its 100, shared 56 and 44.
      {"percent table of wrapping text", Percent(50),
       {{90, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 30}, {80, kStyleLengthUnset, 1, 1, 0, kStyleLengthUnset, 20}},
       0, {56, 44}, 100},
      // Given 50% over two single words of 90 and 80: widened to 170.
      {"percent table of long words", Percent(50), {{90}, {80}}, 0, {90, 80}, 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableGrid grid;
    grid.table.givenWidth = c.tableWidth;
    Fill(&grid, {c.cells}, c.padding);
    int32_t width = 0;
    EXPECT_EQ(Solve(&grid, 200, &width), c.widths);
    EXPECT_EQ(width, c.total);
    // Cells are placed where their columns start.
    EXPECT_EQ(grid.Cell(0).record.x, 0);
    EXPECT_EQ(grid.Cell(1).record.x, c.widths[0]);
  }
}

TEST(TableWidths, SpanningCellRaisesTheFlexibleColumnsEqually) {
  TableGrid grid;
  Fill(&grid, {{{10}, {10}, {10}}, {{60, kStyleLengthUnset, 3}}});
  ASSERT_TRUE(grid.Close(false));
  grid.InheritStyles();
  IntArray minimums, preferred, gaps;
  ASSERT_TRUE(grid.ComputeColumnWidths(10, 200, &minimums, &preferred, &gaps));
  // 60 less the other columns' 20 leaves 40; less column 3's own 10, 30 is
  // shared by the two flexible columns before it.
  EXPECT_EQ(Values(minimums), (std::vector<int32_t>{25, 25, 10}));
  EXPECT_EQ(minimums.Sum(), 60);
  EXPECT_EQ(IntArray::Plain(preferred.Get(2)), 40);
  EXPECT_EQ(grid.Cell(3).record.column, 0);
  EXPECT_EQ(grid.Cell(3).record.row, 1);
}

TEST(TableWidths, BordersMakeTheGaps) {
  TableGrid grid;
  grid.table.box.SetBorders(2, 1, Color::FromRgb(0, 0, 0));
  Fill(&grid, {{{0, 50}, {0, 50}}});
  int32_t width = 0;
  Solve(&grid, 300, &width);
  // Three gaps of 2 around two columns; an auto table takes its preferred
  // total, 50 + 50 + 6.
  EXPECT_EQ(grid.Cell(0).record.x, 2);
  EXPECT_EQ(grid.Cell(1).record.x, 54);
  EXPECT_EQ(width, 106);
}

TEST(TableGridSpans, OverlappingSpansFail) {
  // B reaches down into row 2; C's COLSPAN of 2 then claims B's column.
  TableGrid grid;
  Fill(&grid, {{{1}, {1, kStyleLengthUnset, 1, 2}}, {{1, kStyleLengthUnset, 2}}});
  EXPECT_FALSE(grid.Close(false));
}

TEST(TableGridSpans, HugeSpansAreCutAtTheRowsRead) {
  TableGrid grid;
  Fill(&grid, {{{1, kStyleLengthUnset, 1000, 65534}, {1}}, {{1}}});
  ASSERT_TRUE(grid.Close(false));
  EXPECT_EQ(grid.RowCount(), 2u);
  EXPECT_EQ(grid.Cell(0).record.rowSpan, 2u);
  EXPECT_EQ(grid.Columns(), 1001u);
  EXPECT_EQ(grid.Cell(2).record.column, 1000);
}

TEST(TableGridSpans, EmptyGridFails) {
  TableGrid grid;
  ASSERT_TRUE(grid.AddRow(TableRowItem{}));
  EXPECT_FALSE(grid.Close(false));
}

TEST(TableRows, HeightsCutsAndSharedExtra) {
  // Three rows of content 20, 30 and 40; cut at the row starts that fit.
  TableGrid grid;
  Fill(&grid, {{{1, kStyleLengthUnset, 1, 1, 20}}, {{1, kStyleLengthUnset, 1, 1, 30}},
               {{1, kStyleLengthUnset, 1, 1, 40}}});
  ASSERT_TRUE(grid.Close(false));
  grid.InheritStyles();
  IntArray starts;
  for (int32_t s : {1, 2, 3}) starts.Append(s);
  uint32_t placed = 0;
  int32_t height = 0;
  ASSERT_TRUE(grid.SolveRows(60, 10, 3, starts, false, &placed, &height));
  EXPECT_EQ(placed, 2u);
  EXPECT_EQ(height, 50);
  EXPECT_EQ(grid.Cell(1).record.y, 20);
  // Nothing fits: none, or the first row when the table is at the top.
  ASSERT_TRUE(grid.SolveRows(10, 10, 3, starts, false, &placed, &height));
  EXPECT_EQ(placed, 0u);
  ASSERT_TRUE(grid.SolveRows(10, 10, 3, starts, true, &placed, &height));
  EXPECT_EQ(placed, 1u);

  // A table height of 150 over 90 of content: 60 shared by the three
  // flexible rows.
  grid.table.givenHeight = 150;
  ASSERT_TRUE(grid.SolveRows(400, 10, 3, starts, false, &placed, &height));
  EXPECT_EQ(height, 150);
  EXPECT_EQ(grid.Cell(2).record.height, 60);
}

TEST(TableRows, NoFlexibleRowSharesNothing) {
  TableGrid grid;
  grid.table.givenHeight = 100;
  Fill(&grid, {{{1, kStyleLengthUnset, 1, 1, 5, 30}}, {{1, kStyleLengthUnset, 1, 1, 5, 20}}});
  ASSERT_TRUE(grid.Close(false));
  grid.InheritStyles();
  IntArray starts;
  starts.Append(1);
  starts.Append(2);
  uint32_t placed = 0;
  int32_t height = 0;
  ASSERT_TRUE(grid.SolveRows(400, 10, 2, starts, false, &placed, &height));
  EXPECT_EQ(height, 50);
}

// A HEIGHT beyond the page is kept within the page's height (heightLimit),
// whether the cell or the table asks for it; a height within the page and
// content taller than it are left as they are.
TEST(TableRows, GivenHeightsStayWithinThePage) {
  struct Case {
    const char* name;
    StyleLength cellHeight;
    StyleLength tableHeight;
    int32_t content;
    int32_t expected;
  };
  const Case cases[] = {
      {"a cell of the largest height", 0x0FFFFFFF, kStyleLengthUnset, 10, 300},
      {"a cell of ten million", 10000000, kStyleLengthUnset, 10, 300},
      {"a cell within the page", 120, kStyleLengthUnset, 10, 120},
      {"a table of the largest height", kStyleLengthUnset, 0x0FFFFFFF, 10, 300},
      {"content taller than the page", kStyleLengthUnset, kStyleLengthUnset, 500, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableGrid grid;
    grid.heightLimit = 300;
    grid.table.givenHeight = c.tableHeight;
    Fill(&grid, {{{1, kStyleLengthUnset, 1, 1, c.content, c.cellHeight}}});
    ASSERT_TRUE(grid.Close(false));
    grid.InheritStyles();
    IntArray starts;
    starts.Append(1);
    uint32_t placed = 0;
    int32_t height = 0;
    ASSERT_TRUE(grid.SolveRows(300, 10, 1, starts, true, &placed, &height));
    EXPECT_EQ(placed, 1u);
    EXPECT_EQ(height, c.expected);
  }
}

TEST(TableWidths, DistributeWithNothingPending) {
  // Every flexible column reaches its preference: no division by the
  // pending total; the slack then goes to the flexible columns.
  IntArray minimums, preferred, widths;
  minimums.Append(5);
  minimums.Append(5);
  preferred.Append(10 | IntArray::kFlexible);
  preferred.Append(10 | IntArray::kFlexible);
  ASSERT_TRUE(DistributeWidths(41, minimums, preferred, &widths));
  EXPECT_EQ(Values(widths), (std::vector<int32_t>{20, 21}));
}

}  // namespace
