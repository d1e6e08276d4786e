// ImageView, the image view page element (ImageViewElement): a picture
// of a document shown as a page of its own (page-element kind 3), at
// 100 %, fitted, fitted to the width or zoomed in steps, panned with the
// stylus or the direction keys. It draws from a device bitmap of the
// picture and, while the picture is shown smaller than its natural size,
// from a pre-scaled copy, so that redraws are plain copies.
//
// Every picture pixel reaches the screen through one mapping: screen pixel
// v (relative to the bounds) shows picture pixel (v - offset) x natural /
// scaled on each axis, the mapping of a stretch of the whole picture onto
// its whole scaled rectangle. A full redraw and the strips a pan exposes
// are both that stretch clipped to their rectangle, so an incremental pan
// leaves the same pixels as a full redraw.
//
// Its saved state is the chunk "IMVW": tag, version 1 and the record of the
// picture, each 32-bit big-endian. Zoom and offset are not saved.
#pragma once

#include <cstdint>

#include "browser/pages/index_page_elements.h"
#include "elements/media/image_viewport.h"
#include "layout/drawing/picture_bitmap.h"

class DrawingSurface;
class ViewApplication;

class ImageView : public ImageViewElement {
 public:
  static constexpr uint32_t kStateTag = 0x494D5657;  // "IMVW"
  static constexpr uint32_t kStateVersion = 1;
  static constexpr uint32_t kStateSize = 12;
  // The element context whose key codes the view reads.
  static constexpr uint32_t kKeyContext = 10;

  ImageView(DrawingSurface* surface, ViewApplication* application);
  ~ImageView() override;

  // ---- ImageViewElement.
  bool SetImage(InlineImage* image) override;
  void SetBackground(Color color) override { background_ = color; }
  void SetAnchorPosition(int32_t /*position*/) override {}

  // ---- PageElement.
  int32_t GetSourceIndex() override { return sourceIndex_; }
  bool LoadState(const MediaPoint& extra, ByteStream* stream) override;
  bool SaveState(MediaPoint* extra, ByteStream* stream) override;

  // ---- UIElement.
  bool HitTest(Point point) override;
  bool OnPointerDown(Point point) override;
  bool OnPointerMove(bool buttonDown, Point point) override;
  bool OnPointerUp(Point point) override;
  bool Activate(bool /*on*/, intptr_t /*arg*/) override { return false; }
  bool HandleCommand(const CommandEvent& event) override;
  void Redraw(const Rect* rect) override;
  void ExecuteCommand(int32_t command, intptr_t arg) override;
  bool IsCommandEnabled(int32_t command) override;
  void Arrange(Rect* remaining, const Rect& rect) override;
  bool Intersects(const Rect& rect) override { return Rect::Intersects(rect, bounds_); }
  bool GetBounds(Rect* out) override {
    *out = bounds_;
    return true;
  }
  int32_t GetLayer() override { return -128; }

  // ---- For tests and the benchmarks.
  const ImageViewport& Viewport() const { return viewport_; }
  bool IsUsable() const { return usable_ != 0; }
  bool HasScaledCopy() const { return bitmap_.ScaledDC() != nullptr && scaledCopy_.width > 0; }
  const Rect& Bounds() const { return bounds_; }
  Color Background() const { return background_; }
  // Zooms by factor/256 about the view's centre as the zoom commands do
  // (the commands use 307 and 204).
  void ZoomAboutCentre(int32_t factor);
  // Makes the pre-scaled copy when the picture is shown shrunk and has
  // none; true when one exists afterwards.
  bool EnsureScaledCopy();

 private:
  // Draws the picture's part inside `target` (view coordinates relative to
  // the bounds, already inside the view): an exact copy at 100 % or from
  // the pre-scaled copy, else the whole-picture stretch clipped to it.
  void DrawPicturePart(const Rect& target);
  // The element inside `area` (null: all of it), in its own drawing pass.
  void DrawAll(const Rect* area);
  // Pans by the pen's move and repaints only what the move exposed.
  void PanExposing(Point relative);
  // After a zoom: the copy released, everything drawn, the bars told.
  void AfterZoom();
  void SetMode(int32_t mode);
  void ReleaseScaledCopy();
  Point Relative(Point point) const { return Point{point.x - bounds_.x, point.y - bounds_.y}; }

  DrawingSurface* surface_;
  ViewApplication* application_;
  Color background_ = Color::FromRgb(255, 255, 255);
  uint8_t usable_ = 0;
  uint8_t arranged_ = 0;
  uint8_t penDown_ = 0;
  uint8_t zoomTapped_ = 0;  // the pen went down with a zoom tool
  Rect bounds_;
  ImageViewport viewport_;
  int32_t sourceIndex_ = -1;
  PictureBitmap bitmap_;
  Size scaledCopy_;  // the pre-scaled copy's size while one exists
};
