// FormTextField: the single-line text input of a form (TEXT and PASSWORD).
// It draws its own frame, text and selection and a blinking XOR caret,
// edits on the element commands of the text-field key context, scrolls
// sideways to keep the caret in view and shows the soft input panel while
// it has the focus. A password field draws a mask for each character of
// its text (what it submits is the text) and never gives it to a page
// selection.
#pragma once

#include "elements/controls/form_control.h"
#include "foundation/system/input_context.h"
#include "foundation/system/timer_table.h"
#include "layout/drawing/color.h"
#include "layout/elements/ui_element.h"

class ViewEnvironment;

class FormTextField : public FormControl, public UIElement, public TimerHandler {
 public:
  static constexpr int32_t kDefaultWidthChars = 12;
  // The widest a field is made, whatever its SIZE says.
  static constexpr int32_t kMaxWidth = 0x7FFF;
  static constexpr int32_t kBlinkPeriod = 1000;  // ms
  static constexpr int32_t kMaxScrollStep = 40;  // pixels
  static constexpr int32_t kDefaultPadding = 1;
  // Caret modes.
  static constexpr int32_t kEditing = 0;
  static constexpr int32_t kDisplay = 1;

  FormTextField(TimerTable* timers, ViewEnvironment* environment) : timers_(timers), environment_(environment) {
    inputContext_.Init();
    inputContext_.SetEnabled(true);
  }

  // Replaces the text; a shown field puts the caret at the start. False
  // for lack of memory (the text is unchanged).
  bool SetText(const SharedWideString& text);
  const SharedWideString& Text() const { return text_; }
  void SetPassword(bool flag) { password_ = flag ? 1 : 0; }
  // 0 counts as 1.
  void SetWidthChars(int32_t n) { widthChars_ = n <= 0 ? 1 : n; }
  void SetBorder(bool flag) { border_ = flag ? 1 : 0; }
  // Pixels between the box (or its frame) and the text on the left and
  // right; a negative value counts as 0.
  void SetPadding(int32_t pixels) { padding_ = pixels < 0 ? 0 : pixels; }
  int32_t Padding() const { return padding_; }
  void SetMaxLength(int32_t n) { maxLength_ = n; }
  // A value keyword: HIRA, KATA and LATN restrict typing to hiragana,
  // katakana or Latin letters; anything else lifts the restriction. The
  // mode goes to the field's input context whenever it takes the focus (the
  // platform's input methods take no mode, so the typed text is as typed).
  void SetInputRestriction(uint32_t keyword);
  void SetCaretMode(int32_t mode);
  // Inserts at the caret, replacing the selection.
  bool InsertText(const WCHAR* text, uint32_t n);

  uint32_t Caret() const { return caret_; }
  int32_t ScrollX() const { return scrollX_; }
  int32_t CaretX() const { return caretX_; }
  bool CaretShown() const { return caretVisible_ != 0; }
  int32_t InputMode() const { return inputMode_; }
  const InputContext& Context() const { return inputContext_; }
  // Selects [start, start + length) (a length 0 clears it).
  void Select(uint32_t start, uint32_t length);

  // ---- Inline object and control slots.
  bool Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) override;
  bool Measure(Size* size) override;
  // The text's baseline above the box's bottom: the font's descent and the
  // edge under the text.
  int32_t GetBaseline() override;
  bool IsInteractive() override { return true; }
  UIElement* AsElement() override { return this; }
  void SetLinkFocus(bool focused) override;
  void ShowInPage(bool shown) override;
  bool GetPlainText(SharedWideString* text) override;
  int32_t GetControlKind() override { return kControlTextField; }
  bool IsSuccessful() override { return true; }
  bool GetSubmitValue(int32_t encoding, SharedWideString* value) override;
  bool HoldsUserValue() override { return true; }
  void SetReadOnly(bool flag) override;
  bool SetValue(const SharedWideString& value) override;
  bool GetValue(SharedWideString* value) override;

  // ---- Element slots.
  InlineObject* AsInlineObject() override { return this; }
  bool HitTest(Point point) override;
  bool OnPointerDown(Point point) override;
  bool OnPointerMove(bool buttonDown, Point point) override;
  bool OnPointerUp(Point point) override;
  bool HandleCommand(const CommandEvent& event) override;
  bool AcceptText(const WCHAR* text) override;
  void OnFocusChanged(bool focused) override;
  void Arrange(Rect* /*remaining*/, const Rect& /*rect*/) override {}
  bool GetBounds(Rect* out) override {
    *out = box_;
    return true;
  }
  int32_t GetLayer() override { return 0; }

  void OnTimer(TimerTable* table, TimerId id) override;

 protected:
  ~FormTextField() override;

 private:
  bool RunCommand(int32_t code, WCHAR character, bool* changed);
  bool ReplaceSelection(const WCHAR* text, uint32_t n);
  void ClearSelection();
  uint32_t SelectionStart() const;
  uint32_t SelectionEnd() const;
  int32_t MeasureRange(uint32_t from, uint32_t to);
  // Draws the characters [from, to) at `at`: a mask for each in a password
  // field.
  void DrawRange(DrawingSurface* surface, uint32_t from, uint32_t to, Point at);
  void SetCaret(uint32_t index, bool scroll);
  void ScrollToCaret();
  uint32_t CharacterAt(int32_t x, bool nearest);
  Rect InnerBox() const;
  using UIElement::Paint;
  void Paint(DrawingSurface* surface);
  void ToggleCaret();
  void StartBlink();
  void StopBlink();
  void HideCaret();
  Color DefaultColor(uint32_t key, Color fallback) const;

  TimerTable* timers_;
  ViewEnvironment* environment_;
  SharedWideString text_;
  uint32_t caret_ = 0;
  int32_t caretX_ = 0;
  int32_t padding_ = kDefaultPadding;
  int32_t widthChars_ = kDefaultWidthChars;
  int32_t maxLength_ = -1;
  uint32_t scrollChar_ = 0;
  int32_t scrollX_ = 0;
  uint32_t anchor_ = 0;
  int32_t selectionLength_ = 0;  // signed: the caret may stand before the anchor
  uint8_t password_ = 0;
  uint8_t border_ = 1;
  uint8_t readOnly_ = 0;
  int32_t caretMode_ = kEditing;
  uint8_t caretVisible_ = 0;
  uint8_t dragging_ = 0;
  TimerId blinkTimer_ = kNoTimer;
  TimerId panelTimer_ = kNoTimer;  // closes the input panel after a focus loss
  int32_t inputMode_ = -1;
  InputContext inputContext_;
  // Hands the context the restriction and the caret's place (focus gained).
  void PlaceInputContext();
};
