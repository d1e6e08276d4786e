// The reading-position bar in the program's own window: made when a book
// is shown with the progress-bar preference on, docked at the bottom of
// the main surface so that the page is shorter by its band, hidden and
// shown again by command 115, its height answered to the docked dialogs;
// a bookmark made through the view is drawn at its page's start and a tap
// there goes back to it. Also the script's "goto_track", which selects a
// track of the sound list without playing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/controller_view_link.h"
#include "app/preferences/preferences.h"
#include "browser/bar/position_bar.h"
#include "browser/view/browser_view.h"
#include "foundation/system/late_bound_apis.h"
#include "library/bars/install_soft_key_bars.h"
#include "platform/testing/input.h"
#include "platform/testing/profile.h"
#include "platform/windows/screen.h"
#include "platform/windows/window_positions.h"
#include "tests/app/real_frame_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace position_bar_wiring_test {

using apptest::RealFrameFixture;

namespace {

constexpr const char16_t* kBook = u"\\eBooks\\long.corv";
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kMarkAhead = 0x8080FF;

class PositionBarWiringTest : public RealFrameFixture {
 protected:
  void SetUp() override {
    // 32 bits a pixel: the bar's shades read back exactly.
    devtest::DeviceProfile profile = devtest::Profile();
    profile.bitsPerPixel = 32;
    devtest::SetProfile(profile);
    // The reading bar the program shows along the bottom.
    InstallSoftKeyBars();
    RealFrameFixture::SetUp();
  }
  void TearDown() override {
    RealFrameFixture::TearDown();
    InstallSoftKeyBarFactory(nullptr);
  }
  // A book of `paragraphs` paragraphs, shown with the preference as asked.
  void ShowBook(int paragraphs, bool barPreferred) {
    std::vector<uint32_t> none;
    ASSERT_TRUE(apptest::WriteMarkupBook(kBook, apptest::GuideBookMarkup(paragraphs, {}, &none), "Long Book"));
    frame->preferences->showProgressBar = barPreferred ? 1 : 0;
    Start(kBook);
    ASSERT_EQ(ShownBook(), kBook);
  }
  // The bar docked in the main surface (the one child above the page).
  PositionBar* Bar() {
    DrawingSurface& surface = view->surface();
    for (uint32_t i = 0; i < surface.ChildCount(); ++i) {
      if (surface.ChildAt(i)->GetLayer() == DockedElement::kLayer) return static_cast<PositionBar*>(surface.ChildAt(i));
    }
    return nullptr;
  }
  Rect ViewArea() {
    const RECT& area = controller->viewArea();
    return Rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
  }
  Rect PageBounds() {
    Rect bounds;
    documentView().GetBounds(&bounds);
    return bounds;
  }
  uint32_t Pixel(int x, int y) { return devtest::WindowPixelRgb(window, x, y); }
  // Pixels of a rectangle of the window that are not white (one copy of
  // the screen).
  int InkIn(const Rect& rect) {
    int width = 0, height = 0;
    const std::vector<uint32_t> screen = devscreen::ScreenPixels(&width, &height);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    int ink = 0;
    for (int y = rect.y; y < rect.Bottom(); ++y)
      for (int x = rect.x; x < rect.Right(); ++x)
        ink += (screen[static_cast<size_t>(origin.y + y) * width + origin.x + x] & 0xFFFFFF) != kWhite ? 1 : 0;
    return ink;
  }
  // A tap of the stylus at a point of the window.
  void TapAt(int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    devtest::Tap(point.x, point.y);
    devtest::PumpMessages();
  }
  int TrackTop(const PositionBar& bar) {
    return bar.Band().y + (bar.BarHeight() - bar.TrackThickness()) / 2;
  }
};

}  // namespace

TEST_F(PositionBarWiringTest, TheBarDocksAtTheBottomAndCommand115HidesAndShowsIt) {
  ShowBook(60, true);
  PositionBar* bar = Bar();
  ASSERT_NE(bar, nullptr) << "a book with the preference on shows the bar";
  const Rect area = ViewArea();
  ASSERT_GT(area.height, 100);
  const int32_t height = bar->BarHeight();
  EXPECT_EQ(height, 12);
  // Shown, hidden by the command, shown again.
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    if (step > 0) Run(115);
    const bool shown = step != 1;
    EXPECT_EQ(frame->preferences->showProgressBar, shown ? 1 : 0);
    ASSERT_EQ(Bar(), bar) << "the command keeps the one bar";
    EXPECT_EQ(bar->IsVisible(), shown);
    EXPECT_EQ(controller->GetProgressBarItem(), shown ? height : 0);
    // The page is shorter by the band, which lies along the area's bottom.
    EXPECT_EQ(PageBounds(), (Rect{area.x, area.y, area.width, area.height - (shown ? height : 0)}));
    if (!shown) continue;
    EXPECT_EQ(bar->Band(), (Rect{area.x, area.y + area.height - height, area.width, height}));
    // On screen: the track's unread part, grey, across the band's middle.
    PositionBar::TrackGeometry g;
    ASSERT_TRUE(bar->GetTrackGeometry(&g));
    const int middle = TrackTop(*bar) + bar->TrackThickness() / 2;
    const uint32_t grey = Pixel(g.left + g.width / 2, middle);
    EXPECT_NE(grey, kWhite);
    EXPECT_EQ(grey >> 16, grey & 0xFF) << "grey, not the read part's blue";
    // The page number in the label.
    const Rect label{area.x + area.width - bar->LabelWidth(), bar->Band().y, bar->LabelWidth(), height};
    EXPECT_GT(InkIn(label), 0) << "no page number";
  }
}

// The bar's sizes come from the application's table of defaults: twice as
// high on a display of 192 dpi.
class HighDensityBarTest : public PositionBarWiringTest {
 protected:
  void SetUp() override {
    devtest::DeviceProfile profile = devtest::Profile();
    profile.screenWidth = 480;
    profile.screenHeight = 640;
    profile.dpi = 192;
    devtest::SetProfile(profile);
    PositionBarWiringTest::SetUp();
  }
};

TEST_F(HighDensityBarTest, TheBarIsTwiceAsHigh) {
  ShowBook(20, true);
  ASSERT_NE(Bar(), nullptr);
  EXPECT_EQ(controller->GetProgressBarItem(), 24);
  EXPECT_EQ(Bar()->TrackThickness(), 16);
  EXPECT_EQ(PageBounds().height, ViewArea().height - 24);
}

TEST_F(PositionBarWiringTest, WithThePreferenceOffTheBarTakesNothing) {
  ShowBook(20, false);
  const Rect area = ViewArea();
  EXPECT_EQ(controller->GetProgressBarItem(), 0);
  EXPECT_EQ(PageBounds(), area);
  // The page ends where the soft-key bar lying over the window's bottom
  // begins: no line of it (nor the bar docked there) hides under it.
  HWND menuBar = CallSHFindMenuBar(window);
  ASSERT_NE(menuBar, nullptr);
  ASSERT_TRUE(IsWindowVisible(menuBar));
  RECT barRect{};
  ASSERT_TRUE(GetWindowRect(menuBar, &barRect));
  POINT bottom{0, area.y + area.height};
  ClientToScreen(window, &bottom);
  EXPECT_EQ(bottom.y, barRect.top);
  // The command made while reading shows it.
  Run(115);
  EXPECT_EQ(controller->GetProgressBarItem(), 12);
  EXPECT_EQ(PageBounds().height, area.height - 12);
}

// A page element shown in the view's place (a picture, kind 3) is no
// reading view: the bar goes and the page has the whole area; reading text
// again makes a new one. The view reports both as it does after a load.
TEST_F(PositionBarWiringTest, AnElementShownInsteadOfTextLetsTheBarGo) {
  ShowBook(20, true);
  ASSERT_NE(Bar(), nullptr);
  ViewApplication* application = documentView().GetApplication();
  ASSERT_NE(application, nullptr);
  DocumentSource* source = documentView().GetDocumentSource();
  application->OnDocumentShown(source, 3);
  EXPECT_EQ(Bar(), nullptr);
  EXPECT_EQ(controller->GetProgressBarItem(), 0);
  EXPECT_EQ(PageBounds(), ViewArea());
  // Nor without a document.
  application->OnDocumentShown(nullptr, 0);
  EXPECT_EQ(Bar(), nullptr);
  application->OnDocumentShown(source, 0);
  ASSERT_NE(Bar(), nullptr);
  EXPECT_EQ(controller->GetProgressBarItem(), 12);
  EXPECT_EQ(PageBounds().height, ViewArea().height - 12);
}

TEST_F(PositionBarWiringTest, ABookmarkMadeThroughTheViewIsDrawnAtItsPageAndATapGoesThere) {
  ShowBook(120, true);
  DocumentView& reading = documentView();
  ASSERT_TRUE(reading.GoToLastPage());
  devtest::PumpMessages();
  ASSERT_GE(reading.GetCurrentPageNumber(), 10) << "the book is too short";
  ASSERT_TRUE(reading.GoToPage(5));
  devtest::PumpMessages();
  ASSERT_EQ(reading.GetCurrentPageNumber(), 5);
  const uint32_t pageStart = static_cast<uint32_t>(Page().start);
  ASSERT_GT(pageStart, 0u);
  // Add bookmark, as the menu does it.
  ASSERT_FALSE(view->CurrentPageHasBookmark());
  Run(16);
  ASSERT_TRUE(view->CurrentPageHasBookmark());
  ASSERT_TRUE(reading.GoToFirstPage());
  devtest::PumpMessages();

  PositionBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->HasMarks());
  PositionBar::TrackGeometry g;
  ASSERT_TRUE(bar->GetTrackGeometry(&g));
  const int x = g.left + static_cast<int>(PositionBar::PositionToOffset(g, pageStart));
  const int top = TrackTop(*bar);
  // A bracket at page 5's start, ahead of the page shown; none where its
  // page number would put it, at the track's left end.
  EXPECT_EQ(Pixel(x, top + 2), kMarkAhead);
  EXPECT_EQ(Pixel(x + 1, top + 1), kMarkAhead);
  const int atPageNumber = g.left + static_cast<int>(PositionBar::PositionToOffset(g, 5));
  ASSERT_LT(atPageNumber + 3, x);
  EXPECT_NE(Pixel(atPageNumber, top + 2), kMarkAhead);

  // A tap on the bracket goes to the mark's page.
  TapAt(x, top + bar->TrackThickness() / 2);
  EXPECT_EQ(static_cast<uint32_t>(Page().start), pageStart);
  EXPECT_EQ(reading.GetCurrentPageNumber(), 5);
  // Now the mark lies at the page shown: drawn in the colour of marks read.
  EXPECT_EQ(Pixel(x, top + 2), 0xE0E0E0u);
}

TEST_F(PositionBarWiringTest, TheScriptsGotoTrackSelectsWithoutPlaying) {
  ShowBook(10, false);
  struct RecordingPlayer final : SoundPlayer {
    uint32_t TrackCount() const override { return 3; }
    uint32_t CurrentTrack() const override { return current; }
    bool IsPlaying() const override { return false; }
    bool SelectTrack(uint32_t index, bool startPaused) override {
      calls.push_back("select " + std::to_string(index) + (startPaused ? " paused" : " playing"));
      current = index;
      return true;
    }
    void SetTrackList(AudioTrackList*) override {}
    void TogglePause() override { calls.push_back("toggle"); }
    void Play() override { calls.push_back("play"); }
    void Pause() override {}
    void Close() override {}
    void SetVolume(uint32_t) override {}
    uint32_t GetVolume() const override { return 0xFFFF; }
    uint32_t current = 0;
    std::vector<std::string> calls;
  } player;
  controller->SetSoundPlayer(&player);
  auto& browser = static_cast<BrowserView&>(documentView());
  ASSERT_TRUE(browser.RunScriptText(SharedWideString(u"audio.goto_track(2)")));
  EXPECT_EQ(player.calls, (std::vector<std::string>{"select 2 paused"}));
  // Tracks the list does not have are refused; nothing is asked of the player.
  ViewApplication* application = documentView().GetApplication();
  ASSERT_NE(application, nullptr);
  player.calls.clear();
  EXPECT_FALSE(application->SelectAudioTrack(3));
  EXPECT_FALSE(application->SelectAudioTrack(-1));
  EXPECT_TRUE(application->SelectAudioTrack(0));
  EXPECT_EQ(player.calls, (std::vector<std::string>{"select 0 paused"}));
  controller->SetSoundPlayer(nullptr);
}

}  // namespace position_bar_wiring_test
