// The library's "Filter by" and "Sort by" buttons worked from the keyboard:
// Tab and Shift+Tab go round the list and the two buttons, the focused
// button shows a focus frame, Space (or Enter) opens its menu as a tap on
// its arrow does, and Escape goes back to the list. The buttons took no
// key, so a reader without a stylus could neither filter nor sort the
// library.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace library_header_keys_test {

namespace {

using namespace programtest;

constexpr int kSortButton = 10101;
constexpr int kFilterButton = 10103;

// Where the keys are: "list", "header" (the toolbar) or "other".
std::string FocusOf(const Look& look) {
  const crawler::WindowRecord* list = look.Shown("SysListView32");
  // The header: the toolbar of the filter button (the soft keys are on a
  // toolbar too).
  const crawler::ButtonRecord* filter = look.Button(kFilterButton);
  if (list != nullptr && look.state.focus == list->handle) return "list";
  if (filter != nullptr && look.state.focus == filter->toolbar) return "header";
  return "other";
}

}  // namespace

using LibraryHeaderKeys = ProgramTest;

TEST_F(LibraryHeaderKeys, TabGoesRoundTheListAndTheTwoButtons) {
  crawler::Session session({});
  testpng::Picture before;
  Look look = See(session, "settle\n", &before);
  ASSERT_EQ(FocusOf(look), "list") << look.dump;
  const crawler::ButtonRecord* filter = look.Button(kFilterButton);
  ASSERT_NE(filter, nullptr) << look.dump;
  const crawler::Box filterBox = filter->rect;

  struct Step {
    const char* keys;
    const char* focus;
    int hot;  // the header button the keys are on (0 for the list)
  };
  const Step steps[] = {
      {"key tab\n", "header", kFilterButton},       {"key tab\n", "header", kSortButton},
      {"key tab\n", "list", 0},                     {"key shift+tab\n", "header", kSortButton},
      {"key shift+tab\n", "header", kFilterButton}, {"key shift+tab\n", "list", 0},
      {"key tab\nkey right\n", "header", kSortButton}, {"key left\n", "header", kFilterButton},
      {"key escape\n", "list", 0},
  };
  for (const Step& step : steps) {
    testpng::Picture shot;
    look = See(session, std::string(step.keys) + "settle\n", &shot);
    EXPECT_EQ(FocusOf(look), step.focus) << step.keys << look.dump;
    // The filter button framed exactly while the keys are on it.
    const bool framed = PixelsIn(shot, filterBox) != PixelsIn(before, filterBox);
    EXPECT_EQ(framed, step.hot == kFilterButton) << step.keys;
  }
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

TEST_F(LibraryHeaderKeys, SpaceAndEnterOpenTheButtonsMenusAndTheChoiceActs) {
  WriteHostFile("\\eBooks\\notes.txt", "A plain text document.\r\n");
  crawler::Session session({});
  Look look = See(session, "settle\n");
  ASSERT_EQ(look.rows.size(), 2u) << look.dump;

  // Filter by: Space opens its menu; the fourth item is "eDocs", where the
  // text file is filed.
  look = See(session, "key tab\nkey space\nsettle\n");
  ASSERT_FALSE(look.MenuItems().empty()) << look.dump;
  EXPECT_EQ(look.MenuItems()[3], "eDocs") << look.dump;
  look = See(session, "key down\nkey down\nkey down\nkey down\nkey return\nsettle\n");
  ASSERT_EQ(look.rows.size(), 1u) << look.dump;
  EXPECT_EQ(look.rows[0].text, "notes.txt") << look.dump;
  ASSERT_NE(look.Button(kFilterButton), nullptr);
  EXPECT_EQ(look.Button(kFilterButton)->text, "eDocs");

  // Sort by, entered backwards from the list: Enter opens its menu; the
  // third item is "Size".
  look = See(session, "key escape\nkey shift+tab\nkey return\nsettle\n");
  ASSERT_FALSE(look.MenuItems().empty()) << look.dump;
  EXPECT_EQ(look.MenuItems()[2], "Size") << look.dump;
  look = See(session, "key down\nkey down\nkey down\nkey return\nsettle\n");
  ASSERT_NE(look.Button(kSortButton), nullptr);
  EXPECT_EQ(look.Button(kSortButton)->text, "Size") << look.dump;
  EXPECT_TRUE(look.MenuItems().empty()) << look.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace library_header_keys_test
