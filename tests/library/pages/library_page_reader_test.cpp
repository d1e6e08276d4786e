// The library page and the reader around it: the recent documents in its
// soft-key menu, Back (40089) following the view, full screen while the
// page shows, the wait cursor over long work, and the status bar's flag
// from the preferences.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/preferences/preferences.h"
#include "platform/controls/control_hooks.h"
#include "platform/files/files.h"
#include "platform/menus/menus.h"
#include "platform/modals/modal_hooks.h"
#include "platform/testing/input.h"
#include "tests/library/library_fixture.h"
#include "tests/library/pages/library_page_fixture.h"

namespace librarytest {
namespace {

class LibraryPageReaderTest : public LibraryPageTest {
 protected:
  void SetUp() override {
    LibraryPageTest::SetUp();
    MakeCorvBook(u"\\eBooks\\alpha.prc", "alpha", "Alpha", 2);
    MakeCorvBook(u"\\Storage Card\\eBooks\\card.prc", "card", "Card Book", 2);
  }
  bool BackGreyed() {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    EXPECT_TRUE(GetMenuItemInfoW(page->softKeyMenu(), LibraryPage::kBackCommand, FALSE, &info));
    return (info.fState & MFS_GRAYED) != 0;
  }
  // The soft-key menu's items from the first recent document (or Back) to
  // "Update library".
  std::vector<std::string> RecentAndBack() {
    std::vector<std::string> items = MenuItems(page->softKeyMenu());
    auto first = std::find_if(items.begin(), items.end(),
                              [](const std::string& item) { return item.rfind("70", 0) == 0 || item.rfind("40089", 0) == 0; });
    auto last = std::find_if(items.begin(), items.end(), [](const std::string& item) { return item.rfind("40042", 0) == 0; });
    return first < last ? std::vector<std::string>(first, last) : std::vector<std::string>{};
  }
};

TEST_F(LibraryPageReaderTest, RecentDocumentsAreMenuItemsThatOpenTheirPlace) {
  view.recentLocations = 2;
  view.recentTexts = {u"\\eBooks\\alpha.prc", u"\\eBooks\\beta.prc"};
  ShowLibrary();
  EXPECT_EQ(RecentAndBack(), (std::vector<std::string>{"7000 \\eBooks\\alpha.prc", "7001 \\eBooks\\beta.prc",
                                                       "40089 Back"}));
  Command(7001);
  ASSERT_FALSE(view.calls.empty());
  EXPECT_EQ(view.calls.back(), "recent 1");
  // Beyond the list: not the page's.
  EXPECT_FALSE(page->OnCommand(7002));

  // Shown again after the loader's list changed: the menu follows; a place
  // without a text reads as its number.
  page->Show(false);
  view.recentLocations = 3;
  view.recentTexts = {u"\\eBooks\\gamma.prc"};
  ShowLibrary();
  EXPECT_EQ(RecentAndBack(), (std::vector<std::string>{"7000 \\eBooks\\gamma.prc", "7001 2", "7002 3", "40089 Back"}));
  page->Show(false);
  view.recentLocations = 0;
  ShowLibrary();
  EXPECT_EQ(RecentAndBack(), (std::vector<std::string>{"40089 Back"}));
  EXPECT_EQ(page->recentItemCount(), 0u);
}

TEST_F(LibraryPageReaderTest, BackIsEnabledExactlyWhenTheViewCanGoBack) {
  view.disabledCommands = {23};
  ShowLibrary();
  EXPECT_TRUE(BackGreyed());
  // The view can go back now: the bars' refresh follows it.
  view.disabledCommands.clear();
  controller->RefreshBars();
  EXPECT_FALSE(BackGreyed());
  // Shown again (a document closed meanwhile): it follows too.
  view.disabledCommands = {23};
  page->Show(false);
  ShowLibrary();
  EXPECT_TRUE(BackGreyed());
  view.disabledCommands.clear();
  page->Show(false);
  ShowLibrary();
  EXPECT_FALSE(BackGreyed());
  // Choosing it runs command 23.
  listener.commands.clear();
  Command(LibraryPage::kBackCommand);
  EXPECT_NE(std::find(listener.commands.begin(), listener.commands.end(), 23u), listener.commands.end());
}

TEST_F(LibraryPageReaderTest, FullScreenFollowsThePreferenceWhileThePageShows) {
  // The preference off: the screen is left as it is.
  preferences.fullScreen = 0;
  ShowLibrary();
  EXPECT_FALSE(controller->IsFullScreen());
  page->Show(false);
  EXPECT_FALSE(controller->IsFullScreen());

  // On: full screen while shown, and back when hidden.
  preferences.fullScreen = 1;
  ShowLibrary();
  EXPECT_TRUE(controller->IsFullScreen());
  EXPECT_TRUE(page->enteredFullScreen());
  page->Show(false);
  EXPECT_FALSE(controller->IsFullScreen());
  EXPECT_EQ(preferences.fullScreen, 1);

  // Already in full screen when shown: hiding does not leave it.
  controller->ToggleFullScreen(false, true);
  ASSERT_TRUE(controller->IsFullScreen());
  ShowLibrary();
  EXPECT_FALSE(page->enteredFullScreen());
  page->Show(false);
  EXPECT_TRUE(controller->IsFullScreen());
}

TEST_F(LibraryPageReaderTest, TheWaitCursorShowsOverRebuildingDeletingAndMoving) {
  ShowLibrary();
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"rebuild", [this] { page->RebuildItems(); }},
      {"update", [this] { Command(32769); }},
      {"move",
       [this] {
         ASSERT_TRUE(page->SelectBook(Encoded(u"\\eBooks\\alpha.prc")));
         Command(LibraryPage::kMoveToFirst + 1);
       }},
      {"delete",
       [this] {
         ASSERT_TRUE(page->SelectBook(Encoded(u"\\Storage Card\\eBooks\\card.prc")));
         devtest::AnswerNextModal(devtest::ModalKind::MessageBox, IDOK);
         Command(40023);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    devtest::ResetCursor();
    const std::string before = devtest::CurrentCursorName();
    c.run();
    const std::vector<std::string> journal = devtest::CursorJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "wait"), journal.end());
    EXPECT_EQ(devtest::CurrentCursorName(), before);
  }
  // The move and the delete were made.
  EXPECT_TRUE(GetFileAttributesW(u"\\Storage Card\\eBooks\\alpha.prc") != INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(u"\\Storage Card\\eBooks\\card.prc"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LibraryPageReaderTest, TheStatusBarFlagComesFromTheShowCaptionBarPreference) {
  for (uint8_t on : {0, 1}) {
    SCOPED_TRACE(on);
    preferences.showCaptionBar = on;
    LibraryPage other(controller.get());
    ASSERT_TRUE(other.Create(window));
    EXPECT_EQ(other.captionBarOn(), on != 0);
  }
  // Toggling stores the preference, and the status bar shows with the page.
  preferences.showCaptionBar = 0;
  ShowLibrary();
  const bool was = page->captionBarOn();
  Command(40072);
  EXPECT_EQ(page->captionBarOn(), !was);
  EXPECT_EQ(preferences.showCaptionBar != 0, !was);
  EXPECT_EQ(IsWindowVisible(page->statusBar().window()) != 0, !was);
}

}  // namespace
}  // namespace librarytest
