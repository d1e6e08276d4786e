// "Add bookmark" in the reading Menu, in the whole program. A script page
// has no side file to keep a bookmark in: the item stayed enabled there
// and a tap on it did nothing. It is now greyed where the bookmark command
// is not available, as the bar's bookmark button is; on a book's page it
// stays enabled and adds the bookmark (the Menu then offers to remove it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace {

using crawler::Session;
using crawler::State;

// The Menu key of the reading bar, opened.
State OpenMenu(Session* session, const State& state) {
  for (const crawler::ButtonRecord* button : state.BarButtons())
    if (button->index == 1) return session->Step(crawler::Tap(button->rect));
  return State();
}

const crawler::MenuItemRecord* Item(const State& state, const std::string& text) {
  for (const crawler::MenuItemRecord& item : state.items)
    if (item.text == text) return &item;
  return nullptr;
}

using QuirkScriptPageBookmark = programtest::ProgramTest;

TEST_F(QuirkScriptPageBookmark, AddBookmarkIsGreyedWhereNoBookmarkCanBeKept) {
  const std::string page = "<%@Language=Javascript%><html><body><% Response.Write('Written by the page.'); %>";
  std::string text = "<p>Pages</p><p><a href=\"\\eBooks\\marks.corv\\p\">Open the page</a></p><!--";
  const std::vector<testbuild::ScriptPageLink> links = {
      {"p", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(page.size())}};
  text += page + "-->";
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\marks.corv", testbuild::ScriptBook(text, {}, links, 65001)));

  Session session({"\\eBooks\\marks.corv"});
  // The book's own page: enabled, and it works.
  State menu = OpenMenu(&session, session.Step("settle\n"));
  const crawler::MenuItemRecord* add = Item(menu, "Add bookmark");
  ASSERT_NE(add, nullptr) << crawler::Describe(menu);
  EXPECT_FALSE(add->grey);
  ASSERT_TRUE(add->hasRect);
  session.Step(crawler::Tap(add->rect) + "settle\n");
  menu = OpenMenu(&session, session.Step("settle\n"));
  EXPECT_NE(Item(menu, "Remove bookmark"), nullptr) << "the bookmark was not added";

  // The script page: greyed.
  menu = OpenMenu(&session, session.Step("key escape\nsettle\ntap 40 58\nsettle\n"));
  add = Item(menu, "Add bookmark");
  ASSERT_NE(add, nullptr) << crawler::Describe(menu);
  EXPECT_TRUE(add->grey) << "Add bookmark shows on a page that cannot keep one";
  EXPECT_EQ(session.Finish(), 0);
}

}  // namespace
