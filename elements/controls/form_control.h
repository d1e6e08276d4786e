// FormControl: the base of every native control of a page form (push
// button, check box, text field, hidden field). A control is an inline
// object that the layout places in a line and asks to draw, a UI element
// (in the subclasses that take the stylus and keys) under the reading text
// control, and the value holder its form's entry reads and writes. It is
// counted: the form's entry holds one reference and each layout that
// places it another.
#pragma once

#include <cstdint>

#include "elements/forms/form_script_objects.h"
#include "foundation/geometry/rect.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "layout/drawing/font_spec.h"
#include "layout/objects/inline_object.h"

class DrawingSurface;
class HtmlForm;
class UIContainer;

// Kinds of GetControlKind; 3, 5, 8, 9, 10 and 11 occur only in index data.
inline constexpr int32_t kControlTextField = 2;
inline constexpr int32_t kControlCheckBox = 4;
inline constexpr int32_t kControlHidden = 7;
inline constexpr int32_t kControlSelect = 12;
inline constexpr int32_t kControlPushButton = 14;

// Event kinds of the stored scripts.
inline constexpr int32_t kEventChange = 0;
inline constexpr int32_t kEventClick = 1;
inline constexpr int32_t kEventTextEdited = 2;
inline constexpr int32_t kEventLoad = 4;
inline constexpr int32_t kEventSelect = 5;
inline constexpr int32_t kEventReleased = 6;

class FormControl;

// Takes every event of a control instead of its scripts (a composite
// control listening to its inner parts).
class FormEventHandler {
 public:
  virtual void HandleEvent(FormControl* control, int32_t kind, Point point) = 0;

 protected:
  ~FormEventHandler() = default;
};

class FormControl : public InlineObject {
 public:
  static constexpr int32_t kEventKinds = 7;

  // ---- What the layout asks.
  bool GetSize(Size* size, bool* scalable, bool* secondFlag) override;
  void SetBox(const Rect& placed, uint8_t alignment) override;
  bool IsTappable() override { return IsInteractive(); }
  // Keeps the font of the text around it (a new text size).
  void SetStyle(const FontSpec& font) override;

  // ---- The control's own slots.
  virtual bool IsInteractive() { return false; }
  // Measures the control in its font; false when it has nothing to show.
  virtual bool Measure(Size* size) = 0;
  virtual int32_t GetControlKind() { return 0; }
  virtual bool IsSuccessful() = 0;
  virtual bool GetSubmitValue(int32_t /*encoding*/, SharedWideString* /*value*/) { return false; }
  virtual bool HoldsUserValue() = 0;
  virtual void SetReadOnly(bool /*flag*/) {}
  virtual void SetEnabled(bool /*flag*/) {}
  virtual bool SetValue(const SharedWideString& value) = 0;
  virtual bool GetValue(SharedWideString* value) = 0;
  // The text a page selection copies; false when the control gives none.
  bool GetPlainText(SharedWideString* /*text*/) override { return false; }
  // Shown in or hidden from the reading text control (the page holding it
  // was shown or left).
  void ShowInPage(bool shown) override;
  // The page was laid out: the load script runs.
  void OnPageEvent(int32_t code) override {
    if (code == 4) FireEvent(kEventLoad, Point{box_.x, box_.y});
  }
  // Runs the stored script of that kind through the form's view, or hands
  // the event to the handler.
  virtual void FireEvent(int32_t kind, Point point);

  // Replaces the script of that kind or adds one; false for lack of memory.
  bool SetEventScript(int32_t kind, const SharedWideString& script);
  const SharedWideString& EventScript(int32_t kind) const;
  void SetEventHandler(FormEventHandler* handler) { handler_ = handler; }

  // The surface it measures and draws with, its parent element and the
  // font of the text around it.
  void SetEnvironment(DrawingSurface* surface, UIContainer* parent, const FontSpec& font);
  DrawingSurface* Surface() const { return surface_; }
  UIContainer* ParentContainer() const { return parent_; }
  void ApplyFont();
  // The descent of the control's font (0 without a surface); the surface
  // keeps the font it had.
  int32_t FontDescent();

  bool AttachToForm(HtmlForm* form, int32_t key, int32_t owner);
  // Tells the form and forgets it; every subclass destructor calls it.
  void DetachFromForm();
  HtmlForm* Form() const { return form_; }
  int32_t Key() const { return key_; }
  int32_t Owner() const { return owner_; }

  void SetFocusable(bool flag) { focusable_ = flag ? 1 : 0; }
  bool IsFocusable() const { return focusable_ != 0; }
  bool TakesLinkFocus() override { return IsFocusable() && AsElement() != nullptr; }
  void SetTabIndex(int32_t index) { tabIndex_ = index; }
  int32_t TabIndex() const { return tabIndex_; }
  // The focus-order keys: false (keys untouched) for an unfocusable control.
  bool GetFocusKeys(int32_t* first, int32_t* second) const;

  // The object that takes this control's place in the script store when
  // the control is destroyed (one reference, held until then).
  void SetReplacement(FormControl* replacement);
  FormControl* Replacement() const { return replacement_; }
  // Whether scripts have reached the control through a store.
  bool IsHandedToScripts() const { return script_.Store() != nullptr; }

  // Asks the form for automatic submission; false without a form.
  bool NotifyChanged();
  // What scripts see of the control (a select answers members of its own).
  virtual ScriptObject* ScriptPart() { return &script_; }
  // Shows the page that holds the control (nothing without a form).
  void ScrollIntoView();
  const Rect& Box() const { return box_; }
  bool IsShown() const { return shown_ != 0; }

 protected:
  FormControl() = default;
  ~FormControl() override;

  // Draws the control at its box now, outside a page paint: the page's
  // kept image is dropped first so that it never shows the old look.
  void RedrawNow();

  Rect box_{};
  uint8_t shown_ = 0;

 private:
  HtmlForm* form_ = nullptr;
  int32_t key_ = -1;
  int32_t owner_ = -1;
  int32_t tabIndex_ = -1;
  uint8_t focusable_ = 1;
  FormEventHandler* handler_ = nullptr;
  DrawingSurface* surface_ = nullptr;
  UIContainer* parent_ = nullptr;
  FontSpec font_{};
  uint8_t hasFont_ = 0;
  SharedWideString scripts_[kEventKinds];
  ControlScriptObject script_{this};
  FormControl* replacement_ = nullptr;  // counted
};
