// Reading a page aloud in the whole program, through the recording speech
// plug-in put in the device's program folder (it appends each text it is
// given to a log file of the test): the page is read sentence by sentence
// to its end, the page turns when the voice reaches the next page, and the
// reading goes on there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// The texts the plug-in was given to speak, in order.
std::vector<std::string> Spoken(const std::string& log) {
  std::vector<std::string> texts;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("speak ", 0) != 0) continue;
    std::string text = line.substr(6);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    texts.push_back(text);
  }
  return texts;
}

std::string Sentence(int n) { return "Sentence number " + std::to_string(n) + " is read aloud."; }

using ReadingAloudFlow = ProgramTest;

TEST_F(ReadingAloudFlow, ThePageIsReadWholeThenThePageTurnsAndTheReadingGoesOn) {
  const std::filesystem::path folder = std::filesystem::path(HostPath("\\Program Files\\tessalyn"));
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(TESSALYN_PLUGIN_DIR) + "/fake_tts_recording.so",
                             folder / "corvplugin_text_to_speech.so",
                             std::filesystem::copy_options::overwrite_existing);
  // A link that reads the page, twelve one-sentence paragraphs, and as many
  // again, which the first page cannot hold.
  std::string html = "<html><body><p><a href=\"#\" onclick=\"voice.read(); return false;\">Read</a></p>";
  constexpr int kSentences = 24;
  for (int i = 1; i <= kSentences; ++i) html += "<p>" + Sentence(i) + "</p>";
  html += "</body></html>";
  WriteHostFile("\\My Documents\\aloud.html", html);
  const std::string log = WorkPath("speech.log");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\aloud.html"},
                     "wait 300\n" + ShotLine("start.png") + "tap 20 43\nwait 6000\n" + ShotLine("read.png") + "quit\n",
                     &output, {{"FAKE_TTS_LOG_FILE", log}}),
            0)
      << output;
  std::ifstream in(log);
  const std::vector<std::string> spoken = Spoken(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_FALSE(spoken.empty()) << "nothing was spoken\n" << output;
  // Every sentence, each once and in order, the first page's and the
  // next page's.
  std::vector<std::string> expected;
  for (int i = 1; i <= kSentences; ++i) expected.push_back(Sentence(i));
  std::vector<std::string> sentences;
  for (const std::string& text : spoken)
    if (text.rfind("Sentence", 0) == 0) sentences.push_back(text);
  EXPECT_EQ(sentences, expected);
  // The voice went past the first page: the page turned.
  const testpng::Picture start = Shot("start.png");
  const testpng::Picture read = Shot("read.png");
  ASSERT_EQ(start.width, 240) << output;
  EXPECT_GT(DifferingPixels(start, read, kPageTop, kPageBottom - kPositionBarHeight), 500) << "the page did not turn";
}

}  // namespace
