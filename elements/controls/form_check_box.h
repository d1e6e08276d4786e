// FormCheckBox: the CHECKBOX and RADIO inputs: a flat push button whose
// picture shows the state (icons 226 unchecked, 229 unchecked and held,
// 227 checked, 228 checked and held). A click toggles the state and then
// runs the box's own click script. Radio inputs of one name do not clear
// each other.
#pragma once

#include "elements/controls/form_button.h"
#include "elements/controls/form_control.h"

class FormCheckBox : public FormControl, public FormEventHandler {
 public:
  static constexpr int32_t kChecked = 0;
  static constexpr int32_t kUnchecked = 1;
  static constexpr int32_t kIntermediate = 2;

  FormCheckBox() = default;
  // Makes the inner button and loads the four pictures; false when they
  // cannot be made.
  bool Init();

  void SetState(int32_t state);
  int32_t State() const { return state_; }
  bool SetSubmitValue(const SharedWideString& value);
  const SharedWideString& SubmitValue() const { return submitValue_; }
  // "checked" 0, "unchecked" (or empty) 1, anything else 2.
  static int32_t ParseState(const SharedWideString& text);

  bool Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) override;
  bool Measure(Size* size) override;
  int32_t GetBaseline() override;
  void SetBox(const Rect& placed, uint8_t alignment) override;
  bool IsInteractive() override { return true; }
  UIElement* AsElement() override { return inner_; }
  void SetLinkFocus(bool focused) override;
  void ShowInPage(bool shown) override;
  int32_t GetControlKind() override { return kControlCheckBox; }
  bool IsSuccessful() override { return state_ == kChecked; }
  bool GetSubmitValue(int32_t encoding, SharedWideString* value) override;
  bool HoldsUserValue() override { return true; }
  bool SetValue(const SharedWideString& value) override;
  bool GetValue(SharedWideString* value) override;

  void HandleEvent(FormControl* control, int32_t kind, Point point) override;

 protected:
  ~FormCheckBox() override;

 private:
  void ShowPictures();

  FormButton* inner_ = nullptr;
  InlineObject* pictures_[4] = {};  // unchecked, unchecked held, checked, checked held
  SharedWideString submitValue_;
  int32_t state_ = kUnchecked;
};
