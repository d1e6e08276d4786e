// FormButton: the SUBMIT, RESET and BUTTON inputs of a form, and the push
// part of composite controls (the check box draws its state as the
// button's pictures). Framed with a label, or flat with a picture alone;
// it fires a click when the stylus is released inside it or on the
// action key.
#pragma once

#include "elements/controls/form_control.h"
#include "foundation/system/timer_table.h"
#include "layout/drawing/color.h"
#include "layout/elements/ui_element.h"

class FormButton : public FormControl, public UIElement, public TimerHandler {
 public:
  // The window's timers drive the repeat period; none for form buttons.
  explicit FormButton(TimerTable* timers) : timers_(timers) {}

  bool SetLabel(const SharedWideString& label);
  // A picture to show (counted); flat when not framed.
  void SetImages(InlineObject* face, bool framed);
  void SetPressedImage(InlineObject* picture);
  void SetColors(Color face, Color pressed);
  void SetTextColor(Color color) { textColor_ = color; }
  void SetRepeatPeriod(int32_t ms) { repeatPeriod_ = ms; }
  void SetTakesFocusOnPress(bool flag) { takesFocus_ = flag ? 1 : 0; }
  bool IsPressedLook() const { return pressedLook_ != 0; }

  // ---- Inline object and control slots.
  bool Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) override;
  bool Measure(Size* size) override;
  // A label's baseline, half the frame's height above the label's own; a
  // picture stands on the line's baseline.
  int32_t GetBaseline() override;
  void SetBox(const Rect& placed, uint8_t alignment) override;
  bool IsInteractive() override { return true; }
  UIElement* AsElement() override { return this; }
  void SetLinkFocus(bool focused) override;
  void ShowInPage(bool shown) override;
  int32_t GetControlKind() override { return kControlPushButton; }
  bool IsSuccessful() override { return false; }
  bool HoldsUserValue() override { return false; }
  bool SetValue(const SharedWideString&) override { return false; }
  bool GetValue(SharedWideString* value) override {
    value->Clear();
    return false;
  }

  // ---- Element slots.
  InlineObject* AsInlineObject() override { return outer_ != nullptr ? outer_ : this; }
  // The composite control this button is the push part of (not counted).
  void SetOuterObject(InlineObject* outer) { outer_ = outer; }
  bool HitTest(Point point) override;
  bool OnPointerDown(Point point) override;
  bool OnPointerMove(bool buttonDown, Point point) override;
  bool OnPointerUp(Point point) override;
  bool HandleCommand(const CommandEvent& event) override;
  bool Activate(bool, intptr_t) override { return false; }
  void OnFocusChanged(bool focused) override;
  void Arrange(Rect* /*remaining*/, const Rect& /*rect*/) override {}
  bool GetBounds(Rect* out) override {
    *out = box_;
    return true;
  }
  int32_t GetLayer() override { return 0; }

  void OnTimer(TimerTable* table, TimerId id) override;

 protected:
  ~FormButton() override;

 private:
  using UIElement::Paint;
  void Paint(DrawingSurface* surface);
  void StopRepeat();

  TimerTable* timers_;
  InlineObject* outer_ = nullptr;
  SharedWideString label_;
  InlineObject* face_ = nullptr;
  InlineObject* pressedImage_ = nullptr;
  uint8_t flat_ = 0;
  Color faceColor_{0xC0C0C0};
  Color pressedColor_{};
  Color textColor_{0x000000};
  uint8_t pressed_ = 0;
  uint8_t pressedLook_ = 0;
  uint8_t focusedLook_ = 0;
  uint8_t takesFocus_ = 1;
  int32_t repeatPeriod_ = -1;
  TimerId repeatTimer_ = kNoTimer;
};
