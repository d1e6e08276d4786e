// The toolbar's bookmark button after a reopening, in the whole program: a
// book closed on page 2 with a bookmark on page 5 reopens with the button
// that adds a bookmark, as on any page without one. Caught: the button
// showed "remove" (the bar took the page's range before the page was laid
// out, when it still ran to the book's end) until the Menu was opened once.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace toolbar_bookmark_road_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\harbour.corv";
// The reading bar with its icon buttons (the bookmark one among them) in
// place of the plain soft keys; the bookmark button's square on 240 x 320.
constexpr uint32_t kToolbarWithBookmark = 0x84F | 0x1000;
const std::string kBookmarkButton = "tap 147 307\n";
constexpr int kButtonLeft = 137, kButtonRight = 157, kButtonTop = 297, kButtonBottom = 317;

int ButtonDifference(const testpng::Picture& a, const testpng::Picture& b) {
  int differing = 0;
  for (int y = kButtonTop; y < kButtonBottom; ++y)
    for (int x = kButtonLeft; x < kButtonRight; ++x)
      if (a.pixels[static_cast<size_t>(y) * a.width + x] != b.pixels[static_cast<size_t>(y) * b.width + x]) ++differing;
  return differing;
}

}  // namespace

using ToolbarBookmarkButton = ProgramTest;

TEST_F(ToolbarBookmarkButton, AfterAReopeningItFollowsThePageShown) {
  WriteCorvBook(kBook, ProseHtml("Harbour", 60));
  SetToolbarButtons(kToolbarWithBookmark);
  // Page 5 bookmarked by the button, then back to page 2 and closed there.
  ASSERT_TRUE(Runs({kBook}, "settle\n" + ShotLine("unmarked.png") + "key next\nkey next\nkey next\nkey next\nsettle\n" +
                                kBookmarkButton + "settle\n" + ShotLine("marked.png") +
                                "key prior\nkey prior\nkey prior\nsettle\nquit\n"));
  const testpng::Picture unmarked = Shot("unmarked.png");
  const testpng::Picture marked = Shot("marked.png");
  ASSERT_EQ(unmarked.width, 240);
  ASSERT_GT(ButtonDifference(unmarked, marked), 10) << "the button did not change when page 5 was bookmarked";
  // Reopened on page 2: no bookmark there, the button adds one.
  ASSERT_TRUE(Runs({kBook}, "settle\n" + ShotLine("reopened.png") + "quit\n"));
  EXPECT_EQ(ButtonDifference(Shot("reopened.png"), unmarked), 0) << "the button says page 2 holds a bookmark";
}

}  // namespace toolbar_bookmark_road_test
