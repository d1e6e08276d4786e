// The library's context menu in the whole program: a tap-and-hold on a row
// of the library opens the menu of Open, Beam, Delete, Properties... and
// "Move to" at the point held, under the stylus, as the device shows it. The
// list reported the point in its own coordinates and the menu opened that
// far above, over the header and the title bar; then its first item,
// "Open", opens the held book.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace library_context_menu_test {

namespace {

using namespace programtest;

}  // namespace

using LibraryContextMenu = ProgramTest;

TEST_F(LibraryContextMenu, OpensWhereTheRowIsHeld) {
  WriteCorvBook("\\eBooks\\alpha.corv", ProseHtml("Alpha", 2), "Alpha");
  // The library's first two rows (Alpha, then the sample book) on the
  // default screen with the built-in font; the second is held.
  constexpr int kX = 60;
  constexpr int kY = 70;
  const std::string input = "settle\nhold " + std::to_string(kX) + " " + std::to_string(kY) + "\nsettle\nstate " +
                            WorkPath("menu.txt") + "\n" + ShotLine("menu.png") + "quit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({}, input, &output), 0) << output;
  const crawler::State state = crawler::ParseState(ReadWorkFile("menu.txt"));
  ASSERT_TRUE(state.read) << output;
  ASSERT_EQ(state.menus.size(), 1u) << "the context menu is open\n" << crawler::Describe(state);
  const crawler::Box menu = state.menus[0].rect;
  EXPECT_EQ(menu.top, kY) << "the menu's top at the point held\n" << crawler::Describe(state);
  EXPECT_LE(menu.left, kX);
  const std::vector<const crawler::MenuItemRecord*> items = state.LevelItems(0);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0]->id, 40024) << "Open";
}

}  // namespace library_context_menu_test
