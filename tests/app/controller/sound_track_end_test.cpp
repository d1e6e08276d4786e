// The sound list's step at a track's end and what the audio page asks of
// the controller's player: a track that ends on its own starts the next one
// playing, and after the last the list is over (track 0, paused); a user's
// step keeps the paused rule;
// the track's name (its label, else its address's last component); and the
// view link's player operations over a recording player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/controller_view_link.h"
#include "tests/app/frame_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace sound_track_end_test {

using apptest::FrameFixture;

namespace {

class EndingSoundPlayer final : public SoundPlayer {
 public:
  uint32_t TrackCount() const override { return count; }
  uint32_t CurrentTrack() const override { return current; }
  bool IsPlaying() const override { return playing; }
  void SetTrackList(AudioTrackList*) override {}
  bool SelectTrack(uint32_t index, bool startPaused) override {
    calls.push_back("select " + std::to_string(index) + (startPaused ? " paused" : " playing"));
    current = index;
    ended = false;
    return true;
  }
  void TogglePause() override { calls.push_back("toggle"); }
  void Play() override {}
  void Pause() override {}
  void Close() override { calls.push_back("close"); }
  void SetVolume(uint32_t) override {}
  uint32_t GetVolume() const override { return 0xFFFF; }
  int32_t Position() const override { return position; }
  int32_t Duration() override { return duration; }
  bool Seek(int32_t seconds) override {
    calls.push_back("seek " + std::to_string(seconds));
    return true;
  }
  bool StartTrackAt(uint32_t index, int32_t second) override {
    calls.push_back("start " + std::to_string(index) + " at " + std::to_string(second));
    current = index;
    return true;
  }
  bool TrackEnded() const override { return ended; }

  uint32_t count = 3;
  uint32_t current = 0;
  bool playing = false;
  bool ended = false;
  int32_t position = 0;
  int32_t duration = -1;
  std::vector<std::string> calls;
};

SharedWideString Wide(const char16_t* text) { return SharedWideString(text); }

std::u16string Text(const SharedWideString& s) { return s.IsEmpty() ? u"" : std::u16string(s.Chars(), s.length); }

class SoundTrackEndTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    controller->SetSoundPlayer(&player);
  }
  void TearDown() override {
    controller->SetSoundPlayer(nullptr);
    FrameFixture::TearDown();
  }
  EndingSoundPlayer player;
};

}  // namespace

TEST_F(SoundTrackEndTest, ATracksOwnEndPlaysTheNextAndAUsersStepKeepsThePausedRule) {
  // The player is no longer playing when its track has ended.
  player.ended = true;
  controller->ExecuteCommand(CommandId::kNextSound, true);
  player.ended = true;
  controller->ExecuteCommand(CommandId::kNextSound, true);
  // After the last track the list is over: track 0, paused.
  player.ended = true;
  controller->ExecuteCommand(CommandId::kNextSound, true);
  // The user steps on a paused player: paused; on a playing one: playing.
  controller->ExecuteCommand(CommandId::kNextSound, false);
  player.playing = true;
  controller->ExecuteCommand(CommandId::kNextSound, false);
  // An ended track does not make a step back play.
  player.playing = false;
  player.ended = true;
  controller->ExecuteCommand(CommandId::kPreviousSound, false);
  EXPECT_EQ(player.calls, (std::vector<std::string>{"select 1 playing", "select 2 playing", "select 0 paused",
                                                    "select 1 paused", "select 2 playing", "select 1 paused"}));
}

TEST_F(SoundTrackEndTest, ATrackIsNamedByItsLabelElseByItsAddresssLastComponent) {
  view.baseAddress = u"\\eBooks\\Tales\\book.html";
  ASSERT_TRUE(controller->PlaySoundList(
      Wide(u"one.ogg|The first;\\Audio\\two.ogg;more/three.ogg;four.ogg|"), true));
  const SoundList& list = controller->soundList();
  SharedWideString name;
  const std::vector<std::u16string> expected = {u"The first", u"two.ogg", u"three.ogg", u"four.ogg"};
  for (uint32_t i = 0; i < expected.size(); ++i) {
    ASSERT_TRUE(list.GetTrackName(i, &name)) << i;
    EXPECT_EQ(Text(name), expected[i]) << i;
  }
  EXPECT_FALSE(list.GetTrackName(4, &name));
  EXPECT_TRUE(name.IsEmpty());
}

TEST_F(SoundTrackEndTest, TheViewLinkForwardsThePlayersOperations) {
  ControllerViewLink link(controller.get(), nullptr);
  ASSERT_TRUE(controller->PlaySoundList(Wide(u"\\a.ogg|A;\\b.ogg"), true));
  player.calls.clear();
  player.current = 1;
  player.position = 12;
  player.duration = 90;
  EXPECT_EQ(link.GetAudioTrack(), 1);
  EXPECT_EQ(link.GetAudioPosition(), 12);
  EXPECT_EQ(link.GetAudioDuration(), 90);
  SharedWideString name;
  EXPECT_TRUE(link.GetAudioTrackName(1, &name));
  EXPECT_EQ(Text(name), u"b.ogg");
  EXPECT_FALSE(link.GetAudioTrackName(-1, &name));
  link.ToggleAudioPause();
  EXPECT_TRUE(link.SeekAudio(30));
  EXPECT_FALSE(link.SeekAudio(-1));
  EXPECT_TRUE(link.PlayAudioTrack(2, 40));
  EXPECT_FALSE(link.PlayAudioTrack(3, 0));
  EXPECT_FALSE(link.PlayAudioTrack(-1, 0));
  EXPECT_EQ(player.calls, (std::vector<std::string>{"toggle", "seek 30", "start 2 at 40"}));
  // A list started at a saved track opens that track alone; a track the
  // list lacks starts it from track 0.
  player.calls.clear();
  EXPECT_TRUE(link.PlaySoundListFrom(Wide(u"\\a.ogg|A;\\b.ogg"), 1, 5));
  EXPECT_TRUE(link.PlaySoundListFrom(Wide(u"\\a.ogg|A;\\b.ogg"), 7, 5));
  EXPECT_EQ(player.calls, (std::vector<std::string>{"start 1 at 5", "start 0 at 5"}));
  // The page's labels scroll on the window's timers.
  EXPECT_EQ(link.GetAudioTimerTable(), controller->timerTable());
  // Without a player: nothing open.
  controller->SetSoundPlayer(nullptr);
  EXPECT_EQ(link.GetAudioTrack(), 0);
  EXPECT_EQ(link.GetAudioDuration(), -1);
  EXPECT_FALSE(link.SeekAudio(5));
  EXPECT_FALSE(link.PlayAudioTrack(0, 0));
}

}  // namespace sound_track_end_test
