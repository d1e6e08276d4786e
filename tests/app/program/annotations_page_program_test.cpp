// The annotations page in the whole program, on the sample book of a root
// made by deviceprep, driven step by step by taps and keys: a note, a
// highlight, a bookmark and a drawing made as a reader makes them are its
// rows in the side file's order, each with its page in brackets; the
// header holds only the "Filter by" button, whose kinds each show their
// rows with the status line's count and title, and the left soft key reads
// "Close" when none is left; its Menu reads Modify, Delete and Close, the
// first two only for a selected row. Modify renames a bookmark in its row and edits a note in
// the note dialog (the note shown without its page); Delete asks first,
// and only OK removes the row, the next row taking the selection; Open on
// a drawing starts drawing mode; and the page read again from the side
// file shows what was changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace annotations_page_program_test {

namespace {

using crawler::Session;
using crawler::Tap;
using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
constexpr int kLeftKey = kLeftSoftKey;
constexpr int kMenuKey = kMenuSoftKey;

// The header's "Filter by" button (its text names the kind shown).
const crawler::ButtonRecord* FilterButton(const Look& look) { return look.Button(12103); }

// A row's text is its note or words, then its page in brackets.
bool EndsWithAPage(const std::string& text) {
  const size_t open = text.rfind(" (");
  if (open == std::string::npos || text.back() != ')' || open + 3 > text.size() - 1) return false;
  for (size_t i = open + 2; i + 1 < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

std::string WithoutPage(const std::string& text) { return text.substr(0, text.rfind(" (")); }

using Texts = std::vector<std::string>;

}  // namespace

using AnnotationsPageProgram = ProgramTest;

TEST_F(AnnotationsPageProgram, RowsFiltersMenuModifyDeleteAndOpenFollowTheMarks) {
  Session session({kSample});
  Look look = See(session, "settle\n");
  ASSERT_TRUE(look.state.read) << session.Output();

  // The marks, each on a page of its own: a note and a highlight from the
  // selection's menu ("Add note" its fourth item, "Highlight" its third),
  // a bookmark from the reading Menu, a drawing ("Add drawing", the
  // seventh) of one stroke closed by a tap below its tools.
  See(session, "drag 20 80 200 120\ntap 150 183\nsettle\ntype my note\ntap 218 13\nsettle\n");
  See(session, "key next\nsettle\ndrag 20 80 200 120\ntap 150 165\nsettle\n");
  look = See(session, "key next\nsettle\n" + look.KeyTap(kMenuKey));
  look = See(session, look.ItemTap("Add bookmark"));
  look = See(session, "key next\nsettle\ndrag 20 80 200 120\ntap 150 237\nsettle\ndrag 60 100 120 100\n"
                      "tap 5 250\nsettle\n" + look.KeyTap(kMenuKey));
  ASSERT_FALSE(look.ItemTap("Annotations").empty()) << look.dump;
  look = See(session, look.ItemTap("Annotations"));

  // Every mark is a row, in the order they were made, with its page.
  const Texts all = look.Texts();
  ASSERT_EQ(all.size(), 4u) << look.dump;
  EXPECT_EQ(WithoutPage(all[0]), "my note") << "a note's row is its note";
  for (const std::string& row : all) EXPECT_TRUE(EndsWithAPage(row)) << row;
  EXPECT_EQ(look.Status(), "4 Annotations");
  EXPECT_EQ(look.Key(kLeftKey), "Open");
  EXPECT_EQ(look.Key(kMenuKey), "Menu");
  ASSERT_NE(FilterButton(look), nullptr) << look.dump;
  EXPECT_EQ(FilterButton(look)->text, "All");
  int headerButtons = 0;
  for (const crawler::ButtonRecord& b : look.state.buttons) headerButtons += b.toolbar == FilterButton(look)->toolbar;
  EXPECT_EQ(headerButtons, 1) << "the header has no sort button";

  // The Menu with no row selected.
  Look menu = See(session, look.KeyTap(kMenuKey));
  EXPECT_EQ(menu.MenuItems(), (Texts{"Modify (grey)", "Delete (grey)", "-", "Close"})) << menu.dump;
  See(session, "key escape\nsettle\n");

  // Each kind of the "Filter by" button: its rows, the status line, the
  // button's text and the left key.
  const std::string filterTap = Tap(FilterButton(look)->rect) + "settle\n";
  Look filters = See(session, filterTap);
  EXPECT_EQ(filters.MenuItems(),
            (Texts{"All", "Bookmarks", "Notes", "Highlights", "Links", "Modify", "Drawings"}))
      << filters.dump;
  struct Filter {
    const char* item;
    Texts rows;
    const char* status;
    const char* leftKey;
  };
  const Filter cases[] = {
      {"Bookmarks", {all[2]}, "1 Bookmarks", "Open"}, {"Notes", {all[0]}, "1 Notes", "Open"},
      {"Highlights", {all[1]}, "1 Highlights", "Open"}, {"Links", {}, "0 Links", "Close"},
      {"Modify", {}, "0 Modify", "Close"},           {"Drawings", {all[3]}, "1 Drawings", "Open"},
      {"All", all, "4 Annotations", "Open"},
  };
  for (const Filter& c : cases) {
    const std::string item = filters.ItemTap(c.item);
    ASSERT_FALSE(item.empty()) << c.item << "\n" << filters.dump;
    look = See(session, item);
    EXPECT_EQ(look.Texts(), c.rows) << c.item;
    EXPECT_EQ(look.Status(), c.status) << c.item;
    EXPECT_EQ(look.Key(kLeftKey), c.leftKey) << c.item;
    ASSERT_NE(FilterButton(look), nullptr) << look.dump;
    EXPECT_EQ(FilterButton(look)->text, c.item);
    filters = See(session, Tap(FilterButton(look)->rect) + "settle\n");
    for (const crawler::MenuItemRecord* row : filters.state.LevelItems(0))
      EXPECT_EQ(row->checked, row->text == c.item) << row->text << " after " << c.item;
  }
  look = See(session, "key escape\nsettle\n");
  ASSERT_EQ(look.rows.size(), 4u) << look.dump;
  ASSERT_EQ(look.Key(kLeftKey), "Open") << look.dump;

  // A bookmark is renamed in its row: its label is edited in place.
  Look context = See(session, look.Hold(2));
  EXPECT_EQ(context.MenuItems(), (Texts{"Open", "Modify", "Delete"})) << context.dump;
  look = See(session, "key escape\nsettle\n");
  EXPECT_EQ(look.Selected(), 2) << look.dump;
  menu = See(session, look.KeyTap(kMenuKey));
  EXPECT_EQ(menu.MenuItems(), (Texts{"Modify", "Delete", "-", "Close"})) << menu.dump;
  look = See(session, menu.ItemTap("Modify"));
  EXPECT_EQ(look.TextOf("EDIT"), WithoutPage(all[2])) << look.dump;
  look = See(session, "type harbour\nkey return\nsettle\n");
  const std::string renamed = look.rows.size() == 4 ? look.rows[2].text : "";
  EXPECT_EQ(WithoutPage(renamed), "harbour") << look.dump;
  EXPECT_TRUE(EndsWithAPage(renamed)) << renamed;

  // A note is edited in the note dialog, which shows the note alone.
  context = See(session, look.Hold(0));
  look = See(session, context.ItemTap("Modify"));
  EXPECT_EQ(look.TextOf("EDIT"), "my note") << look.dump;
  look = See(session, "type  two\ntap 218 13\nsettle\n");
  ASSERT_EQ(look.rows.size(), 4u) << look.dump;
  EXPECT_EQ(WithoutPage(look.rows[0].text), "my note two") << look.dump;
  EXPECT_EQ(look.Selected(), 0) << "the note's row stays selected";

  // Delete asks first: Cancel keeps the highlight, OK removes it and the
  // row at its place (the bookmark) is selected.
  context = See(session, look.Hold(1));
  Look question = See(session, context.ItemTap("Delete"));
  const crawler::WindowRecord* box = question.Shown("TessalynMessageBox");
  ASSERT_NE(box, nullptr) << question.dump;
  EXPECT_EQ(box->title, "Confirm deletion ...");
  const crawler::WindowRecord* focused = question.state.Find(question.state.focus);
  EXPECT_EQ(focused != nullptr ? focused->title : "", "Cancel") << "the second button is the default";
  look = See(session, "key escape\nsettle\n");
  EXPECT_EQ(look.rows.size(), 4u) << "Cancel deletes nothing";
  menu = See(session, look.KeyTap(kMenuKey));
  question = See(session, menu.ItemTap("Delete"));
  ASSERT_NE(question.Shown("TessalynMessageBox"), nullptr) << "the Menu's Delete asks too\n" << question.dump;
  std::string ok;
  for (const crawler::WindowRecord& w : question.state.windows)
    if (w.className == "BUTTON" && w.visible && w.title == "OK") ok = Tap(w.rect) + "settle\n";
  ASSERT_FALSE(ok.empty()) << question.dump;
  look = See(session, ok);
  ASSERT_EQ(look.rows.size(), 3u) << look.dump;
  EXPECT_EQ(look.Texts(), (Texts{look.rows[0].text, renamed, all[3]}));
  EXPECT_EQ(look.Selected(), 1) << "the row now at the deleted one's place";
  EXPECT_EQ(look.Status(), "3 Annotations");

  // Open on the drawing starts drawing mode: the drawing bar, not the
  // reading bar.
  context = See(session, look.Hold(2));
  look = See(session, context.ItemTap("Open"));
  EXPECT_EQ(look.Shown("SysListView32"), nullptr) << "the page is gone";
  EXPECT_EQ(look.state.BarButton(kLeftKey) != nullptr ? look.Key(kLeftKey) : "", "Close") << look.dump;

  // Read again from the side file, the page shows the changes; with no
  // row of its kind, the left key closes the page back to the book.
  look = See(session, "tap 5 250\nsettle\n" + look.KeyTap(kMenuKey));
  look = See(session, look.ItemTap("Annotations"));
  ASSERT_EQ(look.rows.size(), 3u) << look.dump;
  EXPECT_EQ(WithoutPage(look.rows[0].text), "my note two");
  EXPECT_EQ(look.rows[1].text, renamed);
  filters = See(session, Tap(FilterButton(look)->rect) + "settle\n");
  look = See(session, filters.ItemTap("Links"));
  EXPECT_EQ(look.Key(kLeftKey), "Close");
  look = See(session, look.KeyTap(kLeftKey));
  EXPECT_EQ(look.Shown("SysListView32"), nullptr) << "back to the book";
  EXPECT_EQ(look.Key(kLeftKey), "Library") << look.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace annotations_page_program_test
