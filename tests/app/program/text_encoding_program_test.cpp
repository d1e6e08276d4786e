// Text files as this machine writes them, opened in the reader's program
// (headless): a UTF-8 file without a byte-order mark, and HTML files that
// declare UTF-8 with either META form, show "Café, naïve, Zürich" exactly
// as a file that spells it unmistakably (a UTF-16 file with its mark, HTML
// character references); a code-page 1252 file shows as before.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// The page above the reading-position bar (whose length follows the
// file's size in bytes).
int PageDifference(const testpng::Picture& a, const testpng::Picture& b) {
  return DifferingPixels(a, b, kPageTop, kPageBottom - kPositionBarHeight);
}

// The screen after opening `devicePath` holding `bytes`, as shot `name`.
testpng::Picture ShowFile(const std::string& devicePath, const std::string& bytes, const std::string& name) {
  WriteHostFile(devicePath, bytes);
  std::string output;
  EXPECT_EQ(RunToEnd({devicePath}, "wait 200\n" + ShotLine(name) + "quit\n", &output), 0) << output.substr(0, 4000);
  return Shot(name);
}

const std::string kUtf8 = "Caf\xC3\xA9, na\xC3\xAFve, Z\xC3\xBCrich";

TEST(TextEncodingProgram, Utf8WithoutAMarkShowsAsItsText) {
  ASSERT_TRUE(PrepareRoot());
  const std::string path = "\\My Documents\\note.txt";
  // The reference: UTF-16 little-endian with its mark.
  std::string utf16 = "\xFF\xFE";
  for (char16_t c : std::u16string(u"Caf\u00E9, na\u00EFve, Z\u00FCrich")) {
    utf16.push_back(static_cast<char>(c & 0xFF));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  const testpng::Picture reference = ShowFile(path, utf16, "note_utf16.png");
  ASSERT_EQ(reference.width, 240);
  ASSERT_GT(InkPixels(reference, kPageTop, kPageBottom - kPositionBarHeight), 0);

  EXPECT_EQ(PageDifference(reference, ShowFile(path, kUtf8, "note_utf8.png")), 0)
      << "UTF-8 without a mark is not shown as its text";
  EXPECT_EQ(PageDifference(reference, ShowFile(path, "Caf\xE9, na\xEFve, Z\xFCrich", "note_1252.png")), 0)
      << "a code-page 1252 file no longer shows as before";
}

TEST(TextEncodingProgram, HtmlThatDeclaresUtf8ShowsAsItsText) {
  ASSERT_TRUE(PrepareRoot());
  const std::string path = "\\My Documents\\page.html";
  const testpng::Picture reference =
      ShowFile(path, "<html><head></head><body><p>Caf&eacute;, na&iuml;ve, Z&uuml;rich</p></body></html>", "page_refs.png");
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
    EXPECT_EQ(PageDifference(reference, ShowFile(path, html, c.name)), 0) << "the declared UTF-8 is not read";
  }
}

}  // namespace
