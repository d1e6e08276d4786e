// The search history's page in the real program, over a history of three
// look-ups in a dictionary whose entries (ba, bad, bag) each fill pages of
// their own: the title reads "Search history", the rows stand newest first,
// and a tap on a row opens that row's entry, on the page a look-up of the
// same word through the index shows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program/history_file.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace element2_search_history_program_test {
namespace {

using namespace programtest;
using namespace historyfile;

// The dictionary's search link, its first entry once a word is typed, the
// history link of a page, and the history's rows (240x320, built-in font).
constexpr char kTapSearchLink[] = "tap 60 64\n";
constexpr char kTapFirstEntry[] = "tap 30 53\n";
constexpr char kTapHistoryLink[] = "tap 30 38\n";
// The left soft key, Back (the index widget takes the Back key as a
// deletion of its text).
constexpr char kBackSoftKey[] = "tap 20 307\nsettle\n";
std::string TapRow(int row) { return "tap 60 " + std::to_string(56 + 17 * row) + "\nsettle\n"; }
// The page's text but its last line (a look-up through the index shows no
// reading-position bar, so its page holds a line more).
constexpr int kTextBottom = kPageBottom - kPositionBarHeight - 20;

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

std::string MainTitle(const std::string& state) {
  const std::string line = WindowLine(state, "class", "Corvelline Reader");
  const size_t at = line.find("title=\"");
  return at == std::string::npos ? "" : line.substr(at + 7, line.find('"', at + 7) - at - 7);
}

std::string Sense(const std::string& text) {
  std::string out;
  for (int i = 0; i < 40; ++i) out += text + " ";
  return out;
}

TEST(Element2SearchHistory, RowsNewestFirstUnderItsCaptionAndATapOpensTheRowsEntry) {
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  ASSERT_TRUE(MakeDictionary(HostPath("\\eBooks\\dict.corv"),
                             "<html><body><p><a href=\"$qvrindex&amp;words\">Index</a></p>"
                             "<p><a href=\"x\" onclick=\"index_search('words','','','','',24)\">Search the words</a>"
                             "</p><p>A dictionary of long entries.</p></body></html>",
                             "ba\t" + Sense("the call of a sheep") + "\nbad\t" + Sense("not good") + "\nbag\t" +
                                 Sense("a soft container") + "\n"))
      << "bookmake failed";
  WriteHostFile("\\My Documents\\links.html",
                "<html><head><title>Links</title></head><body><p><a href=\"#\" "
                "onclick=\"window.display_search_history(); return false;\">History</a></p></body></html>");
  // "bag" looked up the way a person does it: its page, and the history's
  // numbers for the book's entries (ba, bad, bag in key order).
  ASSERT_TRUE(Runs({"\\eBooks\\dict.corv"}, std::string("settle\n") + kTapSearchLink +
                                                 "settle\nkey b\nkey a\nkey g\nsettle\n" + kTapFirstEntry +
                                                 ShotLine("bag-looked-up.png") + "quit\n"));
  std::vector<Row> rows;
  ASSERT_TRUE(ReadHistory(&rows));
  ASSERT_EQ(rows.size(), 1u);
  const auto [bag, table, book] = rows[0];
  ASSERT_GE(bag, 2u);
  // Oldest first: bag, ba, bad. Shown newest first: bad, ba, bag.
  ASSERT_TRUE(WriteHistory({{bag, table, book}, {bag - 2, table, book}, {bag - 1, table, book}}));
  ASSERT_TRUE(Runs({"\\My Documents\\links.html"},
                   std::string("settle\n") + kTapHistoryLink + "settle\n" + StateLine("history.txt") +
                       ShotLine("history.png") + TapRow(2) + StateLine("third.txt") + ShotLine("third.png") +
                       "key back\nsettle\n" + ShotLine("back.png") + TapRow(0) + ShotLine("first.png") + "quit\n"));

  EXPECT_EQ(MainTitle(ReadWorkFile("history.txt")), "Search history - Corvelline Reader");
  EXPECT_EQ(MainTitle(ReadWorkFile("third.txt")), "Dictionary - Corvelline Reader");
  EXPECT_EQ(WindowLine(ReadWorkFile("third.txt"), "class", "TessalynMessageBox"), "") << "a box over the entry";
  const testpng::Picture lookedUp = Shot("bag-looked-up.png");
  EXPECT_EQ(DifferingPixels(lookedUp, Shot("third.png"), kPageTop, kTextBottom), 0)
      << "the third row did not open bag, the oldest look-up";
  EXPECT_EQ(DifferingPixels(Shot("history.png"), Shot("back.png")), 0) << "Back did not show the history again";
  EXPECT_GT(DifferingPixels(lookedUp, Shot("first.png"), kPageTop, kTextBottom), 500)
      << "the first row opened bag too";
}

// A look-up is kept in the history's file once the history's page has shown
// it and been left: a reader killed afterwards (a flat battery), before any
// close, still has it, and shows it at its next start.
TEST(Element2SearchHistory, LeavingTheHistoryPageSavesItForAReaderKilledAfterwards) {
  ASSERT_TRUE(PrepareRoot()) << "deviceprep failed";
  ASSERT_TRUE(MakeDictionary(HostPath("\\eBooks\\dict.corv"),
                             "<html><body><p><a href=\"#\" onclick=\"window.display_search_history(); return false;\">"
                             "History</a></p><p><a href=\"x\" onclick=\"index_search('words','','','','',24)\">Search "
                             "the words</a></p><p>A small dictionary.</p></body></html>",
                             "ba\tthe call of a sheep\nbad\tnot good\nbag\ta soft container\n"))
      << "bookmake failed";
  Program reader({"\\eBooks\\dict.corv"},
                 std::string("settle\n") + kTapSearchLink + "settle\nkey b\nkey a\nkey g\nsettle\n" + kTapFirstEntry +
                     ShotLine("entry.png") + kBackSoftKey + kBackSoftKey + ShotLine("back.png") + kTapHistoryLink +
                     "settle\n" + ShotLine("history.png") + "key back\nsettle\n" + ShotLine("left.png") +
                     StateLine("done.txt") + "wait 60000\nquit\n");
  ASSERT_TRUE(reader.started());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The state dump comes after the last shot, so that shot is whole.
  while (!std::filesystem::exists(WorkPath("done.txt")) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(WorkPath("done.txt"))) << reader.Output();
  reader.Kill();
  EXPECT_GT(DifferingPixels(Shot("history.png"), Shot("left.png"), kPageTop, kPageBottom), 500) << "Back left nothing";
  std::vector<Row> rows;
  ASSERT_TRUE(ReadHistory(&rows)) << "no history file";
  EXPECT_EQ(rows.size(), 1u);
  ASSERT_TRUE(Runs({"\\eBooks\\dict.corv"}, std::string("settle\n") + kTapHistoryLink + "settle\n" +
                                                   ShotLine("again.png") + "quit\n"));
  EXPECT_EQ(DifferingPixels(Shot("history.png"), Shot("again.png"), kPageTop, kPageBottom), 0)
      << "the next start shows another history";
}

}  // namespace
}  // namespace element2_search_history_program_test
