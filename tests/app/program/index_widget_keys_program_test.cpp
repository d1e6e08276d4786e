// The index widget in the real program over what bookmake's dictionaries
// lack: a table of look-up keys, entries whose texts are in other books,
// and spelling corrections.
//   - Keys: a key whose entries are none shows the widget's message over
//     the list; a tap anywhere leaves it for the keys as they were.
//   - An entry whose text is in a book that is not there names that book
//     in a box, and the list stays; one in a book beside the dictionary
//     opens that book.
//   - A misspelt word confirmed in a list that offers corrections shows
//     "Spell correction:" and the words it may be; a tap on one shows that
//     word's entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/key_index_book.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace index_widget_keys_program_test {
namespace {

using namespace programtest;

// The page's first two lines (240x320, built-in font, no position bar).
constexpr char kFirstLink[] = "tap 30 36\nsettle\n";
constexpr char kSecondLink[] = "tap 30 58\nsettle\n";
// Below the widget's search line, whose caret blinks.
constexpr int kBelowSearchLine = 44;

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

using IndexWidgetKeys = ProgramTest;

TEST_F(IndexWidgetKeys, AKeyWithoutEntriesShowsAMessageAndEntriesInOtherBooksOpenOrNameTheBook) {
  SetProgressBar(false);
  const std::vector<uint8_t> bytes = testbuild::KeyIndexBook();
  WriteHostFile("\\eBooks\\keys.corv", std::string(bytes.begin(), bytes.end()));
  WriteCorvBook("\\eBooks\\zzbook-here.corv", ProseHtml("Other", 3), "The other book");

  // The keys: "x" chosen; its message; a tap beside the message.
  ASSERT_TRUE(Runs({"\\eBooks\\keys.corv"},
                   std::string("settle\n") + kFirstLink + ShotLine("keys.png") + "type x\nsettle\n" +
                       ShotLine("typed.png") + "key return\nsettle\n" + ShotLine("message.png") +
                       "tap 20 200\nsettle\n" + ShotLine("tapped.png") + "quit\n"));
  ExpectGolden("keys.png", "index_keys_list_240x320.png");
  ExpectGolden("message.png", "index_key_without_entries_240x320.png");
  const testpng::Picture typed = Shot("typed.png");
  EXPECT_GT(DifferingPixels(typed, Shot("message.png"), kBelowSearchLine, kPageBottom), 200) << "no message";
  EXPECT_EQ(DifferingPixels(typed, Shot("tapped.png"), kBelowSearchLine, kPageBottom), 0)
      << "the tap did not bring the keys back";

  // The entries: zz1's book is missing, zz2's is beside the dictionary.
  ASSERT_TRUE(Runs({"\\eBooks\\keys.corv"},
                   std::string("settle\n") + kSecondLink + "type zz1\nsettle\n" + ShotLine("chosen.png") +
                       "key return\nsettle\n" + ShotLine("missing.png") + StateLine("missing.txt") +
                       "key return\nsettle\n" + ShotLine("answered.png") + StateLine("answered.txt") +
                       "wait 1600\ntype zz2\nsettle\nkey return\nsettle\n" + StateLine("other.txt") + "quit\n"));
  const std::string missing = ReadWorkFile("missing.txt");
  EXPECT_NE(WindowLine(missing, "class", "TessalynMessageBox"), "") << missing;
  // The box names 'zzbook-gone.corv'.
  ExpectGolden("missing.png", "index_entry_in_missing_book_240x320.png");
  EXPECT_NE(ReadWorkFile("answered.txt").find("modal 0\n"), std::string::npos);
  EXPECT_EQ(DifferingPixels(Shot("chosen.png"), Shot("answered.png"), kBelowSearchLine, kPageBottom), 0)
      << "the list did not stay";
  const std::string other = ReadWorkFile("other.txt");
  EXPECT_NE(WindowLine(other, "class", "Corvelline Reader").find("title=\"The other book - "), std::string::npos)
      << other;
}

bool MakeSpellingDictionary() {
  const std::string source = WorkPath("spell.html");
  const std::string words = WorkPath("spell-words.txt");
  // 4: the list offers spelling corrections for a text it lacks.
  std::ofstream(source) << "<html><body><p><a href=\"x\" onclick=\"index_search('words','','','','',4)\">Search</a></p>"
                           "<p>Words.</p></body></html>";
  std::ofstream(words) << "bake\tto cook in an oven\nbaker\tone who bakes\nbark\tthe sound of a dog\n"
                          "basket\ta woven box\nbeak\ta bird's mouth\nbike\ta bicycle\nbook\tpages bound\n"
                          "cake\ta sweet food\n";
  const std::string command = std::string(TESSALYN_BOOKMAKE) + " --title Spelling --dictionary '" + words +
                              "' --spelling '" + source + "' '" + HostPath("\\eBooks\\spell.corv") + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST_F(IndexWidgetKeys, AMisspellingOffersCorrectionsAndATapOnOneShowsItsEntry) {
  SetProgressBar(false);
  ASSERT_TRUE(MakeSpellingDictionary());
  // "bark", the second correction offered for "bakr", is tapped.
  ASSERT_TRUE(Runs({"\\eBooks\\spell.corv"}, std::string("settle\n") + kFirstLink +
                                                 "type bakr\nsettle\nkey return\nsettle\n" + ShotLine("spell.png") +
                                                 "tap 70 167\nsettle\n" + ShotLine("corrected.png") + "quit\n"));
  // "Spell correction:" over the list, and the corrections baker, bark, bake.
  ExpectGolden("spell.png", "index_spell_corrections_240x320.png");
  // The widget gives way to bark's entry in the dictionary's text.
  ExpectGolden("corrected.png", "index_spell_correction_entry_240x320.png");
}

// The entries list as typing narrows it, on the small screen and the wide
// one (the same font: the list only widens): after "b" the heading b,
// drawn in black and not selectable, heads the list and its first entry ba
// is selected, inverted; after "ba" the list starts at ba.
class IndexWidgetScreens : public ProgramTestWithParam<const char*> {};

TEST_P(IndexWidgetScreens, TypingBThenAMovesTheSelection) {
  SetProgressBar(false);
  const std::string size = GetParam();
  const std::vector<uint8_t> bytes = testbuild::KeyIndexBook();
  WriteHostFile("\\eBooks\\keys.corv", std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(Runs({"\\eBooks\\keys.corv"},
                   std::string("settle\n") + kSecondLink + "type b\nsettle\n" + ShotLine("b.png") + "type a\nsettle\n" +
                       ShotLine("ba.png") + "quit\n",
                   {{"TESSALYN_SCREEN", size}}));
  ExpectGolden("b.png", "index_typed_b_" + size + ".png");
  ExpectGolden("ba.png", "index_typed_ba_" + size + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, IndexWidgetScreens, ::testing::Values("240x320", "480x640"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace index_widget_keys_program_test
