// The audio page in the view's history, in the real program (headless; a
// book whose link shows the audio page over two Ogg files and chooses the
// second, each track with a picture of its own, red and green; the reading
// bar's Forward button chosen in the settings file): Back leaves the audio
// page for the page of the link, and Forward shows the audio page again on
// the track it was left on (its picture and name), opening that track's
// sound, not the first track's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/talks_book.h"

namespace view3_audio_history_program_test {
namespace {

using namespace programtest;

std::string Seen(const std::string& name) { return ShotLine(name + ".png"); }

}  // namespace

using ViewAudioHistoryProgram = ProgramTest;

TEST_F(ViewAudioHistoryProgram, ForwardShowsTheAudioPageOnTheTrackItWasLeftOn) {
  ASSERT_NO_FATAL_FAILURE(
      WriteTalksBook("audio.show('one.ogg|First talk;two.ogg|Second talk'); audio.goto_track(1);"));
  SetToolbarButtons(0x1 | 0x8000);
  const std::string rec = WorkPath("rec");
  ASSERT_TRUE(Runs({"\\eBooks\\talks.corv"}, "settle\n" + Seen("page") + "tap 40 42\nwait 300\nsettle\n" + Seen("audio") +
                                                 "key back\nsettle\n" + Seen("back") +
                                                 "tap 52 306\nwait 300\nsettle\n" + Seen("forward") + "quit\n",
                   {{"TESSALYN_AUDIO", "record:" + rec}}));
  const testpng::Picture audio = Shot("audio.png");
  ASSERT_GT(PixelsOfColour(audio, kTrackTwoGreen), 1000) << "the link did not show the second track";
  EXPECT_EQ(DifferingPixels(Shot("page.png"), Shot("back.png"), kPageTop, kPageBottom), 0)
      << "Back did not show the link's page";
  const testpng::Picture forward = Shot("forward.png");
  EXPECT_EQ(PixelsOfColour(forward, kTrackOneRed), 0) << "Forward showed the first track";
  EXPECT_EQ(DifferingPixels(audio, forward, kPageTop, kPageBottom), 0)
      << "Forward did not show the audio page as it was left";
  // The sound opened: the link's first track, the second it chose, then
  // the second again when Forward showed it.
  EXPECT_EQ(WavRate(rec + "-3.wav"), "11025");
  EXPECT_FALSE(std::filesystem::exists(rec + "-4.wav"));
}

}  // namespace view3_audio_history_program_test
