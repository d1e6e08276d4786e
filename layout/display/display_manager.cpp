// DisplayManager: life, orientation, transforms and the direction keys.
#include "layout/display/display_manager.h"

#include "foundation/geometry/rotation_transform.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "layout/drawing/drawing_surface.h"

namespace {

// The orientation identifiers must stay contiguous (74 to 78): any identifier placed between them
// would be taken for an orientation command, and the explicit ones run 0, 3, 2, 1 rather than in
// numeric order.
bool IsOrientationCommand(int32_t command) {
  return command >= ToInt(CommandId::kNextOrientation) && command <= ToInt(CommandId::kOrientation1);
}

// Direction keys 1 up, 2 down, 3 left, 4 right and the vertical keys 9 and
// 10, as each rotation turns them (rows: the key; columns: the rotation).
uint8_t TurnedKey(uint8_t key, uint8_t rotation) {
  static constexpr uint8_t kTable[6][4] = {
      {1, 4, 3, 2}, {2, 3, 4, 1}, {3, 1, 2, 4}, {4, 2, 1, 3}, {1, 2, 1, 2}, {2, 1, 2, 1},
  };
  // Keys 1-4 take rows 0-3, and 9 and 10 take rows 4 and 5. Any other key, or a rotation above 3
  // such as kUnset, comes back unchanged. For example, key 3 at rotation 1 reads kTable[2][1] and
  // gives 1.
  int row = key >= 1 && key <= 4 ? key - 1 : key == 9 ? 4 : key == 10 ? 5 : -1;
  if (row < 0 || rotation > 3) return key;
  return kTable[row][rotation];
}

}  // namespace

// Unhooks the surface from this manager before it is destroyed; it does nothing when the manager
// was never attached.
DisplayManager::~DisplayManager() { Detach(); }

// ---- Life

void DisplayManager::Attach(DrawingSurface* surface, DisplayHost* host, int32_t width, int32_t height, bool forced) {
  // A second Attach while active is ignored, and the first surface and host stay.
  if (active_ || surface == nullptr) return;
  surface_ = surface;
  host_ = host;
  logicalWidth_ = width;
  logicalHeight_ = height;
  forced_ = forced ? 1 : 0;
  active_ = 1;
  enabled_ = 1;
  // A rotation left from an earlier attachment is kept; only kUnset becomes upright.
  if (rotation_ == kUnset) rotation_ = 0;
  // The fields above must be set first, because PrepareImage reads them. The image must exist
  // before SelectDrawTarget can redirect into it, and the transforms are built last, from the
  // final rotation and size.
  PrepareImage();
  surface_->SetDisplayManager(this);
  SelectDrawTarget(surface_, true);
  ComputeTransforms();
}

void DisplayManager::Detach() {
  // Scrolling ends first, so the timer and the saved idle time-out are handled while the surface
  // is still known. rotation_ and preferred_ survive for a later Attach.
  if (surface_ == nullptr) return;
  EndScrolling();
  SelectDrawTarget(surface_, false);
  screenImage_.Release();
  ForgetPageImage();
  surface_->SetDisplayManager(nullptr);
  surface_ = nullptr;
  host_ = nullptr;
  active_ = 0;
  enabled_ = 0;
}

// Unlike Detach, active_ and enabled_ stay set, so a later PrepareImage (for example through
// Resize) makes the screen image again.
void DisplayManager::ReleaseBuffers() {
  EndScrolling();
  if (surface_ != nullptr) SelectDrawTarget(surface_, false);
  screenImage_.Release();
  ForgetPageImage();
}

void DisplayManager::SelectDrawTarget(DrawingSurface* surface, bool select) {
  if (surface == nullptr) return;
  MemoryBitmap* image = nullptr;
  // Deselecting, or an inactive or disabled manager, leaves image null, which only undoes a
  // redirection.
  if (select && active_ && enabled_) {
    if (drawingPageImage_ && pageImage_.IsValid()) {
      image = &pageImage_;
    } else if (screenImage_.IsValid()) {
      image = &screenImage_;
    }
  }
  if (image != nullptr) {
    surface->RedirectToDC(image->dc);
    redirected_ = 1;
  } else if (redirected_) {
    // Only our own redirection is undone: a target bitmap the surface's
    // owner chose stays.
    surface->RestoreDC();
    redirected_ = 0;
  }
}

MemoryBitmap* DisplayManager::OffscreenImage(Transform* toImage) {
  // The transform is always reset; null means no page image is held.
  toImage->SetIdentity();
  return pageImageHeld_ && pageImage_.IsValid() ? &pageImage_ : nullptr;
}

// ---- Orientation

uint8_t DisplayManager::NextOrientation(uint8_t code) {
  // Cycles 0, 2, 3, 1, 0; kUnset and any other code come back unchanged.
  switch (code) {
    case 0:
      return 2;
    case 2:
      return 3;
    case 3:
      return 1;
    case 1:
      return 0;
    default:
      return code;
  }
}

int32_t DisplayManager::CommandForOrientation(uint8_t code) {
  static constexpr CommandId kCommands[4] = {CommandId::kOrientation0, CommandId::kOrientation1,
                                             CommandId::kOrientation2, CommandId::kOrientation3};
  // Indexed by rotation code, not by identifier order; a code above 3, including kUnset, gives
  // kNoCommand.
  return code <= 3 ? ToInt(kCommands[code]) : kNoCommand;
}

bool DisplayManager::HandleCommand(int32_t command) {
  const bool orientation = IsOrientationCommand(command);
  // Only commands 74 to 82 are taken; any other returns false so the caller handles it.
  if (!orientation && (command < kStartScroll || command > kToggleScroll)) return false;
  // Starts from the stored preference, so scroll commands leave it unchanged.
  uint8_t chosen = preferred_;
  switch (static_cast<CommandId>(command)) {
    case CommandId::kNextOrientation:
      chosen = NextOrientation(preferred_);
      break;
    case CommandId::kOrientation0:
      chosen = 0;
      break;
    case CommandId::kOrientation3:
      chosen = 3;
      break;
    case CommandId::kOrientation2:
      chosen = 2;
      break;
    case CommandId::kOrientation1:
      chosen = 1;
      break;
    default:
      break;
  }
  // When the host turns the real display and accepts the request, nothing here changes, not even
  // preferred_. A refusal falls through to software rotation.
  if (orientation && host_ != nullptr && host_->CanRotateDisplay()) {
    bool accepted = command == kNextOrientation ? host_->RotateToNextOrientation() : host_->SetDisplayOrientation(chosen);
    if (accepted) return true;
  }
  // With rotation disabled, only the preference is kept and stored; UpdateMode applies it once
  // rotation is enabled.
  if (orientation && !enabled_) {
    preferred_ = chosen;
    if (host_ != nullptr) host_->StoreOrientation(chosen);
    return true;
  }
  // An inactive manager swallows the command without effect.
  if (!active_) return true;
  if (command == kToggleScroll) command = running_ ? kSettleScroll : kStartScroll;
  if (orientation) preferred_ = chosen;
  switch (command) {
    case kStartScroll:
      StartScrolling();
      break;
    case kStopScroll:
      StopScrolling(false);
      break;
    case kSettleScroll:
      StopScrolling(true);
      break;
    // An orientation change always ends scrolling. When ApplyOrientation did not invalidate the
    // whole window, the screen is redrawn explicitly.
    default: {
      uint8_t before = rotation_;
      rotation_ = EffectiveRotation(preferred_, false);
      bool repainted = ApplyOrientation(before != rotation_);
      if (host_ != nullptr) host_->StoreOrientation(rotation_);
      EndScrolling();
      InvalidateScreen(nullptr, false);
      if (!repainted) Redraw();
      return true;
    }
  }
  // Makes or frees the screen image to match the new running_ state.
  PrepareImage();
  return true;
}

uint8_t DisplayManager::EffectiveRotation(uint8_t preferred, bool forced) const {
  // Any refusal gives upright. Only depths 8, 16, 24 and 32 keep the preference unless forced: at
  // depth 4, a preference of 2 yields 0.
  if (host_ == nullptr) return 0;
  bool allowed = false, allowedHere = false, stays = false;
  host_->QueryViewCapabilities(&allowed, &allowedHere, &stays);
  if (!allowed || !allowedHere) return 0;
  if (forced) return preferred;
  int32_t depth = host_->ColorDepth();
  return depth == 8 || depth == 16 || depth == 24 || depth == 32 ? preferred : 0;
}

bool DisplayManager::ApplyOrientation(bool changed) {
  if (surface_ == nullptr) return false;
  Size raw;
  surface_->GetClientSize(&raw, true);
  Size logical = raw;
  // The logical size is the raw client size turned for the rotation; it stays raw while rotation
  // is disabled.
  if (enabled_) logical.SwapForRotation(rotation_);
  bool resized = Resize(logical.width, logical.height);
  if (changed) surface_->Broadcast(rotation_);
  // The same need as in PrepareImage. When the image could not be made, the display falls back to
  // upright at raw size and reports the memory error.
  bool needsImage = (rotation_ != 0 && rotation_ != kUnset) || running_ || forced_;
  if (enabled_ && needsImage && !screenImage_.IsValid()) {
    EndScrolling();
    rotation_ = 0;
    resized = Resize(raw.width, raw.height) || resized;
    if (host_ != nullptr) host_->ShowError(kStringNotEnoughMemory);
  }
  if (resized) surface_->InvalidateRect(nullptr);
  return resized;
}

void DisplayManager::SetScreenSize(int32_t width, int32_t height) {
  Size size{width, height};
  // The arguments are raw screen dimensions, turned here like in ApplyOrientation.
  if (enabled_) size.SwapForRotation(rotation_);
  if (Resize(size.width, size.height) && surface_ != nullptr) surface_->InvalidateRect(nullptr);
}

bool DisplayManager::Resize(int32_t width, int32_t height) {
  if (!active_) return false;
  const bool sizeChanged = width != logicalWidth_ || height != logicalHeight_;
  const bool hadImage = screenImage_.IsValid();
  logicalWidth_ = width;
  logicalHeight_ = height;
  // The old image has the old size, so it is released for PrepareImage to make one at the new
  // size.
  if (enabled_ && sizeChanged) {
    ForgetPageImage();
    if (surface_ != nullptr) SelectDrawTarget(surface_, false);
    screenImage_.Release();
  }
  PrepareImage();
  ComputeTransforms();
  if (sizeChanged && host_ != nullptr) {
    Size client{width, height};
    // While rotation is disabled, the host's client rectangle follows the preferred orientation
    // instead.
    if (!enabled_) client.SwapForRotation(preferred_);
    host_->SetClientRect(Rect{0, 0, client.width, client.height});
  }
  // A change also counts when the image appeared or disappeared at an unchanged size.
  return sizeChanged || hadImage != screenImage_.IsValid();
}

void DisplayManager::UpdateMode() {
  if (!active_ || host_ == nullptr) return;
  bool allowed = false, allowedHere = false, stays = false;
  host_->QueryViewCapabilities(&allowed, &allowedHere, &stays);
  const bool wasEnabled = enabled_ != 0;
  // enabled_ follows the host's third capability flag.
  enabled_ = stays ? 1 : 0;
  if (enabled_) {
    if (!wasEnabled) rotation_ = 0;
    uint8_t rotation = EffectiveRotation(preferred_, forced_ != 0);
    // The orientation is reapplied when the rotation differs, when forced, or when rotation was
    // just enabled (rotation_ was reset to 0 above).
    if (rotation != rotation_ || forced_ || !wasEnabled) {
      uint8_t before = rotation_;
      rotation_ = rotation;
      Size client;
      if (surface_ != nullptr) surface_->GetClientSize(&client, true);
      client.SwapForRotation(rotation_);
      host_->SetClientRect(Rect{0, 0, client.width, client.height});
      ApplyOrientation(before != rotation_);
    }
    return;
  }
  if (!wasEnabled) return;
  // Rotation has just been switched off: back to the real screen, upright.
  EndScrolling();
  if (surface_ != nullptr) {
    SelectDrawTarget(surface_, false);
    Size client;
    surface_->GetClientSize(&client, true);
    client.SwapForRotation(rotation_);
    host_->SetClientRect(Rect{0, 0, client.width, client.height});
  }
  // The last rotation becomes the preference, so re-enabling restores it; kUnset then marks
  // rotation as off.
  if (rotation_ != kUnset) preferred_ = rotation_;
  rotation_ = kUnset;
  screenImage_.Release();
  ForgetPageImage();
  ComputeTransforms();
}

bool DisplayManager::PrepareImage() {
  if (!enabled_ || !active_ || surface_ == nullptr) return true;
  const bool turned = rotation_ != 0 && rotation_ != kUnset;
  // An image is needed when turned, scrolling or forced. Mode 0 refuses to make one and returns
  // false, and mode 1 frees the page image first.
  if ((turned || running_ || forced_) && !screenImage_.IsValid()) {
    if (imageMode_ == 0) return false;
    if (imageMode_ == 1) ForgetPageImage();
    surface_->CreateDibBitmap(&screenImage_, Size{logicalWidth_, logicalHeight_});
    firstPaintPending_ = 1;
    return screenImage_.IsValid();
  }
  // Forced keeps the image even when upright and idle.
  if (!forced_ && screenImage_.IsValid() && !turned && !running_) {
    SelectDrawTarget(surface_, false);
    screenImage_.Release();
  }
  return true;
}

// ---- Mapping

void DisplayManager::ComputeTransforms() {
  // While disabled, the transforms are built for rotation 0 whatever rotation_ holds.
  BuildOrientationTransforms(enabled_ ? rotation_ : 0, logicalWidth_, logicalHeight_, &toScreen_, &toSurface_);
}

bool DisplayManager::IsOrientationActive() const { return enabled_ && rotation_ != 0 && rotation_ != kUnset; }

Point DisplayManager::MapPoint(Point point, bool toSurface) const {
  // Unlike MapVector and TransformRect, this still maps at rotation 0 whenever rotation is
  // enabled.
  if (!enabled_) return point;
  return toSurface ? toSurface_.MapPoint(point) : toScreen_.MapPoint(point);
}

Point DisplayManager::MapVector(Point vector, bool toSurface) const {
  if (!IsOrientationActive()) return vector;
  return toSurface ? toSurface_.MapVector(vector) : toScreen_.MapVector(vector);
}

void DisplayManager::TransformRect(Rect* rect, bool toSurface) const {
  if (!IsOrientationActive()) return;
  // MapRect writes into rect, so the input must be copied first.
  Rect in = *rect;
  (toSurface ? toSurface_ : toScreen_).MapRect(in, rect);
}

uint32_t DisplayManager::MapKey(uint32_t key) const {
  // Only the low byte is turned; bits 0x700 are kept and higher bits dropped. For example, 0x203
  // at rotation 1 gives 0x201.
  uint8_t rotation = enabled_ && rotation_ <= 3 ? rotation_ : 0;
  uint8_t low = TurnedKey(static_cast<uint8_t>(key & 0xFF), rotation);
  return (key & 0x700u) | low;
}

int32_t DisplayManager::ChooseByOrientation(int32_t code, int32_t up, int32_t down, int32_t left, int32_t right,
                                            int32_t value9, int32_t value10) const {
  if (code < 1 || (code > 4 && code != 9 && code != 10)) return kNoCommand;
  uint8_t rotation = enabled_ && rotation_ <= 3 ? rotation_ : 0;
  // Keys 9 and 10 turn only into 1 or 2. For example, key 9 at rotation 1 turns into 2 and so
  // picks value10.
  switch (TurnedKey(static_cast<uint8_t>(code), rotation)) {
    case 1:
      return code >= 9 ? value9 : up;
    case 2:
      return code >= 9 ? value10 : down;
    case 3:
      return left;
    case 4:
      return right;
    default:
      return kNoCommand;
  }
}

bool DisplayManager::HandleKey(const CommandEvent& event) {
  // A display code of 0 or more is used in place of the command.
  return HandleAutoscrollKey(event.displayCode >= 0 ? event.displayCode : event.command);
}
