// A script page named on the command line with its query, in the whole
// program: "\eBooks\cl.corv\page?n=2" said "Could not open", for the
// command line's path was taken whole as a file's name, its "?" escaped
// into it, while the same address as a link opens the page. It opens the
// page with that query; the page without a query, and a book whose file
// name holds "#" and "$", open as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace script_page_command_line_test {
namespace {

using namespace programtest;

// A book at `path` whose page "page" is titled by its query's n.
void WriteQueryBook(const std::u16string& path) {
  const std::string page = "<%@Language=Javascript%><html><head><title>Page <%= Request('n') %></title></head>"
                           "<body><p>The page.</p></body></html>";
  std::string text = "<html><body><p>The book.</p><!--";
  const std::vector<testbuild::ScriptPageLink> links = {
      {"page", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(page.size())}};
  text += page + "--></body></html>";
  ASSERT_TRUE(testbuild::WriteDeviceFile(path, testbuild::ScriptBook(text, {}, links)));
}

using ScriptPageCommandLine = ProgramTest;

TEST_F(ScriptPageCommandLine, AnAddressWithAQueryOpensThePage) {
  WriteQueryBook(u"\\eBooks\\cl.corv");
  WriteQueryBook(u"\\eBooks\\odd#1$2.corv");
  const struct {
    const char* argument;
    const char* title;  // the caption, as the state dump reads it
  } cases[] = {
      {"\\eBooks\\cl.corv\\page?n=2", "Page 2 - Corvelline Reader"},
      {"\\eBooks\\cl.corv\\page?n=a%20b&m=3", "Page a b - Corvelline Reader"},
      {"\\eBooks\\cl.corv\\page", "Page undefined - Corvelline Reader"},
      {"\\eBooks\\odd#1$2.corv", "Test book - Corvelline Reader"},
      {"\\eBooks\\odd#1$2.corv\\page?n=4", "Page 4 - Corvelline Reader"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    ASSERT_TRUE(Runs({c.argument}, "settle\nstate " + WorkPath("shown.txt") + "\nquit\n"));
    const std::string shown = ReadWorkFile("shown.txt");
    EXPECT_EQ(WindowLine(shown, "class", "TessalynMessageBox"), "") << "a message";
    EXPECT_NE(WindowLine(shown, "title", c.title), "") << shown;
  }
}

}  // namespace
}  // namespace script_page_command_line_test
