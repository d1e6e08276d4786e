// The end of an audio book in the real program: a page whose link shows the
// player over two one-second Ogg files (8,000 Hz and 11,025 Hz, so that a
// recording tells which track it holds). The sound goes to
// TESSALYN_AUDIO=record:PREFIX, one WAV file per opening of the wave
// device. Both tracks play once, in order, and then the player stays
// silent: the list does not start over.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"

namespace {

using namespace programtest;

using AudioListEnd = ProgramTest;

TEST_F(AudioListEnd, TheLastTrackEndsTheListAndNothingPlaysAgain) {
  const std::string one = audiofix::MakeOgg("end-one", "-r 8000 -c 1 -b 16", "synth 1 sine 440");
  const std::string two = audiofix::MakeOgg("end-two", "-r 11025 -c 1 -b 16", "synth 1 sine 660");
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  std::filesystem::copy_file(one, HostPath("\\My Documents\\one.ogg"));
  std::filesystem::copy_file(two, HostPath("\\My Documents\\two.ogg"));
  WriteHostFile("\\My Documents\\talks.html",
                "<html><head><title>Talks</title></head><body>"
                "<p><a href=\"#\" onclick=\"audio.show('one.ogg;two.ogg'); return false;\">Listen link</a></p>"
                "<p>Some text of the page below the link.</p></body></html>");
  std::string output;
  // Two seconds of sound, then as long again in which nothing may play.
  ASSERT_EQ(RunToEnd({"\\My Documents\\talks.html"}, "wait 500\ntap 40 38\nwait 6000\nquit\n", &output,
                     {{"TESSALYN_AUDIO", "record:" + WorkPath("end")}}),
            0)
      << output.substr(0, 4000);
  const std::string prefix = WorkPath("end");
  EXPECT_EQ(WavRate(prefix + "-1.wav"), "8000") << "the first track";
  EXPECT_EQ(WavRate(prefix + "-2.wav"), "11025") << "then the second";
  // What the device was opened for after both: no sound at all.
  for (int n = 3; std::filesystem::exists(prefix + "-" + std::to_string(n) + ".wav"); ++n) {
    const std::string file = prefix + "-" + std::to_string(n) + ".wav";
    EXPECT_EQ(WavSamples(file), "0") << "sound after the last track, at " << WavRate(file) << " Hz";
  }
}

}  // namespace
