// The look-up history in the reader's program, headless: a link to the
// history's page ("oeb:database?name=corvelline_history") makes the main
// view load its history, and the close saves it into
// \eBooks\database\corvelline_history.ebase: a fresh history file with its
// table and columns, a history written before kept row for row, and a
// history file that does not load left byte for byte as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/history_file.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace lookup_history_program_test {

namespace {

using namespace programtest;
using namespace historyfile;

// The link on the first line of the book's first page (240x320, built-in
// font, no position bar).
constexpr char kTapHistoryLink[] = "tap 30 36\n";

class LookupHistoryProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    SetProgressBar(false);
    ASSERT_TRUE(MakeHistoryLinkBook()) << "bookmake failed";
  }
  // Opens the book, follows the history link, and quits.
  void RunThroughTheLink() {
    std::string output;
    ASSERT_EQ(RunToEnd({"\\eBooks\\links.corv"}, std::string("settle\n") + kTapHistoryLink + "settle\nquit\n",
                       &output),
              0)
        << output;
    EXPECT_EQ(output.find("ERROR"), std::string::npos) << output;
  }
};

TEST_F(LookupHistoryProgram, TheFirstVisitMakesAndSavesAnEmptyHistory) {
  ASSERT_EQ(GetFileAttributesW(kHistoryFile), INVALID_FILE_ATTRIBUTES);
  RunThroughTheLink();
  std::vector<Row> rows;
  ASSERT_TRUE(ReadHistory(&rows)) << "the history file was not written with its table";
  EXPECT_TRUE(rows.empty());
}

TEST_F(LookupHistoryProgram, AHistoryWrittenBeforeIsKeptRowForRow) {
  const std::vector<Row> before = {{4, 3, u"\\eBooks\\a.corv"}, {0, 3, u"\\eBooks\\b.corv"}, {9, 7, u"\\eBooks\\a.corv"}};
  ASSERT_TRUE(WriteHistory(before));
  RunThroughTheLink();
  std::vector<Row> after;
  ASSERT_TRUE(ReadHistory(&after));
  EXPECT_EQ(after, before);
}

TEST_F(LookupHistoryProgram, AHistoryFileThatDoesNotLoadIsLeftAsItIs) {
  CreateDirectoryW(u"\\eBooks\\database", nullptr);
  const std::string damaged = "not a database, only some bytes";
  WriteHostFile("\\eBooks\\database\\corvelline_history.ebase", damaged);
  RunThroughTheLink();
  EXPECT_EQ(ReadHostFile("\\eBooks\\database\\corvelline_history.ebase"), damaged);
}

}  // namespace

}  // namespace lookup_history_program_test
