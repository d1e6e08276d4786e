// MarqueeLabel: a one-line text that scrolls sideways when it does not fit
// (or always, or never, by its scroll mode). Scrolling moves the text one
// pixel left every 60 ms on the owner's timer table; once the text has
// moved its own width plus 25 pixels it starts again, and a second copy
// follows 25 pixels after the end so the text wraps around.
//
// While scrolling, the text is drawn once into a memory bitmap (kept until
// the text, font, colours or height change) and each tick only copies that
// bitmap into the label's bounds.
#pragma once

#include <cstdint>

#include "foundation/system/timer_table.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "layout/drawing/color.h"
#include "layout/drawing/font_spec.h"
#include "layout/drawing/memory_bitmap.h"
#include "layout/elements/ui_element.h"

class DrawingSurface;
class MarqueeLabel;

// Told of a stylus-up on a label, with the point's x and y.
class LabelTapListener {
 public:
  virtual void OnLabelTap(int32_t x, int32_t y) = 0;

 protected:
  ~LabelTapListener() = default;
};

class MarqueeLabel : public UIElement, private TimerHandler {
 public:
  // Scroll modes.
  static constexpr int32_t kNeverScroll = 0;
  static constexpr int32_t kAlwaysScroll = 1;
  static constexpr int32_t kScrollWhenWider = 2;
  // Alignments of a text that does not scroll.
  static constexpr int32_t kAlignLeft = 0;
  static constexpr int32_t kAlignCentre = 1;
  static constexpr int32_t kAlignRight = 2;
  static constexpr uint32_t kTickMilliseconds = 60;
  // The gap between the end of the text and its next copy.
  static constexpr int32_t kWrapGap = 25;

  // Neither is owned; the timer table may be null (the text never scrolls).
  MarqueeLabel(DrawingSurface* surface, TimerTable* timers);
  ~MarqueeLabel() override;

  // Every setter does nothing when the value is unchanged and repaints the
  // label when `redraw` is set.
  void SetText(const SharedWideString& text, bool redraw);
  void SetFont(const FontSpec& font, bool redraw);
  void SetScrollMode(int32_t mode, bool redraw);
  void SetAlignment(int32_t alignment, bool redraw);
  void SetTextColor(Color color, bool redraw);
  void SetBackground(Color color, bool redraw);
  void SetVisible(bool visible, bool redraw);
  void SetTapListener(LabelTapListener* listener) { tapListener_ = listener; }
  // The text's width and height in the label's font; 0, 0 when empty.
  Size MeasureText();

  const SharedWideString& Text() const { return text_; }
  const Rect& Bounds() const { return bounds_; }
  int32_t ScrollOffset() const { return scrollOffset_; }
  int32_t TextWidth() const { return textWidth_; }
  bool IsScrolling() const { return scrolling_ != 0; }
  bool IsShown() const { return visible_ != 0; }

  // ---- Element slots.
  bool HitTest(Point point) override;
  // Tells the tap listener; the label takes the event.
  bool OnPointerUp(Point point) override;
  void Redraw(const Rect* rect) override;
  // Takes the rectangle as its bounds and measures the text again.
  void Arrange(Rect* remaining, const Rect& rect) override;
  int32_t GetLayer() override { return -128; }

 private:
  // One scroll step.
  void OnTimer(TimerTable* table, TimerId id) override;
  // Measures the text and turns scrolling on or off (starting or stopping
  // the timer; off puts the text back at its first position).
  void Remeasure();
  void UpdateScrolling();
  void Paint();
  // Copies the prepared bitmap into the bounds at the scroll offset.
  void PaintScrolling();
  // The bitmap of the whole text at the bounds' height; false when it
  // cannot be made.
  bool PrepareStrip();
  void DropStrip();
  Color StripBackground() const;

  DrawingSurface* surface_;
  SharedWideString text_;
  FontSpec font_;
  Color textColor_ = Color::FromRgb(0, 0, 0);
  Color background_;  // none: erased with the surface's background
  int32_t alignment_ = kAlignLeft;
  Rect bounds_;
  int32_t scrollOffset_ = 0;
  int32_t textWidth_ = 0;
  int32_t textHeight_ = 0;
  uint8_t scrolling_ = 0;
  TimerTable* timers_;
  TimerId timerId_ = kNoTimer;
  uint8_t visible_ = 1;
  int32_t scrollMode_ = kScrollWhenWider;
  LabelTapListener* tapListener_ = nullptr;
  TargetBitmap strip_;
};
