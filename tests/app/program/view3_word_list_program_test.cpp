// A word sent again to the vocabulary list that already holds it, in the
// real program (deviceprep's sample page with links that add words, the
// English fixture dictionary beside it): the first time the list asks and
// adds it ("The word has been added to your list"); the second time it asks
// nothing, selects the word already listed and says "This word is already
// in your list", and the list's database still holds the word once.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view3_word_list_program_test {
namespace {

using namespace programtest;

// The page's link that adds "went" (240x320, built-in font).
constexpr char kTapAddWent[] = "tap 60 118\nsettle\n";

std::string Seen(const std::string& name) {
  return ShotLine(name + ".png") + "state " + WorkPath(name + ".txt") + "\n";
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ViewWordListProgram, AWordListedAlreadyIsSelectedAndSaidToBeThere) {
  ASSERT_TRUE(PrepareWordRoot()) << "deviceprep or bookmake failed";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, "settle\n" + std::string(kTapAddWent) + Seen("asked") +
                                                  "key return\nsettle\n" + Seen("added") + "key back\nsettle\n" +
                                                  kTapAddWent + Seen("again") + "quit\n"));
  EXPECT_NE(ReadWorkFile("asked.txt").find("modal 1\n"), std::string::npos) << "the first addition asked nothing";
  const std::string again = ReadWorkFile("again.txt");
  EXPECT_NE(again.find("modal 0\n"), std::string::npos) << "the second addition asked again";
  EXPECT_NE(WindowLine(again, "class", "Corvelline Reader").find("title=\"My Vocabulary List"), std::string::npos)
      << "the list is not shown";
  ExpectGolden("again.png", "view3_word_already_listed.png");
  EXPECT_EQ(Count(DumpWordList(), "| went |"), 1u) << DumpWordList();
}

}  // namespace
}  // namespace view3_word_list_program_test
