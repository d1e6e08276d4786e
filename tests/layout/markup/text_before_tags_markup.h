// Markup whose text before its tags is where a reader that passes over text
// unread could go wrong: text right before tags that close elements
// implicitly (paragraphs, list items, cells, definition parts), character
// references of every form packed densely enough that many cross the
// book's record ends, "<" in text that begins no tag we know (or a tag
// where a reader would not expect one), comments holding tags, scripts
// whose text holds "<" and "</", CDATA, combining marks and references that
// join words, zero-width non-joiners, preformatted runs of white space,
// long words and tagless stretches over several records, in an order
// chosen from a seed.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "tests/support/book_builder.h"

namespace textbeforetags {

inline std::string Markup(size_t bytes, uint32_t seed) {
  const std::string text = testbuild::SampleText(bytes, seed, 2);
  std::mt19937 rng(seed);
  std::string markup = "<html><head><title>t &amp; t</title></head><body>";
  size_t at = 0;
  auto part = [&](size_t n) {
    const std::string out = at < text.size() ? text.substr(at, n) : std::string("tail");
    at += n;
    // Never cut a character: whole UTF-8 sequences only.
    size_t end = out.size();
    while (end != 0 && (static_cast<uint8_t>(out[end - 1]) & 0xC0) == 0x80) --end;
    if (end != 0 && static_cast<uint8_t>(out[end - 1]) >= 0xC0) --end;
    size_t begin = 0;
    while (begin < end && (static_cast<uint8_t>(out[begin]) & 0xC0) == 0x80) ++begin;
    return out.substr(begin, end - begin);
  };
  while (at < text.size()) {
    switch (rng() % 14) {
      case 0: markup += "<p>" + part(120) + "<p>" + part(90) + "<h2>" + part(30) + "</h3>" + part(40); break;
      case 1: markup += "<ul><li>" + part(80) + "<li>" + part(60) + "<li><b>" + part(50) + "</ul>" + part(20); break;
      case 2:
        markup += part(60) + " a < b, x<3 and <<p>" + part(40) + " 1 <= 2 </ p> <>" + part(50) + " <" + part(30);
        break;
      case 3: {
        // References of every form, many in a row.
        const char* const refs[] = {"&amp;", "&lt;p&gt;", "&#233;", "&#x4E2D;", "&eacute", "&nbsp;", "&zwnj;",
                                    "&unknown;", "&#;", "&", "&#128512;", "&copy2"};
        markup += part(40);
        const int n = 5 + static_cast<int>(rng() % 60);
        for (int i = 0; i < n; ++i) markup += refs[rng() % (sizeof refs / sizeof refs[0])];
        markup += part(40);
        break;
      }
      case 4: markup += "<!-- <p> a comment -- <b> -->" + part(70) + "<!---->" + part(30) + "<!-- x --->"; break;
      case 5:
        markup += "<script>if (a<b && c</d) x = '</p><b>'; y = \"<!--\";</script>" + part(60) +
                  "<script>document.write('<i>')</script>";
        break;
      case 6: markup += "<![CDATA[ <b>not bold</b> & < ]]>" + part(50) + "<![CDATA[]]>"; break;
      case 7:
        // Words joined by references and combining marks (U+0301).
        markup += part(30) + " word&amp;word e\xCC\x81t\xCC\x81\xCC\x81 a&#768;b&lt;c&amp;d&amp;e&amp;f&amp;g&amp;h " +
                  part(30);
        break;
      case 8:
        markup += "<table><tr><td>" + part(50) + "<td>" + part(40) + "<tr><td>" + part(30) + "</table>" + part(20);
        break;
      case 9: markup += "<dl><dt>" + part(30) + "<dd>" + part(60) + "<dt>" + part(20) + "</dl>"; break;
      case 10: markup += "<pre>  " + part(60) + "\n\n   \t " + part(40) + "    </pre>"; break;
      case 11: {
        // A long word, then a tagless stretch over records.
        markup += " ";
        for (int i = 0; i < 70; ++i) markup += static_cast<char>('a' + i % 26);
        markup += " " + part(1500 + rng() % 6000);
        break;
      }
      case 12: markup += "<b><i>" + part(70) + "</b></i><font color=\"#800000\" size=4>" + part(40) + "</font>"; break;
      default: markup += "<div align=\"center\">" + part(100) + "<br/>" + part(50) + "</div>\n"; break;
    }
  }
  return markup + "</body></html>";
}

}  // namespace textbeforetags
