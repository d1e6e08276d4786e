// Page numbers after a jump, in the reader as a whole (headless, driven by
// its input file, read back from its screenshots): the page a tap on the
// position bar shows, and the page kept through a larger text or a turn of
// the screen, is the page of paging from the first page that holds the
// place, with that page's number, so that paging back from it to the first
// page shows every number once and ends on the whole first page. Caught: a
// tap in the middle of a 104-page book showed a page starting at the tapped
// position, and paging back showed "2" again and again and a short first
// page; after a larger text at page 31 paging back showed 2, 2 and a short
// page 1, and after a turn of the screen eight pages "2" and a short page 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace jump_page_numbers_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\harbour.corv";
constexpr int kBarTop = kPageBottom - kPositionBarHeight;

// A hash of a band of a screenshot's rows and columns.
uint64_t BandHash(const testpng::Picture& picture, int top, int bottom, int left, int right) {
  uint64_t hash = 1469598103934665603ull;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      hash = (hash ^ picture.pixels[static_cast<size_t>(y) * picture.width + x]) * 1099511628211ull;
  return hash;
}


// The reading bar's Menu key, its "Text size" item and that item's
// "Increase".
const std::string kLargerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 268\nsettle\n";

struct Road {
  const char* name;
  std::string input;  // from the first page to the page paged back from
  bool sameLayout;    // the first page is laid out as at the start
  int width = 240;    // of the screen at the end of the road
};

}  // namespace

using JumpPageNumbers = ProgramTest;

// Each road in one process: the road, then Page Up until the first page,
// the screen shot after each press.
TEST_F(JumpPageNumbers, PagingBackAfterAJumpShowsEveryNumberOnceAndTheWholeFirstPage) {
  // About 104 pages at the default size.
  WriteCorvBook(kBook, ProseHtml("Harbour", 220));
  SetProgressBar(true);
  SetFirstButtonAction(4);  // the first hardware button turns the screen
  std::string pageDowns;
  for (int k = 0; k < 30; ++k) pageDowns += "key next\n";
  const Road roads[] = {
      {"a tap in the middle of the position bar", "tap 120 " + std::to_string(kBarTop + 6) + "\nsettle\n", true},
      {"a larger text at page 31", pageDowns + "settle\n" + kLargerText, false},
      {"a turn of the screen at page 31", pageDowns + "key app1\nsettle\n", false, 320},
  };
  constexpr int kPresses = 80;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    std::string input = ShotLine("first.png") + road.input + ShotLine("b0.png");
    for (int k = 1; k <= kPresses; ++k) input += "key prior\n" + ShotLine("b" + std::to_string(k) + ".png");
    std::string output;
    ASSERT_EQ(RunToEnd({kBook}, input + "quit\n", &output), 0) << output;
    const testpng::Picture first = Shot("first.png");
    ASSERT_EQ(first.width, 240) << output;
    // The page's foot and the bar's rows on the screen reached.
    const int height = road.width == 240 ? 320 : 240;
    const int barTop = height - (320 - kBarTop);
    const int pageBottom = height - (320 - kPageBottom);
    std::vector<testpng::Picture> back;
    for (int k = 0; k <= kPresses; ++k) back.push_back(Shot("b" + std::to_string(k) + ".png"));
    // The pages back to the first: the screen stops changing there.
    int reached = -1;
    for (int k = 1; k <= kPresses && reached < 0; ++k)
      if (DifferingPixels(back[k], back[k - 1]) == 0) reached = k - 1;
    ASSERT_GT(reached, 20) << "the road did not reach the middle of the book, or paging back did not end";
    // The first page is whole: its last line lies at the page's foot.
    EXPECT_GT(InkPixels(back[reached], barTop - 30, barTop), 100) << "a short first page";
    if (road.sameLayout)
      EXPECT_EQ(DifferingPixels(back[reached], first, kPageTop, kPageBottom), 0)
          << "paging back ended on another first page";
    // The page number at the bar's right end: one page, one number.
    std::set<uint64_t> numbers;
    int repeated = 0;
    for (int k = 0; k <= reached; ++k)
      if (!numbers.insert(BandHash(back[k], barTop, pageBottom, road.width - 40, road.width)).second) ++repeated;
    EXPECT_EQ(repeated, 0) << "pages back that show a number shown before, of " << reached + 1;
    std::printf("%s: %d pages back to the first, %d numbers repeated\n", road.name, reached, repeated);
  }
}

}  // namespace jump_page_numbers_test
