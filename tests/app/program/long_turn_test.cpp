// The screen turned deep in a long book, in the reader as a whole
// (headless, driven by its input file, read back from its screenshots):
// the licence texts as a Palm Doc of more pages than the reader keeps
// (beyond its first 128). One run turns the screen on page 1 and pages
// forwards, shooting every turned page; these are the pages and numbers the
// turned screen shows. Then a road leaves the turned walk and comes back
// to the turned screen on a page far into the book, and pages back five
// times and forwards ten: every page shown is a turned forward page under
// its number, paging back shows the pages before it in order and paging
// forwards again shows them once more and goes on. The roads: upright and
// turned again after paging upright; Back, turned, to a place left
// upright; a bookmark made upright opened turned; another book opened from
// the library and the long one again; the book opened again in a new run.
// Caught: Back and the bookmark showed the upright place as it was saved,
// a page starting where no turned page does, under its upright number.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_turn_test {

namespace {

using namespace programtest;
using namespace longbook;

constexpr char kBook[] = "\\eBooks\\licences.pdb";
// Turned forward pages shot (beyond the 128 pages the reader keeps), and
// the turned page the roads start from, paged back to.
constexpr int kForwardPages = 170;
constexpr int kStart = 145;
// The first hardware button, set to turn the screen.
const std::string kTurn = "key app1\nsettle\n";

// Turns the screen, pages forwards kForwardPages - 1 times shooting each
// turned page, back to page kStart, then follows `road`; the map of the
// turned pages.
std::map<uint64_t, int> TurnedWalk(const std::string& road, std::string* output,
                                   const std::map<std::string, std::string>& screen) {
  const std::string input = "settle\n" + kTurn + ForwardShots(kForwardPages) + Presses("prior", kForwardPages - kStart);
  EXPECT_EQ(RunToEnd({kBook}, input + road + "quit\n", output, screen), 0) << *output;
  return ForwardPages(kForwardPages, UnmarkedPageHash);
}

struct TurnRoad {
  const char* id;
  std::string road;  // from the turned page kStart back to the turned screen
  int width = 240, height = 320;
  int copies = 1;  // of the licence texts: the larger screen needs more
};

void PrintTo(const TurnRoad& road, std::ostream* out) { *out << road.id; }

// Three more turns come back upright; one more turns the screen as the
// walk had it.
const std::string kUpright = kTurn + kTurn + kTurn;

// Upright: the Go to page dialog (the position bar's page number opens it;
// Home moves its track bar to page 1) to page 20, a way back.
const std::string kGoToPage20 = "tap 230 " + std::to_string(kPageBottom - kPositionBarHeight / 2) +
                                "\nsettle\nkey 0x24\nsettle\n" + Presses("right", 19) + "key escape\nsettle\n";
// Turned (320 wide, 240 high): the soft-key bar's left key, "Back".
const std::string kTurnedBack = "tap 20 228\nsettle\n";
// Upright: the Menu's "Add bookmark". Turned: the Menu's "Annotations",
// the list's first row opened.
const std::string kAddBookmark = "tap 75 307\nsettle\ntap 45 187\nsettle\n";
const std::string kTurnedFirstAnnotation = "tap 60 228\nsettle\ntap 45 65\nsettle\nkey down\nsettle\nkey return\nsettle\n";

// Turned: the Menu's "Library"; the library's rows "Beta" (a short book
// beside the long one) and "Licences".
const std::string kTurnedLibrary = "tap 60 228\nsettle\ntap 45 47\nsettle\n";
const std::string kOpenOther = "tap 100 53\nsettle\n";
const std::string kOpenLicences = "tap 100 70\nsettle\n";

const TurnRoad kTurnRoads[] = {
    {"UprightBackAndTurned", kUpright + Presses("prior", 10) + kTurn},
    {"UprightOnAndTurned", kUpright + Presses("next", 10) + kTurn},
    // Back, turned, to the place left upright.
    {"BackAfterATurn", kUpright + kGoToPage20 + kTurn + kTurnedBack},
    // A bookmark made upright, ten pages back, turned, and the bookmark
    // opened.
    {"BookmarkMadeBeforeATurn", kUpright + kAddBookmark + Presses("prior", 10) + kTurn + kTurnedFirstAnnotation},
    // Turned throughout: another book opened from the library, paged in,
    // and the long one opened again.
    {"AnotherBookAndBack", kTurnedLibrary + kOpenOther + Presses("next", 5) + kTurnedLibrary + kOpenLicences},
    {"UprightBackAndTurned480x640", kUpright + Presses("prior", 10) + kTurn, 480, 640, 4},
};

}  // namespace

using LongTurn = ProgramTestWithParam<TurnRoad>;

TEST_P(LongTurn, PagesAroundTheTurnedPageAreTheTurnedWalksInOrder) {
  const TurnRoad& road = GetParam();
  std::string text;
  for (int k = 0; k < road.copies; ++k) text += Licences({"GPL-3", "GFDL-1.3"});
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", text));
  ASSERT_TRUE(WritePalmDoc("\\eBooks\\beta.pdb", "Beta", Licences({"Apache-2.0"})));
  SetProgressBar(true);
  SetFirstButtonAction(4);  // the rotate command
  std::string output;
  const std::map<uint64_t, int> forward =
      TurnedWalk(road.road + BackAndOn("c"), &output, Screen(road.width, road.height));
  ASSERT_FALSE(HasFailure());
  const std::vector<int> pages = RoadPages("c", forward, UnmarkedPageHash);
  ASSERT_GT(pages[0], 100) << "the road did not come back far into the book";
  EXPECT_EQ(pages, ExpectedRoadPages(pages[0])) << "0: no turned forward page";
}

// The book left on a turned page far into it and opened again (the screen
// stays turned): the reopened page and the pages around it are the turned
// walk's.
using LongTurnReopen = ProgramTest;

TEST_F(LongTurnReopen, AReopenedTurnedBookShowsTheTurnedWalksPages) {
  ASSERT_TRUE(WritePalmDoc(kBook, "Licences", Licences({"GPL-3", "GFDL-1.3"})));
  SetProgressBar(true);
  SetFirstButtonAction(4);  // the rotate command
  std::string output;
  const std::map<uint64_t, int> forward = TurnedWalk("", &output, Screen(240, 320));
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(RunToEnd({kBook}, "settle\n" + BackAndOn("c") + "quit\n", &output), 0) << output;
  EXPECT_EQ(RoadPages("c", forward, UnmarkedPageHash), ExpectedRoadPages(kStart)) << "0: no turned forward page";
}

INSTANTIATE_TEST_SUITE_P(Roads, LongTurn, ::testing::ValuesIn(kTurnRoads),
                         [](const ::testing::TestParamInfo<TurnRoad>& info) { return std::string(info.param.id); });

}  // namespace long_turn_test
