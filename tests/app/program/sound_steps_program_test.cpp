// The audio page's sound commands in the real program, chosen from the
// audio bar's Tools menu by taps: a page whose link shows the player over
// four five-second Ogg files of four rates (so that a recording tells which
// track it holds), named in the list in each of its ways: a label, a rooted
// address, a relative address in a subfolder, an empty label. The sound
// goes to TESSALYN_AUDIO=record:PREFIX, one WAV file per opening of the
// wave device.
//   - The eBook menu's Navigate list names the tracks: the label, else the
//     address's last component.
//   - Back on the first track while it plays wraps to the last, playing;
//     Play pauses; Forward while paused steps paused (and wraps from the
//     last to the first), the panel naming each track; Play plays again;
//     Forward while playing plays the next; a track chosen from the
//     Navigate list waits paused at its start, even while one plays;
//     the stylus on the seek bar moves a paused track to the second it
//     points at (the middle, the end), and it stays paused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace sound_steps_program_test {

namespace {

using namespace programtest;

// Where the page's link is drawn with the built-in font, and the audio
// bar's Tools key and its menu's items (as a state dump of the bar places
// them on the 240x320 screen).
constexpr const char* kLink = "tap 40 38\n";
constexpr const char* kBookMenu = "tap 20 307\n";
constexpr const char* kToolsMenu = "tap 70 307\n";
constexpr const char* kPlayItem = "tap 40 231\n";
constexpr const char* kBackItem = "tap 40 249\n";
constexpr const char* kForwardItem = "tap 40 267\n";
// The eBook menu's Navigate item, and its list's third track.
constexpr const char* kNavigateItem = "tap 40 267\n";
constexpr const char* kThirdTrackItem = "tap 170 292\n";
// The player's seek bar: its middle and its end.
constexpr const char* kBarMiddle = "tap 66 263\n";
constexpr const char* kBarEnd = "tap 110 263\n";

// The Tools menu's item, then time for the player to act.
std::string Choose(const char* item, int waitMs) {
  return std::string(kToolsMenu) + "wait 200\n" + item + "wait " + std::to_string(waitMs) + "\n";
}

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

// The texts of the items of the open menu's submenu at `position`
// ("7" gives the items "7.0", "7.1", ...), in order.
std::vector<std::string> SubmenuTexts(const std::string& state, const std::string& position) {
  std::vector<std::string> texts;
  const std::string prefix = "item 0 " + position + ".";
  for (size_t at = state.find(prefix); at != std::string::npos; at = state.find(prefix, at + 1)) {
    const size_t text = state.find(" text=\"", at);
    const size_t end = text == std::string::npos ? text : state.find("\"\n", text + 7);
    if (end == std::string::npos) break;
    texts.push_back(state.substr(text + 7, end - text - 7));
  }
  return texts;
}

using SoundStepsProgram = ProgramTest;

TEST_F(SoundStepsProgram, TheToolsMenuStepsWrapAndKeepThePausedRuleAndTracksAreNamed) {
  const struct {
    const char* devicePath;
    int rate;
  } tracks[] = {
      {"\\My Documents\\one.ogg", 8000},
      {"\\Audio\\two.ogg", 11025},
      {"\\My Documents\\more\\three.ogg", 16000},
      {"\\My Documents\\four.ogg", 22050},
  };
  std::filesystem::create_directories(HostPath("\\Audio"));
  std::filesystem::create_directories(HostPath("\\My Documents\\more"));
  for (const auto& track : tracks) {
    const std::string rate = std::to_string(track.rate);
    const std::string ogg = audiofix::MakeOgg("steps-" + rate, "-r " + rate + " -c 1 -b 16", "synth 5 sine 440");
    ASSERT_FALSE(ogg.empty());
    std::filesystem::copy_file(ogg, HostPath(track.devicePath));
  }
  WriteHostFile("\\My Documents\\talks.html",
                "<html><head><title>Talks</title></head><body><p><a href=\"#\" onclick=\"audio.show("
                "'one.ogg|The first;\\\\Audio\\\\two.ogg;more/three.ogg;four.ogg|'); return false;\">Listen "
                "link</a></p><p>Some text of the page below the link.</p></body></html>");

  std::string input = "wait 500\n" + std::string(kLink) + "wait 500\n";
  input += std::string(kBookMenu) + "wait 200\n" + StateLine("book_menu.txt") + "key escape\nwait 200\n";
  input += Choose(kBackItem, 500);  // playing the first: the last plays
  input += Choose(kPlayItem, 300);  // paused
  // Forward while paused, round the whole list: each track waits paused.
  for (int step = 0; step < 4; ++step)
    input += Choose(kForwardItem, 300) + ShotLine("paused" + std::to_string(step) + ".png");
  input += Choose(kForwardItem, 300);  // from the last: the first, paused
  input += Choose(kPlayItem, 500);     // the first plays
  input += Choose(kForwardItem, 500);  // playing: the second plays
  input += std::string(kBookMenu) + "wait 200\n" + kNavigateItem + "wait 300\n" + kThirdTrackItem + "wait 300\n" +
           ShotLine("chosen.png");
  input += std::string(kBarMiddle) + "wait 300\n" + ShotLine("middle.png") + kBarEnd + "wait 300\n" +
           ShotLine("end.png") + "quit\n";
  const std::string prefix = WorkPath("steps");
  ASSERT_TRUE(Runs({"\\My Documents\\talks.html"}, input, {{"TESSALYN_AUDIO", "record:" + prefix}}));

  const std::string menu = ReadWorkFile("book_menu.txt");
  EXPECT_EQ(SubmenuTexts(menu, "7"), (std::vector<std::string>{"The first", "two.ogg", "three.ogg", "four.ogg"}))
      << menu;

  // The openings of the device that sounded, by their rate: a paused step
  // opens its track without a sound.
  std::vector<std::string> sounded;
  for (int n = 1; std::filesystem::exists(prefix + "-" + std::to_string(n) + ".wav"); ++n) {
    const std::string file = prefix + "-" + std::to_string(n) + ".wav";
    if (WavSamples(file) != "0") sounded.push_back(WavRate(file));
  }
  EXPECT_EQ(sounded, (std::vector<std::string>{"8000", "22050", "8000", "11025"}));

  // The panel names each track as the steps reach it, at its start.
  const char* goldens[] = {"sound_step_label.png", "sound_step_rooted.png", "sound_step_subfolder.png",
                           "sound_step_empty_label.png"};
  for (int step = 0; step < 4; ++step) ExpectGolden("paused" + std::to_string(step) + ".png", goldens[step]);
  ExpectGolden("chosen.png", "sound_step_subfolder.png");
  ExpectGolden("middle.png", "sound_seek_middle.png");
  ExpectGolden("end.png", "sound_seek_end.png");
}

}  // namespace

}  // namespace sound_steps_program_test
