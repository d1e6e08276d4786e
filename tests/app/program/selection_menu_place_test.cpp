// The menu of a finished selection opens where the stylus left the page,
// on the screen and not on the title bar above it. Caught: the point was
// handed on in the main window's own coordinates, so the menu stood the
// title bar's height too high: over the text just selected and, for a
// selection on the first lines, over the title bar.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace selection_menu_place_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\prose.corv";

// The rectangle of the first menu open in a state dump.
bool FirstMenuRect(const std::string& state, int* left, int* top) {
  std::istringstream lines(state);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("menu 0 ", 0) != 0) continue;
    const size_t at = line.find("rect=");
    return at != std::string::npos && std::sscanf(line.c_str() + at, "rect=%d,%d", left, top) == 2;
  }
  return false;
}

}  // namespace

using SelectionMenuPlace = ProgramTest;

TEST_F(SelectionMenuPlace, TheMenuOpensAtTheLiftedStylus) {
  WriteCorvBook(kBook, ProseHtml("Prose", 40));
  // Lines near the top of the page and further down: the menu's corner is
  // where the stylus went up, whatever the line.
  for (const int y : {kPageTop + 22, 150}) {
    SCOPED_TRACE(y);
    const std::string input = "settle\ndrag 20 " + std::to_string(y) + " 60 " + std::to_string(y) + "\nsettle\nstate " +
                              WorkPath("state.txt") + "\nkey escape\nsettle\nquit\n";
    ASSERT_TRUE(Runs({kBook}, input));
    const std::string state = ReadWorkFile("state.txt");
    int left = 0;
    int top = 0;
    ASSERT_TRUE(FirstMenuRect(state, &left, &top)) << state;
    EXPECT_EQ(left, 60) << state;
    EXPECT_EQ(top, y) << state;
  }
}

}  // namespace selection_menu_place_test
