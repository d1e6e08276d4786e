// The vocabulary list and the search history in the reader's program,
// headless: a page's link opens each one, and Back (the back key) leaves
// it for the page the link was on.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// The link on the first line of the page (240x320, built-in font).
constexpr char kTapLink[] = "tap 30 38\n";

struct DictionaryPage {
  const char* name;
  const char* script;
};

using DictionaryPagesBack = ProgramTestWithParam<DictionaryPage>;

TEST_P(DictionaryPagesBack, BackLeavesThePageForTheLinksPage) {
  WriteHostFile("\\My Documents\\links.html", std::string("<html><head><title>Links</title></head><body>"
                                                          "<p><a href=\"#\" onclick=\"") +
                                                  GetParam().script +
                                                  "; return false;\">Open the list</a></p>"
                                                  "<p>The rest of the page.</p></body></html>");
  std::string output;
  const int status = RunToEnd({"\\My Documents\\links.html"},
                              ShotLine("page.png") + kTapLink + ShotLine("list.png") +
                                  "key back\n" + ShotLine("back.png") + "quit\n",
                              &output);
  ASSERT_EQ(status, 0) << output.substr(0, 4000);
  for (const char* report : {"ERROR: AddressSanitizer", "runtime error:"})
    EXPECT_EQ(output.find(report), std::string::npos) << output.substr(0, 4000);
  const testpng::Picture page = Shot("page.png");
  ASSERT_GT(DifferingPixels(page, Shot("list.png"), kPageTop, kPageBottom), 500) << "the link did not open the list";
  EXPECT_EQ(DifferingPixels(page, Shot("back.png"), kPageTop, kPageBottom), 0) << "Back did not leave the list";
}

INSTANTIATE_TEST_SUITE_P(Pages, DictionaryPagesBack,
                         ::testing::Values(DictionaryPage{"WordList", "window.display_wordlist('en')"},
                                           DictionaryPage{"SearchHistory", "window.display_search_history()"}),
                         [](const ::testing::TestParamInfo<DictionaryPage>& info) { return info.param.name; });

}  // namespace
