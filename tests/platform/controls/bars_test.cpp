// Status bars, track bars, up-down controls and tab controls: their
// messages, the notifications of the stylus and the keys, and style bits
// changed after creation.
#include <gtest/gtest.h>

#include "platform/controls/status_bar.h"
#include "platform/controls/tab_control.h"
#include "platform/controls/track_bar.h"
#include "platform/controls/up_down.h"
#include "platform/input/virtual_keys.h"
#include "platform/testing/ui.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

using controltest::ControlTest;

// One WM_HSCROLL or WM_VSCROLL as the parent received it: the code is LOWORD(wParam) and the
// position is HIWORD(wParam).
struct Scroll {
  UINT message;
  WORD code;
  WORD position;
  bool operator==(const Scroll& o) const { return message == o.message && code == o.code && position == o.position; }
};

class Bars : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The parent records every scroll message and marks it handled. All other messages are left to
    // the fixture.
    onOther = [this](UINT message, WPARAM wParam, LPARAM, bool* handled) -> LRESULT {
      if (message == WM_HSCROLL || message == WM_VSCROLL) {
        scrolls.push_back({message, LOWORD(wParam), HIWORD(wParam)});
        *handled = true;
      }
      return 0;
    };
  }
  std::vector<Scroll> scrolls;
};

TEST_F(Bars, AStatusBarSitsAtTheBottomWithItsParts) {
  HWND bar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, u"Ready", parent, 77);
  ASSERT_NE(bar, nullptr);
  RECT r;
  GetWindowRect(bar, &r);
  // The bar is expected to take the parent's full width and sit on its bottom edge.
  EXPECT_EQ(r.bottom, 320);
  EXPECT_EQ(r.right - r.left, 240);
  int height = r.bottom - r.top;
  EXPECT_GT(height, 8);
  // -1 makes the last part reach the bar's right edge, so part 1 spans from 150 to the end.
  int rights[] = {150, -1};
  EXPECT_TRUE(SendMessageW(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rights)));
  SendMessageW(bar, SB_SETTEXTW, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(u"12 books"));
  SendMessageW(bar, SB_SETTEXTW, 1 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(u"2 MB"));
  WCHAR text[32];
  LRESULT answer = SendMessageW(bar, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
  // SB_GETTEXTW returns the length in the low word (4 for "2 MB") and the type flags set with the
  // text in the high word.
  EXPECT_EQ(LOWORD(answer), 4);
  EXPECT_EQ(HIWORD(answer), SBT_NOBORDERS);
  EXPECT_EQ(std::u16string(text), u"2 MB");
  // SB_GETBORDERS fills the horizontal width, the vertical width and the gap between parts. Part 1
  // therefore starts at 150 plus the gap and ends 240 minus the horizontal width.
  int borders[3];
  SendMessageW(bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  RECT part;
  SendMessageW(bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part));
  EXPECT_EQ(part.left, 150 + borders[2]);
  EXPECT_EQ(part.right, 240 - borders[0]);
  auto parts = devtest::StatusPartsOf(bar);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].text, u"12 books");
  EXPECT_TRUE(parts[0].noBorders);
  SendMessageW(bar, SB_SIMPLE, TRUE, 0);
  EXPECT_TRUE(devtest::StatusBarSimple(bar));
  // The parent grew: passing its WM_SIZE on moves the bar.
  MoveWindow(parent, 0, 0, 240, 200, TRUE);
  // The bar repositions itself whenever it receives WM_SIZE, whatever the parameters, and keeps
  // the height it had.
  SendMessageW(bar, WM_SIZE, 0, 0);
  GetWindowRect(bar, &r);
  EXPECT_EQ(r.bottom, 200);
  EXPECT_EQ(r.bottom - r.top, height);
}

TEST_F(Bars, ATrackBarDragGivesThumbTrackPositionsAndOneEndTrack) {
  HWND track = Make(u"msctls_trackbar32", TBS_AUTOTICKS, 0, 0, 210, 30, 1060);
  SendMessageW(track, TBM_SETRANGE, TRUE, MAKELONG(0, 100));
  SendMessageW(track, TBM_SETTICFREQ, 10, 0);
  SendMessageW(track, TBM_SETPOS, TRUE, 0);
  RECT r;
  GetWindowRect(track, &r);
  // Worked numbers: left is 7 and right is 203, a span of 196. The quarter point is 56, giving
  // position 25, and the midpoint is 105, giving 50. The repeated last point adds no THUMBTRACK,
  // only the single ENDTRACK.
  int left = 5 + 2, right = 210 - 5 - 2;  // the channel's ends (thumb centre)
  int y = r.top + 10;
  devtest::Drag({{left, y}, {left + (right - left) / 4, y}, {left + (right - left) / 2, y}, {left + (right - left) / 2, y}});
  EXPECT_EQ(scrolls, (std::vector<Scroll>{{WM_HSCROLL, TB_THUMBTRACK, 25}, {WM_HSCROLL, TB_THUMBTRACK, 50},
                                          {WM_HSCROLL, TB_ENDTRACK, 0}}));
  EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 50);
  scrolls.clear();
  // 202 lies right of a thumb at 50, so one page of 20 is added and the position becomes 70
  // (TB_PAGEDOWN). VK_LEFT then takes away one (TB_LINEUP). Each action ends with its own
  // TB_ENDTRACK.
  devtest::Tap(right - 1, y);  // beside the thumb: a page (a fifth of the range)
  EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 70);
  SetFocus(track);
  devtest::PressKey(VK_LEFT);
  EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 69);
  EXPECT_EQ(scrolls, (std::vector<Scroll>{{WM_HSCROLL, TB_PAGEDOWN, 0}, {WM_HSCROLL, TB_ENDTRACK, 0},
                                          {WM_HSCROLL, TB_LINEUP, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}));
  SendMessageW(track, TBM_SETRANGEMAX, TRUE, 40);
  // The new maximum clamps the position from 69 to 40.
  EXPECT_EQ(SendMessageW(track, TBM_GETPOS, 0, 0), 40);
  // The call returns the previous page size, which is 8, a fifth of the new range 0..40. The page
  // size follows the range until it is set explicitly.
  EXPECT_EQ(SendMessageW(track, TBM_SETPAGESIZE, 0, 3), 8);
  EXPECT_EQ(SendMessageW(track, TBM_GETPAGESIZE, 0, 0), 3);
}

TEST_F(Bars, UpDownArrowsGiveDeltaPosBeforeEachChange) {
  HWND updown = Make(u"msctls_updown32", 0, 100, 100, 16, 30, 1014);
  SendMessageW(updown, UDM_SETRANGE32, 0, 5);
  SendMessageW(updown, UDM_SETPOS32, 0, 3);
  std::vector<std::pair<int, int>> deltas;
  bool refuse = false;
  onNotify = [&](NMHDR* header) -> LRESULT {
    if (header->code != UDN_DELTAPOS) return 0;
    auto* change = reinterpret_cast<NMUPDOWN*>(header);
    deltas.push_back({change->iPos, change->iDelta});
    return refuse ? 1 : 0;
  };
  // The control covers x 100–116 and y 100–130, so y 105 lies in the upper (up) arrow and y 125 in
  // the lower (down) one.
  devtest::Tap(108, 105);  // the up arrow
  devtest::Tap(108, 125);  // the down arrow
  devtest::Tap(108, 125);
  // Each UDN_DELTAPOS carries the position from before its change: 3→4, then 4→3, then 3→2.
  EXPECT_EQ(deltas, (std::vector<std::pair<int, int>>{{3, kUpDownUpDelta}, {4, kUpDownDownDelta}, {3, kUpDownDownDelta}}));
  EXPECT_EQ(SendMessageW(updown, UDM_GETPOS32, 0, 0), 2);
  EXPECT_EQ(scrolls.front(), (Scroll{WM_VSCROLL, SB_THUMBPOSITION, 4}));
  refuse = true;
  scrolls.clear();
  devtest::Tap(108, 105);
  // A nonzero reply to UDN_DELTAPOS refuses the change, so the position stays at 2 and only
  // SB_ENDSCROLL reaches the parent.
  EXPECT_EQ(SendMessageW(updown, UDM_GETPOS32, 0, 0), 2);
  EXPECT_EQ(scrolls, (std::vector<Scroll>{{WM_VSCROLL, SB_ENDSCROLL, 2}}));
  int low = -1, high = -1;
  SendMessageW(updown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 5);
}

TEST_F(Bars, TabsChangeWithNotificationsAndMoveToTheBottom) {
  HWND tabs = Make(u"SysTabControl32", 0, 0, 0, 240, 200, 1);
  for (const char16_t* text : {u"General", u"Fonts", u"Toolbar"}) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(text);
    // An index past the end appends, so the tabs keep their insertion order.
    SendMessageW(tabs, TCM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
  }
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
  RECT tab;
  SendMessageW(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&tab));
  EXPECT_EQ(tab.top, 0);
  devtest::Tap((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetFocus(), tabs);
  EXPECT_EQ(Codes(WM_NOTIFY), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
  // Returning nonzero to TCN_SELCHANGING blocks the change, so VK_LEFT leaves tab 2 selected.
  // Clearing onNotify afterwards lets the later taps change the selection.
  onNotify = [](NMHDR* header) -> LRESULT { return header->code == TCN_SELCHANGING ? 1 : 0; };
  devtest::PressKey(VK_LEFT);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 2);
  onNotify = nullptr;
  SetFocus(parent);
  // The tests below expect these added style bits to move the tabs to the bottom edge and to keep
  // the stylus from taking focus.
  SetWindowLongW(tabs, GWL_STYLE, GetWindowLongW(tabs, GWL_STYLE) | 0x8002);
  SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
  EXPECT_EQ(tab.bottom, 200);
  devtest::Tap((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(GetFocus(), parent);  // TCS_FOCUSNEVER
  RECT area{0, 0, 240, 200};
  // FALSE turns the window rectangle into the display area, 2 pixels in from the top and 2 above
  // the tab row. TRUE turns the area back, restoring the bottom to 200.
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(area.top, 2);
  EXPECT_EQ(area.bottom, tab.top - 2);
  SendMessageW(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(area.bottom, 200);
}

TEST_F(Bars, TabsTooWideTogetherScrollWithTwoArrows) {
  HWND tabs = Make(u"SysTabControl32", 0, 0, 0, 240, 200, 1);
  const char16_t* texts[] = {u"General", u"Fonts", u"Colors", u"Display", u"Toolbar", u"Buttons", u"Library"};
  for (const char16_t* text : texts) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(text);
    SendMessageW(tabs, TCM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
  }
  auto rectOf = [&](int index) {
    RECT tab{};
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab));
    return tab;
  };
  // A tab scrolled out of sight reports an empty rectangle (right not greater than left).
  auto shown = [&](int index) { return rectOf(index).right > rectOf(index).left; };
  // At every step of the right arrow, each tab shows whole left of the
  // arrows or not at all (none lies cut under them), until the last shows.
  ASSERT_FALSE(shown(6));
  const RECT first = rectOf(0);
  const int arrowY = (first.top + first.bottom) / 2;
  for (int step = 0; step < 10 && !shown(6); ++step) {
    for (int i = 0; i < 7; ++i) {
      if (shown(i)) {
        EXPECT_LE(rectOf(i).right, 240 - 28) << "tab " << i << " at step " << step;
      }
    }
    // The arrow's column, left of the arrows, shows no tab's pixels.
    EXPECT_EQ(devtest::ScreenPixelRgb(240 - 29, arrowY), devtest::ScreenPixelRgb(240 - 29, 100)) << "step " << step;
    // x 235 lies in the right arrow. The loop stops after 10 taps, so a scroll that never reaches
    // the last tab fails at the ASSERT below instead of looping forever.
    devtest::Tap(235, arrowY);
  }
  ASSERT_TRUE(shown(6));
  const RECT last = rectOf(6);
  EXPECT_LE(last.right, 240 - 28) << "the last tab shows whole left of the arrows";
  EXPECT_EQ(rectOf(0).right, 0) << "the first tab scrolled out";
  // A further tap on the right arrow scrolls no further.
  devtest::Tap(235, arrowY);
  EXPECT_EQ(rectOf(6).left, last.left);
  devtest::Tap((last.left + last.right) / 2, arrowY);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 6);
  // The left arrow goes back; selecting a tab out of sight scrolls to it.
  for (int step = 0; step < 10; ++step) devtest::Tap(240 - 21, arrowY);
  EXPECT_GT(rectOf(0).right, 0);
  // Selecting a tab that is out of sight scrolls it into whole view left of the arrows.
  SendMessageW(tabs, TCM_SETCURSEL, 5, 0);
  EXPECT_LE(rectOf(5).right, 240 - 28);
  EXPECT_GT(rectOf(5).right, rectOf(5).left);
}

TEST_F(Bars, AHiddenControlIsNeitherPaintedNorHit) {
  HWND updown = Make(u"msctls_updown32", 0, 100, 100, 16, 30, 1014);
  // Clearing WS_VISIBLE through the style alone is expected to hide the control both from painting
  // and from hit-testing.
  SetWindowLongW(updown, GWL_STYLE, GetWindowLongW(updown, GWL_STYLE) & ~WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(updown));
  InvalidateRect(parent, nullptr, TRUE);
  devtest::PumpMessages();
  // With the control hidden, the parent's repaint leaves its spot white and a tap produces no
  // notification.
  EXPECT_EQ(devtest::ScreenPixelRgb(108, 105), 0xFFFFFFu);
  devtest::Tap(108, 105);
  EXPECT_TRUE(Codes(WM_NOTIFY).empty());
  SetWindowLongW(updown, GWL_STYLE, GetWindowLongW(updown, GWL_STYLE) | WS_VISIBLE);
  InvalidateRect(updown, nullptr, TRUE);
  devtest::PumpMessages();
  EXPECT_NE(devtest::ScreenPixelRgb(108, 105), 0xFFFFFFu);
  devtest::Tap(108, 105);
  EXPECT_EQ(Codes(WM_NOTIFY), std::vector<UINT>{UDN_DELTAPOS});
}

}  // namespace
