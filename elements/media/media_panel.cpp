// MediaPanel: the layout of its parts (a vertical stack of child-item rows
// with the bar and time row inside), the time text, the setters that lay
// out or repaint, and painting the rounded background.
#include "elements/media/media_panel.h"

#include "elements/controls/control_painting.h"
#include "elements/media/child_item_row.h"
#include "layout/drawing/drawing_surface.h"

namespace {

// The text whose height is the panel's line height.
constexpr WCHAR kLineSample[] = u"Toto";

}  // namespace

// The bar is styled without redraws, the panel listens to seeks on the bar and taps on the time
// label, and all four parts get the panel as parent.
MediaPanel::MediaPanel(DrawingSurface* surface, TimerTable* timers)
    : first_(surface, timers), second_(surface, timers), time_(surface, timers), bar_(surface), surface_(surface) {
  bar_.SetInset(1, false);
  bar_.SetBarGradient(true, false);
  bar_.SetBackgroundGradient(true, false);
  bar_.SetInteractive(true);
  bar_.SetListener(this);
  time_.SetTapListener(this);
  // Only the second label gets a font here, a bold copy of the panel's initial font. The others
  // keep their own until SetFont.
  FontSpec second = font_;
  second.style |= FontSpec::kBold;
  second_.SetFont(second, false);
  first_.SetParent(this);
  second_.SetParent(this);
  bar_.SetParent(this);
  time_.SetParent(this);
}

MediaPanel::~MediaPanel() {
  // The parts are members: they leave the panel before they go.
  first_.SetParent(nullptr);
  second_.SetParent(nullptr);
  bar_.SetParent(nullptr);
  time_.SetParent(nullptr);
}

// ---- Layout

int32_t MediaPanel::Layout(int32_t width, bool apply) {
  // The line height comes from measuring the sample text in the panel's font. It stays 0 without a
  // surface or if measuring fails.
  int32_t lineHeight = 0;
  if (surface_ != nullptr) {
    MeasuringPass pass(surface_);
    surface_->SetFont(font_);
    Size sample;
    if (surface_->MeasureText(kLineSample, 4, &sample)) lineHeight = sample.height;
  }
  // The margin is taken off both sides.
  const int32_t usable = width - 2 * margin_;
  const Size timeSize = time_.MeasureText();

  Rect firstRect{0, 0, usable, lineHeight};
  Rect secondRect{0, 0, usable, lineHeight};
  int32_t barWidth = usable;
  if (showTime_) {
    // For example, usable 200, gap 4 and time 50 give a bar 146 wide. A result under
    // kMinimumBarWidth is raised to it, even if the row then exceeds the usable width.
    barWidth = usable - gap_ - timeSize.width;
    if (barWidth < kMinimumBarWidth) barWidth = kMinimumBarWidth;
  }
  // The bar is half a line high.
  Rect barRect{0, 0, barWidth, lineHeight / 2};
  Rect timeRect{0, 0, timeSize.width, timeSize.height};
  // The items refer to the local rectangles by address, and those rectangles are what the parts
  // are arranged to after Place.
  RectLayoutItem firstItem(&firstRect);
  RectLayoutItem secondItem(&secondRect);
  RectLayoutItem barItem(&barRect);
  RectLayoutItem timeItem(&timeRect);

  ChildItemRow stack(margin_, gap_, true);
  ChildItemRow row(0, gap_, false);
  if (showFirst_) stack.Append(&firstItem, ChildItemRow::kStart);
  if (showSecond_) stack.Append(&secondItem, ChildItemRow::kStart);
  // The bar and time row joins the stack only when one of them is shown, so an empty row takes no
  // room.
  if (showBar_ || showTime_) {
    if (showBar_) row.Append(&barItem, ChildItemRow::kCentre);
    if (showTime_) row.Append(&timeItem, ChildItemRow::kCentre);
    stack.Append(&row, ChildItemRow::kCentre);
  }
  stack.Measure();
  const Size size = stack.GetSize();
  // The measuring pass leaves the bounds and the parts untouched.
  if (!apply) return size.height;

  // The panel keeps its position but takes the stack's size, which can differ from the width it
  // was given.
  bounds_.width = size.width;
  bounds_.height = size.height;
  stack.Place(Rect{bounds_.x, bounds_.y, size.width, size.height});
  Rect rest;
  // A part not shown is arranged to an empty rectangle rather than keeping its old one.
  first_.Arrange(&rest, showFirst_ ? firstRect : Rect{});
  second_.Arrange(&rest, showSecond_ ? secondRect : Rect{});
  bar_.Arrange(&rest, showBar_ ? barRect : Rect{});
  time_.Arrange(&rest, showTime_ ? timeRect : Rect{});
  // Recorded only when applied; SetTimeText compares new sizes against it.
  timeLabelSize_ = timeSize;
  return size.height;
}

int32_t MediaPanel::MeasureHeight(int32_t width) { return Layout(width, false); }

void MediaPanel::Refresh(bool layout) {
  if (layout) Layout(bounds_.width, true);
  Redraw(nullptr);
}

// True when the panel lies wholly inside rect.
bool MediaPanel::IsInside(const Rect& rect) const { return Rect::ContainsRect(rect, bounds_); }

// ---- Time

void MediaPanel::SetPosition(int32_t value, int32_t range, bool redraw) {
  bar_.SetValue(value, range, redraw);
  // The time text is formatted from the value and range the bar holds after SetValue.
  FormatTime(redraw);
}

void MediaPanel::FormatTime(bool redraw) {
  if (formatter_ == nullptr) return;
  SharedWideString text;
  // Without a formatter, or when it answers false, the time text is left as it was.
  if (formatter_(formatterContext_, &text, bar_.GetValue(), bar_.GetRange())) SetTimeText(text, redraw);
}

void MediaPanel::SetTimeText(const SharedWideString& text, bool redraw) {
  time_.SetText(text, false);
  const Size size = time_.MeasureText();
  // Only a change of the label's size, once the panel is arranged, needs a new layout. For
  // example, a longer time string that is wider triggers one; otherwise only the label is
  // repainted.
  if (arranged_ && (size.width != timeLabelSize_.width || size.height != timeLabelSize_.height)) {
    Relayout(redraw);
    return;
  }
  if (redraw) time_.Redraw(nullptr);
}

void MediaPanel::SetTimeFormatter(MediaTimeFormatter formatter, void* context, bool redraw) {
  formatter_ = formatter;
  formatterContext_ = context;
  FormatTime(redraw);
}

void MediaPanel::OnSeek(SeekBar* bar) {
  // The bar's value is kept within 0 to its range, with a negative range treated as 0. For
  // example, value 120 with range 100 becomes 100. The position is then redrawn before the seek
  // listener hears of it.
  const int64_t high = bar->GetRange() > 0 ? bar->GetRange() : 0;
  int64_t value = bar->GetValue();
  if (value < 0) value = 0;
  if (value > high) value = high;
  SetPosition(static_cast<int32_t>(value), bar->GetRange(), true);
  if (seekListener_ != nullptr) seekListener_->OnSeek(bar);
}

void MediaPanel::OnLabelTap(int32_t x, int32_t y) {
  if (tapListener_ != nullptr) tapListener_->OnLabelTap(x, y);
}

// ---- Looks

void MediaPanel::SetFont(const FontSpec& font, bool redraw) {
  // Always lays out again, even when the font is unchanged. The second label again gets the bold
  // copy.
  font_ = font;
  FontSpec bold = font;
  bold.style |= FontSpec::kBold;
  first_.SetFont(font, false);
  second_.SetFont(bold, false);
  time_.SetFont(font, false);
  Relayout(redraw);
}

void MediaPanel::SetTextColor(Color color, bool redraw) {
  first_.SetTextColor(color, redraw);
  second_.SetTextColor(color, redraw);
  time_.SetTextColor(color, redraw);
}

void MediaPanel::SetBackground(Color color, bool redraw) {
  // The labels take the colour before the equality check, so they follow it even when the panel's
  // own colour is unchanged.
  first_.SetBackground(color, false);
  second_.SetBackground(color, false);
  time_.SetBackground(color, false);
  if (color == background_) return;
  background_ = color;
  if (redraw) Refresh(false);
}

void MediaPanel::SetBarStyle(int32_t inset, bool barGradient, bool backgroundGradient, bool redraw) {
  bar_.SetInset(inset, false);
  bar_.SetBarGradient(barGradient, false);
  bar_.SetBackgroundGradient(backgroundGradient, false);
  if (redraw) bar_.Redraw(nullptr);
}

namespace {

// Sets a field; true when it changed.
template <typename T>
bool Change(T* field, T value) {
  if (*field == value) return false;
  *field = value;
  return true;
}

}  // namespace

void MediaPanel::Relayout(bool redraw) {
  // Before the first Arrange nothing is laid out. Refresh(true) lays out and then redraws the
  // panel.
  if (!arranged_) return;
  if (redraw) {
    Refresh(true);
  } else {
    Layout(bounds_.width, true);
  }
}

void MediaPanel::SetCornerRadius(int32_t radius, bool redraw) {
  // Changes only a different value, and only then lays out again.
  if (Change(&cornerRadius_, radius)) Relayout(redraw);
}

void MediaPanel::SetMargin(int32_t margin, bool redraw) {
  if (Change(&margin_, margin)) Relayout(redraw);
}

void MediaPanel::SetGap(int32_t gap, bool redraw) {
  if (Change(&gap_, gap)) Relayout(redraw);
}

void MediaPanel::SetShowFirst(bool on, bool redraw) {
  if (Change(&showFirst_, static_cast<uint8_t>(on ? 1 : 0))) Relayout(redraw);
}

void MediaPanel::SetShowSecond(bool on, bool redraw) {
  if (Change(&showSecond_, static_cast<uint8_t>(on ? 1 : 0))) Relayout(redraw);
}

void MediaPanel::SetShowBar(bool on, bool redraw) {
  if (Change(&showBar_, static_cast<uint8_t>(on ? 1 : 0))) Relayout(redraw);
}

void MediaPanel::SetShowTime(bool on, bool redraw) {
  if (Change(&showTime_, static_cast<uint8_t>(on ? 1 : 0))) Relayout(redraw);
}

void MediaPanel::SetFirstVisible(bool on, bool redraw) {
  // Unlike SetShowFirst, this keeps the part's place in the layout and only shows or hides it.
  first_.SetVisible(on, false);
  if (redraw) Refresh(false);
}

void MediaPanel::SetSecondVisible(bool on, bool redraw) {
  second_.SetVisible(on, false);
  if (redraw) Refresh(false);
}

void MediaPanel::SetBarVisible(bool on, bool redraw) {
  bar_.SetVisible(on, false);
  if (redraw) Refresh(false);
}

// ---- Element slots

bool MediaPanel::HitTest(Point point) { return bounds_.ContainsPoint(point); }

void MediaPanel::Arrange(Rect* remaining, const Rect& rect) {
  bounds_ = rect;
  // arranged_ is set here so that later setters relayout and Redraw paints.
  arranged_ = 1;
  Layout(rect.width, true);
  *remaining = rect;
}

void MediaPanel::Redraw(const Rect* rect) {
  if (rect != nullptr && !Rect::Intersects(*rect, bounds_)) return;
  // The background is painted first so the children, redrawn after it, lie on top. The children
  // are redrawn even before the panel is arranged.
  if (arranged_ && surface_ != nullptr && !bounds_.IsEmpty()) {
    surface_->BeginDraw(false);
    if (background_.IsNone()) {
      surface_->EraseRect(bounds_);
    } else {
      surface_->SetPenColor(background_);
      surface_->SetFillColor(background_);
      // In the inverting mode the surface draws a plain rectangle.
      surface_->DrawRoundRect(bounds_, cornerRadius_);
    }
    surface_->EndDraw();
  }
  RedrawChildren(rect);
}
