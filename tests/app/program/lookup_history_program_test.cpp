// The look-up history in the reader's program, headless: a link to the
// history's page ("oeb:database?name=corvelline_history") makes the main
// view load its history, and the close saves it into
// \eBooks\database\corvelline_history.ebase: a fresh history file with its
// table and columns, a history written before kept row for row, and a
// history file that does not load left byte for byte as it was.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "index/database/database.h"
#include "platform/files/files.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace lookup_history_program_test {

namespace {

using namespace programtest;

constexpr char16_t kHistoryFile[] = u"\\eBooks\\database\\corvelline_history.ebase";
// The link on the first line of the book's first page (240x320, built-in
// font, no position bar).
constexpr char kTapHistoryLink[] = "tap 30 36\n";

using Row = std::tuple<uint32_t, uint32_t, std::u16string>;  // ent, tab, book

std::u16string S(const SharedWideString* text) {
  return text == nullptr || text->length == 0 ? std::u16string() : std::u16string(text->Chars(), text->length);
}

// The history file's rows, oldest first; false when the file is missing,
// does not load or lacks the table or a column.
bool ReadHistory(std::vector<Row>* rows) {
  rows->clear();
  if (GetFileAttributesW(kHistoryFile) == INVALID_FILE_ATTRIBUTES) return false;
  Database* database = new Database();
  bool ok = database->SetFileAddress(kHistoryFile) && database->LoadFromFile() == kDatabaseLoaded;
  ObjectTable* table = ok ? database->GetTable(database->FindTable(SharedWideString(u"corvelline_history"))) : nullptr;
  const int32_t ent = table != nullptr ? table->FindColumn(SharedWideString(u"ent")) : -1;
  const int32_t tab = table != nullptr ? table->FindColumn(SharedWideString(u"tab")) : -1;
  const int32_t book = table != nullptr ? table->FindColumn(SharedWideString(u"book")) : -1;
  ok = ok && ent >= 0 && tab >= 0 && book >= 0;
  for (int32_t row = ok ? table->FirstRow() : -1; row >= 0; row = table->NextRow(row))
    rows->emplace_back(table->GetNumber(row, ent), table->GetNumber(row, tab), S(table->GetText(row, book)));
  database->Release();
  return ok;
}

// Writes a history of the given rows, oldest first.
bool WriteHistory(const std::vector<Row>& rows) {
  CreateDirectoryW(u"\\eBooks\\database", nullptr);
  Database* database = new Database();
  bool ok = database->SetFileAddress(kHistoryFile);
  const int32_t t = database->CreateTable(SharedWideString(u"corvelline_history"));
  ObjectTable* table = database->GetTable(t);
  ok = ok && table != nullptr;
  const int32_t ent = ok ? table->AddColumn(SharedWideString(u"ent"), kColumnUnsigned) : -1;
  const int32_t tab = ok ? table->AddColumn(SharedWideString(u"tab"), kColumnUnsigned) : -1;
  const int32_t book = ok ? table->AddColumn(SharedWideString(u"book"), kColumnPooledString) : -1;
  for (const Row& r : rows) {
    const int32_t row = ok ? table->AppendEmptyRow() : -1;
    ok = row >= 0;
    if (!ok) break;
    table->SetNumber(row, ent, std::get<0>(r));
    table->SetNumber(row, tab, std::get<1>(r));
    ok = table->SetText(row, book, SharedWideString(std::get<2>(r).c_str())) == 0;
  }
  ok = ok && !database->Save();
  database->Release();
  return ok;
}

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
