// DrawingSoftKeyBar: the drawing editor's bar (resource 210: "Close", a
// Menu of the drawing commands and five icon buttons). Its keys run the
// editor's operations: undo the last stroke (Gum), delete the drawing,
// choose the drawing's background or the pen's colour in the colour
// picker, and close the drawing. The controller shows it, bound to the
// editor, while a drawing is open.
#pragma once

#include <cstdint>

#include "app/controller/controller_bars.h"
#include "library/bars/soft_key_bar.h"
#include "library/dialogs/colour_picker.h"

class ViewSketchEditor;

class DrawingSoftKeyBar final : public SoftKeyBar, public ControllerBar {
 public:
  bool Create(ApplicationController* controller);
  void SetEditor(ViewSketchEditor* editor) override { editor_ = editor; }
  // True when the bar took the command (hidden: never).
  bool OnCommand(uint32_t id);

  // A bar shown is refreshed.
  void Show(bool on) override {
    SoftKeyBar::Show(on);
    if (on) Refresh();
  }
  bool IsShown() const override { return visible(); }
  void Refresh() override { RebuildIfNeeded(); }
  bool OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* out) override;
  HWND BarWindow() const override { return window(); }

  ViewSketchEditor* editor() const { return editor_; }
  ColorPicker& picker() { return picker_; }
  // Where the colour picker opens: the left edge of the Menu key and the
  // main window's bottom, in screen coordinates.
  POINT PickerAnchor() const;

 private:
  // Picks the background (drawing) or pen colour; true when one was
  // chosen and handed to the editor.
  bool PickColour(bool background);
  void RepaintSurface();

  ViewSketchEditor* editor_ = nullptr;
  ColorPicker picker_;
};
