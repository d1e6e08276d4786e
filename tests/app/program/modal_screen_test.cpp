// A modal box or dialog holds the screen: while it runs, the soft-key bar
// under it, the page and the library take no tap, so no second box stacks
// on the first and no screen shows over it; the Open file dialog has a way
// out for the stylus (the title bar's ok); Menu > Annotations on a book
// without marks leaves no step of history behind its box. The real program
// on the headless backend, driven step by step by taps and keys, each step
// read back from the backend's state dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace {

using crawler::Session;
using crawler::State;
using crawler::Tap;

constexpr char kSample[] = "\\eBooks\\sample.corv";
constexpr char kBoxClass[] = "TessalynMessageBox";
constexpr char kOpenFileClass[] = "TessalynOpenFile";

// The visible top-level windows of a class.
std::vector<const crawler::WindowRecord*> Shown(const State& state, const std::string& className) {
  std::vector<const crawler::WindowRecord*> shown;
  for (const crawler::WindowRecord* window : state.VisibleTopLevel())
    if (window->className == className) shown.push_back(window);
  return shown;
}

std::string MainTitle(const State& state) { return state.Main() != nullptr ? state.Main()->title : "(none)"; }

// Menu > item on the reading view (or the library): the Menu key, then the item.
State MenuItem(Session& session, const State& state, const std::string& item) {
  const std::string key = TapOnKey(state, "Menu");
  EXPECT_FALSE(key.empty()) << crawler::Describe(state);
  const State open = session.Step(key);
  const std::string tap = TapOnItem(open, item);
  EXPECT_FALSE(tap.empty()) << "no item \"" << item << "\": " << crawler::Describe(open);
  return session.Step(tap + "settle\n");
}

class ModalScreen : public programtest::ProgramTest {};

// The box of Annotations on a book without marks holds the screen: the bar's
// Menu under it opens nothing (no second box), the bar's Library shows no
// library over it, the box stays the top window and takes the keys.
TEST_F(ModalScreen, TheBarUnderAMessageBoxTakesNoTap) {
  Session session({kSample});
  const State reading = session.Step("settle\n");
  ASSERT_TRUE(reading.read);
  const std::string bookTitle = MainTitle(reading);
  const std::string menuKey = TapOnKey(reading, "Menu");
  const std::string libraryKey = TapOnKey(reading, "Library");
  ASSERT_FALSE(libraryKey.empty()) << crawler::Describe(reading);

  const State first = MenuItem(session, reading, "Annotations");
  ASSERT_EQ(first.modal, 1) << crawler::Describe(first);
  ASSERT_EQ(Shown(first, kBoxClass).size(), 1u) << crawler::Describe(first);

  // Menu > Annotations again, by the same taps: the menu does not open.
  const State menu = session.Step(menuKey);
  EXPECT_TRUE(menu.menus.empty()) << "a menu opened from the bar under the box: " << crawler::Describe(menu);
  const State second = session.Step(TapOnItem(menu, "Annotations") + menuKey + "settle\n");
  EXPECT_EQ(second.modal, 1) << crawler::Describe(second);
  EXPECT_EQ(Shown(second, kBoxClass).size(), 1u) << "boxes stacked: " << crawler::Describe(second);

  const State library = session.Step(libraryKey + "settle\n");
  EXPECT_EQ(library.modal, 1) << crawler::Describe(library);
  EXPECT_EQ(MainTitle(library), bookTitle) << "the library showed under the box";
  const std::vector<const crawler::WindowRecord*> top = library.VisibleTopLevel();
  ASSERT_FALSE(top.empty());
  const std::vector<const crawler::WindowRecord*> boxes = Shown(library, kBoxClass);
  ASSERT_EQ(boxes.size(), 1u) << crawler::Describe(library);
  EXPECT_TRUE(boxes[0]->hit) << "the box is covered: " << crawler::Describe(library);

  // The box takes the key that answers it, and the screen is the book's.
  const State after = session.Step("key return\nsettle\n");
  EXPECT_EQ(after.modal, 0) << crawler::Describe(after);
  EXPECT_TRUE(Shown(after, kBoxClass).empty()) << crawler::Describe(after);
  EXPECT_EQ(MainTitle(after), bookTitle);
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

// After the box of Annotations on a book without marks, the left key still
// reads "Library" once the reader paged on, and it shows the library: the
// failed page left no step of history for it to go back to.
TEST_F(ModalScreen, AnnotationsWithoutMarksLeavesNoStepOfHistory) {
  Session session({kSample});
  const State reading = session.Step("settle\n");
  ASSERT_TRUE(reading.read);
  const State box = MenuItem(session, reading, "Annotations");
  ASSERT_EQ(box.modal, 1) << crawler::Describe(box);
  const State paged = session.Step("key return\nsettle\nkey next\nsettle\n");
  ASSERT_EQ(paged.modal, 0) << crawler::Describe(paged);
  const std::string left = TapOnKey(paged, "Library");
  ASSERT_FALSE(left.empty()) << "the left key does not read Library: " << crawler::Describe(paged);
  const State library = session.Step(left + "settle\n");
  EXPECT_EQ(MainTitle(library), "Corvelline Reader") << "the left key did not show the library";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

// Library > Menu > Open an ebook...: the bar under the dialog takes no tap
// (no second dialog), and the title bar's ok closes it.
TEST_F(ModalScreen, TheOpenFileDialogHoldsTheScreenAndClosesByATap) {
  Session session({});
  State library = session.Step("settle\n");
  ASSERT_TRUE(library.read);
  if (MainTitle(library) != "Corvelline Reader") library = session.Step(TapOnKey(library, "Library") + "settle\n");
  ASSERT_EQ(MainTitle(library), "Corvelline Reader") << crawler::Describe(library);
  const std::string menuKey = TapOnKey(library, "Menu");

  const State dialog = MenuItem(session, library, "Open an ebook...");
  ASSERT_EQ(dialog.modal, 1) << crawler::Describe(dialog);
  ASSERT_EQ(Shown(dialog, kOpenFileClass).size(), 1u) << crawler::Describe(dialog);

  const State menu = session.Step(menuKey);
  EXPECT_TRUE(menu.menus.empty()) << "a menu opened from the bar under the dialog: " << crawler::Describe(menu);
  const State again = session.Step(TapOnItem(menu, "Open an ebook...") + "settle\n");
  EXPECT_EQ(again.modal, 1) << crawler::Describe(again);
  EXPECT_EQ(Shown(again, kOpenFileClass).size(), 1u) << "dialogs stacked: " << crawler::Describe(again);

  // The title bar's ok at its right end.
  const crawler::WindowRecord* taskBar = nullptr;
  for (const crawler::WindowRecord* window : again.VisibleTopLevel())
    if (window->className == "HHTaskBar") taskBar = window;
  ASSERT_NE(taskBar, nullptr) << crawler::Describe(again);
  const int height = taskBar->rect.bottom - taskBar->rect.top;
  const State closed = session.Step("tap " + std::to_string(taskBar->rect.right - height / 2) + " " +
                                    std::to_string(taskBar->rect.top + height / 2) + "\nsettle\n");
  EXPECT_EQ(closed.modal, 0) << crawler::Describe(closed);
  EXPECT_TRUE(Shown(closed, kOpenFileClass).empty()) << crawler::Describe(closed);
  EXPECT_EQ(MainTitle(closed), "Corvelline Reader");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace
