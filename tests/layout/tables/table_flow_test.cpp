// Tables laid out by the pager with the tag-to-layout builder: placed
// cells, a table cut across pages, and tables that fall back to lines.
#include <string>
#include <vector>

#include "layout/pages/page_item_builder.h"
#include "layout/render/page_renderer.h"
#include "tests/layout/pages/pager_fixture.h"

namespace pagertest {
namespace {

struct PlacedCell {
  int32_t x, y, width, height, column, row;
};

class TableFlowTest : public PagerTest {
 protected:
  void SetUp() override {
    PagerTest::SetUp();
    realBuilder.settings.defaults = &defaults;
    realBuilder.settings.baseStyle = &base;
  }

  bool OpenTable(const std::string& body, int32_t width = 240, int32_t height = 320) {
    Close();
    document = RandomAccessDocument::FromUtf8("<html><body>" + body + "</body></html>");
    parser = std::make_unique<MarkupParser>();
    parser->AttachSource(document.get(), 0);
    context = std::make_unique<LayoutContext>();
    context->AttachParser(parser.get(), document.get(), &realBuilder);
    context->SetSurface(&surface);
    context->SetBaseStyle(10, 2, TextStyle{});
    context->SetPageRect(Rect{0, 0, width, height});
    return context->Start();
  }

  std::vector<TableItem> Tables() {
    std::vector<TableItem> out;
    LaidOutPage* page = context->GetCurrentPage();
    if (page == nullptr) return out;
    for (LayoutCursor at = LayoutCursor::Begin(&page->store); !at.AtEnd(); at.Next())
      if (at.KindAt() == kTableItem)
        out.push_back(*static_cast<TableItem*>(page->store.fixed[kTableItem].At(at.index[kTableItem])));
    return out;
  }
  std::vector<PlacedCell> Cells() {
    std::vector<PlacedCell> out;
    LaidOutPage* page = context->GetCurrentPage();
    if (page == nullptr) return out;
    for (LayoutCursor at = LayoutCursor::Begin(&page->store); !at.AtEnd(); at.Next()) {
      if (at.KindAt() != kTableCellItem) continue;
      const auto* c = static_cast<TableCellItem*>(page->store.fixed[kTableCellItem].At(at.index[kTableCellItem]));
      out.push_back({c->x, c->y, c->width, c->height, c->column, c->row});
    }
    return out;
  }
  // Every text of every page, paging forwards.
  std::u16string AllText(int* pages) {
    std::u16string text;
    *pages = 0;
    for (int i = 0; i < 1000; ++i) {
      text += PageText();
      ++*pages;
      if (!context->CanStep(kStepPage) || !context->StepPage(context->GetCurrentPosition(), kStepPage)) break;
    }
    return text;
  }

  DefaultStyle defaults;
  ElementStyle base;
  PageItemBuilder realBuilder;
};

TEST_F(TableFlowTest, CellsArePlacedSideBySide) {
  ASSERT_TRUE(OpenTable("<p>before</p><table><tr><td>one</td><td>two words</td></tr>"
                        "<tr><td>three</td><td>four</td></tr></table><p>after</p>"));
  const auto tables = Tables();
  ASSERT_EQ(tables.size(), 1u);
  const auto cells = Cells();
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_GT(tables[0].width, 0);
  EXPECT_LE(tables[0].width, 240);
  EXPECT_GT(tables[0].y, 0);  // below "before"
  // Same columns in both rows; the second column right of the first.
  EXPECT_EQ(cells[0].x, cells[2].x);
  EXPECT_EQ(cells[1].x, cells[3].x);
  EXPECT_GE(cells[1].x, cells[0].x + cells[0].width);
  EXPECT_GT(cells[2].y, cells[0].y);
  EXPECT_EQ(cells[3].row, 1);
  EXPECT_EQ(PageText(), u"beforeonetwowordsthreefourafter");
}

// Each cell would like its text laid out in the table's whole width but
// needs only its widest word: columns of long sentences share the page
// (given a width of 100% or none), and only a table whose widest words do
// not fit side by side grows wider than the page and is scrolled.
TEST_F(TableFlowTest, WrappingColumnsShareThePageAndOnlyLongWordsScroll) {
  std::string sentence;
  for (int i = 0; i < 40; ++i) sentence += "word" + std::to_string(i) + " ";
  std::string ending;
  for (int i = 25; i < 40; ++i) ending += "word" + std::to_string(i) + " ";
  const std::string longWord(40, 'w');
  struct Case {
    const char* name;
    std::string table;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"two columns", "<table><tr><td>" + sentence + "</td><td>" + sentence + "</td></tr></table>", true},
      // (Shorter: in three columns the whole sentence would make a row
      // taller than the page, cut inside its first cell.)
      {"three columns, 100%, borders and padding",
       "<table width=\"100%\" border=\"1\" cellpadding=\"3\"><tr><td>" + ending + "</td><td>" + ending +
           "</td><td>" + ending + "</td></tr></table>",
       true},
      {"a short column beside a long one", "<table><tr><td>one</td><td>" + sentence + "</td></tr></table>", true},
      {"words too long to stand side by side",
       "<table><tr><td>" + longWord + " " + sentence + "</td><td>" + longWord + "</td></tr></table>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenTable(c.table + "<p>after</p>"));
    const auto tables = Tables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].spaceWidth, 240);
    const auto cells = Cells();
    ASSERT_GE(cells.size(), 2u);
    ASSERT_TRUE(context->PaintCurrentPage(0));
    if (c.fits) {
      EXPECT_LE(tables[0].width, 240);
      EXPECT_GE(tables[0].width, 200) << "the wrapping columns take the page";
      for (const PlacedCell& cell : cells) EXPECT_LE(cell.x + cell.width, tables[0].width);
      EXPECT_EQ(context->Tables().Count(), 0u) << "nothing to scroll";
    } else {
      EXPECT_GT(tables[0].width, 240);
      // The reader scrolls it: a scroll state, moved by a sideways drag.
      ASSERT_EQ(context->Tables().Count(), 1u);
      EXPECT_GT(context->Tables().At(0)->maxX, 0);
      context->ResetTableScroll();
      ASSERT_TRUE(context->ScrollTables(Point{40, 0}, false, nullptr, WideTables::kSelectedOrAll));
      EXPECT_EQ(context->Tables().At(0)->offsetX, 40);
    }
    // Every word is still there, once.
    const std::u16string text = PageText();
    EXPECT_NE(text.find(u"word39"), std::u16string::npos);
    EXPECT_EQ(text.find(u"word39word39"), std::u16string::npos);
  }
}

// A table inside a cell (marked INLINE: a plain TABLE there ends the one
// around it) needs its own least width: beside a column of prose it is
// given that, not the whole page.
TEST_F(TableFlowTest, AnInnerTableBesideProseTakesItsLeastWidth) {
  std::string sentence;
  for (int i = 0; i < 40; ++i) sentence += "word" + std::to_string(i) + " ";
  ASSERT_TRUE(OpenTable("<table><tr><td><table inline><tr><td>" + sentence + "</td><td>" + sentence +
                        "</td></tr></table></td><td>" + sentence + "</td></tr></table>"));
  const auto tables = Tables();
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_LE(tables[0].width, 240);
  EXPECT_LE(tables[1].x + tables[1].width, tables[0].x + tables[0].width);
}

// A table of short words still fits the page as before.
TEST_F(TableFlowTest, ShortCellsStayWithinThePage) {
  ASSERT_TRUE(OpenTable("<table><tr><td>one two</td><td>three</td></tr></table>"));
  const auto tables = Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_LE(tables[0].width, 240);
  ASSERT_TRUE(context->PaintCurrentPage(0));
  EXPECT_EQ(context->Tables().Count(), 0u);
}

TEST_F(TableFlowTest, TallTableContinuesWithTheSameColumns) {
  std::string rows;
  for (int i = 0; i < 60; ++i)
    rows += "<tr><td>row " + std::to_string(i) + "</td><td>" + std::string(i % 7 + 1, 'x') + "</td></tr>";
  ASSERT_TRUE(OpenTable("<table border=1>" + rows + "</table><p>end</p>"));
  const auto first = Cells();
  ASSERT_FALSE(first.empty());
  ASSERT_LT(first.size(), 120u);
  ASSERT_TRUE(context->StepPage(context->GetCurrentPosition(), kStepPage));
  const auto second = Cells();
  ASSERT_FALSE(second.empty());
  // The next page starts with the first row that did not fit, inside the
  // same table, in the same columns.
  EXPECT_EQ(second[0].x, first[0].x);
  EXPECT_EQ(second[0].width, first[0].width);
  EXPECT_EQ(second[1].x, first[1].x);
  EXPECT_EQ(second[1].width, first[1].width);
  EXPECT_EQ(second[0].row, 0);
  EXPECT_EQ(Tables().size(), 1u);
  int pages = 0;
  ASSERT_TRUE(OpenTable("<table border=1>" + rows + "</table><p>end</p>"));
  const std::u16string text = AllText(&pages);
  EXPECT_GT(pages, 1);
  for (int i = 0; i < 60; ++i) {
    const std::string word = std::to_string(i);
    EXPECT_NE(text.find(u"row" + std::u16string(word.begin(), word.end())), std::u16string::npos) << i;
  }
  EXPECT_NE(text.find(u"end"), std::u16string::npos);
}

// A row taller than the page ends at the page's foot, cut between its
// lines, and continues on the next pages inside its table; the next row
// follows it. Every line stands on one page, with text above the table
// too.
TEST_F(TableFlowTest, RowTallerThanThePage) {
  std::string tall;
  std::u16string lines;
  for (int i = 0; i < 80; ++i) {
    tall += "line" + std::to_string(i) + "<br>";
    const std::string line = "line" + std::to_string(i);
    lines += std::u16string(line.begin(), line.end());
  }
  const std::string table = "<table><tr><td>" + tall + "</td></tr><tr><td>second</td></tr></table>";
  ASSERT_TRUE(OpenTable(table));
  const auto tables = Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_LE(tables[0].height, 320);
  EXPECT_EQ(tables[0].shownHeight, tables[0].height);
  EXPECT_EQ(Cells().size(), 1u);
  ASSERT_TRUE(context->StepPage(context->GetCurrentPosition(), kStepPage));
  EXPECT_EQ(Tables().size(), 1u) << "the next page is not inside the table";
  EXPECT_EQ(PageText().rfind(u"line", 0), 0u) << "the next page does not go on with the row";
  int pages = 0;
  ASSERT_TRUE(OpenTable(table));
  EXPECT_EQ(AllText(&pages), lines + u"second");
  EXPECT_GE(pages, 3);
  // Below text, the row starts at once rather than leave the page empty
  // (it would not fit the next page either).
  ASSERT_TRUE(OpenTable("<p>before</p>" + table));
  EXPECT_EQ(PageText().rfind(u"beforeline0line1", 0), 0u) << "the row does not start below the text";
  ASSERT_TRUE(OpenTable("<p>before</p>" + table));
  EXPECT_EQ(AllText(&pages), u"before" + lines + u"second");
}

// The cells after the cut of a tall row stand empty on its page, as
// placed, so the table keeps its grid and width there; their text follows
// on the next pages, once.
TEST_F(TableFlowTest, TallRowKeepsItsGridWhereItIsCut) {
  std::string tall;
  std::u16string lines;
  for (int i = 0; i < 80; ++i) {
    const std::string line = "line" + std::to_string(i);
    tall += line + "<br>";
    lines += std::u16string(line.begin(), line.end());
  }
  const std::string table = "<table width=100%><tr><td>" + tall + "</td><td>right</td><td>third</td></tr></table>";
  ASSERT_TRUE(OpenTable(table));
  const auto cells = Cells();
  ASSERT_EQ(cells.size(), 3u) << "the cells after the cut are missing from the row";
  EXPECT_EQ(cells[1].column, 1);
  EXPECT_EQ(cells[2].column, 2);
  EXPECT_EQ(cells[2].x + cells[2].width, Tables().at(0).width);
  EXPECT_EQ(PageText().find(u"right"), std::u16string::npos);
  int pages = 0;
  ASSERT_TRUE(OpenTable(table));
  EXPECT_EQ(AllText(&pages), lines + u"right" + u"third");
}

// Rows joined by a cell spanning them, together taller than the page, part
// as rows do (the spanning cell continues as a tall row): every line stands
// on one page, at the page's top or below the text and rows before them.
TEST_F(TableFlowTest, SpanGroupTallerThanThePage) {
  std::string tall;
  std::u16string lines;
  for (int i = 0; i < 80; ++i) {
    const std::string line = "line" + std::to_string(i);
    tall += line + "<br>";
    lines += std::u16string(line.begin(), line.end());
  }
  std::string group = "<tr><td rowspan=6>" + tall + "</td><td>r0</td></tr>";
  for (int r = 1; r < 6; ++r) group += "<tr><td>r" + std::to_string(r) + "</td></tr>";
  const std::u16string rows = u"r0r1r2r3r4r5";
  const struct {
    std::string body;
    std::u16string first, all;
  } cases[] = {
      {"<table>" + group + "</table><p>after</p>", u"line0", lines + rows + u"after"},
      {"<p>before</p><table><tr><td>a</td></tr>" + group + "</table>", u"beforealine0", u"before" u"a" + lines + rows},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 60));
    ASSERT_TRUE(OpenTable(c.body));
    EXPECT_EQ(PageText().rfind(c.first, 0), 0u) << "the group does not start on the first page";
    int pages = 0;
    EXPECT_EQ(AllText(&pages), c.all);
    EXPECT_GE(pages, 3);
  }
}

TEST_F(TableFlowTest, OverlappingSpansFallBackToLinesWithTheContentKept) {
  ASSERT_TRUE(OpenTable("<table><tr><td>a</td><td rowspan=2>b</td></tr><tr><td colspan=2>c</td></tr></table>"
                        "<p>d</p>"));
  EXPECT_TRUE(Tables().empty());
  EXPECT_EQ(PageText(), u"abcd");
}

TEST_F(TableFlowTest, HugeSpansFinish) {
  ASSERT_TRUE(OpenTable("<table><tr><td colspan=999999999 rowspan=999999999>a</td><td>b</td></tr>"
                        "<tr><td>c</td></tr></table><p>d</p>"));
  const auto tables = Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(PageText(), u"abcd");
}

// Whatever the markup leaves open or puts between cells, every word stays.
TEST_F(TableFlowTest, BadlyNestedMarkupKeepsEveryWord) {
  ASSERT_TRUE(OpenTable("<table><tr><td>out<table><tr><td>in</td><td>side</td></tr></table></td>"
                        "<td>next</td></tr>stray</table><table><tr><td>open"));
  EXPECT_FALSE(Tables().empty());
  EXPECT_EQ(PageText(), u"outinsidenextstrayopen");
}

}  // namespace
}  // namespace pagertest

namespace pagertest {
namespace {

// Table markup in any order, spans of any size, nesting and cuts across
// pages: every word is shown exactly once, and every page paints.
TEST_F(TableFlowTest, TableSoupShowsEveryWordOnce) {
  const char* const kTags[] = {"<table>", "</table>", "<tr>", "</tr>", "<td>", "</td>", "<th>",
                               "<td colspan=3>", "<td rowspan=4>", "<td rowspan=99999 colspan=99999>",
                               "<table border=2 width=50%>", "<p>", "<br>", "<td width=500>", "<tr height=400>"};
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 60; ++round) {
    std::string body;
    const int words = 60 + static_cast<int>(next(200));
    for (int i = 0; i < words; ++i) {
      const uint32_t tags = next(3);
      for (uint32_t t = 0; t < tags; ++t) body += kTags[next(sizeof(kTags) / sizeof(kTags[0]))];
      body += " w" + std::to_string(i) + " ";
    }
    SCOPED_TRACE(body);
    ASSERT_TRUE(OpenTable(body, 240, 160));
    PageRenderer renderer(context.get());
    std::u16string text;
    for (int page = 0; page < 1000; ++page) {
      text += PageText();
      EXPECT_TRUE(renderer.PaintCurrentPage(0)) << page;
      if (!context->CanStep(kStepPage) || !context->StepPage(context->GetCurrentPosition(), kStepPage)) break;
    }
    std::u16string expected;
    for (int i = 0; i < words; ++i) {
      const std::string w = "w" + std::to_string(i);
      expected += std::u16string(w.begin(), w.end());
    }
    EXPECT_EQ(text, expected) << round;
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace pagertest
