// The first item of a bulleted list that begins a page has its bullet (the
// page's first line never met the item's own format, so it was drawn as
// the continuation of a wrapped item), while a page that begins inside a
// wrapped item shows none, as paging forward and paging back show them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

namespace list_bullet_page_start_test {

namespace {

using namespace programtest;

constexpr char kBook[] = "\\My Documents\\list.html";
// Left of this column stand only the bullets of the list's items.
constexpr int kTextColumn = 30;

// Items of one line and of three lines: at 240 x 320 with the built-in
// font, pages 2 and 3 begin with an item, page 4 inside one.
std::string ListHtml() {
  std::string html = "<html><body><p>Before the list.</p><ul>";
  for (int i = 0; i < 80; ++i) {
    html += i % 3 != 0 ? "<li>Item " + std::to_string(i) + " of the list, a line or two of words that wrap.</li>"
                       : "<li>Item " + std::to_string(i) + ".</li>";
  }
  return html + "</ul></body></html>";
}

// Ink left of the text column in the band of the page's first line of
// text (the rows, from the page's top, of the first ink right of it).
int BulletInkOnFirstLine(const testpng::Picture& page) {
  auto ink = [&](int x, int y) { return (page.pixels[static_cast<size_t>(y) * page.width + x] & 0xFFFFFF) != 0xFFFFFF; };
  int top = -1, bottom = -1;
  for (int y = kPageTop + 2; y < kPageBottom - kPositionBarHeight && bottom < 0; ++y) {
    bool any = false;
    for (int x = kTextColumn; x < page.width && !any; ++x) any = ink(x, y);
    if (any && top < 0) top = y;
    if (!any && top >= 0) bottom = y;
  }
  if (top < 0) return -1;
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < kTextColumn; ++x) count += ink(x, y) ? 1 : 0;
  return count;
}

class ListBulletPageStart : public ProgramTest {};

TEST_F(ListBulletPageStart, AnItemThatBeginsAPageHasItsBullet) {
  WriteHostFile(kBook, ListHtml());
  std::string input = "settle\n" + ShotLine("page1.png");
  for (int page = 2; page <= 4; ++page) input += "key next\n" + ShotLine("page" + std::to_string(page) + ".png");
  // And back: page 3 and 2 again, laid out from the page after them.
  input += "key prior\n" + ShotLine("back3.png") + "key prior\n" + ShotLine("back2.png") + "quit\n";
  ASSERT_TRUE(Runs({kBook}, input));
  struct Expected {
    const char* shot;
    bool bullet;
  };
  for (const Expected& e : {Expected{"page2.png", true}, Expected{"page3.png", true}, Expected{"page4.png", false},
                            Expected{"back3.png", true}, Expected{"back2.png", true}}) {
    const testpng::Picture page = Shot(e.shot);
    ASSERT_EQ(page.width, 240) << e.shot;
    const int ink = BulletInkOnFirstLine(page);
    ASSERT_GE(ink, 0) << e.shot << ": an empty page";
    if (e.bullet) {
      EXPECT_GT(ink, 0) << e.shot << ": the item that begins the page has no bullet";
    } else {
      EXPECT_EQ(ink, 0) << e.shot << ": the rest of a wrapped item got a bullet";
    }
  }
}

}  // namespace

}  // namespace list_bullet_page_start_test
