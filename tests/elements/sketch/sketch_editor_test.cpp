// The drawing editor over a view, driven by pen events: what strokes store,
// the drawing record through saving, closing and reopening the book, the
// drawing mode, opaque and transparent drawings, highlights, undo, page
// deletion, and drawings whose chunk is damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/elements/sketch/sketch_fixture.h"

namespace sketchtest {
namespace {

// The open layout in 240 x 320: tools 15 pixels wide at the left, the tab
// column at the right, the frame one pixel inside the drawing area.
constexpr Rect kFrame{16, 1, 208, 303};
// A tap here, below the drawing area, closes the open editor and saves its drawing.
constexpr Point kOutside{100, 312};  // below the drawing area
// The tool taps all fall in the 15-pixel column at x 7.
constexpr Point kUndo{7, 7};
constexpr Point kPenColour{7, 22};
constexpr Point kDeletePage{7, 67};
// Centred in the first tab; the damaged-chunk test finds later tabs 30 pixels further down.
constexpr Point kClosedTab{7, 15};
constexpr Color kBlack = Color::FromRgb(0, 0, 0);
constexpr Color kRed = Color::FromRgb(255, 0, 0);

using PointList = std::vector<SketchPoint>;

// Each stored stroke repeats its first and last points; a tap becomes three copies of one point,
// and midpoints on a straight line are dropped. The first sample (52, 51) lies at squared distance
// 4 + 1 = 5 from the start, under 10, so the start is not repeated. The corner at (70, 50) is
// kept.
TEST_F(SketchTest, PenStrokesStoreTheirPointsAsTheEditorSimplifiesThem) {
  const struct {
    const char* what;
    std::vector<Point> pen;
    PointList stored;
  } cases[] = {
      {"a tap", {{50, 50}, {50, 50}}, {{50, 50}, {50, 50}, {50, 50}}},
      {"a straight run", {{50, 50}, {60, 50}, {70, 50}, {80, 50}}, {{50, 50}, {50, 50}, {80, 50}, {80, 50}}},
      {"a first sample within the square root of 10", {{50, 50}, {52, 51}}, {{50, 50}, {52, 51}, {52, 51}}},
      {"a right-angle turn",
       {{50, 50}, {60, 50}, {70, 50}, {70, 60}, {70, 70}},
       {{50, 50}, {50, 50}, {70, 50}, {70, 70}, {70, 70}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case opens a new drawing and closes it with the outside tap, so no strokes carry over
    // between cases.
    ASSERT_GE(AddDrawing(), 0);
    ASSERT_TRUE(Editor()->IsOpen());
    // Two equal points are sent as a plain down and up, with no move between them.
    if (c.pen.size() == 2 && c.pen[0] == c.pen[1]) {
      Tap(c.pen[0]);
    } else {
      Stroke(c.pen);
    }
    EXPECT_EQ(Editor()->Drawing()->StrokeCount(), 1u);
    EXPECT_EQ(Points(), c.stored);
    Tap(kOutside);
    EXPECT_FALSE(Editor()->IsOpen());
  }
}

TEST_F(SketchTest, ASecondPenColourStartsANewStrokeAtTheSamePoint) {
  ASSERT_GE(AddDrawing(), 0);
  Stroke({{50, 50}, {90, 50}});
  Editor()->SetColourSetting(kRed);
  // The new colour starts a second stroke whose first point is where the black one ended.
  Stroke({{90, 50}, {90, 90}});
  const SketchDrawing* drawing = Editor()->Drawing();
  ASSERT_EQ(drawing->StrokeCount(), 2u);
  EXPECT_EQ(drawing->StrokeAt(1).colour, kRed);
  EXPECT_EQ(drawing->PointAt(drawing->StrokeAt(1).first), (SketchPoint{90, 50}));
}

class LargeSketchTest : public SketchTest {
 protected:
  // A 480 × 640 window gives room for moves several hundred pixels long.
  void SetUp() override { Start(480, 640); }
};

// The bend at (400, 20) has a cross product of 50,100: its square passes
// 2^31, so a 32-bit measure would take it for a straight run.
TEST_F(LargeSketchTest, MovesOfSeveralHundredPixelsKeepTheirCorners) {
  ASSERT_GE(AddDrawing(), 0);
  Stroke({{100, 20}, {400, 20}, {450, 187}});
  // The bend (400, 20) stays between the repeated end points.
  EXPECT_EQ(Points(), (PointList{{100, 20}, {100, 20}, {400, 20}, {450, 187}, {450, 187}}));
}

// The chunk expected from the persistence test: a tap at (50, 50) stored three times, black, over
// [0, 3), and the red run from (60, 100) to (120, 100) stored with both ends repeated over [3, 7).
// In all it is 32 + 32 + 4 + 7 × 8 = 124 bytes.
std::vector<uint8_t> RecordGolden() {
  std::vector<uint8_t> out;
  // Tag, version, the frame as source, transparent, two strokes.
  for (uint32_t w : {0x4144514Du, 1u, 16u, 1u, 208u, 303u, 1u, 2u}) Put32(&out, w);
  for (uint32_t w : {1u, 0u, 3u, 0x00000000u}) Put32(&out, w);  // black [0, 3)
  for (uint32_t w : {1u, 3u, 7u, 0x00FF0000u}) Put32(&out, w);  // red [3, 7)
  Put32(&out, 7);
  for (uint32_t w : {50u, 50u, 50u, 50u, 50u, 50u, 60u, 100u, 60u, 100u, 120u, 100u, 120u, 100u}) Put32(&out, w);
  return out;
}

TEST_F(SketchTest, TheDrawingSurvivesClosingAndReopeningTheBook) {
  const int32_t mark = AddDrawing();
  ASSERT_GE(mark, 0);
  // Opening notifies the application once and makes this editor the application's drawing target.
  EXPECT_EQ(harness.application.Count("enter-drawing"), 1);
  EXPECT_EQ(harness.application.drawingTarget, static_cast<ViewSketchEditor*>(Editor()));
  Tap({50, 50});
  Editor()->SetColourSetting(kRed);
  Stroke({{60, 100}, {80, 100}, {100, 100}, {120, 100}});
  Paint();
  // The open drawing's pixels, taken to compare with the same drawing after the book is reopened.
  const std::vector<uint32_t> drawn = PixelsIn(kFrame);
  Tap(kOutside);
  EXPECT_EQ(harness.application.Count("leave-drawing"), 1);
  // Closing stores the chunk as the mark's state and 0xFFFFFF0F, packed white, as its extra word.
  EXPECT_EQ(Chunk(static_cast<uint32_t>(mark)), RecordGolden());
  EXPECT_EQ(Extra(static_cast<uint32_t>(mark)), 0xFFFFFF0Fu);

  // Another book, then this one again: its side file is read from disk.
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\other.prc", viewtest::MarkupBook(viewtest::NumberedParagraphs(3))));
  ASSERT_TRUE(harness.Open(u"\\other.prc"));
  Paint();
  EXPECT_FALSE(Editor()->IsShown());
  ASSERT_TRUE(harness.Open(kBook));
  Paint();
  // After reopening, the mark is found again among the side file's drawing marks instead of
  // reusing the earlier number.
  ASSERT_EQ(DrawingMarks().size(), 1u);
  const uint32_t again = DrawingMarks()[0];
  EXPECT_EQ(Chunk(again), RecordGolden());
  ASSERT_EQ(Editor()->TabCount(), 1u);
  // Row 0, column 7 is black: the closed drawing's tab is drawn.
  EXPECT_EQ(harness.Pixels()[0 * harness.width + 7], 0x000000u);  // the tab's top edge

  Tap(kClosedTab);
  ASSERT_TRUE(Editor()->IsOpen());
  Paint();
  EXPECT_EQ(PixelsIn(kFrame), drawn);
  // Saved again unchanged: the same bytes.
  Tap(kOutside);
  // Closing a drawing that was not changed writes the same bytes again.
  EXPECT_EQ(Chunk(again), RecordGolden());
}

TEST_F(SketchTest, AnOpaqueDrawingHidesThePageAndATransparentOneDoesNot) {
  ASSERT_GE(AddDrawing(), 0);
  Paint();
  const std::vector<uint32_t> over = PixelsIn(kFrame);
  // While the new transparent drawing is open, the frame is not all white, so the page shows
  // through it.
  EXPECT_NE(std::count(over.begin(), over.end(), 0xFFFFFFu), static_cast<long>(over.size()));
  Tap(kOutside);

  const int32_t opaque = Editor()->FindMarkForSelection(0);
  ASSERT_GE(opaque, 0);
  // The mark found for the selection is opened again; the test expects it to need no page behind
  // and to paint its frame all white.
  ASSERT_TRUE(Editor()->SelectMark(static_cast<uint32_t>(opaque)));
  EXPECT_FALSE(Editor()->NeedsPageBehind());
  Paint();
  const std::vector<uint32_t> hidden = PixelsIn(kFrame);
  EXPECT_EQ(std::count(hidden.begin(), hidden.end(), 0xFFFFFFu), static_cast<long>(hidden.size()));
  Rect bounds;
  ASSERT_TRUE(Editor()->GetDrawingBounds(&bounds));
  // The bounds are kFrame grown by one pixel on every side: 16 − 1, 1 − 1, 208 + 2, 303 + 2.
  EXPECT_EQ(bounds, (Rect{15, 0, 210, 305}));
}

TEST_F(SketchTest, HighlightingATabOrAToolTwiceRestoresThePixels) {
  ASSERT_GE(AddDrawing(), 0);
  Tap(kOutside);
  Paint();
  // The first tab, 15 × 30, the two values the fixture writes to settings 16 and 17.
  const Rect tab{0, 0, 15, 30};
  const std::vector<uint32_t> before = PixelsIn(tab);
  Down(kClosedTab);
  EXPECT_NE(PixelsIn(tab), before);
  // Releasing away from the tab removes the highlight and does not open the drawing.
  Up({100, 200});
  EXPECT_EQ(PixelsIn(tab), before);
  EXPECT_FALSE(Editor()->IsOpen());

  Tap(kClosedTab);
  ASSERT_TRUE(Editor()->IsOpen());
  Paint();
  const Rect tool = Editor()->ToolRect(SketchEditor::kToolPenColour);
  const std::vector<uint32_t> tools = PixelsIn(tool);
  Down(kPenColour);
  EXPECT_NE(PixelsIn(tool), tools);
  Up({100, 200});
  EXPECT_EQ(PixelsIn(tool), tools);
  // After a release away from the tool, no tool is left pressed.
  EXPECT_EQ(Editor()->PressedTool(), 0);
}

TEST_F(SketchTest, UndoRemovesTheLastStroke) {
  ASSERT_GE(AddDrawing(), 0);
  Tap({50, 50});
  Stroke({{60, 60}, {100, 60}});
  ASSERT_EQ(Editor()->Drawing()->StrokeCount(), 2u);
  Tap(kUndo);
  EXPECT_EQ(Editor()->Drawing()->StrokeCount(), 1u);
  // Only the tap's stroke remains, three copies of (50, 50).
  EXPECT_EQ(Points(), (PointList{{50, 50}, {50, 50}, {50, 50}}));
  // Calling the editor directly does the same as tapping the undo tool.
  Editor()->UndoLastStroke();
  EXPECT_TRUE(Editor()->Drawing()->IsEmpty());
}

TEST_F(SketchTest, DeletingThePageAsksThenLeavesAnInertTabUntilTheTabsReload) {
  const int32_t mark = AddDrawing();
  ASSERT_GE(mark, 0);
  Tap({50, 50});

  // The fake application answers the confirmation with no, so the page, its mark and the open
  // editor all stay.
  harness.application.answer = false;
  Tap(kDeletePage);
  EXPECT_TRUE(Editor()->IsOpen());
  EXPECT_EQ(DrawingMarks().size(), 1u);
  EXPECT_EQ(Editor()->PressedTool(), 0);

  harness.application.answer = true;
  // Clears earlier events so that the message list holds only this tap's confirmation.
  harness.application.Clear();
  Tap(kDeletePage);
  const auto messages = harness.application.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, 5017);
  EXPECT_EQ(messages[0].number, 5140);
  EXPECT_EQ(messages[0].text, u"Do you really wish to delete this page ?");
  EXPECT_FALSE(Editor()->IsOpen());
  EXPECT_EQ(harness.application.Count("leave-drawing"), 1);
  EXPECT_TRUE(DrawingMarks().empty());
  ASSERT_EQ(Editor()->TabCount(), 1u);
  // The tab stays in place, marked as deleted, until the tabs are loaded again.
  EXPECT_EQ(Editor()->TabAt(0).mark, SketchEditor::kDeletedTab);

  Paint();
  Tap(kClosedTab);
  // Tapping the deleted tab opens nothing.
  EXPECT_FALSE(Editor()->IsOpen());
  EXPECT_EQ(Editor()->TabCount(), 1u);
  // Another page and back: the tabs are loaded again, without it.
  ASSERT_TRUE(View().GoToPage(2));
  Paint();
  ASSERT_TRUE(View().GoToPage(1));
  Paint();
  // Leaving the page and coming back reloads the tabs from the side file, where the mark no longer
  // exists.
  EXPECT_EQ(Editor()->TabCount(), 0u);
  EXPECT_FALSE(Editor()->IsShown());
}

TEST_F(SketchTest, ADamagedChunkKeepsItsTabButOpensNothing) {
  const int32_t good = AddDrawing();
  ASSERT_GE(good, 0);
  Tap({50, 50});
  Tap(kOutside);
  // A single tapped stroke: 32 + 16 + 4 + 3 × 8 = 76 bytes, with the stroke's range at offsets 36
  // and 40.
  const std::vector<uint8_t> sound = Chunk(static_cast<uint32_t>(good));
  const struct {
    const char* what;
    uint32_t keep;  // bytes kept (0: all)
    std::vector<std::pair<uint32_t, uint32_t>> words;
  } cases[] = {
      {"tag MQDA", 0, {{0, 0x4D514441u}}},
      {"version 2", 0, {{4, 2}}},
      {"35 bytes", 35, {}},
      {"a stroke range past the points", 0, {{40, 4}}},
      {"strokes that overlap", 0, {{28, 2}, {36, 0}}},
      {"n = 0x10000000", 0, {{28, 0x10000000u}}},
      {"a zero-size source with strokes", 0, {{16, 0}, {20, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case saves its own empty drawing, then overwrites that mark's state in the side file
    // with the damaged bytes.
    const int32_t mark = AddDrawing();
    ASSERT_GE(mark, 0);
    Tap(kOutside);
    std::vector<uint8_t> bytes = sound;
    if (c.keep != 0) bytes.resize(c.keep);
    for (const auto& [offset, value] : c.words)
      for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    ByteStream damaged;
    damaged.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The damaged bytes go straight into the side file, bypassing the editor.
    ASSERT_EQ(Side()->SetBookmarkState(static_cast<uint32_t>(mark), damaged), RecordResult::kOk);

    // Its tab is there; a tap on it opens nothing.
    int32_t tab = -1;
    for (uint32_t i = 0; i < Editor()->TabCount(); ++i)
      if (Editor()->TabAt(i).mark == static_cast<uint32_t>(mark)) tab = static_cast<int32_t>(i);
    ASSERT_GE(tab, 0);
    const int entered = harness.application.Count("enter-drawing");
    Paint();
    Tap({7, 15 + 30 * tab});
    EXPECT_FALSE(Editor()->IsOpen());
    // No enter-drawing notice is sent for a drawing that cannot be read.
    EXPECT_EQ(harness.application.Count("enter-drawing"), entered);

    // An open drawing stays open when another cannot be read.
    ASSERT_TRUE(Editor()->SelectMark(static_cast<uint32_t>(good)));
    // The failed selection returns false and leaves the good drawing open and current.
    EXPECT_FALSE(Editor()->SelectMark(static_cast<uint32_t>(mark)));
    EXPECT_TRUE(Editor()->IsOpen());
    EXPECT_EQ(Editor()->CurrentMark(), good);
    Tap(kOutside);
  }
}

}  // namespace
}  // namespace sketchtest
