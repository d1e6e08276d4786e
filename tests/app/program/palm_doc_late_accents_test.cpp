// A long Palm Doc made by txt2pdbdoc from a UTF-8 text whose first
// megabyte is plain ASCII (a long English book whose first accent comes
// late) reads as UTF-8, as the text file it was made from does: the
// accented word is found and its page shows as the text file's. Caught:
// only the first megabyte was judged, and the text read in the device's
// code page ("ZÃ¼rich").
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace palm_doc_late_accents_test {

namespace {

using namespace programtest;
using namespace findbartaps;

// The search for the accented word, typed in lower case, and the screen
// that shows it as `shot`.
std::string FindWord(const std::string& shot) {
  return "settle\n" + kOpenFindBar + "type z\xC3\xBCrich\nsettle\n" + kFindWithPanel + "settle\n" + ShotLine(shot) +
         "quit\n";
}

}  // namespace

using PalmDocLateAccents = ProgramTest;

TEST_F(PalmDocLateAccents, AnAccentPastTheFirstMegabyteIsStillUtf8) {
  ASSERT_EQ(std::system("txt2pdbdoc -V > /dev/null 2>&1"), 0) << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
  std::string text;
  for (int i = 0; text.size() < (1u << 20) + 4096; ++i)
    text += "Line " + std::to_string(i) + " of a long plain ASCII book.\n";
  text += "Here the word Z\xC3\xBCrich appears, and d\xC3\xA9j\xC3\xA0 vu \xE2\x80\x94 once.\n";
  const std::string path = "\\My Documents\\long.txt";
  WriteHostFile(path, text);
  ASSERT_TRUE(Runs({path}, FindWord("text.png")));
  const testpng::Picture reference = Shot("text.png");
  ASSERT_EQ(reference.width, 240);

  for (const char* options : {"", "-c "}) {
    SCOPED_TRACE(options);
    const std::string book = "\\eBooks\\long.pdb";
    const std::string command =
        std::string("txt2pdbdoc ") + options + "Long '" + HostPath(path) + "' '" + HostPath(book) + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(Runs({book}, FindWord("book.png")));
    // The page above the find bar, which docks at the bottom of the page.
    EXPECT_EQ(DifferingPixels(reference, Shot("book.png"), kPageTop, 140), 0)
        << "the word's page does not show as the text file's";
  }
}

}  // namespace palm_doc_late_accents_test
