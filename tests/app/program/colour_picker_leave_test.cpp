// Leaving the drawing bar's colour picker without a choice, in the real
// program: Escape, a tap on the page beside the pop-up and a tap on its own
// border each close it, and the drawing keeps its colour (the page shows
// what it showed before the picker opened).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/drawing_editor.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

namespace colour_picker_leave_test {
namespace {

using namespace programtest;
using crawler::Session;
using crawler::State;
using crawler::Tap;
using crawler::WindowRecord;

constexpr int kBackgroundColour = 40163;
constexpr int kPenColour = 40164;

const WindowRecord* ShownDialog(const State& state) {
  for (const WindowRecord* w : state.VisibleTopLevel())
    if (w->className == "Dialog") return w;
  return nullptr;
}

std::string TapAt(int x, int y) { return "tap " + std::to_string(x) + " " + std::to_string(y) + "\nsettle\n"; }

using ColourPickerLeave = ProgramTest;

TEST_F(ColourPickerLeave, EscapeATapBesideItAndATapOnItsBorderCloseItAndKeepTheColour) {
  WriteSketchesBook();
  Session session({"\\eBooks\\sketches.corv"});
  State editor;
  testpng::Picture before;
  ASSERT_NO_FATAL_FAILURE(OpenDrawingEditor(session, &editor, &before));
  const crawler::ButtonRecord* menu = editor.BarButton(kMenuSoftKey);
  ASSERT_NE(menu, nullptr) << crawler::Describe(editor);
  const int barTop = menu->rect.top;

  // Each way out, from each of the two pickers (background and pen).
  struct Way {
    const char* name;
    int item;
    // The lines that leave the picker shown at `at`.
    std::string (*leave)(const crawler::Box& at);
  };
  const Way ways[] = {
      {"Escape", kBackgroundColour, [](const crawler::Box&) { return std::string("key escape\nsettle\n"); }},
      {"Escape", kPenColour, [](const crawler::Box&) { return std::string("key escape\nsettle\n"); }},
      {"a tap on the page above it", kBackgroundColour,
       [](const crawler::Box& at) { return TapAt(at.left + 20, kPageTop + 4); }},
      {"a tap on the page beside it", kPenColour,
       [](const crawler::Box& at) { return TapAt(at.right + 10 < 240 ? at.right + 10 : at.left - 10, at.top + 20); }},
      {"a tap on its border", kBackgroundColour,
       [](const crawler::Box& at) { return TapAt(at.right - 1, at.bottom - 1); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(std::string(way.name) + (way.item == kPenColour ? " (pen)" : " (background)"));
    const State open = session.Step(Tap(menu->rect));
    const std::string item = TapOnItem(open, way.item);
    ASSERT_FALSE(item.empty()) << crawler::Describe(open);
    const State picker = session.Step(item + "settle\n");
    const WindowRecord* shown = ShownDialog(picker);
    ASSERT_GT(picker.modal, 0) << crawler::Describe(picker);
    ASSERT_NE(shown, nullptr) << crawler::Describe(picker);
    testpng::Picture after;
    const State left = session.StepWithShot(way.leave(shown->rect), &after);
    EXPECT_EQ(left.modal, 0) << "the picker stays open";
    EXPECT_EQ(ShownDialog(left), nullptr) << crawler::Describe(left);
    EXPECT_EQ(DifferingPixels(before, after, kPageTop, barTop), 0) << "the page changed";
    if (left.modal != 0) break;
  }
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace
}  // namespace colour_picker_leave_test
