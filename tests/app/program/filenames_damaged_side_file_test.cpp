// A book whose side file is damaged (bytes that are no side file at all):
// the damaged file is set aside and a bookmark made in the book is kept over
// a restart, also when the book's name is so long (250 bytes of UTF-8) that
// "<side file>.bad" does not fit the host's limit of 255 bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/app/program/host_name_books.h"
#include "tests/app/program/program_fixture.h"

namespace filenames_damaged_side_file_test {
namespace {

using namespace programtest;

// The names in \eBooks that end in ".bad".
int SetAsideFiles() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(HostPath("\\eBooks"))) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bad") == 0) ++count;
  }
  return count;
}

struct Case {
  const char* why;
  std::string name;  // without its extension
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.why; }

class FilenamesDamagedSideFile : public ProgramTestWithParam<Case> {};

TEST_P(FilenamesDamagedSideFile, ABookmarkIsKeptAndTheDamagedFileSetAside) {
  const std::string book = "\\eBooks\\" + GetParam().name + ".html";
  WriteHostFile(book, ProseHtml("Long", 120));
  std::string damaged;
  for (int i = 0; i < 300; ++i) damaged += static_cast<char>((i * 37 + 11) & 0xFF);
  WriteHostFile("\\eBooks\\" + GetParam().name + ".qvr", damaged);

  ASSERT_TRUE(Runs({book}, "settle\nkey next\nkey next\nsettle\n" + kReadingMenuTap + "settle\n" + kBookmarkItemTap +
                               "settle\n" + kReadingMenuTap + "settle\nstate " + WorkPath("made.txt") +
                               "\nkey escape\nsettle\nquit\n"));
  ASSERT_EQ(BookmarkItemText(ReadWorkFile("made.txt")), "Remove bookmark") << "the bookmark was not made";
  EXPECT_EQ(SetAsideFiles(), 1) << "the damaged side file was not set aside";

  // Started without a book: the last one reopens on the bookmarked page.
  ASSERT_TRUE(Runs({}, "settle\n" + kReadingMenuTap + "settle\nstate " + WorkPath("again.txt") + "\nquit\n"));
  EXPECT_EQ(BookmarkItemText(ReadWorkFile("again.txt")), "Remove bookmark") << "the bookmark was lost";
}

std::string LongName() {
  std::string name;
  for (int i = 0; i < 125; ++i) name += "\xC3\xA9";
  return name;
}

INSTANTIATE_TEST_SUITE_P(Names, FilenamesDamagedSideFile,
                         ::testing::Values(Case{"short", "Notes"}, Case{"long", LongName()}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.why); });

}  // namespace
}  // namespace filenames_damaged_side_file_test
