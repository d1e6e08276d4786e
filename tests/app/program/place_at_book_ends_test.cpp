// The page read, kept over a text size changed and changed back, in the
// reader as a whole (headless, driven by its input file, read back from its
// screenshots), when a page key pressed in between had nowhere to go: Page
// Down on the last page or Page Up on the first moves nothing, so the page
// read is still the one to come back to. Caught: the key dropped the place
// read and kept the start of the page the smaller text showed, which lies
// on the page before, so the larger text came back one page early (the
// last page of a 104-page book came back as page 103).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/app/program/harbour_book.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace place_at_book_ends_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\harbour.corv";

// The reading bar's Menu key, its "Text size" item and that item's
// "Increase" or "Decrease".
const std::string kLargerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 268\nsettle\n";
const std::string kSmallerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 285\nsettle\n";
// The page number at the position bar's right end opens the Go to page
// bar; End moves it to the last page and Escape closes it there.
const std::string kLastPage =
    "tap 230 " + std::to_string(kPageBottom - kPositionBarHeight / 2) + "\nsettle\nkey 0x23\nsettle\nkey escape\nsettle\n";

struct EndCase {
  const char* id;
  std::string toPage;   // from the first page to the page read
  int smallerSteps;     // smaller text until that page's start lies inside the end page
  std::string key;      // the page key with nowhere to go
};

void PrintTo(const EndCase& end, std::ostream* out) { *out << end.id; }

const EndCase kEnds[] = {
    {"PageDownOnTheLastPage", kLastPage, 1, "key next\nsettle\n"},
    // Three steps smaller, the first page holds what page 2 showed.
    {"PageUpOnTheFirstPage", "key next\nsettle\n", 3, "key prior\nsettle\n"},
};

}  // namespace

using PlaceAtBookEnds = ProgramTestWithParam<EndCase>;

TEST_P(PlaceAtBookEnds, ThePageReadComesBackAfterAKeyThatMovedNothing) {
  const EndCase& end = GetParam();
  WriteCorvBook(kBook, HarbourBook());
  SetProgressBar(true);
  std::string input = "settle\n" + end.toPage + ShotLine("read.png");
  for (int k = 0; k < end.smallerSteps; ++k) input += kSmallerText;
  input += ShotLine("smaller.png") + end.key + ShotLine("smaller-key.png");
  for (int k = 0; k < end.smallerSteps; ++k) input += kLargerText;
  input += ShotLine("back.png");
  std::string output;
  ASSERT_EQ(RunToEnd({kBook}, input + "quit\n", &output), 0) << output;
  const testpng::Picture read = Shot("read.png");
  ASSERT_EQ(read.width, 240) << output;
  // The key really had nowhere to go at the smaller size.
  EXPECT_EQ(DifferingPixels(Shot("smaller.png"), Shot("smaller-key.png"), kPageTop, kPageBottom), 0)
      << "the page key moved the smaller text's page";
  const testpng::Picture back = Shot("back.png");
  EXPECT_EQ(DifferingPixels(read, back, kPageTop, kPageBottom), 0) << "another page than the page read";
  EXPECT_EQ(PageNumberDifference(read, back), 0) << "another number than the page read's";
}

INSTANTIATE_TEST_SUITE_P(Ends, PlaceAtBookEnds, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.id); });

}  // namespace place_at_book_ends_test
