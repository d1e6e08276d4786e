// Parsing the state dump (crawler_state.h).
#include "tests/app/program/crawler_state.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace crawler {
namespace {

// The words of a line: plain words and key=value pairs, a value in quotes
// unescaped.
struct Line {
  // Plain words keep their order; key=value pairs are kept by key, and a repeated key keeps its
  // last value.
  std::vector<std::string> words;
  std::map<std::string, std::string> values;
};

// Splits at spaces: a token that ends at '=' starts a value, and any other token is a plain word.
// A quoted value may hold spaces, \n, \xHH, and a backslash before any other character stands for
// that character, so title="a \"b\"" gives a "b" and \x41 gives A; an unquoted value runs to the
// next space.
Line Split(const std::string& text) {
  Line line;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '=') ++i;
    std::string word = text.substr(start, i - start);
    if (i >= text.size() || text[i] != '=') {
      line.words.push_back(word);
      continue;
    }
    ++i;  // '='
    std::string value;
    if (i < text.size() && text[i] == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
          char next = text[++i];
          if (next == 'n') value += '\n';
          else if (next == 'x' && i + 2 < text.size()) {
            value += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
          } else value += next;
        } else {
          value += text[i];
        }
      }
      // Skips the closing quote; an unclosed value runs to the end of the line.
      ++i;  // closing quote
    } else {
      size_t end = text.find(' ', i);
      if (end == std::string::npos) end = text.size();
      value = text.substr(i, end - i);
      i = end;
    }
    line.values[word] = value;
  }
  return line;
}

// present is true only when all four numbers were read; a partial box keeps zeros for the rest, so
// "5,6" gives 5,6,0,0, which Empty reports as empty.
Box ParseBox(const std::string& text, bool* present = nullptr) {
  Box box;
  int n = std::sscanf(text.c_str(), "%d,%d,%d,%d", &box.left, &box.top, &box.right, &box.bottom);
  if (present != nullptr) *present = n == 4;
  return box;
}

// otherwise applies only when the key is absent; a present value that is not a number reads as 0
// through atoi.
int Int(const std::map<std::string, std::string>& values, const std::string& key, int otherwise = 0) {
  auto found = values.find(key);
  return found == values.end() ? otherwise : std::atoi(found->second.c_str());
}

std::string Text(const std::map<std::string, std::string>& values, const std::string& key) {
  auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

}  // namespace

// Each line's first word picks its record; unknown kinds, blank lines and lines with too few words
// are skipped.
State ParseState(const std::string& text) {
  State state;
  std::istringstream lines(text);
  std::string raw;
  bool ended = false;
  while (std::getline(lines, raw)) {
    Line line = Split(raw);
    if (line.words.empty()) continue;
    const std::string& kind = line.words[0];
    const auto& v = line.values;
    if (kind == "end") {
      ended = true;
    } else if (kind == "modal" && line.words.size() > 1) {
      state.modal = std::atoi(line.words[1].c_str());
    } else if (kind == "focus" && line.words.size() > 1) {
      state.focus = line.words[1];
    } else if (kind == "active" && line.words.size() > 1) {
      state.active = line.words[1];
    } else if (kind == "foreground" && line.words.size() > 1) {
      state.foreground = line.words[1];
    } else if (kind == "capture" && line.words.size() > 1) {
      state.capture = line.words[1];
    } else if (kind == "window" && line.words.size() > 1) {
      WindowRecord w;
      w.handle = line.words[1];
      w.parent = Text(v, "parent");
      w.owner = Text(v, "owner");
      w.className = Text(v, "class");
      w.title = Text(v, "title");
      w.visible = Int(v, "visible") != 0;
      w.enabled = Int(v, "enabled") != 0;
      w.hit = Int(v, "hit") != 0;
      w.rect = ParseBox(Text(v, "rect"));
      w.rows = Int(v, "rows", -1);
      state.windows.push_back(w);
    } else if (kind == "button" && line.words.size() > 1) {
      ButtonRecord b;
      b.toolbar = line.words[1];
      b.id = Int(v, "id");
      b.index = Int(v, "index");
      b.state = Int(v, "state");
      b.rect = ParseBox(Text(v, "rect"));
      b.text = Text(v, "text");
      state.buttons.push_back(b);
    } else if (kind == "row" && line.words.size() > 1) {
      RowRecord r;
      r.list = line.words[1];
      r.index = Int(v, "index");
      r.selected = Int(v, "selected") != 0;
      r.rect = ParseBox(Text(v, "rect"));
      r.text = Text(v, "text");
      state.rows.push_back(r);
    } else if (kind == "menu" && line.words.size() > 1) {
      MenuLevelRecord m;
      m.level = std::atoi(line.words[1].c_str());
      m.window = Text(v, "window");
      m.rect = ParseBox(Text(v, "rect"));
      m.selected = Int(v, "selected", -1);
      state.menus.push_back(m);
    } else if (kind == "item" && line.words.size() > 2) {
      MenuItemRecord item;
      item.level = std::atoi(line.words[1].c_str());
      item.path = line.words[2];
      item.id = Int(v, "id");
      item.rect = ParseBox(Text(v, "rect"), &item.hasRect);
      item.grey = Int(v, "grey") != 0;
      item.checked = Int(v, "checked") != 0;
      item.separator = Int(v, "separator") != 0;
      item.popup = Int(v, "popup") != 0;
      item.text = Text(v, "text");
      state.items.push_back(item);
    }
  }
  // read is set only by an end line, so a dump cut short before it reads as not read, even though
  // the records parsed so far are kept.
  state.read = ended;
  return state;
}

// Linear search; the first window with that handle in dump order wins.
const WindowRecord* State::Find(const std::string& handle) const {
  for (const WindowRecord& w : windows)
    if (w.handle == handle) return &w;
  return nullptr;
}

const WindowRecord* State::Main() const {
  for (const WindowRecord& w : windows)
    if (w.className == "Corvelline Reader" && w.parent == "0x0") return &w;
  return nullptr;
}

bool State::Inside(const std::string& handle, const std::string& ancestor) const {
  std::string at = handle;
  // Climbs parents until it reaches the ancestor, the top ("0x0") or a handle missing from the
  // dump; the 64-step guard ends a loop of parents with false.
  for (int guard = 0; guard < 64 && at != "0x0" && !at.empty(); ++guard) {
    if (at == ancestor) return true;
    const WindowRecord* w = Find(at);
    if (w == nullptr) return false;
    at = w->parent;
  }
  return false;
}

std::string State::TopLevelOf(const std::string& handle) const {
  std::string at = handle;
  for (int guard = 0; guard < 64; ++guard) {
    const WindowRecord* w = Find(at);
    // Answers "" when a handle on the way is missing from the dump or when 64 steps do not reach a
    // top-level window.
    if (w == nullptr) return "";
    if (w->parent == "0x0") return at;
    at = w->parent;
  }
  return "";
}

std::vector<const WindowRecord*> State::VisibleTopLevel() const {
  std::vector<const WindowRecord*> list;
  for (const WindowRecord& w : windows)
    if (w.parent == "0x0" && w.visible && !w.rect.Empty()) list.push_back(&w);
  return list;
}

std::vector<const ButtonRecord*> State::BarButtons() const {
  std::vector<const ButtonRecord*> list;
  for (const ButtonRecord& b : buttons) {
    const WindowRecord* bar = Find(b.toolbar);
    // Buttons whose toolbar is missing from the dump or hidden, and hidden or zero-size buttons,
    // are dropped.
    if (bar == nullptr || !bar->visible || b.Hidden() || b.rect.Empty()) continue;
    // The menu bar's toolbar sits in a frame of its own along the bottom.
    const WindowRecord* frame = Find(bar->parent);
    if (frame == nullptr || frame->className != "menu_worker") continue;
    list.push_back(&b);
  }
  // std::sort is not stable, so two buttons with the same left edge come in no fixed order.
  std::sort(list.begin(), list.end(), [](const ButtonRecord* a, const ButtonRecord* b) {
    return a->rect.left < b->rect.left;
  });
  return list;
}

const ButtonRecord* State::BarButton(int id) const {
  // First shown button with that id; a hidden button, or one that is not on a bar, gives null.
  for (const ButtonRecord* b : BarButtons())
    if (b->id == id) return b;
  return nullptr;
}

std::vector<const MenuItemRecord*> State::LevelItems(int level) const {
  std::vector<const MenuItemRecord*> list;
  for (const MenuItemRecord& item : items)
    if (item.level == level && item.Direct()) list.push_back(&item);
  return list;
}

std::vector<int> State::MenuCommandIds() const {
  std::vector<int> ids;
  for (const MenuItemRecord& item : items)
    if (!item.separator && !item.popup && item.id != 0 &&
        std::find(ids.begin(), ids.end(), item.id) == ids.end())
      ids.push_back(item.id);
  return ids;
}

std::string Tap(const Box& box) {
  // Integer halves: a box of 10,20,31,41 taps at 20 30.
  return "tap " + std::to_string(box.CentreX()) + " " + std::to_string(box.CentreY()) + "\n";
}

std::string TapOnKey(const State& state, const std::string& text) {
  // First match from left to right, so with two keys of one text the leftmost is tapped.
  for (const ButtonRecord* button : state.BarButtons())
    if (button->text == text) return Tap(button->rect);
  return "";
}

std::string TapOnItem(const State& state, const std::string& text) {
  // Items without a rect are not on screen and are skipped; the first match in dump order wins.
  for (const MenuItemRecord& item : state.items)
    if (item.text == text && item.hasRect) return Tap(item.rect);
  return "";
}

std::string TapOnItem(const State& state, int id) {
  // Same rule as the text search, matched on the command id.
  for (const MenuItemRecord& item : state.items)
    if (item.id == id && item.hasRect) return Tap(item.rect);
  return "";
}

std::string LaidOut(const State& state) {
  std::string out;
  const WindowRecord* main = state.Main();
  if (main == nullptr) return "(no main window)";
  for (const WindowRecord& w : state.windows) {
    // The main window itself and hidden windows are skipped; a window is still listed when an
    // ancestor is hidden, since only its own flag is checked.
    if (!w.visible || w.handle == main->handle || !state.Inside(w.handle, main->handle)) continue;
    out += w.className + " " + std::to_string(w.rect.left) + "," + std::to_string(w.rect.top) + "," +
           std::to_string(w.rect.right) + "," + std::to_string(w.rect.bottom) + (w.hit ? "" : " (covered)") + "\n";
  }
  return out;
}

}  // namespace crawler
