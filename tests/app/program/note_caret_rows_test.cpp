// The caret moved up and down through a note longer than its edit shows:
// it keeps its column from line to line, also where the edit scrolls to
// show the line above or below. Caught: at the top line shown, Up went to
// the end of the line above, and every line after that kept the wrong
// column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/files.h"
#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace note_caret_rows_test {

using namespace programtest;
using desktopsession::kNoteDone;
using desktopsession::kOpenNote;
using desktopsession::NotesOf;

// Far more lines than the edit shows above the input panel.
constexpr int kLines = 40;

std::string Repeated(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

using NoteCaretRows = ProgramTest;

TEST_F(NoteCaretRows, UpAndDownKeepTheColumnWhereTheEditScrolls) {
  struct Case {
    const char* name;
    std::string keys;        // pressed after the note's lines were typed
    std::u16string wanted;   // the note kept
  };
  std::u16string lines;
  for (int i = 0; i < kLines; ++i) lines += i == 0 ? u"ab" : u"\r\nab";
  const std::u16string firstMarked = u"aXb" + lines.substr(2);
  const std::u16string lastMarked = lines.substr(0, lines.size() - 1) + u"Xb";
  // Typing leaves the caret at the end of the last line; one step left
  // puts it between "a" and "b".
  const std::vector<Case> cases = {
      {"up to the first line", "key left\n" + Repeated("key up\n", kLines - 1), firstMarked},
      // Control+Home shows the top; Down walks the caret to the last line.
      {"down to the last line", "key control+36\nkey right\n" + Repeated("key down\n", kLines - 1), lastMarked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    devtest::UseFreshDeviceRoot();
    ASSERT_TRUE(PrepareRoot());
    std::string output;
    const std::string input = kOpenNote + "type ab\n" + Repeated("key return\ntype ab\n", kLines - 1) + c.keys +
                              "type X\n" + kNoteDone + "quit\n";
    ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output), 0) << output;
    const std::vector<std::u16string> notes = NotesOf(u"\\eBooks\\sample.corv");
    ASSERT_EQ(notes.size(), 1u) << output;
    EXPECT_EQ(notes[0], c.wanted);
  }
}

}  // namespace note_caret_rows_test
