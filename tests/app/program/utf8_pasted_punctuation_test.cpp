// UTF-8 text files without a mark whose few UTF-8 characters sit among more
// code-page-1252 punctuation bytes (curly quotes and dashes pasted from a
// 1252 editor, which come in pairs), and a UTF-8 file that a cut ends inside
// its last character, read by the whole program (headless): each shows its
// UTF-8 characters as themselves and the stray bytes as their 1252
// characters. Caught: such a file was judged to be in the code page, and
// its UTF-8 letters showed as two characters each ("DÃ©jÃ "). And a long
// file whose first megabyte is ASCII but for pasted quotes, its first
// UTF-8 letter later: the quotes say nothing either way, so the check goes
// on to that letter, as for a first megabyte of plain ASCII; and so for a
// Palm Doc made from it by txt2pdbdoc.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/text_file_shots.h"

namespace utf8_pasted_punctuation_test {
namespace {

using namespace programtest;

struct Case {
  const char* name;
  std::string bytes;     // the file as written
  std::u16string text;   // what it holds, for the reference shown from UTF-16
};

TEST(Utf8PastedPunctuation, ShowsTheUtf8CharactersAndThePunctuation) {
  ASSERT_TRUE(PrepareRoot());
  const std::string path = "\\My Documents\\pasted.txt";
  const Case cases[] = {
      {"quotes_and_dashes",
       "D\xC3\xA9j\xC3\xA0 vu, \x93quoted\x94 and \x91single\x92 \x96 dash \xE2\x80\x93 na\xC3\xAFve\n",
       u"D\u00E9j\u00E0 vu, \u201Cquoted\u201D and \u2018single\u2019 \u2013 dash \u2013 na\u00EFve\n"},
      {"one_dash_among_quotes",
       "He said \x93yes\x94, she said \x93no\x94 \xE2\x80\x94 and they said \x93maybe\x94.\n",
       u"He said \u201Cyes\u201D, she said \u201Cno\u201D \u2014 and they said \u201Cmaybe\u201D.\n"},
      // `head -c` cut the euro sign: its two bytes left read as 1252.
      {"cut_inside_the_last_character", "Fin du texte: caf\xC3\xA9 \xE2\x82",
       u"Fin du texte: caf\u00E9 \u00E2\u201A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testpng::Picture reference =
        ShowTextFile(path, Utf16WithMark(c.text), std::string(c.name) + "_utf16.png");
    ASSERT_GT(InkPixels(reference, kPageTop, kPageBottom - kPositionBarHeight), 0);
    EXPECT_EQ(TextPageDifference(reference, ShowTextFile(path, c.bytes, std::string(c.name) + ".png")), 0)
        << "the file does not show its text";
  }
}

// A long text: quotes around a word of its first line, ASCII for over a
// megabyte, then a line of UTF-8 letters.
std::string LongText(const std::string& open, const std::string& close) {
  std::string text = "A " + open + "quoted" + close + " word.\n";
  for (int i = 0; text.size() < (1u << 20) + 4096; ++i)
    text += "Line " + std::to_string(i) + " of a long plain ASCII book.\n";
  return text + "Here the word Z\xC3\xBCrich appears, and d\xC3\xA9j\xC3\xA0 vu \xE2\x80\x94 once.\n";
}

// The search for the accented word, typed in lower case, and the screen
// that shows it as `shot`.
std::string FindWord(const std::string& shot) {
  using namespace findbartaps;
  return "settle\n" + kOpenFindBar + "type z\xC3\xBCrich\nsettle\n" + kFindWithPanel + "settle\n" + ShotLine(shot) +
         "quit\n";
}

}  // namespace

using Utf8PastedPunctuationLong = ProgramTest;

TEST_F(Utf8PastedPunctuationLong, QuotesInTheFirstMegabyteLeaveALaterLetterUtf8) {
  // Each file a name of its own: the reader reopens a file on its last page.
  const std::string reference = "\\My Documents\\reference.txt";
  // Straight quotes: the same bytes on, so the same pages.
  WriteHostFile(reference, LongText("\"", "\""));
  ASSERT_TRUE(Runs({reference}, FindWord("reference.png")));
  const std::string pasted = "\\My Documents\\pasted.txt";
  WriteHostFile(pasted, LongText("\x93", "\x94"));
  ASSERT_TRUE(Runs({pasted}, FindWord("pasted.png")));
  // The page above the find bar, which docks at the bottom of the page.
  EXPECT_EQ(DifferingPixels(Shot("reference.png"), Shot("pasted.png"), kPageTop, 140), 0)
      << "the word is not found, or its page does not show as the reference's";

  // A Palm Doc made from the file is judged alike.
  ASSERT_EQ(std::system("txt2pdbdoc -V > /dev/null 2>&1"), 0) << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
  const std::string book = "\\eBooks\\pasted.pdb";
  const std::string command = "txt2pdbdoc -c Pasted '" + HostPath(pasted) + "' '" + HostPath(book) + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(Runs({book}, FindWord("book.png")));
  EXPECT_EQ(DifferingPixels(Shot("reference.png"), Shot("book.png"), kPageTop, 140), 0)
      << "the word is not found in the Palm Doc, or its page does not show as the text file's";
}

}  // namespace utf8_pasted_punctuation_test
