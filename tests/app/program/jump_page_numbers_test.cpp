// Page numbers by every road, in the reader as a whole (headless, driven
// by its input file, read back from its screenshots): the page a road
// shows (a tap on the position bar, a link, a Find, a bookmark opened from
// the Annotations page, a reopening, a larger text, a turn of the screen)
// is the page of paging from the first page that holds the place, with
// that page's number, so that paging back from it to the first page shows
// every number once and ends on the whole first page, and paging forward
// again shows the same pages. Caught: a tap in the middle of a 104-page
// book, a link, a Find, a bookmark and a reopening showed a page starting
// at the place with a guessed number, and paging back showed "2" again and
// again and a short first page; after a larger text at page 31 paging back
// showed 2, 2 and a short page 1, and after a turn of the screen eight
// pages "2" and a short page 1. And a match on the last line of its page
// lay under the docked find bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/app/program/harbour_book.h"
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

// The reading bar's Menu key, "Find...", the word typed, the find bar's
// button while the input panel is up, and its "Close" once docked.
const std::string kFindQuokka =
    "tap 75 307\nsettle\ntap 50 205\nsettle\nkey q\nkey u\nkey o\nkey k\nsettle\ntap 175 193\nsettle\n";
const std::string kCloseFindBar = "tap 215 215\nsettle\n";
// The bar's "Close" once docked at the top of the page.
const std::string kCloseTopFindBar = "tap 215 27\nsettle\n";
const std::string kFindZebra =
    "tap 75 307\nsettle\ntap 50 205\nsettle\nkey z\nkey e\nkey b\nkey r\nsettle\ntap 175 193\nsettle\n";
// The Menu's "Add bookmark"; its "Annotations", the list's first row opened.
const std::string kAddBookmark = "tap 75 307\nsettle\ntap 45 187\nsettle\n";
const std::string kOpenFirstAnnotation = "tap 75 307\nsettle\ntap 45 144\nsettle\nkey down\nsettle\nkey return\nsettle\n";

struct Road {
  const char* id;     // the test's name
  const char* name;
  std::string input;  // from the first page to the page paged back from
  bool sameLayout;    // the book opens on the first page, laid out as it is paged back to
  int width = 240;    // of the screen at the end of the road
  std::string before = "";  // a run of its own first (the place saved, a bookmark made)
  bool selectsMatch = false;  // the road's page shows a found word selected
};

// Whether every pixel in which the two screens differ lies in one box no
// larger than a word of the book's text (the selection of a found word).
bool InsideOneWord(const testpng::Picture& a, const testpng::Picture& b) {
  int left = a.width, right = -1, top = a.height, bottom = -1;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t at = static_cast<size_t>(y) * a.width + x;
      if (a.pixels[at] == b.pixels[at]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  return right >= 0 && right - left < 80 && bottom - top < 24;
}

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

std::string PageDowns(int n) {
  std::string keys;
  for (int k = 0; k < n; ++k) keys += "key next\n";
  return keys;
}

const std::string kTapBarMiddle = "tap 120 " + std::to_string(kBarTop + 6) + "\nsettle\n";
const std::string kTapBarStart = "tap 4 " + std::to_string(kBarTop + 6) + "\nsettle\n";

const Road kRoads[] = {
    {"PositionBar", "a tap in the middle of the position bar", kTapBarMiddle, true},
    {"Link", "a link", "tap 40 73\nsettle\n", true},
    {"Find", "a Find", kFindQuokka + kCloseFindBar, true, 240, "", true},
    {"FindLowOnItsPage", "a Find of a word on its page's last line", kFindZebra + kCloseTopFindBar, true, 240, "",
     true},
    // Made where a Find showed it, opened in a process of its own that
    // reopened near the start.
    {"Bookmark", "a bookmark opened from the Annotations page", kOpenFirstAnnotation, false, 240,
     kFindQuokka + kCloseFindBar + kAddBookmark + kTapBarStart},
    {"Reopen", "a reopen on the place a Find showed", "", false, 240, kFindQuokka + kCloseFindBar},
    {"LargerText", "a larger text at page 31", PageDowns(30) + "settle\n" + kLargerText, false},
    {"Turn", "a turn of the screen at page 31", PageDowns(30) + "key app1\nsettle\n", false, 320},
};

}  // namespace

using JumpPageNumbers = ProgramTestWithParam<Road>;

// Each road in one process: the road, then Page Up until the first page and
// Page Down as many times, the screen shot after each press.
TEST_P(JumpPageNumbers, PagingBackShowsEveryNumberOnceTheWholeFirstPageAndTheWalksPages) {
  const Road& road = GetParam();
  // About 104 pages at the default size.
  WriteCorvBook(kBook, HarbourBook());
  SetProgressBar(true);
  SetFirstButtonAction(4);  // the first hardware button turns the screen
  constexpr int kPresses = 80;
  if (!road.before.empty()) { ASSERT_TRUE(Runs({kBook}, "settle\n" + road.before + "quit\n")); }
  std::string input = ShotLine("first.png") + road.input + ShotLine("b0.png");
  for (int k = 1; k <= kPresses; ++k) input += "key prior\n" + ShotLine("b" + std::to_string(k) + ".png");
  for (int k = 1; k <= kPresses; ++k) input += "key next\n" + ShotLine("f" + std::to_string(k) + ".png");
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
  if (road.sameLayout) {
    EXPECT_EQ(DifferingPixels(back[reached], first, kPageTop, kPageBottom), 0)
        << "paging back ended on another first page";
  }
  // The page number at the bar's right end: one page, one number.
  std::set<uint64_t> numbers;
  int repeated = 0;
  for (int k = 0; k <= reached; ++k)
    if (!numbers.insert(BandHash(back[k], barTop, pageBottom, road.width - 40, road.width)).second) ++repeated;
  EXPECT_EQ(repeated, 0) << "pages back that show a number shown before, of " << reached + 1;
  // Paging forwards from the first page shows the same pages under the
  // same numbers, the road's page last: the page shown is the walk's page
  // of its number.
  // A Find's page shows its match selected, which paging clears: there the
  // two may differ only inside one word's box.
  int unlike = 0;
  for (int k = 1; k <= reached; ++k) {
    const testpng::Picture forward = Shot("f" + std::to_string(k) + ".png");
    if (DifferingPixels(forward, back[reached - k]) == 0) continue;
    if (k == reached && road.selectsMatch && InsideOneWord(forward, back[0])) continue;
    ++unlike;
  }
  EXPECT_EQ(unlike, 0) << "pages forward that differ from the page back of their number, of " << reached;
  std::printf("%s: %d pages back to the first, %d numbers repeated, %d pages unlike forward\n", road.name, reached,
              repeated, unlike);
}

using FindBarPlace = ProgramTest;

// A match on the last line of the page paging shows for it: the page stays
// that page (see the road above) and the find bar goes to the top of the
// page, so that the match is not under it. Before, the bar stayed at the
// bottom over the page's last lines.
TEST_F(FindBarPlace, AMatchLowOnItsPageIsNotUnderTheBar) {
  WriteCorvBook(kBook, HarbourBook());
  SetProgressBar(true);
  ASSERT_TRUE(Runs({kBook}, kFindZebra + ShotLine("found.png") + kCloseTopFindBar + ShotLine("closed.png") + "quit\n"));
  const testpng::Picture found = Shot("found.png");
  const testpng::Picture closed = Shot("closed.png");
  ASSERT_EQ(found.width, 240);
  // The page's lower half, its last line among it, shows with the bar up.
  EXPECT_EQ(DifferingPixels(found, closed, (kPageTop + kBarTop) / 2, kBarTop), 0)
      << "the bar lies over the page's lower half";
  EXPECT_GT(DifferingPixels(found, closed, kPageTop, (kPageTop + kBarTop) / 2), 1000) << "the bar is not at the top";
}

INSTANTIATE_TEST_SUITE_P(Roads, JumpPageNumbers, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.id); });

}  // namespace jump_page_numbers_test
