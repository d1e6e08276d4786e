// An inline select (SIZE above 1) in the reader's program, headless: the
// page's first screen shows the select's selected option highlighted in
// its box, before the select ever has the focus.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// The select's box at 240x320 with the built-in font.
constexpr int kBoxTop = 28;
constexpr int kBoxBottom = 80;

// Pixels of the selection's blue inside the band.
int SelectionPixels(const testpng::Picture& picture, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom && y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t pixel = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      const uint32_t red = pixel >> 16, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
      if (blue > 150 && red < 100 && green < 150) ++count;
    }
  }
  return count;
}

using InlineSelectProgram = ProgramTest;

TEST_F(InlineSelectProgram, TheSelectedOptionShowsBeforeTheFocus) {
  WriteHostFile("\\My Documents\\pick.html",
                "<html><head><title>Pick</title></head><body><form name=\"f\"><select name=\"s\" size=\"3\">"
                "<option>one</option><option>two</option><option>three</option><option selected>four</option>"
                "<option>five</option></select></form><p>Below.</p></body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\pick.html"}, "shot " + WorkPath("pick.png") + "\nquit\n", &output), 0)
      << output.substr(0, 4000);
  const testpng::Picture shot = Shot("pick.png");
  ASSERT_GT(InkPixels(shot, kBoxTop, kBoxBottom), 100) << "no select";
  EXPECT_GT(SelectionPixels(shot, kBoxTop, kBoxBottom), 50) << "the selected option is not shown";
}

}  // namespace
