// A key held down while a box or dialog opens: the desktop's key repeat
// goes on into it, and a repeat is no answer. Enter held on a menu item
// that opens a message box (Annotations on a book without marks), the Go
// to page bar or the Options sheet leaves it up until the key is released
// and pressed again. Caught: the first repeat answered the box (closed Go
// to page and Options), and the next one, reaching the page behind,
// turned full screen on. In the note editor, which takes Enter itself, the
// repeats typed blank lines into the new note.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace modal_held_key_test {

using crawler::Session;
using crawler::State;

constexpr char kSample[] = "\\eBooks\\sample.corv";

// The Menu soft key, and the lines that move a menu's choice down n items
// (separators are passed over).
const std::string kMenu = "key f2\nsettle\n";
std::string Downs(int n) {
  std::string lines;
  for (int i = 0; i < n; ++i) lines += "key down\n";
  return lines;
}

struct HeldCase {
  const char* name;
  std::string toItem;     // from the reading view: keys that open a menu and select the item
  std::string className;  // of the window the item opens
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

bool ShowsClass(const State& state, const std::string& className) {
  for (const crawler::WindowRecord* window : state.VisibleTopLevel())
    if (window->className == className) return true;
  return false;
}

// The soft keys shown, " | " between them, and whether they act (their
// bar's toolbar is enabled; it is disabled, the keys greyed, beside a box).
std::string Keys(const State& state, bool* enabled) {
  std::string texts;
  *enabled = false;
  for (const crawler::WindowRecord* bar : state.VisibleTopLevel()) {
    if (bar->className != "menu_worker") continue;
    for (const crawler::WindowRecord& window : state.windows)
      if (window.parent == bar->handle && window.className == "ToolbarWindow32") *enabled = window.enabled;
    break;
  }
  for (const crawler::ButtonRecord* button : state.BarButtons())
    texts += (texts.empty() ? "" : " | ") + button->text;
  return texts;
}

class ModalHeldKey : public programtest::ProgramTestWithParam<HeldCase> {};

TEST_P(ModalHeldKey, TheRepeatsOfAHeldEnterDoNotAnswerTheBox) {
  const HeldCase& c = GetParam();
  Session session({kSample});
  ASSERT_TRUE(session.Step("settle\n").read);
  const State chosen = session.Step(c.toItem + "settle\n");
  ASSERT_FALSE(chosen.menus.empty()) << crawler::Describe(chosen);

  const State opened = session.Step("keydown return\nsettle\n");
  ASSERT_EQ(opened.modal, 1) << crawler::Describe(opened);
  ASSERT_TRUE(ShowsClass(opened, c.className)) << crawler::Describe(opened);

  const State repeated = session.Step("keydown return\nkeydown return\nkeydown return\nsettle\n");
  EXPECT_EQ(repeated.modal, 1) << "the key's repeats answered the box: " << crawler::Describe(repeated);
  EXPECT_TRUE(ShowsClass(repeated, c.className)) << crawler::Describe(repeated);
  const State released = session.Step("keyup return\nsettle\n");
  EXPECT_EQ(released.modal, 1) << crawler::Describe(released);

  // A press of its own answers it; the reading view is as it was, its
  // bar shown and acting.
  const State answered = session.Step("key return\nsettle\n");
  EXPECT_EQ(answered.modal, 0) << crawler::Describe(answered);
  EXPECT_FALSE(ShowsClass(answered, c.className)) << crawler::Describe(answered);
  bool enabled = false;
  EXPECT_EQ(Keys(answered, &enabled), "Library | Menu") << crawler::Describe(answered);
  EXPECT_TRUE(enabled) << crawler::Describe(answered);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

// The note editor takes Enter itself (a new line of the note): Enter held
// on the selection menu's "Add note" typed its repeats into the new note,
// a blank line each.
class ModalHeldKeyNote : public programtest::ProgramTest {};

TEST_F(ModalHeldKeyNote, TheRepeatsOfAHeldEnterTypeNothingInANewNote) {
  Session session({kSample});
  ASSERT_TRUE(session.Step("settle\n").read);
  const State menu = session.Step("drag 20 60 150 60\nsettle\n" + Downs(4) + "settle\n");
  ASSERT_EQ(menu.menus.size(), 1u) << crawler::Describe(menu);
  ASSERT_EQ(menu.menus[0].selected, 3) << crawler::Describe(menu);  // "Add note"
  const State note = session.Step("keydown return\nkeydown return\nkeydown return\nkeydown return\nkeyup return\nsettle\n");
  ASSERT_EQ(note.modal, 1) << crawler::Describe(note);
  const crawler::WindowRecord* edit = nullptr;
  for (const crawler::WindowRecord& window : note.windows)
    if (window.visible && window.className == "EDIT") edit = &window;
  ASSERT_NE(edit, nullptr) << crawler::Describe(note);
  EXPECT_EQ(edit->title, "") << "the held key typed into the note";
  // A press of its own is a new line there; Escape leaves without a note.
  const State typed = session.Step("key return\nsettle\n");
  for (const crawler::WindowRecord& window : typed.windows)
    if (window.visible && window.className == "EDIT") {
      EXPECT_EQ(window.title, "\r\n");
    }
  EXPECT_EQ(session.Step("key escape\nsettle\n").modal, 0);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ModalHeldKey,
    ::testing::Values(HeldCase{"Annotations", kMenu + Downs(2), "TessalynMessageBox"},
                      HeldCase{"GoToPage", kMenu + Downs(3) + "key right\nkey down\n", "Dialog"},
                      HeldCase{"Options", kMenu + Downs(6), "PropertySheet"}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

}  // namespace modal_held_key_test
