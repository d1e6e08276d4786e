// MarqueeLabel: measuring, the scroll timer and painting, plain or
// scrolling through the label's cached bitmap of its text.
#include "elements/media/marquee_label.h"

#include "elements/controls/control_painting.h"
#include "layout/drawing/drawing_surface.h"

// The other fields start from their initialisers: visible, scrolling when wider, left aligned, no
// timer running.
MarqueeLabel::MarqueeLabel(DrawingSurface* surface, TimerTable* timers) : surface_(surface), timers_(timers) {}

MarqueeLabel::~MarqueeLabel() {
  // Stops the repeating timer that UpdateScrolling may have started, then releases the cached text
  // bitmap.
  if (timers_ != nullptr) timers_->Stop(this, &timerId_);
  DropStrip();
}

// ---- Setters

void MarqueeLabel::SetText(const SharedWideString& text, bool redraw) {
  // The lengths are compared before the characters; unchanged text leaves the bitmap, measure and
  // scroll state untouched.
  if (text.length == text_.length && text_.CompareTo(text) == 0) return;
  text_.Assign(text);
  // The bitmap holds the old text. Remeasure may start or stop scrolling for the new width.
  DropStrip();
  Remeasure();
  if (redraw) Paint();
}

void MarqueeLabel::SetFont(const FontSpec& font, bool redraw) {
  if (font == font_) return;
  font_ = font;
  DropStrip();
  Remeasure();
  if (redraw) Paint();
}

void MarqueeLabel::SetScrollMode(int32_t mode, bool redraw) {
  // The text width is already known, so only the scroll decision is redone.
  if (mode == scrollMode_) return;
  scrollMode_ = mode;
  UpdateScrolling();
  if (redraw) Paint();
}

void MarqueeLabel::SetAlignment(int32_t alignment, bool redraw) {
  if (alignment == alignment_) return;
  // Alignment is used only by the non-scrolling path of Paint, so the bitmap stays valid.
  alignment_ = alignment;
  if (redraw) Paint();
}

void MarqueeLabel::SetTextColor(Color color, bool redraw) {
  if (color == textColor_) return;
  // The text colour is baked into the bitmap and also decides the transparency key.
  textColor_ = color;
  DropStrip();
  if (redraw) Paint();
}

void MarqueeLabel::SetBackground(Color color, bool redraw) {
  if (color == background_) return;
  background_ = color;
  // The background fills the bitmap, so a new one must be drawn.
  DropStrip();
  if (redraw) Paint();
}

void MarqueeLabel::SetVisible(bool visible, bool redraw) {
  if ((visible_ != 0) == visible) return;
  // The timer is not stopped: while hidden, ticks still advance the offset, and Paint returns at
  // once.
  visible_ = visible ? 1 : 0;
  if (redraw) Paint();
}

Size MarqueeLabel::MeasureText() {
  Size size;
  // An empty text or a missing surface yields 0x0 without measuring.
  if (text_.length == 0 || surface_ == nullptr) return size;
  MeasuringPass pass(surface_);
  surface_->SetFont(font_);
  // A failed measurement also yields 0x0, which UpdateScrolling then treats as a text that fits.
  if (!surface_->MeasureText(text_.Chars(), static_cast<int32_t>(text_.length), &size)) size = Size{};
  return size;
}

// ---- Scrolling

void MarqueeLabel::Remeasure() {
  const Size size = MeasureText();
  textWidth_ = size.width;
  textHeight_ = size.height;
  UpdateScrolling();
}

void MarqueeLabel::UpdateScrolling() {
  // A label not yet placed has nothing to scroll in.
  const bool scroll = scrollMode_ != kNeverScroll && (scrollMode_ == kAlwaysScroll || bounds_.width < textWidth_) &&
                      !bounds_.IsEmpty() && timers_ != nullptr;
  // Acting only on a change keeps repeated calls from restarting the timer or resetting the
  // offset.
  if (scroll == (scrolling_ != 0)) return;
  scrolling_ = scroll ? 1 : 0;
  if (scroll) {
    // If the timer cannot start, scrolling stays off, and the offset and bitmap are left as they
    // were.
    if (!timers_->StartRepeating(this, kTickMilliseconds, &timerId_)) scrolling_ = 0;
    return;
  }
  timers_->Stop(this, &timerId_);
  // Turning off puts the text back at its first position and frees the bitmap, which only
  // scrolling uses.
  scrollOffset_ = 0;
  DropStrip();
}

void MarqueeLabel::OnTimer(TimerTable* /*table*/, TimerId /*id*/) {
  ++scrollOffset_;
  // The offset runs from 0 to textWidth + 25. For example, with text 140 it resets when it reaches
  // 166, so one cycle is 166 ticks.
  if (scrollOffset_ > textWidth_ + kWrapGap) scrollOffset_ = 0;
  Paint();
}

// ---- Element slots

bool MarqueeLabel::HitTest(Point point) { return bounds_.ContainsPoint(point); }

bool MarqueeLabel::OnPointerUp(Point point) {
  if (tapListener_ != nullptr) tapListener_->OnLabelTap(point.x, point.y);
  // The label always takes the event, whether or not a listener is set.
  return true;
}

void MarqueeLabel::Redraw(const Rect* rect) {
  if (rect != nullptr && !Rect::Intersects(*rect, bounds_)) return;
  Paint();
}

void MarqueeLabel::Arrange(Rect* remaining, const Rect& rect) {
  // The bitmap is made at the bounds' height, so a new height drops it. A width change reaches the
  // scroll decision through Remeasure.
  if (rect.height != bounds_.height) DropStrip();
  bounds_ = rect;
  Remeasure();
  *remaining = rect;
}

// ---- Painting

Color MarqueeLabel::StripBackground() const {
  if (!background_.IsNone()) return background_;
  // The inverse of the text colour: a key that the text itself never has.
  return Color{~textColor_.value & 0x00FFFFFFu};
}

void MarqueeLabel::DropStrip() {
  strip_.image.Release();
  strip_.width = 0;
  strip_.height = 0;
}

bool MarqueeLabel::PrepareStrip() {
  // Reused while valid at the current text width and bounds height; otherwise rebuilt.
  if (strip_.image.IsValid() && strip_.width == textWidth_ && strip_.height == bounds_.height) return true;
  DropStrip();
  // An empty text or an unplaced label gives no bitmap, and Paint then draws only the background.
  if (textWidth_ <= 0 || bounds_.height <= 0) return false;
  surface_->CreateDibBitmap(&strip_.image, Size{textWidth_, bounds_.height});
  if (!strip_.image.IsValid()) return false;
  strip_.width = textWidth_;
  strip_.height = bounds_.height;
  // Drawing goes into the bitmap until the target is reset below. This happens before Paint saves
  // state and clips, so the label's clip does not cut the bitmap.
  surface_->SetTargetBitmap(&strip_);
  FillBox(surface_, Rect{0, 0, textWidth_, bounds_.height}, StripBackground());
  surface_->SetFont(font_);
  surface_->SetTextColor(textColor_);
  // With no fill behind the text, the background filled above stays around the glyphs.
  surface_->SetFillColor(Color{Color::kNoColor});
  surface_->DrawText(text_.Chars(), static_cast<int32_t>(text_.length), Point{0, 0});
  surface_->SetTargetBitmap(nullptr);
  return true;
}

void MarqueeLabel::Paint() {
  // Nothing is drawn while hidden, without a surface, or before the label is placed.
  if (!visible_ || surface_ == nullptr || bounds_.IsEmpty()) return;
  surface_->BeginDraw(false);
  // The text's bitmap is drawn (when it must be) before the label's clip.
  const bool strip = scrolling_ != 0 && PrepareStrip();
  surface_->SaveState();
  // The clip keeps centred or right-aligned text wider than the bounds from drawing outside them.
  surface_->ClipToRect(bounds_);
  if (background_.IsNone()) {
    surface_->EraseRect(bounds_);
  } else {
    FillBox(surface_, bounds_, background_);
  }
  if (scrolling_) {
    // If the bitmap could not be made, a scrolling label shows only its background.
    if (strip) PaintScrolling();
  } else if (text_.length != 0) {
    Point at{bounds_.x, bounds_.y};
    if (alignment_ == kAlignCentre) {
      // For example, bounds 100x20 with text 60x14 gives x + 20 and y + 3. Only centring is
      // vertical; left and right draw at the top.
      at.x = bounds_.x + (bounds_.width - textWidth_) / 2;
      at.y = bounds_.y + (bounds_.height - textHeight_) / 2;
    } else if (alignment_ == kAlignRight) {
      at.x = bounds_.x + bounds_.width - textWidth_;
    }
    surface_->SetFont(font_);
    surface_->SetTextColor(textColor_);
    surface_->SetFillColor(Color{Color::kNoColor});
    surface_->DrawText(text_.Chars(), static_cast<int32_t>(text_.length), at);
  }
  surface_->RestoreState();
  surface_->EndDraw();
}

void MarqueeLabel::PaintScrolling() {
  const Rect source{0, 0, strip_.width, strip_.height};
  const int32_t shown = textWidth_ - scrollOffset_;  // what is left of the text
  // The first copy starts left of the bounds by the offset. The second starts 25 pixels after the
  // first one's end.
  Rect first{bounds_.x - scrollOffset_, bounds_.y, strip_.width, strip_.height};
  Rect second{bounds_.x + shown + kWrapGap, bounds_.y, strip_.width, strip_.height};
  // For example, with bounds 100 wide and text 140 at offset 60, shown is 80 and 100 - 80 = 20
  // does not exceed 25, so there is one copy. At offset 100, shown is 40 and the gap is 60, so the
  // second copy lands at x + 65.
  const bool wraps = bounds_.width - shown > kWrapGap;
  const Color key = StripBackground();
  for (int copy = 0; copy < (wraps ? 2 : 1); ++copy) {
    Rect at = copy == 0 ? first : second;
    // Only the part inside the bounds is copied.
    Rect visible;
    // A copy that lies wholly outside the bounds is skipped.
    if (!Rect::Intersect(at, bounds_, &visible) || visible.IsEmpty()) continue;
    // The same clipped part is taken from the bitmap. For example, a copy at x - 60 whose visible
    // part starts at x reads from bitmap x 60.
    const Rect from{source.x + visible.x - at.x, source.y + visible.y - at.y, visible.width, visible.height};
    if (background_.IsNone()) {
      // Without a background, the key colour is left out, so the surface's erased background shows
      // through.
      surface_->DrawTransparent(strip_.image, from, visible, key);
    } else {
      surface_->BlitBitmapAt(strip_.image, Point{from.x, from.y}, visible);
    }
  }
}
