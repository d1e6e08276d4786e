// A book's rating set from the keyboard alone: the library's Menu soft key,
// the arrows to "Properties...", Enter; the up arrow twice on the sheet
// gives two set stars, and Enter keeps them: the sheet opened again shows
// the same two. The rating's up-down took no focus, so no key reached it
// and a reader without a stylus could not rate a book. The real program,
// headless; geometry from the backend's state dump, the stars from its
// screenshot.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/library_at_start.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace properties_rating_keys_test {
namespace {

using crawler::Session;
using crawler::State;
using crawler::Tap;

constexpr int kIconSize = 16;  // the stars' size on the default screen

// The library's Menu opened by its soft key, "Properties..." reached by the
// arrows from the bottom of the menu (up: "Exit", "About", "Delete",
// "Properties...") and chosen with Enter.
const std::string kOpenProperties = "key f2\nsettle\nkey up\nkey up\nkey up\nkey up\nkey return\nsettle\n";

// Whether each of the five stars is set (gold at its middle) in `shot`.
std::string StarsOf(const testpng::Picture& shot, const crawler::WindowRecord& stars) {
  std::string marks;
  const int middleY = stars.rect.top + kIconSize / 2;
  for (int star = 0; star < 5; ++star) {
    const int x = stars.rect.left + star * kIconSize + kIconSize / 2;
    const uint32_t pixel = shot.pixels[static_cast<size_t>(middleY) * static_cast<size_t>(shot.width) + x];
    const int red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    marks += red > 0xC0 && green > 0x80 && green < 0xD0 && blue < 0x40 ? '*' : '.';
  }
  return marks;
}

// The stars' (hidden) area: the empty static on the up-down's row, left of it.
const crawler::WindowRecord* StarsArea(const State& sheet) {
  const crawler::WindowRecord* upDown = nullptr;
  for (const crawler::WindowRecord& w : sheet.windows)
    if (w.className == "msctls_updown32" && w.visible) upDown = &w;
  if (upDown == nullptr) return nullptr;
  for (const crawler::WindowRecord& w : sheet.windows)
    if (w.className == "STATIC" && !w.visible && w.title.empty() && w.rect.top < upDown->rect.bottom &&
        w.rect.bottom > upDown->rect.top && w.rect.left < upDown->rect.left)
      return &w;
  return nullptr;
}

using PropertiesRatingKeys = programtest::ProgramTest;

TEST_F(PropertiesRatingKeys, TheArrowsRateTheBookAndEnterKeepsTheRating) {
  Session session({});
  State library = crawler::LibraryAtStart(session);
  ASSERT_TRUE(library.read);
  session.Step("key down\nsettle\n");
  const State sheet = session.Step(kOpenProperties);
  const crawler::WindowRecord* stars = StarsArea(sheet);
  ASSERT_NE(stars, nullptr) << crawler::Describe(sheet);

  testpng::Picture shot;
  session.StepWithShot("key up\nkey up\nsettle\n", &shot);
  ASSERT_GT(shot.width, 0);
  EXPECT_EQ(StarsOf(shot, *stars), "**...");

  session.Step("key return\nsettle\n");
  session.StepWithShot(kOpenProperties, &shot);
  ASSERT_GT(shot.width, 0);
  EXPECT_EQ(StarsOf(shot, *stars), "**...") << "the rating was not kept";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace
}  // namespace properties_rating_keys_test
