// The index widget's end of the chain in the reader's program: a bookmake
// --dictionary book whose page calls index_search with wildcards and exact
// labels; a text that no entry, wildcard or label answers shows the yellow
// "Sorry, can't help." tip over the list, which stays; the next key takes
// the tip away. Confirming an empty or a blank text shows nothing. A
// headword too long for its line carries an icon that shows it whole in a
// tip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace index_widget_no_match_test {
namespace {

using namespace programtest;
using programtest::ShotLine;

constexpr uint32_t kTipYellow = 0xFFFFCEu;  // RGB(255, 255, 200) on the 16-bit screen

int YellowPixels(const testpng::Picture& picture) {
  int count = 0;
  for (uint32_t pixel : picture.pixels) count += pixel == kTipYellow;
  return count;
}

bool MakeBook() {
  const std::string source = WorkPath("dict.html");
  const std::string words = WorkPath("words.txt");
  // 24: wildcards and exact labels, then the pop-up.
  std::ofstream(source) << "<html><body>"
                           "<p><a href=\"x\" onclick=\"index_search('words','','','','',24)\">Search the words</a></p>"
                           "<p>A small dictionary.</p></body></html>";
  std::ofstream(words) << "ba\tthe call of a sheep\nbad\tnot good\nbag\ta soft container\n"
                          "bazookas of the extraordinarily long kind\ta word too long for its line\nit's\tit is\n";
  const std::string command = std::string(TESSALYN_BOOKMAKE) + " --title Dictionary --dictionary '" + words + "' '" +
                              source + "' '" + HostPath("\\eBooks\\dict.corv") + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

using IndexWidgetNoMatch = ProgramTest;

TEST_F(IndexWidgetNoMatch, AnUnansweredTextShowsSorryOverTheListAndNothingShowsNothing) {
  SetProgressBar(false);
  ASSERT_TRUE(MakeBook());
  const std::string input = std::string("settle\ntap 60 42\nsettle\n") + ShotLine("list.png") +
                            "tap 228 100\nsettle\n" + ShotLine("long.png") + "key escape\nsettle\n" + ShotLine("closed.png") +
                            "key return\nsettle\n" + ShotLine("empty.png") +
                            "type    \nsettle\nkey return\nsettle\n" + ShotLine("blank.png") +
                            "key back\nkey back\nkey back\ntype qqq\nsettle\nkey return\nsettle\n" +
                            ShotLine("sorry.png") + "key down\nsettle\n" + ShotLine("after.png") + "quit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\dict.corv"}, input, &output), 0) << output;
  EXPECT_EQ(output.find("ERROR"), std::string::npos) << output;

  const testpng::Picture list = Shot("list.png");
  ASSERT_EQ(list.width, 240) << output;
  EXPECT_EQ(YellowPixels(list), 0);
  // The cut headword's icon: the whole headword in a tip, which the next
  // key takes away leaving the list as it was.
  EXPECT_GT(YellowPixels(Shot("long.png")), 500) << "no tip at the icon";
  ExpectGolden("long.png", "index_long_headword_tip_240x320.png");
  // Below the search line, whose caret blinks.
  constexpr int kBelowSearchLine = 44;
  EXPECT_EQ(DifferingPixels(list, Shot("closed.png"), kBelowSearchLine, kPageBottom), 0) << "the tip left a trace";
  EXPECT_EQ(YellowPixels(Shot("empty.png")), 0) << "a tip for an empty text";
  EXPECT_EQ(YellowPixels(Shot("blank.png")), 0) << "a tip for a blank text";
  const testpng::Picture sorry = Shot("sorry.png");
  EXPECT_GT(YellowPixels(sorry), 500) << "no tip";
  ExpectGolden("sorry.png", "index_no_match_sorry_240x320.png");
  // The tip goes with the next key; the list below it is the widget's
  // still (its rows as before the text was typed, the text line aside).
  const testpng::Picture after = Shot("after.png");
  EXPECT_EQ(YellowPixels(after), 0) << "the tip stayed";
  EXPECT_LT(DifferingPixels(list, after, kPageTop, 300), 3000) << "the list went";
}

}  // namespace
}  // namespace index_widget_no_match_test
