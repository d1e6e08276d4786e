// Find over text files as this machine writes them, in the whole program:
// a word with an accent, typed in lower case, is found in a plain text file
// in UTF-8 (with and without a byte-order mark), UTF-16 or Latin-1, and the
// reader shows the page that holds it, as paging there shows it. The search
// starts just past the first page's start, inside the file's first block of
// text.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"

namespace find_in_text_files_test {
namespace {

using namespace programtest;
using namespace findbartaps;

// Sixty short lines, the word on line 45: several pages on from the first.
std::string Utf8Text() {
  std::string text;
  for (int i = 0; i < 60; ++i) {
    text += i == 45 ? std::string("Here the word Z\xC3\xBCrich appears, and d\xC3\xA9j\xC3\xA0 vu.")
                    : "Line " + std::to_string(i) + " of plain filler text here.";
    text += "\n";
  }
  return text;
}

std::string Latin1(const std::string& utf8) {
  std::string out;
  for (char16_t c : testbuild::Utf8ToUtf16(utf8)) out.push_back(static_cast<char>(c));
  return out;
}

std::string Utf16WithMark(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (char16_t c : testbuild::Utf8ToUtf16(utf8)) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}


using FindInTextFiles = ProgramTest;

TEST_F(FindInTextFiles, AWordWithAnAccentIsFoundAndItsPageShown) {
  const std::string text = Utf8Text();
  // Each file a name of its own: the reader reopens a file on its last page.
  const std::string reference = "\\My Documents\\reference.txt";
  WriteHostFile(reference, text);
  // The word's line begins page 7 of the walk.
  const std::string wordPage = "page7.png";
  std::string paging = "settle\n";
  for (int i = 0; i < 6; ++i) paging += "key next\nsettle\n";
  paging += ShotLine(wordPage);
  ASSERT_TRUE(Runs({reference}, paging + "quit\n"));

  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"utf8", text},
      {"utf8_mark", "\xEF\xBB\xBF" + text},
      {"utf16", Utf16WithMark(text)},
      {"latin1", Latin1(text)},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string path = std::string("\\My Documents\\") + file.name + ".txt";
    WriteHostFile(path, file.bytes);
    ASSERT_TRUE(Runs({path}, "settle\n" + kOpenFindBar + "type z\xC3\xBCrich\nsettle\n" + (kFindWithPanel + "settle\n") +
                                 ShotLine(std::string(file.name) + ".png") + "quit\n"));
    const testpng::Picture found = Shot(std::string(file.name) + ".png");
    ASSERT_EQ(found.width, 240);
    EXPECT_EQ(PageNumberDifference(found, Shot(wordPage)), 0) << "the page of the word is not shown";
  }
}

// A long UTF-8 file whose first megabyte is plain ASCII (a log, a long
// English text) and whose accents come later: the accented word is found,
// and the reader leaves the first page for it.
TEST_F(FindInTextFiles, AnAccentPastTheFirstMegabyteIsStillUtf8) {
  std::string text;
  for (int i = 0; text.size() < (1u << 20) + 4096; ++i)
    text += "Line " + std::to_string(i) + " of a long plain ASCII log.\n";
  text += "Here the word Z\xC3\xBCrich appears, and d\xC3\xA9j\xC3\xA0 vu.\n";
  const std::string path = "\\My Documents\\long.txt";
  WriteHostFile(path, text);
  ASSERT_TRUE(Runs({path}, "settle\n" + ShotLine("first.png") + kOpenFindBar + "type z\xC3\xBCrich\nsettle\n" +
                               (kFindWithPanel + "settle\n") + ShotLine("found.png") + "quit\n"));
  const testpng::Picture found = Shot("found.png");
  ASSERT_EQ(found.width, 240);
  EXPECT_GT(PageNumberDifference(found, Shot("first.png")), 0) << "the word was not found";
}

}  // namespace
}  // namespace find_in_text_files_test
