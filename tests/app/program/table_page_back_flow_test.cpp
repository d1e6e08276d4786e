// Paging back inside a long table from pages the position bar jumped to:
// the reader shows the page before each of them and goes on answering
// (the page before was laid out up to the page jumped to, which cut the
// table there, and read the same page break again for ever).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_runner.h"
#include "tests/support/book_builder.h"

namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\rows.corv";
constexpr int kTrackMiddle = kPageBottom - kPositionBarHeight + 2 + 4;

// A heading, then one table of short rows in two columns.
void WriteTableBook() {
  std::string html = "<html><body><h2>Rows</h2><table border=1>";
  for (int row = 0; row < 600; ++row)
    html += "<tr><td>row " + std::to_string(row) + "</td><td><em>cell text of row " + std::to_string(row) +
            "</em> that runs on</td></tr>";
  html += "</table><p>After the table.</p></body></html>";
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  recipe.codePage = 65001;
  const std::vector<uint8_t> bytes = testbuild::BuildBook(recipe).Bytes();
  WriteHostFile(kBook, std::string(bytes.begin(), bytes.end()));
}

class TablePageBackFlow : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PrepareRoot()) << "deviceprep failed"; }
};

TEST_F(TablePageBackFlow, APageBackFromPagesJumpedToInsideTheTable) {
  SetProgressBar(true);
  WriteTableBook();
  std::string input = "settle\n";
  std::vector<std::string> names;
  for (int x : {40, 75, 110, 145, 180, 215}) {
    const std::string n = std::to_string(x);
    input += "tap " + n + " " + std::to_string(kTrackMiddle) + "\n" + ShotLine("jumped" + n + ".png") +
             "key prior\n" + ShotLine("back" + n + ".png");
    names.push_back(n);
  }
  std::string output;
  ASSERT_EQ(RunToEnd({kBook}, input + "quit\n", &output), 0) << output;
  for (const std::string& n : names) {
    const testpng::Picture jumped = Shot("jumped" + n + ".png");
    const testpng::Picture back = Shot("back" + n + ".png");
    ASSERT_EQ(jumped.width, 240) << n << output;
    ASSERT_EQ(back.width, 240) << n << ": no page after the page back";
    // Pages of like rows differ in their numbers only (a few hundred pixels).
    EXPECT_GT(DifferingPixels(jumped, back, kPageTop, kPageBottom - kPositionBarHeight), 100)
        << "at " << n << ": the page back showed the same page";
  }
}

}  // namespace
