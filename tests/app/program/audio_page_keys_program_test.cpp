// The audio page in the real program, over two Ogg files of two rates (so
// that a recording tells which track it holds; TESSALYN_AUDIO=record:
// writes one WAV file per opening of the wave device):
//   - the action key pauses: the panel stands still and the first track is
//     held past its length; the key again plays on, the first track to its
//     end and then the second, the panel naming it and its bar filling as
//     the position reports come;
//   - leaving the page (the eBook menu's Library) stops the sound: the
//     second track does not play to its end, and nothing plays after.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace audio_page_keys_program_test {

namespace {

using namespace programtest;

// Where the page's link is drawn with the built-in font; the audio bar's
// eBook key and its menu's Library item on the 240x320 screen.
constexpr const char* kLink = "tap 40 38\n";
constexpr const char* kLibraryItem = "tap 20 307\nwait 200\ntap 40 163\n";

// The player's seek bar on the 240x320 screen, and how many of its pixels
// show the played part (blue, where the rest is grey).
constexpr int kBarTop = 255;
constexpr int kBarBottom = 270;
int PlayedBarPixels(const testpng::Picture& shot) {
  int count = 0;
  for (int y = kBarTop; y < kBarBottom && y < shot.height; ++y) {
    for (int x = 15; x < 115 && x < shot.width; ++x) {
      const uint32_t pixel = shot.pixels[static_cast<size_t>(y) * shot.width + x];
      const int red = (pixel >> 16) & 0xFF;
      const int blue = pixel & 0xFF;
      if (blue > red + 40) ++count;
    }
  }
  return count;
}

using AudioPageKeys = ProgramTest;

TEST_F(AudioPageKeys, TheActionKeyPausesAndPlaysAndLeavingThePageStopsTheSound) {
  const std::string first = audiofix::MakeOgg("keys-first", "-r 8000 -c 1 -b 16", "synth 2 sine 440");
  const std::string second = audiofix::MakeOgg("keys-second", "-r 11025 -c 1 -b 16", "synth 3 sine 660");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  std::filesystem::copy_file(first, HostPath("\\My Documents\\a.ogg"));
  std::filesystem::copy_file(second, HostPath("\\My Documents\\b.ogg"));
  WriteHostFile("\\My Documents\\talks.html",
                "<html><head><title>Talks</title></head><body><p><a href=\"#\" onclick=\"audio.show("
                "'a.ogg|Part A;b.ogg|Part B'); return false;\">Listen link</a></p>"
                "<p>Some text of the page below the link.</p></body></html>");
  const std::string prefix = WorkPath("keys");
  // Paused for two seconds in all, as long as the first track; then its
  // rest and a second of the next; then the page is left for longer than
  // the rest of the next track lasts.
  const std::string input = "wait 500\n" + std::string(kLink) + "wait 500\nkey return\nwait 500\n" +
                            ShotLine("paused.png") + "wait 1500\n" + ShotLine("still_paused.png") +
                            "key return\nwait 2500\n" + ShotLine("second.png") + kLibraryItem + "wait 2500\nquit\n";
  ASSERT_TRUE(Runs({"\\My Documents\\talks.html"}, input, {{"TESSALYN_AUDIO", "record:" + prefix}}));

  const testpng::Picture paused = Shot("paused.png");
  ASSERT_GT(paused.width, 0);
  EXPECT_EQ(DifferingPixels(paused, Shot("still_paused.png")), 0) << "the panel moved while paused";
  EXPECT_EQ(PlayedBarPixels(paused), 0);
  const testpng::Picture playing = Shot("second.png");
  EXPECT_GT(PlayedBarPixels(playing), 0) << "the bar did not follow the second track";
  EXPECT_GT(DifferingPixels(paused, playing, 230, 252), 0) << "the panel still names the first track";

  // The samples each rate's recordings hold.
  std::map<std::string, long long> samples;
  for (int n = 1; std::filesystem::exists(prefix + "-" + std::to_string(n) + ".wav"); ++n) {
    const std::string file = prefix + "-" + std::to_string(n) + ".wav";
    samples[WavRate(file)] += std::atoll(WavSamples(file).c_str());
  }
  EXPECT_EQ(samples["8000"], static_cast<long long>(audiofix::OggdecRaw(first).size() / 2))
      << "the first track, whole, across the pause";
  const long long secondWhole = static_cast<long long>(audiofix::OggdecRaw(second).size() / 2);
  EXPECT_GT(samples["11025"], 0) << "the second track never played";
  EXPECT_LT(samples["11025"], secondWhole) << "the second track played on after the page was left";
  EXPECT_EQ(samples.size(), 2u);
}

}  // namespace

}  // namespace audio_page_keys_program_test
