// A wide table scrolled by its page's script, in the real program (headless,
// a book by the project's builder): a link whose script calls
// window.move_table with the table's place and a step moves the table's
// cells sideways by that step and leaves the rest of the page as it was;
// a second call moves on from where the first left it, a step back past
// the left edge stops there, and a place where no table stands moves
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view4_wide_table_script_program_test {
namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\table.corv";

std::string Link(const std::string& label, const std::string& call) {
  return "<p><a href=\"#\" onclick=\"" + call + "; return false;\">" + label + "</a></p>";
}

// The page: the table first (at a place the links name), then links, one a
// line.
std::string TablePage(std::string* place) {
  const std::string head = "<html><head><title>Table</title></head><body>";
  *place = std::to_string(head.size());
  std::string html = head +
                     "<table border=1><tr><td>left</td><td width=600>a wide cell of many words that runs far "
                     "beyond the right edge of the screen</td></tr></table>";
  html += Link("On", "window.move_table(" + *place + ", 40)");
  html += Link("Back", "window.move_table(" + *place + ", -200)");
  html += Link("Nowhere", "window.move_table(" + std::to_string(html.size() + 4000) + ", 40)");
  return html + "</body></html>";
}

TEST(View4WideTableScript, MoveTableScrollsTheTableOnlyAndStopsAtItsEdge) {
  ASSERT_TRUE(PrepareRoot());
  std::string place;
  WriteCorvBook(kBook, TablePage(&place), "Table");
  const std::string on = "tap 28 78\nsettle\n", back = "tap 36 100\nsettle\n", nowhere = "tap 50 122\nsettle\n";
  ASSERT_TRUE(Runs({kBook}, "settle\n" + ShotLine("page.png") + on + ShotLine("on.png") + on + ShotLine("on2.png") +
                                back + ShotLine("back.png") + nowhere + ShotLine("nowhere.png") + "quit\n"));
  const testpng::Picture page = Shot("page.png"), on1 = Shot("on.png"), on2 = Shot("on2.png"),
                         left = Shot("back.png"), none = Shot("nowhere.png");
  ASSERT_EQ(page.width, 240);
  // The table's rows, and the page below them.
  constexpr int kTableTop = 28, kTableBottom = 66;
  struct Case {
    const char* what;
    const testpng::Picture& a;
    const testpng::Picture& b;
    bool tableMoved;
  };
  const Case cases[] = {
      {"a step on", page, on1, true},
      {"a second step on, from where the first left it", on1, on2, true},
      {"back past the left edge: where it began", page, left, false},
      {"no table at the place", left, none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int moved = DifferingPixels(c.a, c.b, kTableTop, kTableBottom);
    if (c.tableMoved) {
      EXPECT_GT(moved, 200);
    } else {
      EXPECT_EQ(moved, 0);
    }
    EXPECT_EQ(DifferingPixels(c.a, c.b, kTableBottom, 70), 0) << "the page under the table moved";
  }
}

}  // namespace
}  // namespace view4_wide_table_script_program_test
