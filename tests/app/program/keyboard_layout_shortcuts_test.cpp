// Control shortcuts in the reader's SDL2 window (an Xvfb of the test's own)
// on a desktop keyboard whose layout has no Latin letters: Control with the
// key at A's place selects everything, as on a Latin layout, so a letter
// typed next replaces what was typed. Caught: the window reported the key
// by the Cyrillic letter it types, which is no device key, so Control+A
// (and C, V, X) did nothing there. A missing tool fails the test; `make
// test` installs them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/xvfb_server.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace keyboard_layout_shortcuts_test {

using namespace desktopsession;
using programtest::Program;

using KeyboardLayoutShortcuts = programtest::ProgramTest;

TEST_F(KeyboardLayoutShortcuts, ControlWithTheKeyAtAsPlaceSelectsAllOnACyrillicLayout) {
  ASSERT_NE(Shell("command -v xdotool"), "") << "xdotool is missing (make test installs it)";
  ASSERT_NE(Shell("command -v setxkbmap"), "") << "setxkbmap is missing (make test installs x11-xkb-utils)";
  testbuild::Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  Program reader({"\\eBooks\\sample.corv"}, WindowEnvironment(server.display(), {{"TESSALYN_SDL_SCALE", "1"}}));
  ASSERT_TRUE(reader.started());
  const std::string window = WindowOf(server.display(), reader.pid());
  ASSERT_NE(window, "") << "no window of the reader appeared";
  // The desktop's keyboard turns Russian while the reader runs (an X server
  // without clients would reset it to its first layout).
  Shell("DISPLAY=" + server.display() + " timeout 60 setxkbmap -layout ru");
  ASSERT_EQ(Shell("DISPLAY=" + server.display() + " setxkbmap -query | grep layout | tr -d ' '"), "layout:ru");
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  const WindowKeys keys = OpenNoteOnTheFirstPage(server.display(), window);
  // "абв", Control with the key at A's place (which types "ф"), then "я".
  Shell(keys.focus + "key --delay 100 Cyrillic_a Cyrillic_be Cyrillic_ve ctrl+Cyrillic_ef Cyrillic_ya");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Shell(keys.xdotool + keys.at + "230 10 click 1");  // the task bar's "ok"
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Shell(keys.xdotool + "windowclose " + window);
  EXPECT_EQ(reader.Wait(std::chrono::seconds(60)), 0) << reader.Output();
  EXPECT_TRUE(reader.Clean()) << reader.Output();
  const std::vector<std::u16string> notes = NotesOf(u"\\eBooks\\sample.corv");
  ASSERT_EQ(notes.size(), 1u) << "no note was made";
  EXPECT_EQ(notes[0], u"я") << "Control+A did not select what was typed";
}

}  // namespace keyboard_layout_shortcuts_test
