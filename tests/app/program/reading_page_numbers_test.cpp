// Page numbers in the whole program after the text size changed on a page
// in the middle of a book: the page before the page kept is one less than
// the number the page kept shows. Caught: the page before was counted from
// the first page in the new size (page 18 of a table had page 25 before it).
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/side_file_marks.h"
#include "tests/support/book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reading_page_numbers_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\harbour.corv";

// The reading bar's Menu key, its "Text size" item and that item's
// "Increase".
const std::string kLargerText = "tap 75 307\nsettle\ntap 60 267\nsettle\ntap 150 268\nsettle\n";

// The page number saved in the book's side file when the reader closed it;
// -1 without one.
int64_t SavedPageNumber() {
  uint32_t number = 0, position = 0;
  return SavedPlaceWords(testbuild::Utf8ToUtf16(kBook), &number, &position) ? static_cast<int32_t>(number) : -1;
}

// Prose, then a table of rows whose cells wrap, reached by the first line's
// link (a file position), then prose again.
std::string TableBook() {
  const std::string prose =
      "<p>The boats come in at dusk, and the nets are laid out on the quay to dry while the gulls wait.</p>";
  std::string html = "<html><body><p><a filepos=0000000000>To the table</a></p>";
  for (int i = 0; i < 30; ++i) html += prose;
  const size_t table = html.size();
  html += "<table border=1>";
  for (int r = 0; r < 40; ++r)
    html += "<tr><td>R" + std::to_string(r) + "</td><td>the keeper of the lamp walked the stone</td><td>" +
            std::to_string(r * r) + "</td></tr>";
  html += "</table>";
  for (int i = 0; i < 30; ++i) html += prose;
  std::string digits = std::to_string(table);
  digits.insert(0, 10 - digits.size(), '0');
  html.replace(html.find("0000000000"), 10, digits);
  return html + "</body></html>";
}

}  // namespace

using ReadingPageNumbers = ProgramTest;

TEST_F(ReadingPageNumbers, AfterALargerTextThePageBeforeIsOneLess) {
  WriteCorvBook(kBook, TableBook());
  // A page inside the table, reached by the link and a page down.
  ASSERT_TRUE(Runs({kBook}, "settle\ntap 40 40\nsettle\nkey next\nsettle\nquit\n"));
  const int64_t shown = SavedPageNumber();
  ASSERT_GT(shown, 3);
  // Reopened there, in a larger text: the page kept takes the number of
  // the new layout's walk once it is learned (in idle time).
  ASSERT_TRUE(Runs({kBook}, "settle\n" + kLargerText + kLargerText + "wait 500\nsettle\nquit\n"));
  const int64_t kept = SavedPageNumber();
  ASSERT_GT(kept, 1);
  // And a page back from it is one less.
  ASSERT_TRUE(Runs({kBook}, "settle\nkey prior\nsettle\nquit\n"));
  EXPECT_EQ(SavedPageNumber(), kept - 1) << "the page before page " << kept;
}

}  // namespace reading_page_numbers_test
