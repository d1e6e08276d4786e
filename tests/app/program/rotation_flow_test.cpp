// Turning the screen with the rotate button, as the reader does it on a
// device whose display turns itself and, on an older platform that cannot
// turn it, in software: after each press the reader's window is the
// screen's size, its reading area is painted throughout, the soft-key bar
// shows at the bottom, and four presses come back to the upright page.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;


std::string Presses(int count) {
  std::string input = "shot " + WorkPath("turn0.png") + "\n";
  for (int i = 1; i <= count; ++i)
    input += "key app1\nshot " + WorkPath("turn" + std::to_string(i) + ".png") + "\n";
  return input + "quit\n";
}

// The rows of the shell's bars: the task bar along the top, the soft-key
// bar along the bottom.
constexpr int kBarHeight = 26;

uint32_t PixelAt(const testpng::Picture& picture, int x, int y) {
  return picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)] &
         0xFFFFFF;
}

// Rows and columns of the reading area (between the bars) without a single
// page-white pixel: an unpainted band, or the desktop showing beside a
// window narrower than the screen.
int UnpaintedLines(const testpng::Picture& picture) {
  const int top = kBarHeight, bottom = picture.height - kBarHeight;
  int lines = 0;
  for (int y = top; y < bottom; ++y) {
    bool white = false;
    for (int x = 0; x < picture.width && !white; ++x) white = PixelAt(picture, x, y) == 0xFFFFFF;
    lines += white ? 0 : 1;
  }
  for (int x = 0; x < picture.width; ++x) {
    bool white = false;
    for (int y = top; y < bottom && !white; ++y) white = PixelAt(picture, x, y) == 0xFFFFFF;
    lines += white ? 0 : 1;
  }
  return lines;
}

// The soft-key bar's top edge is a line across the whole screen.
bool BarLineAtTheBottom(const testpng::Picture& picture) {
  const int y = picture.height - kBarHeight;
  for (int x = 0; x < picture.width; ++x) {
    if (PixelAt(picture, x, y) == 0xFFFFFF) return false;
  }
  return true;
}

// Ink of the reading area right of column `left`.
int InkRightOf(const testpng::Picture& picture, int left) {
  int count = 0;
  for (int y = kBarHeight; y < picture.height - kBarHeight; ++y) {
    for (int x = left; x < picture.width; ++x) count += PixelAt(picture, x, y) != 0xFFFFFF ? 1 : 0;
  }
  return count;
}

class RotationFlow : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    SetFirstButtonAction(4);  // the rotate command
  }

  // Four presses of the rotate button on the sample book; the shots are
  // turn0.png (upright) to turn4.png.
  void FourPresses(const std::map<std::string, std::string>& environment) {
    std::string output;
    ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, Presses(4), &output, environment), 0) << output;
  }
};

// The display turns itself: the screen is 320x240 after a quarter turn, and
// the reader's window, its page and its bars follow it.
TEST_F(RotationFlow, TheWindowFollowsADisplayThatTurnsItself) {
  FourPresses({});
  const testpng::Picture upright = Shot("turn0.png");
  ASSERT_EQ(upright.width, 240);
  for (int i = 0; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const testpng::Picture shot = Shot("turn" + std::to_string(i) + ".png");
    // 0 -> 90 -> 180 -> 270 -> 0 degrees.
    const bool quarter = i % 2 == 1;
    ASSERT_EQ(shot.width, quarter ? 320 : 240);
    ASSERT_EQ(shot.height, quarter ? 240 : 320);
    EXPECT_EQ(UnpaintedLines(shot), 0) << "the page does not fill the reading area";
    EXPECT_TRUE(BarLineAtTheBottom(shot)) << "the soft-key bar is not at the bottom of the screen";
    EXPECT_GT(InkPixels(shot, kBarHeight, shot.height - kBarHeight), 500) << "no text on the page";
    if (quarter) {
      EXPECT_GT(InkRightOf(shot, 240), 100) << "the page is not laid out across the turned screen";
    }
  }
  EXPECT_EQ(DifferingPixels(upright, Shot("turn2.png")), 0) << "the half turn of the display shows the same page";
  EXPECT_EQ(DifferingPixels(upright, Shot("turn4.png")), 0) << "four presses did not come back upright";
}

// A platform that cannot turn its display: the reader turns the page in
// software, and the turned page fills the reading area.
TEST_F(RotationFlow, APageTurnedInSoftwareFillsTheReadingArea) {
  FourPresses({{"TESSALYN_OS_VERSION", "4.20"}});
  const testpng::Picture upright = Shot("turn0.png");
  ASSERT_EQ(upright.width, 240);
  for (int i = 0; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const testpng::Picture shot = Shot("turn" + std::to_string(i) + ".png");
    ASSERT_EQ(shot.width, 240);
    ASSERT_EQ(shot.height, 320);
    EXPECT_EQ(UnpaintedLines(shot), 0) << "an unpainted band in the reading area";
    EXPECT_TRUE(BarLineAtTheBottom(shot));
    EXPECT_GT(InkPixels(shot, kBarHeight, shot.height - kBarHeight), 500) << "no text on the page";
    if (i > 0 && i < 4) {
      EXPECT_GT(DifferingPixels(upright, shot), 500) << "the page did not turn";
    }
  }
  EXPECT_EQ(DifferingPixels(upright, Shot("turn4.png")), 0) << "four presses did not come back upright";
}

}  // namespace
