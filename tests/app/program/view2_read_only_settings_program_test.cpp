// A settings file that can only be opened for reading, in the real program:
// the reader starts on the book all the same, a larger text shows while it
// runs, the file is left as it was, and the next start shows the text at
// its old size.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view2_read_only_settings_program_test {
namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
constexpr char kSettings[] = "\\Windows\\QVR_global_configuration.qvr";

TEST(View2ReadOnlySettings, TheReaderStartsAndLeavesTheFileAsItWas) {
  ASSERT_TRUE(PrepareRoot());
  // The first start writes the file.
  ASSERT_TRUE(Runs({kSample}, "settle\nquit\n"));
  const std::string before = ReadHostFile(kSettings);
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(SetFileAttributesW(u"\\Windows\\QVR_global_configuration.qvr", FILE_ATTRIBUTE_READONLY));

  // '4' makes the text larger.
  ASSERT_TRUE(Runs({kSample}, "settle\n" + ShotLine("first.png") + "state " + WorkPath("first.txt") +
                                  "\ntype 4\nsettle\n" + ShotLine("larger.png") + "quit\n"));
  EXPECT_NE(WindowLine(ReadWorkFile("first.txt"), "class", "Corvelline Reader").find("title=\"The Ledger"),
            std::string::npos)
      << ReadWorkFile("first.txt");
  EXPECT_GT(InkPixels(Shot("first.png"), kPageTop, kPageBottom - kPositionBarHeight), 1000) << "no page shown";
  EXPECT_GT(DifferingPixels(Shot("first.png"), Shot("larger.png"), kPageTop, kPageBottom), 1000)
      << "the text did not grow";
  EXPECT_EQ(ReadHostFile(kSettings), before) << "the read-only file was written";

  ASSERT_TRUE(Runs({kSample}, "settle\n" + ShotLine("again.png") + "quit\n"));
  EXPECT_EQ(DifferingPixels(Shot("first.png"), Shot("again.png"), kPageTop, kPageBottom), 0)
      << "the larger text was kept";
}

}  // namespace
}  // namespace view2_read_only_settings_program_test
