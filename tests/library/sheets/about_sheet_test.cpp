// The About sheet on the headless device: it opens on About with the tabs
// at the bottom, shows the icon, the name and the version the build
// declares, and its credits scroll; many runs leave nothing behind.
#include <gtest/gtest.h>

#include <string>

#include "library/pages/library_screens.h"
#include "library/screens/reader_screens.h"
#include "library/sheets/about_sheet.h"
#include "library/sheets/program_version.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/property_sheet.h"
#include "platform/testing/gdi.h"
#include "platform/testing/ui.h"
#include "platform/testing/windows.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/live_objects.h"

namespace {

using apptest::FrameFixture;

// At most 1023 characters are read, leaving room for the terminator. A missing control yields an
// empty string.
std::u16string TextOf(HWND page, int id) {
  WCHAR buffer[1024] = {};
  GetDlgItemTextW(page, id, buffer, 1023);
  return std::u16string(buffer);
}

// Both corners are converted from screen to page client coordinates, so right edges can be
// compared with the page's client width.
RECT RectIn(HWND page, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(page, id), &rect);
  POINT a{rect.left, rect.top};
  POINT b{rect.right, rect.bottom};
  ScreenToClient(page, &a);
  ScreenToClient(page, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

class AboutSheetTest : public FrameFixture {
 protected:
  // The script applies to the next property sheet only, so it must be set before
  // RunLibraryAboutSheet. It gets the sheet window while the sheet is open.
  static void OnSheet(std::function<void(HWND)> script) {
    devtest::ScriptNextModal(devtest::ModalKind::PropertySheet,
                             [script](const devtest::ModalView& view) { script(view.window); });
  }
  static HWND CurrentPage(HWND sheet) {
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  }
};

TEST_F(AboutSheetTest, OpensOnAboutWithBottomTabsTheIconTheNameAndTheBuildsVersion) {
  LONG_PTR tabStyle = 0;
  std::u16string name, version, notice;
  RECT nameRect{}, versionRect{}, client{};
  int icons = 0;
  // Everything is read inside the script because the sheet's windows are gone once the run
  // returns.
  OnSheet([&](HWND sheet) {
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    tabStyle = GetWindowLongPtrW(tabs, GWL_STYLE);
    HWND page = CurrentPage(sheet);
    name = TextOf(page, kAboutNameControl);
    version = TextOf(page, kAboutVersionControl);
    notice = TextOf(page, kAboutNoticeControl);
    nameRect = RectIn(page, kAboutNameControl);
    versionRect = RectIn(page, kAboutVersionControl);
    GetClientRect(page, &client);
    // The journal is on only around the forced repaint, so the count covers that one paint.
    devtest::SetGdiJournal(true);
    InvalidateRect(page, nullptr, TRUE);
    UpdateWindow(page);
    icons = devtest::GdiJournalCount("DrawIconEx");
    devtest::SetGdiJournal(false);
    SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  // Closing with OK makes the run return true; the credits test closes with Cancel and expects
  // false.
  EXPECT_TRUE(RunLibraryAboutSheet(controller.get()));
  ASSERT_FALSE(devtest::DialogJournal().empty());
  const devtest::ModalRecord& record = devtest::DialogJournal().back();
  EXPECT_EQ(record.pages, (std::vector<int>{static_cast<int>(kAboutPageDialog), 174}));
  EXPECT_EQ(record.startPage, 0);
  EXPECT_EQ(tabStyle & 0x8002, 0x8002) << "tabs at the bottom";
  EXPECT_EQ(name, u"Corvelline Reader");
  EXPECT_EQ(version, std::u16string(kProgramVersionText));
  EXPECT_EQ(version, std::u16string(kProgramVersionText));
  EXPECT_FALSE(version.empty());
  EXPECT_FALSE(notice.empty());
  EXPECT_EQ(icons, 1);
  // Name and version both end 6 pixels in from the page's right edge.
  EXPECT_EQ(nameRect.right, client.right - 6);
  EXPECT_EQ(versionRect.right, client.right - 6);
}

TEST_F(AboutSheetTest, TheVersionTextAgreesWithItsNumbers) {
  const std::u16string expected = [] {
    // For numbers 1, 4 and 0 the text must read "1.4.0".
    std::string text = std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor) + "." +
                       std::to_string(kProgramVersionPatch);
    return std::u16string(text.begin(), text.end());
  }();
  EXPECT_EQ(std::u16string(kProgramVersionText), expected);
}

TEST_F(AboutSheetTest, TheCreditsFillThePageAndScroll) {
  std::u16string credits;
  RECT editRect{}, client{};
  LONG_PTR style = 0;
  LRESULT lines = 0, firstBefore = -1, firstAfter = -1;
  OnSheet([&](HWND sheet) {
    // Index 1 switches the sheet to the credits page before its controls are read.
    SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
    HWND page = CurrentPage(sheet);
    HWND edit = GetDlgItem(page, kCreditsControl);
    credits = TextOf(page, kCreditsControl);
    editRect = RectIn(page, kCreditsControl);
    GetClientRect(page, &client);
    style = GetWindowLongPtrW(edit, GWL_STYLE);
    lines = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    firstBefore = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    // A tap on the scroll bar's lower arrow.
    RECT inner{};
    GetClientRect(edit, &inner);
    // The y value goes in the high word and x in the low word, 2 pixels in from the bottom-right
    // of the edit's client area.
    const LPARAM at = static_cast<LPARAM>(((inner.bottom - 2) << 16) | (inner.right - 2));
    SendMessageW(edit, WM_LBUTTONDOWN, 1, at);
    SendMessageW(edit, WM_LBUTTONUP, 0, at);
    firstAfter = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  EXPECT_FALSE(RunLibraryAboutSheet(controller.get()));
  EXPECT_EQ(credits, std::u16string(CreditsText()));
  // A blank line between paragraphs shows as two line breaks in a row.
  EXPECT_NE(credits.find(u"\r\n\r\n"), std::u16string::npos);
  EXPECT_EQ(editRect.left, 6);
  EXPECT_EQ(editRect.top, 6);
  EXPECT_EQ(editRect.right, client.right - 6);
  EXPECT_EQ(editRect.bottom, client.bottom - 6);
  EXPECT_NE(style & ES_READONLY, 0);
  EXPECT_NE(style & ES_MULTILINE, 0);
  EXPECT_NE(style & WS_VSCROLL, 0);
  EXPECT_GE(lines, 33);
  EXPECT_EQ(firstBefore, 0);
  EXPECT_GT(firstAfter, 0) << "taller than the page, the credits scroll";
}

TEST_F(AboutSheetTest, TheAboutCommandOfTheReadingViewRunsTheSheetThroughTheScreens) {
  // The reader screens must be installed so the command reaches the sheet.
  InstallReaderScreens();
  std::u16string name;
  OnSheet([&](HWND sheet) {
    name = TextOf(CurrentPage(sheet), kAboutNameControl);
    SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  });
  const size_t before = devtest::DialogJournal().size();
  controller->ExecuteCommand(CommandId::kAbout, false);
  // Exactly one sheet runs per command, with the same two pages as a direct run.
  ASSERT_EQ(devtest::DialogJournal().size(), before + 1);
  EXPECT_EQ(devtest::DialogJournal().back().pages, (std::vector<int>{static_cast<int>(kAboutPageDialog), 174}));
  EXPECT_EQ(name, u"Corvelline Reader");
}

TEST_F(AboutSheetTest, TwoHundredRunsLeaveNoWindowOrGraphicsObject) {
  // The counts of icons, fonts and device contexts are taken here and compared at the end.
  const testbuild::LiveObjects live({GdiKind::Icon, GdiKind::Font, GdiKind::DeviceContext});
  for (int i = 0; i < 200; ++i) {
    OnSheet([i](HWND sheet) {
      // Odd runs switch to credits, and every third run closes with OK. Runs 0, 1, 2 and 3 cover
      // OK on About, Cancel on credits, Cancel on About and OK on credits.
      if (i % 2 == 1) SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
      UpdateWindow(CurrentPage(sheet));
      SendMessageW(sheet, PSM_PRESSBUTTON, i % 3 == 0 ? PSBTN_OK : PSBTN_CANCEL, 0);
    });
    RunLibraryAboutSheet(controller.get());
  }
  // Posted messages are handled before the counts are compared.
  devtest::PumpMessages();
  live.ExpectUnchanged();
}

}  // namespace
