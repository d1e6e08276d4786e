// The vocabulary list and the search history carry the reading bar, so a
// person with only the stylus leaves them: the Back soft key goes back to
// the page whose link opened them.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/list_link_page.h"
#include "tests/app/program/program_fixture.h"

namespace page2_dictionary_pages_soft_key_test {
namespace {

using namespace programtest;

// The link on the first line of the page, and the bar's left soft key
// (240x320, built-in font).
constexpr char kTapLink[] = "tap 30 38\nsettle\n";
constexpr char kBackSoftKey[] = "tap 20 307\nsettle\n";

using Page2DictionaryPagesSoftKey = ProgramTestWithParam<ListPageScript>;

TEST_P(Page2DictionaryPagesSoftKey, TheBackSoftKeyLeavesThePage) {
  WriteListLinkPage(GetParam().script);
  std::string output;
  const int status = RunToEnd({"\\My Documents\\links.html"},
                              "settle\n" + ShotLine("page.png") + kTapLink + ShotLine("list.png") + "state " + WorkPath("list.txt") + "\n" + kBackSoftKey +
                                  ShotLine("back.png") + "quit\n",
                              &output);
  ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(status, output));
  const testpng::Picture page = Shot("page.png");
  ASSERT_GT(DifferingPixels(page, Shot("list.png"), kPageTop, kPageBottom), 500) << "the link did not open the list";
  // One soft-key bar is on the screen under the list.
  const std::string state = ReadWorkFile("list.txt");
  EXPECT_NE(state.find("class=\"ToolbarWindow32\" title=\"\" visible=1"), std::string::npos) << state.substr(0, 4000);
  EXPECT_EQ(DifferingPixels(page, Shot("back.png"), kPageTop, kPageBottom), 0) << "the Back soft key did not leave";
}

INSTANTIATE_TEST_SUITE_P(Pages, Page2DictionaryPagesSoftKey, ::testing::ValuesIn(kListPageScripts),
                         [](const ::testing::TestParamInfo<ListPageScript>& info) { return info.param.name; });

}  // namespace
}  // namespace page2_dictionary_pages_soft_key_test
