// The roads to a page far into a long book, in the reader as a whole
// (headless, driven by its input file, read back from its screenshots):
// the licence texts as a Palm Doc of about 400 pages, far beyond the pages
// the reader keeps and its first 128 pages. One run pages forwards to page
// 361, shooting every page; then the Go to page dialog's track bar and a
// tap on the position bar each reach a page deep in the book, and the run
// pages back and forwards from it. Every page shown is a forward page,
// number included, in order: the page gone to is the forward page of the
// number the dialog named, five pages back are the five forward pages
// before it, and paging forwards again shows them once more and goes on.
//
// Also: a page kept deep in the book through a larger text on page 340 is
// paged back from and to again, each page once, in order, with one number.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_book_roads_test {

namespace {

using namespace programtest;
using namespace longbook;

constexpr char kBook[] = "\\eBooks\\licences.pdb";
constexpr int kForwardPages = 361;
constexpr int kBack = 5;
constexpr int kOn = 10;
// The page number at the right end of the position bar opens the Go to
// page dialog; a tap on the bar's track left of it jumps there.
const std::string kPageNumberTap = "tap 230 " + std::to_string(kPageBottom - kPositionBarHeight / 2) + "\n";
const std::string kTrackTap = "tap 100 " + std::to_string(kPageBottom - kPositionBarHeight / 2) + "\n";
// The reading bar's Menu key, its "Text size" item and that item's
// "Increase".
const std::string kLargerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 268\nsettle\n";

// A hash of the page and its position bar (the soft keys below differ once
// a road has left a way back).
uint64_t PageHash(const std::string& shot) {
  const testpng::Picture picture = Shot(shot);
  if (picture.width == 0) return 0;
  uint64_t hash = 1469598103934665603ull;
  for (int y = kPageTop; y < kPageBottom; ++y)
    for (int x = 0; x < picture.width; ++x)
      hash = (hash ^ picture.pixels[static_cast<size_t>(y) * picture.width + x]) * 1099511628211ull;
  return hash;
}

// The shot, then kBack pages back and kOn forwards, a shot after each:
// `prefix`0, `prefix`b1.., `prefix`n1...
std::string BackAndOn(const std::string& prefix) {
  std::string input = ShotLine(prefix + "0.png");
  for (int k = 1; k <= kBack; ++k) input += "key prior\n" + ShotLine(prefix + "b" + std::to_string(k) + ".png");
  for (int k = 1; k <= kOn; ++k) input += "key next\n" + ShotLine(prefix + "n" + std::to_string(k) + ".png");
  return input;
}

// The forward page numbers of a road's shots (0 where a shot is no
// forward page): the page reached, the pages back, the pages on.
std::vector<int> RoadPages(const std::string& prefix, const std::map<uint64_t, int>& forward) {
  std::vector<std::string> shots{prefix + "0.png"};
  for (int k = 1; k <= kBack; ++k) shots.push_back(prefix + "b" + std::to_string(k) + ".png");
  for (int k = 1; k <= kOn; ++k) shots.push_back(prefix + "n" + std::to_string(k) + ".png");
  std::vector<int> pages;
  for (const std::string& shot : shots) {
    const auto found = forward.find(PageHash(shot));
    pages.push_back(found == forward.end() ? 0 : found->second);
  }
  return pages;
}

// The pages a road shows when it reached page p and paged as it should.
std::vector<int> Expected(int p) {
  std::vector<int> pages{p};
  for (int k = 1; k <= kBack; ++k) pages.push_back(p - k);
  for (int k = 1; k <= kOn; ++k) pages.push_back(p - kBack + k);
  return pages;
}

}  // namespace

using LongBookRoads = ProgramTest;

TEST_F(LongBookRoads, EveryRoadShowsTheForwardPagesInOrder) {
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", Licences({"GPL-3", "Apache-2.0", "LGPL-2.1", "MPL-2.0", "GFDL-1.3"})));
  SetProgressBar(true);
  std::string input = "settle\n" + ShotLine("f1.png");
  for (int k = 2; k <= kForwardPages; ++k) input += "key next\n" + ShotLine("f" + std::to_string(k) + ".png");
  // The dialog: Home to page 1, then page by page on its track bar to 340.
  input += kPageNumberTap + "settle\nkey 0x24\nsettle\n";
  for (int k = 1; k < 340; ++k) input += "key right\n";
  input += "settle\nkey escape\nsettle\n" + BackAndOn("g");
  // The position bar's track, about two thirds of the way into the book.
  input += kTrackTap + "settle\n" + BackAndOn("t");
  std::string output;
  ASSERT_EQ(RunToEnd({kBook}, input + "quit\n", &output), 0) << output;

  std::map<uint64_t, int> forward;
  for (int k = 1; k <= kForwardPages; ++k) {
    const uint64_t hash = PageHash("f" + std::to_string(k) + ".png");
    ASSERT_NE(hash, 0u) << "no shot of page " << k << "\n" << output;
    ASSERT_TRUE(forward.emplace(hash, k).second) << "pages " << forward[hash] << " and " << k << " look alike";
  }
  EXPECT_EQ(RoadPages("g", forward), Expected(340)) << "Go to page 340 (0: no forward page)";
  const std::vector<int> track = RoadPages("t", forward);
  ASSERT_GT(track[0], 200) << "the tap on the bar did not reach far into the book";
  EXPECT_EQ(track, Expected(track[0])) << "a tap on the position bar (0: no forward page)";
}

struct KeptRoad {
  const char* id;
  std::string input;  // from page 340 to the page paged back and on from
};

void PrintTo(const KeptRoad& road, std::ostream* out) { *out << road.id; }

const KeptRoad kKeptRoads[] = {
    // The page kept through a larger text.
    {"LargerText", kLargerText},
};

using LongBookKeptPlace = ProgramTestWithParam<KeptRoad>;

// The page a road keeps deep in the book is paged back from and to again:
// each page is shown once, in order, with one number, and the page comes
// back after them.
TEST_P(LongBookKeptPlace, PagingBackAndOnComesBackToThePageAndItsNumber) {
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", Licences({"GPL-3", "Apache-2.0", "LGPL-2.1", "MPL-2.0", "GFDL-1.3"})));
  SetProgressBar(true);
  std::string input = "settle\n";
  for (int k = 1; k < 340; ++k) input += "key next\n";
  input += "settle\n" + GetParam().input + BackAndOn("c");
  std::string output;
  ASSERT_EQ(RunToEnd({kBook}, input + "quit\n", &output), 0) << output;
  // The pages back, numbered as shown, are the pages paging on shows
  // again, and the kept page comes back after them.
  std::map<uint64_t, int> shown;
  shown.emplace(PageHash("c0.png"), 0);
  for (int k = 1; k <= kBack; ++k)
    EXPECT_TRUE(shown.emplace(PageHash("cb" + std::to_string(k) + ".png"), -k).second)
        << k << " pages back shows a page again";
  for (int k = 1; k <= kBack; ++k) {
    const auto found = shown.find(PageHash("cn" + std::to_string(k) + ".png"));
    ASSERT_NE(found, shown.end()) << k << " pages on shows a page (or a number) that paging back did not";
    EXPECT_EQ(found->second, k - kBack) << k << " pages on";
  }
  for (int k = kBack + 1; k <= kOn; ++k)
    EXPECT_EQ(shown.count(PageHash("cn" + std::to_string(k) + ".png")), 0u) << k << " pages on shows a page again";
}

INSTANTIATE_TEST_SUITE_P(Roads, LongBookKeptPlace, ::testing::ValuesIn(kKeptRoads),
                         [](const ::testing::TestParamInfo<KeptRoad>& info) { return std::string(info.param.id); });

}  // namespace long_book_roads_test
