// The reading dialogs docked over the page (Go to page, Find, a note) leave
// the title bar reading the window's title (the title bar shows the
// foreground window's, and a docked dialog had none: the bar went blank),
// and the note editor opened on a note by Modify puts the caret after the
// note's text, so that what is typed goes on from it. The real program,
// headless, driven step by step by taps and keys.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace {

using crawler::Session;
using crawler::State;
using crawler::Tap;

constexpr char kSample[] = "\\eBooks\\sample.corv";

// Taps the bar's Menu and then each item of the way down.
State Choose(Session& session, const State& start, std::initializer_list<const char*> way) {
  State state = session.Step(TapOnKey(start, "Menu"));
  for (const char* item : way) {
    const std::string tap = TapOnItem(state, item);
    EXPECT_FALSE(tap.empty()) << "no item \"" << item << "\": " << crawler::Describe(state);
    state = session.Step(tap + "settle\n");
  }
  return state;
}

const crawler::WindowRecord* Foreground(const State& state) { return state.Find(state.foreground); }

// A passage selected by a drag, and the selection menu's "Add note" (its
// fourth item) with `text` typed and the dialog's ok tapped.
constexpr char kAddNote[] = "drag 20 80 200 120\ntap 150 183\nsettle\n";

enum class Docked { GoToPage, Find, Note };

struct TitleCase {
  const char* name;
  Docked dialog;
};

class DockedDialogTitle : public programtest::ProgramTestWithParam<TitleCase> {};

TEST_P(DockedDialogTitle, TheTitleBarReadsTheWindowsTitleWhileItIsUp) {
  Session session({kSample});
  const State reading = session.Step("settle\n");
  ASSERT_TRUE(reading.read);
  ASSERT_NE(reading.Main(), nullptr);
  State up;
  switch (GetParam().dialog) {
    case Docked::GoToPage: up = Choose(session, reading, {"Navigate", "Page number"}); break;
    case Docked::Find: up = Choose(session, reading, {"Find..."}); break;
    case Docked::Note: up = session.Step(kAddNote); break;
  }
  const crawler::WindowRecord* foreground = Foreground(up);
  ASSERT_NE(foreground, nullptr) << crawler::Describe(up);
  ASSERT_EQ(foreground->className, "Dialog") << "the dialog did not open: " << crawler::Describe(up);
  ASSERT_NE(up.Main(), nullptr);
  EXPECT_FALSE(foreground->title.empty()) << "the title bar is blank: " << crawler::Describe(up);
  EXPECT_EQ(foreground->title, up.Main()->title);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DockedDialogTitle,
                         ::testing::Values(TitleCase{"GoToPage", Docked::GoToPage}, TitleCase{"Find", Docked::Find},
                                           TitleCase{"Note", Docked::Note}),
                         [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

class NoteEditor : public programtest::ProgramTest {};

// A note "abc" made on the page; on the annotations page its row selected
// and Menu > Modify: "d" typed goes after the text.
TEST_F(NoteEditor, ModifyPutsTheCaretAfterTheText) {
  Session session({kSample});
  ASSERT_TRUE(session.Step("settle\n").read);
  const State written = session.Step(std::string(kAddNote) + "key a\nkey b\nkey c\ntap 218 13\nsettle\n");
  ASSERT_EQ(written.modal, 0) << crawler::Describe(written);
  const State page = Choose(session, written, {"Annotations"});
  const State selected = session.Step("key down\nsettle\n");
  const State editor = Choose(session, selected, {"Modify"});
  const State typed = session.Step("key d\n");
  std::string text = "(no edit)";
  for (const crawler::WindowRecord& window : typed.windows)
    if (window.className == "EDIT" && window.visible) text = window.title;
  EXPECT_EQ(text, "abcd") << crawler::Describe(typed);
  (void)page;
  (void)editor;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

// The bar under the modal note dialog takes no key, but the input panel's
// button at its right end still hides and shows the panel.
TEST_F(NoteEditor, TheInputPanelButtonWorksUnderTheDialog) {
  Session session({kSample});
  ASSERT_TRUE(session.Step("settle\n").read);
  auto panelShown = [](const State& state) {
    for (const crawler::WindowRecord* w : state.VisibleTopLevel())
      if (w->className == "SipWndClass") return true;
    return false;
  };
  const State up = session.Step(kAddNote);
  ASSERT_EQ(up.modal, 1) << crawler::Describe(up);
  ASSERT_TRUE(panelShown(up)) << crawler::Describe(up);
  const crawler::WindowRecord* bar = nullptr;
  for (const crawler::WindowRecord* w : up.VisibleTopLevel())
    if (w->className == "menu_worker") bar = w;
  ASSERT_NE(bar, nullptr) << crawler::Describe(up);
  const int height = bar->rect.bottom - bar->rect.top;
  const State hidden = session.Step("tap " + std::to_string(bar->rect.right - height / 2) + " " +
                                    std::to_string(bar->rect.CentreY()) + "\nsettle\n");
  EXPECT_EQ(hidden.modal, 1) << crawler::Describe(hidden);
  EXPECT_FALSE(panelShown(hidden)) << "the panel's button under the dialog did nothing";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace
