// The reading-position bar in the reader as a whole: with the progress-bar
// setting on, the sample book shows the bar along the bottom of its page
// (a grey track, its read part blue), a tap in the middle of the track
// turns to the middle of the book and the read part grows to the tap;
// with the setting off the page keeps the band.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace position_bar_flow_test {

namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";

// The bar's rows on the default screen: 12 rows docked at the bottom of the
// page area, the track (8 rows) centred in them.
constexpr int kBarTop = kPageBottom - kPositionBarHeight;
constexpr int kTrackMiddle = kBarTop + 2 + 4;

uint32_t PixelAt(const testpng::Picture& picture, int x, int y) {
  return picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)] &
         0xFFFFFF;
}

// The track's two shades as the 16-bit screen keeps them: the unread part
// a light grey, the read part a blue (its red and green well below its
// blue).
bool Grey(uint32_t rgb) {
  const uint32_t r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return r == b && r > 0xC0 && r < 0xF8 && g > 0xC0 && g < 0xF8;
}
bool Blue(uint32_t rgb) {
  const uint32_t r = rgb >> 16, b = rgb & 0xFF;
  return b > 0xF0 && r + 0x30 < b;
}

// The columns of the track's middle row in the read shade, from the left.
int ReadColumns(const testpng::Picture& picture) {
  int count = 0;
  for (int x = 0; x < picture.width; ++x) count += Blue(PixelAt(picture, x, kTrackMiddle)) ? 1 : 0;
  return count;
}
int GreyColumns(const testpng::Picture& picture) {
  int count = 0;
  for (int x = 0; x < picture.width; ++x) count += Grey(PixelAt(picture, x, kTrackMiddle)) ? 1 : 0;
  return count;
}

using PositionBarFlow = ProgramTest;

TEST_F(PositionBarFlow, TheBarShowsAtTheBottomAndATapOnItMovesThePage) {
  SetProgressBar(true);
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, ShotLine("start.png") + "key next\n" + ShotLine("next.png") +
                                    "key prior\nsettle\ntap 120 " + std::to_string(kTrackMiddle) + "\nsettle\n" +
                                    ShotLine("tapped.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture start = Shot("start.png");
  const testpng::Picture next = Shot("next.png");
  const testpng::Picture tapped = Shot("tapped.png");
  ASSERT_EQ(start.width, 240) << output;
  ASSERT_EQ(next.width, 240) << output;
  ASSERT_EQ(tapped.width, 240) << output;
  // The first page: the track is almost all unread grey.
  EXPECT_GT(GreyColumns(start), 150) << "no track along the bottom";
  EXPECT_LT(ReadColumns(start), 20);
  // A page turned: the bar follows (its read part and page number).
  EXPECT_GT(DifferingPixels(start, next, kBarTop, kPageBottom), 0) << "the bar did not follow the page";
  // The tap in the track's middle turned to the middle of the book: another
  // page, and the read part reaches the tap.
  EXPECT_GT(DifferingPixels(start, tapped, kPageTop, kBarTop), 500) << "the page did not move";
  EXPECT_GT(ReadColumns(tapped), 100);
  EXPECT_TRUE(Blue(PixelAt(tapped, 110, kTrackMiddle)));
  EXPECT_TRUE(Grey(PixelAt(tapped, 140, kTrackMiddle)));
}

// The note dialog hides the reading bar while it is open and puts its input
// panel away as it closes: the bar comes back with the reading bar, closed
// with OK or with Escape, and stays through a tap and a page turn.
TEST_F(PositionBarFlow, TheBarComesBackAfterTheNoteDialog) {
  SetProgressBar(true);
  // A passage dragged over, "Add note" from the selection's menu; then the
  // dialog closed by Escape, or by a word typed and the title bar's "ok".
  const std::string addNote = "drag 20 80 200 120\nsettle\ntap 150 183\nsettle\n";
  for (const std::string close : {"key escape\n", "key a\nsettle\ntap 230 10\n"}) {
    SCOPED_TRACE(close);
    std::string output;
    ASSERT_EQ(RunToEnd({kSample}, "settle\n" + addNote + close + ShotLine("closed.png") +
                                      "tap 120 150\nsettle\nkey next\n" + ShotLine("turned.png") +
                                      "quit\n",
                       &output),
              0)
        << output;
    const testpng::Picture closed = Shot("closed.png");
    const testpng::Picture turned = Shot("turned.png");
    ASSERT_EQ(closed.width, 240) << output;
    ASSERT_EQ(turned.width, 240) << output;
    EXPECT_GT(GreyColumns(closed) + ReadColumns(closed), 150) << "no bar after the dialog";
    EXPECT_GT(GreyColumns(turned) + ReadColumns(turned), 150) << "no bar after a tap and a page turn";
  }
}

TEST_F(PositionBarFlow, WithTheSettingOffThereIsNoBar) {
  SetProgressBar(false);
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, ShotLine("plain.png") + "quit\n", &output), 0) << output;
  const testpng::Picture plain = Shot("plain.png");
  ASSERT_EQ(plain.width, 240) << output;
  EXPECT_LT(GreyColumns(plain), 20);
  EXPECT_EQ(ReadColumns(plain), 0);
}

}  // namespace

}  // namespace position_bar_flow_test
