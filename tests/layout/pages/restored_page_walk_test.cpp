// A page restored from a saved place, made a page of the walk from the
// first page (ShowRestoredPageOnWalk): a place saved in the same layout
// keeps its page, number and state; one saved before the page changed size
// starts inside a page of the new walk and carries its old number, and is
// shown as that walk page with the walk's number, so that paging back and
// on from it shows the pages and numbers paging from the first page shows.
// Which of the two a place is, its layout's signature tells.
#include <string>

#include "tests/layout/pages/pager_fixture.h"

namespace pagertest {
namespace {

// Paragraphs of mixed length, numbered so that no two pages read alike:
// about 150 pages of 240 x 100, beyond the 128 the pager once estimated.
std::string LongMarkup() {
  std::string markup = "<html><body>";
  for (int p = 1; p <= 600; ++p) {
    markup += "<p>Paragraph " + std::to_string(p) + ":";
    for (int w = 0; w < 8 + (p * 7) % 40; ++w) markup += " word" + std::to_string((p * 13 + w) % 97);
    markup += ".</p>";
  }
  return markup + "</body></html>";
}

class RestoredPageWalk : public PagerTest {
 protected:
  // The page that paging forwards from the first page shows holding the
  // position: its start and number.
  void WalkPageHolding(uint32_t position, uint32_t* start, int32_t* number) {
    ASSERT_TRUE(context->GoToPage(1));
    *number = 1;
    for (;;) {
      ASSERT_NE(context->GetCurrentPage(), nullptr);
      const uint32_t here = context->GetCurrentPosition();
      const uint32_t next = context->GetPagePosition(2);
      if (next == kNoPosition || next > position) {
        *start = here;
        return;
      }
      ASSERT_TRUE(context->StepPage(here, kStepPage)) << "page " << *number;
      ++*number;
    }
  }
};

TEST_F(RestoredPageWalk, APlaceSavedInTheSameLayoutKeepsItsPageAndNumber) {
  ASSERT_TRUE(Open(LongMarkup(), 240, 100));
  ASSERT_TRUE(context->GoToPage(140));
  ASSERT_NE(context->GetCurrentPage(), nullptr);
  const std::u16string text = PageText();
  LayoutPosition saved;
  ByteStream chunk;
  ASSERT_TRUE(context->SaveState(&saved, &chunk));
  ASSERT_EQ(saved.number, 140);
  ASSERT_TRUE(context->GoToPage(3));
  chunk.readPos = 0;
  ASSERT_TRUE(context->RestoreState(saved, &chunk));
  ASSERT_TRUE(context->ShowRestoredPageOnWalk());
  EXPECT_EQ(context->GetCurrentPosition(), saved.start);
  EXPECT_EQ(context->GetCurrentPageNumber(), 140);
  EXPECT_EQ(PageText(), text);
}

TEST_F(RestoredPageWalk, APlaceSavedBeforeTheLayoutChangedShowsTheWalkPageHoldingIt) {
  ASSERT_TRUE(Open(LongMarkup(), 240, 100));
  ASSERT_TRUE(context->GoToPage(140));
  ASSERT_NE(context->GetCurrentPage(), nullptr);
  LayoutPosition saved;
  ByteStream chunk;
  ASSERT_TRUE(context->SaveState(&saved, &chunk));
  // Narrower pages: more of them, and the place lies inside one.
  context->SetPageRect(Rect{0, 0, 200, 100});
  context->Relayout();
  uint32_t walkStart = 0;
  int32_t walkNumber = 0;
  WalkPageHolding(saved.start, &walkStart, &walkNumber);
  ASSERT_GT(walkNumber, 140);
  ASSERT_NE(walkStart, saved.start) << "the place starts a page of the new walk: no case";
  ASSERT_TRUE(context->GoToPage(3));

  chunk.readPos = 0;
  ASSERT_TRUE(context->RestoreState(saved, &chunk));
  ASSERT_TRUE(context->ShowRestoredPageOnWalk());
  EXPECT_EQ(context->GetCurrentPosition(), walkStart);
  EXPECT_EQ(context->GetCurrentPageNumber(), walkNumber);
  // A page back is the walk's page before, numbered one less.
  ASSERT_TRUE(context->StepPage(context->GetCurrentPosition(), kStepPageBack));
  EXPECT_EQ(context->GetCurrentPageNumber(), walkNumber - 1);
  EXPECT_EQ(context->GetPagePosition(2), walkStart);
}

// The layout's signature tells a place saved under another layout from one
// saved under this one: whatever moves the page breaks changes it, and
// undoing the change gives it back.
TEST_F(RestoredPageWalk, TheSignatureFollowsWhatMovesThePageBreaks) {
  ASSERT_TRUE(Open(LongMarkup(), 240, 100));
  const uint32_t saved = context->LayoutSignature();
  EXPECT_NE(saved, 0u);
  struct Change {
    const char* what;
    void (*apply)(LayoutContext* context);
    void (*undo)(LayoutContext* context);
  };
  const Change changes[] = {
      {"larger text", [](LayoutContext* c) { c->SetBaseStyle(12, 2, TextStyle{}); },
       [](LayoutContext* c) { c->SetBaseStyle(10, 2, TextStyle{}); }},
      {"another font", [](LayoutContext* c) { c->SetBaseStyle(10, 3, TextStyle{}); },
       [](LayoutContext* c) { c->SetBaseStyle(10, 2, TextStyle{}); }},
      {"turned page", [](LayoutContext* c) { c->SetPageRect(Rect{0, 0, 100, 240}); },
       [](LayoutContext* c) { c->SetPageRect(Rect{0, 0, 240, 100}); }},
      {"lower page", [](LayoutContext* c) { c->SetPageRect(Rect{0, 0, 240, 90}); },
       [](LayoutContext* c) { c->SetPageRect(Rect{0, 0, 240, 100}); }},
      {"two columns", [](LayoutContext* c) { c->SetColumnCount(2); }, [](LayoutContext* c) { c->SetColumnCount(1); }},
      {"margins", [](LayoutContext* c) { c->SetMargins(8, 4, 8, 4, true); },
       [](LayoutContext* c) { c->SetMargins(0, 0, 0, 0, true); }},
      {"line spacing", [](LayoutContext* c) { c->SetLineSpacing(2); }, [](LayoutContext* c) { c->SetLineSpacing(0); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply(context.get());
    context->Relayout();
    EXPECT_NE(context->LayoutSignature(), saved);
    change.undo(context.get());
    context->Relayout();
    EXPECT_EQ(context->LayoutSignature(), saved);
  }
}

}  // namespace
}  // namespace pagertest
