// The list pages as the controller drives them: the library page (a
// recording page installed as the program installs the real one) and the
// annotations page (recording too). Showing the library closes the document shown
// and selects its book; commands of the main window reach the shown page
// first; storage changes rebuild a shown library; without an installed page
// the controller goes on without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/system/late_bound_apis.h"
#include "platform/controls/control_classes.h"
#include "platform/testing/shell.h"
#include "platform/windows/window_positions.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/recording_annotations_page.h"
#include "tests/support/recording_library_page.h"

using apptest::FrameFixture;
using testbuild::RecordingLibraryPage;

namespace {

class ListPagesTest : public FrameFixture {
 protected:
  void SetUp() override {
    RecordingLibraryPage::Install();
    testbuild::RecordingAnnotationsPage::Install();
    FrameFixture::SetUp();
    // The page is made when first asked for.
    page = static_cast<RecordingLibraryPage*>(controller->libraryPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->calls.front(), "create");
    page->calls.clear();
  }
  void TearDown() override {
    FrameFixture::TearDown();
    RecordingLibraryPage::Uninstall();
    testbuild::RecordingAnnotationsPage::Uninstall();
  }
  std::u16string Title() {
    WCHAR text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
  }
  RecordingLibraryPage* page = nullptr;
};

using Steps = std::vector<std::string>;

}  // namespace

TEST_F(ListPagesTest, TheLibraryClosesTheBookShownAndSelectsItsRow) {
  view.hasDocument = true;
  view.path = u"\\eBooks\\Second.txt";
  controller->readingBar().Show(true);
  controller->ShowLibrary();
  // The document is closed (its reading state saved) before the page shows.
  EXPECT_EQ(view.calls, (Steps{"close current"}));
  EXPECT_EQ(page->Steps(), (Steps{"show", "select \\eBooks\\Second.txt"}));
  EXPECT_EQ(controller->GetActiveListPage(), 1u);
  EXPECT_FALSE(controller->readingBar().shown());
  EXPECT_EQ(Title(), u"Corvelline Reader");

  // Without a book nothing is selected.
  page->calls.clear();
  controller->ShowLibrary();
  EXPECT_EQ(page->Steps(), (Steps{"show"}));
}

TEST_F(ListPagesTest, CommandsOfTheMainWindowReachTheShownPageFirst) {
  page->takes = {40167};
  // Hidden: the page is not asked.
  EXPECT_EQ(SendMessageW(window, WM_COMMAND, 40167, 0), 0);
  EXPECT_TRUE(page->Steps().empty());
  controller->ShowLibrary();
  page->calls.clear();
  EXPECT_EQ(SendMessageW(window, WM_COMMAND, 40167, 0), 1);
  EXPECT_EQ(SendMessageW(window, WM_COMMAND, 40176, 0), 0);
  EXPECT_EQ(page->Steps(), (Steps{"command 40167", "command 40176"}));
}

TEST_F(ListPagesTest, AStorageChangeRebuildsOnlyAShownLibrary) {
  const SharedWideString card(u"\\Storage Card\\");
  controller->OnMediaRemoved(card);
  EXPECT_TRUE(page->Steps().empty());
  controller->ShowLibrary();
  page->calls.clear();
  controller->OnMediaRemoved(card);
  controller->OnDriveAdded(card, card);
  EXPECT_EQ(page->Steps(), (Steps{"rebuild", "rebuild"}));
}

TEST_F(ListPagesTest, TheFocusGoesToTheShownPage) {
  EXPECT_FALSE(controller->FocusActivePage());
  controller->ShowLibrary();
  page->calls.clear();
  EXPECT_TRUE(controller->FocusActivePage());
  EXPECT_EQ(page->Steps(), (Steps{"focus"}));
}

TEST_F(ListPagesTest, TheAnnotationsPageReplacesTheLibraryAndADocumentHidesBoth) {
  controller->ShowLibrary();
  controller->ShowAnnotations();
  EXPECT_EQ(controller->GetActiveListPage(), 3u);
  EXPECT_FALSE(page->IsShown());
  ASSERT_NE(controller->annotationsPage(), nullptr);
  EXPECT_TRUE(IsWindowVisible(controller->annotationsPage()->Window()));
  const std::vector<std::string>& calls = testbuild::RecordingAnnotationsPage::last->calls;
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ((Steps{calls[calls.size() - 2], calls.back()}), (Steps{"fill", "show"})) << "refilled, then shown";
  // The pages follow the window's size.
  RECT client{};
  GetClientRect(window, &client);
  RECT annotations{};
  GetWindowRect(controller->annotationsPage()->Window(), &annotations);
  EXPECT_EQ(annotations.right - annotations.left, client.right - client.left);
  controller->ShowLibrary();
  view.title = u"A Book";
  controller->UpdateWindowTitle();
  EXPECT_EQ(controller->GetActiveListPage(), 0u);
  EXPECT_FALSE(page->IsShown());
  EXPECT_EQ(Title(), u"A Book - Corvelline Reader");
}

// The pages are made when first needed: a start makes neither, and what
// only touches a shown page (hiding, commands, focus, refreshes, storage
// changes) makes none.
class LatePagesTest : public FrameFixture {
 protected:
  void SetUp() override {
    RecordingLibraryPage::Install();
    testbuild::RecordingAnnotationsPage::Install();
    FrameFixture::SetUp();
  }
  void TearDown() override {
    FrameFixture::TearDown();
    RecordingLibraryPage::Uninstall();
    testbuild::RecordingAnnotationsPage::Uninstall();
  }
  // The main window's children, top first.
  std::vector<HWND> Children() {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
      children.push_back(child);
    return children;
  }
};

TEST_F(LatePagesTest, NothingButShowingOrAskingMakesAPage) {
  controller->UpdateWindowTitle();
  controller->RefreshBars();
  controller->OnMediaRemoved(SharedWideString(u"\\Storage Card\\"));
  EXPECT_EQ(controller->GetActiveListPage(), 0u);
  EXPECT_FALSE(controller->FocusActivePage());
  EXPECT_EQ(SendMessageW(window, WM_COMMAND, 40167, 0), 0);
  EXPECT_EQ(RecordingLibraryPage::last, nullptr);
  EXPECT_EQ(testbuild::RecordingAnnotationsPage::last, nullptr);

  controller->ShowLibrary();
  ASSERT_NE(RecordingLibraryPage::last, nullptr);
  EXPECT_EQ(RecordingLibraryPage::last->Steps(), (Steps{"create", "refresh bar", "show"}))
      << "made, given the refresh the bars had, then shown";
  EXPECT_EQ(controller->libraryPage(), RecordingLibraryPage::last) << "made once";
  EXPECT_EQ(controller->GetActiveListPage(), 1u);
  EXPECT_EQ(testbuild::RecordingAnnotationsPage::last, nullptr);
}

TEST_F(LatePagesTest, HidingTheAnnotationsPageBeforeItIsMadeTakesTheDoneButtonAwayAsAMadePageDoes) {
  devtest::ClearShellCalls();
  controller->UpdateWindowTitle();
  const auto done = devtest::ShellCallsTo("SHDoneButton");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done.back().args.at(0), static_cast<int>(SHDB_HIDE));
  EXPECT_EQ(testbuild::RecordingAnnotationsPage::last, nullptr);
}

TEST_F(LatePagesTest, PagesMadeLateStackWhereTheBarsWouldHaveMadeThem) {
  // Made with the bars, the pages were the main window's lowest children,
  // the library page's above the annotations page's; a child made after the
  // start lies above both, whichever page is made first.
  for (const bool libraryFirst : {true, false}) {
    SCOPED_TRACE(libraryFirst ? "library first" : "annotations first");
    TearDown();
    SetUp();
    HWND later = CreateWindowExW(0, WC_STATICW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(later, nullptr);
    if (libraryFirst) controller->ShowLibrary();
    controller->ShowAnnotations();
    if (!libraryFirst) controller->ShowLibrary();
    ASSERT_NE(controller->libraryPage(), nullptr);
    ASSERT_NE(controller->annotationsPage(), nullptr);
    const std::vector<HWND> children = Children();
    ASSERT_GE(children.size(), 3u);
    EXPECT_EQ((std::vector<HWND>(children.end() - 3, children.end())),
              (std::vector<HWND>{later, controller->libraryPage()->Window(), controller->annotationsPage()->Window()}));
  }
}

// Without an installed page the controller skips it.
using NoLibraryPageTest = FrameFixture;

TEST_F(NoLibraryPageTest, TheControllerGoesOnWithoutALibraryPage) {
  ASSERT_EQ(controller->libraryPage(), nullptr);
  view.hasDocument = true;
  view.path = u"\\eBooks\\a.txt";
  controller->ShowLibrary();
  EXPECT_EQ(view.calls, (Steps{"close current"}));
  EXPECT_EQ(controller->GetActiveListPage(), 0u);
  EXPECT_FALSE(controller->FocusActivePage());
  EXPECT_EQ(SendMessageW(window, WM_COMMAND, 40167, 0), 0);
}
