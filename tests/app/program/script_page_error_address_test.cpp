// The address a failed script page names under its error text, in the
// whole program. A page reached by a relative link (as a book's pages reach
// each other) keeps its address percent-encoded, and the error text showed
// it so: "Script: %5CeBooks%5Cerrs.corv%5Cfails?x=a%20b". It reads as the
// user reads addresses, as "Could not open" shows them: backslashes and
// spaces, the query's escapes turned back too.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace script_page_error_address_test {
namespace {

using namespace programtest;

// The rows of the page below the caption and above the menu bar.
constexpr int kCaptionBottom = 30;
constexpr int kMenuBarHeight = 40;

// \eBooks\errs.corv: its page "start" links to its page "fails" by
// `address`; "fails" writes a line and then fails.
void WriteErrorsBook(const std::string& address) {
  const std::vector<std::pair<std::string, std::string>> pages = {
      {"fails", "<%@Language=Javascript%><html><body>Written before the error. <% nosuch(); %>never"},
      {"start", "<%@Language=Javascript%><html><body><p><a href=\"" + address + "\">Fail</a></p></body></html>"},
  };
  std::string text = "<p>Errors</p><!--";
  std::vector<testbuild::ScriptPageLink> links;
  for (const auto& [name, page] : pages) {
    links.push_back({name, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(page.size())});
    text += page;
  }
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\errs.corv", testbuild::ScriptBook(text + "-->", {}, links)));
}

using ScriptPageErrorAddress = ProgramTest;

TEST_F(ScriptPageErrorAddress, TheFailedPagesAddressReadsDecoded) {
  const struct {
    const char* link;
    const char* shown;  // the address under the error text
  } cases[] = {
      {"fails?x=a%20b", "\\eBooks\\errs.corv\\fails?x=a b"},
      {"fails", "\\eBooks\\errs.corv\\fails"},
      {"\\eBooks\\errs.corv\\fails", "\\eBooks\\errs.corv\\fails"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string number = std::to_string(n++);
    WriteErrorsBook(c.link);
    ASSERT_TRUE(Runs({"\\eBooks\\errs.corv\\start"}, "settle\ntap 20 42\nsettle\n" + ShotLine("page" + number + ".png") +
                                                          "quit\n"));
    // The same text in a plain book.
    const std::string expected = std::string("<html><body>Written before the error. ><html><body></table>"
                                             "Some error happened while executing a script.<br/><b>Script</b>: ") +
                                 c.shown;
    ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\expected.corv", testbuild::ScriptBook(expected, {})));
    ASSERT_TRUE(Runs({"\\eBooks\\expected.corv"}, "settle\n" + ShotLine("expected" + number + ".png") + "quit\n"));
    const testpng::Picture page = Shot("page" + number + ".png"), plain = Shot("expected" + number + ".png");
    ASSERT_GT(page.width, 0);
    EXPECT_EQ(DifferingPixels(page, plain, kCaptionBottom, page.height - kMenuBarHeight), 0)
        << "the page does not read \"" << expected << "\"";
  }
}

}  // namespace
}  // namespace script_page_error_address_test
