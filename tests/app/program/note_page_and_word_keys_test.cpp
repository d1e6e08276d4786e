// The page and word keys of a note's edit, as a desktop keyboard gives
// them: Page Down and Page Up move the caret a screenful through a note
// longer than the edit shows, and Control with Left or Right moves it a
// word. Caught: the page keys did nothing and Control+arrow stepped one
// character.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/testing/files.h"
#include "tests/app/program/desktop_session.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace note_page_and_word_keys_test {

using namespace programtest;
using desktopsession::kNoteDone;
using desktopsession::kOpenNote;
using desktopsession::NotesOf;

// Far more lines than the edit shows above the input panel (about ten).
constexpr int kLines = 60;

std::string Repeated(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

// The note's text after `typed` and then `keys`, with an "X" typed where
// the caret ended, from a fresh root.
std::u16string NoteAfter(const std::string& typed, const std::string& keys) {
  devtest::UseFreshDeviceRoot();
  if (!PrepareRoot()) return u"(no root)";
  std::string output;
  const std::string input = kOpenNote + typed + keys + "type X\n" + kNoteDone + "quit\n";
  if (RunToEnd({"\\eBooks\\sample.corv"}, input, &output) != 0) return u"(the run failed)";
  const std::vector<std::u16string> notes = NotesOf(u"\\eBooks\\sample.corv");
  return notes.size() == 1 ? notes[0] : u"(no single note)";
}

// The line (from 0) and column where the "X" stands in a note of lines
// "ab".
std::pair<int, int> PlaceOfX(const std::u16string& note) {
  const size_t x = note.find(u'X');
  if (x == std::u16string::npos) return {-1, -1};
  int line = 0;
  size_t lineStart = 0;
  for (size_t i = 0; i < x; ++i)
    if (note[i] == u'\n') ++line, lineStart = i + 1;
  return {line, static_cast<int>(x - lineStart)};
}

using NotePageAndWordKeys = ProgramTest;

TEST_F(NotePageAndWordKeys, PageKeysMoveTheCaretAScreenfulKeepingTheColumn) {
  // Numbered lines "ab": after typing, the caret stands at the end of the
  // last one.
  const std::string typed = "type ab\n" + Repeated("key return\ntype ab\n", kLines - 1);
  const std::string top = "key control+36\nkey right\n";  // Control+Home, then between "a" and "b"
  const auto down = PlaceOfX(NoteAfter(typed, top + "key next\n"));
  EXPECT_GT(down.first, 3) << "Page Down did not move a screenful";
  EXPECT_LT(down.first, kLines - 1);
  EXPECT_EQ(down.second, 1);
  const auto twice = PlaceOfX(NoteAfter(typed, top + "key next\nkey next\n"));
  EXPECT_EQ(twice.first, 2 * down.first) << "the second Page Down moved another distance";
  EXPECT_EQ(twice.second, 1);
  // From the last line, Page Up goes as far back.
  const auto up = PlaceOfX(NoteAfter(typed, "key left\nkey prior\n"));
  EXPECT_EQ(up.first, kLines - 1 - down.first) << "Page Up did not move a screenful";
  EXPECT_EQ(up.second, 1);
  // At the ends the caret goes no farther than the first and last lines.
  EXPECT_EQ(PlaceOfX(NoteAfter(typed, top + Repeated("key prior\n", 2))), std::make_pair(0, 1));
  EXPECT_EQ(PlaceOfX(NoteAfter(typed, "key left\n" + Repeated("key next\n", 2))), std::make_pair(kLines - 1, 1));
}

TEST_F(NotePageAndWordKeys, ControlWithAnArrowMovesAWord) {
  struct Case {
    std::string keys;
    std::u16string wanted;
  };
  const std::string typed = "type one two  three\nkey return\ntype four\n";
  const std::string start = "key control+36\n";  // Control+Home
  const std::vector<Case> cases = {
      {"key control+left\n", u"one two  three\r\nXfour"},
      {start + "key control+right\n", u"one Xtwo  three\r\nfour"},
      {start + Repeated("key control+right\n", 2), u"one two  Xthree\r\nfour"},
      {start + Repeated("key control+right\n", 2) + "key control+left\n", u"one Xtwo  three\r\nfour"},
      {start + Repeated("key control+right\n", 6), u"one two  three\r\nfourX"},
      {start + "key control+left\n", u"Xone two  three\r\nfour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(NoteAfter(typed, c.keys), c.wanted);
  }
}

}  // namespace note_page_and_word_keys_test
