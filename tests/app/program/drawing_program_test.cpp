// The reader's program, headless, drawing over a page as a user does: a
// passage dragged over, "Add drawing" chosen from the selection's menu,
// strokes drawn with the stylus and the drawing closed by a tap beside its
// tools. After quitting, the book's side file holds the drawing's mark
// (kind 8) with its strokes; started again, the page shows the drawing's
// tab, and a tap on it shows the drawing exactly as it was drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/device_root.h"
#include "platform/files/files.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_fixture.h"

namespace {

namespace fs = std::filesystem;

using programtest::kPageBottom;
using programtest::ProseHtml;
using programtest::ShotLine;
using programtest::WriteCorvBook;
using DrawingProgram = programtest::ProgramTest;
using programtest::kPageTop;
using programtest::RunToEnd;
using programtest::Shot;
using programtest::WorkPath;

constexpr uint32_t kNone = 0xFFFFFFFFu;

struct DrawingMark {
  uint32_t extra = 0;
  std::vector<uint8_t> chunk;
};

// The drawing marks of the book's side file on disk.
std::vector<DrawingMark> DrawingMarksOnDisk() {
  BookParameterFile file;
  EncodedString book;
  book.FromWide(u"\\eBooks\\sketches.corv");
  if (file.OpenReadOnly(book) != RecordResult::kOk) return {};
  std::vector<DrawingMark> marks;
  MarkIterator walk;
  for (uint32_t m = file.FirstBookmark(0, kNone, &walk); m != kNone; m = file.NextBookmark(&walk)) {
    if (file.GetBookmarkKind(m) != 8) continue;
    DrawingMark mark;
    uint32_t start = 0, end = 0, viewPosition = 0, viewExtra = 0;
    file.GetBookmarkRange(m, &start, &end, &viewPosition, &viewExtra, &mark.extra);
    uint32_t length = 0;
    const uint8_t* bytes = file.GetBookmarkState(m, &length);
    if (bytes != nullptr) mark.chunk.assign(bytes, bytes + length);
    marks.push_back(mark);
  }
  return marks;
}

uint32_t Word(const std::vector<uint8_t>& bytes, size_t offset) {
  if (offset + 4 > bytes.size()) return 0;
  return (uint32_t{bytes[offset]} << 24) | (uint32_t{bytes[offset + 1]} << 16) | (uint32_t{bytes[offset + 2]} << 8) |
         bytes[offset + 3];
}

}  // namespace

TEST_F(DrawingProgram, ADrawingMadeFromTheMenuIsSavedAndShownAgainFromItsTab) {
  WriteCorvBook("\\eBooks\\sketches.corv", ProseHtml("Sketches", 30));

  // The selection's menu opens where the stylus left the screen, its items
  // 18 pixels apart: "Add drawing" is the seventh. The drawing's tools lie
  // in a column at the view's left, its area beside them; a tap in that
  // column below the tools closes it.
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\sketches.corv"}, "settle\n"
                                                   "drag 20 80 200 120\n"
                                                   "tap 150 237\n"
                                                   "settle\n"
                                                   "drag 60 100 120 100\n"
                                                   "drag 120 100 120 160\n"
                                                   "drag 40 200 200 220\n"
                                                   "tap 90 60\n"
                                                   "settle\n" +
                                                       ShotLine("drawn.png") +
                                                       "tap 5 250\n"
                                                       "settle\n" +
                                                       ShotLine("closed.png") + "quit\n",
                     &output),
            0)
      << output;

  const std::vector<DrawingMark> marks = DrawingMarksOnDisk();
  ASSERT_EQ(marks.size(), 1u) << "the drawing's mark is in the side file";
  const DrawingMark& mark = marks[0];
  EXPECT_EQ(mark.extra, 0xFFFFFF0Fu) << "a white page colour";
  ASSERT_GE(mark.chunk.size(), 36u);
  EXPECT_EQ(Word(mark.chunk, 0), 0x4144514Du);
  EXPECT_EQ(Word(mark.chunk, 4), 1u);
  EXPECT_EQ(Word(mark.chunk, 24), 1u) << "a drawing from the menu lies over the page";
  const uint32_t strokes = Word(mark.chunk, 28);
  EXPECT_EQ(strokes, 3u) << "a drag going on from where the first ended, another drag, a tap";
  EXPECT_EQ(mark.chunk.size(), 36u + 16u * strokes + 8u * Word(mark.chunk, 32 + 16 * strokes));

  const testpng::Picture drawn = Shot("drawn.png");
  const testpng::Picture closed = Shot("closed.png");
  ASSERT_GT(drawn.width, 0);
  EXPECT_GT(programtest::DifferingPixels(drawn, closed, kPageTop, kPageBottom), 0) << "the drawing closed";

  // Started again: the page shows the drawing's tab at the view's left
  // edge; a tap on it opens the drawing as it was.
  ASSERT_EQ(RunToEnd({"\\eBooks\\sketches.corv"}, ShotLine("tab.png") +
                                                       "tap 7 40\n"
                                                       "settle\n" +
                                                       ShotLine("again.png") + "quit\n",
                     &output),
            0)
      << output;
  EXPECT_EQ(programtest::DifferingPixels(Shot("tab.png"), closed, kPageTop, kPageBottom), 0);
  EXPECT_EQ(programtest::DifferingPixels(Shot("again.png"), drawn, kPageTop, kPageBottom), 0);
}
