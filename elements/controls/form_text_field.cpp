// FormTextField: measuring and drawing the field, the caret and its blink,
// sideways scrolling, editing commands, the stylus and the focus.
#include "elements/controls/form_text_field.h"

#include "browser/host/view_environment.h"
#include "elements/controls/control_painting.h"
#include "elements/controls/element_keys.h"
#include "layout/elements/ui_container.h"
#include "layout/markup/keyword_tables.h"
#include "platform/input_panel/input_panel.h"

namespace {

constexpr int32_t kCaretWidth = 2;
constexpr uint32_t kColorField = 37;
constexpr uint32_t kColorSelection = 39;
constexpr uint32_t kColorSelectedText = 40;

// Bits 8-10 of a command: its group; group 4 is the element-move group a
// field reports handled only when it cannot be focused.
constexpr int32_t kMoveGroup = 4;
// The editable field that last opened the input panel: a field that lost
// the focus closes the panel only when no other field took it over (Tab
// from field to field keeps the panel up).
const FormTextField* g_panelHolder = nullptr;

// A character beyond the first plane is two UTF-16 units, a surrogate
// pair: the caret never stands between them, and a step or a deletion
// takes both.
bool IsHighSurrogate(WCHAR c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(WCHAR c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool InsidePair(const WCHAR* chars, uint32_t length, uint32_t index) {
  return index > 0 && index < length && IsHighSurrogate(chars[index - 1]) && IsLowSurrogate(chars[index]);
}
uint32_t StepBack(const WCHAR* chars, uint32_t length, uint32_t index) {
  if (index == 0) return 0;
  return InsidePair(chars, length, index - 1) ? index - 2 : index - 1;
}
uint32_t StepForward(const WCHAR* chars, uint32_t length, uint32_t index) {
  if (index >= length) return length;
  return InsidePair(chars, length, index + 1) ? index + 2 : index + 1;
}

}  // namespace

FormTextField::~FormTextField() {
  StopBlink();
  if (HasFocus()) DropFocus();
  if (timers_ != nullptr && panelTimer_ != kNoTimer) {
    timers_->Stop(this, &panelTimer_);
    if (g_panelHolder == this) SipShowIM(SIPF_OFF);
  }
  if (g_panelHolder == this) g_panelHolder = nullptr;
  LeaveParent();
}

bool FormTextField::SetText(const SharedWideString& text) {
  SharedWideString copy;
  if (text.length != 0 && !copy.FromChars(text.Chars(), text.length)) return false;
  text_ = static_cast<SharedWideString&&>(copy);
  selectionLength_ = 0;
  scrollChar_ = 0;
  scrollX_ = 0;
  caret_ = 0;
  caretX_ = 0;
  if (shown_ != 0) RedrawNow();
  return true;
}

void FormTextField::SetInputRestriction(uint32_t keyword) {
  switch (keyword) {
    case kValueHira:
      inputMode_ = 0x20000;
      break;
    case kValueKata:
      inputMode_ = 0x10000;
      break;
    case kValueLatn:
      inputMode_ = 0x30000;
      break;
    default:
      inputMode_ = -1;
      break;
  }
}

void FormTextField::SetCaretMode(int32_t mode) {
  if (mode == caretMode_) return;
  HideCaret();
  caretMode_ = mode;
  RedrawNow();
}

void FormTextField::SetReadOnly(bool flag) {
  readOnly_ = flag ? 1 : 0;
  inputContext_.SetEnabled(!flag);
  SetCaretMode(flag ? kDisplay : kEditing);
}

bool FormTextField::SetValue(const SharedWideString& value) {
  if (!SetText(value)) return false;
  // The caret at the end, or at the start when the end is scrolled.
  SetCaret(text_.length, true);
  if (scrollX_ != 0) {
    scrollChar_ = 0;
    scrollX_ = 0;
    SetCaret(0, false);
  }
  RedrawNow();
  return true;
}

bool FormTextField::GetValue(SharedWideString* value) {
  *value = text_;
  return true;
}

bool FormTextField::GetSubmitValue(int32_t /*encoding*/, SharedWideString* value) {
  *value = text_;
  return true;
}

bool FormTextField::GetPlainText(SharedWideString* text) {
  if (password_ != 0) return false;
  *text = text_;
  return true;
}

// ---- Measuring and drawing

bool FormTextField::Measure(Size* size) {
  DrawingSurface* surface = Surface();
  if (surface == nullptr) return false;
  MeasuringPass pass(surface);
  const FontSpec before = surface->GetFont();
  ApplyFont();
  Size m{};
  surface->MeasureText(u"m", 1, &m);
  const int32_t edge = border_ != 0 ? 4 : 2;
  // SIZE comes from the page: a width of that many characters is held to
  // what a coordinate can take before it is worked out.
  const int64_t width = int64_t{m.width} * widthChars_ + edge;
  size->width = width > kMaxWidth ? kMaxWidth : static_cast<int32_t>(width);
  size->height = surface->GetAscent() + surface->GetDescent() + edge;
  surface->SetFont(before);
  return true;
}

int32_t FormTextField::GetBaseline() { return FontDescent() + (border_ != 0 ? 2 : 1); }

Rect FormTextField::InnerBox() const {
  return border_ != 0 ? ShrinkBox(box_, padding_ + 1, 2) : ShrinkBox(box_, padding_, 1);
}

Color FormTextField::DefaultColor(uint32_t key, Color fallback) const {
  return environment_ != nullptr ? environment_->GetDefaultColor(key) : fallback;
}

namespace {

// A password field shows each character as this mask, in runs of at most
// kMaskRun (its text never reaches the screen).
constexpr WCHAR kPasswordMask = u'*';
constexpr uint32_t kMaskRun = 64;

const WCHAR* MaskRun() {
  static const struct Run {
    WCHAR chars[kMaskRun];
    Run() {
      for (WCHAR& c : chars) c = kPasswordMask;
    }
  } run;
  return run.chars;
}

}  // namespace

int32_t FormTextField::MeasureRange(uint32_t from, uint32_t to) {
  DrawingSurface* surface = Surface();
  if (surface == nullptr || to <= from || to > text_.length) return 0;
  Size size{};
  if (password_ == 0) {
    surface->MeasureText(text_.Chars() + from, static_cast<int32_t>(to - from), &size);
    return size.width;
  }
  // Masks are all alike: whole runs measured once, then the rest.
  const uint32_t count = to - from;
  int32_t width = 0;
  if (count >= kMaskRun) {
    surface->MeasureText(MaskRun(), static_cast<int32_t>(kMaskRun), &size);
    width = size.width * static_cast<int32_t>(count / kMaskRun);
  }
  if (count % kMaskRun != 0) {
    size = Size{};
    surface->MeasureText(MaskRun(), static_cast<int32_t>(count % kMaskRun), &size);
    width += size.width;
  }
  return width;
}

void FormTextField::DrawRange(DrawingSurface* surface, uint32_t from, uint32_t to, Point at) {
  if (to <= from) return;
  if (password_ == 0) {
    surface->DrawText(text_.Chars() + from, static_cast<int32_t>(to - from), at);
    return;
  }
  for (uint32_t done = from; done < to;) {
    const uint32_t n = to - done < kMaskRun ? to - done : kMaskRun;
    surface->DrawText(MaskRun(), static_cast<int32_t>(n), at);
    at.x += MeasureRange(done, done + n);
    done += n;
  }
}

bool FormTextField::Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) {
  box_ = box;
  if (shown_ == 0) ShowInPage(true);
  if (clip != nullptr) {
    Rect meet;
    if (!Rect::Intersect(box, *clip, &meet)) return true;
  }
  Paint(surface);
  return true;
}

void FormTextField::Paint(DrawingSurface* surface) {
  const FontSpec before = surface->GetFont();
  ApplyFont();
  const bool highlighted = caretMode_ == kDisplay && HasFocus();
  const Color selection = DefaultColor(kColorSelection, Color::FromRgb(0x31, 0x6A, 0xC5));
  const Color selectedText = DefaultColor(kColorSelectedText, kWhite);
  FillBox(surface, box_, highlighted ? selection : DefaultColor(kColorField, kWhite));
  if (highlighted) {
    FrameBox(surface, box_, selection);
  } else if (border_ != 0) {
    FrameBox(surface, box_, kBlack);
  }
  const Rect inner = InnerBox();
  if (inner.IsEmpty()) {
    surface->SetFont(before);
    return;
  }
  surface->SaveState();
  surface->ClipToRect(inner);
  const int32_t x0 = inner.x - scrollX_;
  if (text_.length != 0) {
    surface->SetTextColor(highlighted ? selectedText : kBlack);
    DrawRange(surface, 0, text_.length, Point{x0, inner.y});
    const uint32_t start = SelectionStart(), end = SelectionEnd();
    if (end > start && !highlighted) {
      const int32_t left = x0 + MeasureRange(0, start);
      const int32_t width = MeasureRange(start, end);
      FillBox(surface, Rect{left, inner.y, width, inner.height}, selection);
      surface->SetTextColor(selectedText);
      DrawRange(surface, start, end, Point{left, inner.y});
    }
  }
  if (caretVisible_ != 0) {
    const uint32_t mode = surface->SetXorMode(DrawingSurface::kXorMode);
    surface->DrawRect(Rect{inner.x + caretX_ - scrollX_, inner.y, kCaretWidth, inner.height}, true);
    surface->SetXorMode(mode);
  }
  surface->RestoreState();
  surface->SetFont(before);
}

// The caret alone, inverted in place: blinking repaints no text.
void FormTextField::ToggleCaret() {
  DrawingSurface* surface = Surface();
  caretVisible_ = caretVisible_ != 0 ? 0 : 1;
  if (surface == nullptr || shown_ == 0 || !surface->BeginDraw(false)) return;
  const Rect inner = InnerBox();
  surface->SaveState();
  surface->ClipToRect(inner);
  const uint32_t mode = surface->SetXorMode(DrawingSurface::kXorMode);
  surface->DrawRect(Rect{inner.x + caretX_ - scrollX_, inner.y, kCaretWidth, inner.height}, true);
  surface->SetXorMode(mode);
  surface->RestoreState();
  surface->EndDraw();
}

void FormTextField::HideCaret() {
  if (caretVisible_ != 0) ToggleCaret();
}

// ---- Caret and scrolling

void FormTextField::SetCaret(uint32_t index, bool scroll) {
  if (index > text_.length) index = text_.length;
  caret_ = index;
  DrawingSurface* surface = Surface();
  MeasuringPass pass(surface);
  if (surface != nullptr) {
    const FontSpec before = surface->GetFont();
    ApplyFont();
    caretX_ = MeasureRange(0, index);
    surface->SetFont(before);
  }
  if (scroll) ScrollToCaret();
}

void FormTextField::ScrollToCaret() {
  if (shown_ == 0) {
    scrollChar_ = 0;
    scrollX_ = 0;
    return;
  }
  const int32_t visible = box_.width - 2 * padding_ - (border_ != 0 ? 2 : 0);
  if (visible <= 0) return;
  int32_t step = visible / 2;
  if (step > kMaxScrollStep) step = kMaxScrollStep;
  if (step < 1) step = 1;
  // Whole steps until the caret shows, counted rather than walked: a long
  // value is many steps wide.
  int64_t x = scrollX_;
  if (caretX_ < x) x -= (x - caretX_ + step - 1) / step * step;
  const int64_t overshoot = int64_t{caretX_} + kCaretWidth - (x + visible);
  if (overshoot > 0) x += (overshoot + step - 1) / step * step;
  if (x < 0) x = 0;
  if (x == scrollX_) return;
  // Snap to the character boundary at that x: the last character start at
  // or before it, found by halving (the widths of prefixes only grow).
  DrawingSurface* surface = Surface();
  if (surface == nullptr) return;
  MeasuringPass pass(surface);
  const FontSpec before = surface->GetFont();
  ApplyFont();
  uint32_t low = 0, high = text_.length;
  while (low < high) {
    const uint32_t middle = low + (high - low + 1) / 2;
    if (MeasureRange(0, middle) <= x)
      low = middle;
    else
      high = middle - 1;
  }
  scrollChar_ = low;
  scrollX_ = MeasureRange(0, low);
  surface->SetFont(before);
}

uint32_t FormTextField::CharacterAt(int32_t x, bool nearest) {
  DrawingSurface* surface = Surface();
  if (surface == nullptr) return 0;
  MeasuringPass pass(surface);
  const FontSpec before = surface->GetFont();
  ApplyFont();
  const int32_t target = x - InnerBox().x + scrollX_;
  // The first character whose limit (its right edge, or its middle for the
  // nearest boundary) lies beyond the target; the limits only grow along
  // the text, so it is found by halving.
  uint32_t low = 0, high = text_.length;
  while (low < high) {
    const uint32_t middle = low + (high - low) / 2;
    const int32_t left = MeasureRange(0, middle);
    const int32_t right = MeasureRange(0, middle + 1);
    const int32_t limit = nearest ? left + (right - left) / 2 : right;
    if (target < limit)
      high = middle;
    else
      low = middle + 1;
  }
  surface->SetFont(before);
  // A point over a character beyond the first plane: its start.
  return InsidePair(text_.Chars(), text_.length, low) ? low - 1 : low;
}

// ---- Selection and editing

uint32_t FormTextField::SelectionStart() const {
  return selectionLength_ >= 0 ? anchor_ : anchor_ + static_cast<uint32_t>(selectionLength_);
}

uint32_t FormTextField::SelectionEnd() const {
  return selectionLength_ >= 0 ? anchor_ + static_cast<uint32_t>(selectionLength_) : anchor_;
}

void FormTextField::ClearSelection() { selectionLength_ = 0; }

void FormTextField::Select(uint32_t start, uint32_t length) {
  if (start > text_.length) start = text_.length;
  if (length > text_.length - start) length = text_.length - start;
  anchor_ = start;
  selectionLength_ = static_cast<int32_t>(length);
  SetCaret(start + length, true);
  RedrawNow();
}

bool FormTextField::ReplaceSelection(const WCHAR* text, uint32_t n) {
  const uint32_t start = selectionLength_ != 0 ? SelectionStart() : caret_;
  const uint32_t end = selectionLength_ != 0 ? SelectionEnd() : caret_;
  const uint64_t after = uint64_t{text_.length} - (end - start) + n;
  // The maximum length compares unsigned: -1 is no limit.
  if (after > static_cast<uint32_t>(maxLength_)) return false;
  SharedWideString edited;
  if (!edited.Reserve(static_cast<uint32_t>(after) + 1)) return false;
  if (!edited.AppendRange(text_, 0, start) || !edited.AppendChars(text, n) ||
      !edited.AppendRange(text_, end, text_.length - end))
    return false;
  text_ = static_cast<SharedWideString&&>(edited);
  ClearSelection();
  SetCaret(start + n, true);
  return true;
}

bool FormTextField::InsertText(const WCHAR* text, uint32_t n) {
  if (readOnly_ != 0 || n == 0) return false;
  HideCaret();
  const bool changed = ReplaceSelection(text, n);
  if (changed) {
    RedrawNow();
    FireEvent(kEventTextEdited, Point{box_.x, box_.y});
  }
  return changed;
}

bool FormTextField::AcceptText(const WCHAR* text) {
  uint32_t n = 0;
  while (text != nullptr && text[n] != 0) ++n;
  return InsertText(text, n);
}

// Runs one edit command; *changed tells whether the text changed. Answers
// whether the command was the field's.
bool FormTextField::RunCommand(int32_t code, WCHAR character, bool* changed) {
  *changed = false;
  const bool extend = (code & kShiftFlag) != 0;
  const int32_t plain = code & ~kShiftFlag;
  switch (plain) {
    case kCaretLeftCode:
    case kCaretRightCode:
    case kCaretHomeCode:
    case kCaretEndCode: {
      if (extend && selectionLength_ == 0) anchor_ = caret_;
      uint32_t to = caret_;
      if (plain == kCaretLeftCode) to = StepBack(text_.Chars(), text_.length, to);
      if (plain == kCaretRightCode) to = StepForward(text_.Chars(), text_.length, to);
      if (plain == kCaretHomeCode) to = 0;
      if (plain == kCaretEndCode) to = text_.length;
      if (extend) {
        selectionLength_ = static_cast<int32_t>(to) - static_cast<int32_t>(anchor_);
      } else {
        ClearSelection();
      }
      SetCaret(to, true);
      return true;
    }
    case kBackspaceCode:
    case kDeleteCode:
      if (selectionLength_ != 0) {
        *changed = ReplaceSelection(nullptr, 0);
      } else if (plain == kBackspaceCode && caret_ > 0) {
        anchor_ = StepBack(text_.Chars(), text_.length, caret_);
        selectionLength_ = static_cast<int32_t>(caret_ - anchor_);
        *changed = ReplaceSelection(nullptr, 0);
      } else if (plain == kDeleteCode && caret_ < text_.length) {
        anchor_ = caret_;
        selectionLength_ = static_cast<int32_t>(StepForward(text_.Chars(), text_.length, caret_) - caret_);
        *changed = ReplaceSelection(nullptr, 0);
      }
      // At either end nothing changes, and the key stays the field's.
      return true;
    case kClearCode:
      if (text_.length != 0) {
        text_.Clear();
        ClearSelection();
        SetCaret(0, true);
        *changed = true;
      }
      return true;
    case kCharacterCode: {
      if (character == 0) return false;
      // A character beyond the first plane comes as its two halves, one
      // at a time: the first half goes in only with room for both (the
      // maximum length compares unsigned: -1 is no limit), the second only
      // right after the first, so that a full field refuses the character
      // whole rather than keep half of it.
      const uint32_t start = selectionLength_ != 0 ? SelectionStart() : caret_;
      const uint32_t end = selectionLength_ != 0 ? SelectionEnd() : caret_;
      if (IsHighSurrogate(character) &&
          uint64_t{text_.length} - (end - start) + 2 > static_cast<uint32_t>(maxLength_))
        return true;
      if (IsLowSurrogate(character) && (start == 0 || !IsHighSurrogate(text_.Chars()[start - 1]))) return true;
      *changed = ReplaceSelection(&character, 1);
      return true;
    }
    default:
      return false;
  }
}

bool FormTextField::HandleCommand(const CommandEvent& event) {
  const int32_t code = ElementCode(event, kTextFieldContext);
  if (code == kActionCode) return NotifyChanged();
  if (readOnly_ != 0) return false;
  const uint32_t oldCaret = caret_;
  const int32_t oldSelection = selectionLength_;
  const int32_t oldScroll = scrollX_;
  const uint8_t caretWasShown = caretVisible_;
  HideCaret();
  bool changed = false;
  const bool handled = RunCommand(code, static_cast<WCHAR>(event.wParam), &changed);
  if (changed || caret_ != oldCaret || selectionLength_ != oldSelection || scrollX_ != oldScroll) {
    if (caretWasShown != 0) caretVisible_ = 1;
    RedrawNow();
  } else if (caretWasShown != 0) {
    ToggleCaret();
  }
  if (changed) FireEvent(kEventTextEdited, Point{box_.x, box_.y});
  if (handled) return true;
  // The element-move group is the field's only while it cannot be focused.
  return ((code >> 8) & 7) == kMoveGroup && !IsFocusable();
}

// ---- Stylus

bool FormTextField::HitTest(Point point) { return shown_ != 0 && BoxHolds(box_, point); }

bool FormTextField::OnPointerDown(Point point) {
  if (shown_ == 0) return false;
  CaptureInput(false);
  if (!HasFocus()) TakeFocus();
  if (readOnly_ == 0) {
    HideCaret();
    const uint32_t at = CharacterAt(point.x, true);
    ClearSelection();
    anchor_ = at;
    SetCaret(at, true);
    dragging_ = 1;
    caretVisible_ = HasFocus() && caretMode_ == kEditing ? 1 : 0;
    RedrawNow();
  }
  return true;
}

bool FormTextField::OnPointerMove(bool /*buttonDown*/, Point point) {
  if (dragging_ == 0) return HoldsCapture();
  const uint32_t at = CharacterAt(point.x, true);
  if (at == caret_) return true;
  HideCaret();
  selectionLength_ = static_cast<int32_t>(at) - static_cast<int32_t>(anchor_);
  SetCaret(at, true);
  caretVisible_ = 1;
  RedrawNow();
  return true;
}

bool FormTextField::OnPointerUp(Point point) {
  if (!HoldsCapture() && dragging_ == 0) return false;
  dragging_ = 0;
  ReleaseInput(false);
  if (readOnly_ != 0) FireEvent(kEventClick, point);
  return true;
}

// ---- Focus, showing and the blink

void FormTextField::SetLinkFocus(bool focused) {
  if (focused) {
    if (!IsFocusable()) return;
    if (shown_ != 0 && GetParent() != nullptr && !HasFocus()) TakeFocus();
  } else if (HasFocus()) {
    DropFocus();
  }
}

void FormTextField::OnFocusChanged(bool focused) {
  if (focused) {
    if (timers_ != nullptr && panelTimer_ != kNoTimer) timers_->Stop(this, &panelTimer_);
    if (readOnly_ == 0) {
      SipShowIM(SIPF_ON);
      g_panelHolder = this;
    }
    PlaceInputContext();
    if (caretMode_ == kEditing) {
      if (caretVisible_ == 0) ToggleCaret();
      StartBlink();
    } else {
      RedrawNow();
    }
    return;
  }
  StopBlink();
  dragging_ = 0;
  HideCaret();
  // The panel closes once the stylus event that took the focus away is
  // over: closing it resizes the window and lays the page out again, and
  // a tap on another control of the page must still find it.
  if (readOnly_ == 0) {
    if (timers_ == nullptr || !timers_->StartOnce(this, 0, &panelTimer_, true)) {
      if (g_panelHolder == this) g_panelHolder = nullptr;
      SipShowIM(SIPF_OFF);
    }
  }
  if (caretMode_ == kDisplay) RedrawNow();
}

void FormTextField::ShowInPage(bool shown) {
  if (shown == (shown_ != 0)) return;
  FormControl::ShowInPage(shown);
  if (shown) {
    if (GetParent() == nullptr && ParentContainer() != nullptr) SetParent(ParentContainer());
    SetCaret(text_.length, true);
    if (scrollX_ != 0) {
      scrollChar_ = 0;
      scrollX_ = 0;
      SetCaret(0, false);
    }
    return;
  }
  caretVisible_ = 0;
  if (HasFocus()) DropFocus();
}

void FormTextField::PlaceInputContext() {
  DrawingSurface* surface = Surface();
  inputContext_.SetWindow(surface != nullptr ? surface->Window() : nullptr);
  inputContext_.SetInputMode(inputMode_);
  inputContext_.MoveTo(box_.x + padding_ + 1 + caretX_ - scrollX_, box_.y);
}

void FormTextField::StartBlink() {
  if (timers_ != nullptr) timers_->StartRepeating(this, kBlinkPeriod, &blinkTimer_);
}

void FormTextField::StopBlink() {
  if (timers_ != nullptr && blinkTimer_ != kNoTimer) timers_->Stop(this, &blinkTimer_);
}

void FormTextField::OnTimer(TimerTable*, TimerId id) {
  if (id == panelTimer_) {
    panelTimer_ = kNoTimer;  // a one-shot timer is gone once it fired
    if (g_panelHolder != this) return;
    g_panelHolder = nullptr;
    SipShowIM(SIPF_OFF);
    return;
  }
  if (shown_ != 0 && HasFocus() && caretMode_ == kEditing) ToggleCaret();
}
