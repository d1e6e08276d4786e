// Reading a step of the program from its state dump (program_look.h).
#include "tests/app/program/program_look.h"

#include <cstdio>
#include <sstream>

#include "tests/app/program/program_runner.h"

namespace programtest {
namespace {

using crawler::Tap;

// A quoted value of a dump line from `at` (after its opening quote), its
// escapes (\", \\, \n, \xNN) undone.
std::string Unquoted(const std::string& line, size_t at) {
  // Reads from `at` up to the first unescaped quote or the line's end, so a value with no closing
  // quote runs to the end of the line; from just after the opening quote of "a\"b", the result is
  // a"b.
  std::string text;
  for (size_t i = at; i < line.size() && line[i] != '"'; ++i) {
    // A backslash that is the line's last character fails this test and is copied as it is.
    if (line[i] == '\\' && i + 1 < line.size()) {
      const char next = line[++i];
      if (next == 'n') {
        text += '\n';
      } else if (next == 'x' && i + 2 < line.size()) {
        text += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
        // Skips the two hex digits; the loop's ++i then moves past the second one.
        i += 2;
      } else {
        // Any other escaped character, such as \" or \\, stands for itself, which is why an
        // escaped quote does not end the value.
        text += next;
      }
    } else {
      text += line[i];
    }
  }
  return text;
}

}  // namespace

std::vector<std::string> Look::Texts() const {
  std::vector<std::string> texts;
  // One text per row, in the order of `rows`; a row whose dump line had no text field gives "".
  for (const ListRow& row : rows) texts.push_back(row.text);
  return texts;
}

int Look::Selected() const {
  // When the dump marks more than one row, the first wins.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].selected) return static_cast<int>(i);
  return -1;
}

std::string Look::Status() const {
  const crawler::WindowRecord* status = Shown("msctls_statusbar32");
  // Gives a fixed placeholder instead of null, so tests can compare strings directly.
  return status != nullptr ? status->title : "(no status line)";
}

std::string Look::Key(int id) const {
  // Key and KeyTap both use state.BarButton, so they always agree on which button is meant.
  const crawler::ButtonRecord* key = state.BarButton(id);
  return key != nullptr ? key->text : "(no key)";
}

std::string Look::KeyTap(int id) const {
  const crawler::ButtonRecord* key = state.BarButton(id);
  // Like every tap helper of Look, it appends a "settle" line after the tap lines.
  return key != nullptr ? Tap(key->rect) + "settle\n" : "";
}

const crawler::ButtonRecord* Look::Button(int id) const {
  // Unlike Key, this scans every toolbar: a button counts only when its toolbar window is found
  // and visible and the button itself is not hidden; the first match in state order wins.
  for (const crawler::ButtonRecord& b : state.buttons) {
    const crawler::WindowRecord* bar = state.Find(b.toolbar);
    if (b.id == id && bar != nullptr && bar->visible && !b.Hidden()) return &b;
  }
  return nullptr;
}

std::string Look::ItemTap(const std::string& text) const {
  for (const crawler::MenuItemRecord& item : state.items)
    if (item.text == text && item.hasRect) return Tap(item.rect) + "settle\n";
  return "";
}

std::vector<std::string> Look::MenuItems() const {
  std::vector<std::string> items;
  for (const crawler::MenuItemRecord* item : state.LevelItems(0))
    items.push_back(item->separator ? "-" : item->text + (item->grey ? " (grey)" : ""));
  return items;
}

const crawler::WindowRecord* Look::Shown(const std::string& className, const std::string& title) const {
  for (const crawler::WindowRecord& w : state.windows)
    if (w.className == className && w.visible && (title.empty() || w.title == title)) return &w;
  return nullptr;
}

std::string Look::TextOf(const std::string& className) const {
  const crawler::WindowRecord* window = Shown(className);
  // The placeholder names the class, e.g. "(no Edit)", so a failed comparison shows what was
  // missing.
  return window != nullptr ? window->title : "(no " + className + ")";
}

std::string Look::TapOn(const std::string& className, const std::string& title) const {
  const crawler::WindowRecord* window = Shown(className, title);
  return window != nullptr ? Tap(window->rect) + "settle\n" : "";
}

std::string Look::Hold(size_t i) const {
  // An out-of-range index gives no lines at all.
  if (i >= rows.size()) return "";
  return "hold " + std::to_string(rows[i].rect.CentreX()) + " " + std::to_string(rows[i].rect.CentreY()) +
         "\nsettle\n";
}

Look See(crawler::Session& session, const std::string& lines, testpng::Picture* shot) {
  // Shared by every call in the process, so each step writes a fresh look1.txt, look2.txt, ...,
  // and an earlier dump is never read in its place.
  static int serial = 0;
  const std::string name = "look" + std::to_string(++serial) + ".txt";
  Look look;
  // The state command follows the caller's lines, so the dump shows the screen after them.
  const std::string asked = lines + "state " + WorkPath(name) + "\n";
  look.state = shot != nullptr ? session.StepWithShot(asked, shot) : session.Step(asked);
  look.dump = ReadWorkFile(name);
  std::istringstream in(look.dump);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("row ", 0) != 0) continue;
    // The second word of a row line names its list window; rows of unknown or hidden lists are
    // dropped.
    const crawler::WindowRecord* list = look.state.Find(line.substr(4, line.find(' ', 4) - 4));
    if (list == nullptr || !list->visible) continue;
    ListRow row;
    // Any value other than 1, or no field, leaves the row unselected.
    row.selected = line.find(" selected=1") != std::string::npos;
    const size_t rect = line.find(" rect=");
    // Without a rect field the row keeps a default Box.
    if (rect != std::string::npos)
      std::sscanf(line.c_str() + rect, " rect=%d,%d,%d,%d", &row.rect.left, &row.rect.top, &row.rect.right,
                  &row.rect.bottom);
    const size_t text = line.find(" text=\"");
    // +7 skips ` text="`, starting just after the opening quote as Unquoted expects.
    if (text != std::string::npos) row.text = Unquoted(line, text + 7);
    look.rows.push_back(row);
  }
  return look;
}

std::string PixelsIn(const testpng::Picture& shot, const crawler::Box& box) {
  std::string pixels;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      pixels += std::to_string(shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.width) + x]) + ",";
  return pixels;
}

}  // namespace programtest
