// The library's list page in the whole program, started without a book on
// a root made by deviceprep with two more books, driven step by step: its
// header holds the "Filter by" and "Sort by" buttons of its menus (reading
// "All" and "Name"); the filter button reads "Filter by" while its menu is
// open, then the kind chosen, which its menu checks; a kind with no book
// empties the list, which says so in its middle, and "All" fills it again;
// and on platforms before 4.20 the unselected even rows are tinted, on
// later ones not.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace list_page_header_program_test {

namespace {

using crawler::Session;
using namespace programtest;

using Texts = std::vector<std::string>;

constexpr int kFilterButton = 10103;
constexpr int kSortButton = 10101;

void WriteBooks() {
  WriteCorvBook("\\eBooks\\apple.corv", ProseHtml("Apple", 3), "Apple Stories");
  WriteCorvBook("\\eBooks\\zebra.corv", ProseHtml("Zebra", 3), "Zebra Tales");
}

// The header's buttons in order: "id text".
Texts Header(const Look& look) {
  Texts buttons;
  const crawler::ButtonRecord* filter = look.Button(kFilterButton);
  if (filter == nullptr) return buttons;
  for (const crawler::ButtonRecord& b : look.state.buttons)
    if (b.toolbar == filter->toolbar) buttons.push_back(std::to_string(b.id) + " " + b.text);
  return buttons;
}

std::string FilterTap(const Look& look) {
  const crawler::ButtonRecord* filter = look.Button(kFilterButton);
  return filter != nullptr ? crawler::Tap(filter->rect) + "settle\n" : "";
}

// The open menu's checked items.
Texts Checked(const Look& look) {
  Texts checked;
  for (const crawler::MenuItemRecord* item : look.state.LevelItems(0))
    if (item->checked) checked.push_back(item->text);
  return checked;
}

uint32_t PixelAt(const testpng::Picture& picture, int x, int y) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0xFFFFFFFFu;
  return picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)] &
         0xFFFFFFu;
}

// A bluish tint: blue well above red (the tint is light blue on white).
bool Tinted(uint32_t rgb) { return (rgb & 0xFF) > ((rgb >> 16) & 0xFF) + 20; }

}  // namespace

using ListPageHeaderProgram = ProgramTest;

TEST_F(ListPageHeaderProgram, TheFilterButtonReadsItsStateAndAnEmptyListSaysSo) {
  WriteBooks();
  Session session({});
  Look look = See(session, "settle\n");
  ASSERT_TRUE(look.state.read) << session.Output();
  ASSERT_EQ(look.rows.size(), 3u) << look.dump;
  EXPECT_EQ(Header(look), (Texts{"10103 All", "10102 ", "10101 Name"})) << look.dump;

  Look menu = See(session, FilterTap(look));
  ASSERT_NE(menu.Button(kFilterButton), nullptr);
  EXPECT_EQ(menu.Button(kFilterButton)->text, "Filter by") << "while its menu is open";
  EXPECT_EQ(Checked(menu), (Texts{"All"}));
  ASSERT_FALSE(menu.ItemTap("eNews").empty()) << menu.dump;
  testpng::Picture empty;
  look = See(session, menu.ItemTap("eNews"), &empty);
  EXPECT_TRUE(look.rows.empty()) << look.dump;
  ASSERT_NE(look.Button(kFilterButton), nullptr);
  EXPECT_EQ(look.Button(kFilterButton)->text, "eNews");
  EXPECT_EQ(look.Button(kSortButton)->text, "Name");
  // The empty list's text, in black across its middle.
  const crawler::WindowRecord* list = look.Shown("SysListView32");
  ASSERT_NE(list, nullptr) << look.dump;
  int dark = 0;
  const int middle = (list->rect.top + list->rect.bottom) / 2;
  for (int y = middle - 8; y < middle + 8; ++y)
    for (int x = list->rect.left; x < list->rect.right; ++x) dark += PixelAt(empty, x, y) == 0 ? 1 : 0;
  EXPECT_GT(dark, 10) << "the empty list says nothing";

  menu = See(session, FilterTap(look));
  EXPECT_EQ(Checked(menu), (Texts{"eNews"}));
  look = See(session, menu.ItemTap("All"));
  EXPECT_EQ(look.rows.size(), 3u);
  EXPECT_EQ(look.Button(kFilterButton)->text, "All");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

TEST_F(ListPageHeaderProgram, EvenRowsAreTintedBeforePlatform420Only) {
  WriteBooks();
  for (const char* version : {"4.10", "4.20", "5.1"}) {
    SCOPED_TRACE(version);
    Session session({}, {{"TESSALYN_OS_VERSION", version}});
    testpng::Picture shot;
    const Look look = See(session, "settle\n", &shot);
    ASSERT_EQ(look.rows.size(), 3u) << look.dump;
    const bool older = std::string(version) == "4.10";
    for (size_t i = 0; i < look.rows.size(); ++i) {
      ASSERT_FALSE(look.rows[i].selected);
      // Beside the text, near the row's right end.
      const uint32_t background = PixelAt(shot, look.rows[i].rect.right - 4, look.rows[i].rect.CentreY());
      EXPECT_EQ(Tinted(background), older && i % 2 == 0) << "row " << i << " " << std::hex << background;
    }
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
}

}  // namespace list_page_header_program_test
