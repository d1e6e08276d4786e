// Commands from a key, a hot key, a message or the dispatcher down to the
// page, over the program's own window set and document view: Back through
// the history, closing a document, the reload and contents requests, the
// book's own find page, the window's focus and transient windows.
#include <gtest/gtest.h>

#include "layout/elements/ui_element.h"
#include "platform/controls/control_classes.h"
#include "platform/input/virtual_keys.h"
#include "platform/testing/input.h"
#include "platform/testing/ui.h"
#include "tests/app/real_frame_fixture.h"

using apptest::RealFrameFixture;

namespace {

constexpr const char16_t* kFirst = u"\\eBooks\\first #1.corv";
constexpr const char16_t* kSecond = u"\\eBooks\\second.corv";

class RealCommandsTest : public RealFrameFixture {
 protected:
  // Two books; the second one's guide names its contents ("toc", paragraph
  // 20) and its own search page ("find", paragraph 30).
  void WriteBooks() {
    std::vector<uint32_t> none;
    ASSERT_TRUE(apptest::WriteMarkupBook(kFirst, apptest::GuideBookMarkup(30, {}, &none), "First Book"));
    ASSERT_TRUE(apptest::WriteMarkupBook(
        kSecond, apptest::GuideBookMarkup(40, {{"toc", 20}, {"find", 30}}, &guide), "Second Book"));
  }
  void PageDown(int times) {
    for (int i = 0; i < times; ++i) {
      devtest::PressKey(VK_NEXT);
      devtest::PumpMessages();
    }
  }
  // One press of a hot key: the shell delivers its message twice.
  void HotKey(UINT key) {
    for (int i = 0; i < 2; ++i) SendMessageW(window, WM_HOTKEY, 1, static_cast<LPARAM>(key) << 16);
    devtest::PumpMessages();
  }
  bool PageHolds(uint32_t position) {
    const TextRange page = Page();
    return static_cast<uint32_t>(page.start) <= position && position < static_cast<uint32_t>(page.end);
  }
  std::vector<uint32_t> guide;  // positions of the second book's "toc" and "find"
};

// Records the notifications the drawing surface passes to its children.
class NotificationProbe final : public UIElement {
 public:
  bool HitTest(Point) override { return false; }
  void Arrange(Rect* remaining, const Rect& rect) override { *remaining = rect; }
  int32_t GetLayer() override { return 0; }
  void Notify(int32_t kind) override { kinds.push_back(kind); }
  std::vector<int32_t> kinds;
};

}  // namespace

TEST_F(RealCommandsTest, BackStepsThroughTheHistoryThenFallsBackToTheLibrary) {
  WriteBooks();
  Start(kFirst);
  ASSERT_EQ(ShownBook(), kFirst);
  ASSERT_TRUE(Open(kSecond));
  PageDown(2);
  ASSERT_EQ(ShownBook(), kSecond);
  ASSERT_GT(Page().start, 0);

  // Backspace: its record gives the reading text the command Back.
  devtest::PressKey(VK_BACK);
  devtest::PumpMessages();
  EXPECT_EQ(ShownBook(), kFirst) << "Back shows the book before";
  EXPECT_FALSE(LibraryShown());

  // The Escape hot key: nothing is left behind the first book, so the
  // library shows (once: the second message of the press is ignored).
  HotKey(VK_ESCAPE);
  EXPECT_TRUE(LibraryShown());

  // The "Back" action of a button or the bar, on a book opened first.
  ASSERT_TRUE(Open(kSecond));
  ASSERT_FALSE(LibraryShown());
  Run(23);
  EXPECT_TRUE(LibraryShown());
}

TEST_F(RealCommandsTest, CloseStepsBackOrShowsTheLibraryNeverAnEmptyView) {
  WriteBooks();
  Start(kFirst);
  ASSERT_TRUE(Open(kSecond));
  PageDown(1);
  Run(3);
  EXPECT_EQ(ShownBook(), kFirst) << "closing the second book goes back to the first";
  Run(3);
  EXPECT_TRUE(LibraryShown()) << "nothing behind the first book: the library";
}

TEST_F(RealCommandsTest, ReloadRequestIsNamedInItsFailure) {
  WriteBooks();
  Start(kFirst);
  devtest::MessageBoxJournal().clear();
  // The book has no index: its index search cannot open, and the box names
  // the request; the book stays shown.
  Run(2);
  ASSERT_EQ(devtest::MessageBoxJournal().size(), 1u);
  const std::u16string text = devtest::MessageBoxJournal()[0].text;
  EXPECT_NE(text.find(u"Could not open: "), std::u16string::npos) << std::string(text.begin(), text.end());
  EXPECT_NE(text.find(u"(document.index_search())"), std::u16string::npos) << std::string(text.begin(), text.end());
  EXPECT_EQ(ShownBook(), kFirst);
}

TEST_F(RealCommandsTest, ContentsOpenTheGuideEntryAlsoFromTheLibrary) {
  WriteBooks();
  Start(kSecond);
  PageDown(2);
  const TextRange left = Page();
  ASSERT_GT(left.start, 0);
  ASSERT_LT(static_cast<uint32_t>(left.end), guide[0]);

  Run(24);
  EXPECT_TRUE(PageHolds(guide[0])) << "the contents of the book shown";

  // From the library, the last book opens at its contents, not at the page
  // it was left on.
  Run(0);
  ASSERT_TRUE(LibraryShown());
  devtest::MessageBoxJournal().clear();
  Run(24);
  EXPECT_EQ(ShownBook(), kSecond);
  EXPECT_TRUE(PageHolds(guide[0])) << Page().start;
  EXPECT_TRUE(devtest::MessageBoxJournal().empty());
}

TEST_F(RealCommandsTest, ContentsWithoutALastBookShowTheLibrary) {
  Start(u"");
  ASSERT_TRUE(LibraryShown());
  devtest::MessageBoxJournal().clear();
  Run(24);
  EXPECT_TRUE(LibraryShown());
  EXPECT_FALSE(view->HasDocument());
  EXPECT_TRUE(devtest::MessageBoxJournal().empty());
}

TEST_F(RealCommandsTest, FindOpensTheBooksOwnSearchPageWhenItHasOne) {
  WriteBooks();
  Start(kSecond);
  const uint32_t dialogsBefore = screens().RunCount();
  Run(4);
  EXPECT_TRUE(PageHolds(guide[1])) << "the book's \"find\" page";
  EXPECT_EQ(screens().RunCount(), dialogsBefore) << "and no Find dialog";

  ASSERT_TRUE(Open(kFirst));
  const TextRange before = Page();
  Run(4);
  EXPECT_EQ(screens().RunCount(), dialogsBefore + 1) << "a book without one: the Find dialog";
  EXPECT_EQ(Page().start, before.start);
}

TEST_F(RealCommandsTest, TheWindowsFocusSetsThePageElementAsideAndGivesItBack) {
  WriteBooks();
  Start(kFirst);
  DrawingSurface& surface = view->surface();
  UIElement* focused = surface.FocusedElement();
  ASSERT_NE(focused, nullptr);

  // Another window takes the focus (a message box would): no page element
  // keeps it meanwhile.
  HWND other = CreateWindowExW(0, u"STATIC", u"other", WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  SetFocus(other);
  devtest::PumpMessages();
  EXPECT_EQ(surface.FocusedElement(), nullptr);

  SetFocus(window);
  devtest::PumpMessages();
  EXPECT_EQ(surface.FocusedElement(), focused);
  DestroyWindow(other);

  // The keys reach the page again.
  const TextRange before = Page();
  PageDown(1);
  EXPECT_GT(Page().start, before.start);
}

TEST_F(RealCommandsTest, DismissingTransientWindowsTellsTheSurfacesChildren) {
  WriteBooks();
  Start(kFirst);
  NotificationProbe probe;
  DrawingSurface& surface = view->surface();
  ASSERT_TRUE(surface.InsertChild(&probe));

  Run(21);  // any command from the user
  EXPECT_EQ(probe.kinds, std::vector<int32_t>{0});
  controller->DismissTransientUi(true);
  EXPECT_EQ(probe.kinds, (std::vector<int32_t>{0, 1}));
  // A menu opening, and the window losing the activation.
  probe.kinds.clear();
  SendMessageW(window, WM_INITMENUPOPUP, 0, 0);
  SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
  EXPECT_EQ(probe.kinds, (std::vector<int32_t>{0, 0}));
  surface.RemoveChild(&probe);
}
