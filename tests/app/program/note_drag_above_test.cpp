// A selection dragged with the stylus (the desktop's mouse) out of the top
// of a note's edit scrolls the note up with it, as one dragged out of the
// bottom scrolls it down: a long note can be selected upward from its
// end. Caught: above the edit the selection stopped at the top line shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace note_drag_above_test {

using namespace programtest;
using desktopsession::kNoteDone;
using desktopsession::kOpenNote;
using desktopsession::NotesOf;

// The note's edit starts about 55 pixels down and shows about a dozen
// lines.
constexpr int kLines = 40;

using NoteDragAbove = ProgramTest;

TEST_F(NoteDragAbove, ADragOutOfTheTopSelectsUpToTheNotesStart) {
  std::string typed = "type ab\n";
  for (int i = 1; i < kLines; ++i) typed += "key return\ntype ab\n";
  // From a line in the middle of the edit (the note shows its end) up and
  // out of the edit's top to the screen's left edge, in small steps; then
  // "X" takes the place of the selection.
  const std::string input = kOpenNote + typed + "settle\ndrag 30 130 1 1 200\ntype X\n" + kNoteDone + "quit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output), 0) << output;
  const std::vector<std::u16string> notes = NotesOf(u"\\eBooks\\sample.corv");
  ASSERT_EQ(notes.size(), 1u) << output;
  EXPECT_EQ(notes[0].substr(0, 1), u"X") << "the selection did not reach the note's start";
  EXPECT_NE(notes[0].find(u"ab"), std::u16string::npos) << "the selection took the lines below the drag's start";
}

}  // namespace note_drag_above_test
