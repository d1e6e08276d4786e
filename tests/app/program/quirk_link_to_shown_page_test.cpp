// A link to the page shown, followed twice, in the whole program. The first
// time the page was recorded in the history under the address it was
// opened with, the second time under the link's own address ("#top"), so
// the page stood twice in the history and Back showed it twice. It stands
// there once: after the two taps one Back leaves nothing more to go back
// to (the left key reads "Library"), and the page is the same one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

using QuirkLinkToShownPage = ProgramTest;

TEST_F(QuirkLinkToShownPage, ThePageStandsOnceInTheHistory) {
  WriteCorvBook("\\eBooks\\self.corv",
                "<html><body><a id=\"top\"></a><p>Pages</p><p><a href=\"#top\">Self link</a></p>"
                "<p>Text after the link.</p></body></html>");
  ASSERT_TRUE(Runs({"\\eBooks\\self.corv"}, "settle\n" + ShotLine("page.png") + "tap 40 58\nsettle\n" +
                                                "state " + WorkPath("once.txt") +
                                                "\ntap 40 58\nsettle\nkey back\nsettle\nstate " +
                                                WorkPath("back.txt") + "\n" + ShotLine("back.png") + "quit\n"));
  // The link was followed: there is a way back.
  EXPECT_EQ(ShownLeftKeys(ReadWorkFile("once.txt")), std::vector<std::string>{"Back"});
  EXPECT_EQ(ShownLeftKeys(ReadWorkFile("back.txt")), std::vector<std::string>{"Library"})
      << "the page stands twice in the history";
  EXPECT_EQ(DifferingPixels(Shot("page.png"), Shot("back.png"), kPageTop, kPageBottom - kPositionBarHeight), 0);
}

}  // namespace
