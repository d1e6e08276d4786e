// InputEditField: the edit field a page element asks the application for
// (ViewEditField), an InputControl of type "EDIT" over the view's window.
// Its changes reach the main window as every input control's do (code 25
// through IsInputControlNotification); its navigation keys (Tab, Enter,
// Escape, the arrows at its ends) reach the surface's focused element as
// element codes.
#pragma once

#include <cstdint>

#include "app/window/input_control.h"
#include "browser/host/view_edit_field.h"

class DrawingSurface;

class InputEditField final : public ViewEditField, public InputCodeSink {
 public:
  explicit InputEditField(DrawingSurface* surface) : surface_(surface) {}
  ~InputEditField() override;
  // Makes the control over the surface's window; false when it cannot.
  bool Create(uint16_t id, const Rect& rect);

  void Place(const Rect& rect) override;
  void Show(bool show) override;
  bool GetText(SharedWideString* out) override;
  void SetTextCaretAtEnd(const SharedWideString& text) override;
  bool SetFontFromList(uint8_t index) override;

  // The field's keys, as the surface's command operation takes them.
  bool OnInputCode(ElementKeyCode code, CommandId command) override;

  InputControl& Control() { return control_; }

 private:
  DrawingSurface* surface_;
  InputControl control_;
};
