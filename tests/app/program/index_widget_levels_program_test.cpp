// The index widget over a query result in the real program, on a book made
// by the project's builder (tests/support/word_kinds_book.h):
//   - a query of one parameter node lists the kinds (noun, verb) first;
//     choosing one lists its words, Back gives the kinds again as they were
//     left, and the other kind lists its own words;
//   - a query that marks a part of its rows draws the row icon before those
//     rows only, or before every row when it asks to mark all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/word_kinds_book.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace index_widget_levels_program_test {
namespace {

using namespace programtest;

// The page's links, one a line (240x320, built-in font, no position bar).
std::string TapLink(int line) { return "tap 30 " + std::to_string(36 + 22 * line) + "\nsettle\n"; }
constexpr int kKinds = 0, kMarked = 1, kAllMarked = 2;
// The left soft key, Back.
constexpr char kBackKey[] = "tap 20 307\nsettle\n";
// A word typed after the pause that starts a new one, confirmed.
std::string Choose(const std::string& word) { return "wait 1600\ntype " + word + "\nsettle\nkey return\nsettle\n"; }

using IndexWidgetLevels = ProgramTest;

TEST_F(IndexWidgetLevels, AParameterGivesTwoLevelsAndMarkedRowsShowTheIcon) {
  SetProgressBar(false);
  const std::vector<uint8_t> bytes = testbuild::WordKindsBook();
  WriteHostFile("\\eBooks\\kinds.corv", std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(Runs({"\\eBooks\\kinds.corv"}, "settle\n" + TapLink(kKinds) + ShotLine("kinds.png") + Choose("verb") +
                                                 ShotLine("verbs.png") + kBackKey + ShotLine("back.png") +
                                                 Choose("noun") + ShotLine("nouns.png") + "quit\n"));
  ExpectGolden("kinds.png", "index_levels_kinds_240x320.png");
  ExpectGolden("verbs.png", "index_levels_verbs_240x320.png");
  // The kinds as they were left: the chosen one's text, and its line
  // selected.
  ExpectGolden("back.png", "index_levels_back_240x320.png");
  ExpectGolden("nouns.png", "index_levels_nouns_240x320.png");

  ASSERT_TRUE(Runs({"\\eBooks\\kinds.corv"}, "settle\n" + TapLink(kMarked) + ShotLine("marked.png") + kBackKey +
                                                 TapLink(kAllMarked) + ShotLine("all_marked.png") + "quit\n"));
  // The icon before cab and cat only; before every word.
  ExpectGolden("marked.png", "index_marked_rows_240x320.png");
  ExpectGolden("all_marked.png", "index_all_rows_marked_240x320.png");
}

}  // namespace
}  // namespace index_widget_levels_program_test
