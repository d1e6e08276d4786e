// An index widget page in the reader's program, headless: a bookmake
// --dictionary book whose link calls index_search shows the widget. The
// Menu then offers Library, Annotations and Options... (drawn in black),
// and keeps greyed only what needs the book's text under it (Add
// bookmark, Find...); and Back from an entry the widget opened shows the
// widget again with its search text in the field.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace index_widget_page_test {

namespace {

using namespace programtest;

// The search link, the Menu soft key, and the rows of the menu's items at
// 240x320 with the built-in font.
constexpr char kTapSearchLink[] = "tap 60 64\n";
constexpr char kTapMenu[] = "tap 48 307\n";
struct MenuRow {
  const char* item;
  int top;
  bool enabled;
};
constexpr MenuRow kRows[] = {
    {"Library", 120, true}, {"Annotations", 138, true}, {"Add bookmark", 181, false},
    {"Find...", 199, false}, {"Options...", 224, true},  {"Exit", 278, true},
};
constexpr int kRowHeight = 13;
constexpr int kItemLeft = 4;
constexpr int kItemRight = 110;

// Pixels of pure black in a menu row: an enabled item's text.
int BlackPixels(const testpng::Picture& picture, int top) {
  int count = 0;
  for (int y = top; y < top + kRowHeight && y < picture.height; ++y)
    for (int x = kItemLeft; x < kItemRight && x < picture.width; ++x)
      if (picture.pixels[static_cast<size_t>(y) * picture.width + x] == 0) ++count;
  return count;
}

class IndexWidgetPage : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(MakeSmallDictionary(HostPath("\\eBooks\\dict.corv"))) << "bookmake failed";
  }
};

TEST_F(IndexWidgetPage, TheMenuOffersWhatThePageLeavesAvailable) {
  ASSERT_TRUE(Runs({"\\eBooks\\dict.corv"}, std::string("settle\n") + kTapSearchLink + "settle\n" +
                                               ShotLine("widget.png") + kTapMenu + ShotLine("menu.png") +
                                               "quit\n"));
  const testpng::Picture widget = Shot("widget.png");
  const testpng::Picture menu = Shot("menu.png");
  ASSERT_GT(DifferingPixels(widget, menu, kPageTop, kPageBottom), 1000) << "no menu";
  for (const MenuRow& row : kRows) {
    if (row.enabled)
      EXPECT_GT(BlackPixels(menu, row.top), 10) << row.item << " is greyed";
    else
      EXPECT_EQ(BlackPixels(menu, row.top), 0) << row.item << " is offered";
  }
}

// The search field's inside (its frame left out).
constexpr int kFieldLeft = 158;
constexpr int kFieldRight = 226;
constexpr int kFieldTop = 29;
constexpr int kFieldBottom = 42;
constexpr char kTapFirstEntry[] = "tap 30 53\n";

int FieldInk(const testpng::Picture& picture) {
  int count = 0;
  for (int y = kFieldTop; y < kFieldBottom && y < picture.height; ++y)
    for (int x = kFieldLeft; x < kFieldRight && x < picture.width; ++x)
      if (picture.pixels[static_cast<size_t>(y) * picture.width + x] != 0xFFFFFFu) ++count;
  return count;
}

TEST_F(IndexWidgetPage, BackToTheWidgetShowsItsSearchText) {
  ASSERT_TRUE(Runs({"\\eBooks\\dict.corv"}, std::string("settle\n") + kTapSearchLink +
                                               "settle\nkey b\nkey a\n" + ShotLine("typed.png") +
                                               kTapFirstEntry + ShotLine("entry.png") +
                                               "key back\n" + ShotLine("back.png") + "quit\n"));
  const testpng::Picture typed = Shot("typed.png");
  const testpng::Picture back = Shot("back.png");
  ASSERT_GT(FieldInk(typed), 25) << "the typing did not show";
  ASSERT_GT(DifferingPixels(typed, Shot("entry.png"), kPageTop, kPageBottom), 500) << "the entry was not opened";
  EXPECT_EQ(DifferingPixels(typed, back, kFieldBottom, kPageBottom), 0) << "not the widget's list again";
  EXPECT_GT(FieldInk(back), 25) << "the field is empty";
}

}  // namespace

}  // namespace index_widget_page_test
