// The controller and its soft-key bars, over recording bars: made through
// the installed factory (none without one), offered the window's commands
// in order while shown, shown by the view mode of a document shown, and
// refreshed together.
#include <gtest/gtest.h>

#include "app/controller/controller_view_link.h"
#include "platform/testing/shell.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/fake_sound_player.h"

using apptest::FrameFixture;
using testbuild::Recorded;

namespace {

// Uses the fixture's own bar factory, so every bar here is a recording bar that
// `testbuild::Recorded` can inspect.
class ControllerBarsTest : public FrameFixture {};

// No factory: the controller has no bars and skips them.
class ControllerWithoutBarsTest : public FrameFixture {
 protected:
  // The fixture takes its factory from this override. Returning null leaves every bar slot empty,
  // as the `bar() == nullptr` check in the test below shows.
  SoftKeyBarFactory* BarFactory() override { return nullptr; }
};

}  // namespace

// Each slot holds a bar of its own kind. At start only the reading bar shows, before any document
// has chosen a mode.
TEST_F(ControllerBarsTest, TheFactoryMakesThreeBarsAndOnlyTheReadingBarShows) {
  ASSERT_NE(controller->readingBar().bar(), nullptr);
  ASSERT_NE(controller->audioBar().bar(), nullptr);
  ASSERT_NE(controller->closeMenuBar().bar(), nullptr);
  EXPECT_EQ(Recorded(controller->readingBar()).kind(), SoftKeyBarKind::kReading);
  EXPECT_EQ(Recorded(controller->audioBar()).kind(), SoftKeyBarKind::kAudio);
  EXPECT_EQ(Recorded(controller->closeMenuBar()).kind(), SoftKeyBarKind::kCloseMenu);
  EXPECT_TRUE(controller->readingBar().shown());
  EXPECT_FALSE(controller->audioBar().shown());
  EXPECT_FALSE(controller->closeMenuBar().shown());
}

TEST_F(ControllerBarsTest, TheWindowsCommandsGoToTheShownBarFirst) {
  auto& reading = Recorded(controller->readingBar());
  auto& audio = Recorded(controller->audioBar());
  // `takes` lists the command ids a recording bar claims. Every other id falls through to the
  // window's own handling.
  reading.takes = {40075};
  audio.takes = {40087};
  view.calls.clear();
  // Taken by the reading bar: the window's own handling never sees it.
  EXPECT_EQ(SendMessageW(window, WM_COMMAND, 40075, 0), 0);
  EXPECT_EQ(reading.offered, (std::vector<uint32_t>{40075}));
  // The reading bar claimed 40075, so the audio bar was never offered it.
  EXPECT_TRUE(audio.offered.empty());
  // The audio bar is hidden: it answers false and the command goes on.
  SendMessageW(window, WM_COMMAND, 40087, 0);
  // The hidden audio bar is still offered 40087 and records it, but it does not claim it.
  EXPECT_EQ(audio.offered, (std::vector<uint32_t>{40087}));
  audio.Show(true);
  audio.offered.clear();
  EXPECT_EQ(SendMessageW(window, WM_COMMAND, 40087, 0), 0);
  EXPECT_EQ(audio.offered, (std::vector<uint32_t>{40087}));
}

// The view modes tried pick the bars this way: 1 and 2 show the reading bar with that mode set on
// it, 3 shows the close-menu bar plus the Done button (flag 1), and 6 shows the audio bar.
TEST_F(ControllerBarsTest, ADocumentShownChoosesItsBarAndUpdatesTheMenus) {
  auto& reading = Recorded(controller->readingBar());
  auto& audio = Recorded(controller->audioBar());
  auto& picture = Recorded(controller->closeMenuBar());
  const struct {
    uint32_t mode;
    bool reading, audio, picture;
    int doneButton;  // SHDB_SHOW 1, SHDB_HIDE 2
  } cases[] = {{1, true, false, false, 2}, {3, false, false, true, 1}, {6, false, true, false, 2},
               {2, true, false, false, 2}};
  for (const auto& c : cases) {
    devtest::ClearShellCalls();
    const uint32_t readingMenus = reading.menuUpdates();
    const uint32_t audioMenus = audio.menuUpdates();
    // The fake view reports the same mode that `OnDocumentShown` receives.
    view.viewMode = c.mode;
    controller->OnDocumentShown(c.mode);
    EXPECT_EQ(reading.shown(), c.reading) << c.mode;
    EXPECT_EQ(audio.shown(), c.audio) << c.mode;
    EXPECT_EQ(picture.shown(), c.picture) << c.mode;
    if (c.reading) {
      EXPECT_EQ(reading.mode(), c.mode);
    }
    // The counters carry over from earlier rows, so each row checks one more update against its
    // own snapshot. Both bars are updated whichever one shows.
    EXPECT_EQ(reading.menuUpdates(), readingMenus + 1);
    EXPECT_EQ(audio.menuUpdates(), audioMenus + 1);
    const auto done = devtest::ShellCallsTo("SHDoneButton");
    ASSERT_FALSE(done.empty()) << c.mode;
    // Only the last `SHDoneButton` call counts, because one `OnDocumentShown` may call it more
    // than once.
    EXPECT_EQ(done.back().args.at(0), c.doneButton) << c.mode;
  }
}

TEST_F(ControllerBarsTest, RefreshBarsRefreshesEachBar) {
  auto& reading = Recorded(controller->readingBar());
  auto& audio = Recorded(controller->audioBar());
  auto& picture = Recorded(controller->closeMenuBar());
  // The counts are snapshotted first because setup may already have refreshed the bars. The test
  // needs exactly one more per bar.
  const uint32_t before[3] = {reading.refreshes(), audio.refreshes(), picture.refreshes()};
  controller->RefreshBars();
  EXPECT_EQ(reading.refreshes(), before[0] + 1);
  EXPECT_EQ(audio.refreshes(), before[1] + 1);
  EXPECT_EQ(picture.refreshes(), before[2] + 1);
}

// With no bars, each step must return without touching a bar. `OnCommand` reports the command as
// unhandled and leaves `out` at its sentinel 7.
TEST_F(ControllerWithoutBarsTest, WithoutAFactoryEveryBarStepIsSkipped) {
  EXPECT_EQ(controller->readingBar().bar(), nullptr);
  EXPECT_FALSE(controller->readingBar().shown());
  controller->OnDocumentShown(6);
  controller->RefreshBars();
  // The second toggle brings full screen back to its starting state.
  controller->ToggleFullScreen(true, true);
  controller->ToggleFullScreen(true, true);
  LRESULT out = 7;
  EXPECT_FALSE(controller->OnCommand(40075, 0, &out));
  EXPECT_EQ(out, 7);
}

// With 2 tracks the valid indexes are 0 and 1. So 1 is selected without starting playback, while 2
// and -1 are refused.
TEST_F(ControllerBarsTest, AScriptsGotoTrackSelectsWithoutPlaying) {
  testbuild::FakeSoundPlayer player;
  player.tracks = 2;
  ControllerViewLink link(controller.get(), nullptr);
  EXPECT_FALSE(link.SelectAudioTrack(1)) << "no player";
  controller->SetSoundPlayer(&player);
  EXPECT_TRUE(link.SelectAudioTrack(1));
  EXPECT_EQ(player.current, 1u);
  EXPECT_FALSE(player.playing);
  EXPECT_FALSE(link.SelectAudioTrack(2));
  EXPECT_FALSE(link.SelectAudioTrack(-1));
  // This clears the controller's pointer before the local player goes out of scope.
  controller->SetSoundPlayer(nullptr);
}
