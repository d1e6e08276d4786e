// ImageView: the picture, its saved state, its commands and the stylus.
// Drawing is in image_view_painting.cpp.
#include "elements/media/image_view_element.h"

#include "browser/host/view_application.h"
#include "layout/drawing/command_identifiers.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/objects/inline_image.h"

namespace {

// These are command identifiers as plain ints, for comparing with the event's lParam and for
// PostCommand.
constexpr int32_t kNoCommand = ToInt(CommandId::kNone);
constexpr int32_t kCloseCommand = ToInt(CommandId::kCloseDocument);

// The record number in a picture's fragment "$N"; -1 when it names none.
int32_t RecordOfFragment(const SharedWideString& fragment) {
  // "$12" gives 12. A fragment without characters, shorter than 2 or not starting with '$' gives
  // -1.
  const WCHAR* chars = fragment.Chars();
  if (chars == nullptr || fragment.length < 2 || chars[0] != u'$') return -1;
  uint32_t value = 0;
  // Values above 0x7FFFFFFF are refused, so the cast to int32_t below never turns negative.
  if (!ParseUnsignedUnits(chars + 1, fragment.length - 1, 10, &value) || value > 0x7FFFFFFF) return -1;
  return static_cast<int32_t>(value);
}

// The pen movement of direction codes 1-8, in steps of 8 pixels.
bool DirectionStep(int32_t code, Point* step) {
  static constexpr Point kSteps[8] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  // Code 5, for example, reads kSteps[4] = (1, 1), a move right and down.
  if (code < 1 || code > 8) return false;
  *step = kSteps[code - 1];
  return true;
}

}  // namespace

ImageView::ImageView(DrawingSurface* surface, ViewApplication* application)
    : surface_(surface), application_(application), bitmap_(surface) {}

ImageView::~ImageView() {
  bitmap_.ReleasePicture();
  scaledCopy_ = Size{};
}

// Answers true on each path where the picture is not taken, leaving usable_ at 0, and false only
// once the picture is usable. A fragment that names no record keeps the previous sourceIndex_.
bool ImageView::SetImage(InlineImage* image) {
  usable_ = 0;
  if (image == nullptr || surface_ == nullptr) return true;
  if (!bitmap_.FromPicture(image)) return true;
  const Size size = bitmap_.PictureSize();
  if (size.width <= 0 || size.height <= 0) {
    bitmap_.ReleasePicture();
    return true;
  }
  usable_ = 1;
  // Any earlier copy size is forgotten, since it was scaled from another picture.
  scaledCopy_ = Size{};
  viewport_.SetImageSize(size);
  const int32_t record = RecordOfFragment(image->Fragment());
  if (record >= 0) sourceIndex_ = record;
  return false;
}

// ---- Saved state.

bool ImageView::SaveState(MediaPoint* /*extra*/, ByteStream* stream) {
  // The three words are written whole or not at all.
  const uint32_t words[3] = {kStateTag, kStateVersion, static_cast<uint32_t>(sourceIndex_)};
  // The short-circuit appends the state buffer only once the three words were written.
  return stream->WriteU32BE(words, 3) && AppendStateBuffer(stream);
}

bool ImageView::LoadState(const MediaPoint& /*extra*/, ByteStream* stream) {
  // All 12 bytes must remain before reading. A mismatched tag or version leaves sourceIndex_
  // unchanged. A saved -1 comes back as 0xFFFFFFFF and casts back to -1.
  if (stream->Remaining() < kStateSize) return false;
  uint32_t words[3] = {};
  if (!stream->ReadU32BE(words, 3)) return false;
  if (words[0] != kStateTag || words[1] != kStateVersion) return false;
  sourceIndex_ = static_cast<int32_t>(words[2]);
  return true;
}

// ---- Placement and hits.

void ImageView::Arrange(Rect* /*remaining*/, const Rect& rect) {
  // Negative widths or heights reach the viewport as 0, while bounds_ keeps the rectangle as
  // given.
  viewport_.SetViewSize(Size{rect.width > 0 ? rect.width : 0, rect.height > 0 ? rect.height : 0});
  bounds_ = rect;
  arranged_ = 1;
}

bool ImageView::HitTest(Point point) { return bounds_.ContainsPoint(point); }

// ---- The stylus.

bool ImageView::OnPointerDown(Point point) {
  if (!usable_ || !viewport_.IsReady()) return false;
  // The mode is read before the viewport sees the press. A zoom tool drops the scaled copy and
  // marks the tap so that pen-up redraws; panning makes the copy first so that moves are plain
  // copies.
  const int32_t mode = viewport_.GetMode();
  viewport_.PointerDown(Relative(point));
  if (mode != ImageViewport::kPan) {
    ReleaseScaledCopy();
    zoomTapped_ = 1;
  } else {
    EnsureScaledCopy();
  }
  penDown_ = 1;
  LifetimeGuard self(&anchor_);
  CaptureInput(false);
  // The answer is whether the guard still watches after CaptureInput, so a caller learns whether
  // the element is gone.
  return self.IsWatching();
}

bool ImageView::OnPointerMove(bool /*buttonDown*/, Point point) {
  if (!penDown_ || !viewport_.Scrollable()) return false;
  // At 100 % or from an existing scaled copy a full redraw is a plain copy; otherwise only the
  // strips the pan exposes are painted.
  const bool plainCopies =
      viewport_.Zoom() == ImageViewport::kZoom100 || (viewport_.IsShrunk() && HasScaledCopy());
  if (plainCopies) {
    viewport_.PointerMove(Relative(point));
    DrawAll(nullptr);
  } else {
    PanExposing(Relative(point));
  }
  return true;
}

bool ImageView::OnPointerUp(Point /*point*/) {
  if (!penDown_) return false;
  penDown_ = 0;
  viewport_.PointerUp();
  const bool zoomed = zoomTapped_ != 0;
  zoomTapped_ = 0;
  LifetimeGuard self(&anchor_);
  ReleaseInput(false);
  // Once the guard has stopped watching, no member is touched again.
  if (!self.IsWatching()) return true;
  // A zoom-tool tap changed the zoom: without this redraw a picture that
  // now fits the view would keep showing the old zoom.
  if (!viewport_.Scrollable() && !zoomed) return false;
  DrawAll(nullptr);
  return true;
}

// ---- Commands.

bool ImageView::HandleCommand(const CommandEvent& event) {
  const int32_t code = ElementCode(event, kKeyContext);
  Point step;
  if (DirectionStep(code, &step)) {
    // A pen stroke from (8, 8) by eight pixels per step: in pan mode the
    // picture moves by 16.
    const Point from{bounds_.x + 8, bounds_.y + 8};
    const Point to{from.x + 8 * step.x, from.y + 8 * step.y};
    LifetimeGuard self(&anchor_);
    // A press the view refuses still consumes the key.
    if (!OnPointerDown(from) || !self.IsWatching()) return true;
    OnPointerMove(true, to);
    if (!self.IsWatching()) return true;
    // The stroke ends here without a pen-up's redraw.
    penDown_ = 0;
    zoomTapped_ = 0;
    viewport_.PointerUp();
    ReleaseInput(false);
    return true;
  }
  if (code == ToInt(ElementKeyCode::kRunCommand)) {
    // The command to run travels in lParam; kNone is ignored.
    const int32_t command = static_cast<int32_t>(event.lParam);
    if (command != kNoCommand && application_ != nullptr) application_->ExecuteCommand(command, 0);
    return true;
  }
  return false;
}

void ImageView::ZoomAboutCentre(int32_t factor) {
  const Size view = viewport_.View();
  viewport_.ZoomBy(factor, Point{view.width / 2, view.height / 2});
  AfterZoom();
}

void ImageView::ExecuteCommand(int32_t command, intptr_t /*arg*/) {
  switch (static_cast<CommandId>(command)) {
    // The line-scroll commands zoom rather than scroll.
    case CommandId::kLineDown:
    case CommandId::kZoomIn:
      ZoomAboutCentre(ImageViewport::kZoomInFactor);
      return;
    case CommandId::kLineUp:
    case CommandId::kZoomOut:
      ZoomAboutCentre(ImageViewport::kZoomOutFactor);
      return;
    case CommandId::kBack:
      // Closing the picture deletes this element: the controller runs it
      // from its queue, after this call has returned.
      if (application_ != nullptr) application_->PostCommand(kCloseCommand);
      return;
    case CommandId::kZoomInTool:
      SetMode(ImageViewport::kZoomInTool);
      return;
    case CommandId::kZoomOutTool:
      SetMode(ImageViewport::kZoomOutTool);
      return;
    case CommandId::kFitPicture:
      viewport_.Fit();
      AfterZoom();
      return;
    case CommandId::kActualSize:
      viewport_.Zoom100();
      AfterZoom();
      return;
    case CommandId::kFitWidth:
      viewport_.FitWidth();
      AfterZoom();
      return;
    case CommandId::kPanTool:
      SetMode(ImageViewport::kPan);
      return;
    default:
      return;
  }
}

bool ImageView::IsCommandEnabled(int32_t command) {
  switch (static_cast<CommandId>(command)) {
    case CommandId::kZoomIn:
      return viewport_.CanZoomIn();
    case CommandId::kZoomOut:
      return viewport_.CanZoomOut();
    case CommandId::kPanPicture:
      return viewport_.Scrollable();
    case CommandId::kCloseDocument:
      return true;
    default:
      // Any other command inside the picture range is enabled. Zoom in, zoom out and pan are
      // checked first, so they depend on the viewport even if they fall inside that range.
      return command >= ToInt(CommandId::kFirstPictureCommand) && command <= ToInt(CommandId::kLastPictureCommand);
  }
}

void ImageView::SetMode(int32_t mode) {
  viewport_.SetMode(mode);
  // Entering pan mode prepares the scaled copy before the first stroke.
  if (mode == ImageViewport::kPan) EnsureScaledCopy();
}

void ImageView::AfterZoom() {
  // The copy was made at the old scale, so it is dropped; entering pan mode or a pan-mode press
  // makes it again.
  ReleaseScaledCopy();
  DrawAll(nullptr);
  if (application_ != nullptr) application_->ApplyProgressBarSetting();
}

bool ImageView::EnsureScaledCopy() {
  // Only a shrunk picture gets a copy. scaledCopy_ is set only after CreateScaled succeeds, so
  // HasScaledCopy needs both the DC and that size.
  if (!usable_ || !viewport_.IsShrunk()) return false;
  if (HasScaledCopy()) return true;
  const Size scaled = viewport_.Scaled();
  if (!bitmap_.CreateScaled(bitmap_.PictureSize(), scaled)) return false;
  scaledCopy_ = scaled;
  return true;
}

void ImageView::ReleaseScaledCopy() {
  bitmap_.ReleaseScaled();
  // Clearing the size keeps HasScaledCopy false from here on.
  scaledCopy_ = Size{};
}
