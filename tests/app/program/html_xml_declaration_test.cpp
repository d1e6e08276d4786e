// An HTML page that names its encoding only in an XML declaration on its
// first line (<?xml version="1.0" encoding="..."?>, as XHTML editors write
// it), in a double-byte code page the device converts, shows its text as a
// page spelling the same characters in references does. Caught: the
// declaration was not read, and the bytes showed as code-page 1252 letters.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/text_file_shots.h"

namespace html_xml_declaration_test {
namespace {

using namespace programtest;

std::string Page(const std::string& text) { return "<html><head><title>t</title></head><body><p>" + text + "</p></body></html>"; }

TEST(HtmlXmlDeclaration, ADeclaredDoubleByteCodePageShowsItsText) {
  ASSERT_TRUE(PrepareRoot());
  const std::string path = "\\My Documents\\page.html";
  struct Case {
    const char* name;
    const char* references;  // the text in character references
    std::string declaration;
    std::string bytes;  // the text in the declared code page
  };
  const Case cases[] = {
      {"shift_jis", "&#x65E5;&#x672C;&#x8A9E;", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n",
       "\x93\xFA\x96\x7B\x8C\xEA"},
      {"euc_jp", "&#x65E5;&#x672C;&#x8A9E;", "<?xml version='1.0' encoding='EUC-JP' ?>\r\n", "\xC6\xFC\xCB\xDC\xB8\xEC"},
      {"gbk", "&#x4E2D;&#x6587;&#x4E66;", "<?xml version=\"1.0\" encoding=\"GBK\" standalone=\"yes\"?>",
       "\xD6\xD0\xCE\xC4\xCA\xE9"},
      {"big5", "&#x4E2D;&#x6587;&#x66F8;", "<?xml version=\"1.0\" encoding = \"big5\"?>\n", "\xA4\xA4\xA4\xE5\xAE\xD1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testpng::Picture reference =
        ShowTextFile(path, Page(c.references), std::string(c.name) + "_refs.png");
    ASSERT_GT(InkPixels(reference, kPageTop, kPageBottom - kPositionBarHeight), 0);
    EXPECT_EQ(TextPageDifference(reference, ShowTextFile(path, c.declaration + Page(c.bytes), std::string(c.name) + ".png")),
              0)
        << "the declared code page is not read";
  }
}

}  // namespace
}  // namespace html_xml_declaration_test
