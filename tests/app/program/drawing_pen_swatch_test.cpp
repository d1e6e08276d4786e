// The drawing bar's "Pencil color" in the whole program: on the drawing
// editor (a selection's "Add drawing"), Menu > Pencil color and a red cell
// of the picker. The editor's pen tool, a swatch of the pen colour in its
// tool column, shows red at once: the editor took the colour without
// repainting the swatch, which stayed black while the pen drew red.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace drawing_pen_swatch_test {

namespace {

using namespace programtest;

// The default screen with the built-in font (from a `state` dump of this
// flow): a passage dragged over opens the selection's menu, whose seventh
// item is "Add drawing"; the bar's Menu key and its "Pencil color"; the
// picker's fourth cell of its first row (red).
const std::string kAddDrawing = "drag 20 80 200 120\ntap 150 237\nsettle\n";
const std::string kPencilColour = "tap 60 307\nsettle\ntap 40 267\nsettle\n";
const std::string kRedCell = "tap 108 156\nsettle\n";
// The middle of the pen tool: the second button of the tool column at the
// view's left, 15 pixels a button, below the 26-pixel title bar.
constexpr int kSwatchX = 7;
constexpr int kSwatchY = 26 + 15 + 7;

uint32_t PixelAt(const testpng::Picture& shot, int x, int y) {
  if (x >= shot.width || y >= shot.height) return 0xFFFFFFFFu;
  return shot.pixels[static_cast<size_t>(y) * shot.width + x];
}

}  // namespace

using DrawingPenSwatch = ProgramTest;

TEST_F(DrawingPenSwatch, TheChosenPencilColourShowsOnThePenToolAtOnce) {
  WriteCorvBook("\\eBooks\\sketches.corv", ProseHtml("Sketches", 20));
  const std::string input = "settle\n" + kAddDrawing + ShotLine("editor.png") + kPencilColour + kRedCell +
                            ShotLine("chosen.png") + "drag 60 100 120 100\nsettle\n" + ShotLine("drawn.png") +
                            "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sketches.corv"}, input));
  EXPECT_EQ(PixelAt(Shot("editor.png"), kSwatchX, kSwatchY), 0x000000u) << "a new pen draws black";
  const uint32_t swatch = PixelAt(Shot("chosen.png"), kSwatchX, kSwatchY);
  EXPECT_EQ(swatch, PixelAt(Shot("drawn.png"), 90, 100)) << "the swatch shows the colour the pen draws";
  EXPECT_GT(swatch >> 16, 0x80u) << std::hex << swatch;
  EXPECT_LT(swatch & 0xFFFFu, 0x4040u) << std::hex << swatch;
}

}  // namespace drawing_pen_swatch_test
