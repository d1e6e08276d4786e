// The bars of the audio books (resource 1116: an "eBook" and a "Tools"
// menu, five icon buttons, the tracks of the sound list in "Navigate") and
// of the picture view (resource 109: "Close", a Menu of zoom commands and
// five icon buttons).
#pragma once

#include <cstdint>

#include "app/controller/controller_bars.h"
#include "library/bars/soft_key_bar.h"

// Identifiers of the tracks in the audio bar's "Navigate" (52000 + n) and
// their most.
constexpr uint32_t kTrackIdBase = 52000;
constexpr uint32_t kMaxTrackItems = 1000;

class AudioSoftKeyBar final : public SoftKeyBar, public ControllerBar {
 public:
  bool Create(ApplicationController* controller);
  // Every icon button shown and enabled.
  void Refresh() override;
  // The sound list's tracks in the eBook menu's "Navigate" pop-up.
  void FillTrackMenu();
  // True when the bar took the command (hidden: never). A track item
  // selects its track without playing it.
  bool OnCommand(uint32_t id);

  // A bar shown is refreshed.
  void Show(bool on) override {
    SoftKeyBar::Show(on);
    if (on) Refresh();
  }
  bool IsShown() const override { return visible(); }
  void UpdateMenus() override { FillTrackMenu(); }
  // The eBook menu opening: its tracks listed anew.
  void OnMenuOpening(HMENU menu) override {
    if (visible() && menu != nullptr && menu == GetSubMenu(40054)) FillTrackMenu();
  }
  bool OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* out) override;
  HWND BarWindow() const override { return window(); }
};

class CloseMenuSoftKeyBar final : public SoftKeyBar, public ControllerBar {
 public:
  bool Create(ApplicationController* controller);
  // Each zoom button shown, greyed (and its item disabled) while the view
  // cannot run its command.
  void Refresh() override;
  bool OnCommand(uint32_t id);

  // A bar shown is refreshed.
  void Show(bool on) override {
    SoftKeyBar::Show(on);
    if (on) Refresh();
  }
  bool IsShown() const override { return visible(); }
  bool OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* out) override;
  HWND BarWindow() const override { return window(); }
};
