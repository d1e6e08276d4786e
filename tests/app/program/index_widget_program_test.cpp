// The index widget in the reader's program, headless: a bookmake
// --dictionary book whose first page links to its index and calls
// index_search; typing into the widget's edit field, a wildcard confirmed
// into a look-up list, an entry opened in the book's text, and the look-up
// history file that the opening leaves behind, read with ebase.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "index/books/book_index_services.h"
#include "index/books/index_requests.h"
#include "platform/files/files.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/shell_command.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace index_widget_program_test {

namespace {

using namespace programtest;

constexpr char16_t kBookPath[] = u"\\eBooks\\dict.corv";
constexpr char kHistoryPath[] = "\\eBooks\\database\\corvelline_history.ebase";

const char kWords[] =
    "ba\tthe call of a sheep\n"
    "bad\tnot good\n"
    "badge\ta small sign worn on a coat\n"
    "bag\ta soft container\n"
    "bat\ta flying animal\n"
    "it\tthe thing spoken of\n"
    "it's\tit is\n"
    "item\tone thing of a list\n";

std::string Markup(const std::string& table) {
  return "<html><body><p><a href=\"$qvrindex&amp;" + table + "\">Index</a></p>"
         "<p><a href=\"x\" onclick=\"index_search('words','','','','',24)\">Search the words</a></p>"
         "<p>A small dictionary.</p></body></html>";
}

bool MakeBook(const std::string& table) {
  const std::string source = WorkPath("dict.html");
  const std::string words = WorkPath("words.txt");
  std::ofstream(source) << Markup(table);
  std::ofstream(words) << kWords;
  const std::string command = std::string(TESSALYN_BOOKMAKE) + " --title Dictionary --dictionary '" + words + "' '" +
                              source + "' '" + HostPath("\\eBooks\\dict.corv") + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The number of the book's "words" index, as its links name it.
int32_t WordsTable() {
  InstallBookIndexServices();
  testbuild::OpenedBook book = testbuild::OpenBookFile(kBookPath);
  int32_t table = -1;
  if (!book.doc || !FindIndexTableNumber(book.doc.get(), SharedWideString(u"words"), &table)) return -1;
  return table;
}

// What ebase prints of the history file.
std::string DumpHistory() {
  std::string out;
  RunCommand(std::string(TESSALYN_EBASE) + " '" + HostPath(kHistoryPath) + "'", &out);
  return out;
}

class IndexWidgetProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    SetProgressBar(false);
    // The book names its own index: made once to learn the number, then
    // again with it (the same length, so the same records).
    ASSERT_TRUE(MakeBook("999"));
    table = WordsTable();
    ASSERT_GE(table, 0);
    ASSERT_LT(table, 999);
    const std::string number = std::to_string(table);
    ASSERT_TRUE(MakeBook(std::string(3 - number.size(), '0') + number));
    ASSERT_EQ(WordsTable(), table);
  }
  int32_t table = -1;
};

// The input line that shoots the screen into the test's work folder.

// Link lines of the first page (240x320, built-in font, no position bar).
constexpr char kTapIndexLink[] = "tap 40 42\n";
constexpr char kTapSearchLink[] = "tap 60 64\n";

TEST_F(IndexWidgetProgram, TypingConfirmingAWildcardAndOpeningAnEntry) {
  const std::string input = std::string("settle\n") + kTapSearchLink + ShotLine("empty.png") +
                            "key b\nkey a\n" + ShotLine("ba.png") +
                            "key 0x6a\nkey return\n" + ShotLine("like.png") +
                            "key down\nkey down\nkey down\nkey down\nkey return\n" + ShotLine("bag.png") +
                            "quit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\dict.corv"}, input, &output), 0) << output;
  EXPECT_EQ(output.find("ERROR"), std::string::npos) << output;
  ExpectGolden("empty.png", "index_empty_240x320.png");
  ExpectGolden("ba.png", "index_ba_240x320.png");
  ExpectGolden("like.png", "index_like_240x320.png");
  ExpectGolden("bag.png", "index_bag_240x320.png");

  // One row: the entry of "bag" (number 3), its table and the book.
  const std::string row = " | " + std::to_string(table) + " | \\eBooks\\dict.corv";
  const std::string bag = "row | 3" + row;
  const std::string ba = "row | 0" + row;
  std::string dump = DumpHistory();
  EXPECT_NE(dump.find("table corvelline_history"), std::string::npos) << dump;
  EXPECT_NE(dump.find(bag), std::string::npos) << dump;
  EXPECT_EQ(dump.find("row |"), dump.rfind("row |")) << "one row\n" << dump;

  // Again, from page 1 (the side file gone): the index link, "ba" typed
  // and opened at once.
  ASSERT_TRUE(DeleteFileW(u"\\eBooks\\dict.qvr"));
  const std::string again = std::string("settle\n") + kTapIndexLink + "settle\nkey b\nkey a\nsettle\n" +
                            "key return\n" + ShotLine("ba-opened.png") + "quit\n";
  output.clear();
  ASSERT_EQ(RunToEnd({"\\eBooks\\dict.corv"}, again, &output), 0) << output;
  dump = DumpHistory();
  const size_t bagAt = dump.find(bag);
  const size_t baAt = dump.find(ba);
  ASSERT_NE(bagAt, std::string::npos) << dump;
  ASSERT_NE(baAt, std::string::npos) << dump;
  EXPECT_LT(bagAt, baAt) << "the file holds bag, then ba\n" << dump;
}

}  // namespace

}  // namespace index_widget_program_test
