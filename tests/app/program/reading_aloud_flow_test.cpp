// Reading a page aloud in the whole program, through the recording speech
// plug-in put in the device's program folder (it appends each text it is
// given to a log file of the test): the page is read sentence by sentence
// to its end, the page turns when the voice reaches the next page, and the
// reading goes on there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/speech_log.h"

namespace {

using namespace programtest;

std::string Sentence(int n) { return "Sentence number " + std::to_string(n) + " is read aloud."; }

using ReadingAloudFlow = ProgramTest;

TEST_F(ReadingAloudFlow, ThePageIsReadWholeThenThePageTurnsAndTheReadingGoesOn) {
  InstallRecordingSpeechPlugin();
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
  const std::vector<std::string> spoken = SpokenTexts(log);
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
