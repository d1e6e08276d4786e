// An annotations page that records what the controller asks of it, for the
// application frame's tests (the real page lives in the library): a plain
// child window of the main window, laid out to the area it is given.
// Install before the controller makes its bars; the last page made is
// RecordingAnnotationsPage::last.
#pragma once

#include <string>
#include <vector>

#include "app/pages/annotations_page_view.h"
#include "platform/controls/control_classes.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace testbuild {

class RecordingAnnotationsPage final : public AnnotationsPageView {
 public:
  static inline RecordingAnnotationsPage* last = nullptr;
  std::vector<std::string> calls;

  static void Install() { SetAnnotationsPageMaker(&Make); }
  static void Uninstall() {
    SetAnnotationsPageMaker(nullptr);
    last = nullptr;
  }

  ~RecordingAnnotationsPage() override {
    if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
    if (last == this) last = nullptr;
  }
  bool Create(HWND owner) override {
    window_ = CreateWindowExW(0, WC_STATICW, u"", WS_CHILD, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
    return window_ != nullptr;
  }
  void Show(bool show) override {
    calls.push_back(show ? "show" : "hide");
    shown_ = show;
    ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
  }
  bool IsShown() const override { return shown_; }
  void Layout(const RECT& area) override {
    MoveWindow(window_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  }
  void Fill() override { calls.push_back("fill"); }
  void RefreshBar() override {}
  bool OnCommand(uint32_t command) override {
    calls.push_back("command " + std::to_string(command));
    return false;
  }
  bool TakeFocus() override {
    if (shown_) SetFocus(window_);
    return shown_;
  }
  HWND Window() const override { return window_; }

 private:
  static AnnotationsPageView* Make(ApplicationController*) {
    last = new RecordingAnnotationsPage;
    return last;
  }
  HWND window_ = nullptr;
  bool shown_ = false;
};

}  // namespace testbuild
