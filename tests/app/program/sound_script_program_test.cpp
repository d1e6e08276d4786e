// A book's script drives the sound in the real program, by links that call
// the audio object (play, pause, resume, set_volume, stop) and the voice
// recorder, over a four-second tone (recorded through
// TESSALYN_AUDIO=record:PREFIX, one WAV file per opening of the device):
//   - paused for longer than the tone lasts, it is held; resumed, it plays
//     on; a quarter volume makes the rest a quarter as loud; stopped, it
//     never plays to its end, and resuming after the stop plays nothing;
//   - asking for the voice recorder where the device has none shows
//     nothing and the reader goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace sound_script_program_test {

namespace {

using namespace programtest;

const char kSoundPage[] =
    "<html><head><title>Sound</title></head><body>\n"
    "<p><a href=\"#\" onclick=\"audio.play('tone.ogg'); return false;\">Play</a></p>\n"
    "<p><a href=\"#\" onclick=\"audio.pause(); return false;\">Pause</a></p>\n"
    "<p><a href=\"#\" onclick=\"audio.resume(); return false;\">Resume</a></p>\n"
    "<p><a href=\"#\" onclick=\"audio.set_volume(16384); return false;\">Quieter</a></p>\n"
    "<p><a href=\"#\" onclick=\"audio.stop(); return false;\">Stop</a></p>\n"
    "<p><a href=\"#\" onclick=\"window.start_recorder(); return false;\">Recorder</a></p>\n"
    "</body></html>\n";

enum Link { kPlay, kPause, kResume, kQuieter, kStop, kRecorder };

// The link's line as the built-in font places the paragraphs, then a wait.
std::string TapLink(Link link, int waitMs) {
  return "tap 20 " + std::to_string(43 + 22 * static_cast<int>(link)) + "\nwait " + std::to_string(waitMs) + "\n";
}

constexpr int kRate = 8000;

// The 16-bit mono samples of a WAV file's data chunk.
std::vector<int16_t> WavSamplesOf(const std::string& path) {
  const std::vector<uint8_t> bytes = audiofix::ReadFile(path);
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const size_t length = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | static_cast<size_t>(bytes[at + 7]) << 24;
    if (std::string(bytes.begin() + at, bytes.begin() + at + 4) == "data") {
      const size_t end = at + 8 + length <= bytes.size() ? at + 8 + length : bytes.size();
      return audiofix::Samples(std::vector<uint8_t>(bytes.begin() + at + 8, bytes.begin() + end));
    }
    at += 8 + length + (length & 1);
  }
  return {};
}

int Peak(const std::vector<int16_t>& samples, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

using SoundScriptProgram = ProgramTest;

TEST_F(SoundScriptProgram, PauseResumeVolumeAndStopReachTheSoundAndNoRecorderShowsNothing) {
  const std::string tone = audiofix::MakeOgg("script-tone", "-r 8000 -c 1 -b 16", "synth 4 sine 440 vol 0.9");
  ASSERT_FALSE(tone.empty());
  std::filesystem::copy_file(tone, HostPath("\\My Documents\\tone.ogg"));
  WriteHostFile("\\My Documents\\sound.html", kSoundPage);
  const std::string prefix = WorkPath("script");
  // Half a second of sound; held for longer than the rest of the tone
  // lasts; most of a second on; as long at a quarter; stopped for longer
  // than the rest would last.
  const std::string input = "wait 500\n" + TapLink(kPlay, 500) + TapLink(kPause, 4000) + TapLink(kResume, 800) +
                            TapLink(kQuieter, 800) + TapLink(kStop, 2000) + TapLink(kResume, 500) +
                            TapLink(kRecorder, 800) + "state " + WorkPath("end.txt") + "\nquit\n";
  ASSERT_TRUE(Runs({"\\My Documents\\sound.html"}, input, {{"TESSALYN_AUDIO", "record:" + prefix}}));

  ASSERT_TRUE(std::filesystem::exists(prefix + "-1.wav")) << "nothing played";
  EXPECT_FALSE(std::filesystem::exists(prefix + "-2.wav")) << "the device was opened again";
  const std::vector<int16_t> samples = WavSamplesOf(prefix + "-1.wav");
  const size_t whole = audiofix::OggdecRaw(tone).size() / 2;
  // About two seconds: more than the half second before the
  // pause (the resume played on), less than the whole (the pause held it
  // and the stop ended it).
  EXPECT_GT(samples.size(), static_cast<size_t>(kRate) * 3 / 2);
  EXPECT_LT(samples.size(), whole);
  ASSERT_GT(samples.size(), static_cast<size_t>(kRate) / 2);
  const int before = Peak(samples, kRate / 10, kRate * 4 / 10);
  const int after = Peak(samples, samples.size() - kRate * 4 / 10, samples.size() - kRate / 10);
  ASSERT_GT(before, 20000) << "the tone at full volume";
  EXPECT_NEAR(static_cast<double>(after) / before, 0.25, 0.06) << "peak " << before << " before, " << after;

  const std::string end = ReadWorkFile("end.txt");
  EXPECT_NE(end.find("modal 0\n"), std::string::npos) << end;
  EXPECT_EQ(WindowLine(end, "class", "TessalynMessageBox"), "") << end;
}

}  // namespace

}  // namespace sound_script_program_test
