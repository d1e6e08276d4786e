// The index widget in the real program over headwords the index's own
// character table does not hold (tests/support/wide_headwords_book.h),
// drawn with the desktop's fonts so that each headword shows as itself:
// the kana and Hangul headwords are listed in code order, and a typed
// Hangul syllable lists from the headword it starts. Over the kinds of
// words of tests/support/word_kinds_book.h, a search that gives an entry
// template and a key template heads the kinds with the first and the words
// of the chosen kind with the second, "%key" standing for that kind.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/app/program/element2_rows.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/wide_headwords_book.h"
#include "tests/support/word_kinds_book.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace element2_index_widget_program_test {
namespace {

using namespace programtest;

// The page's first link, and the widget's rows (240x320, no position bar).
constexpr char kTapIndexLink[] = "tap 30 36\nsettle\n";
constexpr int kFirstRowTop = 46;
constexpr int kRowHeight = 16;
const std::map<std::string, std::string> kDesktopFonts = {{"TESSALYN_FONTS", "freetype"}};

// Whether row `row` of `a` shows what row `rowB` of `b` shows, pixel for
// pixel (a row is its band across the screen's width).
bool SameRow(const testpng::Picture& a, int row, const testpng::Picture& b, int rowB) {
  return element2rows::SameBand(a, kFirstRowTop + kRowHeight * row, b, kFirstRowTop + kRowHeight * rowB, kRowHeight);
}

using Element2IndexWidget = ProgramTest;

TEST_F(Element2IndexWidget, KanaAndHangulHeadwordsAreListedAndATypedSyllableListsFromItsHeadword) {
  SetProgressBar(false);
  const std::vector<uint8_t> bytes = testbuild::WideHeadwordsBook();
  WriteHostFile("\\eBooks\\wide.corv", std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(Runs({"\\eBooks\\wide.corv"}, "settle\n" + std::string(kTapIndexLink) + ShotLine("listed.png") + "quit\n",
                   kDesktopFonts));
  const testpng::Picture listed = Shot("listed.png");
  // Six rows of ink, each another headword, and nothing below them.
  for (int row = 0; row < 6; ++row) {
    const int top = kFirstRowTop + kRowHeight * row;
    EXPECT_GT(InkPixels(listed, top, top + kRowHeight), 20) << "row " << row;
    for (int other = 0; other < row; ++other) EXPECT_FALSE(SameRow(listed, row, listed, other)) << row << " " << other;
  }
  EXPECT_EQ(InkPixels(listed, kFirstRowTop + 6 * kRowHeight, kPageBottom), 0);

  // A syllable typed: the rows from the headword it starts, that one first,
  // drawn selected when it is the whole headword.
  struct Case {
    const char* typed;
    int first;  // its headword's row in the whole list
    bool whole;
  };
  for (const Case& c : {Case{"\uB2E4", 5, false}, Case{"\uB098", 4, true}, Case{"\uAC00", 3, false}}) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(Runs({"\\eBooks\\wide.corv"}, "settle\n" + std::string(kTapIndexLink) + "type " + c.typed +
                                                  "\nsettle\n" + ShotLine("typed.png") + "quit\n",
                     kDesktopFonts));
    const testpng::Picture typed = Shot("typed.png");
    if (c.whole) {
      EXPECT_GT(InkPixels(typed, kFirstRowTop, kFirstRowTop + kRowHeight), 2000) << "not selected";
    }
    for (int row = c.whole ? 1 : 0; c.first + row < 6; ++row)
      EXPECT_TRUE(SameRow(typed, row, listed, c.first + row)) << "row " << row;
    EXPECT_EQ(InkPixels(typed, kFirstRowTop + kRowHeight * (6 - c.first), kPageBottom), 0) << "rows past the last";
  }
}

// The kinds' link after the book's own three (its fourth line), and a kind
// typed after the pause that starts a new word, confirmed.
constexpr char kTapTemplatesLink[] = "tap 30 102\nsettle\n";
std::string Choose(const std::string& kind) { return "wait 1600\ntype " + kind + "\nsettle\nkey return\nsettle\n"; }

TEST_F(Element2IndexWidget, TheKeyTemplateHeadsTheWordsOfTheChosenKind) {
  SetProgressBar(false);
  const std::vector<uint8_t> bytes = testbuild::WordKindsBook(
      "<p><a href=\"x\" onclick=\"filtered_index_search('words','gram','Kinds of words','Words of %key:')\">"
      "Templates</a></p>");
  WriteHostFile("\\eBooks\\kinds.corv", std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(Runs({"\\eBooks\\kinds.corv"}, "settle\n" + std::string(kTapTemplatesLink) + ShotLine("kinds.png") +
                                                 Choose("verb") + ShotLine("verbs.png") + "quit\n"));
  ExpectGolden("kinds.png", "element2_index_entry_template_240x320.png");
  ExpectGolden("verbs.png", "element2_index_key_template_240x320.png");
}

}  // namespace
}  // namespace element2_index_widget_program_test
