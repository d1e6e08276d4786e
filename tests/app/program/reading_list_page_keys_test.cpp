// A book's reading lists set from the keyboard alone, on the "Reading list"
// page of its Properties (Control+Tab from the first page): the page opens
// with the list focused, Tab and Shift+Tab go between the list and
// "Create a new reading list", and Space on that label makes a new list as
// a tap does. The label took no key; and the list, no tab stop, could not
// be reached again once the focus had left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reading_list_page_keys_test {

namespace {

using namespace programtest;

// The book's Properties: the first row selected, the library's Menu by
// its soft key, "Properties..." the fourth item from the menu's foot;
// Control+Tab to the sheet's second page.
const char kReadingListPage[] =
    "settle\nkey down\nsettle\nkey f2\nsettle\nkey up\nkey up\nkey up\nkey up\nkey return\nsettle\n"
    "key control+tab\nsettle\n";

// The focused window's class, "STATIC" for the label.
std::string FocusedClass(const Look& look) {
  const crawler::WindowRecord* focus = look.state.Find(look.state.focus);
  return focus == nullptr ? "none" : focus->className;
}

}  // namespace

using ReadingListPageKeys = ProgramTest;

TEST_F(ReadingListPageKeys, TabReachesTheListAndTheLabelAndSpaceWorksBoth) {
  crawler::Session session({});
  Look look = See(session, kReadingListPage);
  ASSERT_NE(look.Shown("STATIC", "Create a new reading list"), nullptr) << look.dump;
  EXPECT_EQ(FocusedClass(look), "SysListView32") << look.dump;

  // Tab to the label, Space: a new list, its name edited in its row.
  look = See(session, "key tab\nsettle\n");
  EXPECT_EQ(FocusedClass(look), "STATIC") << look.dump;
  look = See(session, "key space\nsettle\ntype Later\nkey return\nsettle\n");
  const std::vector<std::string> texts = look.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Later"), texts.end()) << look.dump;

  // Round again: label, then the list, which Shift+Tab reaches too.
  look = See(session, "key tab\nsettle\n");
  EXPECT_EQ(FocusedClass(look), "STATIC") << look.dump;
  look = See(session, "key tab\nsettle\n");
  EXPECT_EQ(FocusedClass(look), "SysListView32") << look.dump;
  look = See(session, "key tab\nkey shift+tab\nsettle\n");
  EXPECT_EQ(FocusedClass(look), "SysListView32") << look.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace reading_list_page_keys_test
