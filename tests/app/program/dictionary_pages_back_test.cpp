// The vocabulary list and the search history in the reader's program,
// headless: a page's link opens each one, and Back (the back key) leaves
// it for the page the link was on.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/list_link_page.h"
#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// The link on the first line of the page (240x320, built-in font).
constexpr char kTapLink[] = "tap 30 38\n";

using DictionaryPagesBack = ProgramTestWithParam<ListPageScript>;

TEST_P(DictionaryPagesBack, BackLeavesThePageForTheLinksPage) {
  WriteListLinkPage(GetParam().script);
  std::string output;
  const int status = RunToEnd({"\\My Documents\\links.html"},
                              ShotLine("page.png") + kTapLink + ShotLine("list.png") +
                                  "key back\n" + ShotLine("back.png") + "quit\n",
                              &output);
  ASSERT_NO_FATAL_FAILURE(ExpectCleanRun(status, output));
  const testpng::Picture page = Shot("page.png");
  ASSERT_GT(DifferingPixels(page, Shot("list.png"), kPageTop, kPageBottom), 500) << "the link did not open the list";
  EXPECT_EQ(DifferingPixels(page, Shot("back.png"), kPageTop, kPageBottom), 0) << "Back did not leave the list";
}

INSTANTIATE_TEST_SUITE_P(Pages, DictionaryPagesBack, ::testing::ValuesIn(kListPageScripts),
                         [](const ::testing::TestParamInfo<ListPageScript>& info) { return info.param.name; });

}  // namespace
