/*
 * Builds one HTML string from a part repeated twelve times and numbered 0 to 11. Each part has a
 * heading, then an indented block holding a paragraph with nested bold, italic and coloured runs,
 * an ordered list of eight items that each hold a two-item list, and a fourteen-row table, then a
 * quoted paragraph. Only the part, item and row numbers vary.
 */
#include "tests/support/nested_blocks_markup.h"

namespace testbuild {

std::string NestedBlocksMarkup() {
  std::string body;
  for (int part = 0; part < 12; ++part) {
    const std::string n = std::to_string(part);
    body += "<h2>Part " + n + "</h2><div style=\"margin-left: 8px\"><p>Opening <b>words <i>of part " + n +
            "</i></b> and a <span style=\"color: red\">red run</span>.</p><ol>";
    for (int item = 0; item < 8; ++item)
      body += "<li>item " + std::to_string(item) + " <ul><li>inner words of the item</li><li>more words</li></ul></li>";
    body += "</ol><table border=1>";
    for (int row = 0; row < 14; ++row)
      body += "<tr><td>row " + std::to_string(row) + "</td><td><em>cell text in part " + n +
              "</em> that runs on</td></tr>";
    body += "</table></div><blockquote><p>A quoted paragraph that runs over a line or two.</p></blockquote>\n";
  }
  return "<html><body>" + body + "</body></html>";
}

}  // namespace testbuild
