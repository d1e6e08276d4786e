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

#include "foundation/encoded_string/encoded_string.h"
#include "storage/settings/global_settings_file.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/book_builder.h"
#include "tests/support/picture_builder.h"

namespace view3_audio_history_program_test {
namespace {

using namespace programtest;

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

void MakeBook() {
  const std::string one = audiofix::MakeOgg("program-one", "-r 8000 -c 1 -b 16", "synth 1 sine 440");
  const std::string two = audiofix::MakeOgg("program-two", "-r 11025 -c 1 -b 16", "synth 2.5 sine 660");
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  std::filesystem::copy_file(one, HostPath("\\eBooks\\one.ogg"));
  std::filesystem::copy_file(two, HostPath("\\eBooks\\two.ogg"));
  const std::string page =
      "<html><head><title>Talks</title></head><body>\n<p><a href=\"#\" onclick=\"audio.show('one.ogg|First "
      "talk;two.ogg|Second talk'); audio.goto_track(1); return false;\">Listen link</a></p>\n<p>Some text of the "
      "page.</p>\n</body></html>\n";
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

void ShowToolbarButtons() {
  GlobalSettingsFile settings;
  EncodedString path;
  path.FromWide(u"\\Windows\\QVR_global_configuration.qvr");
  ASSERT_EQ(settings.OpenOrCreate(path, false), RecordResult::kOk);
  ASSERT_EQ(settings.SetWord96(0x1 | 0x8000), RecordResult::kOk);
  ASSERT_TRUE(settings.Save());
  settings.Close();
}

std::string Seen(const std::string& name) { return ShotLine(name + ".png"); }

}  // namespace

using ViewAudioHistoryProgram = ProgramTest;

TEST_F(ViewAudioHistoryProgram, ForwardShowsTheAudioPageOnTheTrackItWasLeftOn) {
  ASSERT_NO_FATAL_FAILURE(MakeBook());
  ShowToolbarButtons();
  const std::string rec = WorkPath("rec");
  ASSERT_TRUE(Runs({"\\eBooks\\talks.corv"}, "settle\n" + Seen("page") + "tap 40 42\nwait 300\nsettle\n" + Seen("audio") +
                                                 "key back\nsettle\n" + Seen("back") +
                                                 "tap 52 306\nwait 300\nsettle\n" + Seen("forward") + "quit\n",
                   {{"TESSALYN_AUDIO", "record:" + rec}}));
  const testpng::Picture audio = Shot("audio.png");
  ASSERT_GT(PixelsOf(audio, kGreen), 1000) << "the link did not show the second track";
  EXPECT_EQ(DifferingPixels(Shot("page.png"), Shot("back.png"), kPageTop, kPageBottom), 0)
      << "Back did not show the link's page";
  const testpng::Picture forward = Shot("forward.png");
  EXPECT_EQ(PixelsOf(forward, kRed), 0) << "Forward showed the first track";
  EXPECT_EQ(DifferingPixels(audio, forward, kPageTop, kPageBottom), 0)
      << "Forward did not show the audio page as it was left";
  // The sound opened: the link's first track, the second it chose, then
  // the second again when Forward showed it.
  EXPECT_EQ(WavRate(rec + "-3.wav"), "11025");
  EXPECT_FALSE(std::filesystem::exists(rec + "-4.wav"));
}

}  // namespace view3_audio_history_program_test
