// MediaPanel: the rounded panel of the media player. It stacks a title and
// a second line (marquee labels) over a row of the seek bar and a label
// with the time text, each part shown or left out of the layout on its
// own, inside a margin and with a gap between parts. The time text comes
// from a formatter callback of the player, asked whenever the position
// changes; a time text of another size lays the panel out again.
#pragma once

#include <cstdint>

#include "elements/media/marquee_label.h"
#include "elements/media/seek_bar.h"
#include "layout/elements/ui_container.h"

// Writes the time text of a position within a range; false leaves the
// time label as it is.
using MediaTimeFormatter = bool (*)(void* context, SharedWideString* text, int32_t value, int32_t range);

class MediaPanel : public UIContainer, private SeekBarListener, private LabelTapListener {
 public:
  static constexpr int32_t kMinimumBarWidth = 10;

  // Neither is owned; the labels scroll on the timer table.
  MediaPanel(DrawingSurface* surface, TimerTable* timers);
  ~MediaPanel() override;

  void SetTitle(const SharedWideString& text, bool redraw) { first_.SetText(text, redraw); }
  void SetSecondLine(const SharedWideString& text, bool redraw) { second_.SetText(text, redraw); }
  // Moves the bar and, with a formatter, sets the time text of the value.
  void SetPosition(int32_t value, int32_t range, bool redraw);
  // A text of another measured size lays the panel out again.
  void SetTimeText(const SharedWideString& text, bool redraw);
  // Stores the callback and formats the bar's current value at once.
  void SetTimeFormatter(MediaTimeFormatter formatter, void* context, bool redraw);
  // The title and the time get the font, the second line its bold form.
  void SetFont(const FontSpec& font, bool redraw);
  void SetTextColor(Color color, bool redraw);
  // The labels and the panel take the colour.
  void SetBackground(Color color, bool redraw);
  void SetBarColor(Color color, bool redraw) { bar_.SetBarColor(color, redraw); }
  void SetBarBackground(Color color, bool redraw) { bar_.SetBackground(color, redraw); }
  void SetBarFrameColor(Color color, bool redraw) { bar_.SetFrameColor(color, redraw); }
  void SetBarStyle(int32_t inset, bool barGradient, bool backgroundGradient, bool redraw);
  // These three lay the panel out again.
  void SetCornerRadius(int32_t radius, bool redraw);
  void SetMargin(int32_t margin, bool redraw);
  void SetGap(int32_t gap, bool redraw);
  // Whether a part takes part in the layout (lays the panel out again).
  void SetShowFirst(bool on, bool redraw);
  void SetShowSecond(bool on, bool redraw);
  void SetShowBar(bool on, bool redraw);
  void SetShowTime(bool on, bool redraw);
  // Whether a part is painted; the layout stays.
  void SetFirstVisible(bool on, bool redraw);
  void SetSecondVisible(bool on, bool redraw);
  void SetBarVisible(bool on, bool redraw);
  void SetFirstScrollMode(int32_t mode, bool redraw) { first_.SetScrollMode(mode, redraw); }
  void SetSecondScrollMode(int32_t mode, bool redraw) { second_.SetScrollMode(mode, redraw); }
  void SetFirstAlignment(int32_t alignment, bool redraw) { first_.SetAlignment(alignment, redraw); }
  void SetSecondAlignment(int32_t alignment, bool redraw) { second_.SetAlignment(alignment, redraw); }
  void SetBarInteractive(bool on) { bar_.SetInteractive(on); }
  void SetSeekListener(SeekBarListener* listener) { seekListener_ = listener; }
  void SetTapListener(LabelTapListener* listener) { tapListener_ = listener; }
  void SetSpareFlag(bool on) { spareFlag_ = on ? 1 : 0; }

  Size GetSize() const { return Size{bounds_.width, bounds_.height}; }
  // Whether the rectangle lies inside the bounds.
  bool IsInside(const Rect& rect) const;
  // The height the layout needs at that width; nothing moves.
  int32_t MeasureHeight(int32_t width);
  // The bar's value in range r.
  int32_t ScaledPosition(int32_t r) const { return bar_.ScaledValue(r); }
  // Lays out (when asked), then repaints the background and every part.
  void Refresh(bool layout);

  const Rect& Bounds() const { return bounds_; }
  MarqueeLabel* FirstLabel() { return &first_; }
  MarqueeLabel* SecondLabel() { return &second_; }
  MarqueeLabel* TimeLabel() { return &time_; }
  SeekBar* Bar() { return &bar_; }

  // ---- Element slots.
  bool HitTest(Point point) override;
  // Its background when arranged, then the parts.
  void Redraw(const Rect* rect) override;
  void Arrange(Rect* remaining, const Rect& rect) override;
  int32_t GetLayer() override { return -128; }

 private:
  // The bar moved under the stylus.
  void OnSeek(SeekBar* bar) override;
  // A tap on the time label.
  void OnLabelTap(int32_t x, int32_t y) override;
  // Lays the parts out for a width; with `apply` the panel takes the
  // measured size and the parts their rectangles. The measured height.
  int32_t Layout(int32_t width, bool apply);
  // Once arranged: lays out again, and repaints when asked.
  void Relayout(bool redraw);
  void FormatTime(bool redraw);

  Rect bounds_;
  uint8_t arranged_ = 0;
  MarqueeLabel first_;
  MarqueeLabel second_;
  MarqueeLabel time_;
  SeekBar bar_;
  Size timeLabelSize_;
  FontSpec font_;
  Color background_;
  int32_t cornerRadius_ = 5;
  int32_t margin_ = 4;
  int32_t gap_ = 5;
  uint8_t showFirst_ = 1;
  uint8_t showSecond_ = 1;
  uint8_t showBar_ = 1;
  uint8_t showTime_ = 1;
  uint8_t spareFlag_ = 1;
  MediaTimeFormatter formatter_ = nullptr;
  void* formatterContext_ = nullptr;
  SeekBarListener* seekListener_ = nullptr;
  LabelTapListener* tapListener_ = nullptr;
  DrawingSurface* surface_;
};
