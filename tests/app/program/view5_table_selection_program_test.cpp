// A wide table chosen by its page's script, in the real program (headless,
// a book by the project's builder with two wide tables): window.move_table
// with the table's place alone selects that table, its mark framed in red,
// and a second call lets it go, the frame gone; without a place, or with a
// place that is no number, every table becomes the opposite of the first
// one. Nothing else on the page changes.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view5_table_selection_program_test {
namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\tables.corv";

std::string Link(const std::string& label, const std::string& call) {
  return "<p><a href=\"#\" onclick=\"" + call + "; return false;\">" + label + "</a></p>";
}

std::string WideTable(const std::string& word) {
  return "<table border=1><tr><td>" + word +
         "</td><td width=600>a wide cell of many words that runs far beyond the right edge of the screen</td></tr>"
         "</table>";
}

// The page: the links first, one a line, then the two tables.
std::string TablesPage() {
  const std::string head = "<html><head><title>Tables</title></head><body>";
  // The links name the tables' places, which follow them: passes until
  // the places written are the places found.
  std::string first = "0", second = "0", html;
  for (int pass = 0; pass < 4; ++pass) {
    html = head + Link("First", "window.move_table(" + first + ")") +
           Link("Second", "window.move_table(" + second + ")") + Link("All", "window.move_table()") +
           Link("Word", "window.move_table('x')");
    first = std::to_string(html.size());
    html += WideTable("one") + "<p>Between the tables.</p>";
    second = std::to_string(html.size());
    html += WideTable("two");
  }
  return html + "<p>After the tables.</p></body></html>";
}

// The links' lines are 20 pixels apart here (no title line above them).
std::string TapLink(int line) { return "tap 24 " + std::to_string(42 + 20 * line) + "\nsettle\n"; }

int RedPixels(const testpng::Picture& picture, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom && y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      // Pure red as the 16-bit screen keeps it.
      if ((picture.pixels[static_cast<size_t>(y) * picture.width + x] & 0xF8FCF8u) == 0xF80000u) ++count;
  return count;
}

TEST(View5TableSelection, MoveTableWithOnePlaceTogglesThatTableAndWithoutOneEveryTable) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook(kBook, TablesPage(), "Tables");
  std::string input = "settle\n" + ShotLine("page.png");
  const struct {
    int link;
    const char* shot;
  } steps[] = {{0, "first"}, {0, "first-again"}, {1, "second"}, {2, "all-from-unselected"},
               {2, "all-again"}, {3, "word"}, {3, "word-again"}};
  for (const auto& step : steps) input += TapLink(step.link) + ShotLine(std::string(step.shot) + ".png");
  ASSERT_TRUE(Runs({kBook}, input + "quit\n"));

  const testpng::Picture page = Shot("page.png");
  ASSERT_EQ(page.width, 240);
  ASSERT_EQ(RedPixels(page, kPageTop, kPageBottom), 0);
  // Where each table stands: the band of the red frame of the first
  // selection, then of the second.
  const testpng::Picture first = Shot("first.png"), second = Shot("second.png");
  int firstTop = -1, firstBottom = -1;
  for (int y = kPageTop; y < kPageBottom; ++y) {
    if (RedPixels(first, y, y + 1) == 0) continue;
    if (firstTop < 0) firstTop = y;
    firstBottom = y + 1;
  }
  ASSERT_GT(firstTop, 0) << "the first table's mark is not framed";
  EXPECT_GT(RedPixels(first, firstTop, firstBottom), 8);
  // Only the second table's frame shows after the first was let go.
  EXPECT_EQ(RedPixels(second, firstTop, firstBottom), 0);
  const int secondRed = RedPixels(second, firstBottom, kPageBottom);
  EXPECT_GT(secondRed, 8) << "the second table's mark is not framed";
  EXPECT_EQ(DifferingPixels(page, Shot("first-again.png")), 0) << "let go, the frame stays";

  struct Expected {
    const char* shot;
    bool first;
    bool second;
  };
  // From the second alone selected: every table becomes the opposite of
  // the first (selected), then all let go; the same for a place that is
  // no number.
  const Expected states[] = {{"all-from-unselected", true, true}, {"all-again", false, false},
                             {"word", true, true}, {"word-again", false, false}};
  for (const Expected& e : states) {
    SCOPED_TRACE(e.shot);
    const testpng::Picture shot = Shot(std::string(e.shot) + ".png");
    EXPECT_EQ(RedPixels(shot, firstTop, firstBottom) > 0, e.first);
    EXPECT_EQ(RedPixels(shot, firstBottom, kPageBottom) > 0, e.second);
    // Apart from the frames the page is as it was.
    if (!e.first && !e.second) { EXPECT_EQ(DifferingPixels(page, shot), 0); }
  }
}

}  // namespace
}  // namespace view5_table_selection_program_test
