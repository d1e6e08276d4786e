// The rating of a book's Properties: five stars (a set star gold, an unset
// one outlined), none of them under the up-down control beside them, and
// a tap on the fifth sets the rating to five. The up-down stood over the
// fifth mark, and the marks were drawn as bars. The real program, headless,
// driven step by step; geometry from the backend's state dump, the stars
// from its screenshot.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/library_at_start.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace {

using crawler::Session;
using crawler::State;
using crawler::Tap;

struct Screen {
  const char* name;
  const char* size;
  const char* dpi;
  int iconSize;  // the stars' size: 16 pixels, 32 on a high-density screen
  const char* fonts;  // the real screen's fonts lay the page out wider
};

class PropertiesRating : public programtest::ProgramTestWithParam<Screen> {};

TEST_P(PropertiesRating, FiveStarsBesideTheUpDownAndTheFifthTakesItsTap) {
  const int kIconSize = GetParam().iconSize;
  Session session({}, {{"TESSALYN_SCREEN", GetParam().size},
                       {"TESSALYN_DPI", GetParam().dpi},
                       {"TESSALYN_FONTS", GetParam().fonts}});
  State library = crawler::LibraryAtStart(session);
  ASSERT_TRUE(library.read);
  library = session.Step("key down\n");
  std::string menu;
  for (const crawler::ButtonRecord* button : library.BarButtons())
    if (button->text == "Menu") menu = Tap(button->rect);
  const State open = session.Step(menu);
  std::string properties;
  for (const crawler::MenuItemRecord& item : open.items)
    if (item.text == "Properties..." && item.hasRect) properties = Tap(item.rect);
  ASSERT_FALSE(properties.empty()) << crawler::Describe(open);
  const State sheet = session.Step(properties + "settle\n");

  // The up-down, and the stars' (hidden) area: the empty static on the
  // up-down's row, left of it.
  const crawler::WindowRecord* upDown = nullptr;
  for (const crawler::WindowRecord& w : sheet.windows)
    if (w.className == "msctls_updown32" && w.visible) upDown = &w;
  ASSERT_NE(upDown, nullptr) << crawler::Describe(sheet);
  const crawler::WindowRecord* stars = nullptr;
  for (const crawler::WindowRecord& w : sheet.windows)
    if (w.className == "STATIC" && !w.visible && w.title.empty() && w.rect.top < upDown->rect.bottom &&
        w.rect.bottom > upDown->rect.top && w.rect.left < upDown->rect.left)
      stars = &w;
  ASSERT_NE(stars, nullptr) << crawler::Describe(sheet);
  const int fifthLeft = stars->rect.left + 4 * kIconSize;
  EXPECT_GE(upDown->rect.left, fifthLeft + kIconSize) << "the up-down covers the fifth star";

  // A tap on the fifth star: five set stars, gold at each one's middle.
  testpng::Picture shot;
  const int middleY = stars->rect.top + kIconSize / 2;
  session.StepWithShot("tap " + std::to_string(fifthLeft + kIconSize / 2) + " " + std::to_string(middleY) +
                           "\nsettle\n",
                       &shot);
  ASSERT_GT(shot.width, 0);
  for (int star = 0; star < 5; ++star) {
    const int x = stars->rect.left + star * kIconSize + kIconSize / 2;
    const uint32_t pixel = shot.pixels[static_cast<size_t>(middleY) * static_cast<size_t>(shot.width) + x];
    const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    EXPECT_TRUE(red > 0xC0 && green > 0x80 && green < 0xD0 && blue < 0x40)
        << "star " << star + 1 << " is not a set (gold) star: 0x" << std::hex << pixel;
  }
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Screens, PropertiesRating,
                         ::testing::Values(Screen{"Qvga", "240x320", "96", 16, "builtin"},
                                           Screen{"Vga", "480x640", "192", 32, "builtin"},
                                           Screen{"QvgaFreeType", "240x320", "96", 16, "freetype"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
