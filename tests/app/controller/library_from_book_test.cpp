// The library shown from a book on the real view: command 0 closes the
// book (its position saved), shows the library with the book's row
// selected, and the library stays on screen after the messages are
// pumped; opening the book again finds its page. "oeb:bookmarks" over a
// book without bookmarks leaves book and page on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/virtual_keys.h"
#include "platform/modals/modal_hooks.h"
#include "platform/testing/input.h"
#include "tests/app/real_frame_fixture.h"

namespace {

constexpr const char16_t* kBook = u"\\eBooks\\a $book #2.corv";

class LibraryFromBookTest : public apptest::RealFrameFixture {
 protected:
  void WriteBook() {
    std::vector<uint32_t> none;
    ASSERT_TRUE(apptest::WriteMarkupBook(kBook, apptest::GuideBookMarkup(30, {}, &none), "The Book"));
  }
  void PageDown(int times) {
    for (int i = 0; i < times; ++i) {
      devtest::PressKey(VK_NEXT);
      devtest::PumpMessages();
    }
  }
  std::u16string Title() {
    WCHAR text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
  }
};

}  // namespace

TEST_F(LibraryFromBookTest, CommandZeroSavesThePlaceAndShowsTheBooksRowUntilTheBookIsOpenedAgain) {
  WriteBook();
  Start(kBook);
  ASSERT_EQ(ShownBook(), kBook);
  PageDown(3);
  const TextRange reading = Page();
  ASSERT_GT(reading.start, 0);
  // The page is made when first asked for.
  auto* page = static_cast<testbuild::RecordingLibraryPage*>(controller->libraryPage());
  ASSERT_NE(page, nullptr);
  page->calls.clear();

  Run(0);
  EXPECT_TRUE(LibraryShown());
  EXPECT_EQ(ShownBook(), u"") << "the book is closed";
  const std::vector<std::string> steps = page->Steps();
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0], "show");
  EXPECT_EQ(steps[1], "select \\eBooks\\a $book #2.corv");
  EXPECT_EQ(Title(), u"Corvelline Reader");
  // Nothing that comes later puts the book's title or bars back.
  devtest::PumpMessages();
  EXPECT_TRUE(LibraryShown());
  EXPECT_EQ(Title(), u"Corvelline Reader");

  // "Read" hands the row's path to the view: the book opens at its page.
  ASSERT_TRUE(Open(kBook));
  EXPECT_FALSE(LibraryShown());
  EXPECT_EQ(Page().start, reading.start);
  EXPECT_EQ(Title(), u"The Book - Corvelline Reader");
}

TEST_F(LibraryFromBookTest, BookmarksWithoutAnyLeaveTheBookOnScreen) {
  WriteBook();
  Start(kBook);
  PageDown(2);
  const TextRange reading = Page();
  devtest::ScriptNextModal(devtest::ModalKind::MessageBox, [](const devtest::ModalView& view) { view.end(1); });
  Open(u"oeb:bookmarks");
  EXPECT_EQ(ShownBook(), kBook);
  EXPECT_EQ(Page().start, reading.start);
  EXPECT_EQ(controller->GetActiveListPage(), 0u);
  EXPECT_EQ(Title(), u"The Book - Corvelline Reader");
}

TEST_F(LibraryFromBookTest, BackFromABookOpenedFromTheLibraryShowsTheLibraryAndItsTitle) {
  WriteBook();
  Start(u"");
  ASSERT_TRUE(LibraryShown());
  ASSERT_TRUE(Open(kBook));
  PageDown(2);
  ASSERT_FALSE(LibraryShown());
  devtest::PressKey(VK_BACK);
  devtest::PumpMessages();
  EXPECT_TRUE(LibraryShown());
  EXPECT_EQ(ShownBook(), u"");
  EXPECT_EQ(Title(), u"Corvelline Reader");
}
