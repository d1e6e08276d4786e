// UTF-8 text files without a mark whose few UTF-8 characters sit among more
// code-page-1252 punctuation bytes (curly quotes and dashes pasted from a
// 1252 editor, which come in pairs), and a UTF-8 file that a cut ends inside
// its last character, read by the whole program (headless): each shows its
// UTF-8 characters as themselves and the stray bytes as their 1252
// characters. Caught: such a file was judged to be in the code page, and
// its UTF-8 letters showed as two characters each ("DÃ©jÃ ").
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace utf8_pasted_punctuation_test
