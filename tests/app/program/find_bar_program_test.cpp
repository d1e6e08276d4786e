// The docked find bar in the whole program, over the sample book's page:
// its title row (the title and the two clickable labels) must cover the
// page under it, as its edit and button row does, both when it opens and
// after a search has moved the page under it; and the search, which hides
// the input panel, takes the bar down to where the panel was.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;
using namespace findbartaps;

std::string Keys(const std::string& word) {
  std::string lines;
  for (char c : word) lines += std::string("key ") + c + "\n";
  return lines;
}

uint32_t PixelAt(const testpng::Picture& picture, int x, int y) {
  return picture.pixels[static_cast<size_t>(y) * picture.width + x] & 0xFFFFFF;
}

// Black or grey, as the page's text is; the bar's own texts are blue.
bool IsPageInk(uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
}

// The top edge of the bar's edit and button row: the first row below the
// page's top third that is dark across most of the screen (the two frames'
// top lines); -1 when there is none.
int EditRowTop(const testpng::Picture& picture) {
  for (int y = 100; y < kPageBottom; ++y) {
    int dark = 0;
    for (int x = 0; x < picture.width; ++x) dark += IsPageInk(PixelAt(picture, x, y)) ? 1 : 0;
    if (dark >= 200) return y;
  }
  return -1;
}

// Page ink in the title row, the 20 rows above the edit row.
int InkInTitleRow(const testpng::Picture& picture, int editTop) {
  int count = 0;
  for (int y = editTop - 20; y < editTop; ++y) {
    for (int x = 0; x < picture.width; ++x) count += IsPageInk(PixelAt(picture, x, y)) ? 1 : 0;
  }
  return count;
}

}  // namespace

using FindBarProgram = ProgramTest;

TEST_F(FindBarProgram, TheTitleRowCoversThePageWhenOpenedAndAfterASearch) {
  std::string output;
  const std::string input = "settle\n" + kMenu + "settle\n" + kMenuFind + ShotLine("bar.png") +
                            Keys("frost") + "settle\n" + kFindWithPanel + ShotLine("found.png") +
                            "quit\n";
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output), 0) << output;
  // The search hides the input panel: the bar goes down to where it was.
  const int openTop = EditRowTop(Shot("bar.png"));
  const int foundTop = EditRowTop(Shot("found.png"));
  EXPECT_GT(foundTop, openTop + 40) << "the bar stayed where the input panel was";
  for (const char* name : {"bar.png", "found.png"}) {
    SCOPED_TRACE(name);
    const testpng::Picture shot = Shot(name);
    ASSERT_EQ(shot.width, 240) << output;
    const int editTop = EditRowTop(shot);
    ASSERT_GT(editTop, 120) << "no find bar on the page";
    EXPECT_EQ(InkInTitleRow(shot, editTop), 0) << "the page shows through the bar's title row";
  }
  EXPECT_TRUE(output.find("ERROR: AddressSanitizer") == std::string::npos) << output;
}
