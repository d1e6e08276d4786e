// The reading history in the real program, walked by the Back key:
//   - after ten links, each to the next section's page, Back shows the
//     pages the links left, newest first, as far as the history holds
//     them (eight places: the oldest leave as new ones come), and the next
//     Back, with nothing left, shows the library; the left soft key reads
//     "Back" while there is a page to go back to and "Library" after;
//   - links to the page shown: the first records the page as the book
//     opened it, and the others nothing (the same page under the link's
//     own address is the same place: it is never recorded twice);
//   - a link into another book and a page turned there: Back reopens the
//     first book on the page the link left, then walks on to its first
//     page.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace history_nav_program_test {
namespace {

using namespace programtest;

constexpr int kSections = 12;

std::string Position(size_t at) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%010zu", at);
  return buffer;
}

// Sections that each start a page (a heading breaks the page before it),
// each with three links on its first lines: to the next section, to its own
// heading, and to \eBooks\other.corv; then as many lines as its number, so
// that no two pages look alike. Two passes: the positions have a fixed
// width.
std::string HopsBook() {
  std::vector<size_t> starts(kSections + 1, 0);
  std::string markup;
  for (int pass = 0; pass < 2; ++pass) {
    markup = "<html><head><title>Hops</title></head><body>";
    for (int k = 1; k <= kSections; ++k) {
      starts[k] = markup.size() + 4;  // the heading's text, past the break before it
      markup += "<h1>Section " + std::to_string(k) + "</h1>";
      markup += "<p><a href=\"##-pos" + Position(starts[k < kSections ? k + 1 : 1]) + "\">On to the next</a></p>";
      markup += "<p><a href=\"##-pos" + Position(starts[k]) + "\">This page again</a></p>";
      markup += "<p><a href=\"other.corv\">The other book</a></p>";
      for (int i = 0; i < k; ++i) markup += "<p>Line " + std::to_string(i) + " of section " + std::to_string(k) + ".</p>";
    }
    markup += "</body></html>";
  }
  return markup;
}

// The links' lines on a section's page.
const std::string kNextLink = "tap 60 73\nsettle\n";
const std::string kSameLink = "tap 60 96\nsettle\n";
const std::string kOtherBookLink = "tap 60 118\nsettle\n";
const std::string kBack = "key back\nsettle\n";

void WriteBooks() {
  WriteCorvBook("\\eBooks\\hops.corv", HopsBook(), "Hops");
  WriteCorvBook("\\eBooks\\other.corv", ProseHtml("Other", 40), "Other");
}

std::string Name(const std::string& stem, int n) { return stem + std::to_string(n); }
std::string StateLine(const std::string& name) { return "state " + WorkPath(name + ".txt") + "\n"; }
std::string Shown(const std::string& name) { return ShotLine(name + ".png") + StateLine(name); }
std::vector<std::string> LeftKeys(const std::string& name) { return ShownLeftKeys(ReadWorkFile(name + ".txt")); }
std::string MainWindow(const std::string& name) {
  return WindowLine(ReadWorkFile(name + ".txt"), "class", "Corvelline Reader");
}

using Keys = std::vector<std::string>;
using HistoryNavProgram = ProgramTest;

TEST_F(HistoryNavProgram, BackWalksThePagesTheLinksLeftAsFarAsTheHistoryHoldsThemThenShowsTheLibrary) {
  WriteBooks();
  constexpr int kHops = 10;
  std::string input = "settle\n" + ShotLine("page1.png");
  for (int k = 2; k <= kHops + 1; ++k) input += kNextLink + ShotLine(Name("page", k) + ".png");
  for (int b = 1; b <= 8; ++b) input += kBack + Shown(Name("back", b));
  ASSERT_TRUE(Runs({"\\eBooks\\hops.corv"}, input + "quit\n"));

  for (int k = 2; k <= kHops + 1; ++k)
    ASSERT_GT(ShotPageDifference(Name("page", k - 1), Name("page", k)), 0) << "link " << k - 1 << " was not followed";
  // Back from page 11 shows 10, 9, ... 4: the history holds eight places,
  // the page shown being recorded by the first Back.
  for (int b = 1; b <= 7; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(ShotPageDifference(Name("page", kHops + 1 - b), Name("back", b)), 0) << "not the page the link left";
    EXPECT_EQ(LeftKeys(Name("back", b)), Keys{b < 7 ? "Back" : "Library"});
  }
  EXPECT_NE(MainWindow("back7").find("title=\"Hops - "), std::string::npos) << MainWindow("back7");
  // Nothing is left: the library shows, its left key reading "Read".
  EXPECT_EQ(LeftKeys("back8"), Keys{"Read"});
  EXPECT_GT(ShotPageDifference("page4", "back8"), 0);
}

TEST_F(HistoryNavProgram, ALinkToThePageShownIsRecordedOnceAndBackLeavesAnotherBookForThePageLeft) {
  WriteBooks();
  const std::string input = "settle\n" + Shown("first") + kSameLink + Shown("same1") + kSameLink + kSameLink +
                            Shown("same3") + kNextLink + kNextLink + Shown("left") + kOtherBookLink + Shown("other") +
                            "key next\nsettle\n" + Shown("turned") + kBack + Shown("back1") + kBack + Shown("back2") +
                            kBack + Shown("back3") + kBack + Shown("back4") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\hops.corv"}, input));

  // The first link to the page shown records the page as the book opened
  // it; the next ones, under the link's own address, record nothing.
  EXPECT_EQ(ShotPageDifference("first", "same3"), 0);
  EXPECT_EQ(LeftKeys("first"), Keys{"Library"});
  EXPECT_EQ(LeftKeys("same1"), Keys{"Back"});
  EXPECT_NE(MainWindow("turned").find("title=\"Other - "), std::string::npos) << MainWindow("turned");
  ASSERT_GT(ShotPageDifference("other", "turned"), 0) << "the other book's page did not turn";
  EXPECT_EQ(ShotPageDifference("left", "back1"), 0) << "Back does not show the page the link left";
  EXPECT_NE(MainWindow("back1").find("title=\"Hops - "), std::string::npos) << MainWindow("back1");
  // The two links before it: section 2, then section 1, once.
  EXPECT_GT(ShotPageDifference("left", "back2"), 0);
  EXPECT_GT(ShotPageDifference("first", "back2"), 0);
  EXPECT_EQ(ShotPageDifference("first", "back3"), 0);
  EXPECT_EQ(LeftKeys("back3"), Keys{"Library"}) << "a link to the page shown was recorded more than once";
  // Nothing is left: the library shows.
  EXPECT_EQ(LeftKeys("back4"), Keys{"Read"});
}

}  // namespace
}  // namespace history_nav_program_test
