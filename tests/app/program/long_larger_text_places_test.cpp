// Places saved in a smaller text and come back to in a larger one, in the
// reader as a whole (headless, driven by its input file, read back from its
// screenshots): the licence texts as a Palm Doc of more pages than the
// reader keeps (beyond its first 128). One run chooses a larger text, the
// next pages forwards, shooting every page; these are the pages and
// numbers the larger text shows. Back on page kStart, the text is made
// smaller again, a place is saved there, and a road comes back to it in the
// larger text; then the run pages back five times and forwards ten: every
// page shown is a forward page of the larger text under its number, in
// order. The roads: Back to the place; a bookmark made there opened; the
// book left for another one in which the larger text is chosen, and opened
// again from the library, or in a new run (at its start, or from the
// library of a run that starts in the other book).
// Caught: Back, the book opened again from the library, and opened from
// the library in a new run showed the place as it was saved in the smaller
// text, a page starting where no page of the larger text does, and paging
// on from the pages before it never showed it again (in the bash manual as
// a Palm Doc, Back to page 700 showed 700, 699 .. 695 and then 811 .. 815).
// The bookmark (shown at its range) and the new run's start (the place
// shown again once the bars have docked) showed the larger text's page
// already; they guard the roads.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_larger_text_places_test {

namespace {

using namespace programtest;
using namespace longbook;

constexpr char kBook[] = "\\eBooks\\licences.pdb";
// Forward pages of the larger text shot (beyond the 128 pages the reader
// keeps), and the page the roads start from, paged back to.
constexpr int kForwardPages = 170;
constexpr int kStart = 145;

// The reading bar's Menu key, its "Text size" item and that item's
// "Increase" or "Decrease".
const std::string kLargerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 268\nsettle\n";
const std::string kSmallerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 285\nsettle\n";
// The Go to page dialog (the position bar's page number opens it; Home
// moves its track bar to page 1) to page 20, a way back; the soft key
// "Back".
const std::string kGoToPage20 = "tap 230 " + std::to_string(kPageBottom - kPositionBarHeight / 2) +
                                "\nsettle\nkey 0x24\nsettle\n" + Presses("right", 19) + "key escape\nsettle\n";
const std::string kBack = "tap 20 307\nsettle\n";
// The Menu's "Add bookmark"; its "Annotations", the list's first row
// opened.
const std::string kAddBookmark = "tap 75 307\nsettle\ntap 45 187\nsettle\n";
const std::string kOpenFirstAnnotation = "tap 75 307\nsettle\ntap 45 144\nsettle\nkey down\nsettle\nkey return\nsettle\n";
// The Menu's "Library"; the library's rows "Beta" (a short book beside the
// long one) and "Licences".
const std::string kLibrary = "tap 60 307\nsettle\ntap 60 127\nsettle\n";
const std::string kOpenOther = "tap 100 53\nsettle\n";
const std::string kOpenLicences = "tap 100 70\nsettle\n";

// Chooses the larger text in a run of its own (the page number at the
// right end of the position bar takes the reading text's size of the
// run's start), then pages forwards kForwardPages - 1 times shooting each
// page, back to page kStart, makes the text smaller again and follows
// `road`; the map of the larger text's pages.
std::map<uint64_t, int> LargerWalk(const std::string& road, std::string* output) {
  EXPECT_EQ(RunToEnd({kBook}, "settle\n" + kLargerText + "quit\n", output), 0) << *output;
  const std::string input =
      "settle\n" + ForwardShots(kForwardPages) + Presses("prior", kForwardPages - kStart) + kSmallerText;
  EXPECT_EQ(RunToEnd({kBook}, input + road + "quit\n", output), 0) << *output;
  return ForwardPages(kForwardPages, UnmarkedPageHash);
}

constexpr char kOther[] = "\\eBooks\\beta.pdb";

struct PlaceRoad {
  const char* id;
  std::string road;  // from the place in the smaller text back to it in the larger one
  // Without a book: the road ends there. With one: the road ends the run,
  // and a new run opens that book and follows `nextRun` back to the place.
  const char* nextBook = nullptr;
  std::string nextRun;
};

void PrintTo(const PlaceRoad& road, std::ostream* out) { *out << road.id; }

const PlaceRoad kPlaceRoads[] = {
    // Page 20, a way back, the larger text there, and Back.
    {"Back", kGoToPage20 + kLargerText + kBack, nullptr, ""},
    // A bookmark, ten pages back, the larger text, and the bookmark
    // opened.
    {"Bookmark", kAddBookmark + Presses("prior", 10) + kLargerText + kOpenFirstAnnotation, nullptr, ""},
    // Another book, the larger text chosen there, and the long one again.
    {"AnotherBookFromTheLibrary", kLibrary + kOpenOther + Presses("next", 3) + kLargerText + kLibrary + kOpenLicences,
     nullptr, ""},
    // The same, the long one opened again in a new run: at its start, or
    // from the library of a run that starts in the other book.
    {"AnotherBookAndANewRun", kLibrary + kOpenOther + Presses("next", 3) + kLargerText, kBook, ""},
    {"AnotherBookAndANewRunFromTheLibrary", kLibrary + kOpenOther + Presses("next", 3) + kLargerText, kOther,
     kLibrary + kOpenLicences},
};

}  // namespace

using LongLargerTextPlaces = ProgramTestWithParam<PlaceRoad>;

TEST_P(LongLargerTextPlaces, APlaceSavedInASmallerTextShowsTheLargerTextsPages) {
  const PlaceRoad& road = GetParam();
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", Licences({"GPL-3", "GFDL-1.3"})));
  ASSERT_TRUE(WritePalmDoc(kOther, "Beta", Licences({"Apache-2.0"})));
  SetProgressBar(true);
  std::string output;
  const std::map<uint64_t, int> forward =
      LargerWalk(road.nextBook != nullptr ? road.road : road.road + BackAndOn("c"), &output);
  ASSERT_FALSE(HasFailure());
  if (road.nextBook != nullptr) {
    ASSERT_EQ(RunToEnd({road.nextBook}, "settle\n" + road.nextRun + BackAndOn("c") + "quit\n", &output), 0) << output;
  }
  const std::vector<int> pages = RoadPages("c", forward, UnmarkedPageHash);
  ASSERT_GT(pages[0], 100) << "the road did not come back far into the book (0: no forward page): "
                           << ::testing::PrintToString(pages);
  EXPECT_EQ(pages, ExpectedRoadPages(pages[0])) << "0: no forward page of the larger text";
}

INSTANTIATE_TEST_SUITE_P(Roads, LongLargerTextPlaces, ::testing::ValuesIn(kPlaceRoads),
                         [](const ::testing::TestParamInfo<PlaceRoad>& info) { return std::string(info.param.id); });

}  // namespace long_larger_text_places_test
