// Page Down and Page Up in a library longer than the screen, as a reader
// pages through it: the first press goes to the last (first) row shown
// without moving the list, each further press shows the next page with the
// selection on its last (first) row. A press went a whole page from the
// selected row, one row past the ones shown, so the list slid by a row and
// the row a reader looked at to go on was passed over.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace library_page_keys_test {

namespace {

using namespace programtest;

// What the list shows: its first row shown, its last row shown whole, and
// the selected row (indexes into the list's rows; -1 for none).
struct Shown {
  int top = -1;
  int lastWhole = -1;
  int selected = -1;
};

Shown ListShows(const Look& look) {
  Shown shown;
  const crawler::WindowRecord* list = look.Shown("SysListView32");
  if (list == nullptr) return shown;
  for (size_t i = 0; i < look.rows.size(); ++i) {
    const ListRow& row = look.rows[i];
    if (row.rect.top < list->rect.top || row.rect.top >= list->rect.bottom) continue;
    if (shown.top < 0) shown.top = static_cast<int>(i);
    // Inside the list's one-pixel frame.
    if (row.rect.bottom <= list->rect.bottom - 1) shown.lastWhole = static_cast<int>(i);
  }
  shown.selected = look.Selected();
  return shown;
}

}  // namespace

using LibraryPageKeys = ProgramTest;

TEST_F(LibraryPageKeys, PageDownAndUpGoToTheRowsShownThenAPageOn) {
  // Text books, listed by their file names: "book01.txt" to "book40.txt",
  // then the sample.
  for (int i = 1; i <= 40; ++i) {
    const std::string name = (i < 10 ? "book0" : "book") + std::to_string(i) + ".txt";
    WriteHostFile("\\eBooks\\" + name, "A line of " + name + "\r\n");
  }
  crawler::Session session({});
  Look look = See(session, "settle\nkey 36\nsettle\n");  // Home
  ASSERT_EQ(look.rows.size(), 41u) << look.dump;
  Shown start = ListShows(look);
  ASSERT_EQ(start.top, 0) << look.dump;
  ASSERT_EQ(start.selected, 0) << look.dump;
  const int page = start.lastWhole - start.top + 1;
  ASSERT_GE(page, 3) << look.dump;

  // Page Down: the last row shown, the list still.
  look = See(session, "key next\nsettle\n");
  Shown shown = ListShows(look);
  EXPECT_EQ(shown.top, 0) << look.dump;
  EXPECT_EQ(shown.selected, page - 1) << look.dump;
  // Again: the next page, its last row selected (the row left at the top).
  look = See(session, "key next\nsettle\n");
  shown = ListShows(look);
  EXPECT_EQ(shown.top, page - 1) << look.dump;
  EXPECT_EQ(shown.selected, 2 * page - 2) << look.dump;
  EXPECT_EQ(shown.lastWhole, shown.selected) << look.dump;

  // End, then Page Up: the first row shown, the list still; again: the page
  // before, its first row selected.
  look = See(session, "key 35\nsettle\n");
  const Shown end = ListShows(look);
  ASSERT_EQ(end.selected, 40) << look.dump;
  look = See(session, "key prior\nsettle\n");
  shown = ListShows(look);
  EXPECT_EQ(shown.top, end.top) << look.dump;
  EXPECT_EQ(shown.selected, end.top) << look.dump;
  look = See(session, "key prior\nsettle\n");
  shown = ListShows(look);
  EXPECT_EQ(shown.selected, end.top - page + 1) << look.dump;
  EXPECT_EQ(shown.top, shown.selected) << look.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace library_page_keys_test
