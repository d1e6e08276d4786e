// Form controls in the lines of a page, in the reader's program, headless:
// the text beside a field, a button and a select stands on the same
// baseline as the control's own text (not on the control's bottom edge);
// a one-line select's chosen text keeps the inner padding of the display
// setting from the select's frame; and a select whose list covers it when
// opened by a tap on its arrow shows the list whole, the arrow not drawn
// over it, and the arrow back as it was once the list closes.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

uint32_t At(const testpng::Picture& picture, int x, int y) {
  return picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)];
}

// Dark ink: text and frames, not a button's grey face.
bool Ink(const testpng::Picture& picture, int x, int y) {
  const uint32_t pixel = At(picture, x, y);
  return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 200;
}

// The lowest row of the band [top, bottom) with ink in the columns
// [left, right); -1 when none has any.
int LowestInk(const testpng::Picture& picture, int left, int right, int top, int bottom) {
  for (int y = bottom - 1; y >= top; --y)
    for (int x = left; x < right; ++x)
      if (Ink(picture, x, y)) return y;
  return -1;
}

// The first column of the band with ink, from `left` on; -1 when none.
int FirstInkColumn(const testpng::Picture& picture, int left, int right, int top, int bottom) {
  for (int x = left; x < right; ++x)
    for (int y = top; y < bottom; ++y)
      if (Ink(picture, x, y)) return x;
  return -1;
}

class FormControlLines : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    SetProgressBar(false);
  }
};

// Each line: a word, then a control whose own text is the same word.
constexpr char kLinesPage[] =
    "<html><head><title>Lines</title></head><body><form name=\"f\">"
    "Name <input name=\"n\" value=\"Name\" size=\"6\"><br>"
    "Send <input type=\"submit\" value=\"Send\"><br>"
    "Pick <select name=\"s\"><option>Pick</option><option>Other</option></select><br>"
    "</form></body></html>";

// Where each line's word and the control's text lie (240x320, built-in
// font): the rows inside the control's frame, and the columns of the word
// and of the control's text.
struct LineCase {
  const char* control;
  int top, bottom;          // rows
  int wordLeft, wordRight;  // the word before the control
  int textLeft, textRight;  // the control's own text, inside its frame
};
constexpr LineCase kLines[] = {
    {"text field", 30, 48, 10, 60, 70, 110},
    {"button", 50, 74, 10, 60, 70, 110},
    {"select", 76, 94, 10, 56, 60, 110},
};

TEST_F(FormControlLines, TextBesideAControlStandsOnItsBaseline) {
  WriteHostFile("\\My Documents\\lines.html", kLinesPage);
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\lines.html"}, ShotLine("lines.png") + "quit\n", &output), 0)
      << output;
  const testpng::Picture shot = Shot("lines.png");
  ASSERT_GT(shot.width, 0);
  for (const LineCase& c : kLines) {
    const int word = LowestInk(shot, c.wordLeft, c.wordRight, c.top, c.bottom);
    const int text = LowestInk(shot, c.textLeft, c.textRight, c.top, c.bottom);
    ASSERT_GE(word, 0) << c.control;
    EXPECT_EQ(word, text) << c.control << ": the word's baseline is not the control's";
  }
  ExpectGolden("lines.png", "form_control_lines_240x320.png");
}

TEST_F(FormControlLines, ASelectsTextKeepsThePaddingOfTheDisplaySetting) {
  WriteHostFile("\\My Documents\\lines.html", kLinesPage);
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\lines.html"}, ShotLine("lines.png") + "quit\n", &output), 0)
      << output;
  const testpng::Picture shot = Shot("lines.png");
  const LineCase& select = kLines[2];
  // The select's frame is its first column of ink after the word; its text
  // starts past the frame and the padding (3) of the field inside it.
  const int frame = FirstInkColumn(shot, select.wordRight, select.textRight, select.top - 1, select.bottom + 1);
  ASSERT_GE(frame, 0);
  const int text = FirstInkColumn(shot, frame + 1, select.textRight, select.top + 2, select.bottom - 2);
  EXPECT_EQ(text - frame, 1 + 3) << "frame at " << frame << ", text at " << text;
}

// The long select's row and its arrow (240x320, built-in font).
constexpr char kTapArrow[] = "tap 140 134\n";
constexpr int kSelectTop = 125;
constexpr int kSelectBottom = 145;
constexpr int kArrowLeft = 130;
constexpr int kArrowRight = 150;

// A select of many options in the middle of the page: its list is higher
// than the room above or below it, so it opens from the top of the screen
// over the select itself.
TEST_F(FormControlLines, AListOpenedOverItsSelectIsNotCoveredByTheArrow) {
  std::string page = "<html><head><title>Long list</title></head><body>";
  for (int i = 0; i < 6; ++i) page += "Line " + std::to_string(i) + "<br>";
  page += "<form name=\"f\"><select name=\"s\">";
  for (int i = 0; i < 40; ++i) page += "<option>option " + std::to_string(i) + "</option>";
  page += "</select></form><p>Below the select.</p></body></html>";
  WriteHostFile("\\My Documents\\long.html", page);
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\long.html"},
                     ShotLine("before.png") + kTapArrow + ShotLine("open.png") +
                         "key escape\n" + ShotLine("closed.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture before = Shot("before.png");
  const testpng::Picture open = Shot("open.png");
  // The list covers the select's row; the arrow is not drawn over it: of
  // the arrow's dark pixels, the open list keeps only what its rows happen
  // to draw there.
  EXPECT_GT(DifferingPixels(before, open, kSelectTop, kSelectBottom), 200) << "the list did not open over the select";
  int arrow = 0, kept = 0;
  for (int y = kSelectTop + 1; y < kSelectBottom - 1; ++y)
    for (int x = kArrowLeft; x < kArrowRight; ++x) {
      if (!Ink(before, x, y)) continue;
      ++arrow;
      kept += Ink(open, x, y) ? 1 : 0;
    }
  ASSERT_GT(arrow, 20) << "no arrow before the list opened";
  EXPECT_LT(kept, arrow / 2) << "the arrow was drawn over the open list";
  ExpectGolden("open.png", "form_select_list_over_arrow_240x320.png");
  // Closed, the page is back; the select keeps the focus (its field shows
  // it) with the arrow as it was before.
  const testpng::Picture closed = Shot("closed.png");
  EXPECT_EQ(DifferingPixels(before, closed, 0, kSelectTop), 0);
  EXPECT_EQ(DifferingPixels(before, closed, kSelectBottom, before.height), 0);
  int differing = 0;
  for (int y = kSelectTop; y < kSelectBottom; ++y)
    for (int x = kArrowLeft; x < kArrowRight; ++x) differing += At(before, x, y) != At(closed, x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0) << "the arrow did not come back as it was";
}

}  // namespace
