// A look-up list over another book's table, in the reader's program,
// headless: a book's link shows a query widget whose query names the index
// of a dictionary beside it ("select * from 'dict.corv$tableid=N'"); the
// entry chosen in the list opens in the dictionary at the entry's text, not
// at that number in the book that showed the list, and the look-up history
// records the dictionary (read back with ebase).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "index/books/book_index_services.h"
#include "index/books/index_requests.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/shell_command.h"

namespace {

using namespace programtest;

constexpr char kHistoryPath[] = "\\eBooks\\database\\corvelline_history.ebase";
// The link on the first line of the book's first page (240x320, built-in
// font, no position bar).
constexpr char kTapListLink[] = "tap 30 36\n";

bool Bookmake(const std::string& options, const std::string& html, const std::string& name) {
  const std::string source = WorkPath(name + ".html");
  std::ofstream(source) << html;
  const std::string command = std::string(TESSALYN_BOOKMAKE) + " " + options + " '" + source + "' '" +
                              HostPath("\\eBooks\\" + name + ".corv") + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A dictionary whose entries' texts stand far into the book, so that an
// entry's position in the other book is past that book's short text.
bool MakeDictionary() {
  const std::string words = WorkPath("words.txt");
  std::ofstream(words) << "ba\tthe call of a sheep\nbad\tnot good\nbadge\ta small sign worn on a coat\n"
                          "bag\ta soft container\nbat\ta flying animal\n";
  std::string html = "<html><body><h3>Dictionary</h3>";
  for (int i = 0; i < 40; ++i) html += "<p>Front matter line " + std::to_string(i) + ".</p>";
  html += "</body></html>";
  return Bookmake("--title Dictionary --dictionary '" + words + "'", html, "dict");
}

// The number of the dictionary's "words" index.
int32_t WordsTable() {
  InstallBookIndexServices();
  testbuild::OpenedBook book = testbuild::OpenBookFile(u"\\eBooks\\dict.corv");
  int32_t table = -1;
  if (!book.doc || !FindIndexTableNumber(book.doc.get(), SharedWideString(u"words"), &table)) return -1;
  return table;
}

bool MakeReader(int32_t table) {
  // The query, URL-escaped as a location's fragment holds it.
  const std::string query = "select%20*%20from%20'dict.corv%24tableid%3D" + std::to_string(table) + "'";
  return Bookmake("--title Reader",
                  "<html><body><p><a href=\"$qvrsql&amp;0&amp;0&amp;" + query + "\">Words</a></p>"
                  "<p>A short book that lists the words of the dictionary beside it.</p></body></html>",
                  "reader");
}

std::string DumpHistory() {
  std::string out;
  RunCommand(std::string(TESSALYN_EBASE) + " '" + HostPath(kHistoryPath) + "'", &out);
  return out;
}

using IndexOtherBook = ProgramTest;

TEST_F(IndexOtherBook, AnEntryOpensInTheTablesBookAndTheHistoryNamesIt) {
  SetProgressBar(false);
  ASSERT_TRUE(MakeDictionary());
  const int32_t table = WordsTable();
  ASSERT_GE(table, 0);
  ASSERT_TRUE(MakeReader(table));

  std::string output;
  // The list's rows are the dictionary's words; four steps down stand on
  // "bag" (entry 3), which Enter opens.
  ASSERT_EQ(RunToEnd({"\\eBooks\\reader.corv"},
                     std::string("settle\n") + ShotLine("reader.png") + kTapListLink + "settle\n" +
                         ShotLine("list.png") + "key down\nkey down\nkey down\nkey down\nkey return\nsettle\n" +
                         ShotLine("opened.png") + "quit\n",
                     &output),
            0)
      << output;
  ASSERT_GT(DifferingPixels(Shot("reader.png"), Shot("list.png"), kPageTop, kPageBottom), 200) << "no list";
  ASSERT_EQ(RunToEnd({"\\eBooks\\dict.corv"}, ShotLine("dict.png") + "quit\n", &output), 0) << output;
  // The title bar names the dictionary, and the page is not the reader's.
  const testpng::Picture opened = Shot("opened.png");
  EXPECT_EQ(DifferingPixels(opened, Shot("dict.png"), 0, kPageTop), 0) << "the dictionary was not opened";
  EXPECT_GT(DifferingPixels(opened, Shot("reader.png"), 0, kPageTop), 0);
  ExpectGolden("opened.png", "index_other_book_opened_240x320.png");

  const std::string dump = DumpHistory();
  EXPECT_NE(dump.find("row | 3 | " + std::to_string(table) + " | \\eBooks\\dict.corv"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("reader.corv"), std::string::npos) << dump;
}

}  // namespace
