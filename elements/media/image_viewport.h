// ImageViewport: the zoom and pan state of a picture shown in a box of the
// view's size. The zoom is in 1/256 (256 = 100 %); the offset is where the
// scaled picture's top-left corner lies in the view; the scaled size is the
// natural size times the zoom.
//
// Pictures come from books, so their sizes are untrusted: the zoom never
// falls below 1 and no scaled side below 1 pixel (a picture over 256 times
// wider than the view would otherwise fit at zoom 0 and vanish), and every
// product of a size and a zoom or coordinate is computed in 64 bits.
#pragma once

#include <cstdint>

#include "foundation/geometry/rect.h"

class ImageViewport {
 public:
  static constexpr int32_t kZoom100 = 256;
  static constexpr int32_t kZoomInFactor = 307;   // about 1.2
  static constexpr int32_t kZoomOutFactor = 204;  // about 0.8
  // factor x zoom above this leaves the zoom as it is: it stops below 30
  // times.
  static constexpr int64_t kZoomLimit = 1966335;
  // Zooms in [kSnapLow, kSnapHigh) snap to 100 %.
  static constexpr int32_t kSnapLow = 208;
  static constexpr int32_t kSnapHigh = 304;

  enum Mode : int32_t { kPan = 0, kZoomInTool = 1, kZoomOutTool = 2 };

  // Resets the offset and shows the picture at 100 %.
  void SetImageSize(const Size& size);
  // Keeps the zoom; the offset is clamped.
  void SetViewSize(const Size& size);

  void Zoom100();
  void Fit();
  void FitWidth();
  // Zooms by factor/256 about the view point p (the picture point under it
  // stays there), snapping to 100 % near it and to Fit or 100 % once a
  // shrunk picture fits the view.
  void ZoomBy(int32_t factor, Point p);
  // Keeps the picture over the view when it is larger, else centres it.
  void Clamp();

  void PointerDown(Point p);
  void PointerMove(Point p);
  void PointerUp() { tracking_ = 0; }

  bool Scrollable() const;
  bool CanZoomIn() const;
  bool CanZoomOut() const;
  // Shown smaller than the natural size in either direction.
  bool IsShrunk() const;

  // View to picture coordinates and back, per axis, in 64 bits.
  int32_t ViewToImageX(int32_t vx) const;
  int32_t ViewToImageY(int32_t vy) const;
  int32_t ImageToViewX(int32_t ix) const;
  int32_t ImageToViewY(int32_t iy) const;

  // The picture's rectangle in view coordinates.
  Rect ImageRect() const { return Rect{offset_.x, offset_.y, scaled_.width, scaled_.height}; }
  // The parts of the view the picture leaves uncovered, in the order top,
  // right, bottom, left; answers their number (at most 4).
  int BorderStrips(Rect out[4]) const;

  bool IsReady() const { return ready_ != 0; }
  bool IsTracking() const { return tracking_ != 0; }
  int32_t Zoom() const { return zoom_; }
  Point Offset() const { return offset_; }
  const Size& Scaled() const { return scaled_; }
  const Size& Natural() const { return natural_; }
  const Size& View() const { return view_; }
  int32_t GetMode() const { return mode_; }
  void SetMode(int32_t mode) { mode_ = mode; }

 private:
  // Sets the zoom and the scaled size from it (each at least 1).
  void ApplyZoom(int64_t zoom);

  uint8_t ready_ = 0;
  Point last_;
  uint8_t imageSizeKnown_ = 0;
  uint8_t viewSizeKnown_ = 0;
  uint8_t tracking_ = 0;
  Size view_;
  Size natural_;
  int32_t zoom_ = kZoom100;
  Point offset_;
  Size scaled_;
  int32_t mode_ = kPan;
};
