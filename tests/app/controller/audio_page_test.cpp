// The audio page in the program's own window set, with the controller's
// player on the test wave device under the virtual clock: "audio.show"
// shows the media player and starts track 0; the player's reports (110 and
// 111, posted from the device's thread) reach the panel on the UI thread;
// the track's own end plays the next one; the action key pauses; hiding
// closes the device. And "play_music" over a book's own streams: the parts
// are the book's resource records copied to "\my documents" with the list
// beside them; a part the book lacks gives the "cannot open" box.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio/player/audio_player.h"
#include "browser/pages/index_page_elements.h"
#include "browser/sources/ogg_audio_maker.h"
#include "browser/view/browser_view.h"
#include "elements/media/media_player_element.h"
#include "elements/page_elements/reader_page_element_maker.h"
#include "platform/testing/audio.h"
#include "platform/testing/launch.h"
#include "platform/testing/ui.h"
#include "platform/threads/threads.h"
#include "tests/app/real_frame_fixture.h"
#include "tests/support/audio_fixtures.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace audio_page_test {

using apptest::RealFrameFixture;

namespace {

constexpr const char16_t* kBook = u"\\eBooks\\talks.corv";

std::u16string Text(const SharedWideString& s) { return s.IsEmpty() ? u"" : std::u16string(s.Chars(), s.length); }

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

std::vector<uint8_t> HostBytes(const std::string& path) { return audiofix::ReadFile(path); }

class AudioPageTest : public RealFrameFixture {
 protected:
  void SetUp() override {
    InstallOggSourceMaker();
    InstallReaderPageElements();
    devtest::SetAudioPacing(devtest::AudioPacing::kVirtualClock);
    RealFrameFixture::SetUp();
    one_ = HostBytes(audiofix::Mono8k());
    two_ = HostBytes(audiofix::Mono11k());
    ASSERT_FALSE(one_.empty());
    ASSERT_FALSE(two_.empty());
    ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\one.ogg", one_));
    ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\two.ogg", two_));
    // The book holds the two sounds as its streams 1 and 2 as well.
    testbuild::BookRecipe recipe;
    const std::string markup = "<html><body><p>Talks of the town.</p></body></html>";
    recipe.text.assign(markup.begin(), markup.end());
    const std::string title = "Talks";
    recipe.fullName.assign(title.begin(), title.end());
    recipe.resourceRecords = 2;
    testbuild::BuiltBook built = testbuild::BuildBook(recipe);
    built.Record(built.layout.firstResource) = one_;
    built.Record(built.layout.firstResource + 1) = two_;
    ASSERT_TRUE(testbuild::WriteDeviceFile(kBook, built.Bytes()));
    Start(kBook);
    ASSERT_EQ(ShownBook(), kBook);
  }
  void TearDown() override {
    RealFrameFixture::TearDown();
    InstallIndexPageElementMaker(nullptr);
  }
  bool RunScript(const char16_t* code) {
    const bool ran = static_cast<BrowserView&>(documentView()).RunScriptText(SharedWideString(code));
    devtest::PumpMessages();
    return ran;
  }
  ReaderMediaPlayer* Player() {
    PageElement* element = documentView().GetDocumentElement();
    if (element == nullptr || element->GetKind() != 6) return nullptr;
    return static_cast<ReaderMediaPlayer*>(static_cast<MediaPlayerElement*>(element));
  }
  // Lets the device play (the UI thread's sleeps move the virtual clock)
  // and runs the queued commands until the condition holds.
  template <typename Condition>
  bool PlayUntil(Condition condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      Sleep(20);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      devtest::PumpMessages();
    }
    return true;
  }
  std::vector<uint8_t> one_;
  std::vector<uint8_t> two_;
};

}  // namespace

TEST_F(AudioPageTest, TheAudioPageStartsTrack0AndFollowsThePlayerToTheNextTrack) {
  ASSERT_TRUE(RunScript(u"audio.show('one.ogg|The first;two.ogg')"));
  ReaderMediaPlayer* player = Player();
  ASSERT_NE(player, nullptr);
  AudioPlayer* device = set.player();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->GetTrack(), 0u);
  EXPECT_TRUE(device->IsPlaying());
  EXPECT_EQ(devtest::AudioOpenDevices(), 1);
  devtest::PumpMessages();
  EXPECT_EQ(Text(player->Panel()->FirstLabel()->Text()), u"Talks");
  EXPECT_EQ(Text(player->Panel()->SecondLabel()->Text()), u"The first");
  // The position report moves the bar and the time on the UI thread.
  ASSERT_TRUE(PlayUntil([&] { return Text(player->Panel()->TimeLabel()->Text()) == u"00:01 | 00:01"; }))
      << Narrow(Text(player->Panel()->TimeLabel()->Text()));
  EXPECT_GT(player->Panel()->Bar()->GetValue(), 0);
  // The first track's own end plays the second, and the track line follows.
  ASSERT_TRUE(PlayUntil([&] { return Text(player->Panel()->SecondLabel()->Text()) == u"two.ogg"; }));
  EXPECT_EQ(device->GetTrack(), 1u);
  EXPECT_TRUE(device->IsPlaying());
  EXPECT_GE(devtest::AudioOpenings(), 2);
  // The action key pauses and plays again.
  CommandEvent action;
  action.command = 23;
  ASSERT_TRUE(player->HandleCommand(action));
  EXPECT_FALSE(device->IsPlaying());
  ASSERT_TRUE(player->HandleCommand(action));
  EXPECT_TRUE(device->IsPlaying());
  // Hiding the page stops the audio: no device stays open.
  player->Show(false);
  EXPECT_EQ(devtest::AudioOpenDevices(), 0);
}

TEST_F(AudioPageTest, TheSeekBarSeeksTheDevicesPlayer) {
  ASSERT_TRUE(RunScript(u"audio.show('two.ogg')"));
  ReaderMediaPlayer* player = Player();
  ASSERT_NE(player, nullptr);
  AudioPlayer* device = set.player();
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->GetDuration(), 2);
  device->Pause();
  SeekBar* bar = player->Panel()->Bar();
  const Rect inner = bar->InnerRect();
  ASSERT_GT(inner.width, 2);
  bar->OnPointerDown(Point{inner.x + inner.width - 1, inner.y});
  bar->OnPointerUp(Point{inner.x + inner.width - 1, inner.y});
  EXPECT_EQ(device->GetSeconds(), 2) << "the bar's end is the track's end";
}

TEST_F(AudioPageTest, PlayMusicWritesTheBooksStreamsAndTheList) {
  ASSERT_TRUE(CreateDirectoryW(u"\\my documents", nullptr));
  devtest::ClearLaunchRequests();
  ASSERT_TRUE(RunScript(u"window.play_music('#1;2')"));
  const auto first = testbuild::ReadDeviceFile(u"\\my documents\\temp1_rec0.wma");
  const auto second = testbuild::ReadDeviceFile(u"\\my documents\\temp1_rec1.wma");
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(*first == one_);
  EXPECT_TRUE(*second == two_);
  const auto list = testbuild::ReadDeviceFile(u"\\my documents\\playlist.pmp");
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(std::string(list->begin(), list->end()),
            "[Pocket WMP Playlist File v1.0]\r\n[Tracks]\r\n"
            "\\my documents\\temp1_rec0.wma\r\n\\my documents\\temp1_rec1.wma\r\n"
            "[Settings]\r\nCurrentTrack=0\r\n");
  auto launches = devtest::LaunchRequests();
  ASSERT_FALSE(launches.empty());
  EXPECT_EQ(launches.back().file, u"\\my documents\\playlist.pmp");

  // A part the book lacks: the "cannot open" box, no new list.
  ASSERT_TRUE(DeleteFileW(u"\\my documents\\playlist.pmp"));
  devtest::MessageBoxJournal().clear();
  RunScript(u"window.play_music('#1;7')");
  auto& boxes = devtest::MessageBoxJournal();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text.rfind(u"Cannot open the sound file:", 0), 0u) << Narrow(boxes.back().text);
  EXPECT_FALSE(testbuild::ReadDeviceFile(u"\\my documents\\playlist.pmp").has_value());
}

}  // namespace audio_page_test
