// A second drawing made on a page that already has one, in the real program
// (headless): the passage dragged over again and "Add drawing" chosen from
// the selection's menu a second time start a new, empty drawing beside the
// first; after quitting the book's side file holds both drawings' marks,
// each with its own strokes, and started again the page shows a tab for
// each, the newer first, each opening its drawing as it was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view5_drawing_over_drawing_program_test {
namespace {

using namespace programtest;

constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr char kBook[] = "\\eBooks\\sketches.corv";

// The strokes count of each drawing mark of the book's side file on disk
// (the drawing chunk's big-endian word at 28).
std::vector<uint32_t> DrawingStrokesOnDisk() {
  BookParameterFile file;
  EncodedString book;
  book.FromWide(u"\\eBooks\\sketches.corv");
  if (file.OpenReadOnly(book) != RecordResult::kOk) return {};
  std::vector<uint32_t> strokes;
  MarkIterator walk;
  for (uint32_t m = file.FirstBookmark(0, kNone, &walk); m != kNone; m = file.NextBookmark(&walk)) {
    if (file.GetBookmarkKind(m) != 8) continue;
    uint32_t length = 0;
    const uint8_t* bytes = file.GetBookmarkState(m, &length);
    strokes.push_back(bytes == nullptr || length < 32 ? kNone
                                                      : (uint32_t{bytes[28]} << 24) | (uint32_t{bytes[29]} << 16) |
                                                            (uint32_t{bytes[30]} << 8) | bytes[31]);
  }
  return strokes;
}

// A passage dragged over and "Add drawing" chosen (the seventh item of the
// selection's menu, which opens where the stylus left the screen).
const std::string kAddDrawing = "drag 20 80 200 120\ntap 150 237\nsettle\n";
// A tap in the tool column below the tools closes the drawing.
const std::string kCloseDrawing = "tap 5 250\nsettle\n";
// The closed drawings' tabs at the view's left edge, 30 pixels each.
const std::string kTapFirstTab = "tap 7 40\nsettle\n";
const std::string kTapSecondTab = "tap 7 70\nsettle\n";

// Pixels that differ in the page area left of an open drawing's tab column
// (15 pixels wide at the right edge, and the frame's pixel before it).
int DrawingDifference(const testpng::Picture& a, const testpng::Picture& b) {
  constexpr int kTabColumn = 16;
  if (a.width != b.width || a.height != b.height || a.width < kTabColumn) return -1;
  int count = 0;
  for (int y = kPageTop; y < kPageBottom && y < a.height; ++y)
    for (int x = 0; x < a.width - kTabColumn; ++x)
      count += a.pixels[static_cast<size_t>(y) * a.width + x] != b.pixels[static_cast<size_t>(y) * b.width + x];
  return count;
}

using View5DrawingOverDrawing = ProgramTest;

TEST_F(View5DrawingOverDrawing, ASecondDrawingOnThePageIsKeptBesideTheFirst) {
  WriteCorvBook(kBook, ProseHtml("Sketches", 30));
  const std::string first = "drag 60 100 120 100\ndrag 120 100 120 160\ndrag 40 200 200 220\nsettle\n";
  const std::string second = "drag 80 230 200 140\nsettle\n";
  ASSERT_TRUE(Runs({kBook}, "settle\n" + ShotLine("page.png") + kAddDrawing + first + ShotLine("first.png") +
                                kCloseDrawing + kAddDrawing + ShotLine("empty.png") + second +
                                ShotLine("second.png") + kCloseDrawing + ShotLine("closed.png") + "quit\n"));
  std::vector<uint32_t> strokes = DrawingStrokesOnDisk();
  std::sort(strokes.begin(), strokes.end());
  EXPECT_EQ(strokes, (std::vector<uint32_t>{1, 2})) << "both drawings, each with its own strokes";

  ASSERT_TRUE(Runs({kBook}, "settle\n" + ShotLine("tabs.png") + kTapFirstTab + ShotLine("newer.png") + kCloseDrawing +
                                kTapSecondTab + ShotLine("older.png") + "quit\n"));
  const testpng::Picture page = Shot("page.png"), firstDrawn = Shot("first.png"), empty = Shot("empty.png"),
                         secondDrawn = Shot("second.png");
  ASSERT_EQ(page.width, 240);
  EXPECT_GT(DifferingPixels(empty, firstDrawn, kPageTop, kPageBottom), 0) << "the second drawing did not start empty";
  EXPECT_GT(DifferingPixels(empty, secondDrawn, kPageTop, kPageBottom), 0) << "the stroke did not show";
  EXPECT_EQ(DifferingPixels(Shot("tabs.png"), Shot("closed.png"), kPageTop, kPageBottom), 0)
      << "the page does not show its tabs as it did when the drawing closed";
  EXPECT_EQ(DifferingPixels(Shot("newer.png"), secondDrawn, kPageTop, kPageBottom), 0)
      << "the first tab does not open the newer drawing as it was drawn";
  // When it was drawn it had no other tab beside it: the tab column (at
  // the right while a drawing is open) is left out.
  EXPECT_EQ(DrawingDifference(Shot("older.png"), firstDrawn), 0)
      << "the second tab does not open the first drawing as it was drawn";
}

}  // namespace
}  // namespace view5_drawing_over_drawing_program_test
