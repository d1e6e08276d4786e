/*
 * Text helpers for the tests: escaping the three markup characters, reading two licence files into
 * one string, and turning plain text into escaped HTML paragraphs. HtmlParagraphs escapes each
 * paragraph through EscapeMarkup as it flushes it.
 */
#include "tests/support/licence_prose.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace testbuild {

std::string EscapeMarkup(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string LicenceText() {
  std::string text;
  for (const char* name : {"/usr/share/common-licenses/GPL-3", "/usr/share/common-licenses/Apache-2.0"}) {
    std::ifstream in(name, std::ios::binary);
    // Reads the whole file. A file that will not open leaves the string empty, which the next line
    // reports, and the loop goes on to the next name.
    const std::string licence((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(licence.empty()) << name << " is missing (Debian package base-files)";
    text += licence + "\n\n";
  }
  return text;
}

std::string HtmlParagraphs(const std::string& text) {
  std::string html, line, paragraph;
  std::istringstream in(text);
  auto flush = [&] {
    if (!paragraph.empty()) html += "<p>" + EscapeMarkup(paragraph) + "</p>\n";
    paragraph.clear();
  };
  while (std::getline(in, line)) {
    // A line holding only spaces, tabs and carriage returns counts as blank, so text with CRLF
    // endings splits the same way.
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
      flush();
    } else {
      paragraph += (paragraph.empty() ? "" : " ") + line;
    }
  }
  // The last paragraph has no blank line after it, so it is flushed here. Runs of blank lines add
  // nothing, because flush skips an empty paragraph.
  flush();
  return html;
}

}  // namespace testbuild
