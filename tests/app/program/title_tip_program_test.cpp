// Text with a title in the real program: a tap on it shows the title in a
// yellow tip where it was tapped, and a tap beside it takes the tip away,
// leaving the page as it was; a tap on a link with a title shows no tip
// (the link is carried out instead).
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace title_tip_program_test {
namespace {

using namespace programtest;

constexpr uint32_t kTipYellow = 0xFFFFCEu;  // RGB(255, 255, 200) on the 16-bit screen

int YellowPixels(const testpng::Picture& picture) {
  int count = 0;
  for (uint32_t pixel : picture.pixels) count += pixel == kTipYellow;
  return count;
}

const char kPage[] =
    "<html><head><title>Titles</title></head><body>\n"
    "<p><span title=\"Just a tip\">Titled words</span></p>\n"
    "<p><a href=\"#below\" title=\"Not shown\">Titled link</a></p>\n"
    "<p>Some text of the page.</p>\n"
    "<p><a name=\"below\">Below</a></p>\n"
    "</body></html>\n";

TEST(TitleTipProgram, ATitledTextShowsItsTitleAndATitledLinkShowsNone) {
  ASSERT_TRUE(PrepareRoot());
  WriteHostFile("\\My Documents\\titles.html", kPage);
  const std::string input = "settle\n" + ShotLine("page.png") + "tap 40 42\nsettle\n" + ShotLine("tip.png") +
                            "tap 200 200\nsettle\n" + ShotLine("closed.png") + "tap 40 64\nsettle\n" +
                            ShotLine("link.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\My Documents\\titles.html"}, input));
  const testpng::Picture page = Shot("page.png");
  ASSERT_EQ(page.width, 240);
  EXPECT_GT(YellowPixels(Shot("tip.png")), 300) << "no tip";
  ExpectGolden("tip.png", "title_tip_just_a_tip.png");
  EXPECT_EQ(DifferingPixels(page, Shot("closed.png")), 0) << "the tip left a trace";
  EXPECT_EQ(YellowPixels(Shot("link.png")), 0) << "the link's title showed";
}

}  // namespace
}  // namespace title_tip_program_test
