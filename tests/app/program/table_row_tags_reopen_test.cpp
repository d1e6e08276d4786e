// A page that starts at a row's tag comes back as it was after reopening,
// when the row before it was still open there: its end tags left out, or
// its cell ended by a table inside it (which is not kept). The reopened
// page began with an empty row of the row before, its grid wider and
// lower than the page paging forward showed.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace table_row_tags_reopen_test {

namespace {

using namespace programtest;

struct OpenRowCase {
  const char* name;
  std::string html;
  bool corv;  // a corv book, else an HTML file
};

class TableRowTagsReopen : public ProgramTestWithParam<OpenRowCase> {};

TEST_P(TableRowTagsReopen, ThePageStartingAtTheRowComesBackAsItWas) {
  const OpenRowCase& c = GetParam();
  const std::string file = c.corv ? "\\eBooks\\rows.corv" : "\\My Documents\\rows.html";
  if (c.corv) {
    WriteCorvBook(file, c.html);
  } else {
    WriteHostFile(file, c.html);
  }
  ASSERT_TRUE(Runs({file}, "settle\nkey next\nsettle\n" + ShotLine("forward.png") + "quit\n"));
  ASSERT_TRUE(Runs({file}, "settle\n" + ShotLine("reopened.png") + "quit\n"));
  EXPECT_EQ(DifferingPixels(Shot("forward.png"), Shot("reopened.png"), kPageTop, kPageBottom - kPositionBarHeight), 0)
      << c.name << ": the second page is not shown again after reopening";
}

std::string Paragraphs(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "<p>Paragraph line " + std::to_string(i) + "</p>";
  return text;
}

std::string RowsWithoutEnds() {
  std::string rows;
  for (int i = 0; i < 30; ++i) rows += "<tr><td>row " + std::to_string(i) + " of words that wrap here";
  return "<html><body><table border=1>" + rows + "</table><p>After.</p></body></html>";
}

// Nine paragraphs leave room for the first row's line and not for the
// tall row's first three, which starts the next page.
std::string TallRowAfter(const std::string& firstRow) {
  std::string words;
  for (int i = 0; i < 50; ++i) words += "word" + std::to_string(i) + " ";
  return "<html><body>" + Paragraphs(9) + "<table border=1><tr><td>" + firstRow + "<tr><td>" + words +
         "</table><p>After the table.</p></body></html>";
}

INSTANTIATE_TEST_SUITE_P(Rows, TableRowTagsReopen,
                         ::testing::Values(OpenRowCase{"rows without end tags", RowsWithoutEnds(), false},
                                           OpenRowCase{"rows without end tags book", RowsWithoutEnds(), true},
                                           OpenRowCase{"a tall row after a row without end tags", TallRowAfter("x"), false},
                                           OpenRowCase{"a tall row after a cell ended by a table inside it",
                                                       TallRowAfter("x<table border=1>"), false}),
                         [](const ::testing::TestParamInfo<OpenRowCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != '\0'; ++p)
                             if (*p != ' ') name += *p;
                           return name;
                         });

}  // namespace

}  // namespace table_row_tags_reopen_test
