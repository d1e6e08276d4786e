// Text files as this machine writes them, opened in the reader's program
// (headless): a UTF-8 file without a byte-order mark, and HTML files that
// declare UTF-8 with either META form, show "Café, naïve, Zürich" exactly
// as a file that spells it unmistakably (a UTF-16 file with its mark, HTML
// character references); a code-page 1252 file shows as before. A META
// that names Latin-1 over UTF-8 text gives way to the text.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/text_file_shots.h"

namespace {

using namespace programtest;

const std::string kUtf8 = "Caf\xC3\xA9, na\xC3\xAFve, Z\xC3\xBCrich";
// The same text spelt in character references.
const std::string kReferenceHtml =
    "<html><head></head><body><p>Caf&eacute;, na&iuml;ve, Z&uuml;rich</p></body></html>";

TEST(TextEncodingProgram, Utf8WithoutAMarkShowsAsItsText) {
  ASSERT_TRUE(PrepareRoot());
  const std::string path = "\\My Documents\\note.txt";
  // The reference: UTF-16 little-endian with its mark.
  const testpng::Picture reference =
      ShowTextFile(path, Utf16WithMark(u"Caf\u00E9, na\u00EFve, Z\u00FCrich"), "note_utf16.png");
  ASSERT_EQ(reference.width, 240);
  ASSERT_GT(InkPixels(reference, kPageTop, kPageBottom - kPositionBarHeight), 0);

  EXPECT_EQ(TextPageDifference(reference, ShowTextFile(path, kUtf8, "note_utf8.png")), 0)
      << "UTF-8 without a mark is not shown as its text";
  EXPECT_EQ(TextPageDifference(reference, ShowTextFile(path, "Caf\xE9, na\xEFve, Z\xFCrich", "note_1252.png")), 0)
      << "a code-page 1252 file no longer shows as before";
}

TEST(TextEncodingProgram, HtmlThatDeclaresUtf8ShowsAsItsText) {
  ASSERT_TRUE(PrepareRoot());
  const std::string path = "\\My Documents\\page.html";
  const testpng::Picture reference = ShowTextFile(path, kReferenceHtml, "page_refs.png");
  ASSERT_EQ(reference.width, 240);
  ASSERT_GT(InkPixels(reference, kPageTop, kPageBottom - kPositionBarHeight), 0);
  struct Case {
    const char* name;
    std::string head;
  };
  const Case cases[] = {
      {"page_charset.png", "<meta charset=\"utf-8\">"},
      {"page_http_equiv.png", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string html = "<html><head>" + c.head + "</head><body><p>" + kUtf8 + "</p></body></html>";
    EXPECT_EQ(TextPageDifference(reference, ShowTextFile(path, html, c.name)), 0) << "the declared UTF-8 is not read";
  }
}

// A META that names a single-byte code page is older than the text when
// the text is valid UTF-8: an editor here saves UTF-8 and keeps the head it
// found. Such a file shows its text, not the UTF-8 bytes read as Latin-1;
// a file whose Latin-1 letters are what the META says still shows them.
TEST(TextEncodingProgram, HtmlThatDeclaresLatin1ButHoldsUtf8ShowsItsText) {
  ASSERT_TRUE(PrepareRoot());
  const std::string path = "\\My Documents\\page.html";
  const testpng::Picture reference = ShowTextFile(path, kReferenceHtml, "page_refs.png");
  ASSERT_GT(InkPixels(reference, kPageTop, kPageBottom - kPositionBarHeight), 0);
  const std::string latin1Meta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">";
  struct Case {
    const char* name;
    std::string head;
    std::string text;
  };
  const Case cases[] = {
      {"latin1_meta_utf8.png", latin1Meta, kUtf8},
      {"cp1252_meta_utf8.png", "<meta charset=\"windows-1252\">", kUtf8},
      {"latin1_meta_latin1.png", latin1Meta, "Caf\xE9, na\xEFve, Z\xFCrich"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string html = "<html><head>" + c.head + "</head><body><p>" + c.text + "</p></body></html>";
    EXPECT_EQ(TextPageDifference(reference, ShowTextFile(path, html, c.name)), 0) << "the page does not show its text";
  }
}

}  // namespace
