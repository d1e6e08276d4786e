// Script pages that write their text as scripts really do, in the whole
// program: a character a write, with empty writes between, so that every
// tag, attribute value, entity, surrogate pair and long word is cut across
// pieces; and the same with a pause (Response.Flush) inside them, so that
// the reader takes up a tag or an entity the script has not finished. Each
// page must read as the same text does in a plain book.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace script_page_written_pieces_test {
namespace {

using namespace programtest;

// The rows of the page below the caption and above the menu bar.
constexpr int kCaptionBottom = 30;
constexpr int kMenuBarHeight = 40;

// \eBooks\pieces.corv (UTF-8): a first line linking to its page "p", whose
// template is `page`, hidden from the book's reading in a comment.
void WritePiecesBook(const std::string& page) {
  const std::string head = "<p>Pages</p><p><a href=\"\\eBooks\\pieces.corv\\p\">Open the page</a></p><!--";
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\pieces.corv",
      testbuild::ScriptBook(head + page + "-->", {},
                            {{"p", static_cast<uint32_t>(head.size()), static_cast<uint32_t>(page.size())}}, 65001)));
}

// The text as a script string between double quotes.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  return quoted + "\"";
}

using ScriptPageWrittenPieces = ProgramTest;

TEST_F(ScriptPageWrittenPieces, APageWrittenInPiecesReadsAsItsText) {
  const std::string markup =
      "<table border=\"1\"><tr><td bgcolor=\"#ff0000\">A &amp; B</td><td>C&lt;D</td></tr></table>"
      "<p align=\"center\"><b>Bold</b> and &eacute;t&eacute; &#233;&#x41; end.</p>";
  // Two letters of the mathematical alphabet: a surrogate pair each.
  const std::string surrogates = "A \xF0\x9D\x90\x80\xF0\x9D\x90\x81 B";
  std::string word;
  for (int i = 0; i < 3000; ++i) word += static_cast<char>('a' + i % 26);
  word += " end";
  // Every character its own write, empty writes around it.
  const std::string byCharacter =
      "for (var i = 0; i < t.length; i++) { Response.Write(''); Response.Write(t.charAt(i)); Response.Write(''); }";
  // The same, pausing after every third character.
  const std::string pausing =
      "for (var i = 0; i < t.length; i++) { Response.Write(t.charAt(i)); if (i % 3 == 1) Response.Flush(); }";
  const struct {
    const char* name;
    std::string text;  // the plain book's text
    std::string code;  // the template's script, over t, the text
  } cases[] = {
      {"markup", markup, byCharacter},
      {"markup_pausing", markup, pausing},
      {"surrogates", surrogates, byCharacter},
      {"surrogates_pausing", surrogates, pausing},
      {"word", word, byCharacter},
      {"word_pausing", word, pausing},
      {"only_empty_writes", "", "for (var i = 0; i < 1000; i++) Response.Write('');"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\expected.corv", testbuild::ScriptBook(c.text, {}, {}, 65001)));
    ASSERT_TRUE(Runs({"\\eBooks\\expected.corv"}, "settle\n" + ShotLine(name + "_expected.png") + "quit\n"));
    WritePiecesBook("<%@Language=Javascript%><% var t = " + Quoted(c.text) + "; " + c.code + " %>");
    ASSERT_TRUE(Runs({"\\eBooks\\pieces.corv"}, "settle\ntap 40 58\nsettle\n" + ShotLine(name + ".png") + "quit\n"));
    const testpng::Picture shot = Shot(name + ".png"), expected = Shot(name + "_expected.png");
    ASSERT_GT(shot.width, 0);
    if (!c.text.empty()) {
      EXPECT_GT(InkPixels(expected, kCaptionBottom, expected.height - kMenuBarHeight), 0);
    }
    EXPECT_EQ(DifferingPixels(shot, expected, kCaptionBottom, shot.height - kMenuBarHeight), 0);
  }
}

}  // namespace
}  // namespace script_page_written_pieces_test
