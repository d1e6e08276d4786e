// A title too long for the title bar beside its "ok" ends in "..." (the
// annotations page of a book with a long name read "The Ledger of the Salt
// L" cut under the button). The real program, headless: a bookmark added,
// Menu > Annotations, and the title bar read from the screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace {

using crawler::Session;
using crawler::State;
using crawler::Tap;

State Choose(Session& session, const State& start, const std::string& item) {
  std::string menu;
  for (const crawler::ButtonRecord* button : start.BarButtons())
    if (button->text == "Menu") menu = Tap(button->rect);
  const State open = session.Step(menu);
  std::string tap;
  for (const crawler::MenuItemRecord& entry : open.items)
    if (entry.text == item && entry.hasRect) tap = Tap(entry.rect);
  EXPECT_FALSE(tap.empty()) << "no item \"" << item << "\": " << crawler::Describe(open);
  return session.Step(tap + "settle\n");
}

bool Ink(const testpng::Picture& shot, int x, int y) {
  const uint32_t pixel = shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.width) + x];
  return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) > 3 * 128;  // white on black
}

class TitleBesideDone : public programtest::ProgramTest {};

TEST_F(TitleBesideDone, ALongTitleEndsInDotsBeforeTheOk) {
  Session session({"\\eBooks\\sample.corv"});
  const State reading = session.Step("settle\n");
  ASSERT_TRUE(reading.read);
  const State marked = Choose(session, reading, "Add bookmark");
  const State page = Choose(session, marked, "Annotations");
  testpng::Picture shot;
  const State shown = session.StepWithShot("settle\n", &shot);
  ASSERT_GT(shot.width, 0);
  const crawler::WindowRecord* bar = nullptr;
  for (const crawler::WindowRecord* w : shown.VisibleTopLevel())
    if (w->className == "HHTaskBar") bar = w;
  ASSERT_NE(bar, nullptr) << crawler::Describe(shown);
  ASSERT_NE(shown.Main(), nullptr);
  ASSERT_EQ(shown.Main()->title, "The Ledger of the Salt Lamp - Corvelline Reader") << crawler::Describe(shown);
  // The title's room ends 2 pixels before the ok, which is one and a half
  // bar heights wide at the bar's right end; its last ink column is the
  // first from there leftwards.
  const int height = bar->rect.bottom - bar->rect.top;
  const int top = bar->rect.top + 2, bottom = bar->rect.bottom - 2;
  auto columnInk = [&](int column, int* high, int* low) {
    bool any = false;
    for (int y = top; y < bottom; ++y)
      if (Ink(shot, column, y)) {
        if (!any) *high = y;
        *low = y;
        any = true;
      }
    return any;
  };
  int high = 0, low = 0;
  int x = bar->rect.right - height * 3 / 2 - 3;
  while (x > 0 && !columnInk(x, &high, &low)) --x;
  ASSERT_GT(x, 40) << "no title left of the ok";
  // The last few columns of the title: dots, ink only near the baseline.
  int tallest = 0;
  for (int c = x; c > x - 8; --c) {
    if (!columnInk(c, &high, &low)) continue;
    tallest = std::max(tallest, low - high + 1);
  }
  EXPECT_LE(tallest, 3) << "the title's end at x " << x << " is not a row of dots";
  (void)page;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace
