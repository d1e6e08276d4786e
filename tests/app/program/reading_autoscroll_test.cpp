// Automatic scrolling in the whole program (started and stopped with the
// keypad's '0'): the page on the screen slides up and the next page comes
// in under it, from its first line. Caught: every slide brought in the same
// page again less its first line (the view stepped a line, not a page), and
// the page on the screen went blank at the first tick (the window's paint
// filled what the manager's screen image was to keep).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reading_autoscroll_test {

namespace {

using namespace programtest;

bool RowsEqual(const testpng::Picture& a, int rowA, const testpng::Picture& b, int rowB) {
  for (int x = 0; x < a.width; ++x) {
    if (a.pixels[static_cast<size_t>(rowA) * a.width + x] != b.pixels[static_cast<size_t>(rowB) * b.width + x])
      return false;
  }
  return true;
}

// Whether the band of `a`'s rows [top, top + band) stands anywhere in the
// page area of `b`, at any height.
bool BandFound(const testpng::Picture& a, int top, int band, const testpng::Picture& b) {
  for (int at = kPageTop; at + band <= kPageBottom; ++at) {
    bool same = true;
    for (int y = 0; y < band && same; ++y) same = RowsEqual(a, top + y, b, at + y);
    if (same) return true;
  }
  return false;
}

// How far the scrolling shot's page area shows the first page moved up:
// the smallest k for which its top `band` rows are the first page's rows
// k further down; -1 when there is none.
int ScrolledBy(const testpng::Picture& scrolling, const testpng::Picture& first, int band) {
  for (int k = 1; kPageTop + k + band <= kPageBottom; ++k) {
    bool same = true;
    for (int y = kPageTop; y < kPageTop + band && same; ++y) same = RowsEqual(scrolling, y, first, y + k);
    if (same) return k;
  }
  return -1;
}

// Forty paragraphs in which no two lines are alike, so that a page's rows
// are found on another page only when the same text is shown again.
std::string VariedProse() {
  static const char* const kWords[] = {"harbour", "lamp",  "keeper", "gull",  "stone", "salt",   "wind",
                                       "water",   "quay",  "net",    "boat",  "tide",  "rope",   "mast",
                                       "shore",   "cliff", "light",  "storm", "sail",  "anchor", "dusk"};
  constexpr int kCount = sizeof(kWords) / sizeof(kWords[0]);
  std::string html = "<html><body>";
  for (int p = 0; p < 40; ++p) {
    html += "<p>" + std::to_string(p);
    for (int w = 0; w < 30; ++w) html += std::string(" ") + kWords[(p * 31 + w * w * 7 + w) % kCount];
    html += ".</p>";
  }
  return html + "</body></html>";
}

}  // namespace

using ReadingAutoscroll = ProgramTest;

TEST_F(ReadingAutoscroll, ThePageSlidesUpAndTheNextPageComesInFromItsTop) {
  WriteCorvBook("\\eBooks\\prose.corv", VariedProse());
  const std::string input = "settle\n" + ShotLine("first.png") + "key 0\nwait 1500\n" + ShotLine("scrolling.png") +
                            "key 0\nsettle\n" + ShotLine("stopped.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\prose.corv"}, input));
  const testpng::Picture first = Shot("first.png");
  const testpng::Picture scrolling = Shot("scrolling.png");
  const testpng::Picture second = Shot("stopped.png");  // stopped on the page that slid in, at its top
  ASSERT_EQ(scrolling.width, 240);
  ASSERT_GT(InkPixels(first, kPageTop, kPageTop + 60), 300) << "the first page's top is empty";
  ASSERT_GT(InkPixels(second, kPageTop, kPageTop + 60), 300) << "the page stopped on is empty";
  constexpr int kBand = 60;
  // The page that slid in goes on after the first: the lines at its top
  // are nowhere on the first page.
  EXPECT_FALSE(BandFound(second, kPageTop + 12, 48, first)) << "the page that slid in repeats the first page's text";

  const int k = ScrolledBy(scrolling, first, kBand);
  ASSERT_GT(k, 0) << "the first page is not on the screen, moved up";
  ASSERT_LT(k, kPageBottom - kPageTop - kBand);
  // The k rows uncovered at the bottom of the view are the next page's
  // first k rows. The view ends at the position bar's top (give or take
  // the row the soft-key bar's frame draws its line on).
  constexpr int kBarTop = kPageBottom - kPositionBarHeight;
  int fewest = k;
  for (int bottom = kBarTop - 1; bottom <= kBarTop + 1; ++bottom) {
    int differing = 0;
    for (int j = 0; j < k; ++j) differing += RowsEqual(scrolling, bottom - k + j, second, kPageTop + j) ? 0 : 1;
    fewest = std::min(fewest, differing);
  }
  EXPECT_EQ(fewest, 0) << "the " << k << " rows that slid in are not the next page's top rows";
}

}  // namespace reading_autoscroll_test
