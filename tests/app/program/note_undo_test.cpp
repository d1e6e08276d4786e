// Control+Z in a note's edit takes the last change back: text typed over
// a whole selected note, a word typed, a run of Backspace; pressed again it
// puts the change back. Caught: the edit had no undo, so a key typed over
// a selected note lost the note's text for good.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/files.h"
#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace note_undo_test {

using namespace programtest;
using desktopsession::kNoteDone;
using desktopsession::kOpenNote;
using desktopsession::NotesOf;

const std::string kUndo = "key control+z\n";

using NoteUndo = ProgramTest;

TEST_F(NoteUndo, ControlZTakesTheLastChangeBackAndAgainPutsItBack) {
  struct Case {
    const char* name;
    std::string keys;
    std::u16string wanted;
  };
  const std::vector<Case> cases = {
      {"typed over everything", "type hello world\nkey control+a\ntype x\n" + kUndo, u"hello world"},
      // The letters typed one after another go back together.
      {"a word typed", "type abc\n" + kUndo + "type q\n", u"q"},
      // A step of the caret ends the typing that goes back together.
      {"typed after a step", "type abc\nkey left\ntype X\n" + kUndo, u"abc"},
      {"Backspace held", "type abcdef\nkey back\nkey back\nkey back\n" + kUndo, u"abcdef"},
      {"undone twice", "type abc\nkey back\n" + kUndo + kUndo, u"ab"},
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

}  // namespace note_undo_test
