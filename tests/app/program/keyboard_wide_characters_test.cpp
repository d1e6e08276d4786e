// A character beyond the first plane (two UTF-16 units) typed from the
// desktop's keyboard into a note and into a form's text field on a page:
// Backspace takes it whole, and Left steps over it whole. Caught: both
// stepped and deleted one half at a time, and the note kept a lone
// surrogate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace keyboard_wide_characters_test {

using namespace programtest;
using desktopsession::NotesOf;

// Screen places of the default 240x320 device with the built-in font: a
// drag over words of the sample book, the selection menu's "Add note"
// below it, the task bar's "ok".
const std::string kDragOverWords = "drag 20 80 200 120\n";
const std::string kAddNote = "tap 150 183\n";
const std::string kDone = "tap 230 10\n";

using KeyboardWideCharacters = ProgramTest;

TEST_F(KeyboardWideCharacters, BackspaceTakesACharacterBeyondTheFirstPlaneWhole) {
  std::string output;
  // "ab" and a G clef; Backspace; "c" and another G clef; Left, then Backspace
  // before the clef: the "c" goes, the clef stays whole.
  const std::string input = kDragOverWords + "settle\n" + kAddNote + "settle\ntype ab\xF0\x9D\x84\x9E\nkey back\n" +
                            "type c\xF0\x9D\x84\x9E\nkey left\nkey back\nsettle\n" + kDone + "settle\nquit\n";
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output), 0) << output;
  const std::vector<std::u16string> notes = NotesOf(u"\\eBooks\\sample.corv");
  ASSERT_EQ(notes.size(), 1u) << output;
  EXPECT_EQ(notes[0], u"ab\U0001D11E");
}

TEST_F(KeyboardWideCharacters, AFormFieldStepsOverACharacterBeyondTheFirstPlaneWhole) {
  WriteCorvBook("\\eBooks\\form.corv",
                "<html><body><form action=\"#\"><p>Name: <input type=\"text\" name=\"who\" size=\"12\"></p>"
                "</form></body></html>",
                "Form");
  // The field's place with the built-in font on the default screen.
  const std::string field = "settle\ntap 130 44\nsettle\n";
  const std::string clef = "\xF0\x9D\x84\x9E";
  // "a", a G clef and "b"; two steps left reach the clef's start, where
  // Backspace takes the "a". The same as typing the clef and "b" alone.
  ASSERT_TRUE(Runs({"\\eBooks\\form.corv"}, field + "type a" + clef + "b\nkey left\nkey left\nkey back\nsettle\n" +
                                                 ShotLine("edited.png") + "quit\n"));
  ASSERT_TRUE(Runs({"\\eBooks\\form.corv"},
                   field + "type " + clef + "b\nkey left\nkey left\nsettle\n" + ShotLine("typed.png") + "quit\n"));
  const testpng::Picture edited = Shot("edited.png");
  ASSERT_GT(edited.width, 0);
  EXPECT_EQ(DifferingPixels(edited, Shot("typed.png"), kPageTop, kPageBottom), 0)
      << "the field split the clef";
}

}  // namespace keyboard_wide_characters_test
