// The pop-up panel over a drawn page in a real window: the screen it puts
// back, the repaint when the save failed, one open panel per owner, taps on
// its background and on a child, destruction while open and the focus it
// gives back.
#include "elements/panels/popup_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "tests/elements/panels/panel_window.h"

namespace {

using paneltest::PanelWindowTest;

// A panel that paints itself a flat colour and counts its deletions.
class ColourPanel : public PopupPanel {
 public:
  ColourPanel(DrawingSurface* owner, bool deleteOnClose, int* deletions = nullptr)
      : PopupPanel(owner, deleteOnClose), deletions_(deletions) {}
  ~ColourPanel() override {
    CloseWithoutDeleting();
    if (deletions_ != nullptr) ++*deletions_;
  }
  void Redraw(const Rect* rect) override {
    DrawingSurface* surface = Owner();
    surface->BeginDraw(false);
    surface->SetFillColor(Color::FromRgb(255, 0, 0));
    surface->SetPenColor(Color::FromRgb(255, 0, 0));
    surface->DrawRect(ScreenRect(), true);
    surface->EndDraw();
    UIContainer::Redraw(rect);
  }

 private:
  int* deletions_;
};

// A child of the panel: a box that takes taps and can take the focus.
class ChildBox : public UIElement {
 public:
  explicit ChildBox(const Rect& box) : box_(box) {}
  bool HitTest(Point point) override { return box_.ContainsPoint(point); }
  bool OnPointerDown(Point) override {
    ++taps;
    if (onTap) onTap();
    return true;
  }
  void Arrange(Rect* remaining, const Rect& rect) override { *remaining = rect; }
  int32_t GetLayer() override { return 0; }
  int taps = 0;
  std::function<void()> onTap;

 private:
  Rect box_;
};

const Rect kPanelRect{20, 30, 200, 250};

TEST_F(PanelWindowTest, ClosingPutsBackExactlyThePixelsUnderThePanel) {
  const std::vector<uint32_t> before = Pixels();
  ColourPanel panel(&surface, false);
  panel.SetScreenRect(kPanelRect, &surface, 0);
  panel.SetOpen(true);
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_TRUE(panel.HasSavedBits());
  EXPECT_EQ(Pixel(kPanelRect.x + 5, kPanelRect.y + 5), 0xFF0000u);
  EXPECT_EQ(Pixel(kPanelRect.x - 1, kPanelRect.y - 1), before[static_cast<size_t>((kPanelRect.y - 1) * width_ + kPanelRect.x - 1)]);

  panel.SetOpen(false);
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_FALSE(panel.HasSavedBits());
  EXPECT_EQ(Pixels(), before);
  EXPECT_FALSE(HasUpdate());
  // Closing a closed panel, and opening an open one, changes nothing.
  EXPECT_TRUE(panel.SetOpen(false));
  panel.SetOpen(true);
  panel.SetOpen(true);
  panel.SetOpen(false);
  EXPECT_EQ(Pixels(), before);
}

TEST_F(PanelWindowTest, AFailedSaveRepaintsTheWholeWindowOnClosing) {
  const std::vector<uint32_t> before = Pixels();
  ColourPanel panel(&surface, false);
  panel.SetScreenRect(kPanelRect, &surface, 0);
  devtest::FailGdiCreation(devtest::GdiFailure::Bitmaps);
  panel.SetOpen(true);
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_FALSE(panel.HasSavedBits());
  EXPECT_EQ(Pixel(kPanelRect.x + 5, kPanelRect.y + 5), 0xFF0000u);

  const int paintsBefore = page.paints;
  panel.SetOpen(false);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(surface.Window(), &update, FALSE));
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.top, 0);
  EXPECT_EQ(update.right, width_);
  EXPECT_EQ(update.bottom, height_);
  devtest::PumpMessages();
  EXPECT_GT(page.paints, paintsBefore);
  EXPECT_FALSE(HasUpdate());
  EXPECT_EQ(Pixels(), before);
}

TEST_F(PanelWindowTest, OpeningASecondPanelClosesTheFirst) {
  int deletions = 0;
  // Made with delete-on-close: the first goes away when the second opens.
  auto* first = new ColourPanel(&surface, true, &deletions);
  first->SetScreenRect(Rect{10, 10, 100, 100}, &surface, 0);
  first->SetOpen(true);
  auto* second = new ColourPanel(&surface, true, &deletions);
  second->SetScreenRect(Rect{120, 150, 100, 100}, &surface, 0);
  const std::vector<uint32_t> page = Pixels();
  second->SetOpen(true);
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(surface.ChildCount(), 2u);  // the page and the second panel
  EXPECT_TRUE(second->IsOpen());
  // The first panel's area shows the page again.
  EXPECT_NE(Pixel(15, 15), 0xFF0000u);
  second->SetOpen(false);
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(surface.ChildCount(), 1u);

  // Without delete-on-close the first is closed and kept.
  ColourPanel kept(&surface, false);
  kept.SetScreenRect(Rect{10, 10, 100, 100}, &surface, 0);
  kept.SetOpen(true);
  ColourPanel other(&surface, false);
  other.SetScreenRect(Rect{120, 150, 100, 100}, &surface, 0);
  other.SetOpen(true);
  EXPECT_FALSE(kept.IsOpen());
  EXPECT_TRUE(other.IsOpen());
  other.SetOpen(false);
  EXPECT_EQ(surface.ChildCount(), 3u);
}

TEST_F(PanelWindowTest, ATapOnTheBackgroundClosesThePanelAndATapOnAChildDoesNot) {
  const std::vector<uint32_t> before = Pixels();
  ColourPanel panel(&surface, false);
  ChildBox child(Rect{40, 50, 60, 30});
  child.SetParent(&panel);
  panel.SetScreenRect(kPanelRect, &surface, 0);
  panel.SetOpen(true);
  Tap(60, 60);
  EXPECT_EQ(child.taps, 1);
  EXPECT_TRUE(panel.IsOpen());
  Tap(60, 60);
  EXPECT_EQ(child.taps, 2);
  EXPECT_TRUE(panel.IsOpen());

  // The panel's background: no child there.
  Tap(150, 200);
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_EQ(page.taps, 0);
  EXPECT_EQ(Pixels(), before);
}

TEST_F(PanelWindowTest, WhileOpenTheStylusOutsideThePanelReachesOnlyThePanel) {
  int deletions = 0;
  auto* panel = new ColourPanel(&surface, true, &deletions);
  panel->SetScreenRect(kPanelRect, &surface, 0);
  panel->SetOpen(true);
  StylusDown(5, 5);
  // The tap closed and deleted the panel; it never reached the page.
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(page.taps, 0);
  StylusUp(5, 5);
  // Once closed, the page has the stylus again.
  Tap(5, 5);
  EXPECT_EQ(page.taps, 1);
}

TEST_F(PanelWindowTest, AChildMayCloseAndDeleteThePanelFromItsTapHandler) {
  const std::vector<uint32_t> before = Pixels();
  int deletions = 0;
  auto* panel = new ColourPanel(&surface, true, &deletions);
  // The child is the panel's, deleted with it.
  struct OwningPanel {
    ColourPanel* panel;
    ChildBox child{Rect{40, 50, 60, 30}};
  } parts{panel};
  parts.child.SetParent(panel);
  parts.child.onTap = [&] { parts.panel->SetOpen(false); };
  panel->SetScreenRect(kPanelRect, &surface, 0);
  panel->SetOpen(true);
  Tap(60, 60);
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(parts.child.GetParent(), nullptr);
  EXPECT_EQ(Pixels(), before);
  EXPECT_EQ(page.taps, 0);
}

TEST_F(PanelWindowTest, AnOpenPanelStaysOnTopWhenTheWindowIsRepainted) {
  const std::vector<uint32_t> before = Pixels();
  ColourPanel panel(&surface, false);
  panel.SetScreenRect(kPanelRect, &surface, 0);
  panel.SetOpen(true);
  InvalidateRect(surface.Window(), nullptr, FALSE);
  devtest::PumpMessages();
  EXPECT_EQ(Pixel(kPanelRect.x + 5, kPanelRect.y + 5), 0xFF0000u);
  panel.SetOpen(false);
  EXPECT_EQ(Pixels(), before);
}

// A page that draws only when the window paints, as the reader's document
// view does: a flat green.
class WindowPaintedPage : public UIElement {
 public:
  explicit WindowPaintedPage(DrawingSurface* surface) : surface_(surface) {}
  bool HitTest(Point) override { return true; }
  void Redraw(const Rect* rect) override {
    Size size;
    surface_->GetClientSize(&size, true);
    surface_->BeginDraw(false);
    if (rect != nullptr) surface_->SetClipRect(*rect);
    surface_->SetFillColor(Color::FromRgb(0, 160, 0));
    surface_->SetPenColor(Color::FromRgb(0, 160, 0));
    surface_->DrawRect(Rect{0, 0, size.width, size.height}, true);
    surface_->EndDraw();
  }
  void Arrange(Rect* remaining, const Rect& rect) override { *remaining = rect; }
  int32_t GetLayer() override { return 0; }

 private:
  DrawingSurface* surface_;
};

// A menu that has just closed leaves its pixels on the screen until the
// window's pending paint: a panel opened at once (by the menu's command)
// keeps the page under it, not the menu, and puts the page back.
TEST_F(PanelWindowTest, APanelOpenedBeforeAPendingPaintKeepsThePageUnderIt) {
  page.SetParent(nullptr);
  WindowPaintedPage painted(&surface);
  painted.SetParent(&surface);
  InvalidateRect(surface.Window(), nullptr, FALSE);
  devtest::PumpMessages();
  const std::vector<uint32_t> before = Pixels();
  const RECT menu{kPanelRect.x + 10, kPanelRect.y + 10, kPanelRect.x + 90, kPanelRect.y + 60};
  HDC dc = GetDC(surface.Window());
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &menu, brush);
  DeleteObject(brush);
  ReleaseDC(surface.Window(), dc);
  InvalidateRect(surface.Window(), &menu, FALSE);
  ColourPanel panel(&surface, false);
  panel.SetScreenRect(kPanelRect, &surface, 0);
  panel.SetOpen(true);
  // The window's paint comes while the panel is open (and stays on top).
  devtest::PumpMessages();
  EXPECT_EQ(Pixel(kPanelRect.x + 15, kPanelRect.y + 15), 0xFF0000u);
  panel.SetOpen(false);
  EXPECT_FALSE(HasUpdate());
  EXPECT_EQ(Pixels(), before);
  painted.SetParent(nullptr);
}

TEST_F(PanelWindowTest, DestroyingAnOpenPanelRestoresTheScreenOnce) {
  const std::vector<uint32_t> before = Pixels();
  auto* panel = new ColourPanel(&surface, true);
  panel->SetScreenRect(kPanelRect, &surface, 0);
  panel->SetOpen(true);
  devtest::SetGdiJournal(true);
  delete panel;
  devtest::SetGdiJournal(false);
  EXPECT_EQ(devtest::GdiJournalCount("BitBlt"), 1);
  EXPECT_EQ(Pixels(), before);
  EXPECT_EQ(surface.ChildCount(), 1u);
  EXPECT_EQ(devtest::LiveGdiObjects(GdiKind::Bitmap), 0);
}

TEST_F(PanelWindowTest, ClosingGivesTheFocusBackToTheElementThatHadIt) {
  page.TakeFocus();
  devtest::PumpMessages();
  ASSERT_TRUE(page.HasFocus());
  ColourPanel panel(&surface, false);
  ChildBox child(Rect{40, 50, 60, 30});
  child.SetParent(&panel);
  panel.SetScreenRect(kPanelRect, &surface, 0);
  panel.SetOpen(true);
  EXPECT_FALSE(page.HasFocus());
  // A child of the open panel takes the focus, and lets it go on closing.
  child.TakeFocus();
  EXPECT_TRUE(child.HasFocus());
  panel.SetOpen(false);
  EXPECT_FALSE(child.HasFocus());
  EXPECT_TRUE(page.HasFocus());
  EXPECT_EQ(surface.FocusedElement(), &page);
}

TEST_F(PanelWindowTest, TheAvailableAreaIsTheWholeClientArea) {
  ColourPanel panel(&surface, false);
  Rect area;
  panel.GetAvailableArea(&area, &page);
  EXPECT_EQ(area.x, 0);
  EXPECT_EQ(area.y, 0);
  EXPECT_EQ(area.width, width_);
  EXPECT_EQ(area.height, height_);
  // Closed, the panel neither hits nor covers anything.
  panel.SetScreenRect(kPanelRect, &page, 0);
  EXPECT_FALSE(panel.HitTest(Point{30, 40}));
  EXPECT_FALSE(panel.Intersects(kPanelRect));
  Rect bounds;
  EXPECT_FALSE(panel.GetBounds(&bounds));
  EXPECT_EQ(bounds.x, kPanelRect.x);
  EXPECT_EQ(bounds.width, kPanelRect.width);
}

class LargeScreenPanelTest : public PanelWindowTest {
 protected:
  void SetUp() override {
    devtest::SetDisplay(devtest::DisplayMetrics{480, 640, 192, 16});
    MakeWindow(480, 640);
  }
};

TEST_F(LargeScreenPanelTest, OpenCloseCyclesDrawOnlyInsideThePanelAndLeaveNothingToRepaint) {
  const std::vector<uint32_t> before = Pixels();
  const Rect rect{140, 200, 200, 250};
  devtest::SetGdiJournal(true);
  for (int i = 0; i < 10; ++i) {
    ColourPanel panel(&surface, false);
    panel.SetScreenRect(rect, &surface, 0);
    panel.SetOpen(true);
    panel.SetOpen(false);
  }
  devtest::SetGdiJournal(false);
  const std::vector<std::string> journal = devtest::GdiJournal();
  EXPECT_EQ(devtest::GdiJournalCount("CreateCompatibleBitmap"), 10);
  EXPECT_EQ(paneltest::DrawingOutside(rect, journal), std::vector<std::string>{});
  EXPECT_FALSE(HasUpdate());
  EXPECT_EQ(Pixels(), before);
  EXPECT_EQ(devtest::LiveGdiObjects(GdiKind::Bitmap), 0);
}

}  // namespace
