// The Space key as a desktop keyboard's dead keys and compose key use it,
// in the reader's SDL2 window (an Xvfb of the test's own, German layout,
// the right Control as the compose key), typed into a note: a dead key and
// Space give the accent alone, and Compose, Space, Space a no-break space;
// a plain, shifted or AltGr Space still types its one space. Caught: the window reported
// every press of Space as the device's Space key, so each of these typed a
// space before the character the desktop composed, and the space pressed
// inside a compose sequence typed one more. A missing tool fails the test;
// `make test` installs them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_composed_space_test {

using namespace desktopsession;

using DesktopComposedSpace = WindowedReaderTest;

TEST_F(DesktopComposedSpace, SpaceEndingAComposedCharacterTypesThatCharacterAlone) {
  ASSERT_NO_FATAL_FAILURE(RequireTools({"xdotool", "setxkbmap"}));
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartReader());
  // The layout is set while the reader runs (an X server without clients
  // would reset it to its first layout).
  Shell("DISPLAY=" + display() + " timeout 60 setxkbmap -layout de -option compose:rctrl");
  ASSERT_EQ(Shell("DISPLAY=" + display() + " setxkbmap -query | grep layout | tr -d ' '"), "layout:de");
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  const std::vector<std::u16string> notes = NotesAfterTyping(
      "a dead_circumflex space b dead_acute space c Multi_key space space d ISO_Level3_Shift+space e space f "
      "shift+space g");
  ASSERT_EQ(notes.size(), 1u) << "no note was made";
  EXPECT_EQ(notes[0], u"a^b'c\u00a0d e f g");
}

}  // namespace desktop_composed_space_test
