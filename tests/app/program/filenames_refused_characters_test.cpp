// Books copied from a Linux desktop whose names hold characters the device
// refuses in a name (a backslash, a question mark, a colon), or that lie in
// a folder whose name ends in a dot ("Tolkien, J.R.R."): the library lists
// each once, apart from a book whose name looks alike ("a\b.txt" is not
// "b.txt"), a tap opens the book tapped without an error, its side file is
// written beside it under the host's own spelling, and the list is the same
// after a restart that reads the catalogue's cache.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

namespace filenames_refused_characters_test {
namespace {

using namespace programtest;

const std::string kLibrary = "tap 20 310\n";

struct Book {
  const char* host;   // the name on the Linux side
  const char* shown;  // the row's text in a state dump (UTF-8)
  const char* title;  // the reading window's caption
};
// U+F05C, U+F03F and U+F03A in UTF-8: the device's stand-ins for \ ? :
const Book kBooks[] = {
    {"a\\b.txt", "a\xEF\x81\x9C" "b.txt", "a\xEF\x81\x9C" "b - Corvelline Reader"},
    {"b.txt", "b.txt", "b - Corvelline Reader"},
    {"What? A story.txt", "What\xEF\x80\xBF A story.txt", "What\xEF\x80\xBF A story - Corvelline Reader"},
    // Folders whose names end in a dot or a blank, which the device drops
    // (U+F02E and U+F020 stand for them).
    {"Tolkien, J.R.R./Hobbit.txt", "Hobbit.txt", "Hobbit - Corvelline Reader"},
    {"Misc /Odd.txt", "Odd.txt", "Odd - Corvelline Reader"},
    {"Chapter 1: Start.txt", "Chapter 1\xEF\x80\xBA Start.txt", "Chapter 1\xEF\x80\xBA Start - Corvelline Reader"},
};

void PutBook(const std::string& name, const std::string& text) {
  const size_t slash = name.find('/');
  if (slash != std::string::npos) std::filesystem::create_directories(HostPath("\\eBooks") + "/" + name.substr(0, slash));
  std::ofstream out(HostPath("\\eBooks") + "/" + name, std::ios::binary);
  out << text;
}

// The library's rows in a state dump: their texts and their rectangles'
// middles.
struct Row {
  std::string text;
  int x = 0, y = 0;
};
std::vector<Row> Rows(const std::string& state) {
  std::vector<Row> rows;
  std::istringstream in(state);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("row ", 0) != 0) continue;
    Row row;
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

std::string Caption(const std::string& state) {
  const std::string line = WindowLine(state, "class", "Corvelline Reader");
  const size_t at = line.find("title=\"");
  if (at == std::string::npos) return "";
  return line.substr(at + 7, line.find('"', at + 7) - at - 7);
}

using FilenamesRefusedCharacters = ProgramTest;

TEST_F(FilenamesRefusedCharacters, EachBookIsListedOnceAndOpensItself) {
  for (const Book& book : kBooks) PutBook(book.host, std::string("Text of ") + book.host + "\n");
  const std::string listState = "state " + WorkPath("list.txt") + "\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, "settle\n" + kLibrary + "settle\n" + listState + "quit\n"));
  const std::vector<Row> rows = Rows(ReadWorkFile("list.txt"));
  ASSERT_EQ(rows.size(), std::size(kBooks) + 1) << ReadWorkFile("list.txt");

  // Each book tapped from the library, then the library again.
  std::string input = "settle\n" + kLibrary + "settle\n";
  for (size_t i = 0; i < std::size(kBooks); ++i) {
    const Row* row = nullptr;
    for (const Row& r : rows)
      if (r.text == kBooks[i].shown) row = &r;
    ASSERT_NE(row, nullptr) << kBooks[i].host << " is not listed\n" << ReadWorkFile("list.txt");
    input += "tap " + std::to_string(row->x) + " " + std::to_string(row->y) + "\nsettle\n" + "state " +
             WorkPath("open" + std::to_string(i) + ".txt") + "\n" + kLibrary + "settle\n";
  }
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input + "quit\n"));
  for (size_t i = 0; i < std::size(kBooks); ++i) {
    SCOPED_TRACE(kBooks[i].host);
    const std::string state = ReadWorkFile("open" + std::to_string(i) + ".txt");
    EXPECT_EQ(WindowLine(state, "class", "TessalynMessageBox"), "") << "a message instead of the book";
    EXPECT_EQ(Caption(state), kBooks[i].title);
  }
  // The side file of a book lies beside it under the host's spelling.
  EXPECT_NE(ReadHostFile("\\eBooks\\sample.qvr"), "");
  std::ifstream side(HostPath("\\eBooks") + "/What? A story.qvr", std::ios::binary);
  EXPECT_TRUE(side.good()) << "no side file beside What? A story.txt";

  // Restarted on the last book with the catalogue's cache there: the same
  // rows.
  ASSERT_TRUE(Runs({}, "settle\n" + kLibrary + "settle\nstate " + WorkPath("again.txt") + "\nquit\n"));
  std::vector<std::string> before, after;
  for (const Row& r : rows) before.push_back(r.text);
  for (const Row& r : Rows(ReadWorkFile("again.txt"))) after.push_back(r.text);
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace filenames_refused_characters_test
