// Reading aloud in the real program, started by a page's link that calls
// voice.read: a text without a sentence's end is handed to the speech
// plug-in in pieces of about 130 characters, cut between words, which
// together are the whole text; without the plug-in the link does nothing
// and shows nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/speech_log.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view_speech_program_test {
namespace {

using namespace programtest;

// A link that reads the page, then 80 words without a full stop.
std::string Words() {
  std::string words;
  for (int i = 0; i < 80; ++i) words += (i == 0 ? "word" : " word") + std::to_string(i);
  return words;
}

void WritePage() {
  WriteHostFile("\\My Documents\\aloud.html",
                "<html><body><p><a href=\"#\" onclick=\"voice.read(); return false;\">Read</a></p><p>" + Words() +
                    "</p></body></html>");
}

const std::string kReadLink = "tap 20 43\n";

using ViewSpeechProgram = ProgramTest;

TEST_F(ViewSpeechProgram, TextWithoutASentencesEndIsSpokenInPiecesCutBetweenWords) {
  InstallRecordingSpeechPlugin();
  WritePage();
  const std::string log = WorkPath("speech.log");
  ASSERT_TRUE(Runs({"\\My Documents\\aloud.html"}, "wait 300\n" + kReadLink + "wait 3000\nquit\n",
                   {{"FAKE_TTS_LOG_FILE", log}}));
  // The link's own line ("Read") is a text of its own, before the words.
  std::vector<std::string> pieces = SpokenTexts(log);
  ASSERT_FALSE(pieces.empty()) << "nothing was spoken";
  EXPECT_EQ(pieces.front(), "Read");
  pieces.erase(pieces.begin());
  ASSERT_GE(pieces.size(), 3u) << "the text was not cut";
  std::string joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(pieces[i]);
    if (i + 1 < pieces.size()) {
      EXPECT_GE(pieces[i].size(), 129u);
      EXPECT_LT(pieces[i].size(), 129u + 7);
    }
    joined += (i == 0 ? "" : " ") + pieces[i];
  }
  EXPECT_EQ(joined, Words()) << "a word lost, cut or given twice";
}

TEST_F(ViewSpeechProgram, WithoutThePluginTheLinkDoesNothingAndShowsNothing) {
  WritePage();
  ASSERT_TRUE(Runs({"\\My Documents\\aloud.html"}, "wait 300\n" + ShotLine("before.png") + kReadLink + "wait 500\n" +
                                                       ShotLine("after.png") + "state " + WorkPath("after.txt") +
                                                       "\nquit\n"));
  EXPECT_NE(ReadWorkFile("after.txt").find("modal 0\n"), std::string::npos) << "a message";
  EXPECT_EQ(DifferingPixels(Shot("before.png"), Shot("after.png"), kPageTop + 20, kPageBottom), 0);
}

}  // namespace
}  // namespace view_speech_program_test
