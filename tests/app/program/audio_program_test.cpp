// The audio page in the real program: a book whose first link runs
// "audio.show" over two one-second Ogg files (8,000 Hz and 11,025 Hz, so
// that a recording tells which track it holds) and whose second link runs
// "window.play_music('#1;2')" over the book's own streams 1 and 2 (the same
// two files). The sound goes to TESSALYN_AUDIO=record:PREFIX, one WAV file
// per opening of the wave device. The link shows the player, whose first
// track plays whole and hands over to the second; quitting on the audio
// page and starting again shows it again and plays the track it was on;
// the other link leaves the two parts and the list in "\My Documents".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace audio_program_test {

namespace {

using namespace programtest;

// Where the two links are drawn with the built-in font (as the sample
// pages of the other flows place their first two paragraphs).
constexpr int kLinkX = 40;
constexpr int kShowY = 42;
constexpr int kMusicY = 64;

const char kAudioPage[] =
    "<html><head><title>Talks</title></head><body>\n"
    "<p><a href=\"#\" onclick=\"audio.show('one.ogg|The first;two.ogg'); return false;\">Listen link</a></p>\n"
    "<p><a href=\"#\" onclick=\"window.play_music('#1;2'); return false;\">Music link</a></p>\n"
    "<p>Some text of the page below the links.</p>\n"
    "</body></html>\n";

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AudioProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    one_ = audiofix::MakeOgg("program-one", "-r 8000 -c 1 -b 16", "synth 1 sine 440");
    two_ = audiofix::MakeOgg("program-two", "-r 11025 -c 1 -b 16", "synth 2.5 sine 660");
    ASSERT_FALSE(one_.empty());
    ASSERT_FALSE(two_.empty());
    std::filesystem::copy_file(one_, HostPath("\\eBooks\\one.ogg"));
    std::filesystem::copy_file(two_, HostPath("\\eBooks\\two.ogg"));
    // The book: the page, and the two files as its streams 1 and 2.
    testbuild::BookRecipe recipe;
    const std::string page = kAudioPage;
    recipe.text.assign(page.begin(), page.end());
    const std::string title = "Talks";
    recipe.fullName.assign(title.begin(), title.end());
    recipe.resourceRecords = 2;
    testbuild::BuiltBook built = testbuild::BuildBook(recipe);
    built.Record(built.layout.firstResource) = audiofix::ReadFile(one_);
    built.Record(built.layout.firstResource + 1) = audiofix::ReadFile(two_);
    const std::vector<uint8_t> bytes = built.Bytes();
    WriteHostFile("\\eBooks\\talks.corv", std::string(bytes.begin(), bytes.end()));
    oneSamples_ = std::to_string(audiofix::OggdecRaw(one_).size() / 2);
    twoSamples_ = std::to_string(audiofix::OggdecRaw(two_).size() / 2);
  }
  int Run(const std::vector<std::string>& arguments, const std::string& input, const std::string& prefix,
          std::string* output) {
    return RunToEnd(arguments, input, output, {{"TESSALYN_AUDIO", "record:" + WorkPath(prefix)}});
  }
  std::string one_, two_;
  std::string oneSamples_, twoSamples_;
};

TEST_F(AudioProgram, TheAudioLinkPlaysBothTracksAndANewStartPlaysTheTrackItWasOn) {
  std::string output;
  // Run 1: the link, then the first track (1 s) plays out and the second
  // (2.5 s, so that a slow machine still quits while it plays) begins; the
  // program quits while the second plays.
  ASSERT_EQ(Run({"\\eBooks\\talks.corv"},
                "wait 800\n" + ShotLine("page.png") + "tap " + std::to_string(kLinkX) + " " +
                    std::to_string(kShowY) + "\nwait 1700\n" + ShotLine("player.png") + "quit\n",
                "first", &output),
            0)
      << output;
  const std::string first1 = WorkPath("first") + "-1.wav";
  const std::string first2 = WorkPath("first") + "-2.wav";
  EXPECT_EQ(WavRate(first1), "8000");
  EXPECT_EQ(WavSamples(first1), oneSamples_) << "the first track whole";
  EXPECT_EQ(WavRate(first2), "11025") << "then the second";
  // The player: a dark screen where the page's text was.
  const testpng::Picture page = Shot("page.png");
  const testpng::Picture player = Shot("player.png");
  ASSERT_GT(player.width, 0);
  EXPECT_GT(DifferingPixels(page, player, kPageTop, kPageBottom), 1000);
  EXPECT_LT(InkPixels(page, kPageTop, kPageBottom), InkPixels(player, kPageTop, kPageBottom));

  // Run 2: the book opens on its audio page again and plays the second
  // track from the whole second it was at to its end.
  output.clear();
  ASSERT_EQ(Run({"\\eBooks\\talks.corv"}, "wait 4000\n" + ShotLine("again.png") + "quit\n", "second", &output), 0)
      << output;
  const std::string second1 = WorkPath("second") + "-1.wav";
  EXPECT_EQ(WavRate(second1), "11025") << "the track it was on";
  // The track from the whole second it was at to its end (a slow machine
  // quits later in it).
  const long long played = std::atoll(WavSamples(second1).c_str());
  EXPECT_GT(played, 0) << "the second track, to its end";
  EXPECT_LE(played, std::atoll(twoSamples_.c_str()));
  const testpng::Picture again = Shot("again.png");
  ASSERT_GT(again.width, 0);
  EXPECT_LT(DifferingPixels(player, again, kPageTop, kPageBottom - 60), 200) << "the player's screen again";
}

TEST_F(AudioProgram, ThePlayMusicLinkLeavesThePartsAndTheListInMyDocuments) {
  std::string output;
  ASSERT_EQ(Run({"\\eBooks\\talks.corv"},
                "wait 800\ntap " + std::to_string(kLinkX) + " " + std::to_string(kMusicY) + "\nwait 500\nquit\n",
                "music", &output),
            0)
      << output;
  EXPECT_EQ(FileBytes(HostPath("\\My Documents\\temp1_rec0.wma")), FileBytes(one_));
  EXPECT_EQ(FileBytes(HostPath("\\My Documents\\temp1_rec1.wma")), FileBytes(two_));
  EXPECT_EQ(ReadHostFile("\\My Documents\\playlist.pmp"),
            "[Pocket WMP Playlist File v1.0]\r\n[Tracks]\r\n"
            "\\my documents\\temp1_rec0.wma\r\n\\my documents\\temp1_rec1.wma\r\n"
            "[Settings]\r\nCurrentTrack=0\r\n");
}

}  // namespace

}  // namespace audio_program_test
