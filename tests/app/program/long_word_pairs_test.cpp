// A character outside the 16-bit range (an emoji: two UTF-16 units) inside
// a long word, in the whole program. The readers take a long word in
// pieces of at most 30 units; a piece that ended between the two units of
// such a character showed two halves (two boxes) instead of the character.
// Where the character falls in the word must not change what is drawn: a
// word that puts it across the 30th unit shows as much ink as one that
// puts it a unit earlier, in a plain text file and in an HTML file.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace long_word_pairs_test {
namespace {

using namespace programtest;

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600 in UTF-8

// The page above the reading-position bar once the file is shown.
int PageInk(const std::string& devicePath, const std::string& bytes, const std::string& shot) {
  WriteHostFile(devicePath, bytes);
  EXPECT_TRUE(Runs({devicePath}, "settle\n" + ShotLine(shot) + "quit\n"));
  const testpng::Picture picture = Shot(shot);
  EXPECT_EQ(picture.width, 240) << shot;
  return InkPixels(picture, kPageTop, kPageBottom - kPositionBarHeight);
}

using LongWordPairs = ProgramTest;

TEST_F(LongWordPairs, ACharacterOfTwoUnitsIsNeverParted) {
  // The word's 30th and 31st units, or its 29th and 30th.
  const std::string across = std::string(29, 'x') + kEmoji + std::string(5, 'x');
  const std::string before = std::string(28, 'x') + kEmoji + std::string(6, 'x');
  const struct {
    const char* name;
    std::string head;
    std::string tail;
  } files[] = {
      {"note.txt", "Start\n", "\nEnd\n"},
      {"page.html", "<html><head><meta charset=\"utf-8\"></head><body><p>Start</p><p>", "</p><p>End</p></body></html>"},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string path = std::string("\\My Documents\\") + file.name;
    const int whole = PageInk(path, file.head + before + file.tail, "before.png");
    ASSERT_GT(whole, 0);
    EXPECT_EQ(PageInk(path, file.head + across + file.tail, "across.png"), whole)
        << "the character across the 30th unit is not drawn as one";
  }
}

}  // namespace
}  // namespace long_word_pairs_test
