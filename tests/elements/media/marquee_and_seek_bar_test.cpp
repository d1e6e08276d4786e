// The marquee label and the seek bar in a test window: when the label
// scrolls, where its text and the wrapped copy are at chosen ticks of the
// virtual clock, what one tick draws and creates; the bar's width for a
// value (64-bit, clamped), the stylus setting the value and scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "elements/media/marquee_label.h"
#include "elements/media/seek_bar.h"
#include "tests/elements/panels/panel_window.h"

namespace {

using paneltest::PanelWindowTest;

// Checks the scrolling label and the seek bar in a test window driven by a virtual clock.
// MarqueeTest places each label with Place, which parents it to the test surface before Arrange,
// so the label decides whether to scroll against its bounds. Ticks are driven by
// AdvanceTimeAndPump in multiples of kTickMilliseconds, and each tick moves ScrollOffset by one
// pixel. Drawing is read back with Row and Pixel, and the GDI journal records the calls made
// during one tick. The seek bar tests check the BarWidth and ScaledValue arithmetic on bars
// without a surface, then the drawn share and stylus input in the window.
SharedWideString Text(const std::u16string& text) {
  SharedWideString out;
  out.FromChars(reinterpret_cast<const WCHAR*>(text.data()), static_cast<uint32_t>(text.size()));
  return out;
}

// Tahoma at a 14-pixel cell.
constexpr FontSpec kFont{14, 0, 1};

class MarqueeTest : public PanelWindowTest {
 protected:
  // The parent is set first so that Arrange lays the label out on the test surface; the leftover
  // rectangle from Arrange is not used.
  void Place(MarqueeLabel* label, const Rect& bounds) {
    label->SetParent(&surface);
    Rect rest;
    label->Arrange(&rest, bounds);
  }
};

// Each case sets a scroll mode and a bounds width relative to the measured text width.
// kScrollWhenWider scrolls only when the bounds are narrower than the text, so equal widths do not
// scroll. kAlwaysScroll and kNeverScroll ignore the width.
TEST_F(MarqueeTest, ScrollsByItsModeAndTheTextWidth) {
  struct Case {
    int32_t mode;
    int32_t width;  // of the bounds
    bool scrolls;
  };
  // The probe label is never placed; it only gives the text width for this font, so the cases can
  // be built around it.
  MarqueeLabel probe(&surface, &timers);
  probe.SetFont(kFont, false);
  probe.SetText(Text(u"Some title"), false);
  const int32_t textWidth = probe.MeasureText().width;
  // At least 20 pixels, so that textWidth - 10 and textWidth - 1 stay positive widths.
  ASSERT_GT(textWidth, 20);
  const Case cases[] = {
      {MarqueeLabel::kScrollWhenWider, textWidth + 10, false}, {MarqueeLabel::kScrollWhenWider, textWidth, false},
      {MarqueeLabel::kScrollWhenWider, textWidth - 1, true},   {MarqueeLabel::kAlwaysScroll, textWidth + 10, true},
      {MarqueeLabel::kNeverScroll, textWidth - 10, false},
  };
  for (const Case& c : cases) {
    MarqueeLabel label(&surface, &timers);
  label.SetFont(kFont, false);
    label.SetFont(kFont, false);
    label.SetScrollMode(c.mode, false);
    label.SetText(Text(u"Some title"), false);
    Place(&label, Rect{10, 10, c.width, 16});
    EXPECT_EQ(label.IsScrolling(), c.scrolls) << "mode " << c.mode << " width " << c.width;
    // The tick timer runs exactly when the label scrolls.
    EXPECT_EQ(timers.AnyRunning(), c.scrolls);
    // After five ticks a scrolling label is at offset 5, and a still one stays at 0.
    devtest::AdvanceTimeAndPump(5 * MarqueeLabel::kTickMilliseconds);
    EXPECT_EQ(label.ScrollOffset(), c.scrolls ? 5 : 0);
    // A text that fits again stops the timer and goes back to the start.
    if (c.mode == MarqueeLabel::kScrollWhenWider && c.scrolls) {
      Rect rest;
      // Rearranging 40 pixels wider than the text turns kScrollWhenWider scrolling off again.
      label.Arrange(&rest, Rect{10, 10, textWidth + 40, 16});
      EXPECT_FALSE(label.IsScrolling());
      EXPECT_EQ(label.ScrollOffset(), 0);
      EXPECT_FALSE(timers.AnyRunning());
    }
  }
  // Each label was destroyed at the end of its loop pass, so none may leave a timer behind.
  EXPECT_FALSE(timers.AnyRunning());
}

// After w + kWrapGap ticks the offset equals w + kWrapGap, so the wrap point itself is shown once.
// One more tick wraps it to 0, and three more give 3.
TEST_F(MarqueeTest, TheOffsetWrapsAfterTheTextWidthAndTheGap) {
  MarqueeLabel label(&surface, &timers);
  label.SetFont(kFont, false);
  label.SetText(Text(u"A long title that does not fit"), false);
  Place(&label, Rect{0, 0, 50, 16});
  const int32_t w = label.TextWidth();
  ASSERT_TRUE(label.IsScrolling());
  // The pump takes milliseconds, so the tick count is multiplied by kTickMilliseconds in DWORD.
  devtest::AdvanceTimeAndPump(static_cast<DWORD>(w + MarqueeLabel::kWrapGap) * MarqueeLabel::kTickMilliseconds);
  EXPECT_EQ(label.ScrollOffset(), w + MarqueeLabel::kWrapGap);
  devtest::AdvanceTimeAndPump(MarqueeLabel::kTickMilliseconds);
  EXPECT_EQ(label.ScrollOffset(), 0);
  devtest::AdvanceTimeAndPump(3 * MarqueeLabel::kTickMilliseconds);
  EXPECT_EQ(label.ScrollOffset(), 3);
}

// The picture at a tick is the picture at offset 0 moved left by the
// offset, with a second copy 25 pixels after the end of the text; on a
// coloured background and on none (erased, the text laid over it).
TEST_F(MarqueeTest, AtEachTickTheTextAndItsCopySitWhereTheOffsetPutsThem) {
  for (bool coloured : {true, false}) {
    MarqueeLabel label(&surface, &timers);
  label.SetFont(kFont, false);
    label.SetFont(kFont, false);
    label.SetScrollMode(MarqueeLabel::kAlwaysScroll, false);
    if (coloured) label.SetBackground(Color::FromRgb(255, 255, 0), false);
    label.SetText(Text(u"Tune"), false);
    const int32_t w = label.MeasureText().width;
    // A width of twice the text plus 40 leaves room for both the text and its copy at the ticks
    // tried below.
    const Rect bounds{8, 40, 2 * w + 40, 16};
    Place(&label, bounds);
    // A full redraw at offset 0 gives the reference row that each later tick is compared with.
    label.Redraw(nullptr);
    // The sampled row runs through the middle of the 16-pixel-high label.
    const int y = bounds.y + 8;
    const std::vector<uint32_t> start = Row(y, bounds.x, bounds.x + bounds.width);
    // At offset 0 the last column lies beyond the text, so its colour is the background, whether
    // yellow or uncoloured.
    const uint32_t background = start.back();
    // More than 10 differing pixels make sure the row really crosses the glyphs.
    ASSERT_GT(std::count_if(start.begin(), start.end(), [&](uint32_t p) { return p != background; }), 10);
    // The ticks fall around the text's end and the gap: before and after the text leaves, and
    // where the copy enters.
    for (int32_t tick : {1, 3, w / 2, w - 1, w + 10, w + 25}) {
      // Only the ticks missing since the last check are advanced, so ScrollOffset lands exactly on
      // tick.
      devtest::AdvanceTimeAndPump(static_cast<DWORD>(tick - label.ScrollOffset()) * MarqueeLabel::kTickMilliseconds);
      ASSERT_EQ(label.ScrollOffset(), tick);
      const std::vector<uint32_t> row = Row(y, bounds.x, bounds.x + bounds.width);
      // Example: with w = 30 and tick = 10, the first copy ends at column 20 and the copy starts
      // at 20 + kWrapGap.
      const int32_t copyAt = w - tick + MarqueeLabel::kWrapGap;  // the second copy's start
      // The copy is expected only when the room after the text's end is wider than the gap;
      // otherwise the rest of the row must be background.
      const bool wraps = bounds.width - (w - tick) > MarqueeLabel::kWrapGap;
      for (int32_t x = 0; x < bounds.width; ++x) {
        uint32_t expected = background;
        // Columns still covered by the first copy show the start row shifted left by tick.
        if (x + tick < w) {
          expected = start[static_cast<size_t>(x + tick)];
        } else if (wraps && x >= copyAt && x - copyAt < w) {
          expected = start[static_cast<size_t>(x - copyAt)];
        }
        ASSERT_EQ(row[static_cast<size_t>(x)], expected)
            << "tick " << tick << " column " << x << (coloured ? " coloured" : " none");
      }
    }
  }
}

// Once the first tick has made the text bitmap, a later tick may only blit it. It must create no
// new bitmap, draw nothing outside the bounds, and make at least one TransparentImage or BitBlt.
TEST_F(MarqueeTest, ATickDrawsOnlyInsideTheLabelAndMakesNoBitmapForTheSameText) {
  MarqueeLabel label(&surface, &timers);
  label.SetFont(kFont, false);
  label.SetText(Text(u"A title much wider than its label"), false);
  const Rect bounds{30, 100, 80, 16};
  Place(&label, bounds);
  devtest::AdvanceTimeAndPump(MarqueeLabel::kTickMilliseconds);  // the first tick makes the bitmap
  const int bitmaps = devtest::CreatedGdiObjects(GdiKind::Bitmap);
  // The journal records only the GDI calls of the one tick in between.
  devtest::SetGdiJournal(true);
  devtest::AdvanceTimeAndPump(MarqueeLabel::kTickMilliseconds);
  devtest::SetGdiJournal(false);
  EXPECT_EQ(devtest::CreatedGdiObjects(GdiKind::Bitmap), bitmaps);
  EXPECT_EQ(devtest::GdiJournalCount("CreateDIBSection") + devtest::GdiJournalCount("CreateCompatibleBitmap"), 0);
  EXPECT_EQ(paneltest::DrawingOutside(bounds, devtest::GdiJournal()), std::vector<std::string>{});
  EXPECT_GT(devtest::GdiJournalCount("TransparentImage") + devtest::GdiJournalCount("BitBlt"), 0);
  // Another text: one new bitmap at the next tick, then none.
  label.SetText(Text(u"Another title, just as wide as the first one"), false);
  devtest::ClearGdiJournal();
  devtest::SetGdiJournal(true);
  devtest::AdvanceTimeAndPump(3 * MarqueeLabel::kTickMilliseconds);
  devtest::SetGdiJournal(false);
  EXPECT_EQ(devtest::GdiJournalCount("CreateDIBSection"), 1);
}

// A stylus up inside the label reports its point to the tap listener and not to the page. A tap
// outside the label reaches no listener.
TEST_F(MarqueeTest, AStylusUpTellsTheTapListener) {
  struct Listener : LabelTapListener {
    void OnLabelTap(int32_t x, int32_t y) override { taps.push_back(Point{x, y}); }
    std::vector<Point> taps;
  } listener;
  MarqueeLabel label(&surface, &timers);
  label.SetFont(kFont, false);
  label.SetText(Text(u"3:02"), false);
  label.SetTapListener(&listener);
  Place(&label, Rect{100, 200, 40, 16});
  Tap(110, 205);
  ASSERT_EQ(listener.taps.size(), 1u);
  EXPECT_EQ(listener.taps[0].x, 110);
  EXPECT_EQ(listener.taps[0].y, 205);
  EXPECT_EQ(page.taps, 0);
  Tap(10, 10);
  EXPECT_EQ(listener.taps.size(), 1u);
}

TEST_F(MarqueeTest, AnEmptyOrHiddenLabelDrawsNoText) {
  MarqueeLabel label(&surface, &timers);
  label.SetFont(kFont, false);
  label.SetScrollMode(MarqueeLabel::kAlwaysScroll, false);
  label.SetBackground(Color::FromRgb(0, 0, 255), false);
  Place(&label, Rect{10, 10, 50, 16});
  EXPECT_EQ(label.MeasureText().width, 0);
  devtest::AdvanceTimeAndPump(3 * MarqueeLabel::kTickMilliseconds);
  // A pixel in the middle of the empty label shows only the blue background after three ticks.
  EXPECT_EQ(Pixel(30, 18), 0x0000FFu);
  label.SetVisible(false, false);
  const uint32_t before = Pixel(30, 18);
  // A redraw request on a hidden label must not repaint its area.
  label.SetBackground(Color::FromRgb(0, 255, 0), true);
  EXPECT_EQ(Pixel(30, 18), before);
}

// ---- Seek bar

class SeekBarTest : public PanelWindowTest {};

// BarWidth is innerWidth * value / range, rounded down and clamped to 0..innerWidth, and a range
// of 0 fills the bar. For example, 1 of 3 on 100 pixels gives 33, and 500 of 1000 on 1 pixel gives
// 0.
TEST(SeekBarWidthTest, TheBarWidthForAValue) {
  struct Case {
    int32_t value, range, innerWidth, inset;
    int32_t width;
  };
  const Case cases[] = {
      {0, 0, 100, 0, 100},                    // a range of 0 fills the bar
      {123, 0, 100, 1, 100},
      {1000000, 2000000, 100, 1, 50},         // above 2^20
      {1000, 2000, 100, 0, 50},
      {1, 3, 100, 0, 33},
      {2000, 1000, 100, 0, 100},              // beyond the range: clamped
      {INT32_MAX, 1000, 100, 0, 100},         // 64 bits, no overflow
      {INT32_MAX, INT32_MAX, 100, 0, 100},
      {-50, 1000, 100, 0, 0},
      {500, 1000, 0, 0, 0},                   // no bar at an inner width of 0
      {500, 1000, 1, 0, 0},
      {500, 1000, 2, 0, 1},
      {500, 1000, -20, 60, 0},                // the inset leaves no inner width
  };
  for (const Case& c : cases) {
    SeekBar bar(nullptr);
    bar.SetInset(c.inset, false);
    bar.SetValue(c.value, c.range, false);
    Rect rest;
    // The bounds add the inset on both sides, so the inner width is c.innerWidth. With -20 and
    // inset 60, the bounds are 100 wide and leave no inner room.
    bar.Arrange(&rest, Rect{0, 0, c.innerWidth + 2 * c.inset, 10});
    EXPECT_EQ(bar.BarWidth(), c.width) << c.value << " of " << c.range << " on " << c.innerWidth;
  }
}

// ScaledValue(r) is value * r / range computed in 64 bits. For example, 3000000 * 1000 is 3e9,
// beyond int32, and gives 750. A range of 0 returns the value unchanged.
TEST(SeekBarWidthTest, ScaledValuesAreComputedIn64Bits) {
  struct Case {
    int32_t value, range, r, scaled;
  };
  const Case cases[] = {
      {3000000, 4000000, 1000, 750},  // 3e9 does not fit 32 bits
      {1800000, 3600000, 1000, 500},
      {7, 10, 10, 7},                 // the same range: the value
      {7, 0, 1000, 7},                // a range of 0: the value
      {5, 10, 100, 50},
  };
  for (const Case& c : cases) {
    SeekBar bar(nullptr);
    bar.SetValue(c.value, c.range, false);
    EXPECT_EQ(bar.ScaledValue(c.r), c.scaled) << c.value << " of " << c.range << " in " << c.r;
  }
}

// Inset 1 on 102 pixels leaves 100 inner columns starting at x 21. Half the range fills 50 red
// columns, 21 to 70, so column 71 is the white background and column 20 is the black frame.
TEST_F(SeekBarTest, TheDrawnBarCoversItsShareOfTheInnerWidth) {
  SeekBar bar(&surface);
  bar.SetParent(&surface);
  bar.SetInset(1, false);
  bar.SetBarGradient(false, false);
  bar.SetBackgroundGradient(false, false);
  bar.SetBarColor(Color::FromRgb(255, 0, 0), false);
  bar.SetBackground(Color::FromRgb(255, 255, 255), false);
  Rect rest;
  bar.Arrange(&rest, Rect{20, 50, 102, 12});
  bar.SetValue(1000000, 2000000, true);
  std::vector<uint32_t> row = Row(56, 0, 130);
  EXPECT_EQ(std::count(row.begin(), row.end(), 0xFF0000u), 50);
  EXPECT_EQ(Pixel(21, 56), 0xFF0000u);
  EXPECT_EQ(Pixel(71, 56), 0xFFFFFFu);
  EXPECT_EQ(Pixel(20, 56), 0x000000u);  // the frame
  // A range of 0 fills all 100 inner columns.
  bar.SetValue(0, 0, true);
  row = Row(56, 0, 130);
  EXPECT_EQ(std::count(row.begin(), row.end(), 0xFF0000u), 100);
  // Degenerate bars draw without a fault.
  bar.SetValue(5000, 10, true);
  bar.Arrange(&rest, Rect{20, 50, 2, 12});
  bar.Redraw(nullptr);
  bar.Arrange(&rest, Rect{20, 50, 0, 0});
  bar.Redraw(nullptr);
  // An inset of 8 on empty bounds asks for a redraw with no inner room at all.
  bar.SetInset(8, true);
}

// Only while the stylus is down do positions set the value, clamped to 0..range, and call OnSeek.
// After SetInteractive(false) a tap changes nothing.
TEST_F(SeekBarTest, TheStylusSetsAClampedValueOnlyWhenInteractive) {
  struct Listener : SeekBarListener {
    void OnSeek(SeekBar* bar) override { values.push_back(bar->GetValue()); }
    std::vector<int32_t> values;
  } listener;
  SeekBar bar(&surface);
  bar.SetParent(&surface);
  bar.SetListener(&listener);
  bar.SetInset(1, false);
  Rect rest;
  // With an inner width of 101, positions map over 100 steps: x 71 gives 50 * 1000 / 100 = 500,
  // and x 31 gives 100.
  bar.Arrange(&rest, Rect{20, 50, 103, 10});  // inner: x 21, width 101
  bar.SetValue(0, 1000, false);

  // (x - 21) x 1000 / 100; a drag past either end gives the end.
  StylusDown(71, 55);
  // OnScreen turns window coordinates into screen ones for the raw stylus moves; x 300 and x 0 lie
  // past the bar's right and left ends.
  const POINT right = OnScreen(300, 55);
  devinput::StylusMove(right.x, right.y);
  devtest::PumpMessages();
  const POINT left = OnScreen(0, 55);
  devinput::StylusMove(left.x, left.y);
  devtest::PumpMessages();
  const POINT at = OnScreen(31, 55);
  devinput::StylusMove(at.x, at.y);
  devtest::PumpMessages();
  StylusUp(31, 55);
  // One OnSeek comes from the press and one from each of the three moves, and the stylus up at the
  // same point adds none.
  EXPECT_EQ(listener.values, (std::vector<int32_t>{500, 1000, 0, 100}));
  EXPECT_EQ(bar.GetValue(), 100);
  // The press went to the bar, not to the page.
  EXPECT_EQ(page.taps, 0);
  // Lifted: moves no longer set it.
  const POINT later = OnScreen(90, 55);
  devinput::StylusMove(later.x, later.y);
  devtest::PumpMessages();
  EXPECT_EQ(bar.GetValue(), 100);

  bar.SetInteractive(false);
  Tap(91, 55);
  EXPECT_EQ(bar.GetValue(), 100);
  EXPECT_EQ(listener.values.size(), 4u);
}

}  // namespace
