// The list box's arrow buttons under simulated stylus input and the
// virtual clock: a held button scrolls one row a 100 ms tick at first and
// then faster, the step being counter / 8 + 1 after the counter grew by
// its own eighth plus one; releasing over the button scrolls once more.
#include "platform/input/device_input.h"
#include "platform/testing/windows.h"
#include "tests/elements/lists/list_fixture.h"

namespace listtest {
namespace {

class ListArrowTest : public ListTest {
 protected:
  Point ArrowCentre(bool up) {
    FormButton* button = up ? list->UpButton() : list->DownButton();
    Rect box;
    button->GetBounds(&box);
    return Point{box.x + box.width / 2, box.y + box.height / 2};
  }
  // Holds the arrow for that many repeat ticks; answers the rows scrolled
  // during the hold and, through `onRelease`, those the release added.
  int32_t Hold(bool up, int ticks, bool releaseOver, int32_t* onRelease) {
    const Point at = ArrowCentre(up);
    const int32_t before = Top();
    devinput::StylusDown(at.x, at.y);
    devtest::AdvanceTimeAndPump(0);
    devtest::AdvanceTimeAndPump(static_cast<DWORD>(ticks) * 100);
    const int32_t held = Top();
    if (releaseOver) {
      devinput::StylusUp(at.x, at.y);
    } else {
      devinput::StylusMove(at.x - 100, at.y);
      devinput::StylusUp(at.x - 100, at.y);
    }
    devtest::AdvanceTimeAndPump(0);
    *onRelease = up ? held - Top() : Top() - held;
    return up ? before - held : held - before;
  }
};

TEST_F(ListArrowTest, HoldLengthsScrollByTheGrowingStep) {
  // Counter after tick k: 1 2 3 4 5 6 7 8 10 12 14 16 19 22 25 29; the
  // step is counter / 8 + 1: 1 for ticks 1-7, 2 for 8-11, 3 for 12-14, 4
  // for 15-16. Rows after k ticks: 7 -> 7, 8 -> 9, 11 -> 15, 12 -> 18,
  // 16 -> 32.
  struct Case {
    int ticks;
    bool releaseOver;
    int32_t held;
    int32_t released;
  };
  const Case cases[] = {
      {0, true, 0, 1},  {0, false, 0, 0},  {1, true, 1, 1},   {3, false, 3, 0},  {7, true, 7, 1},
      {8, true, 9, 1},  {11, false, 15, 0}, {12, true, 18, 1}, {16, false, 32, 0},
  };
  for (bool up : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (up ? "up" : "down") << ", " << c.ticks << " ticks, released "
                                      << (c.releaseOver ? "over" : "away"));
      TearDown();
      SetUp();
      Make(1, MemoryRecordSource::Numbered(1000));
      if (up) {
        ASSERT_TRUE(list->ScrollBy(500, false));
      }
      int32_t released = 0;
      EXPECT_EQ(Hold(up, c.ticks, c.releaseOver, &released), c.held);
      EXPECT_EQ(released, c.released);
      EXPECT_EQ(list->RepeatCounter(), c.releaseOver ? 1u : 0u);
    }
  }
}

TEST_F(ListArrowTest, ButtonsGreyOutAtTheEndsAndAHoldStopsThere) {
  Make(1, MemoryRecordSource::Numbered(30));
  const int32_t visible = static_cast<int32_t>(list->RowCount());
  EXPECT_FALSE(list->ArrowEnabled(true));
  EXPECT_TRUE(list->ArrowEnabled(false));
  // A tap on the greyed up arrow does nothing.
  int32_t released = 0;
  EXPECT_EQ(Hold(true, 2, true, &released), 0);
  EXPECT_EQ(released, 0);
  // Held long, the down arrow stops with the last record in view.
  EXPECT_EQ(Hold(false, 40, true, &released), 30 - visible);
  EXPECT_EQ(Top(), 30 - visible);
  EXPECT_FALSE(list->ArrowEnabled(false));
  EXPECT_TRUE(list->ArrowEnabled(true));
  // Its place shows only the background: no arrow pixels.
  Rect box;
  list->DownButton()->GetBounds(&box);
  const std::vector<uint32_t> pixels = Pixels();
  for (int32_t y = box.y; y < box.y + box.height; ++y) {
    for (int32_t x = box.x; x < box.x + box.width; ++x) ASSERT_EQ(PixelAt(pixels, x, y), 0xFFFFFFu) << x << "," << y;
  }
  // The next hold on the up arrow starts slow again.
  EXPECT_EQ(Hold(true, 1, false, &released), 1);
}

}  // namespace
}  // namespace listtest
