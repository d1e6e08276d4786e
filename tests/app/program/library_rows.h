// The library's rows as a state dump lists them (their texts and their
// rectangles' middles), and the main window's caption: what the tests of
// books with odd host names read back to find and tap a book's row.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

namespace programtest {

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
