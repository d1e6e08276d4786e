// The wheel over a dictionary's index widget, in the real program: a turn
// of several notches at once (a fast turn of the desktop's wheel arrives so)
// scrolls the list as far as the same notches one by one, three entries a
// notch, towards the user and back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace index_widget_wheel_notches_test {
namespace {

using namespace programtest;

// Below the widget's search line, whose caret blinks.
constexpr int kBelowSearchLine = 44;

// A dictionary of the words w00 .. w59, its page's first line a link that
// lists them.
bool MakeBook() {
  std::string words;
  for (int i = 0; i < 60; ++i) {
    char word[8];
    std::snprintf(word, sizeof(word), "w%02d", i);
    words += std::string(word) + "\tthe word " + word + "\n";
  }
  return MakeDictionary(HostPath("\\eBooks\\wheel.corv"),
                        "<html><body><p><a href=\"x\" onclick=\"index_search('words','','','','',0)\">All the "
                        "words</a></p><p>Sixty words.</p></body></html>",
                        words, "Wheel");
}

using IndexWidgetWheelNotches = ProgramTest;

TEST_F(IndexWidgetWheelNotches, ATurnOfSeveralNotchesScrollsAsFarAsTheNotchesOneByOne) {
  SetProgressBar(false);
  ASSERT_TRUE(MakeBook());
  ASSERT_TRUE(Runs({"\\eBooks\\wheel.corv"},
                   std::string("settle\ntap 30 36\nsettle\n") + ShotLine("top.png") +
                       // Two notches towards the user at once, then two away.
                       "wheel -2 120 150\nsettle\n" + ShotLine("two_at_once.png") + "wheel 2 120 150\nsettle\n" +
                       ShotLine("back_at_once.png") +
                       // The same two notches one by one.
                       "wheel -1 120 150\nwheel -1 120 150\nsettle\n" + ShotLine("one_by_one.png") +
                       // Three notches more, w15 at the top; then five back to
                       // the top and five on at once.
                       "wheel -1 120 150\nwheel -1 120 150\nwheel -1 120 150\nsettle\n" +
                       ShotLine("five_by_one.png") + "wheel 5 120 150\nsettle\n" + ShotLine("top_again.png") +
                       "wheel -5 120 150\nsettle\n" + ShotLine("five_at_once.png") + "quit\n"));
  const testpng::Picture top = Shot("top.png");
  const testpng::Picture twoAtOnce = Shot("two_at_once.png");
  EXPECT_GT(DifferingPixels(top, twoAtOnce, kBelowSearchLine, kPageBottom), 0) << "the wheel did not scroll";
  EXPECT_EQ(DifferingPixels(twoAtOnce, Shot("one_by_one.png"), kBelowSearchLine, kPageBottom), 0)
      << "two notches at once did not scroll as far as two one by one";
  EXPECT_EQ(DifferingPixels(top, Shot("back_at_once.png"), kBelowSearchLine, kPageBottom), 0)
      << "two notches away did not come back to the top";
  EXPECT_EQ(DifferingPixels(top, Shot("top_again.png"), kBelowSearchLine, kPageBottom), 0)
      << "five notches away did not come back to the top";
  EXPECT_EQ(DifferingPixels(Shot("five_by_one.png"), Shot("five_at_once.png"), kBelowSearchLine, kPageBottom), 0)
      << "five notches at once did not scroll as far as five one by one";
}

}  // namespace
}  // namespace index_widget_wheel_notches_test
