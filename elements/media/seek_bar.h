// SeekBar: a framed bar that shows a position within a range, with
// gradient fills, and lets the stylus set the position. Arithmetic is done
// in 64 bits: positions are milliseconds of long recordings and ranges run
// into the millions. The bar never draws wider than its inner rectangle,
// and a stylus outside the bar sets the nearest end of the range.
#pragma once

#include <cstdint>

#include "layout/drawing/color.h"
#include "layout/elements/ui_element.h"

class DrawingSurface;
class SeekBar;

// Told when the stylus changed the bar's value.
class SeekBarListener {
 public:
  virtual void OnSeek(SeekBar* bar) = 0;

 protected:
  ~SeekBarListener() = default;
};

class SeekBar : public UIElement {
 public:
  explicit SeekBar(DrawingSurface* surface) : surface_(surface) {}

  // Every setter does nothing when the value is unchanged and repaints the
  // bar when `redraw` is set.
  void SetValue(int32_t value, int32_t range, bool redraw);
  int32_t GetValue() const { return value_; }
  int32_t GetRange() const { return range_; }
  // The value expressed in range r (the value itself when r is the bar's
  // range or the bar's range is 0).
  int32_t ScaledValue(int32_t r) const;
  void SetBarColor(Color color, bool redraw);
  void SetBackground(Color color, bool redraw);
  void SetFrameColor(Color color, bool redraw);
  void SetBackgroundGradient(bool on, bool redraw);
  void SetBarGradient(bool on, bool redraw);
  void SetInset(int32_t inset, bool redraw);
  void SetVisible(bool visible, bool redraw);
  void SetInteractive(bool on) { interactive_ = on ? 1 : 0; }
  void SetListener(SeekBarListener* listener) { listener_ = listener; }

  const Rect& Bounds() const { return bounds_; }
  // The bounds less the inset on every side.
  Rect InnerRect() const;
  // The width of the bar drawn for the value: 0 when the inner width is
  // below 1, the whole inner width for a range of 0.
  int32_t BarWidth() const;
  bool IsShown() const { return visible_ != 0; }

  // ---- Element slots.
  bool HitTest(Point point) override;
  // When interactive, the stylus sets the value and holds the bar until it
  // is lifted.
  bool OnPointerDown(Point point) override;
  bool OnPointerMove(bool buttonDown, Point point) override;
  bool OnPointerUp(Point point) override;
  void Redraw(const Rect* rect) override;
  void Arrange(Rect* remaining, const Rect& rect) override;
  int32_t GetLayer() override { return -128; }

 private:
  void Paint();
  void SetFromStylus(Point point);

  DrawingSurface* surface_;
  int32_t value_ = 0;
  int32_t range_ = 0;
  Rect bounds_;
  Color barColor_ = Color::FromRgb(255, 50, 50);
  Color background_ = Color::FromRgb(255, 255, 255);
  Color frameColor_ = Color::FromRgb(0, 0, 0);
  uint8_t backgroundGradient_ = 1;
  uint8_t barGradient_ = 1;
  int32_t inset_ = 0;
  uint8_t visible_ = 1;
  uint8_t interactive_ = 1;
  uint8_t pressed_ = 0;
  SeekBarListener* listener_ = nullptr;
};
