// The Find bar while the page under it changes, in the whole program: a
// page whose timer goes to another page while the bar and the input panel
// are up. The panel goes down with the old page; the bar must follow it to
// the bottom (it stayed raised where it stood above the panel, docked while
// the main window's area still ended at the panel's top), and it must leave
// the top of the page, where it stood clear of the old page's match. Its
// next search must search the page now shown (it went on from the old
// match's end, beyond the new page's text, and found nothing).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace findbar_page_changes_test {
namespace {

using crawler::Session;
using crawler::State;
using crawler::WindowRecord;

// \eBooks\timed.corv: its page "start" (titled "Start") with a link whose
// timer goes to the page "later" (titled "Later") after 6 seconds, in its
// place in the history, a link whose script goes there at once, the word
// "ember" a few lines down and the word "frost" far down; "later" is short,
// "frost" on its third line and "ember" on its fourth.
void WriteTimedBook() {
  const std::string start =
      "<%@Language=Javascript%><html><head><title>Start</title></head><body>"
      "<p><a href=\"#\" onclick=\"setTimeout('location.replace(\\'later\\')', 6000); return false;\">Later</a></p>"
      "<p><a href=\"#\" onclick=\"location.replace('later'); return false;\">Now</a></p>"
      "<% for (var i = 0; i < 40; i++) { if (i == 30) Response.Write('<p>Line 30: frost.</p>'); "
      "else if (i == 2) Response.Write('<p>Line 2: ember.</p>'); "
      "else Response.Write('<p>Line ' + i + '.</p>'); } %>"
      "</body></html>";
  const std::string later =
      "<%@Language=Javascript%><html><head><title>Later</title></head><body>"
      "<% for (var i = 0; i < 2; i++) Response.Write('<p>Row ' + i + '.</p>'); %>"
      "<p>The word frost stands here.</p><p>An ember.</p></body></html>";
  std::string text = "<p>Timed</p><!--";
  const std::vector<testbuild::ScriptPageLink> links = {
      {"later", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(later.size())},
      {"start", static_cast<uint32_t>(text.size() + later.size()), static_cast<uint32_t>(start.size())}};
  text += later + start + "-->";
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\timed.corv", testbuild::ScriptBook(text, {}, links)));
}

const WindowRecord* Shown(const State& state, const std::string& className) {
  for (const WindowRecord* w : state.VisibleTopLevel())
    if (w->className == className) return w;
  return nullptr;
}

const WindowRecord* Panel(const State& state) { return Shown(state, "SipWndClass"); }

// The Find bar: the shown dialog that holds the "Find in text" title line.
const WindowRecord* Bar(const State& state) {
  for (const WindowRecord* w : state.VisibleTopLevel()) {
    if (w->className != "Dialog") continue;
    for (const WindowRecord& child : state.windows)
      if (child.parent == w->handle && child.title == "Find in text") return w;
  }
  return nullptr;
}

// The bar's find button (its text follows the search mode).
const WindowRecord* FindButton(const State& state, const WindowRecord& bar) {
  for (const WindowRecord& child : state.windows)
    if (child.parent == bar.handle && child.className == "BUTTON" && child.title.rfind("Find", 0) == 0) return &child;
  return nullptr;
}

// Where the bar stands for the panel's state: its bottom on the panel's
// top while the panel is up; below where that top would be when it is not.
// While a match it found is shown the bar may stand at the top of the page
// instead (the match lay under its place), when `topAllowed`.
void ExpectDockedForPanel(const State& state, int panelTop, const char* when, bool topAllowed = false) {
  SCOPED_TRACE(when);
  const WindowRecord* bar = Bar(state);
  ASSERT_NE(bar, nullptr) << "no Find bar: " << crawler::Describe(state);
  ASSERT_NE(state.Main(), nullptr);
  if (topAllowed && bar->rect.top == state.Main()->rect.top) return;
  if (Panel(state) != nullptr) {
    EXPECT_EQ(bar->rect.bottom, Panel(state)->rect.top) << crawler::Describe(state);
  } else {
    EXPECT_GT(bar->rect.bottom, panelTop) << "the bar stayed where it stood above the panel: "
                                           << crawler::Describe(state);
  }
}

bool SearchFoundNothing(const State& state) {
  for (const WindowRecord& w : state.windows)
    if (w.title == "Search results" && w.visible) return true;
  return false;
}

// Menu, "Find..." and the word `typed` typed (none when empty): the bar
// and the panel up.
void OpenBar(Session& session, const State& from, const std::string& typed, State* up) {
  const State menu = session.Step(TapOnKey(from, "Menu") + "settle\n");
  const std::string find = TapOnItem(menu, "Find...");
  ASSERT_FALSE(find.empty()) << crawler::Describe(menu);
  *up = session.Step(find + "settle\n" + (typed.empty() ? "" : "type " + typed + "\nsettle\n"));
}

// The book of `session` shown, `first` sent when not empty (a tap that arms
// the timer), then the bar opened with `typed`: the bar and the panel up.
void ReadThenOpenBar(Session& session, const std::string& first, const std::string& typed, State* up) {
  const State reading = session.Step("settle\n");
  ASSERT_TRUE(reading.read);
  const State from = first.empty() ? reading : session.Step(first);
  ASSERT_NO_FATAL_FAILURE(OpenBar(session, from, typed, up));
  ASSERT_NE(Panel(*up), nullptr) << crawler::Describe(*up);
}

// The shown bar's find button tapped: what the search left.
void Search(Session& session, const State& state, State* searched) {
  const WindowRecord* bar = Bar(state);
  ASSERT_NE(bar, nullptr) << crawler::Describe(state);
  const WindowRecord* button = FindButton(state, *bar);
  ASSERT_NE(button, nullptr) << crawler::Describe(state);
  *searched = session.Step(crawler::Tap(button->rect) + "settle\n");
}

// The lines that tap the input panel's own button, at the right end of the
// menu bar.
void PanelButtonTap(const State& state, std::string* tap) {
  const WindowRecord* bar = Shown(state, "menu_worker");
  ASSERT_NE(bar, nullptr) << crawler::Describe(state);
  const int height = bar->rect.bottom - bar->rect.top;
  *tap = "tap " + std::to_string(bar->rect.right - height / 2) + " " + std::to_string(bar->rect.CentreY()) + "\n";
}

struct Screen {
  const char* name;
  const char* size;
  const char* dpi;
  int scale;  // the page's coordinates over those at 96 dpi
};

class FindBarPageChanges : public programtest::ProgramTestWithParam<Screen> {};

TEST_P(FindBarPageChanges, APageTheTimerShowsMovesTheBarDownAndIsSearched) {
  WriteTimedBook();
  const Screen& screen = GetParam();
  const std::map<std::string, std::string> environment = {{"TESSALYN_SCREEN", screen.size},
                                                          {"TESSALYN_DPI", screen.dpi}};
  Session session({"\\eBooks\\timed.corv\\start"}, environment);
  const State reading = session.Step("settle\n");
  ASSERT_TRUE(reading.read);
  ASSERT_NE(reading.Main(), nullptr);
  ASSERT_NE(reading.Main()->title.find("Start"), std::string::npos) << crawler::Describe(reading);
  // The link arms the timer; then Menu, "Find...", and the word typed.
  const State armed = session.Step("tap " + std::to_string(30 * screen.scale) + " " +
                                   std::to_string(42 * screen.scale) + "\nsettle\n");
  State up;
  ASSERT_NO_FATAL_FAILURE(OpenBar(session, armed, "frost", &up));
  ASSERT_NE(Panel(up), nullptr) << crawler::Describe(up);
  const int panelTop = Panel(up)->rect.top;
  ExpectDockedForPanel(up, panelTop, "when opened");
  // The word found far down the first page (the search goes on from
  // there), then the edit tapped: the panel comes up again.
  State first;
  ASSERT_NO_FATAL_FAILURE(Search(session, up, &first));
  ASSERT_FALSE(SearchFoundNothing(first)) << crawler::Describe(first);
  const WindowRecord* edit = nullptr;
  for (const WindowRecord& w : first.windows)
    if (Bar(first) != nullptr && w.parent == Bar(first)->handle && w.className == "EDIT") edit = &w;
  ASSERT_NE(edit, nullptr) << crawler::Describe(first);
  const State raised = session.Step(crawler::Tap(edit->rect) + "settle\n");
  ASSERT_NE(raised.Main()->title.find("Start"), std::string::npos) << "the page changed too soon";
  ASSERT_NE(Panel(raised), nullptr) << crawler::Describe(raised);
  ExpectDockedForPanel(raised, panelTop, "with the panel up again", true);

  const State changed = session.Step("wait 7000\nsettle\n");
  ASSERT_NE(changed.Main()->title.find("Later"), std::string::npos) << crawler::Describe(changed);
  ExpectDockedForPanel(changed, panelTop, "after the timer showed the second page");

  State searched;
  ASSERT_NO_FATAL_FAILURE(Search(session, changed, &searched));
  EXPECT_FALSE(SearchFoundNothing(searched)) << "the word on the page shown was not found";
  EXPECT_EQ(searched.modal, 0);
  session.Step("key escape\nsettle\n");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Screens, FindBarPageChanges,
                         ::testing::Values(Screen{"Small", "240x320", "96", 1}, Screen{"Large", "480x640", "192", 2}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

// The ways to the bar used below, on the default screen.
using FindBarRoads = programtest::ProgramTest;

// The panel's own button on the menu bar takes it down: the bar follows.
TEST_F(FindBarRoads, ThePanelsOwnButtonTakesTheBarDownWithIt) {
  Session session({"\\eBooks\\sample.corv"});
  State up;
  ASSERT_NO_FATAL_FAILURE(ReadThenOpenBar(session, "", "frost", &up));
  const int panelTop = Panel(up)->rect.top;
  ExpectDockedForPanel(up, panelTop, "opened");
  std::string button;
  ASSERT_NO_FATAL_FAILURE(PanelButtonTap(up, &button));
  const State down = session.Step(button + "settle\n");
  ASSERT_EQ(Panel(down), nullptr) << "the panel's button did nothing: " << crawler::Describe(down);
  ExpectDockedForPanel(down, panelTop, "the panel taken down by its button");
  const State again = session.Step(button + "settle\n");
  ASSERT_NE(Panel(again), nullptr) << crawler::Describe(again);
  ExpectDockedForPanel(again, panelTop, "the panel brought up by its button");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

// Back by key from the timer's page, which took the first page's place in
// the history, leaves the book for the library: the bar and the panel go
// with the book.
TEST_F(FindBarRoads, BackByKeyAfterThePageChangedClosesTheBar) {
  WriteTimedBook();
  Session session({"\\eBooks\\timed.corv\\start"});
  State up;
  ASSERT_NO_FATAL_FAILURE(ReadThenOpenBar(session, "tap 30 42\nsettle\n", "frost", &up));
  const State changed = session.Step("wait 7000\nsettle\n");
  ASSERT_NE(changed.Main()->title.find("Later"), std::string::npos) << crawler::Describe(changed);
  const State back = session.Step("key back\nsettle\n");
  EXPECT_EQ(back.Main()->title, "Corvelline Reader") << crawler::Describe(back);
  EXPECT_EQ(Bar(back), nullptr) << "the bar stayed over the library: " << crawler::Describe(back);
  EXPECT_EQ(Panel(back), nullptr) << crawler::Describe(back);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

// The "not found" message box over the bar (the search took the panel
// down) and the panel brought up again under it by its button: while the
// box is up and once it is closed, the bar stands where the panel has it.
TEST_F(FindBarRoads, AMessageBoxOverTheBarLeavesItWhereThePanelHasIt) {
  Session session({"\\eBooks\\sample.corv"});
  State up;
  ASSERT_NO_FATAL_FAILURE(ReadThenOpenBar(session, "", "qqqzz", &up));
  const int panelTop = Panel(up)->rect.top;
  State box;
  ASSERT_NO_FATAL_FAILURE(Search(session, up, &box));
  ASSERT_TRUE(SearchFoundNothing(box)) << crawler::Describe(box);
  ExpectDockedForPanel(box, panelTop, "under the message box");
  std::string button;
  ASSERT_NO_FATAL_FAILURE(PanelButtonTap(box, &button));
  const State raised = session.Step(button + "settle\n");
  ExpectDockedForPanel(raised, panelTop, "the panel brought up under the message box");
  const State closed = session.Step("key return\nsettle\n");
  ASSERT_EQ(closed.modal, 0) << crawler::Describe(closed);
  ExpectDockedForPanel(closed, panelTop, "the message box closed");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

// The page tapped (the panel goes down with the edit's focus) and the text
// made larger by its key: the command takes the bar down with the panel;
// opened again, the bar stands above the panel and its search finds the
// word on the page laid out anew.
TEST_F(FindBarRoads, TheTextMadeLargerTakesTheBarDownAndItSearchesAfter) {
  Session session({"\\eBooks\\sample.corv"});
  State up;
  ASSERT_NO_FATAL_FAILURE(ReadThenOpenBar(session, "", "frost", &up));
  const int panelTop = Panel(up)->rect.top;
  const State tapped = session.Step("tap 120 100\nsettle\n");
  ExpectDockedForPanel(tapped, panelTop, "the page tapped");
  const State larger = session.Step("key 4\nsettle\n");
  EXPECT_EQ(Bar(larger), nullptr) << crawler::Describe(larger);
  EXPECT_EQ(Panel(larger), nullptr) << crawler::Describe(larger);
  State again;
  ASSERT_NO_FATAL_FAILURE(OpenBar(session, larger, "", &again));
  ASSERT_NE(Panel(again), nullptr) << crawler::Describe(again);
  ExpectDockedForPanel(again, panelTop, "opened again");
  State searched;
  ASSERT_NO_FATAL_FAILURE(Search(session, again, &searched));
  EXPECT_FALSE(SearchFoundNothing(searched)) << crawler::Describe(searched);
  ExpectDockedForPanel(searched, panelTop, "after the search", true);
  session.Step("key escape\nsettle\n");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

// The screen turned by a hardware button while the bar is up: the command
// takes the bar down with the panel; the bar opened on the turned screen
// spans it, stands where the panel's state has it and finds the word.
TEST_F(FindBarRoads, TheScreenTurnedUnderTheBar) {
  programtest::SetFirstButtonAction(4);  // the rotate command
  Session session({"\\eBooks\\sample.corv"});
  State up;
  ASSERT_NO_FATAL_FAILURE(ReadThenOpenBar(session, "", "frost", &up));
  const State turned = session.Step("key app1\nsettle\n");
  ASSERT_NE(turned.Main(), nullptr);
  ASSERT_EQ(turned.Main()->rect.right, 320) << crawler::Describe(turned);
  EXPECT_EQ(Bar(turned), nullptr) << crawler::Describe(turned);
  EXPECT_EQ(Panel(turned), nullptr) << crawler::Describe(turned);
  State again;
  ASSERT_NO_FATAL_FAILURE(OpenBar(session, turned, "", &again));
  const WindowRecord* bar = Bar(again);
  ASSERT_NE(bar, nullptr) << crawler::Describe(again);
  EXPECT_EQ(bar->rect.right - bar->rect.left, 320) << crawler::Describe(again);
  if (Panel(again) != nullptr) {
    EXPECT_EQ(bar->rect.bottom, Panel(again)->rect.top) << crawler::Describe(again);
  } else {
    EXPECT_GT(bar->rect.bottom, 240 - 80) << "the bar stands raised with no panel: " << crawler::Describe(again);
  }
  State searched;
  ASSERT_NO_FATAL_FAILURE(Search(session, again, &searched));
  EXPECT_FALSE(SearchFoundNothing(searched)) << crawler::Describe(searched);
  session.Step("key escape\nsettle\n");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

// A link whose script goes to the other page at once, tapped while the bar
// is up after a search on the first page: the bar stands at the bottom and
// searches the page now shown from its start (the word lies there before
// the first page's match).
TEST_F(FindBarRoads, APageALinksScriptShowsIsSearchedFromItsStart) {
  WriteTimedBook();
  Session session({"\\eBooks\\timed.corv\\start"});
  State up;
  ASSERT_NO_FATAL_FAILURE(ReadThenOpenBar(session, "", "ember", &up));
  const int panelTop = Panel(up)->rect.top;
  State first;
  ASSERT_NO_FATAL_FAILURE(Search(session, up, &first));
  ASSERT_FALSE(SearchFoundNothing(first)) << crawler::Describe(first);
  const State changed = session.Step("tap 30 64\nsettle\n");
  ASSERT_NE(changed.Main()->title.find("Later"), std::string::npos) << crawler::Describe(changed);
  ExpectDockedForPanel(changed, panelTop, "the link's page shown");
  State searched;
  ASSERT_NO_FATAL_FAILURE(Search(session, changed, &searched));
  EXPECT_FALSE(SearchFoundNothing(searched)) << "the word on the page shown was not found";
  session.Step("key escape\nsettle\n");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace
}  // namespace findbar_page_changes_test
