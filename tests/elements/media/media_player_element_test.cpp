// The media player element in a document view over the recording
// application: the panel's texts and place, the gradient rows (and a
// partial redraw equal to those rows of a full one), the picture of the
// current track, the commands it takes and enables, hiding that stops the
// audio, the seek bar seeking, the "AVSM" chunk byte for byte with the
// player's pair beside it (in the history entry too), damaged chunks, and
// a bookmark on the audio page named after the track.
#include "elements/media/media_player_element.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/view/document_view.h"
#include "browser/view/history_entry.h"
#include "elements/page_elements/reader_page_element_maker.h"
#include "layout/objects/inline_image.h"
#include "platform/testing/profile.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/browser/view/view_fixture.h"
#include "tests/support/picture_builder.h"

namespace {

using viewtest::S;
using viewtest::W;

// A solid GIF of one colour.
std::vector<uint8_t> SolidGif(uint16_t width, uint16_t height, uint8_t red, uint8_t green, uint8_t blue) {
  picture::GifImage image;
  image.width = width;
  image.height = height;
  // Every index is 0, so each pixel takes the first palette colour, the one passed in.
  image.indices.assign(static_cast<size_t>(width) * height, 0);
  return picture::SimpleGif(image, {red, green, blue, 0, 0, 0});
}

// A book whose streams 1 and 2 are pictures (40 x 30 red, 60 x 20 green)
// and whose stream 3 is no picture; without pictures, none of them.
std::vector<uint8_t> AudioBook(bool pictures) {
  // Three paragraphs of text in code page 1252 are followed by three resource records. The name
  // written to fullName is what FormatTitle shows later.
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(viewtest::NumberedParagraphs(3), 1252);
  recipe.databaseName = "Talks";
  const std::string title = "Talks of the town";
  recipe.fullName.assign(title.begin(), title.end());
  recipe.resourceRecords = 3;
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  // Resources are counted from the first resource record, so first, first + 1 and first + 2 are
  // streams 1 to 3 of the comment above.
  const uint32_t first = built.layout.firstResource;
  if (pictures) {
    built.Record(first) = SolidGif(40, 30, 255, 0, 0);
    built.Record(first + 1) = SolidGif(60, 20, 0, 255, 0);
    // These four bytes are no picture, so a lookup that reaches stream 3 has to pass over it.
    built.Record(first + 2) = {'n', 'o', 'p', 'e'};
  }
  return built.Bytes();
}

class MediaPlayerTest : public viewtest::ViewTest {
 protected:
  // A 32-bit device profile is set before the base SetUp so the tests can compare full pixel
  // words. The recording application starts at second 59 of 3600, with four named tracks.
  void SetUp() override {
    devtest::DeviceProfile profile;
    profile.bitsPerPixel = 32;
    devtest::SetProfile(profile);
    viewtest::ViewTest::SetUp();
    InstallReaderPageElements();
    harness.application.trackNames = {u"First talk", u"Second talk", u"Third", u"Fourth"};
    harness.application.audioPosition = 59;
    harness.application.audioDuration = 3600;
  }
  void TearDown() override {
    // The view, and the player with it, is destroyed before the element maker installed in SetUp
    // is cleared.
    harness.view.reset();
    InstallIndexPageElementMaker(nullptr);
  }

  // Opens the book and shows its audio page.
  ReaderMediaPlayer* ShowPlayer(bool pictures = true) {
    EXPECT_TRUE(OpenBook(u"\\talks.corv", AudioBook(pictures)));
    bool repaint = false;
    // Opening the $audio fragment makes the media player the document element.
    EXPECT_TRUE(view().OpenFragment(W(u"$audio"), false, &repaint, false));
    PageElement* element = view().GetDocumentElement();
    EXPECT_NE(element, nullptr);
    // Only an element of kind 6 is cast; any other yields nullptr, which the callers' ASSERT_NE
    // catches.
    if (element == nullptr || element->GetKind() != 6) return nullptr;
    auto* player = static_cast<ReaderMediaPlayer*>(static_cast<MediaPlayerElement*>(element));
    // The paint gives each test a fully drawn screen to read.
    harness.Paint();
    return player;
  }
  // Pixels are stored row by row, with harness.width entries per row.
  uint32_t Pixel(const std::vector<uint32_t>& pixels, int32_t x, int32_t y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(harness.width) + static_cast<size_t>(x)];
  }
  // Collects the application's events whose name starts with prefix, each as its name and number,
  // such as "audio toggle 0".
  std::vector<std::string> Calls(const char* prefix) const {
    std::vector<std::string> out;
    for (const auto& event : harness.application.events) {
      // rfind at position 0 matches only when the name starts with prefix.
      if (event.what.rfind(prefix, 0) == 0) out.push_back(event.what + " " + std::to_string(event.number));
    }
    return out;
  }
};

// The panel spans nine tenths of the element's width, centred within one pixel, with its bottom 15
// pixels above the element's bottom. The picture area runs from 15 below the top to 15 above the
// panel.
TEST_F(MediaPlayerTest, PanelShowsTitleTrackAndTimesCentredAtTheBottom) {
  ReaderMediaPlayer* player = ShowPlayer();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->IsVisible());
  MediaPanel* panel = player->Panel();
  SharedWideString title;
  player->FormatTitle(&title);
  EXPECT_EQ(S(panel->FirstLabel()->Text()), S(title));
  EXPECT_EQ(S(title), u"Talks of the town") << "no author: the title alone";
  ASSERT_NE(view().GetSideFile(), nullptr);
  // An author in the side file goes before the title, joined by " - ".
  ASSERT_EQ(view().GetSideFile()->SetAuthor(reinterpret_cast<const WCHAR*>(u"Ann Author"), 10), RecordResult::kOk);
  player->FormatTitle(&title);
  EXPECT_EQ(S(title), u"Ann Author - Talks of the town");
  EXPECT_EQ(S(panel->SecondLabel()->Text()), u"First talk");
  // Position 59 of 3600 seconds is written as minutes and seconds, zero-padded: 00:59 and 60:00.
  EXPECT_EQ(S(panel->TimeLabel()->Text()), u"00:59 | 60:00");
  Rect bounds;
  ASSERT_TRUE(player->GetBounds(&bounds));
  const Rect& placed = panel->Bounds();
  EXPECT_EQ(placed.width, bounds.width * 9 / 10);
  EXPECT_EQ(placed.y + placed.height, bounds.y + bounds.height - 15) << "the row's margin below";
  EXPECT_LE(std::abs((placed.x + placed.width / 2) - (bounds.x + bounds.width / 2)), 1);
  // The picture area: above the panel's row, 15 down from the top.
  EXPECT_EQ(player->PictureArea().y, bounds.y + 15);
  EXPECT_EQ(player->PictureArea().y + player->PictureArea().height, placed.y - 15);

  // Without a duration the time says so.
  harness.application.audioPosition = 65;
  harness.application.audioDuration = -1;
  // After command 110 the time text shows the new position, and N/A for the duration of -1.
  player->ExecuteCommand(110, 0);
  EXPECT_EQ(S(panel->TimeLabel()->Text()), u"01:05 | N/A");
}

// Without pictures, the area above the panel is a vertical gradient. At row y the level is (y -
// top) * 120 / height for red and green, and level * 140 / 120 for blue. For example, 50 rows down
// in a 300-pixel element the level is 20 and blue is 23.
TEST_F(MediaPlayerTest, GradientRowsWithoutPicturesAndAPartialRedrawEqualsTheFullOne) {
  ReaderMediaPlayer* player = ShowPlayer(false);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Picture(), nullptr);
  Rect bounds;
  ASSERT_TRUE(player->GetBounds(&bounds));
  const std::vector<uint32_t> full = harness.Pixels();
  ASSERT_FALSE(full.empty());
  const int32_t panelTop = player->Panel()->Bounds().y;
  // The gradient is sampled every seventh row, at two columns near both edges.
  for (int32_t y = bounds.y; y < panelTop; y += 7) {
    const uint32_t level = static_cast<uint32_t>((y - bounds.y) * 120 / bounds.height);
    const uint32_t expected = level << 16 | level << 8 | (level * 140 / 120);
    EXPECT_EQ(Pixel(full, 2, y), expected) << "row " << y;
    EXPECT_EQ(Pixel(full, bounds.width - 3, y), expected) << "row " << y;
  }
  // A band repainted alone gives the same rows.
  const Rect band{bounds.x + 10, bounds.y + 37, 100, 41};
  // The band is first painted white, so any pixel that Redraw(&band) fails to repaint would differ
  // from the full paint.
  ASSERT_TRUE(harness.surface.BeginDraw(false));
  harness.surface.SetPenColor(Color::FromRgb(255, 255, 255));
  harness.surface.SetFillColor(Color::FromRgb(255, 255, 255));
  harness.surface.DrawRect(band, true);
  player->Redraw(&band);
  harness.surface.EndDraw();
  const std::vector<uint32_t> partial = harness.Pixels();
  EXPECT_EQ(partial, full);
}

// Track n looks for picture n + 1 and falls back to lower streams, passing over missing ones and
// ones that are no picture.
TEST_F(MediaPlayerTest, EachTrackShowsTheNearestPictureAtOrBelowItsNumber) {
  ReaderMediaPlayer* player = ShowPlayer();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->Picture(), nullptr);
  EXPECT_EQ(player->Picture()->PictureSize().width, 40) << "track 0 shows picture 1";
  // Track 3: picture 4 is missing and 3 no picture, so picture 2.
  harness.application.audioTrack = 3;
  // After command 111 the player shows the current track's picture and name.
  player->ExecuteCommand(111, 0);
  ASSERT_NE(player->Picture(), nullptr);
  EXPECT_EQ(player->Picture()->PictureSize().width, 60);
  EXPECT_EQ(S(player->Panel()->SecondLabel()->Text()), u"Fourth");
  // Fitted with its aspect ratio into the area less 4 pixels, centred.
  const Rect& area = player->PictureArea();
  const Rect& picture = player->PictureRect();
  // The width is the area's width less 8, 4 on each side. The height keeps 60:20, so an area 240
  // wide gives a picture 232 by 77.
  EXPECT_EQ(picture.width, area.width - 8);
  EXPECT_EQ(picture.height, (area.width - 8) * 20 / 60);
  harness.Paint();
  const std::vector<uint32_t> pixels = harness.Pixels();
  EXPECT_EQ(Pixel(pixels, picture.x + picture.width / 2, picture.y + picture.height / 2), 0x00FF00u);
  EXPECT_EQ(Pixel(pixels, picture.x + picture.width + 2, picture.y + picture.height + 2), 0u) << "the shadow";
}

// Of commands 0 to 129, exactly the 24 listed are enabled. Commands 23 and 26 are handled and 4 is
// not, and of these only 23 leads to an audio call.
TEST_F(MediaPlayerTest, CommandsKeysAndTheSeekBar) {
  ReaderMediaPlayer* player = ShowPlayer();
  ASSERT_NE(player, nullptr);
  const std::vector<int32_t> enabled = {0,  1,  3,  5,  6,  7,  9,  10,  11,  12,  24,  55,
                                        74, 83, 84, 88, 89, 110, 111, 112, 114, 116, 117, 118};
  for (int32_t command = 0; command < 130; ++command) {
    const bool expected = std::find(enabled.begin(), enabled.end(), command) != enabled.end();
    EXPECT_EQ(player->IsCommandEnabled(command), expected) << "command " << command;
  }
  harness.application.Clear();
  CommandEvent toggle;
  toggle.command = 23;
  EXPECT_TRUE(player->HandleCommand(toggle));
  CommandEvent run;
  run.command = 26;
  run.lParam = 0xFFFFFF;
  EXPECT_TRUE(player->HandleCommand(run));
  CommandEvent other;
  other.command = 4;
  EXPECT_FALSE(player->HandleCommand(other));
  EXPECT_EQ(Calls("audio"), (std::vector<std::string>{"audio toggle 0"}));

  // The stylus on the bar's middle seeks to the middle of the track.
  harness.application.Clear();
  SeekBar* bar = player->Panel()->Bar();
  const Rect inner = bar->InnerRect();
  ASSERT_GT(inner.width, 2);
  // Down and up on the middle column of the inner bar should seek to about half of 3600 seconds.
  bar->OnPointerDown(Point{inner.x + (inner.width - 1) / 2, inner.y});
  bar->OnPointerUp(Point{inner.x + (inner.width - 1) / 2, inner.y});
  const std::vector<std::string> seeks = Calls("audio seek");
  ASSERT_FALSE(seeks.empty());
  // substr(11) skips "audio seek " and leaves the number of seconds.
  const int seconds = std::stoi(seeks.back().substr(11));
  // One column of the bar covers about 3600 / width seconds, which is the allowed error.
  EXPECT_NEAR(seconds, 1800, 3600 / inner.width + 1);
}

// Show(false) stops the audio once, and a repeated Show(false) makes no call. A player arranged
// with height 0 paints nothing, and destroying the view stops a shown player.
TEST_F(MediaPlayerTest, HidingStopsTheAudioAndAnElementOfHeightZeroDrawsNothing) {
  ReaderMediaPlayer* player = ShowPlayer();
  ASSERT_NE(player, nullptr);
  harness.application.Clear();
  EXPECT_TRUE(player->Show(false));
  EXPECT_FALSE(player->Painted());
  EXPECT_EQ(Calls("audio"), (std::vector<std::string>{"audio stop 0"}));
  EXPECT_TRUE(player->Show(false));
  EXPECT_EQ(Calls("audio").size(), 1u) << "no change does nothing";
  player->Show(true);
  Rect rest;
  // With bounds of height 0, the Redraw below must leave every pixel as it was.
  player->Arrange(&rest, Rect{0, 40, 240, 0});
  const std::vector<uint32_t> before = harness.Pixels();
  player->Redraw(nullptr);
  EXPECT_EQ(harness.Pixels(), before);
  // Destroying a shown player stops the audio too.
  harness.application.Clear();
  harness.view.reset();
  EXPECT_EQ(Calls("audio"), (std::vector<std::string>{"audio stop 0"}));
}

// The chunk holds the tag, a 4-byte big-endian version 1, a 4-byte big-endian byte length, and the
// UTF-8 address padded with zeros to a multiple of 4. The track and second go into the pair, not
// into the chunk.
TEST_F(MediaPlayerTest, StateChunkRoundTripsANonAsciiAddressWithThePairBeside) {
  ReaderMediaPlayer* player = ShowPlayer();
  ASSERT_NE(player, nullptr);
  harness.application.Clear();
  // SetSource starts playing at once, recorded as "audio play 0".
  player->SetSource(W(u"\\Audio\\caf\u00e9.ogg"));
  EXPECT_EQ(Calls("audio play"), (std::vector<std::string>{"audio play 0"}));
  harness.application.audioTrack = 2;
  harness.application.audioPosition = 17;
  MediaPoint pair;
  ByteStream stream;
  ASSERT_TRUE(player->SaveState(&pair, &stream));
  EXPECT_EQ(pair.track, 2);
  EXPECT_EQ(pair.position, 17);
  // "\Audio\café.ogg" is 16 bytes of UTF-8: no padding; one more letter
  // pads three bytes.
  const std::vector<uint8_t> head = {'A', 'V', 'S', 'M', 0, 0, 0, 1, 0, 0, 0, 16};
  ASSERT_EQ(stream.Size(), 28u);
  for (uint32_t i = 0; i < head.size(); ++i) EXPECT_EQ(stream.ByteAt(i), head[i]) << i;
  // é is the two bytes C3 A9, at offsets 10 and 11 of the address.
  EXPECT_EQ(stream.ByteAt(12 + 10), 0xC3);
  EXPECT_EQ(stream.ByteAt(12 + 11), 0xA9);
  player->SetSource(W(u"\\Audio\\caf\u00e9s.ogg"));
  ByteStream padded;
  ASSERT_TRUE(player->SaveState(&pair, &padded));
  // 17 address bytes round up to 20, so 12 + 20 = 32, and the padding bytes 29 to 31 are zero.
  ASSERT_EQ(padded.Size(), 32u);
  EXPECT_EQ(padded.ByteAt(29), 0);
  EXPECT_EQ(padded.ByteAt(31), 0);

  // Loading plays the address and starts the pair's track at its second.
  ReaderMediaPlayer other(&harness.surface, harness.view.get(), nullptr);
  harness.application.Clear();
  stream.readPos = 0;
  ASSERT_TRUE(other.LoadState(MediaPoint{3, 42}, &stream));
  EXPECT_EQ(S(other.Address()), u"\\Audio\\caf\u00e9.ogg");
  ASSERT_EQ(Calls("audio").size(), 1u);
  EXPECT_EQ(harness.application.events[0].what, "audio play from");
  EXPECT_EQ(harness.application.events[0].text, u"\\Audio\\caf\u00e9.ogg");
  EXPECT_EQ(harness.application.events[0].number, 3);
  EXPECT_EQ(harness.application.events[0].caption, 42);
}

// Each damaged copy of a good chunk must fail LoadState, leave the address empty and make no audio
// call. The cases are too short for the 12-byte head, a wrong tag, version 2, a length one byte
// past the data, a length with its top byte FF, and C3 28, which is not valid UTF-8.
TEST_F(MediaPlayerTest, DamagedChunksFailAndLeaveThePlayerAlone) {
  ReaderMediaPlayer* player = ShowPlayer();
  ASSERT_NE(player, nullptr);
  player->SetSource(W(u"\\a.ogg"));
  MediaPoint pair;
  ByteStream good;
  ASSERT_TRUE(player->SaveState(&pair, &good));
  std::vector<uint8_t> bytes;
  for (uint32_t i = 0; i < good.Size(); ++i) bytes.push_back(good.ByteAt(i));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"11 bytes", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 11)});
  std::vector<uint8_t> tag = bytes;
  tag[3] = 'X';
  cases.push_back({"another tag", tag});
  std::vector<uint8_t> version = bytes;
  version[7] = 2;
  cases.push_back({"version 2", version});
  std::vector<uint8_t> longer = bytes;
  // Byte 11, the low byte of the length, claims one more address byte than follows the head.
  longer[11] = static_cast<uint8_t>(bytes.size() - 12 + 1);
  cases.push_back({"a length beyond the bytes left", longer});
  std::vector<uint8_t> huge = bytes;
  // Byte 8 is the high byte of the big-endian length.
  huge[8] = 0xFF;
  cases.push_back({"a length of 4 GB", huge});
  std::vector<uint8_t> badUtf8 = {'A', 'V', 'S', 'M', 0, 0, 0, 1, 0, 0, 0, 2, 0xC3, 0x28, 0, 0};
  cases.push_back({"bytes that are not UTF-8", badUtf8});
  for (const Case& c : cases) {
    ReaderMediaPlayer other(&harness.surface, harness.view.get(), nullptr);
    ByteStream stream;
    ASSERT_TRUE(stream.WriteBytes(c.bytes.data(), static_cast<uint32_t>(c.bytes.size())));
    harness.application.Clear();
    EXPECT_FALSE(other.LoadState(MediaPoint{1, 5}, &stream)) << c.what;
    EXPECT_TRUE(other.Address().IsEmpty()) << c.what;
    EXPECT_TRUE(Calls("audio").empty()) << c.what;
  }
}

// CaptureState stores the track as elementPosition and the second as value, and SaveViewState
// writes the same pair as the side file's reading position. A bookmark with no name takes the
// current track's name, here track 1.
TEST_F(MediaPlayerTest, TheViewKeepsThePairAndABookmarkIsNamedAfterTheTrack) {
  ReaderMediaPlayer* player = ShowPlayer();
  ASSERT_NE(player, nullptr);
  player->SetSource(W(u"\\a.ogg"));
  harness.application.audioTrack = 1;
  harness.application.audioPosition = 33;
  HistoryEntry entry;
  ASSERT_TRUE(view().CaptureState(&entry, false));
  EXPECT_EQ(entry.elementPosition, 1);
  EXPECT_EQ(entry.value, 33);
  // The side file keeps the pair as the audio page's position.
  view().SaveViewState(false);
  ASSERT_NE(view().GetSideFile(), nullptr);
  uint32_t track = 0, position = 0, length = 0;
  ASSERT_NE(view().GetSideFile()->GetReadingPosition(&track, &position, &length), nullptr);
  EXPECT_EQ(track, 1u);
  EXPECT_EQ(position, 33u);

  BookParameterFile* side = view().GetSideFile();
  ASSERT_NE(side, nullptr);
  ASSERT_TRUE(view().AddBookmark(SharedWideString()));
  MarkIterator marks;
  // A mark of kind 65 is of the second class (not placed in the text).
  uint32_t mark = side->FirstBookmark(0, 0xFFFFFFFFu, &marks);
  if (mark == 0xFFFFFFFFu) mark = side->FirstBookmarkOfKind2(&marks);
  ASSERT_NE(mark, 0xFFFFFFFFu);
  EXPECT_EQ(side->GetBookmarkKind(mark), 65u);
  uint32_t count = 0;
  const WCHAR* note = side->GetBookmarkNote(mark, &count);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(note), count), u"Second talk");
}

}  // namespace
