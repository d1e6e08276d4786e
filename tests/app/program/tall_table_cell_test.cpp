// A table that asks for a height far beyond the page (HEIGHT=2147483647 on
// a cell, a row, the table, a coloured cell, a table inside a cell): the
// reader opens it, turns the page and quits on its input at once, and the
// cells' text stands on the page. A given height is kept within the page,
// and the cell borders, drawn as rectangles far larger than the screen,
// cost only their visible rows (the reader used to allocate without end).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

namespace tall_table_cell_test {

namespace {

using namespace programtest;

// Pixels of the cells' own colour: their text is drawn in pure blue.
int BluePixels(const testpng::Picture& picture) {
  int count = 0;
  for (uint32_t pixel : picture.pixels) count += (pixel & 0xFFFFFF) == 0x0000FF ? 1 : 0;
  return count;
}

struct TallCase {
  const char* name;
  std::string table;  // "@H" stands for the height
};

// The table's markup with every "@H" replaced by the height.
std::string WithHeight(std::string text, const std::string& height) {
  for (size_t at = text.find("@H"); at != std::string::npos; at = text.find("@H", at + height.size()))
    text.replace(at, 2, height);
  return text;
}

const std::string kA = "<font color=\"#0000ff\">a</font>";
const std::string kB = "<font color=\"#0000ff\">b</font>";

class TallTableCell : public ProgramTestWithParam<TallCase> {};

TEST_P(TallTableCell, TheReaderTurnsThePageAtOnceAndShowsTheText) {
  const TallCase& c = GetParam();
  const std::string html = "<html><body>" + WithHeight(c.table, "2147483647") + "</body></html>";
  WriteHostFile("\\My Documents\\tall.html", html);
  const std::string input = "settle\n" + ShotLine("first.png") + "key next\nsettle\n" + ShotLine("turned.png") +
                            "key prior\nsettle\nquit\n";
  const auto start = std::chrono::steady_clock::now();
  Program program({"\\My Documents\\tall.html"}, input);
  const int status = program.Wait(std::chrono::seconds(40));
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(status, 0) << c.name << ": the reader did not quit on its input (" << seconds << " s)\n"
                       << program.Output().substr(0, 4000);
  EXPECT_TRUE(program.Clean()) << program.Output().substr(0, 4000);
  // The text stands on the first page or, when the table does not fit
  // below what stands above it, on the next.
  const testpng::Picture first = Shot("first.png");
  const testpng::Picture turned = Shot("turned.png");
  ASSERT_EQ(first.width, 240) << c.name;
  ASSERT_EQ(turned.width, 240) << c.name;
  EXPECT_GT(std::max(BluePixels(first), BluePixels(turned)), 8) << c.name << ": the cells' text is out of sight";
}

INSTANTIATE_TEST_SUITE_P(
    Heights, TallTableCell,
    ::testing::Values(
        TallCase{"a cell", "<table border=\"1\"><tr><td height=\"@H\">" + kA + "</td><td>" + kB + "</td></tr></table>"},
        TallCase{"the table", "<table border=1 height=@H ><tr><td>" + kA + "</td><td>" + kB + "</td></tr></table>"},
        TallCase{"a row", "<table border=1><tr height=@H ><td>" + kA + "</td><td>" + kB + "</td></tr></table>"},
        TallCase{"a coloured cell",
                 "<table border=1><tr><td height=@H bgcolor=red>" + kA + "</td><td>" + kB + "</td></tr></table>"},
        TallCase{"a table inside a cell", "<table border=1><tr><td><table border=1><tr><td height=@H >" + kA +
                                              "</td></tr></table></td><td>" + kB + "</td></tr></table>"}),
    [](const ::testing::TestParamInfo<TallCase>& info) {
      std::string name;
      for (const char* p = info.param.name; *p != '\0'; ++p)
        if (*p != ' ') name += *p;
      return name;
    });

}  // namespace

}  // namespace tall_table_cell_test
