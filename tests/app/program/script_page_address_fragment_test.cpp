// Addresses of script pages that end in a place ("#name"), in the whole
// program: a link of the book to a page it has not run yet, with a query
// and a place; a page that redirects to another page and a place; and a
// page that redirects to itself under another query and a place. Each
// must show the page the address names, run with its query. Before, an
// address with a place was taken as a place in the book: the page never
// ran and the book's first page showed instead, with no word of it (a page
// already shown, kept by the loader, was found; one not yet run was not).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/form_echo_book.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace script_page_address_fragment_test {
namespace {

using namespace programtest;

struct Page {
  const char* name;
  const char* body;  // after the language block
};

// \eBooks\places.corv: its first page holds one link a line ("Link 1",
// ...), to `links`; its pages (in the order of their names, as the book's
// table keeps them) are hidden from its reading in a comment.
void WritePlacesBook(const std::vector<std::string>& links, const std::vector<Page>& pages) {
  std::string text = "<html><head><title>Places book</title></head><body><p>Pages</p>";
  for (size_t i = 0; i < links.size(); ++i) text += "<p><a href=\"" + links[i] + "\">Link " + std::to_string(i + 1) + "</a></p>";
  text += "<!--";
  std::vector<testbuild::ScriptPageLink> table;
  for (const Page& page : pages) {
    const std::string body = std::string("<%@Language=Javascript%>") + page.body;
    table.push_back({page.name, static_cast<uint32_t>(text.size()), static_cast<uint32_t>(body.size())});
    text += body;
  }
  text += "--></body></html>";
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\places.corv", testbuild::ScriptBook(text, {}, table, 65001)));
}

using ScriptPageAddressFragment = ProgramTest;

TEST_F(ScriptPageAddressFragment, TheNamedPageRunsWithItsQuery) {
  WritePlacesBook({"\\eBooks\\places.corv\\echo?a=link#top", "\\eBooks\\places.corv\\away",
                   "\\eBooks\\places.corv\\again"},
                  {{"again",
                    "<% if (Request('a') == 'same') Response.Write('<html><head><title>Again ' + Request('a') + "
                    "'</title></head><body><p>Run again.</p></body></html>'); else Response.Redirect('again?a=same#top'); %>"},
                   {"away", "<% Response.Redirect('echo?a=redirect#top'); %>"},
                   {"echo", "<html><head><title>Echo <%= Request('a') %></title></head><body><p>Echoed.</p></body></html>"}});
  const struct {
    const char* name;
    int y;  // the link's line on the first page
    const char* title;
  } cases[] = {
      {"link", 67, "Echo link - Corvelline Reader"},
      {"redirect", 90, "Echo redirect - Corvelline Reader"},
      {"same page", 111, "Again same - Corvelline Reader"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Runs({"\\eBooks\\places.corv"},
                     "settle\ntap 30 " + std::to_string(c.y) + "\nsettle\nstate " + WorkPath("shown.txt") + "\nquit\n"));
    EXPECT_EQ(formecho::MainTitle(ReadWorkFile("shown.txt")), c.title);
  }
}

}  // namespace
}  // namespace script_page_address_fragment_test
