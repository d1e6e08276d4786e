// The colour picker on the headless device: both palettes cell by cell,
// the pop-up's size and place, what chooses and what does not, the sunken
// preselected cell, and many runs leaving no window or graphics object.
#include <gtest/gtest.h>

#include <string>

#include "library/dialogs/colour_picker.h"
#include "platform/testing/gdi.h"
#include "platform/testing/profile.h"
#include "platform/testing/ui.h"
#include "platform/testing/windows.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/live_objects.h"

namespace {

using apptest::FrameFixture;

// The palettes as written out in words, for comparison cell by cell.
COLORREF ExpectedPen(int x, int y) {
  // Each channel is 85 times a count, modulo 256, so values wrap past 255: column 4 gives 85*4 =
  // 340, and 340 % 256 = 84. Red depends on x alone and green on y alone. Blue uses x/4 + y/2, so
  // it steps once every four columns and every two rows.
  return RGB(static_cast<BYTE>((85 * x) % 256), static_cast<BYTE>((85 * y) % 256),
             static_cast<BYTE>((85 * (x / 4 + y / 2)) % 256));
}
// The ramp gives (n+1)*255/4: 0 maps to 63 and 3 maps to 255. Column 4 gives 318 % 256 = 62. Only
// n = 7 reaches 510, which is held at 255 instead of wrapping to 254. Blue at (3,3) is (1 + 1) *
// 127 / 4 + 128 = 191.
COLORREF ExpectedBackground(int x, int y) {
  // Cell (0,0) is pure black, outside the ramp rule.
  if (x == 0 && y == 0) return 0;
  auto ramp = [](int n) {
    const int v = (n + 1) * 255 / 4;
    return v == 510 ? 255 : v % 256;
  };
  return RGB(static_cast<BYTE>(ramp(x)), static_cast<BYTE>(ramp(y)),
             static_cast<BYTE>((((x + 1) / 4 + y / 2) * 127 / 4 + 128) % 256));
}

class ColourPickerTest : public FrameFixture {
 protected:
  // The next picker runs `script` on its pop-up.
  static void OnPicker(std::function<void(HWND)> script) {
    // Every picker opened through this helper must come from dialog template 148. The script runs
    // once the pop-up exists, inside Pick's modal run.
    devtest::ScriptNextModal(devtest::ModalKind::Dialog, [script](const devtest::ModalView& view) {
      EXPECT_EQ(view.templateId, 148);
      script(view.window);
    });
  }
  static void Tap(HWND popup, int x, int y) {
    // The tap is sent as a button release. x is masked to the low word so its bits cannot spill
    // into y in the high word.
    SendMessageW(popup, WM_LBUTTONUP, 0, static_cast<LPARAM>((y << 16) | (x & 0xFFFF)));
  }
  RECT MainRect() const {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }
};

TEST_F(ColourPickerTest, BothPalettesFollowTheirRulesCellByCell) {
  ColorPicker picker;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(PenPaletteColour(x, y), ExpectedPen(x, y)) << x << "," << y;
      EXPECT_EQ(BackgroundPaletteColour(x, y), ExpectedBackground(x, y)) << x << "," << y;
      // A picker that has never been bound shows the pen palette.
      EXPECT_EQ(picker.CellColour(x, y), PenPaletteColour(x, y)) << "a new picker is in pen mode";
    }
  }
  // The red channel depends only on the column, so row 5 shows the wrap of each rule: pen column 4
  // is 340 % 256 = 84, and background column 7 is the clamped 255.
  const int penReds[] = {0, 85, 170, 255, 84, 169, 254, 83};
  const int backgroundReds[] = {63, 127, 191, 255, 62, 126, 190, 255};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(GetRValue(PenPaletteColour(x, 5)), penReds[x]) << x;
    EXPECT_EQ(GetRValue(BackgroundPaletteColour(x, 5)), backgroundReds[x]) << x;
  }
  EXPECT_EQ(BackgroundPaletteColour(0, 0), 0u);
  EXPECT_EQ(BackgroundPaletteColour(3, 3), RGB(255, 255, 191));
  // Before Bind, the current colour is 0 and there is no cell size yet.
  EXPECT_EQ(picker.current(), 0u);
  EXPECT_EQ(picker.cellWidth(), 0);
}

TEST_F(ColourPickerTest, ThePopupIsEightCellsAndItsBorderAtBothDensities) {
  const struct {
    int dpi;
    int cell;
    int size;
  } cases[] = {{96, 18, 146}, {192, 36, 292}};
  for (const auto& c : cases) {
    devtest::DeviceProfile profile;
    profile.dpi = c.dpi;
    profile.screenWidth = 480;
    profile.screenHeight = 640;
    // The profile is set before the picker is built and bound, so Bind measures cells at this
    // density.
    devtest::SetProfile(profile);
    ColorPicker picker;
    picker.Bind(window);
    EXPECT_EQ(picker.cellWidth(), c.cell) << c.dpi;
    EXPECT_EQ(picker.cellHeight(), c.cell) << c.dpi;
    RECT popup{};
    OnPicker([&](HWND p) {
      GetWindowRect(p, &popup);
      SendMessageW(p, WM_CLOSE, 0, 0);
    });
    POINT at{0, 0};
    COLORREF colour = 0;
    // A pop-up closed without a tap returns false from Pick.
    EXPECT_FALSE(picker.Pick(&at, &colour, false, false));
    EXPECT_EQ(popup.right - popup.left, c.size) << c.dpi;
    EXPECT_EQ(popup.bottom - popup.top, c.size) << c.dpi;
  }
}

TEST_F(ColourPickerTest, AnAnchorNearTheOwnersCornerIsPulledOnePixelInside) {
  ColorPicker picker;
  picker.Bind(window);
  const RECT owner = MainRect();
  const int size = picker.PopupWidth();
  RECT popup{};
  OnPicker([&](HWND p) {
    GetWindowRect(p, &popup);
    SendMessageW(p, WM_CLOSE, 0, 0);
  });
  // The anchor lies too near the owner's bottom-right corner for the pop-up to fit. Pick writes
  // the corrected anchor back through the pointer, so the pop-up's right edge lands at owner.right
  // - size - 1 + size, one pixel inside.
  POINT at{owner.right - 10, owner.bottom - 5};
  COLORREF colour = 0;
  picker.Pick(&at, &colour, false, false);
  EXPECT_EQ(at.x, owner.right - size - 1);
  EXPECT_EQ(at.y, owner.bottom - size - 1);
  EXPECT_EQ(popup.left, at.x);
  EXPECT_EQ(popup.top, at.y);
  EXPECT_EQ(popup.right, owner.right - 1);

  // Inside already: kept; relative: made relative to the owner's corner.
  OnPicker([](HWND p) { SendMessageW(p, WM_CLOSE, 0, 0); });
  POINT inside{owner.left + 3, owner.top + 7};
  // The last argument true makes the anchor relative: screen point (owner.left+3, owner.top+7)
  // comes back as (3,7).
  picker.Pick(&inside, &colour, false, true);
  EXPECT_EQ(inside.x, 3);
  EXPECT_EQ(inside.y, 7);
}

TEST_F(ColourPickerTest, ACellTapChoosesAndEverythingElseLeavesTheColour) {
  ColorPicker picker;
  picker.Bind(window);
  const int cell = picker.cellWidth();
  enum Action { kTapCell, kTapBorder, kTapBelow, kFocusLoss, kClose, kWmClose };
  const struct {
    Action action;
    bool background;
    bool chosen;
  } cases[] = {{kTapCell, false, true},   {kTapCell, true, true},    {kTapBorder, false, false},
               {kTapBelow, false, false}, {kFocusLoss, false, false}, {kClose, false, false},
               {kWmClose, false, false}};
  for (const auto& c : cases) {
    HWND active = nullptr;
    OnPicker([&](HWND p) {
      active = ActiveColorPicker();
      switch (c.action) {
        case kTapCell:
          // A point 3 px right of and 1 px below the corner of column 2, row 5 falls in cell
          // (2,5), the colour checked after the run.
          Tap(p, 2 * cell + 3, 5 * cell + 1);
          break;
        case kTapBorder:
          // x = 8*cell is just past the eighth column, so the tap lands on the right border, not a
          // cell.
          Tap(p, 8 * cell, 3);
          break;
        case kTapBelow:
          // y = 8*cell+1 is below the last row.
          Tap(p, 3, 8 * cell + 1);
          break;
        case kFocusLoss:
          // The focus leaves the picker (the owner is disabled behind it
          // and can take none).
          SetFocus(p);
          SetFocus(nullptr);
          break;
        case kClose:
          // The static Close ends whichever picker is open, without its window handle.
          ColorPicker::Close();
          break;
        case kWmClose:
          SendMessageW(p, WM_CLOSE, 0, 0);
          break;
      }
      // Ended by the action itself, not by the test's idle cancel.
      EXPECT_FALSE(IsWindowVisible(p)) << c.action;
    });
    POINT at{10, 40};
    // The colour is preset to a value no palette check relies on, so any write by Pick shows up.
    COLORREF colour = 0x123456;
    const bool chosen = picker.Pick(&at, &colour, c.background, false);
    EXPECT_EQ(chosen, c.chosen) << c.action;
    EXPECT_NE(active, nullptr) << "the open picker is known";
    // The active picker is recorded during the run and cleared once Pick returns.
    EXPECT_EQ(ActiveColorPicker(), nullptr);
    if (c.chosen) {
      EXPECT_EQ(colour, c.background ? BackgroundPaletteColour(2, 5) : PenPaletteColour(2, 5)) << c.action;
    } else {
      EXPECT_EQ(colour, 0x123456u) << c.action;
    }
  }
}

TEST_F(ColourPickerTest, OnlyAnExactMatchIsDrawnSunken) {
  ColorPicker picker;
  picker.Bind(window);
  const int cell = picker.cellWidth();
  const struct {
    COLORREF colour;
    bool background;
    int sunken;  // the cell's index, or -1
  } cases[] = {
      {PenPaletteColour(3, 1), false, 1 * 8 + 3},
      {PenPaletteColour(3, 1) + 1, false, -1},
      {BackgroundPaletteColour(6, 7), true, 7 * 8 + 6},
      {PenPaletteColour(1, 0), true, -1},  // a pen colour in background mode
  };
  for (const auto& c : cases) {
    // The journal is cleared for each case, so only this run's drawing calls are counted.
    devtest::SetGdiJournal(true);
    devtest::ClearGdiJournal();
    OnPicker([&](HWND p) {
      UpdateWindow(p);
      SendMessageW(p, WM_CLOSE, 0, 0);
    });
    POINT at{0, 30};
    COLORREF colour = c.colour;
    picker.Pick(&at, &colour, c.background, false);
    std::vector<std::string> edges;
    for (const std::string& line : devtest::GdiJournal()) {
      // rfind at position 0 serves as a prefix test.
      if (line.rfind("DrawEdge(", 0) == 0) edges.push_back(line);
    }
    devtest::SetGdiJournal(false);
    if (c.sunken < 0) {
      EXPECT_TRUE(edges.empty()) << std::hex << c.colour;
    } else {
      ASSERT_EQ(edges.size(), 1u) << std::hex << c.colour;
      // The case index is row*8 + column, so the expected sunken edge covers exactly that cell's
      // square.
      const int x = (c.sunken % 8) * cell;
      const int y = (c.sunken / 8) * cell;
      EXPECT_EQ(edges[0], "DrawEdge(" + std::to_string(x) + "," + std::to_string(y) + "," +
                              std::to_string(x + cell) + "," + std::to_string(y + cell) + ",2,15)");
    }
  }
}

TEST_F(ColourPickerTest, TheGridShowsEachCellsColour) {
  ColorPicker picker;
  picker.Bind(window);
  const int cell = picker.cellWidth();
  uint32_t centre = 0;
  OnPicker([&](HWND p) {
    UpdateWindow(p);
    // The sample is taken at the centre of cell (4,6), away from its edges.
    centre = devtest::WindowPixelRgb(p, 4 * cell + cell / 2, 6 * cell + cell / 2);
    SendMessageW(p, WM_CLOSE, 0, 0);
  });
  POINT at{0, 30};
  COLORREF colour = 0;
  picker.Pick(&at, &colour, false, false);
  const COLORREF expected = PenPaletteColour(4, 6);
  // The screen has 16 bits per pixel: compare the top bits of each channel.
  EXPECT_EQ((centre >> 16) & 0xF8, GetRValue(expected) & 0xF8u);
  // WindowPixelRgb packs red in bits 16-23, the reverse of COLORREF's byte order. Green keeps six
  // bits, hence 0xFC, while red and blue keep five.
  EXPECT_EQ((centre >> 8) & 0xFC, GetGValue(expected) & 0xFCu);
  EXPECT_EQ(centre & 0xF8, GetBValue(expected) & 0xF8u);
}

TEST_F(ColourPickerTest, TwoHundredRunsLeaveNoWindowOrGraphicsObject) {
  ColorPicker picker;
  picker.Bind(window);
  // The live pens, brushes and device contexts are counted here and compared by ExpectUnchanged at
  // the end.
  const testbuild::LiveObjects live({GdiKind::Pen, GdiKind::Brush, GdiKind::DeviceContext});
  for (int i = 0; i < 200; ++i) {
    OnPicker([&](HWND p) {
      UpdateWindow(p);
      // Even runs tap cell (0,0), which chooses; odd runs close. Every third run uses the
      // background palette, so both paths and both modes are counted.
      if (i % 2 == 0) {
        Tap(p, 1, 1);
      } else {
        SendMessageW(p, WM_CLOSE, 0, 0);
      }
    });
    POINT at{0, 30};
    COLORREF colour = 0;
    picker.Pick(&at, &colour, i % 3 == 0, false);
  }
  // Messages still queued after the last run are handled before the counts are compared.
  devtest::PumpMessages();
  live.ExpectUnchanged();
}

}  // namespace
