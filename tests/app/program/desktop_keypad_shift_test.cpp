// The desktop keypad's digit keys held with Shift, in the reader's SDL2
// window (an Xvfb of the test's own, whose Num Lock starts off), typed into
// a note: with Num Lock off, Shift with 4 is Shift with the arrow printed
// beneath, which selects what it passes over, and a letter typed next takes
// the selection's place; with Num Lock on the digits type, and Shift with a
// digit key is its arrow again. Caught: the window took Shift with Num Lock
// off for a digit it expected as text, which the desktop's keymap never
// sends then, so the key was lost and nothing was selected. A missing tool
// fails the test; `make test` installs them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_keypad_shift_test {

using namespace desktopsession;

using DesktopKeypadShift = WindowedReaderTest;

TEST_F(DesktopKeypadShift, ShiftWithAKeypadDigitKeySelectsAsItsArrowDoes) {
  ASSERT_NO_FATAL_FAILURE(RequireTools({"xdotool"}));
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartReader());
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the first page painted
  // The keypad's keys by their places (X key codes): 83 is 4 and Left, 87
  // 1 and End, 88 2 and Down; xdotool would pick a key by what it types.
  const std::vector<std::u16string> notes =
      NotesAfterTyping("a b c shift+83 shift+83 Z Num_Lock 87 88 shift+83 Y Num_Lock");
  ASSERT_EQ(notes.size(), 1u) << "no note was made";
  EXPECT_EQ(notes[0], u"aZ1Y");
}

}  // namespace desktop_keypad_shift_test
