// A dictionary book through the pager: its position directory names one
// entry per headword, and an entry whose flag bit 0 is set is a unit that
// paging never leaves. Pages step within an entry and stop at its end,
// stepping back never reaches into the entry before, and a page searched
// backwards from inside an entry starts no earlier than the entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/markup/markup_parser.h"
#include "layout/pages/layout_context.h"
#include "tests/layout/drawing/surface_fixture.h"
#include "tests/layout/pages/markup_item_builder.h"
#include "tests/support/book_builder.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/position_directory_builder.h"

namespace {

// Words of a paragraph, numbered so that no two lines read alike.
std::string Prose(const std::string& head, int words) {
  std::string text = head;
  for (int i = 0; i < words; ++i) text += " word" + std::to_string(i % 97);
  return text;
}

class DictionaryUnits : public surfacetest::SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    surface.BeginDraw(false);
  }
  void TearDown() override {
    context.reset();
    parser.reset();
    opened.doc.reset();
    surface.EndDraw();
    SurfaceTest::TearDown();
  }

  // Entries of the given word counts, each a paragraph; `separate` sets the
  // entries' flag bit 0. Positions are bytes of the single-byte text.
  bool Open(const std::vector<int>& words, bool separate) {
    context.reset();  // the parser gives its blocks back to the book first
    parser.reset();
    opened.doc.reset();
    std::string markup = "<html><head><title>t</title></head><body>";
    starts.clear();
    for (size_t i = 0; i < words.size(); ++i) {
      starts.push_back(static_cast<uint32_t>(markup.size()));
      markup += "<p>" + Prose("entry" + std::to_string(i), words[i]) + "</p>";
    }
    markup += "</body></html>";
    length = static_cast<uint32_t>(markup.size());
    testbuild::BookRecipe recipe;
    recipe.codePage = 1252;
    recipe.text = testbuild::EncodeBookText(markup, 1252);
    testbuild::BuiltBook book = testbuild::BuildBook(recipe);
    testbuild::AddUnitDirectory(book, starts, separate);
    opened = testbuild::OpenBookBytes(book.Bytes(), 65002, testbuild::kOpenStream);
    if (opened.error != 0 || opened.doc == nullptr) return false;
    parser = std::make_unique<MarkupParser>();
    parser->AttachSource(opened.doc.get(), 0);
    context = std::make_unique<LayoutContext>();
    context->AttachParser(parser.get(), opened.doc.get(), &builder);
    context->SetSurface(&surface);
    context->SetBaseStyle(10, 2, TextStyle{});
    context->SetPageRect(Rect{0, 0, 240, 320});
    context->SetColumnCount(1);
    return context->Start();
  }

  // The entry that holds a position.
  size_t EntryOf(uint32_t position) const {
    size_t n = 0;
    for (size_t i = 1; i < starts.size(); ++i)
      if (position >= starts[i]) n = i;
    return n;
  }

  testbuild::OpenedBook opened;
  std::unique_ptr<MarkupParser> parser;
  MarkupItemBuilder builder;
  std::unique_ptr<LayoutContext> context;
  std::vector<uint32_t> starts;
  uint32_t length = 0;
};

TEST_F(DictionaryUnits, SameUnitFollowsTheEntriesFlags) {
  ASSERT_TRUE(Open({60, 60, 60}, true));
  const uint32_t a = starts[1];
  const uint32_t b = starts[2];
  struct Case {
    uint32_t x, y;
    bool same;
  };
  const Case cases[] = {
      {a, a + 10, true},       // one entry
      {a + 10, a + 20, true},  // either order below
      {a - 1, a, false},       // the smaller's entry ends at the larger
      {a, b, false},           // the larger's entry is another
      {a + 5, b + 5, false},
      {b + 5, a + 5, false},
      {starts[0] + 3, starts[0] + 30, true},
  };
  for (const Case& c : cases) EXPECT_EQ(context->SameUnit(c.x, c.y), c.same) << c.x << " " << c.y;
  // Entries without the flag never separate units.
  ASSERT_TRUE(Open({60, 60, 60}, false));
  EXPECT_TRUE(context->SameUnit(starts[1] - 1, starts[1]));
  EXPECT_TRUE(context->SameUnit(starts[0] + 3, starts[2] + 3));
}

TEST_F(DictionaryUnits, PagingStaysInsideAnEntry) {
  // A long entry, a short one, a long one of several pages, a short one.
  ASSERT_TRUE(Open({300, 80, 1200, 80}, true));
  // A page at the short entry: no page starts inside it, neither after
  // nor before it. The steps are asked of a page shown (its end known).
  ASSERT_TRUE(context->GoToPosition(starts[1]));
  ASSERT_EQ(context->GetCurrentPosition(), starts[1]);
  ASSERT_NE(context->GetCurrentPage(), nullptr);
  EXPECT_FALSE(context->CanStep(kStepPage));
  EXPECT_FALSE(context->CanStep(kStepLine));
  EXPECT_FALSE(context->StepPage(context->GetCurrentPosition(), kStepPage));
  EXPECT_FALSE(context->CanStep(kStepPageBack));
  EXPECT_EQ(context->GetCurrentPosition(), starts[1]);

  // The long entry is cut into pages; the step past its last page is
  // refused, so no page starts inside the entry after it.
  ASSERT_TRUE(context->GoToPosition(starts[2]));
  ASSERT_EQ(context->GetCurrentPosition(), starts[2]);
  std::vector<uint32_t> pages{context->GetCurrentPosition()};
  for (int guard = 0; guard < 200; ++guard) {
    ASSERT_NE(context->GetCurrentPage(), nullptr);
    if (!context->CanStep(kStepPage)) break;
    ASSERT_TRUE(context->StepPage(context->GetCurrentPosition(), kStepPage));
    pages.push_back(context->GetCurrentPosition());
  }
  ASSERT_GE(pages.size(), 3u);
  for (uint32_t start : pages) EXPECT_EQ(EntryOf(start), 2u) << start;
  EXPECT_FALSE(context->StepPage(context->GetCurrentPosition(), kStepPage));

  // Back again page by page to the entry's start, and no further.
  for (size_t n = pages.size() - 1; n > 0; --n) {
    ASSERT_TRUE(context->StepPage(context->GetCurrentPosition(), kStepPageBack)) << n;
    EXPECT_EQ(context->GetCurrentPosition(), pages[n - 1]);
  }
  EXPECT_FALSE(context->CanStep(kStepPageBack));
  EXPECT_FALSE(context->CanStep(kStepLineBack));
  EXPECT_FALSE(context->StepPage(context->GetCurrentPosition(), kStepPageBack));
  EXPECT_EQ(context->GetCurrentPosition(), starts[2]);
}

TEST_F(DictionaryUnits, PageBeforeAPositionStartsNoEarlierThanItsEntry) {
  // A first entry long enough that a page before a position just inside
  // the second entry would start inside the first.
  for (bool separate : {true, false}) {
    ASSERT_TRUE(Open({600, 600, 80}, separate));
    ASSERT_TRUE(context->GoToPosition(starts[1] + 200));
    const uint32_t inside = context->GetCurrentPosition();
    ASSERT_GT(inside, starts[1]);
    ASSERT_LT(inside, starts[1] + 400);
    ASSERT_TRUE(context->StepPage(inside, kStepPageBack));
    if (separate) {
      EXPECT_EQ(context->GetCurrentPosition(), starts[1]);
    } else {
      // Ordinary entries run on into each other: the page before starts
      // in the first entry.
      EXPECT_LT(context->GetCurrentPosition(), starts[1]);
    }
  }
}

}  // namespace
