// The soft-key bars as the controller drives them. The bars themselves live
// in the library (which links this frame, not the other way round): the
// controller sees each through `ControllerBar` and makes them through the
// factory that the program installs at start. Without a factory the
// controller has no bars and every step that would touch one is skipped.
#pragma once

#include <cstdint>

#include "platform/types/device_types.h"
#include "platform/types/window_handle.h"

class ApplicationController;
class ViewSketchEditor;

// One bar: shown or hidden with the screen it belongs to, refreshed when
// the document or the preferences change, and offered every WM_COMMAND of
// the main window while it is shown.
class ControllerBar {
 public:
  virtual ~ControllerBar() = default;
  virtual void Show(bool on) = 0;
  virtual bool IsShown() const = 0;
  virtual void Refresh() = 0;
  // The reading bar's mode (0 none, 1 reading, 2 a page of its own);
  // other bars have none.
  virtual void SetMode(uint32_t mode) { (void)mode; }
  // The menus whose entries follow the document: the reading bar's
  // navigation menu, the audio bar's track menu.
  virtual void UpdateMenus() {}
  // A menu of the window is about to open: the bar fills its own that
  // follow the document (the navigation or track menu) now.
  virtual void OnMenuOpening(HMENU menu) { (void)menu; }
  // A command of the main window (low word of wParam the identifier):
  // true when the bar took it, `*out` then the window procedure's answer.
  // A hidden bar answers false.
  virtual bool OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* out) = 0;
  // The bar's window (null when it could not be made).
  virtual HWND BarWindow() const = 0;
  // The drawing bar's editor, whose operations its keys run (not owned;
  // null: none); other bars have none.
  virtual void SetEditor(ViewSketchEditor* editor) { (void)editor; }
};

enum class SoftKeyBarKind { kReading, kAudio, kCloseMenu, kDrawing };

class SoftKeyBarFactory {
 public:
  // A new bar of the kind on the controller's main window, hidden; null
  // when it cannot be made. The caller owns it.
  virtual ControllerBar* CreateBar(SoftKeyBarKind kind, ApplicationController* controller) = 0;

 protected:
  ~SoftKeyBarFactory() = default;
};

// The program's factory (not owned; null removes it).
void InstallSoftKeyBarFactory(SoftKeyBarFactory* factory);
SoftKeyBarFactory* InstalledSoftKeyBarFactory();

// The controller's hold on one bar: owns it and forwards to it, doing
// nothing while there is none.
class ControllerBarSlot {
 public:
  ControllerBarSlot() = default;
  ~ControllerBarSlot() { delete bar_; }
  ControllerBarSlot(const ControllerBarSlot&) = delete;
  ControllerBarSlot& operator=(const ControllerBarSlot&) = delete;

  // Takes the bar (the former one is deleted).
  void Reset(ControllerBar* bar) {
    if (bar == bar_) return;
    delete bar_;
    bar_ = bar;
  }
  ControllerBar* bar() const { return bar_; }
  void Show(bool on) {
    if (bar_ != nullptr) bar_->Show(on);
  }
  bool shown() const { return bar_ != nullptr && bar_->IsShown(); }
  void Refresh() {
    if (bar_ != nullptr) bar_->Refresh();
  }
  void SetMode(uint32_t mode) {
    if (bar_ != nullptr) bar_->SetMode(mode);
  }
  void UpdateMenus() {
    if (bar_ != nullptr) bar_->UpdateMenus();
  }
  bool OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* out) {
    return bar_ != nullptr && bar_->OnCommand(wParam, lParam, out);
  }
  void OnMenuOpening(HMENU menu) {
    if (bar_ != nullptr) bar_->OnMenuOpening(menu);
  }
  void SetEditor(ViewSketchEditor* editor) {
    if (bar_ != nullptr) bar_->SetEditor(editor);
  }

 private:
  ControllerBar* bar_ = nullptr;
};
