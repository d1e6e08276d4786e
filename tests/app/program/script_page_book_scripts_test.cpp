// A script page inside its book, through the whole reader. A link of the
// page calls a function that the book keeps as a named script (found by
// name in the book's table of entries, where it lies in the book's text):
// the script is read from the book's text, not from the page's, and
// defines the function, as it does on the book's own pages. A link of the
// page to a place in it (a fragment alone) keeps the page: it named the
// book, whose reading was shown instead.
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
  EXPECT_GT(ShotPageDifference("page", "greet"), 0) << "no box";
  EXPECT_EQ(ShotPageDifference("greet", "greet-text"), 0) << "the book's greet did not answer";
  EXPECT_EQ(WindowLine(ReadWorkFile("greet.txt"), "title", "Error"), "") << "an error instead of the answer";
}

// \eBooks\places.corv: a first page with a link to its page "places",
// whose links name places in it: one it has and one it lacks. Each keeps
// the page shown (under its own caption), with its text.
TEST_F(ScriptPageBookScripts, ALinkToAPlaceInThePageKeepsThePage) {
  const std::string page =
      "<%@Language=Javascript%><html><head><title>Places</title></head><body>"
      "<p><a href=\"#bottom\">Down</a></p><p><a href=\"#nowhere\">Nowhere</a></p>"
      "<% for (var i = 0; i < 40; i++) Response.Write('<p>Line ' + i + ' of the page.</p>'); %>"
      "<p><a name=\"bottom\">The bottom.</a></p></body></html>";
  std::string text = "<p>Pages</p><p><a href=\"\\eBooks\\places.corv\\places\">Open the page</a></p><!--";
  const std::vector<testbuild::ScriptPageLink> pages = {
      {"places", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(page.size())}};
  text += page + "-->";
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\places.corv", testbuild::ScriptResourceBook(text, {}, pages)));

  const std::string open = "settle\ntap 40 58\nsettle\n";
  ASSERT_TRUE(Runs({"\\eBooks\\places.corv"}, open + ShotAndStateLines("page") + "tap 25 42\nsettle\n" +
                                                     ShotAndStateLines("down") + "quit\n"));
  ASSERT_TRUE(Runs({"\\eBooks\\places.corv"}, open + "tap 25 64\nsettle\n" + ShotAndStateLines("nowhere") + "quit\n"));
  EXPECT_NE(WindowLine(ReadWorkFile("page.txt"), "title", "Places - Corvelline Reader"), "") << "the page is not shown";
  for (const char* name : {"down", "nowhere"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(WindowLine(ReadWorkFile(std::string(name) + ".txt"), "title", "Places - Corvelline Reader"), "")
        << "the page was left";
    EXPECT_GT(InkPixels(Shot(std::string(name) + ".png"), kPageTop, kPageBottom), 0);
  }
}

}  // namespace
}  // namespace script_page_book_scripts_test
