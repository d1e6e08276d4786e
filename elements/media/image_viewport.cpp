// ImageViewport: zoom steps, fitting, clamping, pen panning and the
// conversions between view and picture coordinates.
#include "elements/media/image_viewport.h"

#include <algorithm>

namespace {

// Clamps to the range 1 to INT32_MAX. For example, a natural width of 100 at zoom 1 gives 100 * 1
// >> 8 = 0, which becomes 1, so no side of the scaled picture can reach zero.
int32_t AtLeastOne(int64_t value) { return value < 1 ? 1 : value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value); }

// Saturates instead of wrapping, so sums of offsets and scaled products that leave the 32-bit
// range stop at its ends.
int32_t ToInt32(int64_t value) {
  return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

// One axis of Clamp.
int32_t ClampAxis(int32_t offset, int32_t view, int32_t scaled) {
  // A picture larger than the view keeps its offset in [view - scaled, 0], so it always covers the
  // view. For example, with view 300 and scaled 500, an offset of 50 becomes 0 and -400 becomes
  // -200. A smaller picture is centred: with view 300 and scaled 100, the offset is 100.
  if (scaled > view) return std::max(std::min(offset, 0), view - scaled);
  return (view - scaled) >> 1;
}

// v - offset scaled from `scaled` to `natural` (0 for an empty scale).
int32_t ToImage(int32_t v, int32_t offset, int32_t natural, int32_t scaled) {
  if (scaled == 0) return 0;
  // For example, v 150, offset -50, natural 1000 and scaled 500 give 200 * 1000 / 500 = 400. The
  // division truncates toward zero.
  return ToInt32((int64_t{v} - offset) * natural / scaled);
}

// Inverse of ToImage. For example, picture x 400 gives 500 * 400 / 1000 - 50 = 150. Truncation
// means a round trip can land left of the starting view pixel.
int32_t ToView(int32_t i, int32_t offset, int32_t natural, int32_t scaled) {
  if (natural == 0) return 0;
  return ToInt32(int64_t{scaled} * i / natural + offset);
}

}  // namespace

void ImageViewport::SetImageSize(const Size& size) {
  natural_ = size;
  imageSizeKnown_ = 1;
  // Ready only once both the picture size and the view size are known, whichever arrives first.
  ready_ = viewSizeKnown_;
  // The offset is reset before Zoom100, so its Clamp centres the picture or pins it at 0.
  offset_ = Point{};
  Zoom100();
}

void ImageViewport::SetViewSize(const Size& size) {
  view_ = size;
  viewSizeKnown_ = 1;
  ready_ = imageSizeKnown_;
  // The zoom and scaled size stay as they are; only the offset is brought back into range.
  Clamp();
}

void ImageViewport::ApplyZoom(int64_t zoom) {
  zoom_ = AtLeastOne(zoom);
  // The zoom is in 1/256, hence the >> 8. For example, natural 1000 at zoom 307 gives 307000 >> 8
  // = 1199. The offset is left for the caller to clamp.
  scaled_.width = AtLeastOne(int64_t{natural_.width} * zoom_ >> 8);
  scaled_.height = AtLeastOne(int64_t{natural_.height} * zoom_ >> 8);
}

void ImageViewport::Zoom100() {
  zoom_ = kZoom100;
  scaled_ = natural_;
  Clamp();
}

void ImageViewport::Fit() {
  if (natural_.width <= 0 || natural_.height <= 0) return;
  // Both ratios are in 1/256. For example, view 320x240 and natural 640x240 give rx 128 and ry
  // 256.
  const int64_t rx = (int64_t{view_.width} << 8) / natural_.width;
  const int64_t ry = (int64_t{view_.height} << 8) / natural_.height;
  // The axis with the smaller ratio fills the view exactly and the other is scaled in proportion.
  // In the example, zoom becomes 128 and the scaled size 320x120. On a tie, height decides.
  if (rx < ry) {
    zoom_ = AtLeastOne(rx);
    scaled_.width = AtLeastOne(view_.width);
    scaled_.height = AtLeastOne(int64_t{view_.width} * natural_.height / natural_.width);
  } else {
    zoom_ = AtLeastOne(ry);
    scaled_.height = AtLeastOne(view_.height);
    scaled_.width = AtLeastOne(int64_t{natural_.width} * view_.height / natural_.height);
  }
  Clamp();
}

void ImageViewport::FitWidth() {
  if (natural_.width <= 0 || natural_.height <= 0) return;
  // Width fills the view whatever the height. A taller result is then kept in range by Clamp like
  // any larger picture.
  scaled_.width = AtLeastOne(view_.width);
  scaled_.height = AtLeastOne(int64_t{view_.width} * natural_.height / natural_.width);
  zoom_ = AtLeastOne((int64_t{view_.width} << 8) / natural_.width);
  Clamp();
}

void ImageViewport::ZoomBy(int32_t factor, Point p) {
  // The picture point under p is taken with the old offset and scale, before the zoom changes.
  const int32_t qx = ViewToImageX(p.x);
  const int32_t qy = ViewToImageY(p.y);
  const int64_t product = int64_t{factor} * zoom_;
  // When the product is above the limit, the zoom and scaled size stay the same, but the offset
  // below is still recomputed and clamped.
  if (product <= kZoomLimit) {
    // For example, zoom 256 times factor 307 gives 78592 >> 8 = 307. From zoom 1, 307 >> 8 = 1
    // equals the current zoom, so the zoom becomes 2.
    int64_t zoom = product >> 8;
    // At the smallest zooms a step in would round back to the same zoom
    // for ever: it advances by one at least.
    if (factor > kZoom100 && zoom <= zoom_) zoom = int64_t{zoom_} + 1;
    // For example, from zoom 250 a step in gives 76750 >> 8 = 299, which lies in [208, 304) and
    // snaps to exactly 256. A step out from 256 gives 204 and does not snap.
    if (zoom >= kSnapLow && zoom < kSnapHigh) {
      zoom_ = kZoom100;
      scaled_ = natural_;
    } else {
      ApplyZoom(zoom);
    }
  }
  // The picture point q comes back under p.
  if (natural_.width > 0) offset_.x = ToInt32(int64_t{p.x} - int64_t{scaled_.width} * qx / natural_.width);
  // For example, p.y 100, q 400, scaled 1199 and natural 1000 give 100 - 479 = -379.
  if (natural_.height > 0) offset_.y = ToInt32(int64_t{p.y} - int64_t{scaled_.height} * qy / natural_.height);
  // A shrunk picture that now fits entirely leaves ZoomBy's result behind: Fit when the natural
  // picture exceeds the view, else 100 %. Each of these clamps.
  if (ready_ && IsShrunk() && scaled_.width <= view_.width && scaled_.height <= view_.height) {
    if (natural_.width > view_.width || natural_.height > view_.height) {
      Fit();
    } else {
      Zoom100();
    }
  }
  Clamp();
}

void ImageViewport::Clamp() {
  offset_.x = ClampAxis(offset_.x, view_.width, scaled_.width);
  offset_.y = ClampAxis(offset_.y, view_.height, scaled_.height);
}

void ImageViewport::PointerDown(Point p) {
  if (!ready_) return;
  // Only the two zoom tools zoom on press, about the press point. In kPan mode the press only
  // starts tracking.
  if (mode_ == kZoomInTool) ZoomBy(kZoomInFactor, p);
  if (mode_ == kZoomOutTool) ZoomBy(kZoomOutFactor, p);
  last_ = p;
  tracking_ = 1;
}

void ImageViewport::PointerMove(Point p) {
  if (!ready_) return;
  if (mode_ == kPan && tracking_) {
    // The offset moves twice the pointer's motion. For example, 10 pixels right moves the picture
    // 20, before Clamp.
    offset_.x = ToInt32(int64_t{offset_.x} + 2 * (int64_t{p.x} - last_.x));
    offset_.y = ToInt32(int64_t{offset_.y} + 2 * (int64_t{p.y} - last_.y));
    Clamp();
  }
  // last_ is updated even when not tracking, so the next delta starts from here.
  last_ = p;
}

bool ImageViewport::Scrollable() const { return view_.width < scaled_.width || view_.height < scaled_.height; }

bool ImageViewport::CanZoomIn() const { return ((int64_t{zoom_} * kZoomInFactor) & ~int64_t{0xFF}) < 0x1E0000; }

// True while above 100 % or while the picture exceeds the view on some axis.
bool ImageViewport::CanZoomOut() const { return zoom_ > kZoom100 || Scrollable(); }

bool ImageViewport::IsShrunk() const { return scaled_.width < natural_.width || scaled_.height < natural_.height; }

int32_t ImageViewport::ViewToImageX(int32_t vx) const { return ToImage(vx, offset_.x, natural_.width, scaled_.width); }
int32_t ImageViewport::ViewToImageY(int32_t vy) const {
  return ToImage(vy, offset_.y, natural_.height, scaled_.height);
}
int32_t ImageViewport::ImageToViewX(int32_t ix) const { return ToView(ix, offset_.x, natural_.width, scaled_.width); }
int32_t ImageViewport::ImageToViewY(int32_t iy) const {
  return ToView(iy, offset_.y, natural_.height, scaled_.height);
}

// The top and bottom strips span the full view width. The right and left strips span only the
// picture's rows. For example, view 300x200 with a 100x50 picture at (100, 75) gives (0,0,300,75),
// (200,75,100,50), (0,125,300,75) and (100 wide at 0,75).
int ImageViewport::BorderStrips(Rect out[4]) const {
  int n = 0;
  const int64_t right = int64_t{offset_.x} + scaled_.width;
  const int64_t bottom = int64_t{offset_.y} + scaled_.height;
  if (offset_.y > 0) out[n++] = Rect{0, 0, view_.width, offset_.y};
  if (right < view_.width) {
    out[n++] = Rect{ToInt32(right), offset_.y, ToInt32(view_.width - right), scaled_.height};
  }
  if (bottom < view_.height) out[n++] = Rect{0, ToInt32(bottom), view_.width, ToInt32(view_.height - bottom)};
  if (offset_.x > 0) out[n++] = Rect{0, offset_.y, offset_.x, scaled_.height};
  return n;
}
