// A Palm Doc whose name a desktop tool wrote in UTF-8 (txt2pdbdoc passes
// the title's bytes through): the library lists it under its name and the
// reading window is captioned with it; a name in Latin-1 reads as before.
// Caught: every stored name was read a byte a character, so "Øresund"
// showed as "Ã˜resund".
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/program/host_name_books.h"
#include "tests/app/program/program_fixture.h"

namespace palm_doc_utf8_name_test {
namespace {

using namespace programtest;

using PalmDocUtf8Name = ProgramTest;

TEST_F(PalmDocUtf8Name, TheLibraryAndTheCaptionShowTheNameAsItsToolWroteIt) {
  ASSERT_EQ(std::system("txt2pdbdoc -V > /dev/null 2>&1"), 0) << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
  struct Book {
    const char* file;
    std::string title;  // the bytes txt2pdbdoc stores
    const char* shown;  // the row's text in a state dump (UTF-8)
  };
  const std::vector<Book> books = {
      {"sound.pdb", "\xC3\x98resund \xE2\x80\x94 \xC3\x86r\xC3\xB8 tales", "\xC3\x98resund \xE2\x80\x94 \xC3\x86r\xC3\xB8 tales"},
      // Latin-1 bytes that form no UTF-8: each its own character.
      {"latin.pdb", "Caf\xE9 cr\xE8me", "Caf\xC3\xA9 cr\xC3\xA8me"},
  };
  const std::string source = WorkPath("text.txt");
  std::ofstream(source, std::ios::binary) << "A few words of the book.\n";
  for (const Book& b : books) {
    const std::string command = "txt2pdbdoc '" + b.title + "' '" + source + "' '" +
                                HostPath(std::string("\\eBooks\\") + b.file) + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"},
                   "settle\n" + kLibraryTap + "settle\nstate " + WorkPath("list.txt") + "\nquit\n"));
  const std::vector<LibraryRow> rows = LibraryRows(ReadWorkFile("list.txt"));
  for (const Book& b : books) {
    SCOPED_TRACE(b.file);
    const LibraryRow* row = nullptr;
    for (const LibraryRow& r : rows) {
      if (r.text.rfind(b.shown, 0) == 0) row = &r;
    }
    ASSERT_NE(row, nullptr) << ReadWorkFile("list.txt");
    ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, "settle\n" + kLibraryTap + "settle\ntap " + std::to_string(row->x) +
                                                    " " + std::to_string(row->y) + "\nsettle\nstate " +
                                                    WorkPath("open.txt") + "\nquit\n"));
    EXPECT_EQ(MainCaption(ReadWorkFile("open.txt")).rfind(b.shown, 0), 0u) << MainCaption(ReadWorkFile("open.txt"));
  }
}

}  // namespace
}  // namespace palm_doc_utf8_name_test
