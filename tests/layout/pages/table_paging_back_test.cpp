// Paging back from a page that starts inside a table and that the walk
// from the first page did not reach (a jump, or a page kept through a new
// page geometry): the page before is laid out only up to the page it was
// reached from, which may cut the table between two rows or inside a
// cell. It ends exactly where that page starts, and paging forwards comes
// back to it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layout/markup/markup_parser.h"
#include "layout/pages/layout_context.h"
#include "layout/pages/page_item_builder.h"
#include "tests/layout/drawing/surface_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/nested_blocks_markup.h"

namespace {

std::vector<uint8_t> TablesBook() {
  testbuild::BookRecipe recipe;
  recipe.codePage = 1252;
  recipe.text = testbuild::EncodeBookText(testbuild::NestedBlocksMarkup(), 1252);
  return testbuild::BuildBook(recipe).Bytes();
}

class TablePagingBack : public surfacetest::SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    surface.BeginDraw(false);
    opened = testbuild::OpenBookBytes(TablesBook(), 65002, testbuild::kOpenStream);
    ASSERT_EQ(opened.error, 0);
    ASSERT_NE(opened.doc, nullptr);
    parser.AttachSource(opened.doc.get(), 0);
    builder.settings.defaults = &defaults;
    builder.settings.baseStyle = &base;
    context = std::make_unique<LayoutContext>();
    context->AttachParser(&parser, opened.doc.get(), &builder);
    context->SetSurface(&surface);
    context->SetBaseStyle(10, 2, TextStyle{});
    context->SetPageRect(Rect{0, 0, 240, 320});
    context->SetColumnCount(1);
    context->SetMargins(0, 0, 0, 0, true);
    context->SetStyleBase(&defaults, &base);
    ASSERT_TRUE(context->Start());
  }
  void TearDown() override {
    context.reset();  // before the parser and the document
    parser.AttachSource(nullptr, 0);
    opened.doc.reset();
    surface.EndDraw();
    SurfaceTest::TearDown();
  }

  bool Forward() { return context->StepPage(context->GetCurrentPosition(), kStepPage); }

  // From the current page, a page back ends where that page starts, and a
  // page forwards shows it again.
  void ExpectBackAndForth(const std::string& where) {
    const uint32_t from = context->GetCurrentPosition();
    ASSERT_TRUE(context->StepPage(from, kStepPageBack)) << where;
    ASSERT_NE(context->GetCurrentPage(), nullptr) << where;
    EXPECT_LT(context->GetCurrentPosition(), from) << where;
    EXPECT_EQ(context->CurrentFrame()->end, from) << where;
    ASSERT_TRUE(Forward()) << where;
    EXPECT_EQ(context->GetCurrentPosition(), from) << where;
  }

  DefaultStyle defaults;
  ElementStyle base;
  testbuild::OpenedBook opened;
  MarkupParser parser;
  PageItemBuilder builder;
  std::unique_ptr<LayoutContext> context;
};

// The last page starts at a row of the last table; turned to landscape,
// the page before it reads that table's first rows up to the page.
TEST_F(TablePagingBack, FromTheLastPageTurnedToLandscape) {
  while (Forward()) {
  }
  const uint32_t last = context->GetCurrentPosition();
  context->SetPageRect(Rect{0, 0, 320, 240});
  context->Relayout();
  ASSERT_EQ(context->GetCurrentPosition(), last);
  ExpectBackAndForth("landscape");
}

// Jumps to the rows of a table, and into their cells, at both screen
// sizes: the page before is laid out up to a row or into a cell, and is
// found. (A table is cut only between rows, so the page before a page
// that starts inside a cell cannot always end exactly there; only that it
// is found, and comes before, is asked here.)
TEST_F(TablePagingBack, FromPagesJumpedToInsideATable) {
  const std::string markup = testbuild::NestedBlocksMarkup();
  const size_t table = markup.rfind("<table border=1>", markup.size() * 2 / 3);
  for (const Rect page : {Rect{0, 0, 320, 240}, Rect{0, 0, 240, 320}}) {
    context->SetPageRect(page);
    context->Relayout();
    for (size_t at = markup.find("<tr>", table); at < markup.find("</table></div>", table);
         at = markup.find("<tr>", at + 1)) {
      for (const size_t position : {at, markup.find("that runs on", at)}) {
        const std::string where = std::to_string(page.width) + " wide, at " + std::to_string(position);
        ASSERT_TRUE(context->GoToPosition(static_cast<uint32_t>(position))) << where;
        const uint32_t from = context->GetCurrentPosition();
        if (from <= context->GetFirstPagePosition()) continue;
        ASSERT_TRUE(context->StepPage(from, kStepPageBack)) << where;
        ASSERT_NE(context->GetCurrentPage(), nullptr) << where;
        EXPECT_LT(context->GetCurrentPosition(), from) << where;
      }
    }
  }
}

}  // namespace
