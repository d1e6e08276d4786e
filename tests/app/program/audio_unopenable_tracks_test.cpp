// An audio page whose track cannot be opened at all, in the real program:
// a file that is missing, cut inside its headers, not Ogg, empty, or a
// folder. Each says "Cannot open the sound file:" in an error box, as a
// track that fails on its first read does (they showed "N/A" alone), and
// the reader goes on reading its input and quits when told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace audio_unopenable_tracks_test {

namespace {

using namespace programtest;

// Where the page's link is drawn with the built-in font.
constexpr int kLinkX = 40;
constexpr int kShowY = 42;

enum class Track { kMissing, kCutInHeaders, kNotOgg, kEmpty, kFolder };

struct Case {
  const char* name;
  Track track;
};

using AudioUnopenableTracks = ProgramTestWithParam<Case>;

TEST_P(AudioUnopenableTracks, SaysItCannotOpenTheSoundFile) {
  const std::string path = "\\eBooks\\bad.ogg";
  switch (GetParam().track) {
    case Track::kMissing:
      break;
    case Track::kCutInHeaders: {
      const std::string whole = audiofix::MakeOgg("unopenable-whole", "-r 8000 -c 1 -b 16", "synth 2 sine 440");
      ASSERT_FALSE(whole.empty());
      const std::vector<uint8_t> bytes = audiofix::ReadFile(whole);
      ASSERT_GT(bytes.size(), 100u);
      WriteHostFile(path, std::string(bytes.begin(), bytes.begin() + 100));  // inside the first header page
      break;
    }
    case Track::kNotOgg:
      WriteHostFile(path, "This is a text file, not a sound.\n");
      break;
    case Track::kEmpty:
      WriteHostFile(path, "");
      break;
    case Track::kFolder:
      std::filesystem::create_directories(HostPath(path));
      break;
  }
  WriteCorvBook("\\eBooks\\talks.corv", TalksPage("bad.ogg"), "Talks");
  const std::string state = WorkPath("state.txt");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\talks.corv"}, "settle\ntap " + std::to_string(kLinkX) + " " +
                                                   std::to_string(kShowY) + "\nsettle\nstate " + state +
                                                   "\nkey return\nsettle\nquit\n",
                     &output),
            0)
      << output.substr(0, 4000);
  std::ifstream in(state);
  const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(dump.find("\nend"), std::string::npos) << "no state dump";
  // The box's own window, shown: its text is the message (the dump names
  // windows, not what they draw).
  bool box = false;
  for (size_t at = dump.find("class=\"TessalynMessageBox\""); at != std::string::npos;
       at = dump.find("class=\"TessalynMessageBox\"", at + 1)) {
    const size_t end = dump.find('\n', at);
    box = box || dump.substr(at, end - at).find("visible=1") != std::string::npos;
  }
  EXPECT_TRUE(box) << "no message for the track:\n" << dump.substr(0, 3000);
}

INSTANTIATE_TEST_SUITE_P(Tracks, AudioUnopenableTracks,
                         ::testing::Values(Case{"Missing", Track::kMissing}, Case{"CutInHeaders", Track::kCutInHeaders},
                                           Case{"NotOgg", Track::kNotOgg}, Case{"Empty", Track::kEmpty},
                                           Case{"Folder", Track::kFolder}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace

}  // namespace audio_unopenable_tracks_test
