// FormDropDownSelect: the SELECT of a page form. A one-line select is a
// read-only text field showing the chosen option beside an arrow button;
// the arrow, a tap on the field or the action key opens the option list in
// a drop-down panel over the page. A select of several rows shows its list
// in the page. The list part (FormListSelect) keeps the options or a
// query's rows and the selection; this control is what the form, the
// layout and scripts hold.
#pragma once

#include "elements/controls/form_control.h"
#include "elements/select/form_list_select.h"
#include "elements/select/select_script_object.h"
#include "layout/elements/ui_container.h"

class FormButton;
class FormTextField;
class TimerTable;
class ViewEnvironment;

class FormDropDownSelect : public FormControl, public UIContainer, public FormEventHandler, public SelectListOwner {
 public:
  static constexpr uint32_t kArrowIcon = 233;
  // The context of the key record the select reads.
  static constexpr uint32_t kKeyContext = 4;

  FormDropDownSelect(TimerTable* timers, ViewEnvironment* environment);
  // After SetEnvironment: makes the text field and the arrow button; false
  // for lack of memory.
  bool Init(const FontSpec& font);

  // ---- What the builder sets, in this order.
  // 1: one line with a drop-down; any other number of rows shows the list
  // in the page (0 included).
  void SetRows(int32_t rows);
  void SetMultiple(int32_t multiple) { list_.SetMultiple(multiple); }
  void SetDocumentSource(DocumentSource* source) { list_.SetDocumentSource(source); }
  int32_t BindQuery(const SharedWideString& query);
  bool AddOption(const SharedWideString& text, const SharedWideString& value) { return list_.AddOption(text, value); }
  void SelectOption(int32_t index, bool exclusive);

  bool IsOneLine() const { return oneLine_ != 0; }
  FormListSelect* ListPart() { return &list_; }
  FormTextField* TextField() const { return field_; }
  FormButton* ArrowButton() const { return arrow_; }
  int32_t ArrowWidth() const { return arrowWidth_; }
  // The field shows the selected row's text again.
  void RefreshText();

  // ---- Inline object and control slots.
  bool Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) override;
  bool Measure(Size* size) override;
  // The shown text's baseline: the field's, inside the select's frame, or
  // the list's first row.
  int32_t GetBaseline() override;
  // The font of the text around the select (a new text size): the field,
  // the arrow and the list take it.
  void SetStyle(const FontSpec& font) override;
  void SetBox(const Rect& placed, uint8_t alignment) override;
  bool IsInteractive() override { return true; }
  UIElement* AsElement() override { return this; }
  void SetLinkFocus(bool focused) override;
  void ShowInPage(bool shown) override;
  int32_t GetControlKind() override { return kControlSelect; }
  // Options with a selection submit the selected option's value.
  bool IsSuccessful() override;
  bool GetSubmitValue(int32_t encoding, SharedWideString* value) override;
  bool HoldsUserValue() override { return true; }
  // The saved-value form of the selection ("N2;v", "I3;query").
  bool SetValue(const SharedWideString& value) override;
  bool GetValue(SharedWideString* value) override;
  ScriptObject* ScriptPart() override { return &script_; }
  const FontSpec& Font() const { return font_; }
  ScriptObject* ControlScriptPart() { return FormControl::ScriptPart(); }

  // ---- Element slots.
  InlineObject* AsInlineObject() override { return this; }
  bool HitTest(Point point) override;
  bool HandleCommand(const CommandEvent& event) override;
  void Arrange(Rect* /*remaining*/, const Rect& /*rect*/) override {}
  bool Intersects(const Rect& rect) override;
  bool GetBounds(Rect* out) override {
    *out = box_;
    return true;
  }
  int32_t GetLayer() override { return 0; }
  // The page hears of a part's focus as the select's: the current link
  // follows it (the page is a focus scope, which the container's own
  // forwarding leaves out).
  void OnChildFocusChanged(UIElement* element, UIElement* origin, bool focused) override;

  // The drop-down of a one-line select; false when it cannot open.
  bool OpenDropDown(bool takeFocus);
  void CloseDropDown();
  bool IsDropDownOpen() const;

  // Events of the text field and the arrow button.
  void HandleEvent(FormControl* control, int32_t kind, Point point) override;
  // A change (0) or a cancelled drop-down (5) of the list part.
  void OnListPartEvent(int32_t code) override;
  void OnDropDownClosed() override;
  // After a script changed the selection.
  void OnScriptChange();

 protected:
  ~FormDropDownSelect() override;

 private:
  void PlaceParts();
  void RedrawField();

  TimerTable* timers_;
  ViewEnvironment* environment_;
  FormTextField* field_ = nullptr;  // counted
  FormButton* arrow_ = nullptr;     // counted
  InlineObject* arrowIcon_ = nullptr;
  int32_t arrowWidth_ = 0;
  uint8_t oneLine_ = 1;
  FontSpec font_{};
  FormListSelect list_;
  SelectScriptObject script_{this};
};
