// The drawing bar's colour items in the real program: on the drawing
// editor (a selection's "Add drawing"), Menu > Background color opens the
// colour picker wholly above the bar, where every cell can be tapped; a
// tap on a cell closes it and the drawing takes that background (its
// swatch shows it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/drawing_editor.h"
#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;
using crawler::Box;
using crawler::Session;
using crawler::State;
using crawler::WindowRecord;

constexpr int kMenuKey = 40176;
constexpr int kBackgroundColour = 40163;

using crawler::Tap;

using DrawingColourProgram = ProgramTest;

TEST_F(DrawingColourProgram, TheBackgroundColourPickerShowsAboveTheBarAndATapOnACellSetsTheColour) {
  WriteSketchesBook();
  Session session({"\\eBooks\\sketches.corv"});
  // A selection's pop-up menu, its "Add drawing": the editor and its bar.
  State editor;
  testpng::Picture blank;
  ASSERT_NO_FATAL_FAILURE(OpenDrawingEditor(session, &editor, &blank));
  const crawler::ButtonRecord* menu = editor.BarButton(kMenuKey);
  ASSERT_NE(menu, nullptr) << crawler::Describe(editor);
  const int barTop = menu->rect.top;

  // The picker: modal, on top where a tap reaches it, and above the bar.
  const State open = session.Step(Tap(menu->rect));
  const std::string background = TapOnItem(open, kBackgroundColour);
  ASSERT_FALSE(background.empty()) << crawler::Describe(open);
  const State picker = session.Step(background + "settle\n");
  ASSERT_GT(picker.modal, 0) << "no picker: " << crawler::Describe(picker);
  const WindowRecord* shown = nullptr;
  for (const WindowRecord* w : picker.VisibleTopLevel())
    if (w->className == "Dialog" && shown == nullptr) shown = w;
  ASSERT_NE(shown, nullptr) << crawler::Describe(picker);
  EXPECT_TRUE(shown->hit);
  EXPECT_LT(shown->rect.bottom, barTop) << "the picker's last row lies under the bar";
  EXPECT_GE(shown->rect.top, kPageTop);

  // A cell (the fourth of the second row, 18 pixels a cell): the picker
  // closes and the page takes its colour.
  testpng::Picture coloured;
  const int x = shown->rect.left + 3 * 18 + 9;
  const int y = shown->rect.top + 18 + 9;
  const State chosen =
      session.StepWithShot("tap " + std::to_string(x) + " " + std::to_string(y) + "\nsettle\n", &coloured);
  EXPECT_EQ(chosen.modal, 0) << "the picker stays open";
  // The editor's colour swatch (its tool column) and the drawing's corner
  // show the new background; the page's text stays as it was.
  const int changed = DifferingPixels(blank, coloured, kPageTop, barTop);
  EXPECT_GT(changed, 100) << "the drawing's background did not change";
  EXPECT_LT(changed, 5000) << "more than the drawing's colour changed";
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace
