// A highlight a page's timer makes of the user's selection, when the
// selection starts at a paragraph's first word: only the word is painted,
// not the end of the line above it, with the desktop's fonts on the large
// screen as with the built-in ones on the small.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace host2_highlight_program_test {
namespace {

using namespace programtest;

struct Screen {
  const char* name;
  const char* size;
  const char* fonts;
  int linkY;  // the link that arms the timer
  int wordY;  // the middle of the line of a paragraph's first word
};

// Nine links that do nothing, the link that arms the timer, 60 paragraphs.
std::string HighlightBook() {
  std::string html = "<html><head><title>Highlight</title></head><body>";
  for (int i = 0; i < 9; ++i) html += "<p><a href=\"#\" onclick=\"return false;\">link" + std::to_string(i) + "</a></p>";
  html += "<p><a href=\"#\" onclick=\"setTimeout('selection.highlight();', 1200); return false;\">later</a></p>";
  for (int i = 1; i <= 60; ++i)
    html += "<p>Paragraph " + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry.</p>";
  return html + "</body></html>";
}

class Host2Highlight : public ProgramTestWithParam<Screen> {};

TEST_P(Host2Highlight, AParagraphsFirstWordIsPaintedAndTheLineAboveIsNot) {
  const Screen& screen = GetParam();
  WriteCorvBook("\\eBooks\\highlight.corv", HighlightBook(), "Highlight");
  const std::string y = std::to_string(screen.wordY);
  // The word held, its menu closed; the timer then highlights it.
  const std::string input = "settle\ntap 30 " + std::to_string(screen.linkY) + "\nsettle\nhold 40 " + y +
                            "\nsettle\nkey escape\nsettle\n" + ShotLine("selected.png") + "wait 1500\nsettle\n" +
                            ShotLine("highlighted.png") + "quit\n";
  const std::map<std::string, std::string> environment = {{"TESSALYN_SCREEN", screen.size},
                                                          {"TESSALYN_FONTS", screen.fonts}};
  ASSERT_TRUE(Runs({"\\eBooks\\highlight.corv"}, input, environment));
  const auto selected = Shot("selected.png");
  const auto highlighted = Shot("highlighted.png");
  EXPECT_GT(DifferingPixels(selected, highlighted, screen.wordY - 6, screen.wordY + 6), 0) << "no highlight";
  EXPECT_EQ(DifferingPixels(selected, highlighted, kPageTop, screen.wordY - 12), 0) << "painted above the word";
}

INSTANTIATE_TEST_SUITE_P(Screens, Host2Highlight,
                         ::testing::Values(Screen{"DesktopFontsLarge", "480x640", "freetype", 241, 300},
                                           Screen{"BuiltInSmall", "240x320", "builtin", 240, 264}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host2_highlight_program_test
