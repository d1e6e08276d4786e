// Desktop shortcuts in the reader's SDL2 window (an Xvfb of the test's own)
// type nothing, though the desktop reports text for some of them: Control
// with a digit or a keypad sign, and the left Alt with a letter. A note
// typed around them holds only what was typed. Caught: Control+1 typed
// "1", Alt+C "c" and Control with the keypad's + "+". A missing tool fails
// the test; `make test` installs them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/xvfb_server.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_shortcut_flow_test {

using namespace desktopsession;

using DesktopShortcuts = WindowedReaderTest;

TEST_F(DesktopShortcuts, ShortcutsTypeNothingInANote) {
  ASSERT_NO_FATAL_FAILURE(RequireTools({"xdotool"}));
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartReader());
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  const WindowKeys keys = OpenNoteOnTheFirstPage(display(), window_);
  const std::string& xdotool = keys.xdotool;
  const std::string& at = keys.at;
  const std::string& focus = keys.focus;
  Shell(focus + "type --delay 60 ab");
  Shell(focus + "key --delay 100 ctrl+1 alt+c ctrl+KP_Add");
  Shell(focus + "type --delay 60 z");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Shell(xdotool + at + "230 10 click 1");  // the task bar's "ok"
  std::this_thread::sleep_for(std::chrono::seconds(2));
  CloseWindow();
  const std::vector<std::u16string> notes = NotesOf(u"\\eBooks\\sample.corv");
  ASSERT_EQ(notes.size(), 1u) << "no note was made";
  EXPECT_EQ(notes[0], u"abz");
}

}  // namespace desktop_shortcut_flow_test
