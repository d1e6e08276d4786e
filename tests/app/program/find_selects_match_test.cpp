// A search of the find bar, in the whole program, leaves the match selected
// on the page it shows, drawn as a dragged selection is: the match's line
// alone changes. "Find next" moves the selection to the next match; the
// selection's menu (Enter) copies the matched word; a tap and a page turn
// clear it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace find_selects_match_test {

namespace {

using namespace programtest;
using namespace findbartaps;

// A tap in the middle of the page, away from both edges: no page turn.
const std::string kTapMiddle = "tap 120 60\n";
// The selection menu's "Copy", where the menu opens for a word on the
// first line (the dump of the open menu, checked below, shows it there).
const std::string kMenuCopy = "tap 175 78\n";

// Many pages of prose; "heron" stands inside the first paragraph's first
// line and again a few pages on, inside a later paragraph.
std::string HeronBook() {
  std::string html = "<html><head><title>Herons</title></head><body>";
  for (int i = 0; i < 20; ++i) {
    html += "<p>" + std::string(i == 0 || i == 9 || i == 10 ? "A grey heron" : "The grey boat") +
            " waits by the quay, where the nets are laid out to dry and the gulls stand on the harbour wall "
            "for the catch to be sorted at dusk.</p>";
  }
  return html + "</body></html>";
}

// The box of the pixels in which two shots of the same size differ inside
// the rows [top, bottom).
struct Box {
  int top = -1, bottom = -1, left = -1, right = -1;
  bool Empty() const { return top < 0; }
};

Box Differing(const testpng::Picture& a, const testpng::Picture& b, int top, int bottom) {
  Box box;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      if ((a.pixels[i] & 0xFFFFFF) == (b.pixels[i] & 0xFFFFFF)) continue;
      if (box.Empty()) box = Box{y, y + 1, x, x + 1};
      box.bottom = y + 1;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x + 1);
    }
  }
  return box;
}

// The rows of the band [top, bottom) that hold a run of 20 black pixels:
// a word drawn in inverse colours (the page's letters are a few pixels
// wide).
Box InverseRows(const testpng::Picture& picture, int top, int bottom) {
  Box box;
  for (int y = top; y < bottom; ++y) {
    int run = 0;
    for (int x = 0; x < picture.width; ++x) {
      run = (picture.pixels[static_cast<size_t>(y) * picture.width + x] & 0xFFFFFF) == 0 ? run + 1 : 0;
      if (run < 20) continue;
      if (box.Empty()) box = Box{y, y + 1, x - 19, x + 1};
      box.bottom = y + 1;
      box.left = std::min(box.left, x - 19);
      box.right = std::max(box.right, x + 1);
    }
  }
  return box;
}

std::string Describe(const Box& box) {
  return "rows " + std::to_string(box.top) + "-" + std::to_string(box.bottom) + ", columns " +
         std::to_string(box.left) + "-" + std::to_string(box.right);
}

// A word's box on one line: a line is 16 pixels high, "heron" 50 wide.
void ExpectOneWord(const Box& box, const std::string& what) {
  ASSERT_FALSE(box.Empty()) << what << ": nothing drawn";
  EXPECT_LE(box.bottom - box.top, 18) << what << ": " << Describe(box);
  EXPECT_LE(box.right - box.left, 60) << what << ": " << Describe(box);
}

}  // namespace

using FindSelectsMatch = ProgramTest;

TEST_F(FindSelectsMatch, TheMatchIsTheSelectionUntilATapOrAPageTurn) {
  WriteCorvBook("\\eBooks\\herons.corv", HeronBook());
  const std::string input =
      "settle\n" + ShotLine("page.png") + kMenu + "settle\n" + kMenuFind +
      "settle\nkey h\nkey e\nkey r\nkey o\nkey n\nsettle\n" + kFindWithPanel + "settle\n" + ShotLine("first.png") +
      kTapMiddle + "settle\n" + ShotLine("tapped.png") + kFindDocked + "settle\n" + ShotLine("next.png") +
      kFindDocked + "settle\n" + ShotLine("again.png") + "key return\nsettle\nstate " + WorkPath("menu.txt") +
      "\n" + kMenuCopy + "settle\nstate " + WorkPath("copied.txt") + "\nkey next\nsettle\nkey prior\nsettle\n" +
      ShotLine("back.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\herons.corv"}, input));
  const testpng::Picture page = Shot("page.png");
  ASSERT_EQ(page.width, 240);
  // Above the find bar docked at the bottom.
  constexpr int kAboveBar = 200;
  ASSERT_TRUE(InverseRows(page, kPageTop, kAboveBar).Empty()) << "the page shows a selection before any search";

  // The first match, in the first line: that word alone is drawn anew, in
  // inverse colours; the tap takes it away and leaves the page as it was.
  const Box first = Differing(page, Shot("first.png"), kPageTop, kAboveBar);
  ExpectOneWord(first, "the first match");
  EXPECT_EQ(Describe(InverseRows(Shot("first.png"), kPageTop, kAboveBar)), Describe(first));
  EXPECT_TRUE(Differing(page, Shot("tapped.png"), kPageTop, kAboveBar).Empty()) << "the tap left the selection";

  // "Find next" twice: the selection goes to the second match, lower on a
  // later page, then to the third, on the first line of the page after it.
  const Box second = InverseRows(Shot("next.png"), kPageTop, kAboveBar);
  ExpectOneWord(second, "the second match");
  EXPECT_GT(second.top, first.bottom) << Describe(second);
  EXPECT_EQ(Describe(InverseRows(Shot("again.png"), kPageTop, kAboveBar)), Describe(first)) << "the third match";

  // Enter opens the selection's menu; its Copy puts the match on the
  // clipboard.
  const std::string menu = ReadWorkFile("menu.txt");
  EXPECT_NE(menu.find("rect=112,69,239,87 grey=0 checked=0 separator=0 popup=0 text=\"Copy\""), std::string::npos)
      << menu;
  const std::string copied = ReadWorkFile("copied.txt");
  EXPECT_NE(copied.find("clipboard \"heron\""), std::string::npos) << copied;

  // A page turn forward and back: the page is shown without the selection.
  const Box back = Differing(Shot("again.png"), Shot("back.png"), kPageTop, kAboveBar);
  EXPECT_EQ(Describe(back), Describe(first)) << "the page turn left more than the selection as it was";
  EXPECT_TRUE(InverseRows(Shot("back.png"), kPageTop, kAboveBar).Empty()) << "the page turn left the selection";
}

}  // namespace find_selects_match_test
