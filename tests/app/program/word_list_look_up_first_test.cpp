// A word sent to the vocabulary list without a dictionary, in the real
// program: the list looks it up first. A word no dictionary holds asks
// "Word not found" whether to add it anyway: Cancel leaves the list without
// it, OK adds it; a word the root's English dictionary holds shows its entry
// in a tip (its text, "More", the dictionary's title) and is not added.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace word_list_look_up_first_test {
namespace {

using namespace programtest;

std::string Page() {
  return "<html><head><title>Words</title></head><body>\n"
         "<p><a href=\"#\" onclick=\"window.add_to_wordlist('xyzzy','en',''); return false;\">Add xyzzy</a></p>\n"
         "<p><a href=\"#\" onclick=\"window.add_to_wordlist('went','en',''); return false;\">Add went</a></p>\n"
         "<p>Yesterday she went home.</p>\n"
         "</body></html>\n";
}

std::string TapLink(int index) { return "tap 40 " + std::to_string(42 + 22 * index) + "\nsettle\n"; }
std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

TEST(WordListLookUpFirst, AWordNoDictionaryHoldsIsAskedAboutAndOneTheDictionaryHoldsShowsItsEntry) {
  ASSERT_TRUE(PrepareWordRoot(Page())) << "deviceprep or bookmake failed";
  std::string input = "settle\n";
  // xyzzy: asked, Cancel; then asked again, OK.
  input += TapLink(0) + StateLine("asked.txt") + ShotLine("asked.png") + "key escape\nsettle\n" + StateLine("cancelled.txt") +
           "key back\nsettle\n";
  input += TapLink(0) + "key return\nsettle\n" + StateLine("added.txt") + "key back\nsettle\n";
  // went: looked up and found, so no question.
  input += TapLink(1) + StateLine("found.txt") + ShotLine("found.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));

  const std::string asked = ReadWorkFile("asked.txt");
  EXPECT_NE(WindowLine(asked, "class", "TessalynMessageBox").find("title=\"Word not found\""), std::string::npos)
      << asked;
  ExpectGolden("asked.png", "word_list_not_found_add_anyway.png");
  EXPECT_NE(ReadWorkFile("cancelled.txt").find("modal 0\n"), std::string::npos);
  const std::string found = ReadWorkFile("found.txt");
  EXPECT_EQ(found.find("title=\"Word not found\""), std::string::npos) << found;
  EXPECT_NE(found.find("modal 0\n"), std::string::npos) << found;
  // The entry's tip: the entry's text, its "More" link and the
  // dictionary's title.
  ExpectGolden("found.png", "word_list_found_entry_tip.png");
  const std::string words = DumpWordList();
  EXPECT_NE(words.find("| xyzzy |"), std::string::npos) << "OK did not add the word\n" << words;
  EXPECT_EQ(words.find("| xyzzy |"), words.rfind("| xyzzy |")) << "Cancel added it too\n" << words;
  EXPECT_EQ(words.find("| went |"), std::string::npos) << "a word found in the dictionary was added\n" << words;
}

}  // namespace
}  // namespace word_list_look_up_first_test
