// The reader over the device's windows, as a user meets them: keys work at
// once after a message box or a dialog closed (no tap on the page first),
// the hardware buttons act on the library page and with the Find bar open,
// a sheet shows the title bar's Done button and a tap on it accepts the
// sheet, the title bar names the library again once a sheet over it
// closed, leaving full screen puts the page back where it started, and a
// label edited in place takes Enter and starts with its text selected.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/files.h"
#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace glueplat_flow_test {

namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";

// Keys typing a word of lower-case letters.
std::string Typed(const std::string& word) {
  std::string keys;
  for (char c : word) keys += std::string("key ") + c + "\n";
  return keys;
}

// Text as a side file or settings file may hold it (UTF-8 or UTF-16).
bool Holds(const std::string& file, const std::string& text) {
  // UTF-16 either way round: the units' zero bytes between the letters.
  std::string wide;
  for (char c : text) wide += std::string(1, c) + '\0';
  wide.pop_back();
  return file.find(text) != std::string::npos || file.find(wide) != std::string::npos;
}

uint32_t PixelAt(const testpng::Picture& picture, int x, int y) {
  return picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)] &
         0xFFFFFF;
}

// White pixels of a band of the title bar (columns [left, right) of its
// 26 rows): its text and the Done button are white on black.
int WhiteInTitleBar(const testpng::Picture& picture, int left, int right) {
  int count = 0;
  for (int y = 0; y < kPageTop; ++y)
    for (int x = left; x < right && x < picture.width; ++x) count += PixelAt(picture, x, y) == 0xFFFFFF ? 1 : 0;
  return count;
}

constexpr uint8_t kContentsAction = 2;  // command 24
constexpr uint8_t kRotateAction = 4;    // command 74

// Taps of the default 240 x 320 screen: the soft keys, the reading view's
// menu and the library's.
constexpr char kLibraryKey[] = "tap 20 310\nsettle\n";
constexpr char kMenuKey[] = "tap 70 310\nsettle\n";
constexpr char kReadingOptions[] = "tap 45 230\nsettle\n";
constexpr char kLibraryOptions[] = "tap 60 198\nsettle\n";
constexpr char kMenuFind[] = "tap 50 205\nsettle\n";

// A page of a form whose action waits for the desktop (Submit answers with
// an information box), above enough paragraphs to fill several pages.
std::string QueuedFormPage() {
  std::string html =
      "<html><head><title>Order</title></head><body>"
      "<form name=\"order\" action=\"http://sync.example/x\"><input name=\"item\"><br>"
      "<input type=\"checkbox\" name=\"gift\"> gift wrap<br>"
      "<input type=\"submit\"> <input type=\"reset\"></form>";
  for (int i = 1; i <= 40; ++i)
    html += "<p>Paragraph " + std::to_string(i) + " of the order notes, long enough to fill a few lines.</p>";
  return html + "</body></html>";
}
constexpr char kQueuedPage[] = "\\My Documents\\queued.html";
constexpr char kTapSubmit[] = "tap 50 80\nsettle\n";
// A word of the first paragraph, and the selection menu's "Add note".
constexpr char kTapWord[] = "tap 60 215\nsettle\n";
constexpr char kAddNote[] = "tap 100 237\nsettle\n";

using GluePlatformFlow = ProgramTest;

// After a box or dialog over the page has closed, Page Down turns the page
// without a tap first: the window that had the focus before the box has it
// again. Each road: a message box answered with Enter, the note dialog
// left with Escape, the Options sheet left with Escape.
TEST_F(GluePlatformFlow, PageDownTurnsThePageRightAfterABoxOrDialogCloses) {
  WriteHostFile(kQueuedPage, QueuedFormPage());
  struct Road {
    const char* name;
    std::string opening;  // opens the box and leaves it
  } roads[] = {
      {"message box", std::string(kTapSubmit) + "key return\nsettle\n"},
      {"note dialog", std::string(kTapWord) + kAddNote + "key escape\nsettle\n"},
      {"options sheet", std::string(kMenuKey) + kReadingOptions + "key escape\nsettle\n"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    ASSERT_TRUE(PrepareRoot());
    std::string output;
    ASSERT_EQ(RunToEnd({kQueuedPage}, "settle\n" + road.opening + ShotLine("closed.png") + "key next\nsettle\n" +
                                          ShotLine("paged.png") + "quit\n",
                       &output),
              0)
        << output;
    const testpng::Picture closed = Shot("closed.png");
    ASSERT_EQ(closed.width, 240) << output;
    EXPECT_GT(DifferingPixels(closed, Shot("paged.png"), kPageTop, kPageBottom - kPositionBarHeight), 1000)
        << "Page Down did nothing after the " << road.name << " closed";
  }
}

// The hardware buttons act while the reader is in use, whichever of its
// windows has the focus: on the library page its list has it; with the
// Find bar open over the page, the bar's edit box (the bar is a window of
// its own, which takes the activation).
TEST_F(GluePlatformFlow, TheHardwareButtonsActOnTheLibraryPageAndWithTheFindBarOpen) {
  struct Case {
    const char* name;
    uint8_t action;
    std::string before;  // the screen the button is pressed on
    bool turns;          // the rotate button: the screen turns
    bool findBar;        // the Find bar is open and has the focus
  } cases[] = {
      {"library page, rotate", kRotateAction, kLibraryKey, true, false},
      // From the library the contents button opens the last book again.
      {"library page, contents", kContentsAction, kLibraryKey, false, false},
      {"find bar open, rotate", kRotateAction, std::string(kMenuKey) + kMenuFind, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A device of its own: the display keeps the turn a case gave it.
    devtest::UseFreshDeviceRoot();
    ASSERT_TRUE(PrepareRoot());
    SetFirstButtonAction(c.action);
    std::string output;
    ASSERT_EQ(RunToEnd({kSample}, "settle\n" + c.before + ShotLine("before.png") + "state " +
                                      WorkPath("before.txt") + "\nkey app1\n" + ShotLine("pressed.png") +
                                      "quit\n",
                       &output),
              0)
        << output;
    // The focus was where the case says: in the main window, or in a
    // window of its own (the Find bar).
    const crawler::State state = crawler::ParseState(ReadWorkFile("before.txt"));
    ASSERT_TRUE(state.read);
    ASSERT_NE(state.Main(), nullptr);
    EXPECT_EQ(state.TopLevelOf(state.focus) == state.Main()->handle, !c.findBar) << crawler::Describe(state);
    const testpng::Picture before = Shot("before.png");
    const testpng::Picture pressed = Shot("pressed.png");
    ASSERT_EQ(before.width, 240) << output;
    if (c.turns) {
      EXPECT_EQ(pressed.width, 320) << "the button did not turn the screen";
    } else {
      ASSERT_EQ(pressed.width, 240);
      EXPECT_GT(DifferingPixels(before, pressed, kPageTop, kPageBottom), 3000) << "the library still shows";
    }
  }
}

// A sheet shows the Done button at the right of the title bar; a tap on it
// accepts the sheet (what was changed on it is kept), as its OK does.
TEST_F(GluePlatformFlow, TheDoneButtonShowsOnASheetAndATapOnItAcceptsTheSheet) {
  // The General page's "Clicking on page turns pages" box, ticked by a tap.
  constexpr char kTickBox[] = "tap 16 120\nsettle\n";
  constexpr char kTapDone[] = "tap 220 13\nsettle\n";
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, std::string("settle\n") + kMenuKey + kReadingOptions + ShotLine("sheet.png") +
                                    kTickBox + kTapDone + ShotLine("done.png") + kMenuKey + kReadingOptions +
                                    ShotLine("again.png") + "key escape\nsettle\nquit\n",
                     &output),
            0)
      << output;
  const testpng::Picture sheet = Shot("sheet.png");
  const testpng::Picture done = Shot("done.png");
  const testpng::Picture again = Shot("again.png");
  ASSERT_EQ(sheet.width, 240) << output;
  // The button: a white frame and label at the bar's right end, where the
  // title's text does not reach.
  EXPECT_GT(WhiteInTitleBar(sheet, 200, 240), 60) << "no Done button on the sheet";
  // The tap closed the sheet: the page shows again, without the button.
  EXPECT_GT(DifferingPixels(sheet, done, kPageTop, kPageBottom), 3000) << "the sheet stayed";
  EXPECT_LT(WhiteInTitleBar(done, 200, 240), WhiteInTitleBar(sheet, 200, 240));
  // Accepted, not cancelled: the box ticked before the tap is ticked when
  // the sheet opens again.
  EXPECT_GT(DifferingPixels(sheet, again, 113, 127), 10) << "the change was not kept";
}

// The title bar names what is shown: once the Options sheet over the
// library has closed, it reads as it did before the sheet opened.
TEST_F(GluePlatformFlow, TheTitleBarNamesTheLibraryAgainOnceASheetOverItCloses) {
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, std::string("settle\n") + kLibraryKey + ShotLine("library.png") + kMenuKey +
                                    kLibraryOptions + ShotLine("sheet.png") + "key escape\nsettle\n" +
                                    ShotLine("closed.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture library = Shot("library.png");
  ASSERT_EQ(library.width, 240) << output;
  EXPECT_GT(DifferingPixels(library, Shot("sheet.png"), 0, kPageTop), 50) << "the sheet's title never showed";
  EXPECT_EQ(DifferingPixels(library, Shot("closed.png"), 0, kPageTop), 0) << "the title bar kept the sheet's title";
}

// Leaving full screen puts the window back where it was at the start: the
// page shows at the same place, as tall as before.
TEST_F(GluePlatformFlow, LeavingFullScreenPutsThePageBackWhereItStarted) {
  // '*' toggles full screen.
  constexpr char kToggle[] = "key 0x6A\nsettle\n";
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, ShotLine("start.png") + kToggle + ShotLine("full.png") + kToggle +
                                    ShotLine("back.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture start = Shot("start.png");
  const testpng::Picture full = Shot("full.png");
  ASSERT_EQ(start.width, 240) << output;
  EXPECT_GT(DifferingPixels(start, full), 1000) << "full screen did not change the screen";
  EXPECT_EQ(DifferingPixels(start, Shot("back.png")), 0) << "the page is not where it started";
}

// Naming a new reading list: Enter ends the name's edit and leaves the
// dialog open (its Done button accepts it), and the list is kept under
// the typed name.
TEST_F(GluePlatformFlow, EnterEndsANewReadingListsNameAndTheListKeepsIt) {
  // The library's filter drop-down, its "Edit reading lists...", and the
  // dialog's New.
  constexpr char kEditLists[] = "tap 15 33\nsettle\ntap 60 208\nsettle\n";
  constexpr char kNew[] = "tap 45 68\nsettle\n";
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, std::string("settle\n") + kLibraryKey + kEditLists + kNew + Typed("harbour") +
                                    "key return\n" + ShotLine("named.png") + "tap 220 13\nsettle\n" +
                                    ShotLine("closed.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture named = Shot("named.png");
  ASSERT_EQ(named.width, 240) << output;
  // Still the dialog after Enter: the Done tap then closed it.
  EXPECT_GT(DifferingPixels(named, Shot("closed.png"), kPageTop, kPageBottom), 3000)
      << "Enter closed the reading-lists dialog";
  const std::string settings = ReadHostFile("\\Windows\\QVR_global_configuration.qvr");
  EXPECT_TRUE(Holds(settings, "harbour")) << "the typed name was lost";
  EXPECT_FALSE(Holds(settings, "My Reading list"));
}

// Renaming a bookmark in place: its note starts selected, so what is typed
// replaces it.
TEST_F(GluePlatformFlow, RenamingABookmarkReplacesItsNote) {
  constexpr char kAddBookmark[] = "tap 45 187\nsettle\n";
  constexpr char kAnnotations[] = "tap 45 144\nsettle\n";
  constexpr char kModify[] = "tap 30 241\nsettle\n";
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, std::string("settle\n") + kMenuKey + kAddBookmark + kMenuKey + kAnnotations +
                                    "key down\nsettle\n" + kMenuKey + kModify + Typed("quay") +
                                    "key return\nsettle\nquit\n",
                     &output),
            0)
      << output;
  const std::string side = ReadHostFile("\\eBooks\\sample.qvr");
  ASSERT_FALSE(side.empty()) << output;
  EXPECT_TRUE(Holds(side, "quay")) << "the typed note is not in the side file";
  EXPECT_FALSE(Holds(side, "quayThe")) << "the typed text went before the old note";
}

}  // namespace

}  // namespace glueplat_flow_test
