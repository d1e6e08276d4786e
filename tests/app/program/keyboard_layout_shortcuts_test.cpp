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

using KeyboardLayoutShortcuts = WindowedReaderTest;

TEST_F(KeyboardLayoutShortcuts, ControlWithTheKeyAtAsPlaceSelectsAllOnACyrillicLayout) {
  ASSERT_NO_FATAL_FAILURE(RequireTools({"xdotool"}));
  ASSERT_NE(Shell("command -v setxkbmap"), "") << "setxkbmap is missing (make test installs x11-xkb-utils)";
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartReader());
  // The desktop's keyboard turns Russian while the reader runs (an X server
  // without clients would reset it to its first layout).
  Shell("DISPLAY=" + display() + " timeout 60 setxkbmap -layout ru");
  ASSERT_EQ(Shell("DISPLAY=" + display() + " setxkbmap -query | grep layout | tr -d ' '"), "layout:ru");
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  // "абв", Control with the key at A's place (which types "ф"), then "я".
  const std::vector<std::u16string> notes =
      NotesAfterTyping("Cyrillic_a Cyrillic_be Cyrillic_ve ctrl+Cyrillic_ef Cyrillic_ya");
  ASSERT_EQ(notes.size(), 1u) << "no note was made";
  EXPECT_EQ(notes[0], u"я") << "Control+A did not select what was typed";
}

}  // namespace keyboard_layout_shortcuts_test
