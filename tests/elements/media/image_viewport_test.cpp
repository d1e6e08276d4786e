// The image view's viewport: fitting, the zoom steps and their snaps, the
// 30-times stop, clamping and centring, panning by twice the pen's move,
// the border strips and the guards against pictures far larger than the
// view (zoom and scaled sizes never below 1, 64-bit conversions).
#include <gtest/gtest.h>

#include "elements/media/image_viewport.h"

namespace {

ImageViewport Make(Size natural, Size view) {
  ImageViewport v;
  v.SetImageSize(natural);
  v.SetViewSize(view);
  return v;
}

TEST(ImageViewport, FitFitWidthAndZoom100) {
  struct Case {
    const char* name;
    Size natural, view;
    int op;  // 0 Fit, 1 FitWidth, 2 Zoom100
    int32_t zoom;
    Size scaled;
    Point offset;
  };
  const Case cases[] = {
      {"wide picture fits its width", {900, 300}, {240, 320}, 0, 68, {240, 80}, {0, 120}},
      {"tall picture fits its height", {300, 900}, {240, 320}, 0, 91, {106, 320}, {67, 0}},
      {"small picture is enlarged to fit", {50, 50}, {240, 320}, 0, 1228, {240, 240}, {0, 40}},
      {"fit width of a tall picture", {300, 900}, {240, 320}, 1, 204, {240, 720}, {0, 0}},
      {"fit width of a wide picture", {900, 300}, {240, 320}, 1, 68, {240, 80}, {0, 120}},
      {"100 % of a large picture", {900, 300}, {240, 320}, 2, 256, {900, 300}, {0, 10}},
      {"100 % of a small picture is centred", {50, 50}, {240, 320}, 2, 256, {50, 50}, {95, 135}},
      // Over 256 times wider than the view: zoom 0 would hide it.
      {"very wide picture keeps zoom 1", {65535, 8}, {240, 320}, 0, 1, {240, 1}, {0, 159}},
      {"very wide picture, fit width", {65535, 8}, {240, 320}, 1, 1, {240, 1}, {0, 159}},
  };
  for (const Case& c : cases) {
    ImageViewport v = Make(c.natural, c.view);
    if (c.op == 0) v.Fit();
    if (c.op == 1) v.FitWidth();
    if (c.op == 2) v.Zoom100();
    EXPECT_EQ(v.Zoom(), c.zoom) << c.name;
    EXPECT_EQ(v.Scaled().width, c.scaled.width) << c.name;
    EXPECT_EQ(v.Scaled().height, c.scaled.height) << c.name;
    EXPECT_EQ(v.Offset().x, c.offset.x) << c.name;
    EXPECT_EQ(v.Offset().y, c.offset.y) << c.name;
  }
}

TEST(ImageViewport, ZoomStepsAndTheSnapBand) {
  // Five steps in from 100 % and five out: the fourth step out gives 254,
  // which snaps to 256, and the fifth goes on to 204.
  ImageViewport v = Make({1024, 600}, {240, 320});
  const Point centre{120, 160};
  const int32_t in[] = {307, 368, 441, 528, 633};
  for (int32_t expected : in) {
    v.ZoomBy(ImageViewport::kZoomInFactor, centre);
    EXPECT_EQ(v.Zoom(), expected);
  }
  const int32_t out[] = {504, 401, 319, 256, 204};
  for (int32_t expected : out) {
    v.ZoomBy(ImageViewport::kZoomOutFactor, centre);
    EXPECT_EQ(v.Zoom(), expected);
  }
  EXPECT_EQ(v.Scaled().width, 1024 * 204 / 256);
  EXPECT_EQ(v.Scaled().height, 600 * 204 / 256);
}

TEST(ImageViewport, ZoomingOutSnapsToFitOrTo100) {
  // A picture larger than the view: zooming out until it fits gives Fit.
  ImageViewport large = Make({300, 200}, {240, 320});
  large.ZoomBy(ImageViewport::kZoomOutFactor, Point{120, 160});
  ImageViewport fitted = Make({300, 200}, {240, 320});
  fitted.Fit();
  EXPECT_EQ(large.Zoom(), fitted.Zoom());
  EXPECT_EQ(large.Scaled().width, 240);
  EXPECT_EQ(large.Offset().y, fitted.Offset().y);
  // A picture smaller than the view comes back to 100 %.
  ImageViewport small = Make({100, 100}, {240, 320});
  small.ZoomBy(ImageViewport::kZoomInFactor, Point{120, 160});
  small.ZoomBy(ImageViewport::kZoomInFactor, Point{120, 160});
  EXPECT_EQ(small.Zoom(), 368);
  small.ZoomBy(ImageViewport::kZoomOutFactor, Point{120, 160});
  small.ZoomBy(ImageViewport::kZoomOutFactor, Point{120, 160});
  EXPECT_EQ(small.Zoom(), 256);
  small.ZoomBy(ImageViewport::kZoomOutFactor, Point{120, 160});
  EXPECT_EQ(small.Zoom(), 256);
  EXPECT_FALSE(small.CanZoomOut());
}

TEST(ImageViewport, TheZoomStopsBelowThirtyTimes) {
  ImageViewport v = Make({1024, 600}, {240, 320});
  int steps = 0;
  while (v.CanZoomIn() && steps < 100) {
    v.ZoomBy(ImageViewport::kZoomInFactor, Point{120, 160});
    ++steps;
  }
  EXPECT_LT(steps, 100);
  EXPECT_LT(v.Zoom(), 30 * 256);
  const int32_t top = v.Zoom();
  // One step more is refused by the limit and leaves the zoom.
  v.ZoomBy(ImageViewport::kZoomInFactor, Point{120, 160});
  EXPECT_EQ(v.Zoom(), top);
  EXPECT_FALSE(v.CanZoomIn());
  EXPECT_EQ(int64_t{v.Scaled().width}, int64_t{1024} * top >> 8);
}

TEST(ImageViewport, ClampCentreAndPan) {
  ImageViewport v = Make({1024, 600}, {240, 320});
  EXPECT_EQ(v.Offset(), (Point{0, 0}));
  EXPECT_TRUE(v.Scrollable());
  // The pen moves the picture by twice its move, clamped to the edges.
  v.PointerDown(Point{100, 100});
  v.PointerMove(Point{90, 95});
  EXPECT_EQ(v.Offset(), (Point{-20, -10}));
  v.PointerMove(Point{-1000, -1000});
  EXPECT_EQ(v.Offset(), (Point{240 - 1024, 320 - 600}));
  v.PointerMove(Point{5000, 5000});
  EXPECT_EQ(v.Offset(), (Point{0, 0}));
  v.PointerUp();
  v.PointerMove(Point{0, 0});
  EXPECT_EQ(v.Offset(), (Point{0, 0}));  // not tracking
  // A picture smaller than the view stays centred whatever the pen does.
  ImageViewport small = Make({50, 50}, {240, 320});
  EXPECT_FALSE(small.Scrollable());
  small.PointerDown(Point{10, 10});
  small.PointerMove(Point{100, 100});
  EXPECT_EQ(small.Offset(), (Point{95, 135}));
  // Nothing happens before both sizes are known.
  ImageViewport early;
  early.SetImageSize(Size{1024, 600});
  early.PointerDown(Point{10, 10});
  EXPECT_FALSE(early.IsTracking());
}

TEST(ImageViewport, ZoomToolsKeepThePointUnderThePen) {
  ImageViewport v = Make({1024, 600}, {240, 320});
  v.SetMode(ImageViewport::kZoomInTool);
  const Point p{100, 200};
  const int32_t qx = v.ViewToImageX(p.x), qy = v.ViewToImageY(p.y);
  v.PointerDown(p);
  EXPECT_EQ(v.Zoom(), 307);
  EXPECT_NEAR(v.ViewToImageX(p.x), qx, 1);
  EXPECT_NEAR(v.ViewToImageY(p.y), qy, 1);
  v.SetMode(ImageViewport::kZoomOutTool);
  v.PointerDown(p);
  EXPECT_EQ(v.Zoom(), 256);  // 244 snaps
}

TEST(ImageViewport, ConversionsAndStrips) {
  ImageViewport v = Make({900, 300}, {240, 320});
  v.Fit();
  EXPECT_EQ(v.ViewToImageX(239), 239 * 900 / 240);
  EXPECT_EQ(v.ViewToImageY(120), 0);
  EXPECT_EQ(v.ImageToViewY(300), 200);
  Rect strips[4];
  ASSERT_EQ(v.BorderStrips(strips), 2);
  EXPECT_EQ(strips[0], (Rect{0, 0, 240, 120}));
  EXPECT_EQ(strips[1], (Rect{0, 200, 240, 120}));
  ImageViewport small = Make({50, 50}, {240, 320});
  ASSERT_EQ(small.BorderStrips(strips), 4);
  EXPECT_EQ(strips[0], (Rect{0, 0, 240, 135}));
  EXPECT_EQ(strips[1], (Rect{145, 135, 95, 50}));
  EXPECT_EQ(strips[2], (Rect{0, 185, 240, 135}));
  EXPECT_EQ(strips[3], (Rect{0, 135, 95, 50}));
  // Large pictures at high zoom: (v - offset) x natural passes 32 bits.
  ImageViewport big = Make({65535, 8}, {240, 320});
  for (int i = 0; i < 40 && big.CanZoomIn(); ++i) big.ZoomBy(ImageViewport::kZoomInFactor, Point{239, 0});
  big.PointerDown(Point{0, 0});
  big.PointerMove(Point{-1000000, 0});
  EXPECT_EQ(big.ViewToImageX(239), 65535 - 1);
  EXPECT_GE(big.ViewToImageX(0), 65535 - 12);  // about 26 times
  // From zoom 1 a step in advances instead of rounding back to 1.
  ImageViewport tiny = Make({65535, 8}, {240, 320});
  tiny.Fit();
  ASSERT_EQ(tiny.Zoom(), 1);
  tiny.ZoomBy(ImageViewport::kZoomInFactor, Point{120, 160});
  EXPECT_EQ(tiny.Zoom(), 2);
  tiny.ZoomBy(ImageViewport::kZoomOutFactor, Point{120, 160});
  EXPECT_EQ(tiny.Zoom(), 1);
  tiny.ZoomBy(ImageViewport::kZoomOutFactor, Point{120, 160});
  EXPECT_EQ(tiny.Zoom(), 1);
}

TEST(ImageViewport, EnabledQueries) {
  ImageViewport v = Make({1024, 600}, {240, 320});
  EXPECT_TRUE(v.CanZoomIn());
  EXPECT_TRUE(v.CanZoomOut());  // scrollable at 100 %
  v.Fit();
  EXPECT_FALSE(v.Scrollable());
  EXPECT_FALSE(v.CanZoomOut());
  EXPECT_TRUE(v.IsShrunk());
}

}  // namespace
