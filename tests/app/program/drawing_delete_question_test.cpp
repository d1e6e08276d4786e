// The drawing editor's Delete, in the whole program: its question has
// Cancel for the default button, as every delete of the reader asks, so
// that Enter keeps the drawing.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/side_file_marks.h"

namespace drawingdelete {

using namespace programtest;

// The drawing marks (kind 8) of the sample's side file.
int DrawingMarks() { return MarksOfKind(u"\\eBooks\\sample.corv", 8); }

// A passage dragged over, "Add drawing" from its menu, a stroke, then the
// drawing bar's Menu and its "Delete": the question is up.
const std::string kDrawAndAskToDelete =
    "settle\ndrag 20 80 200 120\ntap 150 237\nsettle\ndrag 60 100 120 100\nsettle\n"
    "tap 65 305\nsettle\ntap 80 231\nsettle\n";

using DrawingDeleteQuestion = ProgramTest;

TEST_F(DrawingDeleteQuestion, EnterAtTheQuestionKeepsTheDrawing) {
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, kDrawAndAskToDelete + ShotLine("question.png") + "key return\nsettle\nquit\n",
                     &output),
            0)
      << output;
  EXPECT_EQ(DrawingMarks(), 1) << "Enter deleted the drawing";
}

}  // namespace drawingdelete
