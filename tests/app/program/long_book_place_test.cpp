// The page a reader is on, kept over a change and its undoing, in the reader
// as a whole (headless, driven by its input file, read back from its
// screenshots): a larger text and then a smaller one, or the screen turned
// and turned back, on page 31 of a long book shows page 31 again, the whole
// screen as it was (its number included). Caught: each change kept only the
// start of the page it showed, which at the new size lies a page or so
// before the place read, so going there and back showed page 30, and every
// further round trip crept back another page.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "tests/app/program/harbour_book.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_book_place_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\harbour.corv";

// The reading bar's Menu key, its "Text size" item and that item's
// "Increase" or "Decrease".
const std::string kLargerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 268\nsettle\n";
const std::string kSmallerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 285\nsettle\n";
// The first hardware button, set to turn the screen.
const std::string kTurn = "key app1\nsettle\n";

struct RoundTrip {
  const char* id;
  std::string there;  // the change
  std::string back;   // its undoing
};

void PrintTo(const RoundTrip& trip, std::ostream* out) { *out << trip.id; }

const RoundTrip kTrips[] = {
    {"LargerThenSmaller", kLargerText, kSmallerText},
    {"SmallerThenLarger", kSmallerText, kLargerText},
    {"TurnedAndBack", kTurn, kTurn},
};

}  // namespace

using LongBookPlace = ProgramTestWithParam<RoundTrip>;

// Three round trips in one process, the screen shot after each: every one
// shows the page it started from.
TEST_P(LongBookPlace, AChangeAndItsUndoingShowThePageAgain) {
  const RoundTrip& trip = GetParam();
  // About 104 pages at the default size.
  WriteCorvBook(kBook, HarbourBook());
  SetProgressBar(true);
  SetFirstButtonAction(4);  // the rotate command
  std::string input = "settle\n";
  for (int k = 1; k < 31; ++k) input += "key next\n";
  input += ShotLine("page31.png");
  for (int k = 1; k <= 3; ++k) input += trip.there + trip.back + ShotLine("trip" + std::to_string(k) + ".png");
  std::string output;
  ASSERT_EQ(RunToEnd({kBook}, input + "quit\n", &output), 0) << output;
  const testpng::Picture page = Shot("page31.png");
  ASSERT_EQ(page.width, 240) << output;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("round trip " + std::to_string(k));
    const testpng::Picture after = Shot("trip" + std::to_string(k) + ".png");
    ASSERT_EQ(after.width, 240);
    EXPECT_EQ(DifferingPixels(page, after, kPageTop, kPageBottom), 0) << "another page than page 31";
    EXPECT_EQ(PageNumberDifference(page, after), 0) << "another number than 31";
  }
}

INSTANTIATE_TEST_SUITE_P(Trips, LongBookPlace, ::testing::ValuesIn(kTrips),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.id); });

}  // namespace long_book_place_test
