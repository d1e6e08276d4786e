// The image view element on the 32-bit headless screen: what Fit and 100 %
// show, keys and drags panning, the incremental pan against the mapping of
// a full redraw after every one of 200 random drags at several zooms (with
// and without the pre-scaled copy), commands and their enabling, the
// "IMVW" chunk, and pictures that are refused or far larger than the view.
#include <algorithm>
#include <random>

#include "platform/testing/gdi.h"
#include "tests/elements/media/image_view_fixture.h"
#include "tests/support/picture_builder.h"

namespace {

using imageviewtest::ImageViewTest;
using imageviewtest::LoadPicture;
using imageviewtest::MakePicture;
using imageviewtest::PictureFolder;
using imageviewtest::PictureFromBytes;

class ImageViewPixels : public ImageViewTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = new std::string(PictureFolder());
    big_ = new std::string(MakePicture(*folder_, 1024, 600, "bmp"));
  }
  static void TearDownTestSuite() {
    delete folder_;
    delete big_;
  }
  static std::string* folder_;
  static std::string* big_;
};
std::string* ImageViewPixels::folder_ = nullptr;
std::string* ImageViewPixels::big_ = nullptr;

TEST_F(ImageViewPixels, HundredPercentIsAnExactCopyAndFitLeavesBackgroundStrips) {
  ASSERT_TRUE(Show(LoadPicture(*big_)));
  EXPECT_EQ(view->Viewport().Zoom(), 256);
  EXPECT_EQ(view->GetSourceIndex(), -1);
  EXPECT_EQ(FirstWrongPixel(), "");
  EXPECT_EQ(Pixel(0, 0), imageviewtest::PictureColour(0, 0));
  EXPECT_EQ(Pixel(239, 319), imageviewtest::PictureColour(239, 319));
  view->ExecuteCommand(28, 0);  // Fit: 240 x 140 in the middle
  EXPECT_EQ(view->Viewport().Scaled().width, 240);
  EXPECT_EQ(view->Viewport().Offset().y, (320 - view->Viewport().Scaled().height) >> 1);
  EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);
  EXPECT_EQ(Pixel(5, 315), 0xFFFFFFu);
  EXPECT_EQ(FirstWrongPixel(), "");
  EXPECT_EQ(application.Count("progress"), 1);
  // Another background colour fills the strips.
  view->SetBackground(Color::FromRgb(10, 20, 30));
  view->Redraw(nullptr);
  EXPECT_EQ(Pixel(5, 5), 0x0A141Eu);
  EXPECT_EQ(FirstWrongPixel(), "");
}

TEST_F(ImageViewPixels, KeysPanSixteenPixelsAndDragsTwiceTheDrag) {
  ASSERT_TRUE(Show(LoadPicture(*big_)));
  CommandEvent key;
  key.command = 2;  // up a row of the pen: the picture moves up
  EXPECT_TRUE(view->HandleCommand(key));
  EXPECT_EQ(view->Viewport().Offset(), (Point{0, -16}));
  key.command = 3;
  EXPECT_TRUE(view->HandleCommand(key));
  EXPECT_EQ(view->Viewport().Offset(), (Point{0, -16}));  // clamped at the left edge
  key.command = 8;
  EXPECT_TRUE(view->HandleCommand(key));
  EXPECT_EQ(view->Viewport().Offset(), (Point{-16, -32}));
  EXPECT_EQ(FirstWrongPixel(), "");
  key.command = 9;
  EXPECT_FALSE(view->HandleCommand(key));
  // Code 26 runs the command it carries, unless none.
  key.command = 26;
  key.lParam = 48;
  EXPECT_TRUE(view->HandleCommand(key));
  key.lParam = 0xFFFFFF;
  EXPECT_TRUE(view->HandleCommand(key));
  EXPECT_EQ(application.Commands("execute"), (std::vector<int32_t>{48}));

  Drag(Point{100, 100}, Point{90, 80});
  EXPECT_EQ(view->Viewport().Offset(), (Point{-36, -72}));
  EXPECT_EQ(FirstWrongPixel(), "");
  Drag(Point{10, 10}, Point{200, 300});  // clamped at the top-left
  EXPECT_EQ(view->Viewport().Offset(), (Point{0, 0}));
  EXPECT_EQ(FirstWrongPixel(), "");
}

TEST_F(ImageViewPixels, APictureSmallerThanTheViewIsCentredAndDoesNotPan) {
  ASSERT_TRUE(Show(LoadPicture(MakePicture(*folder_, 50, 50, "gif"))));
  EXPECT_EQ(view->Viewport().Offset(), (Point{95, 135}));
  EXPECT_EQ(FirstWrongPixel(), "");
  CommandEvent key;
  key.command = 1;
  view->HandleCommand(key);
  Drag(Point{100, 150}, Point{10, 10});
  EXPECT_EQ(view->Viewport().Offset(), (Point{95, 135}));
  EXPECT_EQ(FirstWrongPixel(), "");
  EXPECT_FALSE(view->IsCommandEnabled(39));
  EXPECT_FALSE(view->IsCommandEnabled(32));
}

// After every one of 200 random drags, what the incremental pan left on
// the screen is the full redraw's mapping; at the end a full redraw
// changes nothing.
class ImageViewRandomPan : public ImageViewPixels {
 protected:
  void RandomDrags(uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(0, 239), row(0, 319), step(-40, 40);
    for (int i = 0; i < 200; ++i) {
      Point at{coordinate(random), row(random)};
      StylusDown(at.x, at.y);
      // Two moves, each checked before the pen-up's full redraw.
      for (int move = 0; move < 2; ++move) {
        at = Point{std::clamp(at.x + step(random), 0, 239), std::clamp(at.y + step(random), 0, 319)};
        const POINT screen = OnScreen(at.x, at.y);
        devinput::StylusMove(screen.x, screen.y);
        devtest::PumpMessages();
        const std::string wrong = FirstWrongPixel();
        ASSERT_EQ(wrong, "") << "seed " << seed << ", drag " << i << ", move " << move << " at zoom "
                             << view->Viewport().Zoom();
      }
      StylusUp(at.x, at.y);
    }
    const std::vector<uint32_t> incremental = Screen();
    view->Redraw(nullptr);
    EXPECT_TRUE(incremental == Screen()) << "seed " << seed;
  }
};

struct PanCase {
  int32_t factor;  // applied once to 100 %
  bool scaledCopy;
};

class ImageViewRandomPanAt : public ImageViewRandomPan, public ::testing::WithParamInterface<PanCase> {};

TEST_P(ImageViewRandomPanAt, EqualsAFullRedraw) {
  const PanCase c = GetParam();
  ASSERT_TRUE(Show(LoadPicture(*big_)));
  if (c.factor != 256) view->ZoomAboutCentre(c.factor);
  ASSERT_EQ(view->Viewport().Zoom(), c.factor);
  if (!c.scaledCopy) devtest::FailGdiCreation(devtest::GdiFailure::Bitmaps, 1, true);
  RandomDrags(1000u + static_cast<uint32_t>(c.factor));
  EXPECT_EQ(view->HasScaledCopy(), c.scaledCopy) << c.factor;
}

// 100 %, 120 %, 307 % and 2900 %, and 80 % with and without the pre-scaled
// copy.
INSTANTIATE_TEST_SUITE_P(Zooms, ImageViewRandomPanAt,
                         ::testing::Values(PanCase{256, false}, PanCase{307, false}, PanCase{786, false},
                                           PanCase{7424, false}, PanCase{204, true}, PanCase{204, false}));

TEST_F(ImageViewPixels, AStretchedPanScrollsAndStretchesOnlyTheStrips) {
  ASSERT_TRUE(Show(LoadPicture(*big_)));
  view->ZoomAboutCentre(512);
  devtest::SetGdiJournal(true);
  devtest::ClearGdiJournal();
  Drag(Point{100, 100}, Point{95, 98});
  EXPECT_EQ(FirstWrongPixel(), "");
  // The move itself: the screen scrolled, then two strips stretched; the
  // pen-up redraws the whole element.
  const std::vector<std::string> journal = devtest::GdiJournal();
  int scrolls = 0;
  for (const std::string& line : journal) scrolls += line.rfind("ScrollDC(", 0) == 0 ? 1 : 0;
  EXPECT_EQ(scrolls, 2);
  EXPECT_GE(devtest::GdiJournalCount("StretchBlt"), 2);
}

TEST_F(ImageViewPixels, CommandsAndTheirEnabling) {
  ASSERT_TRUE(Show(LoadPicture(*big_)));
  struct Case {
    int32_t command;
    bool enabled;
  };
  const Case atHundred[] = {{30, true}, {32, true}, {39, true}, {26, true}, {33, true}, {3, true},
                            {25, false}, {40, false}, {48, false}, {0, false}};
  for (const Case& c : atHundred) EXPECT_EQ(view->IsCommandEnabled(c.command), c.enabled) << c.command;
  view->ExecuteCommand(28, 0);
  EXPECT_FALSE(view->IsCommandEnabled(32));
  EXPECT_FALSE(view->IsCommandEnabled(39));
  view->ExecuteCommand(29, 0);
  EXPECT_EQ(view->Viewport().Zoom(), 256);
  view->ExecuteCommand(31, 0);
  EXPECT_EQ(view->Viewport().Scaled().width, 240);
  view->ExecuteCommand(30, 0);
  EXPECT_GT(view->Viewport().Zoom(), 60);
  EXPECT_EQ(FirstWrongPixel(), "");
  view->ExecuteCommand(23, 0);
  EXPECT_EQ(application.Commands("post"), (std::vector<int32_t>{3}));
  // The pan tool at a shrunk zoom makes the pre-scaled copy; a zoom drops it.
  view->ExecuteCommand(28, 0);
  EXPECT_FALSE(view->HasScaledCopy());
  view->ExecuteCommand(37, 0);
  EXPECT_TRUE(view->HasScaledCopy());
  view->Redraw(nullptr);
  EXPECT_EQ(FirstWrongPixel(), "");
  view->ExecuteCommand(32, 0);
  EXPECT_FALSE(view->HasScaledCopy());
}

TEST_F(ImageViewPixels, AZoomToolTapRedrawsOnPenUp) {
  ASSERT_TRUE(Show(LoadPicture(*big_)));
  view->ExecuteCommand(28, 0);
  view->ExecuteCommand(26, 0);
  Tap(120, 160);
  EXPECT_GT(view->Viewport().Zoom(), 68);
  EXPECT_EQ(FirstWrongPixel(), "");
  view->ExecuteCommand(27, 0);
  Tap(120, 160);
  Tap(120, 160);
  // Back to a fitting zoom: the pen-up redrew it.
  EXPECT_FALSE(view->Viewport().Scrollable());
  EXPECT_EQ(FirstWrongPixel(), "");
}

TEST_F(ImageViewPixels, TheStateChunkRoundTripsAndRefusesBadChunks) {
  picture::GifImage gif;
  gif.width = 4;
  gif.height = 4;
  gif.indices = picture::PatternIndices(4, 4, 4);
  gif.minCodeSize = 2;
  InlineImage* image = PictureFromBytes(picture::SimpleGif(gif, picture::TestPaletteTriples(4)));
  ASSERT_NE(image, nullptr);
  SharedWideString fragment;
  fragment.FromChars(u"$258", 4);
  image->SetAddress(fragment, fragment);
  ASSERT_TRUE(Show(image));
  EXPECT_EQ(view->GetSourceIndex(), 258);
  ByteStream saved;
  MediaPoint pair{};
  ASSERT_TRUE(view->SaveState(&pair, &saved));
  const std::vector<uint8_t> expected{0x49, 0x4D, 0x56, 0x57, 0, 0, 0, 1, 0, 0, 1, 2};
  ASSERT_EQ(saved.Size(), expected.size());
  for (uint32_t i = 0; i < saved.Size(); ++i) EXPECT_EQ(saved.ByteAt(i), expected[i]) << i;

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool loads;
    int32_t index;
  };
  const Case cases[] = {
      {"whole", {0x49, 0x4D, 0x56, 0x57, 0, 0, 0, 1, 0, 0, 0, 7}, true, 7},
      {"11 bytes", {0x49, 0x4D, 0x56, 0x57, 0, 0, 0, 1, 0, 0, 0}, false, -1},
      {"version 2", {0x49, 0x4D, 0x56, 0x57, 0, 0, 0, 2, 0, 0, 0, 7}, false, -1},
      {"other tag", {0x41, 0x56, 0x53, 0x4D, 0, 0, 0, 1, 0, 0, 0, 7}, false, -1},
  };
  for (const Case& c : cases) {
    ImageView fresh(&surface, &application);
    ByteStream stream;
    stream.WriteBytes(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
    EXPECT_EQ(fresh.LoadState(MediaPoint{}, &stream), c.loads) << c.name;
    EXPECT_EQ(fresh.GetSourceIndex(), c.index) << c.name;
  }
}

TEST_F(ImageViewPixels, RefusedAndOutsizedPictures) {
  // No picture, a picture of a zero side, one the decoder refuses.
  EXPECT_FALSE(Show(nullptr));
  picture::BmpFileFields empty;
  empty.width = 0;
  empty.height = 8;
  empty.palette = picture::TestPaletteQuads(2);
  empty.bits = 8;
  InlineImage* zero = PictureFromBytes(picture::BuildBmp(empty));
  if (zero != nullptr) {
    EXPECT_FALSE(Show(zero));
  }
  picture::BmpFileFields wide;
  wide.width = 70000;
  wide.height = 8;
  wide.bits = 8;
  wide.palette = picture::TestPaletteQuads(256);
  wide.pixels = picture::BmpPixelArray(picture::PatternIndices(70000, 8, 256), 70000, 8, 8, false);
  InlineImage* tooWide = PictureFromBytes(picture::BuildBmp(wide));
  if (tooWide != nullptr) {
    EXPECT_FALSE(Show(tooWide));
  }

  // The widest picture a device bitmap holds (16384), in an element 40
  // pixels wide: over 256 times its width, so Fit's zoom would be 0. It
  // keeps zoom 1 and shows one row of the picture, and zooms without a
  // crash.
  picture::BmpFileFields widest = wide;
  widest.width = 16384;
  widest.pixels = picture::BmpPixelArray(picture::PatternIndices(16384, 8, 256), 16384, 8, 8, false);
  ASSERT_TRUE(Show(PictureFromBytes(picture::BuildBmp(widest)), Rect{0, 0, 40, 320}));
  view->ExecuteCommand(28, 0);
  EXPECT_EQ(view->Viewport().Zoom(), 1);
  EXPECT_EQ(view->Viewport().Scaled().width, 40);
  EXPECT_EQ(view->Viewport().Scaled().height, 1);
  int painted = 0;
  const std::vector<uint32_t> pixels = Screen();
  for (int x = 0; x < 40; ++x) painted += pixels[159 * 240 + x] != 0xFFFFFF ? 1 : 0;
  EXPECT_GT(painted, 20);
  EXPECT_EQ(pixels[158 * 240 + 5], 0xFFFFFFu);
  // From zoom 1 every step in advances, up to the 30-times stop.
  int steps = 0;
  while (view->IsCommandEnabled(30) && steps < 100) {
    const int32_t before = view->Viewport().Zoom();
    view->ExecuteCommand(30, 0);
    ASSERT_GT(view->Viewport().Zoom(), before);
    ++steps;
  }
  EXPECT_LT(steps, 100);
  Drag(Point{30, 10}, Point{0, 10});
  for (int i = 0; i < 100; ++i) view->ExecuteCommand(32, 0);
  EXPECT_EQ(view->Viewport().Zoom(), 1);
}

}  // namespace
