// Pages of links that run a page script when tapped, for the tests of what
// a page's script asks of the reader: the links stand one a line at the
// top of the first page, then paragraphs of prose to page through.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace programtest {

struct PageScriptLink {
  const char* name;
  std::string script;  // empty: a plain link to `address`
  std::string address = "#";
};

// The page titled `title`: its links, then `paragraphs` paragraphs.
std::string PageOfScriptLinks(const std::string& title, const std::vector<PageScriptLink>& links, int paragraphs = 60);

// Where the link on line `index` stands, 22 pixels a line from the first
// page's top (240x320, the built-in font).
int ScriptLinkY(size_t index);

// The input lines that tap the link on line `index` and let it act.
std::string TapScriptLinkLine(size_t index);

// The input lines that write the screen and the state dump as `name`.png
// and `name`.txt in the work folder.
std::string ShotAndStateLines(const std::string& name);

// What such a run wrote, read back: the pixels that differ in the page
// between the shots `a`.png and `b`.png (-1 when the sizes differ or a shot
// is missing), also only above the reading-position bar (whose length
// follows the place); whether the state dump `name`.txt shows no modal box
// or dialog running; and its line of the main window.
int ShotPageDifference(const std::string& a, const std::string& b);
int ShotPageAboveBarDifference(const std::string& a, const std::string& b);
bool NoModalIn(const std::string& name);
std::string MainWindowLineIn(const std::string& name);

}  // namespace programtest
