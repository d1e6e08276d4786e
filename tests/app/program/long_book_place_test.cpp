// The page a reader is on, kept over a change and its undoing, in the reader
// as a whole (headless, driven by its input file, read back from its
// screenshots): a larger text and then a smaller one, or the screen turned
// and turned back, on page 31 of a long book shows page 31 again, the whole
// screen as it was (its number included). Caught: each change kept only the
// start of the page it showed, which at the new size lies a page or so
// before the place read, so going there and back showed page 30, and every
// further round trip crept back another page.
//
// Also: a book reopened on any page shows that page as paging forwards
// showed it. Caught: a page that began inside a word too long for a line
// came back with that word broken elsewhere (the page laid out from the
// saved place was shown instead of the walk's page of that start).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include "tests/app/program/harbour_book.h"
#include "tests/app/program/long_book_walk.h"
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

using LongBookReopen = ProgramTest;

// Three sections of the bash manual as groff writes it in HTML, up to its
// "EXIT STATUS" section, a paragraph of words longer than a line before
// each heading; in the FreeType face, where pages begin inside those
// words. Each run reopens the book on the page the last run left it,
// shoots it and pages on.
TEST_F(LongBookReopen, EveryPageComesBackAsPagingForwardsShowedIt) {
  const std::string manual = longbook::BashManualHtml();
  const size_t exitStatus = manual.find("<h2>EXIT STATUS");
  ASSERT_NE(exitStatus, std::string::npos) << "no bash manual (Debian packages bash, groff)";
  size_t from = exitStatus;
  for (int k = 0; k < 2 && from != std::string::npos; ++k) from = manual.rfind("<h2>", from - 1);
  ASSERT_NE(from, std::string::npos);
  const std::string longWords =
      "<p>SupercalifragilisticexpialidociouslyantidisestablishmentarianismSupercalifragilistic"
      "expialidociouslyantidisestablishmentarianism and more words after it.</p>";
  std::string html = "<html><body>";
  const std::string part = manual.substr(from, exitStatus + 3000 - from);
  for (size_t at = 0; at < part.size();) {
    const size_t heading = part.find("<h2>", at + 1);
    html += part.substr(at, heading == std::string::npos ? std::string::npos : heading - at);
    if (heading == std::string::npos) break;
    html += longWords;
    at = heading;
  }
  WriteCorvBook(kBook, html + "</body></html>");
  const std::map<std::string, std::string> freetype{{"TESSALYN_FONTS", "freetype"}};
  constexpr int kPresses = 30;  // more than the book's pages
  std::string walk = "settle\n" + ShotLine("f1.png");
  for (int k = 2; k <= kPresses; ++k) walk += "key next\n" + ShotLine("f" + std::to_string(k) + ".png");
  // Back to the first page by the Go to page dialog (the bar's page
  // number opens it; Home moves its track bar to page 1).
  const std::string firstPage =
      "tap 230 " + std::to_string(kPageBottom - kPositionBarHeight / 2) + "\nsettle\nkey 0x24\nkey escape\nsettle\n";
  ASSERT_TRUE(Runs({kBook}, walk + firstPage + "quit\n", freetype));
  int pages = kPresses;
  for (int k = 2; k <= kPresses && pages == kPresses; ++k)
    if (DifferingPixels(Shot("f" + std::to_string(k - 1) + ".png"), Shot("f" + std::to_string(k) + ".png")) == 0)
      pages = k - 1;
  ASSERT_GT(pages, 10);
  ASSERT_LT(pages, kPresses) << "the walk did not reach the book's end";
  int unlike = 0;
  for (int k = 1; k <= pages; ++k) {
    const std::string shot = "o" + std::to_string(k) + ".png";
    ASSERT_TRUE(Runs({kBook}, "wait 0\n" + ShotLine(shot) + "key next\nsettle\nquit\n", freetype));
    if (DifferingPixels(Shot(shot), Shot("f" + std::to_string(k) + ".png"), kPageTop, kPageBottom) == 0) continue;
    ADD_FAILURE() << "reopened on page " << k << ", another page shows";
    ++unlike;
  }
  std::printf("%d pages, %d reopened unlike their forward page\n", pages, unlike);
}

INSTANTIATE_TEST_SUITE_P(Trips, LongBookPlace, ::testing::ValuesIn(kTrips),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.id); });

}  // namespace long_book_place_test
