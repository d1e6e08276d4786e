/*
 * Builds the link pages and input lines that the script-link tests use, and reads back what a run
 * wrote. PageOfScriptLinks puts one paragraph per link ahead of the prose, so that the link at
 * `index` stands at ScriptLinkY(index), where TapScriptLinkLine taps it. ShotAndStateLines gives
 * the shot and the state dump one shared name, which the readers below look up.
 */
#include "tests/app/program/script_links_page.h"

#include "tests/app/program/program_fixture.h"

namespace programtest {

std::string PageOfScriptLinks(const std::string& title, const std::vector<PageScriptLink>& links, int paragraphs) {
  std::string html = "<html><head><title>" + title + "</title></head><body>";
  for (const PageScriptLink& link : links) {
    html += "<p><a href=\"" + link.address + "\"";
    if (!link.script.empty()) html += " onclick=\"" + link.script + " return false;\"";
    // `name` goes through std::string, so it must not be null.
    html += ">" + std::string(link.name) + "</a></p>";
  }
  for (int i = 1; i <= paragraphs; ++i) {
    html += "<p>Paragraph " + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry.</p>";
  }
  return html + "</body></html>";
}

// For example, index 0 gives 42 and index 2 gives 42 + 44 = 86.
int ScriptLinkY(size_t index) { return 42 + 22 * static_cast<int>(index); }

std::string TapScriptLinkLine(size_t index) { return "tap 30 " + std::to_string(ScriptLinkY(index)) + "\nsettle\n"; }

std::string ShotAndStateLines(const std::string& name) {
  return ShotLine(name + ".png") + "state " + WorkPath(name + ".txt") + "\n";
}

int ShotPageDifference(const std::string& a, const std::string& b) {
  return DifferingPixels(Shot(a + ".png"), Shot(b + ".png"), kPageTop, kPageBottom);
}

// Stops kPositionBarHeight rows above the page bottom, so the bar's length, which follows the
// place, is never compared.
int ShotPageAboveBarDifference(const std::string& a, const std::string& b) {
  return DifferingPixels(Shot(a + ".png"), Shot(b + ".png"), kPageTop, kPageBottom - kPositionBarHeight);
}

// True if "modal 0" stands as a whole line anywhere in the dump.
bool NoModalIn(const std::string& name) { return ReadWorkFile(name + ".txt").find("modal 0\n") != std::string::npos; }

std::string MainWindowLineIn(const std::string& name) {
  return WindowLine(ReadWorkFile(name + ".txt"), "class", "Corvelline Reader");
}

}  // namespace programtest
