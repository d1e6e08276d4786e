// The window's reading-position bar, held by the controller's view link:
// made once a reading view shows a document, docked at the bottom of the
// main drawing surface (the surface arranges it before the view, so the
// page is shorter by its band), shown or hidden by the user's preference,
// let go for any other view and before the surface goes. Also the script's
// choice of an audio track, which selects without playing.
#include "app/controller/application_controller.h"
#include "app/controller/controller_view_link.h"
#include "app/preferences/preferences.h"
#include "browser/bar/position_bar.h"
#include "layout/drawing/drawing_surface.h"
#include "platform/memory/allocator.h"
#include "storage/sources/document_source.h"

namespace {

// The view mode of plain reading: the one mode with a position in a text.
constexpr int32_t kReadingViewMode = 1;

}  // namespace

ControllerViewLink::~ControllerViewLink() { ReleasePositionBar(); }

void ControllerViewLink::SetBarSurface(DrawingSurface* surface, ViewPreferences* preferences) {
  if (surface != surface_) ReleasePositionBar();
  surface_ = surface;
  barHost_.SetPreferences(preferences);
}

bool ControllerViewLink::ProgressBarPreferred() const {
  const Preferences* preferences = controller_->preferences();
  return preferences != nullptr && preferences->showProgressBar != 0;
}

void ControllerViewLink::ReleasePositionBar() {
  if (positionBar_ == nullptr) return;
  PositionBar* bar = positionBar_;
  positionBar_ = nullptr;
  bar->SetVisible(false);
  // Out of the element tree now: a reference a tap in progress holds may
  // outlive this one.
  bar->LeaveParent();
  bar->Release();
}

void ControllerViewLink::UpdatePositionBar(DocumentSource* source, int32_t viewMode) {
  const bool reading = source != nullptr && source->GetDocument() != nullptr && viewMode == kReadingViewMode;
  if (!reading || surface_ == nullptr) {
    ReleasePositionBar();
    return;
  }
  if (positionBar_ == nullptr) {
    PositionBar* bar = DeviceNew<PositionBar>(&barHost_);
    if (bar == nullptr) return;  // no bar: the page keeps the whole area
    if (!bar->SetContainer(surface_)) {
      bar->Release();
      return;
    }
    positionBar_ = bar;
  }
  positionBar_->SetVisible(ProgressBarPreferred());
}

void ControllerViewLink::ApplyProgressBarSetting() {
  if (positionBar_ != nullptr) {
    positionBar_->SetVisible(ProgressBarPreferred());
    positionBar_->Invalidate();
  }
  controller_->RefreshBars();
}

int32_t ControllerViewLink::GetProgressBarItem() const {
  if (positionBar_ == nullptr || !positionBar_->IsVisible()) return 0;
  Rect band;
  positionBar_->GetBounds(&band);
  return band.height;
}

bool ControllerViewLink::SelectAudioTrack(int32_t track) {
  return track >= 0 && controller_->SelectSoundTrack(static_cast<uint32_t>(track));
}

void ApplicationController::ApplyProgressBarSetting() {
  if (barOwner_ != nullptr) barOwner_->ApplyProgressBarSetting();
  // The docked dialogs sit above the bar: they follow it shown or hidden.
  const int32_t height = GetProgressBarItem();
  if (height != dockedBarHeight_) {
    dockedBarHeight_ = height;
    OnDisplayChanged();
  }
}

int32_t ApplicationController::GetProgressBarItem() const {
  return barOwner_ != nullptr ? barOwner_->GetProgressBarItem() : 0;
}
