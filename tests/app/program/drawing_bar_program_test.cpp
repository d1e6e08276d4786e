// The drawing editor's bar in the whole program, on the sample book of a
// root made by deviceprep, driven step by step: it takes the reading bar's
// place while a drawing is open (its keys "Close" and "Menu", its Menu
// Delete, Background color, Pencil color and Gum); Gum takes the last
// stroke back; each colour item opens its picker at the Menu key just
// above the bar, and a cell tapped there is taken; and Close leaves
// drawing mode, the reading bar back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace drawing_bar_program_test {

namespace {

using crawler::Session;
using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
// A passage dragged over and the selection menu's seventh item, "Add
// drawing"; a stroke drawn over the page.
const std::string kAddDrawing = "drag 20 80 200 120\ntap 150 237\nsettle\n";
const std::string kStroke = "drag 60 100 180 160\nsettle\n";

using Texts = std::vector<std::string>;

Texts KeyTexts(const Look& look) {
  Texts texts;
  for (const crawler::ButtonRecord* key : look.state.BarButtons()) texts.push_back(key->text);
  return texts;
}

}  // namespace

using DrawingBarProgram = ProgramTest;

TEST_F(DrawingBarProgram, ItTakesTheReadingBarsPlaceItsMenuActsOnTheDrawingAndCloseGivesThePlaceBack) {
  Session session({kSample});
  Look look = See(session, "settle\n");
  ASSERT_TRUE(look.state.read) << session.Output();
  const Texts reading = KeyTexts(look);
  ASSERT_EQ(reading, (Texts{"Library", "Menu"})) << look.dump;

  testpng::Picture empty, stroke, undone;
  look = See(session, kAddDrawing, &empty);
  EXPECT_EQ(KeyTexts(look), (Texts{"Close", "Menu"})) << look.dump;
  Look menu = See(session, look.KeyTap(kMenuSoftKey));
  EXPECT_EQ(menu.MenuItems(), (Texts{"Delete", "Background color", "Pencil color", "Gum"})) << menu.dump;
  See(session, "key escape\nsettle\n");

  // Gum: the stroke drawn is taken back.
  look = See(session, kStroke, &stroke);
  ASSERT_GT(DifferingPixels(empty, stroke, kPageTop, kPageBottom), 0) << "no stroke drawn";
  menu = See(session, look.KeyTap(kMenuSoftKey));
  look = See(session, menu.ItemTap("Gum"), &undone);
  EXPECT_EQ(DifferingPixels(empty, undone, kPageTop, kPageBottom), 0) << "Gum left the stroke";

  // Each colour picker opens at the Menu key, one pixel above the bar (the
  // whole palette in reach), and a tap on a cell closes it with that
  // colour taken.
  look = See(session, kStroke, &stroke);
  for (const char* item : {"Pencil color", "Background color"}) {
    const crawler::ButtonRecord* key = look.state.BarButton(kMenuSoftKey);
    ASSERT_NE(key, nullptr) << look.dump;
    menu = See(session, look.KeyTap(kMenuSoftKey));
    Look picker = See(session, menu.ItemTap(item));
    EXPECT_EQ(picker.state.modal, 1) << item << " opens its picker\n" << picker.dump;
    const crawler::WindowRecord* popup = picker.Shown("Dialog");
    const crawler::WindowRecord* bar = picker.Shown("menu_worker");
    ASSERT_TRUE(popup != nullptr && bar != nullptr) << picker.dump;
    EXPECT_EQ(popup->rect.bottom, bar->rect.top - 1) << item;
    const int width = popup->rect.right - popup->rect.left;
    EXPECT_EQ(popup->rect.left, std::min(key->rect.left, 240 - width - 1)) << item;
    testpng::Picture after;
    look = See(session, crawler::Tap(popup->rect) + "settle\n", &after);
    EXPECT_EQ(look.state.modal, 0) << item;
    EXPECT_GT(DifferingPixels(stroke, after, kPageTop, kPageBottom), 0) << item << " took no colour";
    stroke = after;
  }

  // Close: drawing mode ends and the reading bar is back.
  testpng::Picture closed;
  look = See(session, look.KeyTap(kLeftSoftKey), &closed);
  EXPECT_EQ(KeyTexts(look), reading) << look.dump;
  EXPECT_GT(DifferingPixels(stroke, closed, kPageTop, kPageBottom), 0) << "the drawing closed";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace drawing_bar_program_test
