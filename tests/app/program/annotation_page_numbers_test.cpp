// The page number the Annotations page lists beside a bookmark, in the
// reader as a whole (headless, read back from state dumps): it is the
// number paging shows for the bookmark's page, learned as the other roads
// to a page learn it. Caught: the list gave the estimate, "(52)" for the
// bookmark on walk page 67 of a 104-page book.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/harbour_book.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace annotation_page_numbers_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\harbour.corv";
constexpr int kBarTop = kPageBottom - kPositionBarHeight;

// The reading bar's Menu key, "Find...", the word typed, the find bar's
// button while the input panel is up, and its "Close" once docked.
const std::string kFindQuokka =
    "tap 75 307\nsettle\ntap 50 205\nsettle\nkey q\nkey u\nkey o\nkey k\nsettle\ntap 175 193\nsettle\ntap 215 215\n"
    "settle\n";
// The Menu's "Add bookmark"; its "Annotations".
const std::string kAddBookmark = "tap 75 307\nsettle\ntap 45 187\nsettle\n";
const std::string kOpenAnnotations = "tap 75 307\nsettle\ntap 45 144\nsettle\n";
// The page number at the bar's right end opens the Go to page dialog.
const std::string kPageNumber = "tap 230 " + std::to_string(kBarTop + 6) + "\nsettle\n";
const std::string kTapBarStart = "tap 4 " + std::to_string(kBarTop + 6) + "\nsettle\n";

}  // namespace

using AnnotationPageNumbers = ProgramTest;

// The bookmark is made on the page a Find shows, whose number the Go to
// page dialog reads; the next start reopens near the first page and lists
// the annotations at once.
TEST_F(AnnotationPageNumbers, ABookmarkIsListedUnderTheNumberPagingShowsForItsPage) {
  WriteCorvBook(kBook, HarbourBook());
  SetProgressBar(true);
  ASSERT_TRUE(Runs({kBook}, "settle\n" + kFindQuokka + kAddBookmark + kPageNumber + "state " + WorkPath("dialog.txt") + "\n" +
                                "key escape\nsettle\n" + kTapBarStart + "quit\n"));
  ASSERT_TRUE(Runs({kBook}, "settle\n" + kOpenAnnotations + ShotLine("list.png") + "state " + WorkPath("list.txt") + "\nquit\n"));
  const std::string dialog = ReadWorkFile("dialog.txt");
  const std::string list = ReadWorkFile("list.txt");
  const int shown = NumberAfter(dialog, "Go to page ");
  ASSERT_GT(shown, 40) << dialog;
  const size_t row = list.find("row ");
  ASSERT_NE(row, std::string::npos) << "no annotation listed\n" << list;
  EXPECT_EQ(NumberAfter(list.substr(row), " ("), shown) << list.substr(row, 200);
}

}  // namespace annotation_page_numbers_test
