// The drawing editor's soft-key bar as the controller drives it, until that
// bar exists: it keeps whether it is shown (full screen is not toggled
// while it is), how often it was shown, and the editor it is bound to.
#pragma once

#include <cstdint>

class ViewSketchEditor;

class DrawingBarStandIn {
 public:
  DrawingBarStandIn() = default;
  DrawingBarStandIn(const DrawingBarStandIn&) = delete;
  DrawingBarStandIn& operator=(const DrawingBarStandIn&) = delete;

  void Show(bool show) {
    shown_ = show;
    if (show) ++showCount_;
  }
  bool shown() const { return shown_; }
  uint32_t showCount() const { return showCount_; }
  // The editor whose tools the bar drives (not owned).
  void Bind(ViewSketchEditor* editor) { editor_ = editor; }
  ViewSketchEditor* editor() const { return editor_; }

 private:
  bool shown_ = false;
  uint32_t showCount_ = 0;
  ViewSketchEditor* editor_ = nullptr;
};
