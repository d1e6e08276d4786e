// Files as this machine writes them, read by the whole program (headless):
// UTF-8 without a mark and with LF line ends, a last line without its line
// end, CR LF with a mark, and UTF-8 with code-page-1252 bytes mixed in (a
// Latin-1 word, curly quotes pasted from elsewhere), as a text file and as
// an HTML page without a META charset: each shows as the same text spelt
// unmistakably (UTF-16 with its mark, character references). And a
// bookstores file written in UTF-8 gives the Menu's bookstore items their
// names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/text_file_shots.h"

namespace utf8_text_files_test {
namespace {

using namespace programtest;

// Three lines: accents, a dash and the euro; CJK, a character outside the
// BMP and a fraction; a Latin-1 word and curly quotes, the last line
// without its line end.
const std::u16string kText =
    u"Caf\u00E9 na\u00EFve \u2014 5 \u20AC\n\u66F8\u5E97 \U0001F4DA \u00BD\nZ\u00FCrich \u201Ccit\u00E9\u201D fin";
const std::string kLine1 = "Caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x94 5 \xE2\x82\xAC";
const std::string kLine2 = "\xE6\x9B\xB8\xE5\xBA\x97 \xF0\x9F\x93\x9A \xC2\xBD";
const std::string kLine3 = "Z\xC3\xBCrich \xE2\x80\x9C" "cit\xC3\xA9\xE2\x80\x9D fin";
// The third line as a Latin-1 word and 1252 quotes inside UTF-8.
const std::string kLine3Mixed = "Z\xFCrich \x93" "cit\xC3\xA9\x94 fin";

TEST(Utf8TextFiles, ATextFileShowsAsItsText) {
  ASSERT_TRUE(PrepareRoot());
  const std::string path = "\\My Documents\\note.txt";
  const testpng::Picture reference = ShowTextFile(path, Utf16WithMark(kText), "note_utf16.png");
  ASSERT_EQ(reference.width, 240);
  ASSERT_GT(InkPixels(reference, kPageTop, kPageBottom - kPositionBarHeight), 0);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"note_lf.png", kLine1 + "\n" + kLine2 + "\n" + kLine3},
      {"note_mark_crlf.png", "\xEF\xBB\xBF" + kLine1 + "\r\n" + kLine2 + "\r\n" + kLine3},
      {"note_mixed.png", kLine1 + "\n" + kLine2 + "\n" + kLine3Mixed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextPageDifference(reference, ShowTextFile(path, c.bytes, c.name)), 0)
        << "the file does not show its text";
  }
}

TEST(Utf8TextFiles, AnHtmlPageWithoutACharsetShowsAsItsText) {
  ASSERT_TRUE(PrepareRoot());
  const std::string path = "\\My Documents\\page.htm";
  const testpng::Picture reference = ShowTextFile(
      path,
      "<html><body><p>Caf&eacute; na&iuml;ve &mdash; 5 &euro;</p><p>&#x66F8;&#x5E97; &#x1F4DA; &frac12;</p>"
      "<p>Z&uuml;rich &ldquo;cit&eacute;&rdquo; fin</p></body></html>",
      "page_refs.png");
  ASSERT_GT(InkPixels(reference, kPageTop, kPageBottom - kPositionBarHeight), 0);
  struct Case {
    const char* name;
    std::string line3;
  };
  const Case cases[] = {{"page_utf8.png", kLine3}, {"page_mixed.png", kLine3Mixed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string html = "<html><body><p>" + kLine1 + "</p><p>" + kLine2 + "</p>\n<p>" + c.line3 + "</p></body></html>";
    EXPECT_EQ(TextPageDifference(reference, ShowTextFile(path, html, c.name)), 0) << "the page does not show its text";
  }
}

// The texts of the bookstore items (ids from 30000) of the library's Menu.
std::vector<std::string> BookstoreItems(const crawler::State& state) {
  std::vector<std::string> names;
  for (const crawler::MenuItemRecord& item : state.items)
    if (item.id >= 30000 && item.id < 31000) names.push_back(item.text);
  return names;
}

TEST(Utf8TextFiles, ABookstoresFileInUtf8NamesTheMenuItems) {
  ASSERT_TRUE(PrepareRoot());
  WriteHostFile("\\Program Files\\tessalyn\\bookstores.txt",
                "Librairie \xC3\x89t\xC3\xA9 \xE2\x82\xAC\thttp://a.example/\n\xE6\x9B\xB8\xE5\xBA\x97\thttp://b.example/");
  std::string output;
  ASSERT_EQ(RunToEnd({}, "settle\nkey f2\nsettle\nstate " + WorkPath("menu.txt") + "\nquit\n", &output), 0) << output;
  const crawler::State menu = crawler::ParseState(ReadWorkFile("menu.txt"));
  ASSERT_TRUE(menu.read) << output;
  EXPECT_EQ(BookstoreItems(menu),
            (std::vector<std::string>{"Librairie \xC3\x89t\xC3\xA9 \xE2\x82\xAC", "\xE6\x9B\xB8\xE5\xBA\x97"}))
      << ReadWorkFile("menu.txt");
}

}  // namespace
}  // namespace utf8_text_files_test
