// Small drawing steps the custom-drawn controls share.
#pragma once

#include "foundation/geometry/rect.h"
#include "layout/drawing/color.h"
#include "layout/drawing/drawing_surface.h"

inline void FillBox(DrawingSurface* surface, const Rect& rect, Color color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  surface->SetPenColor(color);
  surface->SetFillColor(color);
  surface->DrawRect(rect, true);
}

inline void FrameBox(DrawingSurface* surface, const Rect& rect, Color color) {
  if (rect.width <= 0 || rect.height <= 0) return;
  surface->SetPenColor(color);
  surface->DrawRect(rect, false);
}

inline Rect ShrinkBox(const Rect& rect, int32_t dx, int32_t dy) {
  return Rect{rect.x + dx, rect.y + dy, rect.width - 2 * dx, rect.height - 2 * dy};
}

inline bool BoxHolds(const Rect& rect, Point point) {
  return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.width && point.y < rect.y + rect.height;
}

// Text is measured with the surface's device context, which exists only
// inside a drawing pass: a measurement outside one opens its own.
class MeasuringPass {
 public:
  explicit MeasuringPass(DrawingSurface* surface)
      : surface_(surface),
        opened_(surface != nullptr && surface->CurrentDC() == nullptr && surface->BeginDraw(true)) {}
  ~MeasuringPass() {
    if (opened_) surface_->EndDraw();
  }
  MeasuringPass(const MeasuringPass&) = delete;
  MeasuringPass& operator=(const MeasuringPass&) = delete;

 private:
  DrawingSurface* surface_;
  bool opened_;
};

inline constexpr Color kBlack{0x000000};
inline constexpr Color kWhite{0xFFFFFF};
