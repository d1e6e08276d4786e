// ImageView: drawing. A full redraw fills the border strips with the
// background colour and draws the visible part of the picture; a pan of a
// stretched picture scrolls the screen and draws only the strips it
// exposed. Both draw picture pixels through DrawPicturePart, whose mapping
// from screen to picture does not depend on the rectangle drawn.
#include <algorithm>

#include "elements/media/image_view_element.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/gdi/gdi.h"

namespace {

// The overlap of two rectangles; empty (width or height 0) when apart.
Rect Overlap(const Rect& a, const Rect& b) {
  const int64_t left = std::max<int64_t>(a.x, b.x);
  const int64_t top = std::max<int64_t>(a.y, b.y);
  const int64_t right = std::min(a.Right(), b.Right());
  const int64_t bottom = std::min(a.Bottom(), b.Bottom());
  if (right <= left || bottom <= top) return Rect{};
  return Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
              static_cast<int32_t>(bottom - top)};
}

Rect Moved(const Rect& r, Point by) { return Rect{r.x + by.x, r.y + by.y, r.width, r.height}; }

}  // namespace

void ImageView::DrawPicturePart(const Rect& target) {
  HDC dc = surface_->CurrentDC();
  if (dc == nullptr || target.IsEmpty()) return;
  const Point offset = viewport_.Offset();
  const Size natural = viewport_.Natural();
  const Size scaled = viewport_.Scaled();
  const Rect onScreen = Moved(target, Point{bounds_.x, bounds_.y});
  const Point source{target.x - offset.x, target.y - offset.y};
  if (scaled.width == natural.width && scaled.height == natural.height) {
    BitBlt(dc, onScreen.x, onScreen.y, onScreen.width, onScreen.height, bitmap_.PictureDC(), source.x, source.y,
           SRCCOPY);
  } else if (HasScaledCopy() && scaledCopy_.width == scaled.width && scaledCopy_.height == scaled.height) {
    // The copy was stretched whole onto the scaled size: the same mapping.
    BitBlt(dc, onScreen.x, onScreen.y, onScreen.width, onScreen.height, bitmap_.ScaledDC(), source.x, source.y,
           SRCCOPY);
  } else {
    // The whole picture stretched onto its whole scaled rectangle, clipped
    // to the target: every screen pixel takes the same picture pixel
    // whatever part is drawn.
    if (!surface_->SaveState()) return;
    surface_->ClipToRect(onScreen);
    StretchBlt(dc, bounds_.x + offset.x, bounds_.y + offset.y, scaled.width, scaled.height, bitmap_.PictureDC(), 0,
               0, natural.width, natural.height, SRCCOPY);
    surface_->RestoreState();
  }
  surface_->NoteDrawn(&onScreen);
}

void ImageView::DrawAll(const Rect* area) {
  if (surface_ == nullptr || bounds_.IsEmpty()) return;
  Rect drawn = bounds_;
  if (area != nullptr) drawn = Overlap(*area, bounds_);
  if (drawn.IsEmpty()) return;
  surface_->BeginDraw(false);
  if (surface_->CurrentDC() == nullptr || !surface_->SaveState()) {
    surface_->EndDraw();
    return;
  }
  surface_->ClipToRect(drawn);
  surface_->SetPenColor(background_);
  surface_->SetFillColor(background_);
  if (!usable_ || !viewport_.IsReady()) {
    surface_->DrawRect(bounds_, true);
  } else {
    Rect strips[4];
    const int count = viewport_.BorderStrips(strips);
    for (int i = 0; i < count; ++i) {
      const Rect strip = Moved(strips[i], Point{bounds_.x, bounds_.y});
      if (!strip.IsEmpty()) surface_->DrawRect(strip, true);
    }
    const Size view = viewport_.View();
    const Rect visible = Overlap(viewport_.ImageRect(), Rect{0, 0, view.width, view.height});
    // Only the part inside the area drawn.
    const Rect wanted = Overlap(visible, Moved(drawn, Point{-bounds_.x, -bounds_.y}));
    DrawPicturePart(wanted);
  }
  surface_->RestoreState();
  surface_->EndDraw();
}

void ImageView::Redraw(const Rect* rect) {
  if (rect != nullptr && !Rect::Intersects(*rect, bounds_)) return;
  DrawAll(rect);
}

void ImageView::PanExposing(Point relative) {
  const Size view = viewport_.View();
  const Rect viewRect{0, 0, view.width, view.height};
  const Rect before = Overlap(viewport_.ImageRect(), viewRect);
  const Point oldOffset = viewport_.Offset();
  viewport_.PointerMove(relative);
  const Point delta{viewport_.Offset().x - oldOffset.x, viewport_.Offset().y - oldOffset.y};
  if ((delta.x == 0 && delta.y == 0) || before.IsEmpty()) return;
  const Rect after = Overlap(viewport_.ImageRect(), viewRect);

  // What stays on screen, and the vertical and horizontal strips the move
  // uncovered.
  const Rect kept = Overlap(before, Moved(before, delta));
  Rect strips[2];
  strips[0] = Rect{delta.x <= 0 ? kept.x + kept.width : kept.x - delta.x, kept.y, before.width - kept.width,
                   kept.height};
  strips[1] = Rect{before.x, delta.y <= 0 ? before.y + kept.height : before.y, before.width,
                   before.height - kept.height};
  if (kept.IsEmpty()) {
    strips[0] = before;
    strips[1] = Rect{};
  }

  surface_->BeginDraw(false);
  if (surface_->CurrentDC() == nullptr) {
    surface_->EndDraw();
    return;
  }
  surface_->ScrollRectMirrored(Moved(before, Point{bounds_.x, bounds_.y}), delta);
  for (const Rect& strip : strips) {
    if (strip.IsEmpty()) continue;
    // Widened to whole picture pixels, then kept on the picture. The way
    // back to view coordinates rounds down, which can end the widened strip
    // a pixel short of the strip: it never covers less than the strip.
    const int32_t left = std::min(strip.x, viewport_.ImageToViewX(viewport_.ViewToImageX(strip.x)));
    const int32_t top = std::min(strip.y, viewport_.ImageToViewY(viewport_.ViewToImageY(strip.y)));
    const int32_t right = std::max(strip.x + strip.width,
                                   viewport_.ImageToViewX(viewport_.ViewToImageX(strip.x + strip.width - 1) + 1));
    const int32_t bottom = std::max(strip.y + strip.height,
                                    viewport_.ImageToViewY(viewport_.ViewToImageY(strip.y + strip.height - 1) + 1));
    DrawPicturePart(Overlap(Rect{left, top, right - left, bottom - top}, after));
  }
  surface_->EndDraw();
}
