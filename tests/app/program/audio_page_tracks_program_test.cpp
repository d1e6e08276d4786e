// The audio page's tracks in the real program: a book whose streams 1 and 2
// are pictures (a red one and a green one) and whose link shows the audio
// page over two named Ogg files and goes to the second track at once
// ("audio.goto_track", which selects it without starting it). Each track
// shows the picture of its number; the Tools menu's Back and Forward change
// the track and the picture with it; each choice opens the sound of the
// chosen file (each file has its own rate, which the recording keeps). A
// bookmark made there is named after its track.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/encoded_string/encoded_string.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"
#include "tests/app/program/talks_book.h"

namespace audio_page_tracks_program_test {
namespace {

using namespace programtest;
using crawler::Session;
using crawler::State;
using crawler::Tap;

constexpr int kBackSound = 40174;
constexpr int kForwardSound = 40175;
constexpr int kToolsKey = 40053;
constexpr int kEbookKey = 40054;
constexpr uint32_t kNoMark = 0xFFFFFFFFu;

using AudioPageTracks = ProgramTest;

TEST_F(AudioPageTracks, GoToTrackForwardAndBackShowEachTracksPictureAndPlayIt) {
  ASSERT_NO_FATAL_FAILURE(WriteTalksBook("audio.show('one.ogg|First talk;two.ogg|Second talk'); audio.goto_track(1);"));
  Session session({"\\eBooks\\talks.corv"}, {{"TESSALYN_AUDIO", "record:" + WorkPath("rec")}});
  ASSERT_TRUE(session.Step("", std::chrono::seconds(60)).read);
  const std::string rec = WorkPath("rec");

  // The link: the page of the second track, its green picture.
  testpng::Picture shot;
  Look look = See(session, "tap 40 42\nwait 300\n", &shot);
  EXPECT_GT(PixelsOfColour(shot, kTrackTwoGreen), 1000) << "the second track's picture";
  EXPECT_EQ(PixelsOfColour(shot, kTrackOneRed), 0) << "the first track's picture";

  // The Tools menu's Back and Forward, each playing the track it shows.
  struct Step {
    int item;
    uint32_t shown, hidden;
    const char* rate;
  };
  const Step steps[] = {{kBackSound, kTrackOneRed, kTrackTwoGreen, "8000"}, {kForwardSound, kTrackTwoGreen, kTrackOneRed, "11025"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.item == kBackSound ? "Back" : "Forward");
    const std::string tools = look.KeyTap(kToolsKey);
    ASSERT_FALSE(tools.empty()) << crawler::Describe(look.state);
    const Look menu = See(session, tools);
    std::string item;
    for (const crawler::MenuItemRecord& entry : menu.state.items)
      if (entry.id == step.item && entry.hasRect) item = Tap(entry.rect);
    ASSERT_FALSE(item.empty()) << crawler::Describe(menu.state);
    look = See(session, item + "wait 300\n", &shot);
    EXPECT_GT(PixelsOfColour(shot, step.shown), 500);
    EXPECT_EQ(PixelsOfColour(shot, step.hidden), 0);
  }
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
  // One opening of the sound per track chosen, at the chosen file's rate:
  // the link's first track (it starts playing), the second that
  // goto_track selects without starting it, then Back's and Forward's.
  const auto wav = [&rec](int i) { return rec + "-" + std::to_string(i) + ".wav"; };
  EXPECT_EQ(WavRate(wav(1)), "8000");
  EXPECT_EQ(WavRate(wav(2)), "11025");
  EXPECT_EQ(WavSamples(wav(2)), "0") << "goto_track started the track";
  EXPECT_EQ(WavRate(wav(3)), "8000");
  EXPECT_EQ(WavRate(wav(4)), "11025");
  EXPECT_FALSE(std::filesystem::exists(wav(5)));
}

// A bookmark made on the audio page (the only road there is a book's
// script: the page disables the bookmark command) is named after the track
// that was chosen, and kept as an audio page's mark (kind 65).
constexpr char kBookmarkOnTheAudioPage[] =
    "audio.show('one.ogg|First talk;two.ogg|Second talk'); audio.goto_track(1); bookmarks.add('');";

TEST_F(AudioPageTracks, ABookmarkOnTheAudioPageIsNamedAfterItsTrack) {
  ASSERT_NO_FATAL_FAILURE(WriteTalksBook(kBookmarkOnTheAudioPage));
  Session session({"\\eBooks\\talks.corv"}, {{"TESSALYN_AUDIO", "record:" + WorkPath("rec")}});
  ASSERT_TRUE(session.Step("", std::chrono::seconds(60)).read);
  See(session, "tap 40 42\nwait 300\n");
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  BookParameterFile file;
  EncodedString path;
  path.FromWide(u"\\eBooks\\talks.corv");
  ASSERT_EQ(file.OpenReadOnly(path), RecordResult::kOk);
  MarkIterator walk;
  std::vector<std::u16string> notes;
  for (uint32_t m = file.FirstBookmarkOfKind2(&walk); m != kNoMark; m = file.NextBookmark(&walk)) {
    EXPECT_EQ(file.GetBookmarkKind(m), 65u);
    uint32_t count = 0;
    const WCHAR* note = file.GetBookmarkNote(m, &count);
    notes.push_back(note != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(note), count) : u"(none)");
  }
  EXPECT_EQ(notes, std::vector<std::u16string>{u"Second talk"});
}

// A book whose only bookmark was made on the audio page: the Annotations
// item shows the list (not "There is no annotation"), which names it.
TEST_F(AudioPageTracks, TheAnnotationsPageListsABookmarkMadeOnTheAudioPage) {
  ASSERT_NO_FATAL_FAILURE(WriteTalksBook(kBookmarkOnTheAudioPage));
  Session session({"\\eBooks\\talks.corv"}, {{"TESSALYN_AUDIO", "record:" + WorkPath("rec")}});
  ASSERT_TRUE(session.Step("", std::chrono::seconds(60)).read);
  const Look player = See(session, "tap 40 42\nwait 300\n");
  const Look menu = See(session, player.KeyTap(kEbookKey));
  const Look annotations = See(session, menu.ItemTap("Annotations") + "settle\n");
  EXPECT_EQ(annotations.state.modal, 0) << "a message instead of the list";
  EXPECT_EQ(annotations.Texts(), std::vector<std::string>{"Second talk"}) << annotations.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace
}  // namespace audio_page_tracks_program_test
