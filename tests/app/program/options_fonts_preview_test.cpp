// The Fonts page's preview in the whole program: its text shows in the text
// colour on the background colour of the Colors page, so the chosen colours
// are seen before they are saved.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/settings_edit.h"

namespace fontspreview {

using namespace programtest;

// 0x00BBGGRR: a dark blue page with yellow text.
constexpr uint32_t kBackground = 0x00800000;
constexpr uint32_t kText = 0x0000FFFF;

void SetColours() {
  ChangeSettings([](GlobalSettingsFile& settings) {
    uint32_t text = 0, link = 0, background = 0, highlight = 0, modify = 0;
    settings.GetColors(&text, &link, &background, &highlight, &modify);
    return settings.SetColors(kText, link, kBackground, highlight, modify);
  });
}

// Pixels of the rectangle [x0, x1) x [y0, y1) of the colour 0x00BBGGRR.
int PixelsOf(const testpng::Picture& picture, uint32_t bgr, int x0, int y0, int x1, int y1) {
  const uint8_t r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
  int count = 0;
  for (int y = y0; y < y1 && y < picture.height; ++y)
    for (int x = x0; x < x1 && x < picture.width; ++x) {
      const uint32_t p = picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)];
      // The screen keeps 5-6-5 bits a pixel: compare the kept bits.
      const int pr = (p >> 16) & 0xFF, pg = (p >> 8) & 0xFF, pb = p & 0xFF;
      if ((pr >> 3) == (r >> 3) && (pg >> 2) == (g >> 2) && (pb >> 3) == (b >> 3)) ++count;
    }
  return count;
}

using OptionsFontsPreview = ProgramTest;

TEST_F(OptionsFontsPreview, ThePreviewShowsTheTextColourOnTheBackgroundColour) {
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, "settle\nquit\n", &output), 0) << output;
  ASSERT_NO_FATAL_FAILURE(SetColours());
  // The reading bar's Menu, "Options...", the sheet's "Fonts" tab.
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, "settle\ntap 70 310\nsettle\ntap 45 230\nsettle\ntap 88 284\nsettle\n" +
                                                    ShotLine("fonts.png") + "key escape\nsettle\nquit\n",
                     &output),
            0)
      << output;
  const testpng::Picture fonts = Shot("fonts.png");
  ASSERT_EQ(fonts.width, 240) << output;
  // The preview "AaBbYyZz" lies at 10,151 - 234,185.
  const int area = (234 - 10) * (185 - 151);
  EXPECT_GT(PixelsOf(fonts, kBackground, 10, 151, 234, 185), area / 2) << "the preview is not on the background colour";
  EXPECT_GT(PixelsOf(fonts, kText, 10, 151, 234, 185), 30) << "the preview's text is not in the text colour";
}

}  // namespace fontspreview
