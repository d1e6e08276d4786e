// Prose for the paging tests: the machine's own licence texts (the Debian
// package base-files keeps them in /usr/share/common-licenses), and plain
// text written as HTML paragraphs.
#pragma once

#include <string>

namespace testbuild {

// `text` with '&', '<' and '>' written as character references.
std::string EscapeMarkup(const std::string& text);

// The GPL-3 and Apache-2.0 licence texts, each followed by a blank line;
// a missing one is a test failure (not fatal) that names it.
std::string LicenceText();

// `text` as HTML paragraphs, escaped: one for each run of lines between
// blank lines, its lines joined by a space.
std::string HtmlParagraphs(const std::string& text);

}  // namespace testbuild
