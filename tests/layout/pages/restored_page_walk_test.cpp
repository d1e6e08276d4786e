// A page restored from a saved place, made a page of the walk from the
// first page (ShowRestoredPageOnWalk): a place saved in the same layout
// keeps its page, number and state; one saved before the page changed size
// starts inside a page of the new walk and carries its old number, and is
// shown as that walk page with the walk's number, so that paging back and
// on from it shows the pages and numbers paging from the first page shows.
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

}  // namespace
}  // namespace pagertest
