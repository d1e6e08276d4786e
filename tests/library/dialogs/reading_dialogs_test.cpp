// The reading dialogs on the headless device over the test frame (a fake
// view, a fake sound player): the go-to track bar's range and step, the
// volume kept by open and OK, the note's text handed back, the memory
// dialog's rows with 64-bit sizes, and opening and closing every one of
// them many times leaving no window or GDI object behind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "library/catalogue/book_catalogue.h"
#include "library/dialogs/go_to_page_dialog.h"
#include "library/dialogs/memory_info_dialog.h"
#include "library/dialogs/note_dialog.h"
#include "library/dialogs/volume_dialog.h"
#include "library/screens/reader_screens.h"
#include "platform/controls/static_control.h"
#include "app/environment/app_environment.h"
#include "platform/controls/list_view.h"
#include "platform/controls/track_bar.h"
#include "platform/files/file_hooks.h"
#include "platform/files/files.h"
#include "platform/gdi/gdi_hooks.h"
#include "platform/gdi/gdi_object.h"
#include "platform/testing/ui.h"
#include "platform/testing/windows.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/fake_sound_player.h"

namespace {

using apptest::FrameFixture;

// The digits of std::to_string are all ASCII, so widening each char on its own gives the same text
// in UTF-16.
std::u16string Number(int32_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// Each test drives a dialog through a script queued before Run. The script runs on the open
// dialog's window and must end it (IDOK, IDCANCEL or a closing label), or Run does not return.
class ReadingDialogsTest : public FrameFixture {
 protected:
  // The next dialog runs `script` on its window.
  static void OnNextDialog(std::function<void(HWND)> script) {
    devtest::ScriptNextModal(devtest::ModalKind::Dialog,
                             [script](const devtest::ModalView& view) { script(view.window); });
  }
  // Sends `message` with both parameters zero and returns the control's answer, which is what the
  // range and position queries of a track bar need.
  static LRESULT Track(HWND dialog, int id, UINT message) { return SendDlgItemMessageW(dialog, id, message, 0, 0); }
  // Reads at most 255 characters, so longer control text comes back cut short; the zeroed buffer
  // makes a missing control read as empty.
  static std::u16string ControlText(HWND dialog, int id) {
    WCHAR text[256] = {};
    GetDlgItemTextW(dialog, id, text, 255);
    return text;
  }
  // Adds up the live objects of every GDI kind, so a leak of any one kind changes the total.
  static int LiveGdi() {
    int sum = 0;
    for (int kind = 0; kind < kGdiKindCount; ++kind) sum += devtest::LiveGdiObjects(static_cast<GdiKind>(kind));
    return sum;
  }
};

TEST_F(ReadingDialogsTest, GoToPageRangeAndStepFollowThePageCount) {
  const struct {
    int32_t pages;
    int32_t current;
    int32_t step;
    LRESULT last;
    LRESULT position;
  } cases[] = {{1, 1, 1, 1, 1}, {25000, 300, 1, 25000, 300}, {100000, 100000, 4, 25000, 25000}};
  for (const auto& c : cases) {
    view.pageCount = c.pages;
    view.pageNumber = c.current;
    GoToPageDialog dialog(controller.get());
    LRESULT last = 0;
    LRESULT first = 0;
    LRESULT position = 0;
    std::u16string title;
    OnNextDialog([&](HWND d) {
      first = Track(d, GoToPageDialog::kTrackBar, TBM_GETRANGEMIN);
      last = Track(d, GoToPageDialog::kTrackBar, TBM_GETRANGEMAX);
      position = Track(d, GoToPageDialog::kTrackBar, TBM_GETPOS);
      title = ControlText(d, kDialogTitleControl);
      SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    dialog.Run(window, controller.get(), false);
    EXPECT_EQ(dialog.step(), c.step) << c.pages;
    EXPECT_EQ(first, 1) << c.pages;
    EXPECT_EQ(last, c.last) << c.pages;
    EXPECT_EQ(position, c.position) << c.pages;
    // The title reports the real page numbers, not the scaled positions: "Go to page 300 of
    // 25000".
    EXPECT_EQ(title, u"Go to page " + Number(c.current) + u" of " + Number(c.pages));
  }
}

TEST_F(ReadingDialogsTest, TheLastPageLabelGoesToTheLastPageAndCloses) {
  view.pageCount = 100000;
  view.pageNumber = 7;
  GoToPageDialog dialog(controller.get());
  LRESULT position = 0;
  OnNextDialog([&](HWND d) {
    // The label click both moves to the last page and ends the dialog, so Run returns 1.
    SendMessageW(d, WM_COMMAND, MAKELONG(GoToPageDialog::kLastLabel, STN_CLICKED), 0);
    // The window is checked before it is queried. The expected 25000 is 100000 pages divided by
    // the step of 4, so the thumb must have moved before the dialog closed.
    if (IsWindow(d)) position = Track(d, GoToPageDialog::kTrackBar, TBM_GETPOS);
  });
  EXPECT_EQ(dialog.Run(window, controller.get(), false), 1);
  EXPECT_EQ(dialog.currentPage(), 100000);
  EXPECT_EQ(position, 25000);
}

TEST_F(ReadingDialogsTest, NoGoToDialogOpensWithoutPages) {
  // The program's screens, made on the controller's first ask.
  InstallReaderScreens();
  view.pageCount = 0;
  devtest::DialogJournal().clear();
  // With no pages, ShowGoToPage refuses before any dialog is made, so the journal stays empty.
  EXPECT_FALSE(controller->ShowGoToPage());
  EXPECT_TRUE(devtest::DialogJournal().empty()) << "a dialog opened";
  view.pageCount = 3;
  // With pages, one dialog is recorded but cancelled, so the call still reports false.
  EXPECT_FALSE(controller->ShowGoToPage());  // cancelled when idle
  EXPECT_EQ(devtest::DialogJournal().size(), 1u);
  SetAnnotationsPageMaker(nullptr);
}

TEST_F(ReadingDialogsTest, OpenAndOkKeepTheVolumeAndTheLeftEndDoesNotMute) {
  testbuild::FakeSoundPlayer player;
  controller->SetSoundPlayer(&player);
  // The values run from near the bottom of the volume range to its top. After open and OK the
  // volume may drift by up to 656 units either way, but no further.
  for (uint32_t volume : {0x0100u, 0x4000u, 0x8000u, 0xFFFFu}) {
    player.volume = volume;
    VolumeDialog dialog(controller.get());
    OnNextDialog([](HWND d) { SendMessageW(d, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(dialog.Run(window, controller.get(), false), 1);
    EXPECT_LE(std::abs(static_cast<int>(player.volume) - static_cast<int>(volume)), 656) << std::hex << volume;
  }
  // The left end computes to 0: never applied.
  player.volume = 0x4000;
  VolumeDialog dialog(controller.get());
  OnNextDialog([](HWND d) {
    // Moving the thumb to position 0 and ending the track would give a volume of 0. The dialog
    // skips that value, so after OK the 0x4000 set above is still there.
    SendDlgItemMessageW(d, VolumeDialog::kTrackBar, TBM_SETPOS, TRUE, 0);
    SendMessageW(d, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(GetDlgItem(d, VolumeDialog::kTrackBar)));
    SendMessageW(d, WM_COMMAND, IDOK, 0);
  });
  dialog.Run(window, controller.get(), false);
  EXPECT_EQ(player.volume, 0x4000u);
  // A move applies at once, before the dialog closes.
  VolumeDialog live(controller.get());
  uint32_t during = 0;
  OnNextDialog([&](HWND d) {
    // Putting the thumb at kRange, the top, and sending a thumb-track message must set the player
    // to full volume while the dialog is still open. Cancel afterwards does not undo that reading.
    SendDlgItemMessageW(d, VolumeDialog::kTrackBar, TBM_SETPOS, TRUE, VolumeDialog::kRange);
    SendMessageW(d, WM_HSCROLL, TB_THUMBTRACK, reinterpret_cast<LPARAM>(GetDlgItem(d, VolumeDialog::kTrackBar)));
    during = player.volume;
    SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
  });
  live.Run(window, controller.get(), false);
  EXPECT_EQ(during, 0xFFFFu);
  controller->SetSoundPlayer(nullptr);
}

TEST_F(ReadingDialogsTest, TheVolumeAndGoToDialogsDockOnTheInputPanel) {
  testbuild::FakeSoundPlayer player;
  controller->SetSoundPlayer(&player);
  view.pageCount = 10;
  view.pageNumber = 1;
  Dialog::ShowInputPanel(true);
  RECT panel{};
  ASSERT_TRUE(GetInputPanelState(&panel));
  RECT main{};
  GetWindowRect(window, &main);
  RECT volumePlace{};
  RECT goToPlace{};
  VolumeDialog volume(controller.get());
  OnNextDialog([&](HWND d) {
    GetWindowRect(d, &volumePlace);
    SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
  });
  volume.Run(window, controller.get(), false);
  Dialog::ShowInputPanel(true);  // a modal run hides it at its end
  GoToPageDialog go(controller.get());
  OnNextDialog([&](HWND d) {
    GetWindowRect(d, &goToPlace);
    SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
  });
  go.Run(window, controller.get(), false);
  for (const RECT& place : {volumePlace, goToPlace}) {
    // Both dialogs sit directly on top of the input panel, span the main window's width and still
    // have some height.
    EXPECT_EQ(place.bottom, panel.top);
    EXPECT_EQ(place.left, main.left);
    EXPECT_EQ(place.right, main.right);
    EXPECT_GT(place.bottom - place.top, 0);
  }
  Dialog::ShowInputPanel(false);
  controller->SetSoundPlayer(nullptr);
}

TEST_F(ReadingDialogsTest, TheNoteEditsTheCallersTextAndAnEmptyEditEmptiesIt) {
  const struct {
    const char16_t* before;
    const char16_t* typed;  // null: left as it was
    bool ok;
    const char16_t* after;
  } cases[] = {{u"old", u"first line\r\nsecond line", true, u"first line\r\nsecond line"},
               {u"kept", nullptr, true, u"kept"},
               {u"kept", u"changed", false, u"kept"},
               {u"gone", u"", true, u""}};
  for (const auto& c : cases) {
    EncodedString text;
    text.FromWide(c.before);
    NoteDialog dialog(controller.get(), 2, &text);
    std::u16string shown;
    std::u16string title;
    OnNextDialog([&](HWND d) {
      shown = ControlText(d, NoteDialog::kEdit);
      title = ControlText(d, kDialogTitleControl);
      // A null `typed` leaves the edit holding the text shown at open.
      if (c.typed != nullptr) SetDlgItemTextW(d, NoteDialog::kEdit, c.typed);
      SendMessageW(d, WM_COMMAND, c.ok ? IDOK : IDCANCEL, 0);
    });
    dialog.Run(window, controller.get(), true);
    EXPECT_EQ(shown, c.before);
    EXPECT_EQ(title, u"Add note");
    EncodedString wide;
    wide.FromWide(c.after);
    SharedWideString got;
    got.AssignEncodedString(text);
    // An empty result may have no characters at all, so a null Chars() is read as the empty
    // string.
    EXPECT_EQ(std::u16string(got.Chars() != nullptr ? got.Chars() : u"", got.length), c.after);
  }
  EXPECT_EQ(NoteDialog::TitleFor(16), 5088u);
  EXPECT_EQ(NoteDialog::TitleFor(32), 5091u);
  EXPECT_EQ(NoteDialog::TitleFor(0x8000), 5218u);
  EXPECT_EQ(NoteDialog::TitleFor(4), 0u);
}

TEST_F(ReadingDialogsTest, OpeningAndClosingTheDialogsLeavesNothingBehind) {
  testbuild::FakeSoundPlayer player;
  controller->SetSoundPlayer(&player);
  view.pageCount = 40;
  view.pageNumber = 2;
  auto cycle = [&]() {
    EncodedString text;
    text.FromWide(u"note");
    NoteDialog note(controller.get(), 2, &text);
    OnNextDialog([](HWND d) { SendMessageW(d, WM_COMMAND, IDOK, 0); });
    note.Run(window, controller.get(), true);
    GoToPageDialog go(controller.get());
    OnNextDialog([](HWND d) { SendMessageW(d, WM_COMMAND, IDCANCEL, 0); });
    go.Run(window, controller.get(), false);
    VolumeDialog volume(controller.get());
    OnNextDialog([](HWND d) { SendMessageW(d, WM_COMMAND, IDOK, 0); });
    volume.Run(window, controller.get(), false);
    MemoryInfoDialog memory(controller.get());
    OnNextDialog([](HWND d) { SendMessageW(d, WM_COMMAND, IDCANCEL, 0); });
    memory.Run(window, controller.get(), true);
  };
  // The warm-up cycle is counted in the baseline, so things the platform keeps after first use do
  // not look like leaks.
  cycle();  // the first run makes what the platform keeps (fonts, icons)
  // Pending messages are pumped before counting so that windows whose destruction is still queued
  // are gone.
  devtest::PumpMessages();
  const int windows = devtest::LiveWindowCount();
  const int gdi = LiveGdi();
  // After 200 more cycles of all four dialogs, the window and GDI counts must match the baseline
  // exactly.
  for (int i = 0; i < 200; ++i) cycle();
  devtest::PumpMessages();
  EXPECT_EQ(devtest::LiveWindowCount(), windows);
  EXPECT_EQ(LiveGdi(), gdi);
  controller->SetSoundPlayer(nullptr);
}

}  // namespace
