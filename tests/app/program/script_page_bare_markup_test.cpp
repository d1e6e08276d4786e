// A script page whose template writes markup without <html> and <body>, as
// a book's author often writes one: its paragraphs and line breaks must
// break the text as they do in a book. The page's markup was read without
// the BODY a book's reading implies, so every <p> and <br> was dropped and
// the page ran its lines together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace script_page_bare_markup_test {
namespace {

using namespace programtest;

// The rows of the page below the caption and above the menu bar.
constexpr int kCaptionBottom = 30;
constexpr int kMenuBarHeight = 40;

// \eBooks\bare.corv: a first line linking to its page "bare", whose
// template is `page`, hidden from the book's reading in a comment.
void WriteBareBook(const std::string& page) {
  const std::string head = "<p>Pages</p><p><a href=\"\\eBooks\\bare.corv\\bare\">Open the page</a></p><!--";
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\bare.corv",
      testbuild::ScriptBook(head + page + "-->", {},
                            {{"bare", static_cast<uint32_t>(head.size()), static_cast<uint32_t>(page.size())}})));
}

using ScriptPageBareMarkup = ProgramTest;

// Markup from the template's literals and from the script's writes, first
// thing on the page or after other text; each looks as the same markup
// does in a plain book.
TEST_F(ScriptPageBareMarkup, ParagraphsAndLineBreaksBreakTheText) {
  const struct {
    const char* name;
    const char* page;
    const char* expected;
  } cases[] = {
      {"literals", "<%@Language=Javascript%><p>First paragraph.</p><p>Second one.</p>Line one<br>Line two<br>End.",
       "<p>First paragraph.</p><p>Second one.</p>Line one<br>Line two<br>End."},
      {"written",
       "<%@Language=Javascript%><% for (var i = 1; i <= 4; i++) Response.Write('<p>Paragraph ' + i + '.</p>'); %>"
       "Tail<br><%= 'after a break' %>",
       "<p>Paragraph 1.</p><p>Paragraph 2.</p><p>Paragraph 3.</p><p>Paragraph 4.</p>Tail<br>after a break"},
  };
  for (const auto& c : cases) {
    WriteBareBook(c.page);
    ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\expected.corv", testbuild::ScriptBook(c.expected, {})));
    ASSERT_TRUE(Runs({"\\eBooks\\bare.corv"},
                     "settle\ntap 40 58\nsettle\n" + ShotLine(std::string(c.name) + ".png") + "quit\n"));
    ASSERT_TRUE(Runs({"\\eBooks\\expected.corv"}, "settle\n" + ShotLine(std::string(c.name) + "_expected.png") + "quit\n"));
    const testpng::Picture page = Shot(std::string(c.name) + ".png");
    const testpng::Picture expected = Shot(std::string(c.name) + "_expected.png");
    ASSERT_GT(page.width, 0) << c.name;
    const int bottom = page.height - kMenuBarHeight;
    EXPECT_GT(InkPixels(page, kCaptionBottom, bottom), 0) << c.name;
    EXPECT_EQ(DifferingPixels(page, expected, kCaptionBottom, bottom), 0)
        << c.name << ": the page does not break its text as a book does";
  }
}

}  // namespace
}  // namespace script_page_bare_markup_test
