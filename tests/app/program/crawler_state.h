// What the crawler reads of the running program: the headless backend's
// state dump (its `state FILE` input line; the line format is written down
// in platform/backends/headless/state_dump.h), parsed into records.
#pragma once

#include <string>
#include <vector>

namespace crawler {

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  int CentreX() const { return (left + right) / 2; }
  int CentreY() const { return (top + bottom) / 2; }
};

struct WindowRecord {
  std::string handle, parent, owner, className, title;
  bool visible = false, enabled = false, hit = false;
  Box rect;
  int rows = -1;  // list views only
};

struct ButtonRecord {
  std::string toolbar;
  int id = 0, index = 0, state = 0;
  Box rect;
  std::string text;
  bool Hidden() const { return (state & 0x08) != 0; }
  bool Enabled() const { return (state & 0x04) != 0; }
};

// A row of a list view: its first column's text, on the screen.
struct RowRecord {
  std::string list;
  int index = 0;
  bool selected = false;
  Box rect;
  std::string text;
};

struct MenuItemRecord {
  int level = 0;
  std::string path;  // "3", "3.1"
  int id = 0;        // 0 for a sub-menu's title
  bool hasRect = false;
  Box rect;
  bool grey = false, checked = false, separator = false, popup = false;
  std::string text;
  // The position of the item inside its level ("3.1" inside level 1 whose
  // menu is item 3's sub-menu: 1); -1 for an item of a deeper sub-menu.
  bool Direct() const { return path.find('.') == std::string::npos; }
};

struct MenuLevelRecord {
  int level = 0;
  std::string window;
  Box rect;
  int selected = -1;
};

struct State {
  bool read = false;  // false when no dump came (the program ended or hung)
  int modal = 0;
  std::string focus, active, foreground, capture;
  std::vector<WindowRecord> windows;  // top-level first in stacking order, each followed by its children
  std::vector<ButtonRecord> buttons;
  std::vector<RowRecord> rows;
  std::vector<MenuLevelRecord> menus;
  std::vector<MenuItemRecord> items;

  const WindowRecord* Find(const std::string& handle) const;
  // The reader's main window (class "Corvelline Reader"), or null.
  const WindowRecord* Main() const;
  // Whether `handle` is `ancestor` or lies inside it.
  bool Inside(const std::string& handle, const std::string& ancestor) const;
  // The top-level window that holds `handle`.
  std::string TopLevelOf(const std::string& handle) const;
  // The visible top-level windows, top first.
  std::vector<const WindowRecord*> VisibleTopLevel() const;
  // The buttons of the menu bars shown now (toolbars whose window is
  // visible), not hidden, left to right.
  std::vector<const ButtonRecord*> BarButtons() const;
  const ButtonRecord* BarButton(int id) const;
  // The items of one open level, by position.
  std::vector<const MenuItemRecord*> LevelItems(int level) const;
  // The ids of every command item of the open menu (all levels and
  // sub-menus, opened or not).
  std::vector<int> MenuCommandIds() const;
};

State ParseState(const std::string& text);

// The input line that taps the middle of a box.
std::string Tap(const Box& box);
// The input line that taps the shown bars' key reading `text` ("" when no
// bar shows one).
std::string TapOnKey(const State& state, const std::string& text);
// The input line that taps the open menu's item reading `text`, or of
// command `id`, on any level shown ("" when none shows).
std::string TapOnItem(const State& state, const std::string& text);
std::string TapOnItem(const State& state, int id);
// Where each window shown inside the main window stands and whether a tap
// reaches it, one line a window.
std::string LaidOut(const State& state);

}  // namespace crawler
