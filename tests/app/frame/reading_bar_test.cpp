// The library's reading bar over the program's own window set and a real
// book: the guide of the book's markup in the "Navigate" pop-up, "Prev."
// and "Next" greyed at the ends of the book, the left key back through the
// history, and the view mode the view reports.
#include <gtest/gtest.h>

#include "library/bars/install_soft_key_bars.h"
#include "library/bars/reader_soft_key_bar.h"
#include "platform/controls/toolbar.h"
#include "platform/menus/menus.h"
#include "platform/testing/ui.h"
#include "tests/app/real_frame_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reading_bar_test {

namespace {

constexpr char16_t kBook[] = u"\\eBooks\\guided.corv";

class ReadingBarTest : public apptest::RealFrameFixture {
 protected:
  void SetUp() override {
    InstallSoftKeyBars();
    RealFrameFixture::SetUp();
  }
  void TearDown() override {
    RealFrameFixture::TearDown();
    InstallSoftKeyBarFactory(nullptr);
  }
  ReaderSoftKeyBar* Bar() { return static_cast<ReaderSoftKeyBar*>(controller->readingBar().bar()); }
  BYTE StateOf(int id) {
    for (const auto& button : devtest::ToolbarButtonsOf(Bar()->window()))
      if (button.id == id) return button.state;
    return 0xFF;
  }
  std::u16string LeftKey() {
    for (const auto& button : devtest::ToolbarButtonsOf(Bar()->window()))
      if (button.id == 40167) return button.text;
    return u"<none>";
  }
};

TEST_F(ReadingBarTest, TheBooksGuideFillsNavigateAndThePageEndsGreyTheirButtons) {
  frame->preferences->toolbarBits = 0x1FFFF;  // icon buttons
  std::vector<uint32_t> positions;
  ASSERT_TRUE(apptest::WriteMarkupBook(kBook, apptest::GuideBookMarkup(20, {{"toc", 2}, {"text", 5}}, &positions),
                                       "Guided"));
  // The bar as the preference now asks for it.
  controller->readingBar().Reset(nullptr);
  auto* bar = new ReaderSoftKeyBar();
  ASSERT_TRUE(bar->Create(controller));
  controller->readingBar().Reset(bar);
  Start(kBook);
  ASSERT_EQ(ShownBook(), kBook);
  EXPECT_EQ(view->ViewMode(), 1u);
  ASSERT_TRUE(controller->readingBar().shown());

  HMENU navigate = GetSubMenu(bar->GetSubMenu(40176), 3);
  ASSERT_NE(navigate, nullptr);
  ASSERT_EQ(view->GetGuideEntryCount(), 2u);
  ASSERT_EQ(GetMenuItemCount(navigate), 5);
  EXPECT_EQ(GetMenuItemID(navigate, 3), 51000u);
  EXPECT_EQ(GetMenuItemID(navigate, 4), 51001u);

  EXPECT_EQ(StateOf(50067), TBSTATE_INDETERMINATE) << "Prev. on the first page";
  EXPECT_EQ(StateOf(50066), TBSTATE_ENABLED);
  Run(66);
  EXPECT_EQ(StateOf(50067), TBSTATE_ENABLED);
  const int32_t count = view->GetPageCount();
  ASSERT_GT(count, 2);
  for (int32_t i = view->GetCurrentPageNumber(); i < count; ++i) Run(66);
  EXPECT_EQ(view->GetCurrentPageNumber(), count);
  EXPECT_EQ(StateOf(50066), TBSTATE_INDETERMINATE) << "Next on the last page";

  // A guide entry chosen opens its place; the left key then goes back.
  SendMessageW(window, WM_COMMAND, 51001, 0);
  devtest::PumpMessages();
  const TextRange entry = Page();
  EXPECT_LE(entry.start, static_cast<int32_t>(positions[1]));
  EXPECT_GT(entry.end, static_cast<int32_t>(positions[1]));
}

TEST_F(ReadingBarTest, TheLeftKeyReadsLibraryUntilThereIsSomethingToGoBackTo) {
  std::vector<uint32_t> none;
  ASSERT_TRUE(apptest::WriteMarkupBook(kBook, apptest::GuideBookMarkup(20, {}, &none), "Plain"));
  ASSERT_TRUE(apptest::WriteMarkupBook(u"\\eBooks\\second.corv", apptest::GuideBookMarkup(5, {}, &none), "Second"));
  Start(kBook);
  ASSERT_EQ(ShownBook(), kBook);
  EXPECT_EQ(LeftKey(), u"Library");
  ASSERT_TRUE(Open(u"\\eBooks\\second.corv"));
  EXPECT_EQ(LeftKey(), u"Back");
  SendMessageW(window, WM_COMMAND, 40167, 0);
  devtest::PumpMessages();
  EXPECT_EQ(ShownBook(), kBook);
}

}  // namespace

}  // namespace reading_bar_test
