// The soft-key bar beside a modal box, as a person sees it and presses it:
// beside a message box or a docked modal bar such as Go to page the
// owner's keys are greyed (they would show and do nothing), and a soft key pressed while its bar's
// menu is open closes the menu (the other key acts as pressed). The real
// program on the headless backend, driven step by step, each step read
// back from the state dump and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/png_reader.h"

namespace modal_bar_test {

using crawler::Session;
using crawler::State;
using crawler::Tap;

constexpr char kSample[] = "\\eBooks\\sample.corv";
// Key texts: black when a key acts, the grey text colour (128, 128, 128,
// a little off on the 16-bit screen) when it does not.
bool Black(uint32_t pixel) { return (pixel & 0xFFFFFF) == 0; }
bool GreyText(uint32_t pixel) {
  for (int shift : {0, 8, 16}) {
    const uint32_t channel = (pixel >> shift) & 0xFF;
    if (channel < 0x78 || channel > 0x88) return false;
  }
  return true;
}

// The soft-key bar on top: the topmost shown bar frame and its toolbar.
struct TopBar {
  const crawler::WindowRecord* frame = nullptr;
  const crawler::WindowRecord* keys = nullptr;
  std::vector<const crawler::ButtonRecord*> buttons;  // not hidden
};

TopBar TopBarOf(const State& state) {
  TopBar bar;
  for (const crawler::WindowRecord& window : state.windows) {
    if (bar.frame == nullptr) {
      if (window.parent == "0x0" && window.visible && window.className == "menu_worker") bar.frame = &window;
    } else if (window.parent == bar.frame->handle && window.className == "ToolbarWindow32") {
      bar.keys = &window;
      break;
    }
  }
  if (bar.keys != nullptr)
    for (const crawler::ButtonRecord& button : state.buttons)
      if (button.toolbar == bar.keys->handle && !button.Hidden()) bar.buttons.push_back(&button);
  return bar;
}

// The texts of the top bar's keys, " | " between them.
std::string KeyTexts(const TopBar& bar) {
  std::string texts;
  for (const crawler::ButtonRecord* button : bar.buttons) texts += (texts.empty() ? "" : " | ") + button->text;
  return texts;
}

// How many pixels of a colour a box of the screen holds.
int Count(const testpng::Picture& shot, const crawler::Box& box, bool (*colour)(uint32_t)) {
  int count = 0;
  for (int y = std::max(box.top, 0); y < std::min(box.bottom, shot.height); ++y)
    for (int x = std::max(box.left, 0); x < std::min(box.right, shot.width); ++x)
      if (colour(shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)]))
        ++count;
  return count;
}

// The input line that taps the top bar's key reading `text` ("" when none).
std::string KeyTap(const State& state, const std::string& text) {
  for (const crawler::ButtonRecord* button : TopBarOf(state).buttons)
    if (button->text == text) return Tap(button->rect);
  return "";
}

std::string MainTitle(const State& state) { return state.Main() != nullptr ? state.Main()->title : "(none)"; }

class ModalBars : public programtest::ProgramTestWithParam<const char*> {};

// Menu > Annotations on a book without marks: beside the box the reading
// bar's "Library" and "Menu" are drawn greyed and F1 and F2 leave the box
// up; once it is answered the keys show again in black.
TEST_P(ModalBars, TheKeysBesideAMessageBoxAreGreyedAndDoNotAct) {
  Session session({kSample}, {{"TESSALYN_SCREEN", GetParam()}});
  testpng::Picture shot;
  const State reading = session.StepWithShot("settle\n", &shot);
  ASSERT_TRUE(reading.read);
  const TopBar readingBar = TopBarOf(reading);
  ASSERT_NE(readingBar.keys, nullptr) << crawler::Describe(reading);
  ASSERT_EQ(KeyTexts(readingBar), "Library | Menu");
  const crawler::Box keysBox = readingBar.keys->rect;
  ASSERT_GT(Count(shot, keysBox, Black), 0) << "the reading bar's keys are not drawn";

  const State menu = session.Step(KeyTap(reading, "Menu"));
  const State box = session.StepWithShot(TapOnItem(menu, "Annotations") + "settle\n", &shot);
  ASSERT_EQ(box.modal, 1) << crawler::Describe(box);
  const TopBar boxBar = TopBarOf(box);
  ASSERT_NE(boxBar.keys, nullptr) << crawler::Describe(box);
  EXPECT_EQ(KeyTexts(boxBar), "Library | Menu");
  EXPECT_FALSE(boxBar.keys->enabled) << crawler::Describe(box);
  EXPECT_EQ(Count(shot, keysBox, Black), 0) << "the keys beside the box are drawn as if they acted";
  EXPECT_GT(Count(shot, keysBox, GreyText), 0) << "the keys beside the box are not drawn";
  const State keys = session.Step("key f1\nkey f2\nsettle\n");
  EXPECT_EQ(keys.modal, 1) << "a soft key acted behind the box: " << crawler::Describe(keys);
  EXPECT_TRUE(keys.menus.empty()) << crawler::Describe(keys);

  const State after = session.StepWithShot("key return\nsettle\n", &shot);
  EXPECT_EQ(after.modal, 0) << crawler::Describe(after);
  EXPECT_EQ(KeyTexts(TopBarOf(after)), "Library | Menu") << crawler::Describe(after);
  EXPECT_GT(Count(shot, keysBox, Black), 0) << "the reading bar's keys did not come back";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

// Menu > Navigate > Page number docks the modal Go to page bar above the
// reading bar, which stays: its keys are drawn greyed while it waits, and
// in black once it is closed.
TEST_P(ModalBars, TheKeysBesideGoToPageAreGreyed) {
  Session session({kSample}, {{"TESSALYN_SCREEN", GetParam()}});
  const State reading = session.Step("settle\n");
  ASSERT_TRUE(reading.read);
  const State menu = session.Step(KeyTap(reading, "Menu"));
  const State navigate = session.Step(TapOnItem(menu, "Navigate"));
  testpng::Picture shot;
  const State goTo = session.StepWithShot(TapOnItem(navigate, "Page number") + "settle\n", &shot);
  ASSERT_EQ(goTo.modal, 1) << crawler::Describe(goTo);
  const TopBar bar = TopBarOf(goTo);
  ASSERT_NE(bar.keys, nullptr) << crawler::Describe(goTo);
  EXPECT_EQ(KeyTexts(bar), "Library | Menu");
  EXPECT_FALSE(bar.keys->enabled) << crawler::Describe(goTo);
  EXPECT_EQ(Count(shot, bar.keys->rect, Black), 0) << "the keys beside Go to page are drawn as if they acted";
  EXPECT_GT(Count(shot, bar.keys->rect, GreyText), 0) << "the keys beside Go to page are not drawn";

  const State closed = session.StepWithShot("key escape\nsettle\n", &shot);
  EXPECT_EQ(closed.modal, 0) << crawler::Describe(closed);
  const TopBar after = TopBarOf(closed);
  ASSERT_NE(after.keys, nullptr) << crawler::Describe(closed);
  EXPECT_TRUE(after.keys->enabled);
  EXPECT_GT(Count(shot, after.keys->rect, Black), 0) << "the keys stayed grey";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Screens, ModalBars, ::testing::Values("240x320", "480x640"));

class SoftKeyMenus : public programtest::ProgramTest {};

// The reading bar's Menu open: its own key (F2) closes it, Escape closes
// it, and the other key (F1, "Library") closes it and shows the library.
TEST_F(SoftKeyMenus, ASoftKeyClosesTheOpenMenuAndTheOtherKeyActs) {
  Session session({kSample});
  const State reading = session.Step("settle\n");
  ASSERT_TRUE(reading.read);
  const std::string bookTitle = MainTitle(reading);
  const std::string menuKey = KeyTap(reading, "Menu");
  ASSERT_FALSE(menuKey.empty()) << crawler::Describe(reading);

  const State tapped = session.Step(menuKey);
  ASSERT_FALSE(tapped.menus.empty()) << crawler::Describe(tapped);
  const State closedByItsKey = session.Step("key f2\nsettle\n");
  EXPECT_TRUE(closedByItsKey.menus.empty()) << "F2 left its menu open: " << crawler::Describe(closedByItsKey);
  EXPECT_EQ(MainTitle(closedByItsKey), bookTitle);

  const State opened = session.Step("key f2\n");
  ASSERT_FALSE(opened.menus.empty()) << "F2 did not open the menu: " << crawler::Describe(opened);
  const State escaped = session.Step("key escape\nsettle\n");
  EXPECT_TRUE(escaped.menus.empty()) << crawler::Describe(escaped);

  ASSERT_FALSE(session.Step("key f2\n").menus.empty());
  const State library = session.Step("key f1\nsettle\n");
  EXPECT_TRUE(library.menus.empty()) << crawler::Describe(library);
  EXPECT_EQ(MainTitle(library), "Corvelline Reader") << "F1 did not show the library";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace modal_bar_test
