// The find bar in the whole program, on a book holding a word at four
// places pages apart, driven step by step as a reader drives it: the bar
// opens from the reading Menu with its button disabled until a text is
// typed; each "Find next" shows the next place; past the last one the
// "Search results" message comes, the bar stays and its button reads "Find
// first", which shows the first place again; "More options..." shows the
// modes and the two check boxes in a taller bar docked where it was; the
// mode "Last" makes the button "Find last", then "Find previous" through
// the same places backwards; an emptied text disables the button again;
// and "Close" hides the bar. Where a place is shown is read from the
// position bar along the page's foot (its page number and read part).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace find_dialog_program_test {

namespace {

using crawler::Session;
using namespace programtest;

constexpr char kBook[] = "\\eBooks\\zephyr.corv";
// The position bar's band along the page's foot.
constexpr int kBarTop = kPageBottom - kPositionBarHeight;

// Prose of 45 paragraphs with "zephyr" in four of them, pages apart (the
// first not on the first page).
std::string ZephyrBook() {
  std::string html = ProseHtml("Winds", 45);
  for (int paragraph : {6, 18, 30, 42}) {
    const std::string at = "Paragraph " + std::to_string(paragraph) + " tells";
    html.replace(html.find(at), at.size(), "Paragraph " + std::to_string(paragraph) + " zephyr tells");
  }
  return html;
}

const crawler::WindowRecord* FindBar(const Look& look) {
  const crawler::WindowRecord* edit = nullptr;
  for (const crawler::WindowRecord& w : look.state.windows)
    if (w.className == "EDIT" && w.visible) edit = &w;
  return edit != nullptr ? look.state.Find(edit->parent) : nullptr;
}

// The find button: the bar's push button beside the edit.
const crawler::WindowRecord* FindButton(const Look& look) {
  const crawler::WindowRecord* bar = FindBar(look);
  if (bar == nullptr) return nullptr;
  for (const crawler::WindowRecord& w : look.state.windows)
    if (w.parent == bar->handle && w.className == "BUTTON" && w.title.rfind("Find", 0) == 0) return &w;
  return nullptr;
}

std::string ButtonText(const Look& look) {
  const crawler::WindowRecord* button = FindButton(look);
  return button != nullptr ? button->title + (button->enabled ? "" : " (disabled)") : "(no button)";
}

std::string Press(const Look& look) {
  const crawler::WindowRecord* button = FindButton(look);
  return button != nullptr ? crawler::Tap(button->rect) + "settle\n" : "";
}

}  // namespace

using FindDialogProgram = ProgramTest;

TEST_F(FindDialogProgram, NextAndPreviousWalkThePlacesWrapThroughTheMessageAndTheBarKeepsItsState) {
  WriteCorvBook(kBook, ZephyrBook());
  Session session({kBook});
  testpng::Picture start;
  Look look = See(session, "settle\n", &start);
  ASSERT_TRUE(look.state.read) << session.Output();
  look = See(session, look.KeyTap(kMenuSoftKey));
  look = See(session, look.ItemTap("Find..."));
  ASSERT_NE(FindBar(look), nullptr) << look.dump;
  EXPECT_EQ(ButtonText(look), "Find next (disabled)") << "no text yet";
  look = See(session, "type zephyr\nsettle\n");
  EXPECT_EQ(ButtonText(look), "Find next");

  // Forwards: four places on four pages, then the message.
  std::vector<testpng::Picture> places(4);
  for (size_t i = 0; i < places.size(); ++i) {
    look = See(session, Press(look), &places[i]);
    EXPECT_EQ(ButtonText(look), "Find next") << i;
    const testpng::Picture& before = i == 0 ? start : places[i - 1];
    EXPECT_GT(DifferingPixels(before, places[i], kBarTop, kPageBottom), 0) << "place " << i << " on a page of its own";
  }
  look = See(session, Press(look));
  const crawler::WindowRecord* box = look.Shown("TessalynMessageBox");
  ASSERT_NE(box, nullptr) << look.dump;
  EXPECT_EQ(box->title, "Search results");
  look = See(session, look.TapOn("BUTTON", "OK"));
  EXPECT_EQ(look.Shown("TessalynMessageBox"), nullptr);
  ASSERT_NE(FindBar(look), nullptr) << "the bar stays open\n" << look.dump;
  EXPECT_EQ(ButtonText(look), "Find first");
  testpng::Picture again;
  look = See(session, Press(look), &again);
  EXPECT_EQ(ButtonText(look), "Find next");
  EXPECT_EQ(DifferingPixels(places[0], again, kBarTop, kPageBottom), 0) << "the first place again";

  // More options: the modes and the check boxes, the bar taller, its foot
  // where it was.
  const crawler::Box closed = FindBar(look)->rect;
  EXPECT_EQ(look.Shown("COMBOBOX"), nullptr);
  look = See(session, look.TapOn("STATIC", "More options..."));
  ASSERT_NE(FindBar(look), nullptr) << look.dump;
  const crawler::Box open = FindBar(look)->rect;
  EXPECT_EQ(look.TextOf("COMBOBOX"), "Next") << look.dump;
  EXPECT_NE(look.Shown("BUTTON", "Match case"), nullptr);
  EXPECT_NE(look.Shown("BUTTON", "Whole word"), nullptr);
  EXPECT_GT(open.bottom - open.top, closed.bottom - closed.top);
  EXPECT_EQ(open.bottom, closed.bottom) << "still docked";

  // The mode "Last" (the next one down in the list): backwards through the
  // same pages.
  look = See(session, look.TapOn("COMBOBOX", "Next") + "key down\nkey return\nsettle\n");
  EXPECT_EQ(look.TextOf("COMBOBOX"), "Last") << look.dump;
  EXPECT_EQ(ButtonText(look), "Find last");
  for (size_t i = places.size(); i-- > 0;) {
    testpng::Picture back;
    look = See(session, Press(look), &back);
    EXPECT_EQ(ButtonText(look), "Find previous") << i;
    EXPECT_EQ(DifferingPixels(places[i], back, kBarTop, kPageBottom), 0) << "place " << i << " going back";
  }
  look = See(session, Press(look));
  ASSERT_NE(look.Shown("TessalynMessageBox"), nullptr) << look.dump;
  look = See(session, look.TapOn("BUTTON", "OK"));
  EXPECT_EQ(ButtonText(look), "Find last");
  look = See(session, Press(look), &again);
  EXPECT_EQ(ButtonText(look), "Find previous");
  EXPECT_EQ(DifferingPixels(places[3], again, kBarTop, kPageBottom), 0) << "the last place again";

  // An emptied text disables the button, and Return in the edit finds
  // nothing.
  const crawler::WindowRecord* edit = look.Shown("EDIT");
  ASSERT_NE(edit, nullptr);
  std::string erase = crawler::Tap(edit->rect);
  for (int i = 0; i < 8; ++i) erase += "key right\n";
  for (int i = 0; i < 8; ++i) erase += "key back\n";
  look = See(session, erase + "settle\n");
  EXPECT_EQ(look.TextOf("EDIT"), "");
  EXPECT_EQ(ButtonText(look), "Find previous (disabled)");
  testpng::Picture unmoved;
  look = See(session, "key return\nsettle\n", &unmoved);
  EXPECT_EQ(look.Shown("TessalynMessageBox"), nullptr) << "nothing searched";
  EXPECT_EQ(DifferingPixels(again, unmoved, kBarTop, kPageBottom), 0) << "the page stays";

  // Close hides the bar.
  look = See(session, look.TapOn("STATIC", "Close"));
  EXPECT_EQ(FindBar(look), nullptr) << look.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace find_dialog_program_test
