// Response.Redirect to a place the reader cannot load a page from, in the
// whole program: a web address, the library, a command the reader does not
// know. The redirect could not be followed, yet the page was shown all the
// same, empty (what the script wrote before it asked for the redirect is
// not the page), under an empty caption and with nothing said. Such a
// redirect now fails the way a link there fails: "Could not open" names
// the page, and once it is answered the reader is back on the page the
// link was on. A redirect to another page of the book still shows it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace script_page_redirect_away_test {
namespace {

using namespace programtest;

// \eBooks\away.corv: its page "start" links to its page "go" with the
// target, which redirects there; its page "there" is an ordinary page.
// (The book's table keeps the page names in order.)
void WriteAwayBook(const std::string& target) {
  const std::vector<std::pair<std::string, std::string>> pages = {
      {"go", "<%@Language=Javascript%><% Response.Write('<p>Before the redirect.</p>'); "
             "Response.Redirect(Request('to')); %>never"},
      {"start", "<%@Language=Javascript%><html><head><title>Start</title></head><body>"
                "<p><a href=\"go?to=" + target + "\">Go away</a></p><p>The start page.</p></body></html>"},
      {"there", "<%@Language=Javascript%><html><head><title>There</title></head><body>"
                "<p>Arrived there.</p></body></html>"},
  };
  std::string text = "<p>Away</p><!--";
  std::vector<testbuild::ScriptPageLink> links;
  for (const auto& [name, page] : pages) {
    links.push_back({name, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(page.size())});
    text += page;
  }
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\away.corv", testbuild::ScriptBook(text + "-->", {}, links)));
}

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

using ScriptPageRedirectAway = ProgramTest;

TEST_F(ScriptPageRedirectAway, ATargetNoPageCanComeFromFailsAsALinkThereDoes) {
  const char* const targets[] = {"http://example.com/", "oeb:library", "oeb:nosuchcommand"};
  for (const char* target : targets) {
    SCOPED_TRACE(target);
    WriteAwayBook(target);
    ASSERT_TRUE(Runs({"\\eBooks\\away.corv\\start"},
                     "settle\n" + ShotLine("start.png") + "tap 40 42\nsettle\n" + StateLine("tapped.txt") +
                         "key return\nsettle\n" + StateLine("answered.txt") + ShotLine("answered.png") +
                         "quit\n"));
    const std::string tapped = ReadWorkFile("tapped.txt");
    EXPECT_NE(tapped.find("modal 1\n"), std::string::npos) << "no message\n" << tapped;
    EXPECT_NE(WindowLine(tapped, "class", "TessalynMessageBox"), "") << tapped;
    const std::string answered = ReadWorkFile("answered.txt");
    EXPECT_NE(answered.find("modal 0\n"), std::string::npos) << "a second message\n" << answered;
    EXPECT_NE(WindowLine(answered, "title", "Start - Corvelline Reader"), "") << answered;
    EXPECT_EQ(DifferingPixels(Shot("start.png"), Shot("answered.png")), 0) << "not back on the start page";
  }
  // Another page of the book: no message, that page.
  WriteAwayBook("there");
  ASSERT_TRUE(Runs({"\\eBooks\\away.corv\\start"}, "settle\ntap 40 42\nsettle\n" + StateLine("there.txt") + "quit\n"));
  const std::string there = ReadWorkFile("there.txt");
  EXPECT_NE(there.find("modal 0\n"), std::string::npos) << there;
  EXPECT_NE(WindowLine(there, "title", "There - Corvelline Reader"), "") << there;
}

}  // namespace
}  // namespace script_page_redirect_away_test
