// VolumeDialog: a track bar over the sound player's volume, docked at the
// bottom of the main window; every move sets the volume of both channels
// at once. The bar is quadratic: position p of 0-32767 gives the volume
// 65535 · √(p / 32767), and the dialog opens at the position that gives
// back the player's volume (so that opening and confirming keeps it). The
// left end (volume 0) is never applied: the dialog does not mute.
#pragma once

#include <cstdint>

#include "library/dialogs/dialog.h"
#include "library/dialogs/docked_dialog.h"

class VolumeDialog final : public Dialog {
 public:
  static constexpr uint32_t kResource = 243;
  static constexpr int kTrackBar = 245;
  static constexpr int32_t kRange = 0x7FFF;

  explicit VolumeDialog(ApplicationController* controller);
  ~VolumeDialog() override;

  void OnInitDialog() override;
  void OnSettingChange() override;
  void OnSetFocus() override;
  bool OnOK() override;
  void OnSize(const RECT& client) override;
  void OnHScroll(WPARAM wParam, LPARAM lParam) override;
  bool OnCtlColorStatic(HDC dc, HWND control) override;

  // The track bar's position for a volume, and the volume of a position.
  static int32_t PositionForVolume(uint32_t volume);
  static uint32_t VolumeForPosition(int32_t position);

 private:
  // Places the controls at `width` and keeps the bottom of the track bar.
  void LayOut(int32_t width);

  ApplicationController* controller_;
  HFONT normalFont_ = nullptr;
  uint16_t volume_ = 0;
  // The template's rows (read before the first layout) and the track
  // bar's bottom after the last layout.
  bool rowsRead_ = false;
  DockedRow titleRow_;
  DockedRow barRow_;
  int32_t barBottom_ = 0;
};
