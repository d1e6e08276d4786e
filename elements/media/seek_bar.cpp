// SeekBar: the bar's width for a value, the value for a stylus position,
// scaling into another range, and painting (frame, background, bar).
#include "elements/media/seek_bar.h"

#include "elements/controls/control_painting.h"
#include "layout/drawing/drawing_surface.h"

namespace {

// Clamps in 64 bits and only then narrows to 32, so a product such as value × width that passes
// INT32_MAX ends at the limit and does not wrap.
int32_t ClampTo(int64_t value, int64_t low, int64_t high) {
  if (value < low) return static_cast<int32_t>(low);
  if (value > high) return static_cast<int32_t>(high);
  return static_cast<int32_t>(value);
}

// Each of red, green and blue divided by 4: the dark end of a gradient.
Color Quarter(Color color) {
  // Integer division rounds down: a channel of 255 becomes 63, and 3 becomes 0.
  uint8_t r, g, b;
  color.ToRgb(&r, &g, &b);
  return Color::FromRgb(static_cast<uint8_t>(r / 4), static_cast<uint8_t>(g / 4), static_cast<uint8_t>(b / 4));
}

}  // namespace

// ---- Values

void SeekBar::SetValue(int32_t value, int32_t range, bool redraw) {
  if (value == value_ && range == range_) return;
  value_ = value;
  range_ = range;
  if (redraw) Paint();
}

int32_t SeekBar::ScaledValue(int32_t r) const {
  // A range of 0 is returned as the value unchanged, so the division below never divides by zero.
  if (r == range_ || range_ == 0) return value_;
  // For example, value 30 of range 120 scaled to range 1000 gives 30 × 1000 / 120 = 250.
  return ClampTo(int64_t{value_} * r / range_, INT32_MIN, INT32_MAX);
}

Rect SeekBar::InnerRect() const {
  return Rect{bounds_.x + inset_, bounds_.y + inset_, bounds_.width - 2 * inset_, bounds_.height - 2 * inset_};
}

// The bar starts at the inner rectangle's left edge; Paint uses this width to fill it.
int32_t SeekBar::BarWidth() const {
  const int32_t inner = InnerRect().width;
  if (inner < 1) return 0;
  if (range_ == 0) return inner;
  // For example, an inner width of 200 with value 30 of range 120 gives 50. A negative value gives
  // 0, and a value above the range gives the whole inner width.
  return ClampTo(int64_t{inner} * value_ / range_, 0, inner);
}

void SeekBar::SetFromStylus(Point point) {
  const Rect inner = InnerRect();
  // The divisor below is width − 1, so a width under 2 would divide by zero.
  if (inner.width < 2) return;
  const int64_t high = range_ > 0 ? range_ : 0;
  // The left inner pixel maps to 0 and the right one, x + width − 1, to the range. For example,
  // inner x 10, width 101, range 1000 and stylus x 60 give 50 × 1000 / 100 = 500. With a negative
  // range the upper clamp is 0, so any point sets 0.
  value_ = ClampTo((int64_t{point.x} - inner.x) * range_ / (inner.width - 1), 0, high);
  Paint();
  // The listener is told after the repaint, so it reads the value the bar already shows.
  if (listener_ != nullptr) listener_->OnSeek(this);
}

// ---- Setters

void SeekBar::SetBarColor(Color color, bool redraw) {
  if (color == barColor_) return;
  barColor_ = color;
  if (redraw) Paint();
}

void SeekBar::SetBackground(Color color, bool redraw) {
  if (color == background_) return;
  background_ = color;
  if (redraw) Paint();
}

void SeekBar::SetFrameColor(Color color, bool redraw) {
  if (color == frameColor_) return;
  frameColor_ = color;
  if (redraw) Paint();
}

void SeekBar::SetBackgroundGradient(bool on, bool redraw) {
  if ((backgroundGradient_ != 0) == on) return;
  backgroundGradient_ = on ? 1 : 0;
  if (redraw) Paint();
}

void SeekBar::SetBarGradient(bool on, bool redraw) {
  if ((barGradient_ != 0) == on) return;
  barGradient_ = on ? 1 : 0;
  if (redraw) Paint();
}

void SeekBar::SetInset(int32_t inset, bool redraw) {
  if (inset == inset_) return;
  inset_ = inset;
  if (redraw) Paint();
}

void SeekBar::SetVisible(bool visible, bool redraw) {
  if ((visible_ != 0) == visible) return;
  visible_ = visible ? 1 : 0;
  if (redraw) Paint();
}

// ---- Element slots

bool SeekBar::HitTest(Point point) { return visible_ != 0 && bounds_.ContainsPoint(point); }

bool SeekBar::OnPointerDown(Point point) {
  if (!interactive_) return false;
  pressed_ = 1;
  // CaptureInput can run code that deletes this bar; the guard tells whether it is still alive
  // before it is touched again.
  LifetimeGuard self(&anchor_);
  CaptureInput(false);
  if (self.IsWatching()) SetFromStylus(point);
  return true;
}

bool SeekBar::OnPointerMove(bool /*buttonDown*/, Point point) {
  // Turning interactivity off during a drag stops moves at once. OnPointerUp checks only pressed_,
  // so it still releases the capture.
  if (!pressed_ || !interactive_) return false;
  SetFromStylus(point);
  return true;
}

bool SeekBar::OnPointerUp(Point /*point*/) {
  if (!pressed_) return false;
  pressed_ = 0;
  ReleaseInput(false);
  return true;
}

void SeekBar::Redraw(const Rect* rect) {
  // A null rectangle means the whole bar should be repainted.
  if (rect != nullptr && !Rect::Intersects(*rect, bounds_)) return;
  Paint();
}

// The bar takes the whole rectangle as its bounds and leaves `remaining` equal to it.
void SeekBar::Arrange(Rect* remaining, const Rect& rect) {
  bounds_ = rect;
  *remaining = rect;
}

void SeekBar::Paint() {
  // Painting is bracketed by BeginDraw and EndDraw. The frame goes first over the full bounds,
  // then the background inside the inset, then the bar over the left part.
  if (!visible_ || surface_ == nullptr || bounds_.IsEmpty()) return;
  surface_->BeginDraw(false);
  FrameBox(surface_, bounds_, frameColor_);
  const Rect inner = InnerRect();
  if (!inner.IsEmpty()) {
    // A background of no colour erases the inner rectangle rather than filling it.
    if (background_.IsNone()) {
      surface_->EraseRect(inner);
    } else if (backgroundGradient_) {
      // A gradient runs from the colour down to a quarter of its red, green and blue.
      surface_->FillGradient(inner, background_, Quarter(background_), true);
    } else {
      FillBox(surface_, inner, background_);
    }
    const Rect bar{inner.x, inner.y, BarWidth(), inner.height};
    if (!bar.IsEmpty()) {
      if (barGradient_) {
        surface_->FillGradient(bar, barColor_, Quarter(barColor_), true);
      } else {
        FillBox(surface_, bar, barColor_);
      }
    }
  }
  surface_->EndDraw();
}
