// The library's list of more books than it shows, whose titles are wider
// than the screen: each title is cut with "..." before the list's scroll
// bar, not under it, in the built-in font and in the desktop's fonts. The
// scroll bar lies inside the list's client area, so a column as wide as the
// client reaches under it.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace library_long_titles_test {

namespace {

using crawler::Session;
using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
// The scroll bar's width at 96 dots per inch.
constexpr int kScrollBarWidth = 13;

bool Dark(uint32_t argb) {
  const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r + g + b < 3 * 160;
}

// Dark pixels in the columns [left, right) of the rows [top, bottom).
int DarkIn(const testpng::Picture& picture, int left, int right, int top, int bottom) {
  int dark = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      dark += Dark(picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)])
                  ? 1
                  : 0;
  return dark;
}

}  // namespace

class LibraryLongTitles : public ProgramTestWithParam<const char*> {};

TEST_P(LibraryLongTitles, TitlesAreCutBeforeTheScrollBar) {
  for (int i = 0; i < 24; ++i)
    WriteCorvBook("\\eBooks\\long" + std::to_string(i) + ".corv", "<p>Short.</p>",
                  "A Book of " + std::to_string(i) +
                      " Extraordinarily Long Chapters About Lighthouses and Their Keepers");
  Session session({kSample}, {{"TESSALYN_FONTS", GetParam()}});
  Look look = See(session, "settle\n");
  ASSERT_TRUE(look.state.read) << session.Output();
  testpng::Picture shot;
  look = See(session, look.KeyTap(kLeftSoftKey) + "settle\nkey up\nkey up\nsettle\n", &shot);
  const crawler::WindowRecord* list = look.Shown("SysListView32");
  ASSERT_NE(list, nullptr) << look.dump;
  ASSERT_GE(look.rows.size(), 10u) << look.dump;
  // The columns just left of the scroll bar stay clear in every row that is
  // not selected (a selected row's band reaches the bar).
  const int barLeft = std::min(list->rect.right, shot.width) - kScrollBarWidth;
  ASSERT_GT(barLeft, 100);
  int checked = 0;
  for (const ListRow& row : look.rows) {
    if (row.selected || row.text.find("Extraordinarily") == std::string::npos) continue;
    // Rows wholly inside the list, below its top edge.
    const int top = row.rect.top;
    const int bottom = row.rect.bottom;
    if (top <= list->rect.top || bottom > list->rect.bottom) continue;
    ++checked;
    EXPECT_GT(DarkIn(shot, 0, barLeft, top, bottom), 50) << row.text;
    EXPECT_EQ(DarkIn(shot, barLeft - 3, barLeft, top, bottom), 0) << row.text << " runs under the scroll bar";
  }
  EXPECT_GE(checked, 8) << look.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Fonts, LibraryLongTitles, ::testing::Values("builtin", "freetype"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace library_long_titles_test
