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

#include "tests/app/program/host_name_books.h"
#include "tests/app/program/program_fixture.h"

namespace filenames_refused_characters_test {
namespace {

using namespace programtest;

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

using FilenamesRefusedCharacters = ProgramTest;

TEST_F(FilenamesRefusedCharacters, EachBookIsListedOnceAndOpensItself) {
  for (const Book& book : kBooks) PutBook(book.host, std::string("Text of ") + book.host + "\n");
  const std::string listState = "state " + WorkPath("list.txt") + "\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, "settle\n" + kLibraryTap + "settle\n" + listState + "quit\n"));
  const std::vector<LibraryRow> rows = LibraryRows(ReadWorkFile("list.txt"));
  ASSERT_EQ(rows.size(), std::size(kBooks) + 1) << ReadWorkFile("list.txt");

  // Each book tapped from the library, then the library again.
  std::string input = "settle\n" + kLibraryTap + "settle\n";
  for (size_t i = 0; i < std::size(kBooks); ++i) {
    const LibraryRow* row = nullptr;
    for (const LibraryRow& r : rows)
      if (r.text == kBooks[i].shown) row = &r;
    ASSERT_NE(row, nullptr) << kBooks[i].host << " is not listed\n" << ReadWorkFile("list.txt");
    input += "tap " + std::to_string(row->x) + " " + std::to_string(row->y) + "\nsettle\n" + "state " +
             WorkPath("open" + std::to_string(i) + ".txt") + "\n" + kLibraryTap + "settle\n";
  }
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input + "quit\n"));
  for (size_t i = 0; i < std::size(kBooks); ++i) {
    SCOPED_TRACE(kBooks[i].host);
    const std::string state = ReadWorkFile("open" + std::to_string(i) + ".txt");
    EXPECT_EQ(WindowLine(state, "class", "TessalynMessageBox"), "") << "a message instead of the book";
    EXPECT_EQ(MainCaption(state), kBooks[i].title);
  }
  // The side file of a book lies beside it under the host's spelling.
  EXPECT_NE(ReadHostFile("\\eBooks\\sample.qvr"), "");
  std::ifstream side(HostPath("\\eBooks") + "/What? A story.qvr", std::ios::binary);
  EXPECT_TRUE(side.good()) << "no side file beside What? A story.txt";

  // Restarted on the last book with the catalogue's cache there: the same
  // rows.
  ASSERT_TRUE(Runs({}, "settle\n" + kLibraryTap + "settle\nstate " + WorkPath("again.txt") + "\nquit\n"));
  std::vector<std::string> before, after;
  for (const LibraryRow& r : rows) before.push_back(r.text);
  for (const LibraryRow& r : LibraryRows(ReadWorkFile("again.txt"))) after.push_back(r.text);
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace filenames_refused_characters_test
