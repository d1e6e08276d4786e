// The title bar names the book as its title reads: a title holding an
// ampersand or angle brackets shows them as they are. Caught: the title was
// escaped as markup ("Tom &amp; Jerry &lt;1&gt;") and the title bar, which
// takes an '&' for a mnemonic's mark ("&&" is one '&'), read
// "Tom amp; Jerry lt;1gt;".
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace window_title_program_test {

namespace {

using namespace programtest;

}  // namespace

using WindowTitleProgram = ProgramTest;

TEST_F(WindowTitleProgram, ATitleWithMarkupCharactersReadsAsItIs) {
  WriteCorvBook("\\eBooks\\pair.corv", ProseHtml("Pair", 3), "Tom & Jerry <1>");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\pair.corv"}, "settle\nstate " + WorkPath("state.txt") + "\n" + ShotLine("page.png") + "quit\n",
                     &output),
            0)
      << output;
  const crawler::State state = crawler::ParseState(ReadWorkFile("state.txt"));
  ASSERT_TRUE(state.read);
  ASSERT_NE(state.Main(), nullptr);
  EXPECT_EQ(state.Main()->title, "Tom && Jerry <1> - Corvelline Reader");
}

}  // namespace window_title_program_test
