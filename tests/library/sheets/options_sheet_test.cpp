// The options sheet over real pages on the headless device: the page it
// reopens on, what each page shows of the preferences and what OK writes
// back, what Cancel keeps, the soft-key restart question, the hardware
// buttons taken and given back, the colour picker and the Fonts preview,
// and open/close leaving no windows or GDI objects behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/buttons/hardware_buttons.h"
#include "app/commands/action_table.h"
#include "library/dialogs/colour_picker.h"
#include "library/screens/reader_screens.h"
#include "library/sheets/options_pages.h"
#include "library/sheets/options_sheet.h"
#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/control_hooks.h"
#include "platform/controls/list_view.h"
#include "platform/controls/track_bar.h"
#include "platform/dialogs/dialog_items.h"
#include "platform/dialogs/property_sheet.h"
#include "platform/gdi/gdi_hooks.h"
#include "platform/memory/allocator.h"
#include "platform/testing/input.h"
#include "platform/testing/launch.h"
#include "platform/testing/registry.h"
#include "platform/testing/ui.h"
#include "platform/testing/windows.h"
#include "platform/windows/painting.h"
#include "tests/library/library_fixture.h"
#include "tests/library/pages/library_page_fixture.h"
#include "tests/support/recording_annotations_page.h"

namespace {

using librarytest::LibraryPageTest;
using librarytest::Wide;

// Registry key under HKEY_LOCAL_MACHINE where SeedButtons writes a "Name" value for each hardware
// button, in a subkey named after the button's key code.
const std::u16string kKeys = u"SOFTWARE\\Microsoft\\Shell\\Keys";

// Packs a WM_COMMAND wParam with the notification code in the high word and the control id in the
// low word; for example Notification(1004, CBN_SELCHANGE) is (1 << 16) | 1004.
WPARAM Notification(int id, int code) { return static_cast<WPARAM>((code << 16) | id); }

// Copies a null-terminated WCHAR buffer into a u16string, reading each WCHAR as a 16-bit char16_t.
std::u16string Chars(const WCHAR* text) { return std::u16string(reinterpret_cast<const char16_t*>(text)); }

class OptionsSheetTest : public LibraryPageTest {
 protected:
  void SetUp() override {
    // The recording annotations page is installed before the base fixture starts and removed only
    // after it ends, so it is in place for the fixture's whole life.
    testbuild::RecordingAnnotationsPage::Install();
    LibraryPageTest::SetUp();
    // The sheet remembers the last page it showed, so this is reset here to make every test open
    // on page 0, whatever an earlier test left.
    SetLastOptionsPage(0);
  }
  void TearDown() override {
    LibraryPageTest::TearDown();
    testbuild::RecordingAnnotationsPage::Uninstall();
  }
  // Runs the options sheet; the script gets the sheet window and ends it.
  bool Run(std::function<void(HWND)> script, bool useOverride = false, bool overrideValue = false) {
    // The script is queued first because RunOptionsSheet blocks in the modal loop; the script runs
    // when the sheet appears and must press OK or Cancel to end it. The two override arguments go
    // straight to RunOptionsSheet, and TheFullScreenOverrideShowsInsteadOfThePreference shows the
    // full-screen check following overrideValue when useOverride is set. The result is
    // RunOptionsSheet's own.
    devtest::ScriptNextModal(devtest::ModalKind::PropertySheet,
                             [script](const devtest::ModalView& view) { script(view.window); });
    return RunOptionsSheet(controller.get(), useOverride, overrideValue);
  }
  static HWND ShowPage(HWND sheet, int index) {
    // The page is selected first so that the handle returned next is that page's window, and
    // control lookups go to the page now on screen.
    SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  static void Ok(HWND sheet) { SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); }
  static void Cancel(HWND sheet) { SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }
  static int Selection(HWND page, int id) {
    // Gives the combo box's selected index, or CB_ERR (-1) when nothing is selected.
    return static_cast<int>(SendDlgItemMessageW(page, id, CB_GETCURSEL, 0, 0));
  }
  static int Count(HWND page, int id) { return static_cast<int>(SendDlgItemMessageW(page, id, CB_GETCOUNT, 0, 0)); }
  static std::u16string Entry(HWND page, int id, int index) {
    // The buffer holds 255 characters plus the terminator, so every entry these tests read must be
    // shorter than that.
    WCHAR text[256] = {};
    SendDlgItemMessageW(page, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return Chars(text);
  }
  // Text of the selected entry. This needs a selection, because CB_ERR would be passed on as the
  // index.
  static std::u16string Shown(HWND page, int id) { return Entry(page, id, Selection(page, id)); }
  static void Choose(HWND page, int id, int index) {
    SendDlgItemMessageW(page, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  static void Check(HWND page, int id, bool on) { SendDlgItemMessageW(page, id, BM_SETCHECK, on ? 1 : 0, 0); }
  static bool Checked(HWND page, int id) { return SendDlgItemMessageW(page, id, BM_GETCHECK, 0, 0) == 1; }
  static devtest::ListViewInfo List(HWND page, int id) { return devtest::ListViewOf(GetDlgItem(page, id)); }
  static void SetRowChecked(HWND page, int id, int row, bool on) {
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    // In a checkbox list view, state image 2 is checked and 1 is unchecked; the assertions compare
    // checkState against the same 2 and 1.
    item.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
    SendDlgItemMessageW(page, id, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  static void SelectRow(HWND page, int id, int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // The row is both selected and focused, and the Buttons test then presses a hardware button to
    // assign that row.
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageW(page, id, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  void SeedButtons() {
    const char16_t* names[] = {u"Button 1", u"Button 2", u"Button 3", u"Button 4", u"Record"};
    const char16_t* keys[] = {u"40C1", u"40C2", u"40C3", u"40C4", u"40C5"};
    // Each subkey suffix matches a key code the tests press: 0xC1 shows as "Button 1", 0xC3 as
    // "Button 3" and 0xC5 as "Record".
    for (int i = 0; i < 5; ++i) devtest::SeedRegistryString(HKEY_LOCAL_MACHINE, kKeys + u"\\" + keys[i], u"Name", names[i]);
  }
};

TEST_F(OptionsSheetTest, ItReopensOnThePageShownLast) {
  // The first run only shows the Buttons page and cancels. Cancel still records that page as the
  // one to reopen on.
  Run([](HWND sheet) {
    ShowPage(sheet, kOptionsButtons);
    Cancel(sheet);
  });
  EXPECT_EQ(LastOptionsPage(), static_cast<uint32_t>(kOptionsButtons));
  int startPage = -1;
  std::vector<int> pages;
  Run([&](HWND sheet) { Cancel(sheet); });
  // The second run's start page and page list are read from the dialog journal, not from the sheet
  // window.
  ASSERT_FALSE(devtest::DialogJournal().empty());
  startPage = devtest::DialogJournal().back().startPage;
  pages = devtest::DialogJournal().back().pages;
  EXPECT_EQ(startPage, kOptionsButtons);
  // The seven page templates in sheet order; the kOptions* indices used below select among these.
  EXPECT_EQ(pages, (std::vector<int>{111, 114, 112, 113, 115, 147, 209}));
}

TEST_F(OptionsSheetTest, DisplayMarginsAreStepsOfTheDefaultAndOkWritesThem) {
  // With a default of 20, entry k writes k * 20 / 3 rounded down: entry 1 gives 6, entry 2 gives
  // 13, entry 3 gives the default 20 and entry 6 gives 40. The top and bottom margin is half of
  // that, so entry 1 gives 3.
  preferences.defaultSideMargin = 20;
  const int32_t expected[7] = {0, 6, 13, 20, 26, 33, 40};
  for (int entry = 0; entry < 7; ++entry) {
    Run([&](HWND sheet) {
      HWND page = ShowPage(sheet, kOptionsDisplay);
      Choose(page, 1049, entry);
      Ok(sheet);
    });
    EXPECT_EQ(preferences.sideMargin, expected[entry]) << entry;
    EXPECT_EQ(preferences.topBottomMargin, expected[entry] / 2) << entry;
  }
  // What a stored margin shows: the next step up.
  const struct {
    int32_t margin;
    int entry;
  } shown[] = {{0, 0}, {-3, 0}, {1, 1}, {6, 1}, {7, 2}, {20, 3}, {21, 4}, {40, 6}, {500, 6}};
  for (const auto& c : shown) {
    preferences.sideMargin = c.margin;
    Run([&](HWND sheet) {
      HWND page = ShowPage(sheet, kOptionsDisplay);
      EXPECT_EQ(Selection(page, 1049), c.entry) << c.margin;
      if (c.margin == 21) {
        EXPECT_EQ(Shown(page, 1049), u"Large");
      }
      Cancel(sheet);
    });
  }
}

TEST_F(OptionsSheetTest, DisplayLineSpacingJustificationAndOrientation) {
  const struct {
    uint32_t stored;
    int entry;
  } spacing[] = {{0, 0}, {1, 1}, {4, 4}, {5, 0}, {6, 5}, {8, 6}, {99, 0}};
  for (const auto& c : spacing) {
    preferences.lineSpacing = c.stored;
    Run([&](HWND sheet) {
      HWND page = ShowPage(sheet, kOptionsDisplay);
      EXPECT_EQ(Selection(page, 1052), c.entry) << c.stored;
      if (c.stored == 5) {
        EXPECT_EQ(Shown(page, 1052), u"Single");
      }
      Cancel(sheet);
    });
  }
  // OK: each orientation runs its command; the rest is written back.
  const uint32_t commands[4] = {75, 78, 77, 76};
  for (int orientation = 0; orientation < 4; ++orientation) {
    // Calls are cleared so that each orientation is checked only against the commands its own OK
    // ran.
    view.calls.clear();
    // A stored alignment of 4 shows check 1053 as set. Clearing that check makes OK store 1.
    preferences.textAlignment = 4;
    Run([&](HWND sheet) {
      HWND page = ShowPage(sheet, kOptionsDisplay);
      EXPECT_TRUE(Checked(page, 1053));
      Check(page, 1053, false);
      // Entry 5 writes a line spacing of 6, the reverse of the stored 6 showing as entry 5 above.
      Choose(page, 1052, 5);
      Choose(page, 1003, orientation);
      Check(page, 1054, true);
      Check(page, 1061, true);
      Ok(sheet);
    });
    EXPECT_EQ(preferences.textAlignment, 1u);
    EXPECT_EQ(preferences.lineSpacing, 6u);
    EXPECT_EQ(preferences.fullScreen, 1);
    EXPECT_EQ(preferences.showProgressBar, 1);
    const std::string call = "display " + std::to_string(commands[orientation]);
    EXPECT_NE(std::find(view.calls.begin(), view.calls.end(), call), view.calls.end()) << orientation;
    // OK turned full screen on, so both the preference and the live controller are put back, so
    // that the next orientation starts windowed.
    preferences.fullScreen = 0;
    if (controller->IsFullScreen()) controller->ToggleFullScreen(false, false);
  }
}

TEST_F(OptionsSheetTest, TheFullScreenOverrideShowsInsteadOfThePreference) {
  // The preference stays 0 while the override shows both true and false, so the check can only be
  // following the override.
  preferences.fullScreen = 0;
  for (bool value : {true, false}) {
    Run(
        [&](HWND sheet) {
          HWND page = ShowPage(sheet, kOptionsDisplay);
          EXPECT_EQ(Checked(page, 1054), value);
          Cancel(sheet);
        },
        true, value);
  }
}

TEST_F(OptionsSheetTest, CancelLeavesEverythingButTheFontFace) {
  // Every page gets a pending change below. After Cancel all of them are gone except the font
  // face.
  preferences.sideMargin = 20;
  preferences.lineSpacing = 0;
  preferences.toolbarBits = 0x20084F;
  preferences.startWithLibrary = 0;
  EncodedString before;
  preferences.GetFontName(&before, false);
  const int8_t size = preferences.currentFontSize;
  std::u16string chosenFace;
  Run([&](HWND sheet) {
    HWND page = ShowPage(sheet, kOptionsGeneral);
    Choose(page, 1038, 1);
    page = ShowPage(sheet, kOptionsDisplay);
    Choose(page, 1049, 6);
    Choose(page, 1052, 6);
    page = ShowPage(sheet, kOptionsToolbar);
    SetRowChecked(page, 1066, 0, false);
    page = ShowPage(sheet, kOptionsFonts);
    // A second face is needed so that a different one can be chosen. This ASSERT returns only from
    // the script, and the sheet is then left open.
    ASSERT_GT(Count(page, 1004), 1);
    // Picks whichever of the first two entries is not already selected, so the face really
    // changes.
    const int other = Selection(page, 1004) == 0 ? 1 : 0;
    Choose(page, 1004, other);
    chosenFace = Entry(page, 1004, other);
    // CB_SETCURSEL does not send CBN_SELCHANGE, so the notification is sent by hand to make the
    // page run its preview handling. That handling is what stores the face.
    SendMessageW(page, WM_COMMAND, Notification(1004, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(page, 1004)));
    // Moving the slider to the largest size still leaves currentFontSize unchanged after Cancel.
    SendDlgItemMessageW(page, 1060, TBM_SETPOS, TRUE, preferences.largestFontSize);
    Cancel(sheet);
  });
  EXPECT_EQ(preferences.sideMargin, 20);
  EXPECT_EQ(preferences.lineSpacing, 0u);
  EXPECT_EQ(preferences.toolbarBits, 0x20084Fu);
  EXPECT_EQ(preferences.startWithLibrary, 0);
  EXPECT_EQ(preferences.currentFontSize, size);
  EncodedString after;
  preferences.GetFontName(&after, false);
  EXPECT_EQ(Chars(after.CStrOrEmpty()), chosenFace) << "the face is stored at every preview";
  EXPECT_FALSE(after.Equals(before));
}

TEST_F(OptionsSheetTest, FontsOkWritesSizeClearTypeFaceAndUnderline) {
  Run([&](HWND sheet) {
    HWND page = ShowPage(sheet, kOptionsFonts);
    // The size slider's range runs from the smallest to the largest font size, and its position is
    // the current size.
    const int32_t low = static_cast<int32_t>(SendDlgItemMessageW(page, 1060, TBM_GETRANGEMIN, 0, 0));
    const int32_t high = static_cast<int32_t>(SendDlgItemMessageW(page, 1060, TBM_GETRANGEMAX, 0, 0));
    EXPECT_EQ(low, preferences.smallestFontSize);
    EXPECT_EQ(high, preferences.largestFontSize);
    EXPECT_EQ(SendDlgItemMessageW(page, 1060, TBM_GETPOS, 0, 0), preferences.currentFontSize);
    SendDlgItemMessageW(page, 1060, TBM_SETPOS, TRUE, preferences.smallestFontSize);
    // These two checks are what make OK store clearType and underlineLinks as 1.
    Check(page, 1058, true);
    Check(page, 1059, true);
    Ok(sheet);
  });
  EXPECT_EQ(preferences.currentFontSize, preferences.smallestFontSize);
  EXPECT_EQ(preferences.clearType, 1);
  EXPECT_EQ(preferences.underlineLinks, 1);
}

TEST_F(OptionsSheetTest, GeneralPageShowsAndWritesItsChoices) {
  const struct {
    uint32_t action;
    int entry;
    int chosen;
    uint32_t command;
    uint32_t stored;
  } cases[] = {{0, 0, 2, 59, 2}, {7, 5, 6, 65, 9}, {9, 6, 0, 56, 0}, {5, 0, 5, 63, 7}, {3, 3, 1, 57, 1}};
  for (const auto& c : cases) {
    preferences.defaultSelectionAction = c.action;
    // A startWithLibrary of 1 shows as entry 1 of combo 1038, and choosing entry 0 stores 0. An
    // unchecked 1034 with tappingTurnsPages 0 becomes 1 once checked.
    preferences.startWithLibrary = 1;
    preferences.tappingTurnsPages = 0;
    // Cleared so that the command search below finds only what this case's OK sent.
    listener.commands.clear();
    Run([&](HWND sheet) {
      HWND page = ShowPage(sheet, kOptionsGeneral);
      EXPECT_EQ(Count(page, 1110), 7);
      EXPECT_EQ(Selection(page, 1110), c.entry) << c.action;
      EXPECT_EQ(Selection(page, 1038), 1);
      EXPECT_FALSE(Checked(page, 1034));
      Choose(page, 1110, c.chosen);
      Choose(page, 1038, 0);
      Check(page, 1034, true);
      Ok(sheet);
    });
    EXPECT_EQ(preferences.defaultSelectionAction, c.stored) << c.action;
    EXPECT_NE(std::find(listener.commands.begin(), listener.commands.end(), c.command), listener.commands.end());
    EXPECT_EQ(preferences.startWithLibrary, 0);
    EXPECT_EQ(preferences.tappingTurnsPages, 1);
  }
}

BookEntry* Dictionary(const char16_t* path, const char16_t* title) {
  // Builds a catalogue entry of kind 2 with the given path and title. The language word packs 12
  // into the high byte and 9 into the low byte.
  auto* entry = DeviceNew<BookEntry>();
  entry->SetPath(Wide(path));
  entry->SetKind(2);
  entry->SetTitleText(Wide(title));
  entry->SetLanguageWord((12 << 8) | 9);
  return entry;
}

std::u16string StoredDictionary(GlobalSettingsFile* settings) {
  // Reads the stored setting as little-endian UTF-16 byte pairs. An odd final byte is skipped and
  // trailing null characters are dropped, so a path stored with or without a terminator compares
  // the same. Null bytes give an empty string.
  uint32_t length = 0;
  const uint8_t* bytes = settings->GetText64(&length);
  std::u16string text;
  for (uint32_t i = 0; bytes != nullptr && i + 1 < length; i += 2) {
    text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  while (!text.empty() && text.back() == 0) text.pop_back();
  return text;
}

TEST_F(OptionsSheetTest, TheDictionaryListStaysShortUntilDroppedDown) {
  catalogue->ScanAllLocations();  // the page's scan then leaves these entries alone
  catalogue->AddEntry(Dictionary(u"\\fr-en.corv", u"French English"));
  catalogue->AddEntry(Dictionary(u"\\de-en.corv", u"German English"));
  const std::u16string path = u"\\de-en.corv";
  // The length is given in bytes (two per character) with no terminator. For example the
  // 11-character path is stored as 22 bytes.
  settings->SetText64(path.data(), static_cast<uint32_t>(path.size() * 2));
  // Confirmed without dropping it down: the default stays.
  Run([&](HWND sheet) {
    HWND page = ShowPage(sheet, kOptionsGeneral);
    // Before it is dropped down, the combo holds a single entry, the current dictionary's title,
    // and OK with it keeps the stored path as it was.
    EXPECT_EQ(Count(page, 1002), 1);
    EXPECT_EQ(Shown(page, 1002), u"German English");
    Ok(sheet);
  });
  EXPECT_EQ(StoredDictionary(settings.get()), path);
  // Dropped down: "--- Auto ---" and every dictionary, the shown one
  // selected; choosing another stores its path.
  Run([&](HWND sheet) {
    HWND page = ShowPage(sheet, kOptionsGeneral);
    // Opening and closing the drop-down is what fills the combo. The full list stays after it
    // closes: "--- Auto ---" plus both dictionaries.
    SendDlgItemMessageW(page, 1002, CB_SHOWDROPDOWN, TRUE, 0);
    SendDlgItemMessageW(page, 1002, CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_EQ(Count(page, 1002), 3);
    EXPECT_EQ(Entry(page, 1002, 0), u"--- Auto ---");
    EXPECT_EQ(Shown(page, 1002), u"German English");
    // Entry 1 is the French dictionary, so the stored path changes to its path.
    Choose(page, 1002, 1);
    Ok(sheet);
  });
  EXPECT_EQ(StoredDictionary(settings.get()), u"\\fr-en.corv");
  // Entry 0 clears it; then the short list reads "--- Auto ---".
  Run([&](HWND sheet) {
    HWND page = ShowPage(sheet, kOptionsGeneral);
    SendDlgItemMessageW(page, 1002, CB_SHOWDROPDOWN, TRUE, 0);
    // Entry 0 is "--- Auto ---". Choosing it stores an empty setting, and the next run's short
    // list then shows "--- Auto ---".
    Choose(page, 1002, 0);
    Ok(sheet);
  });
  EXPECT_EQ(StoredDictionary(settings.get()), u"");
  Run([&](HWND sheet) {
    HWND page = ShowPage(sheet, kOptionsGeneral);
    EXPECT_EQ(Count(page, 1002), 1);
    EXPECT_EQ(Shown(page, 1002), u"--- Auto ---");
    Cancel(sheet);
  });
}

TEST_F(OptionsSheetTest, ToolbarRowsFollowTheBitsAndTheSoftKeyStyleAsksToRestart) {
  const struct {
    uint32_t before;
    bool check;
    int answer;  // the restart question's answer; 0: no question
    uint32_t after;
    bool restarts;
  } cases[] = {
      {0x20084F, false, 0, 0x84F, false},      // cleared without a prompt
      {0x20084F, true, 0, 0x20084F, false},    // kept without a prompt
      {0x84F, true, IDYES, 0x20084F, true},    // set: restart
      {0x84F, true, IDNO, 0x84F, false},       // declined: the rest stored
  };
  for (const auto& c : cases) {
    preferences.toolbarBits = c.before;
    // Launch requests and the message-box count are taken fresh for each case, so that only this
    // run's question and restart are counted.
    devtest::ClearLaunchRequests();
    devtest::ScriptLaunchAnswer(TRUE);
    const size_t boxes = devtest::MessageBoxJournal().size();
    // An answer is queued only when a question is expected. The count check below then catches a
    // question asked when none should be.
    if (c.answer != 0) devtest::AnswerNextModal(devtest::ModalKind::MessageBox, c.answer);
    Run([&](HWND sheet) {
      HWND page = ShowPage(sheet, kOptionsToolbar);
      const auto list = List(page, 1066);
      ASSERT_EQ(list.rows.size(), kActionTableRows);
      for (uint32_t row = 0; row < kActionTableRows; ++row) {
        // Each row's check is 2 exactly when its action bit is in the stored bits, and each row's
        // image index equals the row number.
        EXPECT_EQ(list.rows[row].checkState, (c.before & kActionTable[row].actionBit) != 0 ? 2 : 1) << row;
        EXPECT_EQ(list.rows[row].image, static_cast<int>(row));
      }
      EXPECT_EQ(list.rows[2].texts.at(0), u"Annotations");
      EXPECT_TRUE(list.rows[0].selected);
      EXPECT_EQ(Checked(page, 1098), (c.before & 0x200000) != 0);
      Check(page, 1098, c.check);
      // Row 4's bit is already in both starting values, so this changes nothing and the stored
      // bits depend only on check 1098.
      SetRowChecked(page, 1066, 4, true);  // Table of contents, 0x4 (already set)
      Ok(sheet);
    });
    EXPECT_EQ(preferences.toolbarBits, c.after) << std::hex << c.before;
    EXPECT_EQ(devtest::MessageBoxJournal().size(), boxes + (c.answer != 0 ? 1 : 0));
    if (c.answer != 0) {
      const auto& box = devtest::MessageBoxJournal().back();
      EXPECT_EQ(box.caption, u"Confirmation");
      EXPECT_NE(box.text.find(u"restart"), std::u16string::npos);
    }
    const auto launches = devtest::LaunchRequests();
    const bool restarted = std::any_of(launches.begin(), launches.end(), [](const devtest::LaunchRequest& r) {
      // Only a ShellExecuteExW request with the "/restart" parameter counts as a restart.
      return r.function == "ShellExecuteExW" && r.parameters == u"/restart";
    });
    EXPECT_EQ(restarted, c.restarts) << std::hex << c.before;
  }
}

TEST_F(OptionsSheetTest, ButtonsAreAssignedByPressingThemAndNamedFromTheRegistry) {
  SeedButtons();
  // Every button is cleared first, so that only the assignments made below can appear after OK.
  for (uint32_t b = 0; b < kHardwareButtonCount; ++b) preferences.SetButtonAction(b, kNoButtonAction);
  // Button index 1 (key 0xC2) is given action 0x400, which the list shows on row 7 as "Button 2".
  preferences.SetButtonAction(1, 0x400);  // 0xC2: Find... (row 7)
  Run([&](HWND sheet) {
    HWND page = ShowPage(sheet, kOptionsButtons);
    auto list = List(page, 1094);
    ASSERT_EQ(list.rows.size(), kActionTableRows);
    EXPECT_EQ(list.rows[7].texts.at(1), u"Button 2");
    EXPECT_EQ(list.rows[2].texts.at(1), u"");
    SelectRow(page, 1094, 2);  // Annotations
    // Key 0xC1 is button index 0. It is assigned to the selected row 2, and the page's list shows
    // it once queued messages are pumped.
    devtest::PressHardwareButton(0xC1);
    devtest::PumpMessages();
    EXPECT_EQ(List(page, 1094).rows[2].texts.at(1), u"Button 1");
    // The same button again on the same action: no longer assigned.
    devtest::PressHardwareButton(0xC1);
    devtest::PumpMessages();
    EXPECT_EQ(List(page, 1094).rows[2].texts.at(1), u"");
    // Another button on Find... takes it from Button 2.
    SelectRow(page, 1094, 7);
    // Assigning key 0xC5 (index 4) to row 7 takes the action away from index 1: after OK, index 1
    // has no action and index 4 holds 0x400.
    devtest::PressHardwareButton(0xC5);
    devtest::PumpMessages();
    EXPECT_EQ(List(page, 1094).rows[7].texts.at(1), u"Record");
    SelectRow(page, 1094, 0);
    // Key 0xC3 is index 2, and after OK it holds row 0's action 0x8. Index 0 ends with nothing,
    // because its second press undid its assignment.
    devtest::PressHardwareButton(0xC3);
    devtest::PumpMessages();
    EXPECT_EQ(List(page, 1094).rows[0].texts.at(1), u"Button 3");
    // These two checks make OK store jogWheelLinks and actionButtonTogglesFullScreen as 1.
    Check(page, 1043, true);
    Check(page, 1114, true);
    Ok(sheet);
  });
  EXPECT_EQ(preferences.GetButtonAction(0), kNoButtonAction);
  EXPECT_EQ(preferences.GetButtonAction(1), kNoButtonAction);
  EXPECT_EQ(preferences.GetButtonAction(2), 0x8u);
  EXPECT_EQ(preferences.GetButtonAction(4), 0x400u);
  EXPECT_EQ(preferences.jogWheelLinks, 1);
  EXPECT_EQ(preferences.actionButtonTogglesFullScreen, 1);
}

TEST_F(OptionsSheetTest, EveryHardwareButtonWorksAgainAfterOkOrCancel) {
  SeedButtons();
  for (uint32_t b = 0; b < kHardwareButtonCount; ++b) preferences.SetButtonAction(b, kNoButtonAction);
  preferences.SetButtonAction(0, 0x8);  // 0xC1: the library, command 0
  preferences.SetButtonAction(1, 0x1);  // 0xC2: back, command 23
  // The reader's window is made active first, so its hardware buttons are registered before the
  // sheet takes them.
  SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
  for (bool ok : {false, true}) {
    HWND buttonsPage = nullptr;
    Run([&](HWND sheet) {
      buttonsPage = ShowPage(sheet, kOptionsButtons);
      // The page holds every button meanwhile.
      for (const auto& key : devtest::RegisteredHotKeys()) EXPECT_EQ(key.window, buttonsPage);
      if (ok) {
        Ok(sheet);
      } else {
        Cancel(sheet);
      }
    });
    // After OK or Cancel no hot key still belongs to the page window, which is gone by now.
    for (const auto& key : devtest::RegisteredHotKeys()) EXPECT_NE(key.window, buttonsPage) << ok;
    SetFocus(window);
    for (UINT key : {0xC1u, 0xC2u}) {
      listener.commands.clear();
      devtest::PressHardwareButton(key);
      devtest::PumpMessages();
      const uint32_t command = key == 0xC1 ? 0u : 23u;
      // Exactly one command per press: with the keys back on the reader, 0xC1 runs command 0 and
      // 0xC2 runs command 23, neither lost nor doubled.
      EXPECT_EQ(std::count(listener.commands.begin(), listener.commands.end(), command), 1) << ok << " " << key;
    }
  }
}

TEST_F(OptionsSheetTest, AButtonOnlyAssociatedStaysWithTheReaderAfterOkOrCancel) {
  // Another program holds 0xC1 as a hot key: the reader can only associate
  // it with its window, and the page giving its buttons back must not take
  // that association away.
  SeedButtons();
  // 0xC1 is registered to another holder before the sheet runs, so the reader cannot register it
  // itself.
  devtest::HoldHotKeyElsewhere(0, 0xC1);
  for (uint32_t b = 0; b < kHardwareButtonCount; ++b) preferences.SetButtonAction(b, kNoButtonAction);
  preferences.SetButtonAction(0, 0x8);  // the library, command 0
  SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
  for (bool ok : {false, true}) {
    Run([&](HWND sheet) {
      ShowPage(sheet, kOptionsButtons);
      if (ok) {
        Ok(sheet);
      } else {
        Cancel(sheet);
      }
    });
    SetFocus(window);
    listener.commands.clear();
    devtest::PressHardwareButton(0xC1);
    devtest::PumpMessages();
    // After each close, 0xC1 still runs command 0 exactly once.
    EXPECT_EQ(std::count(listener.commands.begin(), listener.commands.end(), 0u), 1) << ok;
  }
}

TEST_F(OptionsSheetTest, FileTypeSwitchesGoInTheOrderTwoOneFourEight) {
  const struct {
    uint32_t current, wanted;
    std::vector<uint32_t> order;
  } cases[] = {{15, 0, {2, 1, 4, 8}}, {0, 15, {2, 1, 4, 8}}, {15, 15, {}}, {1, 4, {1, 4}}, {8, 2, {2, 8}}};
  for (const auto& c : cases) {
    uint32_t out[4] = {};
    const uint32_t n = FileTypeSwitches(c.current, c.wanted, out);
    EXPECT_EQ(std::vector<uint32_t>(out, out + n), c.order) << c.current << " " << c.wanted;
  }
}

TEST_F(OptionsSheetTest, LibraryPageSwitchesReachTheLibraryPage) {
  preferences.libraryFileTypes = 15;
  preferences.showCaptionBar = 0;
  preferences.singleTapOpensBook = 0;
  preferences.checkBooksOnCardEject = 1;
  // The library page must be showing so that OK can update it directly, not only the preferences.
  ShowLibrary();
  ASSERT_EQ(page->fileTypeMask(), 15u);
  Run([&](HWND sheet) {
    HWND options = ShowPage(sheet, kOptionsLibrary);
    const auto list = List(options, 1033);
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(list.rows[0].texts.at(0), u"HTML files");
    EXPECT_EQ(list.rows[3].texts.at(0), u"Corvelline files");
    // With libraryFileTypes 15 all four file-type rows are checked. Checks 1100, 1104 and 1105
    // mirror showCaptionBar, singleTapOpensBook and checkBooksOnCardEject.
    for (const auto& row : list.rows) EXPECT_EQ(row.checkState, 2);
    EXPECT_FALSE(Checked(options, 1100));
    EXPECT_FALSE(Checked(options, 1104));
    EXPECT_TRUE(Checked(options, 1105));
    // Unchecking rows 0 and 2 takes the mask from 15 to 10, so these two rows carry bits 1 and 4
    // between them.
    SetRowChecked(options, 1033, 0, false);  // HTML
    SetRowChecked(options, 1033, 2, false);  // Palm Doc
    Check(options, 1100, true);
    Check(options, 1104, true);
    Check(options, 1105, false);
    Ok(sheet);
  });
  // The live page's mask and caption bar change as well as the preferences.
  EXPECT_EQ(page->fileTypeMask(), 10u);
  EXPECT_EQ(preferences.libraryFileTypes, 10u);
  EXPECT_TRUE(page->captionBarOn());
  EXPECT_EQ(preferences.showCaptionBar, 1);
  ASSERT_NE(testbuild::RecordingAnnotationsPage::last, nullptr);
  const auto& calls = testbuild::RecordingAnnotationsPage::last->calls;
  // The caption-bar change reaches the annotations page as command 40072, sent exactly once.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "command 40072"), 1) << "the annotations page turns its bar over";
  EXPECT_EQ(preferences.singleTapOpensBook, 1);
  EXPECT_EQ(preferences.checkBooksOnCardEject, 0);
}

TEST_F(OptionsSheetTest, TheLibraryMenuOpensTheSheet) {
  InstallReaderScreens();  // the page runs the sheet through the controller's screens
  ShowLibrary();
  const size_t before = devtest::DialogJournal().size();
  // The sheet is answered with 0 so that it closes at once; the test checks only that command
  // 40041 opened a seven-page property sheet.
  devtest::AnswerNextModal(devtest::ModalKind::PropertySheet, 0);
  Command(40041);
  ASSERT_EQ(devtest::DialogJournal().size(), before + 1);
  EXPECT_EQ(devtest::DialogJournal().back().kind, devtest::ModalKind::PropertySheet);
  EXPECT_EQ(devtest::DialogJournal().back().pages.size(), 7u);
}

TEST_F(OptionsSheetTest, TheReadingViewsOptionsCommandRunsTheSheetAndAppliesIt) {
  InstallReaderScreens();  // the controller makes its screens on first use
  preferences.defaultSideMargin = 20;
  preferences.sideMargin = 20;
  // Entry 6 with a default margin of 20 stores 40, which shows that the kOptions command applies
  // the sheet's OK.
  devtest::ScriptNextModal(devtest::ModalKind::PropertySheet, [](const devtest::ModalView& view) {
    HWND page = ShowPage(view.window, kOptionsDisplay);
    Choose(page, 1049, 6);
    Ok(view.window);
  });
  controller->ExecuteCommand(CommandId::kOptions, false);
  EXPECT_EQ(preferences.sideMargin, 40);
  EXPECT_EQ(devtest::DialogJournal().back().pages.size(), 7u);
}

TEST_F(OptionsSheetTest, TheColorsPageOpensThePickerAndTheFontsPreviewShowsTheEditedColours) {
  preferences.textColor = Color{0x000000};
  preferences.backgroundColor = Color{0xFFFFFF};
  int pickerTemplate = 0;
  COLORREF chosen = 0;
  COLORREF previewText = 0;
  COLORREF previewBack = 0;
  Run([&](HWND sheet) {
    HWND colors = ShowPage(sheet, kOptionsColors);
    // The picker opens under the text colour's button; a tap on cell
    // (2, 5) chooses it.
    devtest::ScriptNextModal(devtest::ModalKind::Dialog, [&](const devtest::ModalView& view) {
      pickerTemplate = view.templateId;
      ColorPicker probe;
      probe.Bind(colors);
      // The cell width is read from a picker bound to the Colours page, and the tap point is built
      // from it.
      const int cell = probe.cellWidth();
      // The tap's x (low word) lies 3 pixels into cell column 2, and its y (high word) lies 1
      // pixel into cell row 5. The colour expected is PenPaletteColour(2, 5).
      SendMessageW(view.window, WM_LBUTTONUP, 0, static_cast<LPARAM>(((5 * cell + 1) << 16) | (2 * cell + 3)));
    });
    // Clicking button 1065 opens the picker for the text colour. The background stays white, as
    // the assertions show.
    SendMessageW(colors, WM_COMMAND, Notification(1065, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(colors, 1065)));
    chosen = PenPaletteColour(2, 5);
    // The Fonts page's preview takes the colours being edited.
    HWND fonts = ShowPage(sheet, kOptionsFonts);
    HDC dc = CreateCompatibleDC(nullptr);
    // The page's WM_CTLCOLORSTATIC handling for static 1063 sets the text and background colours
    // on the given DC. Reading them back shows the preview uses the unsaved colours from the
    // Colours page. The brush it returns is ignored.
    SendMessageW(fonts, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(GetDlgItem(fonts, 1063)));
    previewText = GetTextColor(dc);
    previewBack = GetBkColor(dc);
    DeleteDC(dc);
    Ok(sheet);
  });
  EXPECT_EQ(pickerTemplate, kColourPickerDialog);
  EXPECT_EQ(previewText, chosen);
  EXPECT_EQ(previewBack, 0xFFFFFFu);
  EXPECT_EQ(preferences.textColor.value, chosen);
  EXPECT_EQ(preferences.backgroundColor.value, 0xFFFFFFu);
}

TEST_F(OptionsSheetTest, OpeningAndClosingTwoHundredTimesLeavesNoWindowsOrGdiObjects) {
  // The buttons are seeded so that the Buttons page does its full registry reads on every run.
  SeedButtons();
  // A first run makes what lives for the program (fonts of the platform).
  auto visitAll = [&](bool ok) {
    Run([&](HWND sheet) {
      for (int index = 0; index < 7; ++index) {
        HWND page = ShowPage(sheet, index);
        // Each page is shown and painted, so that objects made during creation and painting are
        // both counted.
        UpdateWindow(page);
      }
      if (ok) {
        Ok(sheet);
      } else {
        Cancel(sheet);
      }
    });
  };
  // This run comes before the baseline, so objects made once for the program's life are not
  // counted as leaks.
  visitAll(false);
  // The annotations page, made when first asked for (by an OK), lives for
  // the program too.
  ASSERT_NE(controller->annotationsPage(), nullptr);
  // Messages are pumped before each count so that windows whose destruction is only posted are
  // gone by then.
  devtest::PumpMessages();
  const int windows = devtest::LiveWindowCount();
  int objects[kGdiKindCount];
  for (int kind = 0; kind < kGdiKindCount; ++kind) objects[kind] = devtest::LiveGdiObjects(static_cast<GdiKind>(kind));
  // The 200 runs alternate Cancel (odd run) and OK (even run), so both closing paths are checked
  // for leaks.
  for (int run = 0; run < 200; ++run) visitAll(run % 2 == 0);
  devtest::PumpMessages();
  EXPECT_EQ(devtest::LiveWindowCount(), windows);
  for (int kind = 0; kind < kGdiKindCount; ++kind) {
    EXPECT_EQ(devtest::LiveGdiObjects(static_cast<GdiKind>(kind)), objects[kind]) << kind;
  }
}

}  // namespace
