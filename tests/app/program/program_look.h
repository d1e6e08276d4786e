// What one step of a program driven step by step (crawler::Session) shows,
// read from the backend's state dump: the windows, bar keys and open menus
// the crawler parses, and the rows of the list views shown, with helpers
// that give the input lines tapping what a user taps (a key, a menu item,
// a window of a class and title).
#pragma once

#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/support/png_reader.h"

namespace programtest {

// The soft keys of every bar: the left one and the one that opens a Menu.
constexpr int kLeftSoftKey = 40167;
constexpr int kMenuSoftKey = 40176;

// A row of a list view shown.
struct ListRow {
  bool selected = false;
  crawler::Box rect;
  std::string text;
};

struct Look {
  crawler::State state;
  std::vector<ListRow> rows;  // of the visible list views, in the dump's order
  std::string dump;           // the dump's text, whole

  std::vector<std::string> Texts() const;
  // The selected row's index, -1 without one.
  int Selected() const;
  // The visible status line's text.
  std::string Status() const;
  // The shown bar's key `id`: its text, and the lines that tap it ("" when
  // it is not shown).
  std::string Key(int id) const;
  std::string KeyTap(int id) const;
  // A toolbar button of any toolbar shown, by command.
  const crawler::ButtonRecord* Button(int id) const;
  // The lines that tap the open menu's item `text` ("" when not shown).
  std::string ItemTap(const std::string& text) const;
  // The open pop-up menu's own items in order: "-" for a separator,
  // " (grey)" after a disabled one.
  std::vector<std::string> MenuItems() const;
  // The first visible window of the class (and title, when given); null
  // when there is none.
  const crawler::WindowRecord* Shown(const std::string& className, const std::string& title = "") const;
  // Its title (an edit's or a combo box's text).
  std::string TextOf(const std::string& className) const;
  // The lines that tap the middle of the window ("" for none).
  std::string TapOn(const std::string& className, const std::string& title) const;
  // The lines that hold the stylus on row `i` (its context menu).
  std::string Hold(size_t i) const;
};

// Sends `lines` to the session and reads what the program shows after
// them; with `shot` the screen is shot in the same step.
Look See(crawler::Session& session, const std::string& lines, testpng::Picture* shot = nullptr);

// The shot's pixels inside `box`, as text: two shots of a control compare
// equal when it is drawn alike (a focus frame or a caret tells them apart).
std::string PixelsIn(const testpng::Picture& shot, const crawler::Box& box);

}  // namespace programtest
