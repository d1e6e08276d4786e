// The reader, headless on a prepared device, fed what a desktop keyboard
// types: characters in the keyboard's own layout (the input file's `type`
// line, each one a WM_CHAR alone, as the SDL2 window delivers them). Signs
// a shifted key types reach a note as typed; '#' in the reading view turns
// the screen and keeps the page, and the next start finds the display still
// turned on that page. A SIGTERM closes the reader as a close does: exit
// status 0 and the book's place saved.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_keyboard_flow_test {

using namespace programtest;
using desktopsession::NotesOf;

// Screen places of the default 240x320 device with the built-in font: a
// drag over words of the sample book, the selection menu's "Add note"
// below it, the task bar's "ok".
const std::string kDragOverWords = "drag 20 80 200 120\n";
const std::string kAddNote = "tap 150 183\n";
const std::string kDone = "tap 230 10\n";
// What the desktop's shifted keys and the keys beside them type.
const char kTyped[] = "a!b?c(d)e,f;g@h-i+j=k/l";

std::u16string Wide(const char* ascii) { return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii)); }

using DesktopKeyboardProgram = ProgramTest;

TEST_F(DesktopKeyboardProgram, ShiftedSignsReachANoteAsTyped) {
  std::string output;
  const std::string input = kDragOverWords + "settle\n" + kAddNote + "settle\ntype " + kTyped + "\nsettle\n" + kDone +
                            "settle\nquit\n";
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output), 0) << output;
  const std::vector<std::u16string> notes = NotesOf(u"\\eBooks\\sample.corv");
  ASSERT_EQ(notes.size(), 1u) << output;
  EXPECT_EQ(notes[0], Wide(kTyped));
}

TEST_F(DesktopKeyboardProgram, HashTurnsTheScreenKeepsThePageAndTheNextStartIsStillTurned) {
  std::string output;
  const std::string input = "key next\nkey next\nsettle\n" + ShotLine("upright.png") + "type #\nsettle\n" +
                            ShotLine("turned.png") + "quit\n";
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output), 0) << output;
  const testpng::Picture upright = Shot("upright.png");
  const testpng::Picture turned = Shot("turned.png");
  ASSERT_EQ(upright.width, 240);
  EXPECT_EQ(turned.width, 320) << "'#' did not turn the screen";
  EXPECT_EQ(turned.height, 240);
  const uint32_t position = desktopsession::SavedSamplePosition();
  EXPECT_GT(position, 0u) << "the turn lost the page";

  // The display keeps its orientation: the next start shows the same page
  // on the turned screen.
  ASSERT_EQ(RunToEnd({}, "settle\n" + ShotLine("again.png") + "quit\n", &output), 0) << output;
  const testpng::Picture again = Shot("again.png");
  EXPECT_EQ(again.width, 320) << "the next start forgot the turn";
  EXPECT_EQ(DifferingPixels(turned, again, kPageTop, 240 - 26 - kPositionBarHeight), 0)
      << "the next start shows another page";
  EXPECT_EQ(desktopsession::SavedSamplePosition(), position);
}

// Ended by a signal while it waits for input, the reader closes in order.
TEST_F(DesktopKeyboardProgram, SigtermClosesTheReaderAsACloseDoes) {
  Program reader({"\\eBooks\\sample.corv"}, "key next\nkey next\nsettle\nwait 120000\n");
  ASSERT_TRUE(reader.started());
  ASSERT_TRUE(MainWindowUp(std::chrono::seconds(60))) << reader.Output();
  // The two pages turned and settled well before the signal.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ASSERT_EQ(kill(reader.pid(), SIGTERM), 0);
  EXPECT_EQ(reader.Wait(std::chrono::seconds(60)), 0) << reader.Output();
  EXPECT_TRUE(reader.Clean()) << reader.Output();
  EXPECT_GT(desktopsession::SavedSamplePosition(), 0u) << "the place was not saved";
}

}  // namespace desktop_keyboard_flow_test
