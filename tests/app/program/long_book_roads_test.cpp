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
// The page number at the right end of the position bar opens the Go to
// page dialog; a tap on the bar's track left of it jumps there.
const std::string kPageNumberTap = "tap 230 " + std::to_string(kPageBottom - kPositionBarHeight / 2) + "\n";
const std::string kTrackTap = "tap 100 " + std::to_string(kPageBottom - kPositionBarHeight / 2) + "\n";
// The reading bar's Menu key, its "Text size" item and that item's
// "Increase".
const std::string kLargerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 268\nsettle\n";

}  // namespace

using LongBookRoads = ProgramTest;

TEST_F(LongBookRoads, EveryRoadShowsTheForwardPagesInOrder) {
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", Licences({"GPL-3", "Apache-2.0", "LGPL-2.1", "MPL-2.0", "GFDL-1.3"})));
  SetProgressBar(true);
  std::string input = "settle\n" + ForwardShots(kForwardPages);
  // The dialog: Home to page 1, then page by page on its track bar to 340.
  input += kPageNumberTap + "settle\nkey 0x24\nsettle\n";
  for (int k = 1; k < 340; ++k) input += "key right\n";
  input += "settle\nkey escape\nsettle\n" + BackAndOn("g");
  // The position bar's track, about two thirds of the way into the book.
  input += kTrackTap + "settle\n" + BackAndOn("t");
  std::string output;
  ASSERT_EQ(RunToEnd({kBook}, input + "quit\n", &output), 0) << output;

  const std::map<uint64_t, int> forward = ForwardPages(kForwardPages, PageHash, output);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(RoadPages("g", forward, PageHash), ExpectedRoadPages(340)) << "Go to page 340 (0: no forward page)";
  const std::vector<int> track = RoadPages("t", forward, PageHash);
  ASSERT_GT(track[0], 200) << "the tap on the bar did not reach far into the book";
  EXPECT_EQ(track, ExpectedRoadPages(track[0])) << "a tap on the position bar (0: no forward page)";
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
  for (int k = 1; k <= kRoadBack; ++k)
    EXPECT_TRUE(shown.emplace(PageHash("cb" + std::to_string(k) + ".png"), -k).second)
        << k << " pages back shows a page again";
  for (int k = 1; k <= kRoadBack; ++k) {
    const auto found = shown.find(PageHash("cn" + std::to_string(k) + ".png"));
    ASSERT_NE(found, shown.end()) << k << " pages on shows a page (or a number) that paging back did not";
    EXPECT_EQ(found->second, k - kRoadBack) << k << " pages on";
  }
  for (int k = kRoadBack + 1; k <= kRoadOn; ++k)
    EXPECT_EQ(shown.count(PageHash("cn" + std::to_string(k) + ".png")), 0u) << k << " pages on shows a page again";
}

INSTANTIATE_TEST_SUITE_P(Roads, LongBookKeptPlace, ::testing::ValuesIn(kKeptRoads),
                         [](const ::testing::TestParamInfo<KeptRoad>& info) { return std::string(info.param.id); });

}  // namespace long_book_roads_test
