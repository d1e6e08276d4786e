// The image view on the real program, opened by a tap on a book's picture
// that the page shrinks: the arrow keys pan the picture by 16 pixels and
// stop at its edges; the Menu's zoom items are greyed as the zoom allows,
// "Zoom to fit" shows it whole (where keys and drags no longer move it),
// and "Zoom 1:1" brings back the first view.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/media_picture_shift.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace media_image_view_program_test {

namespace {

using namespace programtest;

// The picture in the page, the Menu soft key and its four items
// (240x320, built-in font).
constexpr char kTapPicture[] = "tap 120 120\n";
constexpr char kTapMenu[] = "tap 65 304\nsettle\n";
constexpr char kTapZoomIn[] = "tap 50 231\n";
constexpr char kTapZoomToFit[] = "tap 50 267\n";
constexpr char kTapZoomOneToOne[] = "tap 50 285\n";

// The open menu's items as "text" or "text (grey)", in order.
std::vector<std::string> MenuItems(const std::string& state) {
  std::vector<std::string> items;
  std::istringstream lines(state);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("item 0 ", 0) != 0) continue;
    const size_t text = line.find("text=\"");
    std::string item = text == std::string::npos ? "?" : line.substr(text + 6, line.size() - text - 7);
    if (line.find("grey=1") != std::string::npos) item += " (grey)";
    items.push_back(item);
  }
  return items;
}

// Enough steps left and up to bring any part of the 600 x 400 picture at
// 100 % back to its top-left corner.
std::string ToTheTopLeft() {
  std::string keys;
  for (int i = 0; i < 25; ++i) keys += "key left\n";
  for (int i = 0; i < 10; ++i) keys += "key up\n";
  return keys;
}

}  // namespace

using MediaImageView = ProgramTest;

TEST_F(MediaImageView, KeysPanSixteenPixelsAndTheZoomItemsFollowTheZoom) {
  WritePictureBook("\\eBooks\\valley.corv");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\valley.corv"},
                     "settle\n" + std::string(kTapPicture) + ShotLine("picture.png") + "key down\n" +
                         ShotLine("down.png") + "key right\n" + ShotLine("right.png") + "key left\nkey left\n" +
                         ShotLine("left.png") + "key up\nkey up\n" + ShotLine("up.png") + kTapMenu + "state " +
                         WorkPath("menu-100.txt") + "\n" + kTapZoomToFit + ShotLine("fit.png") + "key down\nkey right\n" +
                         "drag 150 200 100 150 4\n" + ShotLine("fit-moved.png") + kTapMenu + "state " +
                         WorkPath("menu-fit.txt") + "\n" + kTapZoomIn + ShotLine("in.png") + kTapMenu +
                         kTapZoomOneToOne + ToTheTopLeft() + ShotLine("one.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture picture = Shot("picture.png");
  ASSERT_EQ(picture.width, 240);
  // Where the picture shows, clear of the bars.
  const int left = 0, top = kPageTop + 4, right = 240, bottom = kPageBottom - kPositionBarHeight - 4;
  const testpng::Picture down = Shot("down.png");
  const struct {
    const char* shot;
    const testpng::Picture* from;
    int dx, dy;
  } pans[] = {
      {"down.png", &picture, 0, -16},  // Down: the picture moves up a step
      {"right.png", &down, -16, 0},    // Right: left a step
      {"left.png", &down, 0, 0},       // two steps back left: stopped at the edge
      {"up.png", &picture, 0, 0},      // two steps up: stopped at the top
  };
  for (const auto& p : pans) {
    SCOPED_TRACE(p.shot);
    const testpng::Picture moved = Shot(p.shot);
    EXPECT_EQ(ShiftedDifferences(*p.from, moved, p.dx, p.dy, left, top, right, bottom), 0);
    if (p.dx != 0 || p.dy != 0) { EXPECT_GT(DifferingPixels(*p.from, moved, top, bottom), 10000) << "nothing moved"; }
  }
  // At 100 % every zoom item is there; shown whole, it cannot shrink.
  EXPECT_EQ(MenuItems(ReadWorkFile("menu-100.txt")),
            (std::vector<std::string>{"Zoom in", "Zoom out", "Zoom to fit", "Zoom 1:1"}));
  EXPECT_EQ(MenuItems(ReadWorkFile("menu-fit.txt")),
            (std::vector<std::string>{"Zoom in", "Zoom out (grey)", "Zoom to fit", "Zoom 1:1"}));
  const testpng::Picture fit = Shot("fit.png");
  EXPECT_GT(DifferingPixels(picture, fit, top, bottom), 10000);
  EXPECT_EQ(DifferingPixels(fit, Shot("fit-moved.png"), top, bottom), 0) << "a picture shown whole moved";
  EXPECT_GT(DifferingPixels(fit, Shot("in.png"), top, bottom), 10000) << "Zoom in changed nothing";
  EXPECT_EQ(DifferingPixels(picture, Shot("one.png")), 0) << "Zoom 1:1 is not the first view's scale";
}

}  // namespace media_image_view_program_test
