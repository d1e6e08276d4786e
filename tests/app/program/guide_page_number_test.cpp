// The page number of a page a guide's entry starts, in the reader as a
// whole (headless, read back from the Go to page dialog's title): such a
// page begins at the entry, between two pages of paging from the first
// page, and is numbered as the one of them holding its start, the page a
// Find of a word at the entry shows. Caught: it kept the estimate it was
// laid out with after the walk had learned every page (47 for the entry,
// where a Find of its word showed page 65).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/harbour_book.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace guide_page_number_test {
namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\harbour.corv";
constexpr int kBarTop = kPageBottom - kPositionBarHeight;

// The harbour book with a guide whose start entry is the paragraph holding
// "quokka". Two passes: the position depends on the head, whose number has
// a fixed width.
std::string GuideHarbourBook() {
  const std::string book = HarbourBook();
  const std::string head = "<head><title>Harbour</title></head>";
  std::string markup;
  size_t position = 0;
  for (int pass = 0; pass < 2; ++pass) {
    char filepos[16];
    std::snprintf(filepos, sizeof filepos, "%010zu", position);
    markup = book;
    markup.replace(markup.find(head), head.size(),
                   "<head><title>Harbour</title><guide><reference type=\"start\" title=\"Begin\" filepos=" +
                       std::string(filepos) + " /></guide></head>");
    position = markup.find("<p>Paragraph 150 ");
  }
  return markup;
}

// The word typed in the find bar, found, and the bar's "Close" once docked.
const std::string kFindQuokka = findbartaps::kOpenFindBar + "key q\nkey u\nkey o\nkey k\nsettle\n" +
                                findbartaps::kFindWithPanel + "settle\ntap 215 215\nsettle\n";
// The page number at the bar's right end opens the Go to page dialog.
const std::string kPageNumber = "tap 230 " + std::to_string(kBarTop + 6) + "\nsettle\n";

}  // namespace

using GuidePageNumber = ProgramTest;

// The book opens at its guide's start; the walk then learns every page
// while the reader idles; the dialog's title reads the entry page's number,
// then the number of the page a Find shows for the entry's word.
TEST_F(GuidePageNumber, TheEntrysPageIsNumberedAsTheWalkPageHoldingItsStart) {
  WriteCorvBook(kBook, GuideHarbourBook());
  SetProgressBar(true);
  ASSERT_TRUE(Runs({kBook}, "settle\nwait 3000\nsettle\n" + kPageNumber + "state " + WorkPath("entry.txt") +
                                "\nkey escape\nsettle\n" + kFindQuokka + kPageNumber + "state " +
                                WorkPath("found.txt") + "\nquit\n"));
  const std::string entry = ReadWorkFile("entry.txt");
  const std::string found = ReadWorkFile("found.txt");
  const int walk = NumberAfter(found, "Go to page ");
  ASSERT_GT(walk, 40) << found;
  EXPECT_EQ(NumberAfter(entry, "Go to page "), walk) << entry;
}

}  // namespace guide_page_number_test
