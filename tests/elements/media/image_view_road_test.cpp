// The roads to the image view over the real document view and the
// reader's page-element maker: a book picture's address, a tap on a shrunk
// picture, image mode over a selection holding a picture, a picture file
// opened without a fragment, and a picture page reached again through the
// history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/media/image_view_element.h"
#include "elements/page_elements/reader_page_element_maker.h"
#include "layout/objects/inline_image.h"
#include "layout/objects/picture_loading.h"
#include "layout/pages/layout_context.h"
#include "layout/shapes/shape_area.h"
#include "tests/browser/view/view_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/picture_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace image_view_road_test {

namespace {

using viewtest::S;

// The reader's maker, remembering the last image view it made.
class RecordingMaker : public ReaderPageElementMaker {
 public:
  RecordingMaker() { InstallIndexPageElementMaker(this); }
  ~RecordingMaker() { InstallIndexPageElementMaker(nullptr); }
  ImageViewElement* MakeImageView(DrawingSurface* surface, ViewApplication* application) override {
    ImageViewElement* made = ReaderPageElementMaker::MakeImageView(surface, application);
    last = static_cast<ImageView*>(made);
    return made;
  }
  ImageView* last = nullptr;
};

std::vector<uint8_t> Gif(uint16_t width, uint16_t height, uint32_t seed) {
  picture::GifImage image;
  image.width = width;
  image.height = height;
  image.minCodeSize = 2;
  image.indices = picture::PatternIndices(width, height, 4, seed);
  return picture::SimpleGif(image, picture::TestPaletteTriples(4));
}

// Picture 1 is larger than the page (shrunk, so tappable), picture 2 is
// small (shown whole), picture 3 is shrunk but carries a link.
std::vector<uint8_t> PictureBook() {
  const std::string markup =
      "<html><body><p>Words before <img recindex=\"00001\"> and after the picture.</p>"
      "<p><img recindex=\"00002\"> <a href=\"#there\"><img recindex=\"00003\" width=\"60\" height=\"45\"></a></p>"
      "<p><a name=\"there\">The end.</a></p></body></html>";
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(markup, 1252);
  recipe.compression = testbuild::TextCompression::kNone;
  recipe.resourceRecords = 3;
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  book.Record(book.layout.firstResource) = Gif(400, 200, 1);
  book.Record(book.layout.firstResource + 1) = Gif(20, 20, 2);
  book.Record(book.layout.firstResource + 2) = Gif(400, 300, 3);
  return book.Bytes();
}

class ImageViewRoad : public viewtest::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ASSERT_TRUE(OpenBook(u"\\pictures.prc", PictureBook()));
    harness.Paint();
  }
  // The link areas of the shown page that carry an object (tappable
  // pictures).
  std::vector<Rect> PictureAreas() {
    std::vector<Rect> out;
    LayoutContext* layout = view().GetLayout();
    if (layout == nullptr) return out;
    const int32_t count = view().LinkAreaCount();  // builds them
    for (int32_t i = 0; i < count; ++i) {
      const ShapeArea* area = layout->LinkArea(i);
      if (area != nullptr && area->control.Get() != nullptr) out.push_back(area->bounds);
    }
    return out;
  }
  void Tap(Point at) {
    harness.surface.SendPointerDown(at);
    harness.surface.SendPointerUp(at);
  }

  RecordingMaker maker;
};

TEST_F(ImageViewRoad, ABookPictureIsAddressedByTheBookAndItsRecord) {
  InlineImage* image = LoadInlineImage(view().GetDocumentSource(), 1, 0);
  ASSERT_NE(image, nullptr);
  const std::u16string address = S(image->Address());
  EXPECT_EQ(S(image->Fragment()), u"$1");
  ASSERT_GT(address.size(), 3u);
  EXPECT_EQ(address.substr(address.size() - 3), u"#$1");
  EXPECT_NE(address.find(u"pictures.prc"), std::u16string::npos);
  EXPECT_TRUE(image->MatchesUrl(reinterpret_cast<const WCHAR*>(address.c_str())));
  EXPECT_TRUE(image->MatchesUrl(nullptr));
  EXPECT_FALSE(image->MatchesUrl(u"\\pictures.prc#$2"));
  image->Release();
}

TEST_F(ImageViewRoad, ATapOnAShrunkPictureOpensItsImageView) {
  // Only picture 1 is tappable: picture 2 is shown whole, picture 3 has a
  // link of its own.
  const std::vector<Rect> areas = PictureAreas();
  ASSERT_EQ(areas.size(), 1u);
  Tap(Point{areas[0].x + areas[0].width / 2, areas[0].y + areas[0].height / 2});
  EXPECT_EQ(view().FocusedElementKind(), 3);
  EXPECT_EQ(S(view().GetLocation().fragment), u"#$1");
  ASSERT_NE(maker.last, nullptr);
  EXPECT_EQ(maker.last->GetSourceIndex(), 1);
  EXPECT_EQ(maker.last->Viewport().Natural().width, 400);
  EXPECT_EQ(maker.last->Viewport().View().width, 240);
  EXPECT_TRUE(maker.last->Viewport().IsReady());

  // Left for another page of the book and reached again through the
  // history: the same picture.
  ASSERT_TRUE(harness.Open(u"\\pictures.prc#there"));
  EXPECT_EQ(view().FocusedElementKind(), 1);
  ASSERT_TRUE(view().GoBack(false));
  EXPECT_EQ(view().FocusedElementKind(), 3);
  ASSERT_NE(maker.last, nullptr);
  EXPECT_EQ(maker.last->GetSourceIndex(), 1);
  EXPECT_EQ(maker.last->Viewport().Zoom(), 256);
}

TEST_F(ImageViewRoad, ATapOnAPictureWithALinkFollowsTheLink) {
  // Picture 3's area is its link's: the tap follows it, no picture opens.
  LayoutContext* layout = view().GetLayout();
  ASSERT_NE(layout, nullptr);
  const ShapeArea* linked = nullptr;
  const int32_t count = view().LinkAreaCount();
  for (int32_t i = 0; i < count; ++i) {
    const ShapeArea* area = layout->LinkArea(i);
    if (area != nullptr && area->control.Get() == nullptr && area->link.Get() != nullptr) linked = area;
  }
  ASSERT_NE(linked, nullptr);
  view().ActivateLinkArea(linked, Point{linked->bounds.x + 2, linked->bounds.y + 2});
  EXPECT_EQ(view().FocusedElementKind(), 1);
  EXPECT_EQ(maker.last, nullptr);
}

TEST_F(ImageViewRoad, ImageModeOpensThePictureOfTheSelection) {
  LayoutContext* layout = view().GetLayout();
  ASSERT_NE(layout, nullptr);
  // Nothing selected: nothing offered.
  EXPECT_FALSE(view().OfferToSelectedObjects(0));
  EXPECT_FALSE(view().OpenSelectedPicture());
  const std::vector<Rect> areas = PictureAreas();
  ASSERT_EQ(areas.size(), 1u);
  // From the first word over the picture to the words after it.
  ASSERT_TRUE(layout->SelectAt(Point{4, 4}, true));
  ASSERT_TRUE(layout->SelectAt(Point{60, areas[0].y + areas[0].height + 6}, false));
  EXPECT_TRUE(view().OfferToSelectedObjects(0));
  EXPECT_TRUE(view().OpenSelectedPicture());
  EXPECT_EQ(view().FocusedElementKind(), 3);
  ASSERT_NE(maker.last, nullptr);
  EXPECT_EQ(maker.last->GetSourceIndex(), 1);
}

TEST_F(ImageViewRoad, APictureFileWithoutAFragmentShowsItsPicture) {
  for (const char16_t* path : {u"\\alone.gif", u"\\ALONE2.BMP"}) {
    std::vector<uint8_t> bytes;
    if (std::u16string(path).find(u"gif") != std::u16string::npos) {
      bytes = Gif(300, 500, 4);
    } else {
      picture::BmpFileFields bmp;
      bmp.width = 30;
      bmp.height = 20;
      bmp.bits = 8;
      bmp.palette = picture::TestPaletteQuads(4);
      bmp.coloursUsed = 4;
      bmp.pixels = picture::BmpPixelArray(picture::PatternIndices(30, 20, 4), 30, 20, 8, false);
      bytes = picture::BuildBmp(bmp);
    }
    maker.last = nullptr;
    ASSERT_TRUE(OpenBook(path, bytes)) << (bytes.size() > 1000 ? "gif" : "bmp");
    EXPECT_EQ(view().FocusedElementKind(), 3);
    ASSERT_NE(maker.last, nullptr);
    EXPECT_EQ(maker.last->GetSourceIndex(), 0);
    EXPECT_TRUE(maker.last->IsUsable());
  }
  // A picture file that does not decode is reported, not shown.
  harness.application.Clear();
  EXPECT_FALSE(OpenBook(u"\\broken.gif", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1}));
  EXPECT_GE(harness.application.Count("message"), 1);
}

}  // namespace

}  // namespace image_view_road_test
