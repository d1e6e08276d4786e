// Books copied from a Linux desktop whose names differ only in letter case
// ("Book.txt" and "book.txt" in one folder), which the device would take
// for one name: the library lists both, in their place by name, each opens
// itself, and each keeps its own side file, so that a bookmark made in one
// is not found in the other; the list is the same after a restart that
// reads the catalogue's cache.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/host_name_books.h"
#include "tests/app/program/program_fixture.h"

namespace filenames_letter_case_test {
namespace {

using namespace programtest;


// A row whose text, once its case marks of ASCII letters (U+E000 + the
// letter, three bytes of UTF-8) are read as their letters, is `name`.
const LibraryRow* RowShowing(const std::vector<LibraryRow>& rows, const std::string& name) {
  for (const LibraryRow& row : rows) {
    std::string shown;
    for (size_t i = 0; i < row.text.size(); ++i) {
      const auto b = static_cast<unsigned char>(row.text[i]);
      const int code = b == 0xEE && i + 2 < row.text.size()
                           ? 0xE000 | ((row.text[i + 1] & 0x3F) << 6) | (row.text[i + 2] & 0x3F)
                           : 0;
      if (code >= 0xE041 && code < 0xE080) {
        shown += static_cast<char>(code - 0xE000);
        i += 2;
      } else {
        shown += row.text[i];
      }
    }
    if (shown == name) return &row;
  }
  return nullptr;
}

std::string Tap(const LibraryRow& row) { return "tap " + std::to_string(row.x) + " " + std::to_string(row.y) + "\n"; }

using FilenamesLetterCase = ProgramTest;

TEST_F(FilenamesLetterCase, BooksDifferingOnlyInCaseKeepTheirOwnBookmarks) {
  WriteHostFile("\\eBooks\\Book.txt", "The capital book.\n");
  WriteHostFile("\\eBooks\\book.txt", "The small book.\n");
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"},
                   "settle\n" + kLibraryTap + "settle\nstate " + WorkPath("list.txt") + "\nquit\n"));
  const std::vector<LibraryRow> rows = LibraryRows(ReadWorkFile("list.txt"));
  ASSERT_EQ(rows.size(), 3u) << ReadWorkFile("list.txt");
  const LibraryRow* capital = RowShowing(rows, "Book.txt");
  const LibraryRow* small = RowShowing(rows, "book.txt");
  ASSERT_NE(capital, nullptr) << ReadWorkFile("list.txt");
  ASSERT_NE(small, nullptr) << ReadWorkFile("list.txt");
  // Sorted by name as they read: both before "The Ledger of the Salt Lamp".
  EXPECT_EQ(rows[2].text, "The Ledger of the Salt Lamp") << ReadWorkFile("list.txt");

  // A bookmark in the capital one; then the small one, and the capital one
  // again.
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"},
                   "settle\n" + kLibraryTap + "settle\n" + Tap(*capital) + "settle\n" + kReadingMenuTap + "settle\n" +
                       kBookmarkItemTap + "settle\n" + kLibraryTap + "settle\n" + Tap(*small) + "settle\n" +
                       kReadingMenuTap + "settle\nstate " + WorkPath("small.txt") + "\nkey escape\nsettle\n" +
                       kLibraryTap + "settle\n" + Tap(*capital) + "settle\n" + kReadingMenuTap + "settle\nstate " +
                       WorkPath("capital.txt") + "\nkey escape\nsettle\nquit\n"));
  const std::string smallState = ReadWorkFile("small.txt");
  const std::string capitalState = ReadWorkFile("capital.txt");
  EXPECT_NE(MainCaption(smallState).find("ook - Corvelline Reader"), std::string::npos) << MainCaption(smallState);
  EXPECT_NE(MainCaption(smallState), MainCaption(capitalState)) << "the same book opened twice";
  EXPECT_EQ(BookmarkItemText(smallState), "Add bookmark") << "the other book's bookmark is found here";
  EXPECT_EQ(BookmarkItemText(capitalState), "Remove bookmark") << "the bookmark was lost";
  EXPECT_TRUE(std::ifstream(HostPath("\\eBooks") + "/Book.qvr").good()) << "no side file beside Book.txt";

  // Restarted with the catalogue's cache there: the same rows.
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"},
                   "settle\n" + kLibraryTap + "settle\nstate " + WorkPath("again.txt") + "\nquit\n"));
  std::vector<std::string> before, after;
  for (const LibraryRow& r : rows) before.push_back(r.text);
  for (const LibraryRow& r : LibraryRows(ReadWorkFile("again.txt"))) after.push_back(r.text);
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace filenames_letter_case_test
