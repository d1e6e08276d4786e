// A library page that records what the controller asks of it, for the
// application frame's tests (the real page lives in the library). Install
// it with RecordingLibraryPage::Install before the main window is made;
// the last page made is RecordingLibraryPage::last.
#pragma once

#include <string>
#include <vector>

#include "app/pages/library_page_view.h"
#include "platform/controls/control_classes.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace testbuild {

class RecordingLibraryPage final : public LibraryPageView {
 public:
  static inline RecordingLibraryPage* last = nullptr;
  // Commands the page takes (all others are refused).
  std::vector<uint32_t> takes;
  std::vector<std::string> calls;

  static void Install() { SetLibraryPageMaker(&Make); }
  static void Uninstall() {
    SetLibraryPageMaker(nullptr);
    last = nullptr;
  }

  ~RecordingLibraryPage() override {
    if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
    if (last == this) last = nullptr;
  }
  bool Create(HWND owner) override {
    calls.push_back("create");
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
    calls.push_back("layout " + std::to_string(area.right - area.left) + "x" + std::to_string(area.bottom - area.top));
  }
  void RebuildItems() override { calls.push_back("rebuild"); }
  void RefreshBar() override { calls.push_back("refresh bar"); }
  bool OnCommand(uint32_t command) override {
    calls.push_back("command " + std::to_string(command));
    for (uint32_t taken : takes)
      if (taken == command) return true;
    return false;
  }
  bool TakeFocus() override {
    calls.push_back("focus");
    if (shown_) SetFocus(window_);
    return shown_;
  }
  bool SelectBook(const EncodedString& path) override {
    std::string text;
    for (uint32_t i = 0; i < path.ByteLength() / 2; ++i) text += static_cast<char>(path.Chars()[i]);
    calls.push_back("select " + text);
    return true;
  }
  HWND Window() const override { return window_; }
  // Calls that are not layouts (their sizes follow the window).
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const std::string& call : calls)
      if (call.rfind("layout", 0) != 0) steps.push_back(call);
    return steps;
  }

 private:
  static LibraryPageView* Make(ApplicationController*) {
    last = new RecordingLibraryPage;
    return last;
  }
  HWND window_ = nullptr;
  bool shown_ = false;
};

}  // namespace testbuild
