// Blank lines in the reader's program (headless): a text file's empty line
// and an HTML page's second line break in a row each leave a blank line
// between the lines around them, as the file shows them in any editor;
// a text file that starts with blank lines starts on the page's first line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// The first row of each run of rows holding ink on the page above the
// reading-position bar.
std::vector<int> InkBandTops(const testpng::Picture& picture) {
  std::vector<int> tops;
  bool inBand = false;
  for (int y = kPageTop; y < kPageBottom - kPositionBarHeight; ++y) {
    const bool ink = InkPixels(picture, y, y + 1) > 0;
    if (ink && !inBand) tops.push_back(y);
    inBand = ink;
  }
  return tops;
}

// The band tops of the page that opening `devicePath` holding `bytes` shows.
std::vector<int> Bands(const std::string& devicePath, const std::string& bytes, const std::string& name) {
  WriteHostFile(devicePath, bytes);
  std::string output;
  EXPECT_EQ(RunToEnd({devicePath}, "wait 200\n" + ShotLine(name) + "quit\n", &output), 0) << output.substr(0, 4000);
  return InkBandTops(Shot(name));
}

TEST(BlankLinesProgram, AnEmptyLineOrASecondBreakLeavesABlankLine) {
  ASSERT_TRUE(PrepareRoot());
  struct Case {
    const char* name;
    std::string path;
    std::string close;  // the two lines one under the other
    std::string apart;  // the same with one blank line between them
  };
  const Case cases[] = {
      {"text_lf", "\\My Documents\\lines.txt", "First\nSecond\n", "First\n\nSecond\n"},
      {"text_crlf", "\\My Documents\\lines.txt", "First\r\nSecond\r\n", "First\r\n\r\nSecond\r\n"},
      {"text_spaces", "\\My Documents\\lines.txt", "First\nSecond\n", "First\n   \nSecond\n"},
      {"html_br", "\\My Documents\\lines.html", "<html><body><p>First<br>Second</p></body></html>",
       "<html><body><p>First<br><br>Second</p></body></html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> close = Bands(c.path, c.close, std::string(c.name) + "_close.png");
    const std::vector<int> apart = Bands(c.path, c.apart, std::string(c.name) + "_apart.png");
    ASSERT_GE(close.size(), 2u);
    ASSERT_EQ(apart.size(), close.size());
    const int lineStep = close[1] - close[0];
    EXPECT_EQ(apart[0], close[0]) << "the first line stays where it was";
    EXPECT_EQ(apart[1] - apart[0], 2 * lineStep) << "one blank line of the text's height between the two";
  }
  // Blank lines before a file's first text leave no empty band at the
  // page's top.
  const std::vector<int> leading = Bands("\\My Documents\\lines.txt", "\n\nFirst\nSecond\n", "leading.png");
  const std::vector<int> plain = Bands("\\My Documents\\lines.txt", "First\nSecond\n", "plain.png");
  EXPECT_EQ(leading, plain);
}

}  // namespace
