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
#include "tests/support/audio_fixtures.h"
#include "tests/support/book_builder.h"
#include "tests/support/picture_builder.h"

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

// On the 16-bit screen.
constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kGreen = 0x00FF00u;

std::vector<uint8_t> SolidGif(uint16_t width, uint16_t height, uint8_t red, uint8_t green, uint8_t blue) {
  picture::GifImage image;
  image.width = width;
  image.height = height;
  image.indices.assign(static_cast<size_t>(width) * height, 0);
  return picture::SimpleGif(image, {red, green, blue, 0, 0, 0});
}

int PixelsOf(const testpng::Picture& picture, uint32_t colour) {
  int count = 0;
  for (uint32_t pixel : picture.pixels) count += pixel == colour;
  return count;
}

class AudioPageTracks : public ProgramTest {
 protected:
  void MakeBook(const std::string& onclick) {
    const std::string one = audiofix::MakeOgg("program-one", "-r 8000 -c 1 -b 16", "synth 1 sine 440");
    const std::string two = audiofix::MakeOgg("program-two", "-r 11025 -c 1 -b 16", "synth 2.5 sine 660");
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    std::filesystem::copy_file(one, HostPath("\\eBooks\\one.ogg"));
    std::filesystem::copy_file(two, HostPath("\\eBooks\\two.ogg"));
    const std::string page = "<html><head><title>Talks</title></head><body>\n<p><a href=\"#\" onclick=\"" + onclick +
                             " return false;\">Listen link</a></p>\n<p>Some text of the page.</p>\n</body></html>\n";
    testbuild::BookRecipe recipe;
    recipe.text.assign(page.begin(), page.end());
    const std::string title = "Talks";
    recipe.fullName.assign(title.begin(), title.end());
    recipe.resourceRecords = 2;
    testbuild::BuiltBook built = testbuild::BuildBook(recipe);
    built.Record(built.layout.firstResource) = SolidGif(40, 30, 255, 0, 0);
    built.Record(built.layout.firstResource + 1) = SolidGif(60, 20, 0, 255, 0);
    const std::vector<uint8_t> bytes = built.Bytes();
    WriteHostFile("\\eBooks\\talks.corv", std::string(bytes.begin(), bytes.end()));
  }
};

TEST_F(AudioPageTracks, GoToTrackForwardAndBackShowEachTracksPictureAndPlayIt) {
  ASSERT_NO_FATAL_FAILURE(MakeBook("audio.show('one.ogg|First talk;two.ogg|Second talk'); audio.goto_track(1);"));
  Session session({"\\eBooks\\talks.corv"}, {{"TESSALYN_AUDIO", "record:" + WorkPath("rec")}});
  ASSERT_TRUE(session.Step("", std::chrono::seconds(60)).read);
  const std::string rec = WorkPath("rec");

  // The link: the page of the second track, its green picture.
  testpng::Picture shot;
  Look look = See(session, "tap 40 42\nwait 300\n", &shot);
  EXPECT_GT(PixelsOf(shot, kGreen), 1000) << "the second track's picture";
  EXPECT_EQ(PixelsOf(shot, kRed), 0) << "the first track's picture";

  // The Tools menu's Back and Forward, each playing the track it shows.
  struct Step {
    int item;
    uint32_t shown, hidden;
    const char* rate;
  };
  const Step steps[] = {{kBackSound, kRed, kGreen, "8000"}, {kForwardSound, kGreen, kRed, "11025"}};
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
    EXPECT_GT(PixelsOf(shot, step.shown), 500);
    EXPECT_EQ(PixelsOf(shot, step.hidden), 0);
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
  ASSERT_NO_FATAL_FAILURE(MakeBook(kBookmarkOnTheAudioPage));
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
  ASSERT_NO_FATAL_FAILURE(MakeBook(kBookmarkOnTheAudioPage));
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
