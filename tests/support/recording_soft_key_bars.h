// Recording fakes of the controller's soft-key bars and their factory: each
// bar keeps whether it is shown, its mode, how often it was shown,
// refreshed and had its menus updated, the commands offered to it (it
// takes those in `takes` while shown) and, for the drawing bar, its
// editor. The reading bar makes an empty platform menu bar on the main
// window so that the screen's layout has the bar's height, as the real one
// does.
#pragma once

#include <cstdint>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/controller/controller_bars.h"
#include "foundation/system/late_bound_apis.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace testbuild {

class RecordingSoftKeyBar final : public ControllerBar {
 public:
  RecordingSoftKeyBar(SoftKeyBarKind kind, HWND owner) : kind_(kind) {
    if (kind != SoftKeyBarKind::kReading || owner == nullptr) return;
    SHMENUBARINFO info{};
    info.cbSize = sizeof(info);
    info.hwndParent = owner;
    info.dwFlags = SHCMBF_EMPTYBAR;
    if (CallSHCreateMenuBar(&info)) menuBar_ = info.hwndMB;
  }
  ~RecordingSoftKeyBar() override {
    if (menuBar_ != nullptr && IsWindow(menuBar_)) DestroyWindow(menuBar_);
  }

  void Show(bool on) override {
    shown_ = on;
    if (on) ++showCount_;
    if (menuBar_ != nullptr) ShowWindow(menuBar_, on ? SW_SHOW : SW_HIDE);
  }
  bool IsShown() const override { return shown_; }
  void Refresh() override { ++refreshes_; }
  void SetMode(uint32_t mode) override { mode_ = mode; }
  void UpdateMenus() override { ++menuUpdates_; }
  bool OnCommand(WPARAM wParam, LPARAM, LRESULT* out) override {
    const uint32_t id = static_cast<uint32_t>(wParam & 0xFFFF);
    offered.push_back(id);
    if (!shown_) return false;
    for (uint32_t taken : takes) {
      if (taken == id) {
        *out = 0;
        return true;
      }
    }
    return false;
  }
  HWND BarWindow() const override { return menuBar_; }
  void SetEditor(ViewSketchEditor* editor) override { editor_ = editor; }

  SoftKeyBarKind kind() const { return kind_; }
  bool shown() const { return shown_; }
  uint32_t mode() const { return mode_; }
  uint32_t refreshes() const { return refreshes_; }
  uint32_t showCount() const { return showCount_; }
  uint32_t menuUpdates() const { return menuUpdates_; }
  // The drawing bar's editor.
  ViewSketchEditor* editor() const { return editor_; }

  std::vector<uint32_t> takes;    // identifiers taken while shown
  std::vector<uint32_t> offered;  // every identifier offered

 private:
  SoftKeyBarKind kind_;
  HWND menuBar_ = nullptr;
  bool shown_ = false;
  uint32_t mode_ = 0;
  uint32_t refreshes_ = 0;
  uint32_t showCount_ = 0;
  uint32_t menuUpdates_ = 0;
  ViewSketchEditor* editor_ = nullptr;
};

class RecordingSoftKeyBarFactory final : public SoftKeyBarFactory {
 public:
  ControllerBar* CreateBar(SoftKeyBarKind kind, ApplicationController* controller) override {
    return new RecordingSoftKeyBar(kind, controller != nullptr ? controller->mainWindow() : nullptr);
  }
};

// The recording bar behind a controller's slot (the fixture's factory made
// it).
inline RecordingSoftKeyBar& Recorded(ControllerBarSlot& slot) {
  return *static_cast<RecordingSoftKeyBar*>(slot.bar());
}

}  // namespace testbuild
