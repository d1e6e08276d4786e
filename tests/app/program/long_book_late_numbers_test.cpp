// A jump far beyond the pages the reader learns while one waits, in the
// reader as a whole (headless, driven by its input file, read back from
// its screenshots): a generated text of 2.2 MB as a Palm Doc, about 8,000
// pages on the 240x320 screen. A tap on the position bar four fifths of
// the way in shows a page with an estimated number at once; once the
// reader has idled long enough for its walk from the first page to get
// there, the page shown and the 30 pages paged back from it are the walk's
// pages with their numbers: those that the same tap shows, and paging back
// from it, once the walk was learned that far. Caught: the page kept its
// estimate for good (page 4932 where the walk numbers it 6616), and paging
// back showed 4931, 4930, ... on pages the walk never shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/app/program/long_book_walk.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace long_book_late_numbers_test {

namespace {

using namespace programtest;
using namespace longbook;

constexpr char kBook[] = "\\eBooks\\harbour.pdb";
constexpr int kPagesBack = 30;
// Long enough for the idle walk to get past the page tapped to (about 12 s
// in the sanitizer build), with room to spare on a loaded machine.
const std::string kIdle = "wait 25000\nsettle\n";
// The position bar's track four fifths of the way along, left of the page
// number (which opens the Go to page dialog).
const std::string kTapFarIn = "tap 140 " + std::to_string(kPageBottom - kPositionBarHeight / 2) + "\nsettle\n";

// The shot `prefix`0, then kPagesBack pages back with a shot after each.
std::string PagesBack(const std::string& prefix) {
  std::string input = ShotLine(prefix + "0.png");
  for (int k = 1; k <= kPagesBack; ++k) input += "key prior\n" + ShotLine(prefix + std::to_string(k) + ".png");
  return input;
}

std::vector<uint64_t> Hashes(const std::string& prefix) {
  std::vector<uint64_t> hashes;
  for (int k = 0; k <= kPagesBack; ++k) hashes.push_back(PageHash(prefix + std::to_string(k) + ".png"));
  return hashes;
}

}  // namespace

using LongBookLateNumbers = ProgramTest;

TEST_F(LongBookLateNumbers, AJumpedToPageTakesItsWalkNumberOnceTheIdleWalkReachesIt) {
  ASSERT_TRUE(WritePalmDoc(kBook, "Harbour", HarbourParagraphs(2200 * 1024)));
  SetProgressBar(true);
  std::string output;
  std::string input = "settle\n" + kTapFarIn + ShotLine("jump.png");
  input += kIdle + PagesBack("l");
  // The same tap again, now that the walk was learned past the page: the
  // walk's page at once, and the walk's pages paging back.
  input += kTapFarIn + PagesBack("w");
  ASSERT_EQ(RunToEnd({kBook}, input + "quit\n", &output), 0) << output;
  const std::vector<uint64_t> walked = Hashes("w");
  const std::vector<uint64_t> late = Hashes("l");
  const uint64_t jump = PageHash("jump.png");
  for (int k = 0; k <= kPagesBack; ++k) ASSERT_NE(walked[k], 0u) << "no shot w" << k << "\n" << output;
  for (int k = 1; k <= kPagesBack; ++k) ASSERT_NE(walked[k], walked[k - 1]) << "paging back stopped at w" << k;
  // The page the tap showed at once was no page of the walk (an estimated
  // number), or the test would show nothing.
  ASSERT_NE(jump, walked[0]) << "the tap reached a page the reader learned while one waited";
  for (int k = 0; k <= kPagesBack; ++k) EXPECT_EQ(late[k], walked[k]) << "page " << k << " back from the tapped one";
}

}  // namespace long_book_late_numbers_test
