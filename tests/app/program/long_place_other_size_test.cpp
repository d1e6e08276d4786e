// The place read, kept while the book is shown under another text size
// and left again without paging, in the reader as a whole (headless,
// driven by its input file, read back from its screenshots): a corv book
// of prose, preformatted blocks, long tables and tall pictures, some 1,150
// pages at size 20 on the 240x320 screen. The book is left on page 600 at
// size 20, shown at a smaller size (the page holding that place, which
// starts a little before it) and left there; back at size 20 it must show
// page 600 again, and paging back and on from it the forward pages in
// order. The roads: a new run at the smaller size that only opens the
// book; another book opened from the library, the text made smaller
// there, the long book opened and left for the other one again, where the
// text is made larger before the long book is opened once more.
// Caught: leaving the book saved the start of the page shown at the
// smaller size, which lies before the place read, so the book came back
// on page 599, a page earlier at every such round.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_place_other_size_test {

namespace {

using namespace programtest;
using namespace longbook;

constexpr char kBook[] = "\\eBooks\\rich.corv";
constexpr char kSample[] = "\\eBooks\\sample.corv";
constexpr int kSections = 50;
constexpr uint32_t kSize = 20;
constexpr uint32_t kSmallerSize = 16;
// The page the book is left on, and the forward pages shot.
constexpr int kLeft = 600;
constexpr int kForwardPages = kLeft + kRoadOn - kRoadBack;

// The reading bar's Menu key, its "Text size" item and that item's
// "Increase" and "Decrease".
const std::string kLargerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 268\nsettle\n";
const std::string kSmallerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 285\nsettle\n";
// The reading bar's Menu key and its "Library" item; the library's rows
// by name: the long book ("Test book"), then the sample book.
const std::string kLibrary = "tap 60 307\nsettle\ntap 60 127\nsettle\n";
const std::string kOpenLong = "tap 100 53\nsettle\n";
const std::string kOpenSample = "tap 100 70\nsettle\n";
// The page number at the position bar's right end opens the Go to page
// dialog; Home there goes to the first page.
const std::string kFirstPage = "tap 230 288\nsettle\nkey 0x24\nsettle\nkey escape\nsettle\n";

enum class Road { kNewRun, kLibrary };

struct SizeRoad {
  const char* id;
  Road road;
};

void PrintTo(const SizeRoad& road, std::ostream* out) { *out << road.id; }

const SizeRoad kSizeRoads[] = {
    {"NewRun", Road::kNewRun},
    {"Library", Road::kLibrary},
};

}  // namespace

using LongPlaceOtherSize = ProgramTestWithParam<SizeRoad>;

TEST_P(LongPlaceOtherSize, TheBookComesBackOnThePageLeftAndPagesInOrder) {
  WriteRichBook(kBook, kSections);
  SetProgressBar(true);
  SetTextSize(kSize);
  std::string output;
  std::string input = "settle\n" + ForwardShots(kForwardPages) + Presses("prior", kForwardPages - kLeft);
  if (GetParam().road == Road::kNewRun) {
    ASSERT_EQ(RunToEnd({kBook}, input + "quit\n", &output), 0) << output;
    SetTextSize(kSmallerSize);
    ASSERT_EQ(RunToEnd({kBook}, "settle\n" + ShotLine("smaller.png") + "quit\n", &output), 0) << output;
    SetTextSize(kSize);
    input = "settle\n";
  } else {
    input += kLibrary + kOpenSample + kSmallerText + kLibrary + kOpenLong + ShotLine("smaller.png") + kLibrary +
             kOpenSample + kLargerText + kLibrary + kOpenLong;
  }
  ASSERT_EQ(RunToEnd({kBook}, input + BackAndOn("c") + "quit\n", &output), 0) << output;

  const std::map<uint64_t, int> forward = ForwardPages(kForwardPages, UnmarkedPageHash, output);
  ASSERT_FALSE(HasFailure());
  // The smaller text showed the place on a page of its own numbers.
  EXPECT_EQ(forward.count(UnmarkedPageHash("smaller.png")), 0u) << "the smaller text was not shown";
  EXPECT_EQ(RoadPages("c", forward, UnmarkedPageHash), ExpectedRoadPages(kLeft))
      << "the forward pages shown (0: no forward page)";
}

// The place kept at the smaller size, saved by a run that only opened the
// book there, is opened from the library of a later run at that size: it
// shows the smaller text's forward page holding it, under its number, and
// pages back and on through the smaller text's forward pages.
TEST_F(LongPlaceOtherSize, ThePlaceKeptAtTheSmallerSizeOpensFromTheLibraryOnItsWalk) {
  WriteRichBook(kBook, kSections);
  SetProgressBar(true);
  std::string output;
  // The smaller text's forward pages, some past the place.
  const int pages = kLeft * 3 / 4 + kRoadOn;
  SetTextSize(kSmallerSize);
  ASSERT_EQ(RunToEnd({kBook}, "settle\n" + ForwardShots(pages) + "quit\n", &output), 0) << output;
  const std::map<uint64_t, int> forward = ForwardPages(pages, UnmarkedPageHash, output);
  ASSERT_FALSE(HasFailure());
  SetTextSize(kSize);
  ASSERT_EQ(RunToEnd({kBook}, "settle\n" + kFirstPage + Presses("next", kLeft - 1) + "quit\n", &output), 0) << output;
  SetTextSize(kSmallerSize);
  ASSERT_EQ(RunToEnd({kBook}, "settle\n" + ShotLine("smaller.png") + "quit\n", &output), 0) << output;
  const auto shown = forward.find(UnmarkedPageHash("smaller.png"));
  ASSERT_NE(shown, forward.end()) << "the place did not show a forward page of the smaller text";
  ASSERT_GT(shown->second, 128);
  ASSERT_EQ(RunToEnd({kSample}, "settle\n" + kLibrary + kOpenLong + BackAndOn("c") + "quit\n", &output), 0) << output;
  EXPECT_EQ(RoadPages("c", forward, UnmarkedPageHash), ExpectedRoadPages(shown->second))
      << "the smaller text's forward pages shown (0: no forward page)";
}

INSTANTIATE_TEST_SUITE_P(Roads, LongPlaceOtherSize, ::testing::ValuesIn(kSizeRoads),
                         [](const ::testing::TestParamInfo<SizeRoad>& info) { return std::string(info.param.id); });

}  // namespace long_place_other_size_test
