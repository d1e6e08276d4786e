// The index widget's list longer than its page, in the real program: the
// page keys turn its pages, a tap below the last line turns them too (right
// of the centre on, left of it back), and at the end of the list, where the
// page is short, turning on does nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace index_widget_long_list_program_test {
namespace {

using namespace programtest;

// Below the widget's search line, whose caret blinks.
constexpr int kBelowSearchLine = 44;

// A bookmake dictionary of the words w00 .. w59, its page's first line a
// link that lists them.
bool MakeBook() {
  const std::string source = WorkPath("long.html");
  const std::string words = WorkPath("long-words.txt");
  std::ofstream(source) << "<html><body><p><a href=\"x\" onclick=\"index_search('words','','','','',0)\">All the "
                           "words</a></p><p>Sixty words.</p></body></html>";
  std::ofstream list(words);
  for (int i = 0; i < 60; ++i) {
    char word[8];
    std::snprintf(word, sizeof(word), "w%02d", i);
    list << word << "\tthe word " << word << "\n";
  }
  list.close();
  const std::string command = std::string(TESSALYN_BOOKMAKE) + " --title Long --dictionary '" + words + "' '" +
                              source + "' '" + HostPath("\\eBooks\\long.corv") + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

using IndexWidgetLongList = ProgramTest;

// Below the last line of the list (240x320, no position bar), right and
// left of the centre.
constexpr char kTapOn[] = "tap 200 292\nsettle\n";
constexpr char kTapBack[] = "tap 40 292\nsettle\n";

TEST_F(IndexWidgetLongList, PageKeysAndTapsTurnThePagesAndAShortPageStays) {
  SetProgressBar(false);
  ASSERT_TRUE(MakeBook());
  ASSERT_TRUE(Runs({"\\eBooks\\long.corv"}, std::string("settle\ntap 30 36\nsettle\n") + ShotLine("top.png") +
                                                "key next\nsettle\n" + ShotLine("on.png") + "key prior\nsettle\n" +
                                                ShotLine("back.png") + kTapOn + ShotLine("tap_on.png") + kTapBack +
                                                ShotLine("tap_back.png") + "type w58\nsettle\n" + ShotLine("end.png") +
                                                "key next\nsettle\n" + ShotLine("end_on.png") + kTapOn +
                                                ShotLine("end_tap.png") + "quit\n"));
  const testpng::Picture top = Shot("top.png");
  const testpng::Picture on = Shot("on.png");
  // The next page starts where the first ended (w15).
  ExpectGolden("on.png", "index_long_list_next_page_240x320.png");
  EXPECT_EQ(DifferingPixels(top, Shot("back.png"), kBelowSearchLine, kPageBottom), 0) << "Page Up did not go back";
  EXPECT_EQ(DifferingPixels(on, Shot("tap_on.png"), kBelowSearchLine, kPageBottom), 0) << "the tap did not turn on";
  EXPECT_EQ(DifferingPixels(top, Shot("tap_back.png"), kBelowSearchLine, kPageBottom), 0)
      << "the tap did not turn back";
  // At the end: w58 and w59 only, and they stay.
  const testpng::Picture end = Shot("end.png");
  ExpectGolden("end.png", "index_long_list_end_240x320.png");
  EXPECT_EQ(DifferingPixels(end, Shot("end_on.png"), kBelowSearchLine, kPageBottom), 0) << "Page Down moved a short page";
  ExpectGolden("end_tap.png", "index_long_list_end_tapped_240x320.png");
}

}  // namespace
}  // namespace index_widget_long_list_program_test
