// An audio page left on track 0 at second 0, whose track file is then
// replaced by a crafted one (a link whose pages are broken by the first
// page of another serial, kept as a pinned seed of the Ogg fuzz target).
// The next start reopens the page there: the track is opened, sought to
// second 0 and read. The program (built with the sanitizers) must end
// cleanly when told, with no report: the decoder is never led into the
// Ogg library's negative copy.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace audio_seek_to_start_test {

namespace {

using namespace programtest;

constexpr int kLinkX = 40;
constexpr int kShowY = 42;

std::string SourceFile(const std::string& relative) {
  std::ifstream in(std::string(TESSALYN_SOURCE_DIR) + "/" + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using AudioSeekToStart = ProgramTest;

TEST_F(AudioSeekToStart, ACraftedTrackReopenedAtSecondZeroEndsCleanly) {
  const std::string crafted = SourceFile("fuzz/pinned/ogg_vorbis_source/negative-copy-after-seek.ogg");
  ASSERT_GT(crafted.size(), 1000u);
  const std::string good = audiofix::MakeOgg("seek-start-good", "-r 8000 -c 1 -b 16", "synth 4 sine 440");
  ASSERT_FALSE(good.empty());
  const std::vector<uint8_t> goodBytes = audiofix::ReadFile(good);
  WriteHostFile("\\eBooks\\one.ogg", std::string(goodBytes.begin(), goodBytes.end()));
  WriteCorvBook("\\eBooks\\talks.corv", TalksPage("one.ogg"), "Talks");
  const std::map<std::string, std::string> sound = {{"TESSALYN_AUDIO", "record:" + WorkPath("sound")}};

  // Run 1: the audio page, left within its track's first second.
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\talks.corv"},
                     "wait 800\ntap " + std::to_string(kLinkX) + " " + std::to_string(kShowY) + "\nwait 200\nquit\n",
                     &output, sound),
            0)
      << output;

  // Run 2: the track is now the crafted file; the page opens on it at
  // second 0.
  WriteHostFile("\\eBooks\\one.ogg", crafted);
  Program again({"\\eBooks\\talks.corv"}, "wait 2000\nkey escape\nwait 500\nquit\n", sound);
  ASSERT_TRUE(again.started());
  EXPECT_EQ(again.Wait(std::chrono::seconds(60)), 0) << again.Output();
  EXPECT_TRUE(again.Clean()) << again.Output();
}

}  // namespace

}  // namespace audio_seek_to_start_test
