// An Ogg file opened as a book keeps its place (headless, the sound
// recorded by TESSALYN_AUDIO=record:PREFIX): a track whose pitch rises by
// 100 Hz a second (so that a moment of it tells where in the track it
// lies) is played for a while and the reader quits; opened again, the
// first sound it plays lies within a second of where the first run
// stopped. It started again at 00:00, its side file holding no position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"

namespace {

using namespace programtest;

struct Recording {
  uint32_t rate = 0;
  uint32_t channels = 0;
  std::vector<int16_t> samples;  // of the first channel
};

// A 16-bit PCM WAV file as the recorder writes it; empty when it is not one.
Recording ReadWav(const std::string& path) {
  Recording out;
  const std::vector<uint8_t> bytes = audiofix::ReadFile(path);
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return out;
  auto u32 = [&](size_t at) { return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24; };
  auto u16 = [&](size_t at) { return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8; };
  uint32_t bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = u32(at + 4);
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && at + 24 <= bytes.size()) {
      out.channels = u16(at + 10);
      out.rate = u32(at + 12);
      bits = u16(at + 22);
    } else if (std::memcmp(&bytes[at], "data", 4) == 0 && bits == 16 && out.channels > 0) {
      const size_t end = std::min(bytes.size(), at + 8 + size);
      for (size_t p = at + 8; p + 2 * out.channels <= end; p += 2 * out.channels)
        out.samples.push_back(static_cast<int16_t>(u16(p)));
      return out;
    }
    at += 8 + size + (size & 1);
  }
  return Recording{};
}

// The pitch (Hz) of the 0.2 s that start at the first sound, from its
// crossings of zero; -1 when there is no sound.
double PitchAtStart(const Recording& r) {
  size_t first = 0;
  while (first < r.samples.size() && std::abs(r.samples[first]) < 2000) ++first;
  const size_t window = r.rate / 5;
  if (r.rate == 0 || first + window > r.samples.size()) return -1;
  int crossings = 0;
  for (size_t i = first + 1; i < first + window; ++i)
    if ((r.samples[i - 1] < 0) != (r.samples[i] < 0)) ++crossings;
  return crossings / 2.0 / 0.2;
}

using AudioResumeProgram = ProgramTest;

TEST_F(AudioResumeProgram, AnOggOpenedAsABookResumesWhereItWasLeft) {
  // f(t) = 100 + 100 t Hz over 20 s.
  const std::string ogg = audiofix::MakeOgg("resume-linear-sweep", "-r 8000 -c 1 -b 16", "synth 20 sine 100:2100");
  ASSERT_FALSE(ogg.empty());
  std::filesystem::copy_file(ogg, HostPath("\\My Documents\\talk.ogg"));
  const std::string first = WorkPath("first"), second = WorkPath("second");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\talk.ogg"}, "settle\nwait 3500\nquit\n", &output,
                     {{"TESSALYN_AUDIO", "record:" + first}}),
            0)
      << output.substr(0, 4000);
  const Recording played = ReadWav(first + "-1.wav");
  ASSERT_GT(played.rate, 0u) << "nothing was played";
  const double stopped = static_cast<double>(played.samples.size()) / played.rate;
  ASSERT_GT(stopped, 2.0) << "the first run played too little";

  ASSERT_EQ(RunToEnd({"\\My Documents\\talk.ogg"}, "settle\nwait 600\nquit\n", &output,
                     {{"TESSALYN_AUDIO", "record:" + second}}),
            0)
      << output.substr(0, 4000);
  // The first opening of the device on reopening: nothing of the track's
  // start may come before the saved point.
  const Recording again = ReadWav(second + "-1.wav");
  const double pitch = PitchAtStart(again);
  ASSERT_GT(pitch, 0) << "nothing was played on reopening";
  const double resumed = (pitch - 100.0) / 100.0;
  EXPECT_NEAR(resumed, stopped, 1.0) << "played to " << stopped << " s, reopened at " << resumed << " s";
}

}  // namespace
