// What the tests of books with odd host names tap and read back: the bar's
// keys they tap, the library's rows as a state dump lists them (their texts
// and their rectangles' middles), the main window's caption, and the
// reading Menu's bookmark item (which tells whether the page holds a
// bookmark).
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

namespace programtest {

// Places of the 240 x 320 screen with the built-in font: the bar's Library
// key, the reading bar's Menu key and the Menu's bookmark item.
inline const std::string kLibraryTap = "tap 20 310\n";
inline const std::string kReadingMenuTap = "tap 75 307\n";
inline const std::string kBookmarkItemTap = "tap 50 187\n";

// The text of the Menu's bookmark item (id 40079) in a state dump.
inline std::string BookmarkItemText(const std::string& state) {
  const size_t item = state.find("id=40079 ");
  if (item == std::string::npos) return "";
  const size_t at = state.find("text=\"", item);
  if (at == std::string::npos) return "";
  return state.substr(at + 6, state.find('"', at + 6) - at - 6);
}

struct LibraryRow {
  std::string text;
  int x = 0, y = 0;
};

inline std::vector<LibraryRow> LibraryRows(const std::string& state) {
  std::vector<LibraryRow> rows;
  std::istringstream in(state);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("row ", 0) != 0) continue;
    LibraryRow row;
    int left = 0, top = 0, right = 0, bottom = 0;
    const size_t rect = line.find("rect=");
    if (rect == std::string::npos ||
        std::sscanf(line.c_str() + rect, "rect=%d,%d,%d,%d", &left, &top, &right, &bottom) != 4)
      continue;
    row.x = (left + right) / 2;
    row.y = (top + bottom) / 2;
    const size_t text = line.find("text=\"");
    if (text != std::string::npos) row.text = line.substr(text + 6, line.rfind('"') - text - 6);
    rows.push_back(row);
  }
  return rows;
}

inline std::string MainCaption(const std::string& state) {
  const std::string line = WindowLine(state, "class", "Corvelline Reader");
  const size_t at = line.find("title=\"");
  if (at == std::string::npos) return "";
  return line.substr(at + 7, line.find('"', at + 7) - at - 7);
}

}  // namespace programtest
