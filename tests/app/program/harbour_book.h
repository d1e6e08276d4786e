// The prose book of the page-number tests: about 104 pages at the default
// size, its first line a link to a text position well inside it (within a
// word, as a link's target may lie), and two words found only further on:
// "quokka" near the top of its page two thirds along (where the number of
// its page and the estimate differ), "zebra" on its page's last line.
#pragma once

#include <string>

namespace programtest {

inline std::string HarbourBook() {
  std::string html =
      "<html><head><title>Harbour</title></head><body><h1>Harbour</h1><p><a href=\"##-pos17600\">Far along</a></p>";
  for (int i = 1; i <= 220; ++i)
    html += "<p>Paragraph " + std::to_string(i) + (i == 150 ? " quokka" : "") + (i == 152 ? " zebra" : "") +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry, of the gulls "
            "that wait.</p>";
  return html + "</body></html>";
}

}  // namespace programtest
