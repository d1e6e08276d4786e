// The media panel in a test window: where its parts land (worked out from
// the line height of "Toto", the margin and the gap), the bar taking the
// whole usable width when the time is hidden, the time text from the
// formatter, the stylus on the bar moving the time and telling the player,
// and the rounded background.
#include "elements/media/media_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "elements/controls/control_painting.h"
#include "tests/elements/panels/panel_window.h"
#include "tests/support/screen_golden.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace media_panel_test {

namespace {

using paneltest::PanelWindowTest;

constexpr FontSpec kFont{14, 0, 1};

SharedWideString Text(const std::u16string& text) {
  SharedWideString out;
  out.FromChars(reinterpret_cast<const WCHAR*>(text.data()), static_cast<uint32_t>(text.size()));
  return out;
}

std::u16string Str(const SharedWideString& text) {
  return text.length == 0 ? std::u16string()
                          : std::u16string(reinterpret_cast<const char16_t*>(text.Chars()), text.length);
}

// "m:ss" of a position in milliseconds; counts its calls.
bool FormatMinutes(void* context, SharedWideString* text, int32_t value, int32_t /*range*/) {
  ++*static_cast<int*>(context);
  const int32_t seconds = value / 1000;
  std::u16string out = std::u16string(1, static_cast<char16_t>(u'0' + seconds / 60 % 10)) + u":" +
                       static_cast<char16_t>(u'0' + seconds % 60 / 10) + static_cast<char16_t>(u'0' + seconds % 10);
  if (seconds >= 600) out = u"10:00+";
  *text = Text(out);
  return true;
}

class MediaPanelTest : public PanelWindowTest {
 protected:
  void SetUp() override {
    PanelWindowTest::SetUp();
    panel.SetFont(kFont, false);
    panel.SetParent(&surface);
    Size sample;
    MeasuringPass pass(&surface);
    surface.SetFont(kFont);
    surface.MeasureText(u"Toto", 4, &sample);
    lineHeight = sample.height;
  }
  void TearDown() override {
    panel.SetParent(nullptr);
    PanelWindowTest::TearDown();
  }
  void ArrangeAt(const Rect& rect) {
    Rect rest;
    panel.Arrange(&rest, rect);
  }
  static bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }

  MediaPanel panel{&surface, &timers};
  int32_t lineHeight = 0;
};

TEST_F(MediaPanelTest, ThePartsStackInsideTheMarginWithTheGapBetween) {
  panel.SetTitle(Text(u"Title"), false);
  panel.SetSecondLine(Text(u"Artist"), false);
  panel.SetTimeText(Text(u"1:23"), false);
  ArrangeAt(Rect{10, 20, 200, 0});
  ASSERT_GT(lineHeight, 0);
  const Size time = panel.TimeLabel()->MeasureText();
  const int32_t h = lineHeight;
  const int32_t usable = 200 - 2 * 4;
  const int32_t rowHeight = std::max(h / 2, time.height);
  const int32_t rowY = 20 + 4 + h + 5 + h + 5;
  EXPECT_TRUE(Same(panel.FirstLabel()->Bounds(), Rect{14, 24, usable, h}));
  EXPECT_TRUE(Same(panel.SecondLabel()->Bounds(), Rect{14, 24 + h + 5, usable, h}));
  const int32_t barWidth = usable - 5 - time.width;
  EXPECT_TRUE(Same(panel.Bar()->Bounds(), Rect{14, rowY + (rowHeight - h / 2) / 2, barWidth, h / 2}));
  EXPECT_TRUE(Same(panel.TimeLabel()->Bounds(), Rect{14 + barWidth + 5, rowY + (rowHeight - time.height) / 2,
                                                     time.width, time.height}));
  EXPECT_EQ(panel.GetSize().width, 200);
  EXPECT_EQ(panel.GetSize().height, 4 + h + 5 + h + 5 + rowHeight + 4);
  // Measuring another width moves nothing.
  const Rect first = panel.FirstLabel()->Bounds();
  EXPECT_EQ(panel.MeasureHeight(120), panel.GetSize().height);
  EXPECT_TRUE(Same(panel.FirstLabel()->Bounds(), first));
  EXPECT_TRUE(panel.IsInside(Rect{20, 30, 50, 10}));
  EXPECT_FALSE(panel.IsInside(Rect{5, 30, 50, 10}));
}

TEST_F(MediaPanelTest, HidingTheTimeGivesTheBarTheWholeUsableWidth) {
  panel.SetTimeText(Text(u"12:34"), false);
  ArrangeAt(Rect{0, 0, 180, 0});
  EXPECT_LT(panel.Bar()->Bounds().width, 172);
  panel.SetShowTime(false, true);
  EXPECT_EQ(panel.Bar()->Bounds().width, 180 - 8);
  EXPECT_TRUE(panel.TimeLabel()->Bounds().IsEmpty());
  // Without the second line the row moves up by a line and a gap.
  const int32_t rowY = panel.Bar()->Bounds().y;
  panel.SetShowSecond(false, true);
  EXPECT_EQ(panel.Bar()->Bounds().y, rowY - lineHeight - 5);
  EXPECT_TRUE(panel.SecondLabel()->Bounds().IsEmpty());
  // Without bar and time only the title is left.
  panel.SetShowBar(false, true);
  EXPECT_EQ(panel.GetSize().height, 4 + lineHeight + 4);
  EXPECT_TRUE(panel.Bar()->Bounds().IsEmpty());
}

TEST_F(MediaPanelTest, ALongTimeTextLeavesTheBarAtLeastTenPixels) {
  panel.SetTimeText(Text(u"00:00:00 / 99:99:99 remaining"), false);
  ArrangeAt(Rect{0, 0, 100, 0});
  EXPECT_EQ(panel.Bar()->Bounds().width, MediaPanel::kMinimumBarWidth);
}

TEST_F(MediaPanelTest, TheFormatterWritesTheTimeOfEachPosition) {
  int calls = 0;
  ArrangeAt(Rect{0, 0, 220, 0});
  panel.SetPosition(61000, 300000, false);
  EXPECT_EQ(Str(panel.TimeLabel()->Text()), u"");  // no formatter yet
  panel.SetTimeFormatter(&FormatMinutes, &calls, true);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Str(panel.TimeLabel()->Text()), u"1:01");
  panel.SetPosition(125000, 300000, true);
  EXPECT_EQ(Str(panel.TimeLabel()->Text()), u"2:05");
  EXPECT_EQ(panel.Bar()->GetValue(), 125000);
  EXPECT_EQ(panel.ScaledPosition(1000), 416);
  // A wider text lays the row out again: the bar gets narrower.
  const int32_t barWidth = panel.Bar()->Bounds().width;
  panel.SetPosition(700000, 900000, true);
  EXPECT_EQ(Str(panel.TimeLabel()->Text()), u"10:00+");
  EXPECT_LT(panel.Bar()->Bounds().width, barWidth);
  EXPECT_EQ(panel.Bar()->Bounds().width + 5 + panel.TimeLabel()->Bounds().width, 220 - 8);
}

TEST_F(MediaPanelTest, TheStylusOnTheBarMovesTheTimeAndTellsTheSeekListener) {
  struct Seeks : SeekBarListener {
    void OnSeek(SeekBar* bar) override { values.push_back(bar->GetValue()); }
    std::vector<int32_t> values;
  } seeks;
  struct Taps : LabelTapListener {
    void OnLabelTap(int32_t, int32_t) override { ++count; }
    int count = 0;
  } taps;
  int calls = 0;
  panel.SetSeekListener(&seeks);
  panel.SetTapListener(&taps);
  panel.SetTimeFormatter(&FormatMinutes, &calls, false);
  panel.SetPosition(0, 240000, false);
  ArrangeAt(Rect{10, 10, 220, 0});
  panel.Refresh(false);
  const Rect inner = panel.Bar()->InnerRect();
  const int y = inner.y + inner.height / 2;
  // The middle of the inner bar: half the range, rounded down.
  const int x = inner.x + (inner.width - 1) / 2;
  Tap(x, y);
  const int32_t expected = static_cast<int32_t>(int64_t{x - inner.x} * 240000 / (inner.width - 1));
  ASSERT_EQ(seeks.values, std::vector<int32_t>{expected});
  EXPECT_EQ(panel.Bar()->GetValue(), expected);
  SharedWideString text;
  int scratch = 0;
  FormatMinutes(&scratch, &text, expected, 240000);
  EXPECT_EQ(Str(panel.TimeLabel()->Text()), Str(text));
  EXPECT_EQ(page.taps, 0);

  const Rect time = panel.TimeLabel()->Bounds();
  Tap(time.x + 1, time.y + 1);
  EXPECT_EQ(taps.count, 1);

  panel.SetBarInteractive(false);
  Tap(x + 20, y);
  EXPECT_EQ(seeks.values.size(), 1u);
}

TEST_F(MediaPanelTest, TheBackgroundIsARoundedRectangleBehindTheParts) {
  panel.SetBackground(Color::FromRgb(0, 0, 255), false);
  panel.SetTextColor(Color::FromRgb(255, 255, 255), false);
  panel.SetTitle(Text(u"T"), false);
  ArrangeAt(Rect{20, 20, 200, 0});
  panel.Refresh(false);
  const Rect b = panel.Bounds();
  // Inside the margin and at the middle of an edge: the panel's colour;
  // the very corner stays the page's.
  EXPECT_EQ(Pixel(b.x + 2, b.y + b.height / 2), 0x0000FFu);
  EXPECT_EQ(Pixel(b.x + b.width / 2, b.y + 1), 0x0000FFu);
  EXPECT_NE(Pixel(b.x, b.y), 0x0000FFu);
  EXPECT_NE(Pixel(b.x + b.width - 1, b.y + b.height - 1), 0x0000FFu);
  // The labels took the colour too: the end of the title line is blue.
  const Rect title = panel.FirstLabel()->Bounds();
  EXPECT_EQ(Pixel(title.x + title.width - 2, title.y + 2), 0x0000FFu);
  // Hidden parts are not painted, and their place keeps the background.
  panel.SetBarVisible(false, true);
  const Rect bar = panel.Bar()->Bounds();
  EXPECT_EQ(Pixel(bar.x + bar.width / 2, bar.y + bar.height / 2), 0x0000FFu);
}

TEST_F(MediaPanelTest, TheSecondLineIsBold) {
  panel.SetTitle(Text(u"Wide words"), false);
  panel.SetSecondLine(Text(u"Wide words"), false);
  ArrangeAt(Rect{0, 0, 200, 0});
  EXPECT_GT(panel.SecondLabel()->TextWidth(), panel.FirstLabel()->TextWidth());
}

}  // namespace

namespace {

// The panel over the page at chosen ticks of the title's scrolling, at both
// screen sizes, against committed pictures.
class MediaPanelScreenTest : public PanelWindowTest {
 protected:
  void SetUp() override {}
};

TEST_F(MediaPanelScreenTest, ThePanelAtChosenTicksEqualsItsGoldens) {
  struct Screen {
    int width, height, dpi;
    int8_t fontSize;
    const char* suffix;
  };
  const Screen screens[] = {{240, 320, 96, 14, "240x320"}, {480, 640, 192, 28, "480x640"}};
  for (const Screen& screen : screens) {
    devtest::SetDisplay(devtest::DisplayMetrics{screen.width, screen.height, screen.dpi, 16});
    MakeWindow(screen.width, screen.height);
    {
      MediaPanel panel(&surface, &timers);
      panel.SetParent(&surface);
      panel.SetFont(FontSpec{screen.fontSize, 0, 1}, false);
      panel.SetBackground(Color::FromRgb(30, 40, 90), false);
      panel.SetTextColor(Color::FromRgb(255, 255, 255), false);
      panel.SetTitle(Text(u"Chapter one: the long road to the sea"), false);
      panel.SetSecondLine(Text(u"Read by A. Reader"), false);
      panel.SetSecondAlignment(MarqueeLabel::kAlignCentre, false);
      panel.SetTimeText(Text(u"1:23"), false);
      panel.SetPosition(83, 240, false);
      Rect rest;
      const int32_t margin = screen.width / 24;
      panel.Arrange(&rest, Rect{margin, screen.height / 3, screen.width - 2 * margin, 0});
      panel.Refresh(false);
      for (int tick : {0, 40}) {
        devtest::AdvanceTimeAndPump(static_cast<DWORD>(tick - panel.FirstLabel()->ScrollOffset()) *
                                    MarqueeLabel::kTickMilliseconds);
        ASSERT_EQ(panel.FirstLabel()->ScrollOffset(), tick);
        const std::string name =
            std::string("media_panel_tick") + std::to_string(tick) + "_" + screen.suffix + ".png";
        testpng::ExpectScreenMatchesGolden(
            std::filesystem::path(TESSALYN_SOURCE_DIR) / "tests" / "elements" / "media" / "golden" / name, name);
      }
      panel.SetParent(nullptr);
    }
    TearDown();
    window_ = nullptr;
  }
}

}  // namespace

}  // namespace media_panel_test
