// Reading aloud in the real program, through speech plug-ins put in the
// device's program folder, started by a link that calls voice.read with a
// speech parameter:
//   - the recording plug-in, holding every text until it is stopped (the
//     voice is still reading when the input comes): the parameter reaches
//     the plug-in; a key while the voice reads only stops it, the page
//     stays; the next key turns the page; a tap on the page while it reads
//     only stops it too;
//   - a plug-in of the wrong version (one entry point missing): the error
//     box with its own caption, and nothing is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reading_aloud_input_program_test {

namespace {

using namespace programtest;

constexpr const char* kPage = "\\My Documents\\aloud.html";
// The link on the page's first line, and a place on the page's text.
constexpr const char* kReadLink = "tap 20 43\nwait 500\n";
constexpr const char* kTapText = "tap 120 200\nwait 300\n";

void InstallPlugin(const std::string& name) {
  const std::filesystem::path folder = HostPath("\\Program Files\\tessalyn");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(TESSALYN_PLUGIN_DIR) + "/" + name + ".so",
                             folder / "corvplugin_text_to_speech.so",
                             std::filesystem::copy_options::overwrite_existing);
}

// The lines of the plug-in's log that start with `word`, less the word.
std::vector<std::string> Logged(const std::string& log, const std::string& word) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(word + " ", 0) == 0) lines.push_back(line.substr(word.size() + 1));
  return lines;
}

class ReadingAloudInput : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    // A link that reads the page, then more sentences than a page holds.
    std::string html = "<html><body><p><a href=\"#\" onclick=\"voice.read(1252); return false;\">Read</a></p>";
    for (int i = 1; i <= 30; ++i) html += "<p>Sentence number " + std::to_string(i) + " is read aloud.</p>";
    WriteHostFile(kPage, html + "</body></html>");
  }
};

TEST_F(ReadingAloudInput, AKeyOrATapWhileTheVoiceReadsOnlyStopsIt) {
  InstallPlugin("fake_tts_recording");
  const std::string log = WorkPath("speech.log");
  std::string input = "wait 300\n" + ShotLine("start.png");
  input += std::string(kReadLink) + "key next\nwait 300\n" + ShotLine("key_stopped.png");
  input += "key next\nwait 300\n" + ShotLine("turned.png") + "key prior\nwait 300\n";
  input += std::string(kReadLink) + kTapText + ShotLine("tap_stopped.png") + "quit\n";
  ASSERT_TRUE(Runs({kPage}, input, {{"FAKE_TTS_LOG_FILE", log}, {"FAKE_TTS_HOLD", "1"}}));
  const std::string logged = ReadWorkFile("speech.log");
  EXPECT_EQ(Logged(logged, "set"), (std::vector<std::string>{"1252 0 0 0", "1252 0 0 0"})) << logged;
  EXPECT_EQ(Logged(logged, "speak").size(), 2u) << logged;
  EXPECT_EQ(Logged(logged, "stopped").size(), 2u) << "the key and the tap each stopped the voice\n" << logged;
  const testpng::Picture start = Shot("start.png");
  ASSERT_GT(start.width, 0);
  EXPECT_EQ(DifferingPixels(start, Shot("key_stopped.png")), 0) << "the key turned the page";
  EXPECT_GT(DifferingPixels(start, Shot("turned.png"), kPageTop, kPageBottom - kPositionBarHeight), 500)
      << "the next key did not turn the page";
  EXPECT_EQ(DifferingPixels(start, Shot("tap_stopped.png")), 0) << "the tap did more than stop the voice";
}

TEST_F(ReadingAloudInput, APluginOfTheWrongVersionIsNamedInItsOwnBox) {
  InstallPlugin("fake_tts_no_read_mode");
  ASSERT_TRUE(Runs({kPage}, "wait 300\n" + std::string(kReadLink) + "state " + WorkPath("box.txt") + "\n" +
                                ShotLine("box.png") + "key return\nwait 200\nstate " + WorkPath("after.txt") +
                                "\nquit\n"));
  const std::string box = ReadWorkFile("box.txt");
  EXPECT_NE(WindowLine(box, "class", "TessalynMessageBox").find("title=\"You're dead!\""), std::string::npos) << box;
  ExpectGolden("box.png", "speech_plugin_wrong_version.png");
  EXPECT_NE(ReadWorkFile("after.txt").find("modal 0\n"), std::string::npos) << "one box, then nothing more";
}

}  // namespace

}  // namespace reading_aloud_input_program_test
