// The reader's link preferences on the page, in the real program: links
// show in the link colour of the settings and are underlined while the
// Fonts page's "Underline links" is checked; unchecked there, the page's
// link loses its line at once and keeps it off at the next start.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/settings_edit.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view_preferences_program_test {
namespace {

using namespace programtest;

// The Menu's "Options...", the sheet's "Fonts" tab, its "Underline links"
// box and the sheet's "ok".
const std::string kFontsPage = "tap 70 310\nsettle\ntap 45 230\nsettle\ntap 88 284\nsettle\n";
const std::string kUnderlineBox = "tap 20 120\nsettle\n";
const std::string kSheetOk = "tap 225 12\nsettle\n";

// 0x00BBGGRR, as the settings keep colours.
constexpr uint32_t kRed = 0x000000FF;

void SetLinkColour(uint32_t colour) {
  ChangeSettings([colour](GlobalSettingsFile& settings) {
    uint32_t text = 0, link = 0, background = 0, highlight = 0, modify = 0;
    settings.GetColors(&text, &link, &background, &highlight, &modify);
    return settings.SetColors(text, colour, background, highlight, modify);
  });
}

// Pixels of the page's text area whose colour leans to blue (the default
// link colour) or is red.
enum class Hue { kBlue, kRed };
int PixelsOf(const std::string& shot, Hue hue) {
  const testpng::Picture picture = Shot(shot);
  int count = 0;
  for (int y = kPageTop; y < kPageBottom - kPositionBarHeight && y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)];
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (hue == Hue::kBlue ? b > r + 40 && b > g + 20 : r > 200 && g < 80 && b < 80) ++count;
    }
  return count;
}

using ViewPreferencesProgram = ProgramTest;

TEST_F(ViewPreferencesProgram, LinksTakeTheLinkColourAndTheirLineFollowsTheUnderlineBox) {
  WriteCorvBook("\\eBooks\\links.corv",
                "<html><head><title>Links</title></head><body><p>Some words before <a href=\"#x\">the link</a> and "
                "after it, then more words so that the paragraph runs over a few lines of the page.</p>"
                "<p>More text.</p></body></html>",
                "Links");
  ASSERT_TRUE(Runs({"\\eBooks\\links.corv"}, "settle\n" + ShotLine("underlined.png") + kFontsPage + kUnderlineBox +
                                                 kSheetOk + ShotLine("plain.png") + "quit\n"));
  ASSERT_TRUE(Runs({}, "settle\n" + ShotLine("plain-again.png") + "quit\n"));
  ASSERT_NO_FATAL_FAILURE(SetLinkColour(kRed));
  ASSERT_TRUE(Runs({}, "settle\n" + ShotLine("red.png") + kFontsPage + kUnderlineBox + kSheetOk +
                           ShotLine("red-underlined.png") + "quit\n"));

  const int underlined = PixelsOf("underlined.png", Hue::kBlue);
  const int plain = PixelsOf("plain.png", Hue::kBlue);
  EXPECT_EQ(PixelsOf("underlined.png", Hue::kRed), 0);
  EXPECT_GT(plain, 30) << "the link is not in the link colour";
  // The line under "the link", split over two lines: about 70 pixels.
  EXPECT_GT(underlined, plain + 40) << "the box did not take the line away";
  EXPECT_EQ(DifferingPixels(Shot("plain.png"), Shot("plain-again.png"), kPageTop, kPageBottom), 0)
      << "the option was not kept";
  EXPECT_EQ(PixelsOf("red.png", Hue::kBlue), 0) << "a link in the default colour";
  EXPECT_EQ(PixelsOf("red.png", Hue::kRed), plain) << "the link is not in the colour of the settings";
  EXPECT_EQ(PixelsOf("red-underlined.png", Hue::kRed), underlined);
}

}  // namespace
}  // namespace view_preferences_program_test
