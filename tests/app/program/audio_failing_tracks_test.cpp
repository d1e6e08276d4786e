// An audio page whose every track fails on its first read (each a
// 20-second Ogg file cut 200 bytes into its first page of sound: the
// headers open, the sound does not) in the real program. Each end of a track asks for the next
// one, which fails at once too: the program must not spin there. It plays
// nothing, shows its message once, reads the rest of its input file and
// ends when told.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"

namespace {

using namespace programtest;

// Where the page's link is drawn with the built-in font.
constexpr int kLinkX = 40;
constexpr int kShowY = 42;

// Where the first page with a granule position (the first of sound)
// begins; 0 when none is found.
size_t FirstSoundPage(const std::vector<uint8_t>& ogg) {
  size_t at = 0;
  while (at + 27 <= ogg.size() && std::equal(ogg.begin() + static_cast<long>(at),
                                              ogg.begin() + static_cast<long>(at) + 4, "OggS")) {
    int64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule * 256 + ogg[at + 6 + static_cast<size_t>(i)];
    if (granule > 0) return at;
    const size_t segments = ogg[at + 26];
    size_t body = 0;
    for (size_t i = 0; i < segments && at + 27 + i < ogg.size(); ++i) body += ogg[at + 27 + i];
    at += 27 + segments + body;
  }
  return 0;
}

class AudioFailingTracks : public ProgramTestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    const std::string whole = audiofix::MakeOgg("failing-twenty", "-r 44100 -c 2 -b 16", "synth 20 sine 440");
    ASSERT_FALSE(whole.empty());
    std::vector<uint8_t> cut = audiofix::ReadFile(whole);
    const size_t sound = FirstSoundPage(cut);
    ASSERT_GT(sound, 0u);
    cut.resize(sound + 200);
    std::string tracks;
    for (int i = 0; i < GetParam(); ++i) {
      const std::string name = "cut" + std::to_string(i) + ".ogg";
      WriteHostFile("\\eBooks\\" + name, std::string(cut.begin(), cut.end()));
      tracks += (i > 0 ? ";" : "") + name;
    }
    WriteCorvBook("\\eBooks\\talks.corv", TalksPage(tracks), "Talks");
  }
};

TEST_P(AudioFailingTracks, PlaysNothingSaysSoOnceAndStaysResponsive) {
  Program program({"\\eBooks\\talks.corv"},
                  "wait 800\ntap " + std::to_string(kLinkX) + " " + std::to_string(kShowY) + "\nwait 1500\n" +
                      ShotLine("message.png") + "key escape\nwait 1500\n" + ShotLine("after.png") +
                      "wait 1500\n" + ShotLine("later.png") + "quit\n",
                  {{"TESSALYN_AUDIO", "record:" + WorkPath("sound")}});
  ASSERT_TRUE(program.started());
  // A program spinning on the failed tracks never reads its quit.
  ASSERT_EQ(program.Wait(std::chrono::seconds(60)), 0) << program.Output();
  EXPECT_TRUE(program.Clean()) << program.Output();
  // No sound was played: a device opened for a track records nothing.
  for (int i = 1; i <= 2 * GetParam() + 2; ++i) {
    const std::string wav = WorkPath("sound") + "-" + std::to_string(i) + ".wav";
    if (std::filesystem::exists(wav)) {
      EXPECT_LE(std::filesystem::file_size(wav), 44u) << wav;
    }
  }
  // The message was up, then dismissed, and no other came after it.
  const testpng::Picture message = Shot("message.png");
  const testpng::Picture after = Shot("after.png");
  const testpng::Picture later = Shot("later.png");
  ASSERT_GT(message.width, 0);
  EXPECT_GT(DifferingPixels(message, after, kPageTop, kPageBottom), 500) << "the message box";
  EXPECT_EQ(DifferingPixels(after, later), 0);
}

// One track (the list hands over to itself) and three.
INSTANTIATE_TEST_SUITE_P(Tracks, AudioFailingTracks, ::testing::Values(1, 3));

}  // namespace
