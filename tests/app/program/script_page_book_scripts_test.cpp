// A script page among its book's own scripts, through the whole reader: a
// link of the page calls a function that the book keeps as a named script
// (found by name in the book's table of entries, where it lies in the
// book's text). The script is read from the book's text, not from the
// page's, and defines the function, as it does on the book's own pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_resource_book.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace script_page_book_scripts_test {
namespace {

using namespace programtest;

int PageDifference(const std::string& a, const std::string& b) {
  return DifferingPixels(Shot(a + ".png"), Shot(b + ".png"), kPageTop, kPageBottom);
}

using ScriptPageBookScripts = ProgramTest;

// \eBooks\named.corv: a first page with a link to its page "links", then,
// hidden from the book's reading in a comment, the page's template and the
// named script "greet" after it. The page's links call greet, and show the
// text greet answers.
TEST_F(ScriptPageBookScripts, APagesLinkRunsTheBooksNamedScript) {
  const std::vector<PageScriptLink> links = {
      {"greet", "alert(greet('reader'));"},
      {"greet-text", "alert('hello reader 1');"},
  };
  const std::string page = "<%@Language=Javascript%>" + PageOfScriptLinks("Links", links, 3);
  const std::string greet = "var calls = 0; function greet(who) { calls++; return 'hello ' + who + ' ' + calls; }";
  std::string text = "<p>Pages</p><p><a href=\"\\eBooks\\named.corv\\links\">Open the page</a></p><!--";
  const std::vector<testbuild::ScriptPageLink> pages = {
      {"links", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(page.size())}};
  text += page;
  const std::vector<testbuild::ScriptResource> resources = {
      {"greet", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(greet.size())}};
  text += greet + "-->";
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\named.corv", testbuild::ScriptResourceBook(text, resources, pages)));

  std::string input = "settle\ntap 40 58\nsettle\n" + ShotAndStateLines("page");
  for (size_t i = 0; i < links.size(); ++i)
    input += TapScriptLinkLine(i) + ShotAndStateLines(links[i].name) + "key return\nsettle\n";
  ASSERT_TRUE(Runs({"\\eBooks\\named.corv"}, input + "quit\n"));

  EXPECT_NE(WindowLine(ReadWorkFile("page.txt"), "title", "Links - Corvelline Reader"), "") << "the page is not shown";
  EXPECT_GT(PageDifference("page", "greet"), 0) << "no box";
  EXPECT_EQ(PageDifference("greet", "greet-text"), 0) << "the book's greet did not answer";
  EXPECT_EQ(WindowLine(ReadWorkFile("greet.txt"), "title", "Error"), "") << "an error instead of the answer";
}

}  // namespace
}  // namespace script_page_book_scripts_test
