// The dialog and property-sheet framework over real dialogs of the headless
// device: what closes a dialog and with what result, the main window's
// title and full screen around a run, the input panel as edits take the
// focus, a sheet's start page, tabs and applying pages, and the active
// dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "library/dialogs/dialog.h"
#include "library/dialogs/property_sheet.h"
#include "platform/controls/tab_control.h"
#include "platform/dialogs/property_sheet.h"
#include "platform/input_panel/input_panel_hooks.h"
#include "platform/resources/program_resources.h"
#include "platform/testing/gdi.h"
#include "platform/testing/ui.h"
#include "tests/app/frame_fixture.h"

// Returns the test dialogs' resource entries and sets *count to their number. SetUp appends them
// to the program's own table.
const ResourceEntry* LibraryDialogTestResources(size_t* count);

namespace {

using apptest::FrameFixture;

// Template 399 is used below as a resource with no template.
constexpr uint32_t kTestDialog = 300;

class TestDialog : public Dialog {
 public:
  explicit TestDialog(uint32_t resource = kTestDialog) {
    resourceId_ = resource;
    // The test pages below use this same title id.
    titleId_ = 5063;
  }
  bool OnOK() override {
    ++okCalls;
    // Returning false refuses the OK and keeps the dialog open, as OnOkRefusingKeepsTheDialogOpen
    // shows.
    return acceptOk;
  }
  void OnInitDialog() override { ++inits; }
  void SetModeless(bool on) { modeless_ = on ? 1 : 0; }
  void SetKeepBar(bool on) { keepBar_ = on ? 1 : 0; }
  int okCalls = 0;
  int inits = 0;
  bool acceptOk = true;
};

class TestPage : public PropertyPage {
 public:
  TestPage(uint32_t resource, std::vector<int>* applied, int index, bool accept = true)
      : applied_(applied), index_(index), accept_(accept) {
    resourceId_ = resource;
    titleId_ = 5063;
  }
  bool OnOK() override {
    applied_->push_back(index_);
    return accept_;
  }
  void OnSetActive() override { ++activations; }
  int activations = 0;

 private:
  std::vector<int>* applied_;
  int index_;
  bool accept_;
};

class DialogFrameworkTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    // The combined table points into entries_, so entries_ must stay unchanged until TearDown puts
    // saved_ back.
    saved_ = InstalledProgramResources();
    size_t count = 0;
    const ResourceEntry* program = saved_.resources;
    entries_.assign(program, program + saved_.resourceCount);
    const ResourceEntry* extra = LibraryDialogTestResources(&count);
    entries_.insert(entries_.end(), extra, extra + count);
    ProgramResources combined = saved_;
    combined.resources = entries_.data();
    combined.resourceCount = entries_.size();
    InstallProgramResources(combined);
  }
  void TearDown() override {
    // The program's own table is restored before the base fixture tears down.
    InstallProgramResources(saved_);
    FrameFixture::TearDown();
  }
  // The next dialog runs `script` on its window.
  static void OnNextDialog(std::function<void(HWND)> script) {
    devtest::ScriptNextModal(devtest::ModalKind::Dialog,
                             [script](const devtest::ModalView& view) { script(view.window); });
  }
  std::u16string MainTitle() const {
    // The zeroed buffer with a 511 limit keeps the text terminated; titles here run past 210
    // characters.
    WCHAR buffer[512] = {};
    GetWindowTextW(window, buffer, 511);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer));
  }

  ProgramResources saved_;
  std::vector<ResourceEntry> entries_;
};

TEST_F(DialogFrameworkTest, OkAndCancelCloseWithTheirResultsAndAnOkButtonAloneDoesNot) {
  const struct {
    WPARAM command;
    bool withControl;
    INT_PTR result;
    int okCalls;
  } cases[] = {{IDOK, false, 1, 1}, {IDCANCEL, false, 0, 0}, {40177, true, 1, 1}, {40178, false, 0, 0}};
  for (const auto& c : cases) {
    TestDialog dialog;
    bool stillOpenAfterButton = false;
    OnNextDialog([&](HWND d) {
      // The dialog's own OK button (IDOK with its handle) does nothing.
      SendMessageW(d, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(d, 1)));
      stillOpenAfterButton = IsWindow(d) != FALSE;
      SendMessageW(d, WM_COMMAND, c.command, c.withControl ? reinterpret_cast<LPARAM>(GetDlgItem(d, 1)) : 0);
    });
    // The third argument asks for full screen to be left during the run.
    EXPECT_EQ(dialog.Run(window, controller.get(), false), c.result) << c.command;
    EXPECT_TRUE(stillOpenAfterButton) << c.command;
    EXPECT_EQ(dialog.okCalls, c.okCalls) << c.command;
    // A fresh dialog each case gets exactly one OnInitDialog per run.
    EXPECT_EQ(dialog.inits, 1);
  }
}

TEST_F(DialogFrameworkTest, OnOkRefusingKeepsTheDialogOpen) {
  TestDialog dialog;
  dialog.acceptOk = false;
  OnNextDialog([&](HWND d) {
    SendMessageW(d, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindow(d));
    // The flag is flipped inside the script, so only the second OK closes the dialog.
    dialog.acceptOk = true;
    SendMessageW(d, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dialog.Run(window, controller.get(), false), 1);
  EXPECT_EQ(dialog.okCalls, 2);
}

TEST_F(DialogFrameworkTest, TheMainTitleReadsTheProgramsNameMeanwhileAndComesBackWhole) {
  for (size_t length : {size_t{10}, size_t{200}}) {
    std::u16string title(length, u'x');
    title += u" - Corvelline Reader";
    SetWindowTextW(window, reinterpret_cast<const WCHAR*>(title.c_str()));
    std::u16string during;
    TestDialog dialog;
    OnNextDialog([&](HWND d) {
      during = MainTitle();
      WCHAR text[64] = {};
      // Item 1091 shows the title text of id 5063.
      GetDlgItemTextW(d, 1091, text, 63);
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"Library");
      SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    dialog.Run(window, controller.get(), false);
    EXPECT_EQ(during, u"Corvelline Reader");
    EXPECT_EQ(MainTitle(), title) << length;
  }
}

TEST_F(DialogFrameworkTest, FullScreenIsLeftOnlyWhenPreferenceAndCallerBothAsk) {
  const struct {
    bool preference;
    bool leave;
    bool fullDuring;
  } cases[] = {{true, true, false}, {true, false, true}, {false, true, false}};
  for (const auto& c : cases) {
    preferences.fullScreen = c.preference ? 1 : 0;
    // The controller's state is brought in line with the preference before each case.
    if (controller->IsFullScreen() != c.preference) controller->ToggleFullScreen(false, false);
    bool during = false;
    TestDialog dialog;
    OnNextDialog([&](HWND d) {
      during = controller->IsFullScreen();
      SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    dialog.Run(window, controller.get(), c.leave);
    EXPECT_EQ(during, c.fullDuring) << c.preference << c.leave;
    EXPECT_EQ(controller->IsFullScreen(), c.preference) << c.preference << c.leave;
  }
}

TEST_F(DialogFrameworkTest, ANormalEditRaisesTheInputPanelAndAReadOnlyOneDoesNot) {
  TestDialog dialog;
  std::vector<bool> afterReadOnly;
  std::vector<bool> afterNormal;
  OnNextDialog([&](HWND d) {
    // The journal records true for each show and false for each hide. It is cleared so only these
    // two focus changes count.
    devtest::InputPanelJournal().clear();
    SetFocus(GetDlgItem(d, 1002));
    afterReadOnly = devtest::InputPanelJournal();
    SetFocus(GetDlgItem(d, 1001));
    afterNormal = devtest::InputPanelJournal();
    SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
  });
  dialog.Run(window, controller.get(), false);
  for (bool shown : afterReadOnly) EXPECT_FALSE(shown);
  ASSERT_FALSE(afterNormal.empty());
  EXPECT_TRUE(afterNormal.back());
  ASSERT_FALSE(devtest::InputPanelJournal().empty());
  // Ending the dialog leaves the panel hidden.
  EXPECT_FALSE(devtest::InputPanelJournal().back()) << "hidden when the dialog ends";
}

TEST_F(DialogFrameworkTest, AModelessDialogStaysOpenAndTakesTheFocusBack) {
  TestDialog dialog;
  dialog.SetModeless(true);
  // A modeless run needs no script: Run returns TRUE at once and the window stays open.
  EXPECT_EQ(dialog.Run(window, controller.get(), false), TRUE);
  ASSERT_NE(dialog.window(), nullptr);
  EXPECT_TRUE(IsWindow(dialog.window()));
  EXPECT_EQ(ActiveDialogWindow(), dialog.window());
  SetFocus(window);
  // FocusActiveDialog moves the focus into the open dialog, or one of its children.
  FocusActiveDialog();
  HWND focus = GetFocus();
  EXPECT_TRUE(focus == dialog.window() || IsChild(dialog.window(), focus));
  SendMessageW(dialog.window(), WM_COMMAND, IDCANCEL, 0);
  // Cancel destroys a modeless dialog and clears its window handle.
  EXPECT_EQ(dialog.window(), nullptr);
  EXPECT_NE(ActiveDialogWindow(), focus);
}

TEST_F(DialogFrameworkTest, ASheetOpensAtItsStartPageWithBottomTabsAndAppliesOnlyPagesShown) {
  std::vector<int> applied;
  PropertySheet sheet;
  // Null pages are dropped, so pageCount counts only the three real pages.
  sheet.AddPage(nullptr);  // ignored
  auto* first = new TestPage(301, &applied, 0);
  auto* second = new TestPage(302, &applied, 1);
  auto* third = new TestPage(303, &applied, 2);
  sheet.AddPage(first);
  sheet.AddPage(second);
  sheet.AddPage(third);
  sheet.AddPage(nullptr);
  EXPECT_EQ(sheet.pageCount(), 3u);
  // Index 1 is the second page, the only one activated, and so the only one whose OnOK runs.
  sheet.SetStartPage(1);
  SetSheetTitleId(5133);
  LONG_PTR tabStyle = 0;
  std::u16string during;
  devtest::ScriptNextModal(devtest::ModalKind::PropertySheet, [&](const devtest::ModalView& view) {
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(view.window, PSM_GETTABCONTROL, 0, 0));
    tabStyle = GetWindowLongPtrW(tabs, GWL_STYLE);
    during = MainTitle();
    // Ending with result 1 applies the shown pages and makes Run return true.
    view.end(1);
  });
  SetWindowTextW(window, u"A book - Corvelline Reader");
  EXPECT_TRUE(sheet.Run(window, controller.get(), true));
  EXPECT_EQ(tabStyle & 0x8002, 0x8002);
  EXPECT_EQ(during, u"Corvelline Reader");
  EXPECT_EQ(MainTitle(), u"A book - Corvelline Reader");
  EXPECT_EQ(applied, (std::vector<int>{1}));
  EXPECT_EQ(first->activations, 0);
  EXPECT_EQ(second->activations, 1);
  ASSERT_FALSE(devtest::DialogJournal().empty());
  EXPECT_EQ(devtest::DialogJournal().back().startPage, 1);
  EXPECT_EQ(ActiveDialogWindow(), nullptr);
}

TEST_F(DialogFrameworkTest, APageRefusingToApplyKeepsTheSheetOpen) {
  std::vector<int> applied;
  PropertySheet sheet;
  sheet.AddPage(new TestPage(301, &applied, 0, false));
  bool openAfterRefusal = false;
  devtest::ScriptNextModal(devtest::ModalKind::PropertySheet, [&](const devtest::ModalView& view) {
    // The page's OnOK refuses, so the press leaves the sheet open. end(0) then ends it without
    // applying.
    SendMessageW(view.window, PSM_PRESSBUTTON, PSBTN_OK, 0);
    openAfterRefusal = IsWindow(view.window) != FALSE;
    view.end(0);
  });
  EXPECT_FALSE(sheet.Run(window, controller.get(), false));
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(applied, (std::vector<int>{0}));
}

TEST_F(DialogFrameworkTest, ASheetWithoutPagesShowsNothing) {
  PropertySheet sheet;
  SetWindowTextW(window, u"Kept");
  // No sheet shown means the journal length stays the same and the title is untouched.
  const size_t before = devtest::DialogJournal().size();
  EXPECT_FALSE(sheet.Run(window, controller.get(), false));
  EXPECT_EQ(devtest::DialogJournal().size(), before);
  EXPECT_EQ(MainTitle(), u"Kept");
}

TEST_F(DialogFrameworkTest, AMissingTemplateFailsTheRun) {
  TestDialog dialog(399);
  // A missing template makes a modal run return -1. A modeless run still returns TRUE but has no
  // window.
  EXPECT_EQ(dialog.Run(window, controller.get(), false), -1);
  TestDialog modeless(399);
  modeless.SetModeless(true);
  EXPECT_EQ(modeless.Run(window, controller.get(), false), TRUE);
  EXPECT_EQ(modeless.window(), nullptr);
}

}  // namespace

namespace {

TEST_F(DialogFrameworkTest, ADialogRunTwiceKeepsOneTitleFontAndFreesIt) {
  // The dialog keeps one title font across both runs and frees it at the end of the braces, when
  // it is destroyed.
  const int before = devtest::LiveGdiObjects(GdiKind::Font);
  {
    TestDialog dialog;
    for (int run = 0; run < 2; ++run) {
      OnNextDialog([](HWND d) { SendMessageW(d, WM_COMMAND, IDCANCEL, 0); });
      dialog.Run(window, controller.get(), false);
    }
    EXPECT_EQ(devtest::LiveGdiObjects(GdiKind::Font), before + 1);
  }
  EXPECT_EQ(devtest::LiveGdiObjects(GdiKind::Font), before);
}

}  // namespace
