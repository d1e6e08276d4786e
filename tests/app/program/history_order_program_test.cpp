// The look-up history's order and length on the real program: entries
// opened from a dictionary's index widget are saved newest last in
// \eBooks\database\corvelline_history.ebase; an entry opened again moves
// there instead of being listed twice, and a history that holds a hundred
// rows or more keeps the newest hundred once an entry is added. The search
// history's page lists them newest first.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/program/form_echo_book.h"
#include "tests/app/program/history_file.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace history_order_program_test {

namespace {

using namespace programtest;
using namespace historyfile;

constexpr char kDictionary[] = "\\eBooks\\dict.corv";
// The book's search link and its first entry once "ba" is typed (240x320,
// built-in font).
constexpr char kTapSearchLink[] = "tap 60 64\n";
constexpr char kTapFirstEntry[] = "tap 30 53\n";

// `count` rows of entries of another book, oldest first, numbered from
// `first`.
std::vector<Row> OtherRows(uint32_t first, uint32_t count) {
  std::vector<Row> rows;
  for (uint32_t i = first; i < first + count; ++i) rows.emplace_back(i, 7, u"\\eBooks\\other.corv");
  return rows;
}

}  // namespace

using HistoryOrderProgram = ProgramTest;

TEST_F(HistoryOrderProgram, AnOpenedEntryIsSavedNewestAndTheHistoryKeepsAHundred) {
  ASSERT_TRUE(MakeSmallDictionary(WorkPath("dict.corv"))) << "bookmake failed";
  const auto plus = [](std::vector<Row> rows, const Row& row) {
    rows.push_back(row);
    return rows;
  };
  // The row of the dictionary's entry "ba" (its words share the first
  // record of its index table 3). Each case opens a copy of its own: the
  // reader reopens a book where it was left, on the entry's page.
  const Row looked = {0, 3, u"\\eBooks\\dict.corv"};
  const struct {
    const char* name;
    std::vector<Row> before;  // none: no history file
    std::vector<Row> after;
  } cases[] = {
      {"a first look-up", {}, {looked}},
      {"opened again: moved, not repeated", plus(plus(OtherRows(5, 1), looked), OtherRows(6, 1)[0]),
       plus(plus(OtherRows(5, 1), OtherRows(6, 1)[0]), looked)},
      {"a hundred rows: the oldest goes", OtherRows(0, 100), plus(OtherRows(1, 99), looked)},
      {"a hundred and fifty: the newest ninety-nine stay", OtherRows(0, 150), plus(OtherRows(51, 99), looked)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(HostPath("\\eBooks\\database\\corvelline_history.ebase").c_str());
    std::remove(HostPath(kDictionary).c_str());
    std::remove(HostPath("\\eBooks\\dict.qvr").c_str());
    ASSERT_TRUE(CopyIntoRoot(WorkPath("dict.corv"), kDictionary));
    if (!c.before.empty()) { ASSERT_TRUE(WriteHistory(c.before)); }
    ASSERT_TRUE(Runs({kDictionary}, std::string("settle\n") + kTapSearchLink + "settle\nkey b\nkey a\nsettle\n" +
                                        kTapFirstEntry + "settle\nquit\n"));
    std::vector<Row> rows;
    ASSERT_TRUE(ReadHistory(&rows));
    EXPECT_EQ(rows.size(), c.after.size());
    EXPECT_TRUE(rows == c.after);
  }
}

// The search history's page lists the rows newest first; a row whose book
// or table is gone reads "?" and a tap on it opens nothing, while a tap on
// a row of a book that is there opens its entry.
TEST_F(HistoryOrderProgram, ThePageListsNewestFirstAndARowWithoutItsBookOpensNothing) {
  ASSERT_TRUE(MakeSmallDictionary(HostPath(kDictionary))) << "bookmake failed";
  WriteHostFile("\\My Documents\\links.html",
                "<html><head><title>Links</title></head><body><p><a href=\"#\" "
                "onclick=\"window.display_search_history(); return false;\">History</a></p></body></html>");
  // Oldest first: the dictionary's entry, one of a book that is gone, one
  // of a table the dictionary lacks.
  ASSERT_TRUE(WriteHistory({{0, 3, u"\\eBooks\\dict.corv"}, {0, 3, u"\\eBooks\\gone.corv"},
                            {0, 9, u"\\eBooks\\dict.corv"}}));
  // The history link, then the page's three rows (240x320, built-in font).
  std::string input = "settle\ntap 30 38\nsettle\nstate " + WorkPath("page.txt") + "\n";
  const char* const rows[] = {"tap 60 55\n", "tap 60 72\n", "tap 60 89\n"};
  for (int i = 0; i < 3; ++i) input += std::string(rows[i]) + "settle\nstate " + WorkPath("row" + std::to_string(i) + ".txt") + "\n";
  ASSERT_TRUE(Runs({"\\My Documents\\links.html"}, input + "quit\n"));
  const auto title = [](const std::string& file) { return formecho::MainTitle(ReadWorkFile(file)); };
  EXPECT_EQ(title("page.txt"), "Search history - Corvelline Reader");
  EXPECT_EQ(title("row0.txt"), "Search history - Corvelline Reader") << "the row of the missing table opened";
  EXPECT_EQ(title("row1.txt"), "Search history - Corvelline Reader") << "the row of the missing book opened";
  EXPECT_EQ(title("row2.txt"), "Dictionary - Corvelline Reader") << "the dictionary's row did not open";
}

}  // namespace history_order_program_test
