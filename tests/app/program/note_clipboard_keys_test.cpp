// The clipboard's keys of the desktop beside Control+C, X and V, in a
// note's edit: Control+Insert copies, Shift+Insert pastes, Shift+Delete
// cuts the selection (and without one deletes as Delete does). Caught: the
// edit took none of them, and the desktop's Insert key reached nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/files.h"
#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/xvfb_server.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace note_clipboard_keys_test {

using namespace programtest;
using desktopsession::kNoteDone;
using desktopsession::kOpenNote;
using desktopsession::NotesOf;

// The device's key codes the input file names by number: End, Home,
// Insert, Delete.
const std::string kEnd = "35", kHome = "36", kInsert = "45", kDelete = "46";

using NoteClipboardKeys = ProgramTest;

TEST_F(NoteClipboardKeys, InsertAndDeleteWithShiftOrControlCopyCutAndPaste) {
  struct Case {
    const char* name;
    std::string keys;
    std::u16string wanted;
  };
  const std::vector<Case> cases = {
      {"copied and pasted", "type hello\nkey shift+" + kHome + "\nkey control+" + kInsert + "\nkey " + kEnd +
                                "\nkey shift+" + kInsert + "\n",
       u"hellohello"},
      {"cut and pasted", "type abc\nkey shift+left\nkey shift+" + kDelete + "\nkey " + kHome + "\nkey shift+" +
                             kInsert + "\n",
       u"cab"},
      {"Shift+Delete without a selection", "type abc\nkey " + kHome + "\nkey shift+" + kDelete + "\n", u"bc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    devtest::UseFreshDeviceRoot();
    ASSERT_TRUE(PrepareRoot());
    std::string output;
    ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, kOpenNote + c.keys + kNoteDone + "quit\n", &output), 0) << output;
    const std::vector<std::u16string> notes = NotesOf(u"\\eBooks\\sample.corv");
    ASSERT_EQ(notes.size(), 1u) << output;
    EXPECT_EQ(notes[0], c.wanted);
  }
}

// The desktop's Shift+Insert in the reader's SDL2 window (an Xvfb of the
// test's own) pastes what xclip put on the desktop's clipboard. A missing
// tool fails the test; `make test` installs them.
TEST_F(NoteClipboardKeys, ShiftInsertInTheWindowPastesTheDesktopsClipboard) {
  using desktopsession::Shell;
  ASSERT_NE(Shell("command -v xdotool"), "") << "xdotool is missing (make test installs it)";
  ASSERT_NE(Shell("command -v xclip"), "") << "xclip is missing (make test installs it)";
  testbuild::Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  // xclip keeps serving the selection in the background until the server ends.
  Shell("printf 'Caf\\303\\251' | DISPLAY=" + server.display() + " xclip -selection clipboard -in >/dev/null 2>&1");
  // At scale 1 the window's pixels are the device's default 240x320 screen.
  Program reader({"\\eBooks\\sample.corv"},
                 desktopsession::WindowEnvironment(server.display(), {{"TESSALYN_SDL_SCALE", "1"}}));
  ASSERT_TRUE(reader.started());
  const std::string window = desktopsession::WindowOf(server.display(), reader.pid());
  ASSERT_NE(window, "") << "no window of the reader appeared";
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  const desktopsession::WindowKeys keys = desktopsession::OpenNoteOnTheFirstPage(server.display(), window);
  Shell(keys.focus + "type --delay 60 ab");
  Shell(keys.focus + "key --delay 100 shift+Insert");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  Shell(keys.xdotool + keys.at + "230 10 click 1");  // the task bar's "ok"
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Shell(keys.xdotool + "windowclose " + window);
  EXPECT_EQ(reader.Wait(std::chrono::seconds(60)), 0) << reader.Output();
  EXPECT_TRUE(reader.Clean()) << reader.Output();
  const std::vector<std::u16string> notes = NotesOf(u"\\eBooks\\sample.corv");
  ASSERT_EQ(notes.size(), 1u) << "no note was made";
  EXPECT_EQ(notes[0], u"abCaf\u00e9");
}

}  // namespace note_clipboard_keys_test
