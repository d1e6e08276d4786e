// The encoding an XML declaration at an HTML file's start names: read in
// either quote, with white space around "=", before or after the other
// pseudo-attributes; only at the start, and a META after a declaration
// without an encoding still counts.
#include <gtest/gtest.h>

#include <string>

#include "storage/documents/text_encoding_detect.h"

namespace {

TEST(XmlDeclarationCharset, TheDeclarationAtTheStartNamesTheCodePage) {
  struct Case {
    const char* html;
    int32_t codePage;
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><html>", 932},
      {"\r\n  <?xml version='1.0' encoding = 'euc-jp' standalone='yes'?>", 51932},
      {"<?xml encoding=\"utf-8\" version=\"1.0\"?>", 65001},
      {"<?xml version=\"1.0\"?><html><head><meta charset=\"big5\">", 950},
      {"<?xml version=\"1.0\" encoding=\"koi8-r\"?><meta charset=\"gbk\">", 936},
      {"<?xml version=\"1.0\" encoding=\"gbk", 936},  // cut by the end of the scan
      {"<p>text</p><?xml version=\"1.0\" encoding=\"gbk\"?>", 0},
      {"<?xml-stylesheet href=\"a.css\" encoding=\"gbk\"?>", 0},
      {"<?xml version=\"1.0\"?><p>encoding=\"gbk\"</p>", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    const std::string html = c.html;
    EXPECT_EQ(DeclaredMarkupCodePage(reinterpret_cast<const uint8_t*>(html.data()), static_cast<uint32_t>(html.size())),
              c.codePage);
  }
}

}  // namespace
