// A bookmark made in a book copied from a Linux desktop is kept over a
// restart that reopens the book from the last-book setting, whatever the
// book's name: accented, or so long (250 bytes of UTF-8) that the side
// file's name and whatever is written beside it come near the host's limit
// of 255 bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "tests/app/program/host_name_books.h"
#include "tests/app/program/program_fixture.h"

namespace filenames_side_files_test {
namespace {

using namespace programtest;

struct Case {
  const char* why;
  std::string name;  // without its extension
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.why; }

class FilenamesSideFiles : public ProgramTestWithParam<Case> {};

TEST_P(FilenamesSideFiles, ABookmarkIsKeptOverARestart) {
  const std::string book = "\\eBooks\\" + GetParam().name + ".html";
  WriteHostFile(book, ProseHtml("Long", 120));
  ASSERT_TRUE(Runs({book}, "settle\nkey next\nkey next\nsettle\n" + kReadingMenuTap + "settle\n" + kBookmarkItemTap +
                               "settle\n" + kReadingMenuTap + "settle\nstate " + WorkPath("made.txt") +
                               "\nkey escape\nsettle\nquit\n"));
  ASSERT_EQ(BookmarkItemText(ReadWorkFile("made.txt")), "Remove bookmark") << "the bookmark was not made";
  EXPECT_TRUE(std::ifstream(HostPath("\\eBooks\\" + GetParam().name + ".qvr")).good()) << "no side file";

  // Started without a book: the last one reopens on the bookmarked page.
  ASSERT_TRUE(Runs({}, "settle\n" + kReadingMenuTap + "settle\nstate " + WorkPath("again.txt") + "\nquit\n"));
  const std::string again = ReadWorkFile("again.txt");
  EXPECT_NE(WindowLine(again, "class", "Corvelline Reader").find("title=\"" + GetParam().name + " - "),
            std::string::npos)
      << WindowLine(again, "class", "Corvelline Reader");
  EXPECT_EQ(BookmarkItemText(again), "Remove bookmark") << "the bookmark was lost";
}

std::string LongName() {
  std::string name;
  for (int i = 0; i < 125; ++i) name += "\xC3\xA9";
  return name;
}

INSTANTIATE_TEST_SUITE_P(Names, FilenamesSideFiles,
                         ::testing::Values(Case{"accented", "Caf\xC3\xA9 cr\xC3\xA8me"}, Case{"long", LongName()}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.why); });

}  // namespace
}  // namespace filenames_side_files_test
