// ReaderMediaPlayer: layout (the panel at the bottom, the picture area
// above it, the picture fitted there), the track's picture, and painting
// (the dark gradient, the picture with its shadow, the panel).
#include <cstdint>

#include "browser/host/view_application.h"
#include "browser/host/view_preferences.h"
#include "browser/view/document_view.h"
#include "elements/media/child_item_row.h"
#include "elements/media/media_player_element.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/objects/inline_image.h"
#include "layout/objects/picture_loading.h"

namespace {

// The row the panel is measured and placed in.
constexpr int32_t kRowMargin = 15;
constexpr int32_t kRowSpacing = 8;
// The picture area's top is this far below the element's.
constexpr int32_t kPictureTop = 15;
// Space left around the picture, and the offset of its shadow.
constexpr int32_t kPictureInset = 4;
constexpr int32_t kShadowOffset = 4;
// The gradient: level (y - top) x 120 / height, blue level x 140 / 120.
constexpr int32_t kGradientLevels = 120;
constexpr int32_t kBlueLevels = 140;

}  // namespace

void ReaderMediaPlayer::Arrange(Rect* remaining, const Rect& rect) {
  bounds_ = rect;
  arranged_ = 1;
  if (shown_ == 0) {
    Show(true);
  } else {
    Layout();
  }
  if (remaining != nullptr) *remaining = Rect{rect.x, rect.y, 0, 0};
}

bool ReaderMediaPlayer::GetBounds(Rect* out) {
  *out = bounds_;
  return arranged_ != 0;
}

void ReaderMediaPlayer::Layout() {
  if (arranged_ == 0 || shown_ == 0) return;
  if (view_ != nullptr) {
    if (ViewPreferences* preferences = view_->GetPreferences()) {
      FontSpec font;
      font.size = static_cast<int8_t>(preferences->GetTextSize());
      font.style = 0;
      font.id = preferences->GetTextFontFace();
      panel_.SetFont(font, false);
      panel_.SetTextColor(preferences->GetTextColor(), false);
      panel_.SetBackground(preferences->GetBackgroundColor(), false);
      panel_.SetBarColor(preferences->GetLinkColor(), false);
    }
  }
  panelWidth_ = static_cast<int32_t>(int64_t{bounds_.width} * 9 / 10);
  SharedWideString text;
  FormatTitle(&text);
  panel_.SetTitle(text, false);
  SendCommand(&text);
  panel_.SetSecondLine(text, false);
  UpdatePosition(false);
  // The panel is measured inside a row with a margin and placed centred at
  // the bottom of the element.
  panelRect_ = Rect{0, 0, panelWidth_, panel_.MeasureHeight(panelWidth_)};
  RectLayoutItem item(&panelRect_);
  ChildItemRow row(kRowMargin, kRowSpacing, true);
  Size measured{panelRect_.width + 2 * kRowMargin, panelRect_.height + 2 * kRowMargin};
  if (row.Append(&item, ChildItemRow::kCentre)) {
    row.Measure();
    measured = row.GetSize();
  }
  const Rect place{bounds_.x + (bounds_.width - measured.width) / 2, bounds_.y + bounds_.height - measured.height,
                   measured.width, measured.height};
  row.Place(place);
  Rect rest;
  panel_.Arrange(&rest, panelRect_);
  pictureArea_ = Rect{bounds_.x, bounds_.y + kPictureTop, bounds_.width, bounds_.height - measured.height - kPictureTop};
  if (pictureArea_.height < 0) pictureArea_.height = 0;
  PlacePicture();
}

void ReaderMediaPlayer::UpdatePosition(bool redraw) {
  ViewApplication* application = Application();
  const int32_t position = application != nullptr ? application->GetAudioPosition() : 0;
  const int32_t duration = application != nullptr ? application->GetAudioDuration() : -1;
  if (redraw && (shown_ == 0 || arranged_ == 0 || IsObscured(panelRect_))) return;
  // Without a duration the bar stays empty; the time label says "N/A".
  panel_.SetPosition(duration > 0 ? position : 0, duration > 0 ? duration : 1, redraw);
}

void ReaderMediaPlayer::ReleasePicture() {
  if (picture_ != nullptr) picture_->Release();
  picture_ = nullptr;
  pictureRect_ = Rect{};
}

void ReaderMediaPlayer::LoadPicture() {
  ReleasePicture();
  DocumentSource* source = view_ != nullptr ? view_->GetDocumentSource() : nullptr;
  if (source == nullptr) return;
  ViewApplication* application = Application();
  const int64_t track = application != nullptr ? application->GetAudioTrack() : 0;
  for (int64_t number = track + 1; number >= 1 && picture_ == nullptr; --number) {
    picture_ = LoadInlineImage(source, static_cast<int32_t>(number), 0);
  }
}

void ReaderMediaPlayer::PlacePicture() {
  pictureRect_ = Rect{};
  if (picture_ == nullptr) return;
  const Size natural = picture_->PictureSize();
  const int64_t boxWidth = int64_t{pictureArea_.width} - 2 * kPictureInset;
  const int64_t boxHeight = int64_t{pictureArea_.height} - 2 * kPictureInset;
  if (natural.width <= 0 || natural.height <= 0 || boxWidth <= 0 || boxHeight <= 0) return;
  // The larger picture that fits the box with the picture's aspect ratio.
  int64_t width = boxWidth;
  int64_t height = boxWidth * natural.height / natural.width;
  if (height > boxHeight) {
    height = boxHeight;
    width = boxHeight * natural.width / natural.height;
  }
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  pictureRect_ = Rect{static_cast<int32_t>(pictureArea_.x + kPictureInset + (boxWidth - width) / 2),
                      static_cast<int32_t>(pictureArea_.y + kPictureInset + (boxHeight - height) / 2),
                      static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

void ReaderMediaPlayer::PaintBackground(const Rect& area) {
  if (bounds_.height <= 0) return;
  for (int32_t y = area.y; y < area.y + area.height; ++y) {
    const int64_t level = (int64_t{y} - bounds_.y) * kGradientLevels / bounds_.height;
    const int32_t grey = static_cast<int32_t>(level < 0 ? 0 : (level > 255 ? 255 : level));
    const int32_t blue = grey * kBlueLevels / kGradientLevels;
    const Color colour = Color::FromRgb(static_cast<uint8_t>(grey), static_cast<uint8_t>(grey),
                                        static_cast<uint8_t>(blue > 255 ? 255 : blue));
    surface_->SetPenColor(colour);
    surface_->SetFillColor(colour);
    surface_->DrawRect(Rect{area.x, y, area.width, 1}, true);
  }
}

void ReaderMediaPlayer::Redraw(const Rect* rect) {
  if (arranged_ == 0) {
    // The view arranges its element only when its own bounds change: the
    // first paint takes the parent's rectangle.
    Rect parent;
    if (GetParent() == nullptr || !GetParent()->GetBounds(&parent) || parent.IsEmpty()) return;
    Arrange(nullptr, parent);
  }
  if (shown_ == 0 || surface_ == nullptr || bounds_.height <= 0 || bounds_.width <= 0) return;
  Rect area;
  if (!Rect::Intersect(rect != nullptr ? *rect : bounds_, bounds_, &area) || area.IsEmpty()) return;
  if (panel_.IsInside(area)) {
    panel_.Redraw(&area);
    painted_ = 1;
    return;
  }
  if (!surface_->BeginDraw(false)) return;
  surface_->SaveState();
  surface_->ClipToRect(area);
  PaintBackground(area);
  if (picture_ != nullptr && !pictureRect_.IsEmpty()) {
    const Rect shadow{pictureRect_.x + kShadowOffset, pictureRect_.y + kShadowOffset, pictureRect_.width,
                      pictureRect_.height};
    const Color black = Color::FromRgb(0, 0, 0);
    surface_->SetPenColor(black);
    surface_->SetFillColor(black);
    Rect visible;
    if (Rect::Intersect(shadow, area, &visible) && !visible.IsEmpty()) surface_->DrawRect(visible, true);
    picture_->Draw(surface_, pictureRect_, &area);
  }
  surface_->RestoreState();
  if (Rect::Intersects(area, panelRect_)) RedrawChildren(&area);
  surface_->EndDraw();
  painted_ = 1;
}
