// The find bar over a real reading view: a phrase at four places found in
// order by "Next" and never twice, the not-found message turning the mode
// to "First" so that the next press wraps around, "Last" and "Previous"
// going backwards the same way, the button disabled for an empty text, a
// phrase longer than fifty characters searched whole, the bar docked on
// the input panel, and a turn to the other orientation group closing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/dialogs/find_dialog.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/static_control.h"
#include "library/screens/reader_screens.h"
#include "platform/input_panel/input_panel.h"
#include "platform/modals/modal_hooks.h"
#include "platform/windows/window_positions.h"
#include "tests/app/real_frame_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace find_dialog_test {

namespace {

constexpr char16_t kBook[] = u"\\eBooks\\Find.corv";
const std::string kPhrase = "amber lantern";
// 120 characters; the book also holds its first 50 followed by others.
const std::string kLong =
    "the keeper climbed the hundred and forty stairs with a can of paraffin and a cloth for the glass of the lamp room ok";

class FindDialogTest : public apptest::RealFrameFixture {
 protected:
  void SetUp() override {
    RealFrameFixture::SetUp();
    markup = "<html><body><p>" + kPhrase + " begins it.</p>";
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 6; ++j) markup += "<p>" + testbuild::SampleText(300, 11 + i * 6 + j, 0) + "</p>";
      markup += "<p>Here is the " + kPhrase + " again.</p>";
    }
    markup += "<p>" + kLong.substr(0, 50) + "was cut short.</p>";
    for (int j = 0; j < 3; ++j) markup += "<p>" + testbuild::SampleText(300, 40 + j, 0) + "</p>";
    markup += "<p>" + kLong + "</p></body></html>";
    for (size_t at = markup.find(kPhrase); at != std::string::npos; at = markup.find(kPhrase, at + 1))
      places.push_back(static_cast<uint32_t>(at));
    ASSERT_EQ(places.size(), 4u);
    ASSERT_TRUE(apptest::WriteMarkupBook(kBook, markup, "Find"));
    // The program's screens, made on the controller's first ask.
    InstallReaderScreens();
    Start(kBook);
    controller->OpenFindDialog();
    devtest::PumpMessages();
    auto* screens = dynamic_cast<ReaderScreens*>(controller->screens());
    ASSERT_NE(screens, nullptr);
    find = screens->findDialog();
    ASSERT_NE(find, nullptr);
    bar = find->window();
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override {
    RealFrameFixture::TearDown();
    SetAnnotationsPageMaker(nullptr);
  }
  void Type(const std::string& text) {
    SetDlgItemTextW(bar, FindDialog::kEdit, std::u16string(text.begin(), text.end()).c_str());
    SendMessageW(bar, WM_COMMAND, MAKELONG(FindDialog::kEdit, 0x400), reinterpret_cast<LPARAM>(GetDlgItem(bar, FindDialog::kEdit)));
  }
  void SetMode(int mode) {
    SendDlgItemMessageW(bar, FindDialog::kModes, CB_SETCURSEL, static_cast<WPARAM>(mode), 0);
    SendMessageW(bar, WM_COMMAND, FindDialog::kModes, 0);
  }
  void Press() {
    SendMessageW(bar, WM_COMMAND, FindDialog::kFindButton, reinterpret_cast<LPARAM>(GetDlgItem(bar, FindDialog::kFindButton)));
    devtest::PumpMessages();
  }
  std::u16string Button() {
    WCHAR text[64] = {};
    GetDlgItemTextW(bar, FindDialog::kFindButton, text, 63);
    return text;
  }
  // The page shown holds the position.
  bool Shows(uint32_t position) {
    const TextRange page = Page();
    return static_cast<uint32_t>(page.start) <= position && position < static_cast<uint32_t>(page.end);
  }

  std::string markup;
  std::vector<uint32_t> places;
  FindDialog* find = nullptr;
  HWND bar = nullptr;
};

}  // namespace

TEST_F(FindDialogTest, NextFindsEachPlaceInOrderThenWrapsAroundThroughFirst) {
  EXPECT_TRUE(controller->HasFindDialog());
  Type(kPhrase);
  for (uint32_t place : places) {
    Press();
    EXPECT_EQ(find->storedPosition(), place + kPhrase.size()) << "the search goes on after the match";
    EXPECT_TRUE(Shows(place)) << place;
    EXPECT_EQ(Button(), u"Find next");
    EXPECT_TRUE(controller->HasFindDialog()) << "shown after the view moved";
  }
  devtest::MessageBoxJournal().clear();
  Press();
  ASSERT_EQ(devtest::MessageBoxJournal().size(), 1u);
  EXPECT_EQ(devtest::MessageBoxJournal()[0].text, u"Search string was not found");
  EXPECT_EQ(devtest::MessageBoxJournal()[0].caption, u"Search results");
  EXPECT_EQ(Button(), u"Find first");
  EXPECT_TRUE(IsWindow(bar) && IsWindowVisible(bar)) << "the bar stays open";
  Press();
  EXPECT_TRUE(Shows(places[0]));
  EXPECT_EQ(find->storedPosition(), places[0] + kPhrase.size());
  EXPECT_EQ(Button(), u"Find next");
}

TEST_F(FindDialogTest, LastAndPreviousGoBackwardsTheSameWay) {
  Type(kPhrase);
  SetMode(3);
  EXPECT_EQ(Button(), u"Find last");
  for (size_t i = places.size(); i-- > 0;) {
    Press();
    EXPECT_EQ(find->storedPosition(), places[i]) << "the search goes on before the match";
    EXPECT_TRUE(Shows(places[i])) << places[i];
    EXPECT_EQ(Button(), u"Find previous");
  }
  devtest::MessageBoxJournal().clear();
  Press();
  EXPECT_EQ(devtest::MessageBoxJournal().size(), 1u);
  EXPECT_EQ(Button(), u"Find last");
  Press();
  EXPECT_TRUE(Shows(places[3]));
}

TEST_F(FindDialogTest, AnEmptyTextDisablesTheButtonAndALongPhraseIsSearchedWhole) {
  Type("");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(bar, FindDialog::kFindButton)));
  const TextRange before = Page();
  Press();
  EXPECT_EQ(Page().start, before.start) << "nothing searched";
  Type(kLong);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(bar, FindDialog::kFindButton)));
  Press();
  const uint32_t whole = static_cast<uint32_t>(markup.rfind(kLong));
  EXPECT_EQ(find->storedPosition(), whole + kLong.size()) << "the 120 characters, not their first 50";
  EXPECT_TRUE(Shows(whole));
}

TEST_F(FindDialogTest, TheBarDocksOnTheInputPanelAndCloseWhenTheDisplayTurnsToTheOtherGroup) {
  RECT panel{};
  ASSERT_TRUE(GetInputPanelState(&panel)) << "the bar shows the input panel";
  RECT place{};
  GetWindowRect(bar, &place);
  EXPECT_EQ(place.bottom, panel.top);
  // The panel goes down: the bar moves down with it.
  Dialog::ShowInputPanel(false);
  devtest::PumpMessages();
  RECT lower{};
  GetWindowRect(bar, &lower);
  EXPECT_GT(lower.bottom, place.bottom);
  // A turn within portrait keeps it; to landscape closes it.
  ASSERT_TRUE(controller->SetDisplayOrientation(3));
  devtest::PumpMessages();
  EXPECT_TRUE(IsWindow(bar));
  ASSERT_TRUE(controller->SetDisplayOrientation(2));
  devtest::PumpMessages();
  EXPECT_FALSE(IsWindow(bar));
  EXPECT_FALSE(controller->HasFindDialog());
  controller->SetDisplayOrientation(0);
  devtest::PumpMessages();
}

TEST_F(FindDialogTest, MoreOptionsShowsTheModesAndTheBarGrowsToHoldThem) {
  RECT closed{};
  GetWindowRect(bar, &closed);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(bar, FindDialog::kModes)));
  SendMessageW(bar, WM_COMMAND, MAKELONG(FindDialog::kMoreOptions, STN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(bar, FindDialog::kMoreOptions)));
  RECT open{};
  GetWindowRect(bar, &open);
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(bar, FindDialog::kModes)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(bar, FindDialog::kWholeWord)));
  EXPECT_GT(open.bottom - open.top, closed.bottom - closed.top);
  EXPECT_EQ(open.bottom, closed.bottom) << "still docked";
  // The close label hides the bar and keeps it.
  SendMessageW(bar, WM_COMMAND, MAKELONG(FindDialog::kCloseLabel, STN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(bar, FindDialog::kCloseLabel)));
  EXPECT_TRUE(IsWindow(bar));
  EXPECT_FALSE(controller->HasFindDialog());
}

}  // namespace find_dialog_test
