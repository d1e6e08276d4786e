// The reading view's Menu with the fonts of the desktop (FreeType over
// DejaVu, as `make run` shows it), headless on the default 240x320 screen:
// the Navigate and Display sub-menus are too wide to open beside the Menu
// on either side, and open against the screen's right edge, covering no
// more of the Menu's rows than the screen forces (they opened over the
// whole Menu at its left edge). The places come from the program's state
// dump (the open menu's levels with their windows' rectangles).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace desktop_submenu_flow_test {

using namespace programtest;

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The rectangles of the open menu's levels ("menu N window=... rect=l,t,r,b"),
// outermost first.
std::vector<Rect> MenuLevels(const std::string& dump) {
  std::vector<Rect> levels;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("menu ", 0) != 0) continue;
    const size_t at = line.find("rect=");
    Rect r;
    if (at != std::string::npos &&
        std::sscanf(line.c_str() + at, "rect=%d,%d,%d,%d", &r.left, &r.top, &r.right, &r.bottom) == 4)
      levels.push_back(r);
  }
  return levels;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using DesktopSubMenuProgram = ProgramTest;

TEST_F(DesktopSubMenuProgram, ASubMenuTooWideForEitherSideCoversAsLittleOfTheMenuAsTheScreenAllows) {
  // The reading bar's Menu key, then its Navigate and Display rows (with
  // DejaVu at 96 dpi: rows of 18 pixels from y 118).
  const std::string kMenu = "tap 75 307\nsettle\n";
  const struct {
    const char* name;
    const char* row;
  } cases[] = {{"navigate", "tap 40 170\n"}, {"display", "tap 40 248\n"}};
  std::string input = "settle\n";
  for (const auto& c : cases)
    input += kMenu + c.row + "settle\nstate " + WorkPath(std::string(c.name) + ".txt") + "\nkey escape\nkey escape\nsettle\n";
  input += "quit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output, {{"TESSALYN_FONTS", "freetype"}}), 0) << output;

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Rect> levels = MenuLevels(ReadFile(WorkPath(std::string(c.name) + ".txt")));
    ASSERT_EQ(levels.size(), 2u) << "the sub-menu did not open";
    const Rect& menu = levels[0];
    const Rect& sub = levels[1];
    const int width = sub.right - sub.left;
    // Neither side holds it (else it would stand there) ...
    ASSERT_GT(width, 240 - menu.right);
    ASSERT_GT(width, menu.left);
    // ... so it stands against the right edge, past the Menu's rows' start.
    EXPECT_EQ(sub.right, 240);
    EXPECT_GT(sub.left, menu.left + (menu.right - menu.left) / 4) << "the sub-menu hides the Menu's rows";
  }
}

}  // namespace desktop_submenu_flow_test
