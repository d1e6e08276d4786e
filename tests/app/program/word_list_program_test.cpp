// The vocabulary list as a person uses it in the real program: words
// added from a page's links (one the English dictionary holds, one no
// dictionary holds, one of another language), a tap on a word without a
// dictionary, the keys that mark and delete the selected word, and the list
// file read back with the database tool.
//   - Each word added shows the list under its caption with "The word has
//     been added to your list" beneath it.
//   - A tap on a word that names no dictionary leaves the list where it is.
//   - Enter cycles the selected word's mark (the page's own key, though the
//     list holds the focus); the mark is kept in the file.
//   - Delete asks "Delete '<word>' from your list?": Cancel leaves the list
//     as it was, OK deletes the word and says "The word has been deleted".
//   - A word of another language goes into a list of its own, whose caption
//     names the language; the English list, one of two now, is captioned
//     "My English Vocabulary List".
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/dictionary_books.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace word_list_program_test {
namespace {

using namespace programtest;

std::string Page() {
  const std::string title = testbuild::kEnglishDictionaryTitle;
  return "<html><head><title>Words</title></head><body>\n"
         "<p><a href=\"#\" onclick=\"window.add_to_wordlist('went','en','" + title +
         "'); return false;\">Add went</a></p>\n"
         "<p><a href=\"#\" onclick=\"window.add_to_wordlist('xyzzy','en',''); return false;\">Add xyzzy</a></p>\n"
         "<p><a href=\"#\" onclick=\"window.add_to_wordlist('chat','fr',''); return false;\">Add chat</a></p>\n"
         "</body></html>\n";
}

// The page's links, and the list's second row (240x320, built-in font).
std::string TapLink(int index) { return "tap 40 " + std::to_string(42 + 22 * index) + "\nsettle\n"; }
constexpr char kTapSecondRow[] = "tap 60 72\nsettle\n";
constexpr char kAnswerOk[] = "key return\nsettle\n";
constexpr char kDeleteKey[] = "key 0x2e\nsettle\n";
std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

std::string MainTitle(const std::string& state) {
  const std::string line = WindowLine(state, "class", "Corvelline Reader");
  const size_t at = line.find("title=\"");
  return at == std::string::npos ? "" : line.substr(at + 7, line.find('"', at + 7) - at - 7);
}

TEST(WordListProgram, AddTapMarkDeleteAndAListOfAnotherLanguage) {
  ASSERT_TRUE(PrepareWordRoot(Page())) << "deviceprep or bookmake failed";
  std::string input = "settle\n";
  input += TapLink(0) + kAnswerOk + ShotLine("added.png") + "key back\nsettle\n";
  input += TapLink(1) + kAnswerOk + ShotLine("two.png");
  input += kTapSecondRow + StateLine("tapped.txt") + ShotLine("tapped.png");
  // Up twice: the last word, then the first (went), whose mark Enter
  // cycles twice.
  input += "key up\nsettle\nkey up\nsettle\n" + ShotLine("went_selected.png") + "key return\nsettle\nkey return\nsettle\n" +
           StateLine("marked.txt") + ShotLine("marked.png");
  // Down to xyzzy: Delete, Cancel; Delete, OK.
  input += "key down\nsettle\n" + ShotLine("selected.png") + kDeleteKey + StateLine("asked.txt") + ShotLine("asked.png") +
           "key escape\nsettle\n" + ShotLine("cancelled.png") + kDeleteKey + kAnswerOk + ShotLine("deleted.png") +
           "key back\nsettle\n";
  input += TapLink(2) + kAnswerOk + StateLine("french.txt") + ShotLine("french.png") + "key back\nsettle\n";
  // xyzzy again: the English list, now one of two.
  input += TapLink(1) + kAnswerOk + StateLine("english.txt") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));

  // Caption, word and status.
  ExpectGolden("added.png", "word_list_added_240x320.png");
  // xyzzy's row names no dictionary: the tap shows no page.
  EXPECT_EQ(MainTitle(ReadWorkFile("tapped.txt")), "My Vocabulary List - Corvelline Reader");
  EXPECT_EQ(DifferingPixels(Shot("two.png"), Shot("tapped.png"), kPageTop, 0), 0);
  // Enter kept the list and drew went's mark.
  EXPECT_EQ(MainTitle(ReadWorkFile("marked.txt")), "My Vocabulary List - Corvelline Reader")
      << "Enter left the list";
  ExpectGolden("marked.png", "word_list_marked_240x320.png");
  // The question under the list's title; Cancel changes nothing.
  EXPECT_NE(WindowLine(ReadWorkFile("asked.txt"), "class", "TessalynMessageBox").find("title=\"Vocabulary List\""),
            std::string::npos)
      << ReadWorkFile("asked.txt");
  ExpectGolden("asked.png", "word_list_delete_question_240x320.png");
  EXPECT_EQ(DifferingPixels(Shot("selected.png"), Shot("cancelled.png")), 0) << "Cancel changed the list";
  ExpectGolden("deleted.png", "word_list_deleted_240x320.png");
  // chat: a list of its own.
  EXPECT_EQ(MainTitle(ReadWorkFile("french.txt")), "My Vocabulary List (fr) - Corvelline Reader");
  ExpectGolden("french.png", "word_list_other_language_240x320.png");
  EXPECT_EQ(MainTitle(ReadWorkFile("english.txt")), "My English Vocabulary List - Corvelline Reader");

  const std::string words = DumpWordList();
  // xyzzy deleted, then added again: once.
  EXPECT_NE(words.find("| xyzzy |"), std::string::npos) << words;
  EXPECT_EQ(words.find("| xyzzy |"), words.rfind("| xyzzy |")) << "OK did not delete xyzzy\n" << words;
  // went's row: its dictionary, then its mark, 2 after two cycles.
  const size_t went = words.find("row | went | ");
  ASSERT_NE(went, std::string::npos) << words;
  const std::string wentRow = words.substr(went, words.find('\n', went) - went);
  EXPECT_NE(wentRow.find(" | 2 | "), std::string::npos) << "the mark is not in the file\n" << words;
  EXPECT_NE(words.find("| chat |"), std::string::npos) << words;
}

}  // namespace
}  // namespace word_list_program_test
