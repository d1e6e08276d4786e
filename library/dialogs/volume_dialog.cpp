// The volume dialog (see volume_dialog.h).
#include "library/dialogs/volume_dialog.h"

#include <cmath>

#include "app/controller/application_controller.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/window_utilities.h"
#include "library/dialogs/docked_dialog.h"
#include "platform/controls/track_bar.h"
#include "platform/gdi/gdi.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr int32_t kVolumeMargin = 5;

}  // namespace

VolumeDialog::VolumeDialog(ApplicationController* controller) : controller_(controller) {
  resourceId_ = kResource;
  titleId_ = kStringVolume;
  keepBar_ = 1;
}

// The font made in OnInitDialog belongs to the dialog and is freed here.
VolumeDialog::~VolumeDialog() {
  if (normalFont_ != nullptr) DeleteObject(normalFont_);
}

// Only the low 16 bits count. For example, volume 32768 gives a share of 0.500008, which squared
// and times 32767 rounds to position 8192. VolumeForPosition(8192) gives 32768 back.
int32_t VolumeDialog::PositionForVolume(uint32_t volume) {
  // The inverse of VolumeForPosition, rounded to the nearest position.
  const double share = static_cast<double>(volume & 0xFFFF) / 65535.0;
  const long position = std::lround(kRange * share * share);
  return position < 0 ? 0 : position > kRange ? kRange : static_cast<int32_t>(position);
}

// Positions of 0 or less give 0, and those above kRange are clamped. The cast truncates, and
// kRange gives exactly 65535. Position 1 already gives 362, the smallest step above silence.
uint32_t VolumeDialog::VolumeForPosition(int32_t position) {
  if (position <= 0) return 0;
  if (position > kRange) position = kRange;
  return static_cast<uint32_t>(std::sqrt(static_cast<double>(position)) / std::sqrt(static_cast<double>(kRange)) *
                               65535.0);
}

void VolumeDialog::OnInitDialog() {
  if (normalFont_ != nullptr) DeleteObject(normalFont_);
  normalFont_ = CreateUiFont(window_, 0, nullptr, false, false, true);
  SoundPlayer* player = controller_ != nullptr ? controller_->soundPlayer() : nullptr;
  // With no player, the dialog opens at full volume.
  volume_ = static_cast<uint16_t>(player != nullptr ? player->GetVolume() : 0xFFFF);
  SetControlFont(normalFont_, kDialogCancelCommand);
  const WCHAR* close = LoadLocalizedString(kStringClose);
  SetControlText(kDialogCancelCommand, close != nullptr ? close : u"");
  SetFocus(GetControl(kTrackBar));
  // Lays out and docks the dialog before the bar gets its range and its starting position.
  OnSettingChange();
  SendDlgItemMessageW(window_, kTrackBar, TBM_SETRANGE, TRUE, MAKELONG(0, kRange));
  SendDlgItemMessageW(window_, kTrackBar, TBM_SETPOS, TRUE, PositionForVolume(volume_));
}

void VolumeDialog::OnHScroll(WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  (void)lParam;
  // The bar's current position is read instead of the scroll message's parameters, so OnOK can
  // call this with zeros.
  const LRESULT position = SendDlgItemMessageW(window_, kTrackBar, TBM_GETPOS, 0, 0);
  const uint32_t volume = VolumeForPosition(static_cast<int32_t>(position));
  // A volume of 0 from the left end is skipped, and the last volume set stays.
  if (volume >= 1 && volume <= 0xFFFF) {
    volume_ = static_cast<uint16_t>(volume);
    if (controller_ != nullptr) controller_->SetSoundVolume(volume);
  }
  SetFocus(GetControl(kTrackBar));
}

bool VolumeDialog::OnOK() {
  // OK applies the bar's position once more, as a move would.
  OnHScroll(0, 0);
  return true;
}

void VolumeDialog::OnSettingChange() {
  // Laid out for the main window's width first: a title row that breaks
  // moves the track bar down.
  HWND main = controller_ != nullptr ? controller_->mainWindow() : nullptr;
  RECT area{};
  if (main != nullptr) GetWindowRect(main, &area);
  if (area.right > area.left) LayOut(area.right - area.left);
  HWND bar = GetControl(kTrackBar);
  // The bottom found by the last layout is used; before any layout, the bar's place in the
  // template is used.
  const int32_t bottom = rowsRead_ ? barBottom_ : bar != nullptr ? ClientRectOf(window_, bar).bottom : 0;
  DockDialogAtBottom(window_, controller_, bottom + kVolumeMargin, false);
}

void VolumeDialog::OnSize(const RECT& client) { LayOut(client.right); }

void VolumeDialog::LayOut(int32_t width) {
  // The title with "Close" beside it (or below it when they would meet),
  // then the track bar from 5 to 5 pixels from the right.
  if (!rowsRead_) {
    titleRow_ = DockedRowOf(window_, kDialogTitleControl);
    barRow_ = DockedRowOf(window_, kTrackBar);
    rowsRead_ = true;
  }
  const WCHAR* title = LoadLocalizedString(titleId_);
  int32_t top = PlaceTitleAndClose(window_, kDialogCancelCommand, titleRow_, width, kVolumeMargin,
                                   title != nullptr ? title : u"");
  // The template's gap between the title row and the bar row is kept below wherever the title
  // ends. A title row at 2 with height 20 and a bar row at 30 add 8 pixels.
  top += barRow_.top - (titleRow_.top + titleRow_.height);
  HWND bar = GetControl(kTrackBar);
  const int32_t barWidth = width - 2 * kVolumeMargin;
  if (bar != nullptr)
    SetWindowPos(bar, nullptr, kVolumeMargin, top, barWidth > 0 ? barWidth : 0, barRow_.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  // Kept for OnSettingChange, which docks the dialog with kVolumeMargin below this bottom.
  barBottom_ = top + barRow_.height;
}

void VolumeDialog::OnSetFocus() { SetFocus(GetControl(kTrackBar)); }

// Only the Close label is coloured as clickable; returning false leaves other statics to the
// default colouring.
bool VolumeDialog::OnCtlColorStatic(HDC dc, HWND control) {
  if (GetDlgCtrlID(control) != kDialogCancelCommand) return false;
  SetTextColor(dc, kClickableLabelColour);
  return true;
}
