// FormDropDownSelect: the parts of a select, their places, drawing, the
// saved value, and the events that open and close its drop-down.
#include "elements/select/form_drop_down_select.h"

#include <new>

#include "browser/host/view_environment.h"
#include "elements/controls/control_painting.h"
#include "elements/controls/element_keys.h"
#include "elements/controls/form_button.h"
#include "elements/controls/form_text_field.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/objects/icon_image.h"

namespace {

constexpr int32_t kPaddingSetting = 44;
constexpr Color kPressedArrow{0xDCDCDC};
constexpr Color kTransparent{};

}  // namespace

FormDropDownSelect::FormDropDownSelect(TimerTable* timers, ViewEnvironment* environment)
    : timers_(timers), environment_(environment) {}

FormDropDownSelect::~FormDropDownSelect() {
  anchor_.InvalidateGuards();
  CloseDropDown();
  if (field_ != nullptr) {
    field_->SetEventHandler(nullptr);
    field_->LeaveParent();
    field_->Release();
  }
  if (arrow_ != nullptr) {
    arrow_->SetEventHandler(nullptr);
    arrow_->SetOuterObject(nullptr);
    arrow_->LeaveParent();
    arrow_->Release();
  }
  if (arrowIcon_ != nullptr) arrowIcon_->Release();
  if (HasFocus()) DropFocus();
  LeaveParent();
}

bool FormDropDownSelect::Init(const FontSpec& font) {
  font_ = font;
  field_ = new (std::nothrow) FormTextField(timers_, environment_);
  arrow_ = new (std::nothrow) FormButton(nullptr);
  if (field_ == nullptr || arrow_ == nullptr) return false;
  // The field only shows the chosen text: no frame of its own (the select
  // draws one around both parts), one character wide, never typed into.
  field_->SetEnvironment(Surface(), ParentContainer(), font);
  field_->SetBorder(false);
  field_->SetWidthChars(1);
  field_->SetReadOnly(true);
  field_->SetEventHandler(this);
  (void)kPaddingSetting;
  arrow_->SetEnvironment(Surface(), ParentContainer(), font);
  arrow_->SetEventHandler(this);
  arrow_->SetOuterObject(this);
  arrow_->SetTakesFocusOnPress(false);
  arrow_->SetColors(kTransparent, kPressedArrow);
  arrowIcon_ = IconImage::Create(kArrowIcon);
  if (arrowIcon_ != nullptr) {
    arrow_->SetImages(arrowIcon_, false);
    Size icon{};
    if (arrowIcon_->QueryPlacement(&icon, nullptr, nullptr)) arrowWidth_ = icon.width + 6;
  }
  return field_->SetParent(this) && arrow_->SetParent(this);
}

void FormDropDownSelect::SetRows(int32_t rows) {
  oneLine_ = rows == 1 ? 1 : 0;
  list_.SetRows(oneLine_ != 0 ? 0 : rows);
}

int32_t FormDropDownSelect::BindQuery(const SharedWideString& query) {
  const int32_t status = list_.BindQuery(query);
  RefreshText();
  return status;
}

void FormDropDownSelect::SelectOption(int32_t index, bool exclusive) {
  list_.SelectOption(index, exclusive);
  RefreshText();
}

void FormDropDownSelect::RefreshText() {
  if (field_ == nullptr || oneLine_ == 0) return;
  SharedWideString text;
  list_.GetSelectedText(&text);
  field_->SetText(text);
}

// ---- Measuring, places and drawing

Size FormDropDownSelect::ListPreferredSize() {
  Size size{};
  DrawingSurface* surface = Surface();
  if (surface == nullptr) return size;
  MeasuringPass pass(surface);
  const FontSpec before = surface->GetFont();
  surface->SetFont(font_);
  const int32_t spacing = environment_ != nullptr ? environment_->GetDefaultSetting(kPaddingSetting) : 3;
  RecordSource* rows = list_.RowSource();
  Size m{};
  surface->MeasureText(u"m", 1, &m);
  if (rows != nullptr && !list_.FromQuery()) {
    for (RecordPosition at = rows->Next(RecordPosition::Of(RecordPosition::kBeforeStart)); at.pastEnd == 0;
         at = rows->Next(at)) {
      SharedWideString text;
      rows->GetFormattedText(at, &text);
      Size one{};
      if (text.length != 0) surface->MeasureText(text.Chars(), static_cast<int32_t>(text.length), &one);
      if (one.width + 2 * spacing > size.width) size.width = one.width + 2 * spacing;
    }
  } else {
    size.width = 12 * m.width;
  }
  surface->SetFont(before);
  size.width += arrowWidth_ + 2;
  return size;
}

bool FormDropDownSelect::Measure(Size* size) {
  if (field_ == nullptr) return false;
  Size field{};
  if (!field_->Measure(&field)) return false;
  const Size list = ListPreferredSize();
  const int32_t inner = field.width > list.width ? field.width : list.width;
  size->width = inner + arrowWidth_ + 2;
  if (size->width < list.width) size->width = list.width;
  size->height = field.height + 2;
  return true;
}

void FormDropDownSelect::SetBox(const Rect& placed, uint8_t alignment) {
  FormControl::SetBox(placed, alignment);
  PlaceParts();
}

void FormDropDownSelect::PlaceParts() {
  if (field_ == nullptr) return;
  const Rect inner = ShrinkBox(box_, 1, 1);
  const int32_t arrow = inner.width > arrowWidth_ ? arrowWidth_ : (inner.width > 0 ? inner.width : 0);
  field_->SetBox(Rect{inner.x, inner.y, inner.width - arrow, inner.height}, 0);
  arrow_->SetBox(Rect{inner.x + inner.width - arrow, inner.y, arrow, inner.height}, 0);
}

bool FormDropDownSelect::Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) {
  box_ = box;
  PlaceParts();
  if (shown_ == 0) ShowInPage(true);
  if (clip != nullptr) {
    Rect meet;
    if (!Rect::Intersect(box, *clip, &meet)) return true;
  }
  if (field_ == nullptr) return true;
  surface->SaveState();
  FrameBox(surface, box_, kBlack);
  surface->RestoreState();
  if (oneLine_ != 0) {
    field_->Draw(surface, field_->Box(), clip);
    arrow_->Draw(surface, arrow_->Box(), clip);
  }
  return true;
}

bool FormDropDownSelect::HitTest(Point point) { return shown_ != 0 && BoxHolds(box_, point); }

bool FormDropDownSelect::Intersects(const Rect& rect) {
  Rect meet;
  return Rect::Intersect(box_, rect, &meet);
}

// ---- Showing and the focus

void FormDropDownSelect::ShowInPage(bool shown) {
  if (shown == (shown_ != 0)) return;
  FormControl::ShowInPage(shown);
  if (shown) {
    if (GetParent() == nullptr && ParentContainer() != nullptr) SetParent(ParentContainer());
  } else {
    CloseDropDown();
  }
  if (field_ != nullptr) {
    if (shown) field_->SetReadOnly(true);
    field_->ShowInPage(shown && oneLine_ != 0);
    arrow_->ShowInPage(shown && oneLine_ != 0);
  }
}

void FormDropDownSelect::SetLinkFocus(bool focused) {
  if (focused && !IsFocusable()) return;
  if (oneLine_ != 0 && field_ != nullptr) field_->SetLinkFocus(focused);
}

// ---- Values

bool FormDropDownSelect::IsSuccessful() {
  const RecordPosition at = list_.SelectedPosition();
  return at.pastEnd == 0 && at.beforeStart == 0 && at.ordinal >= 0;
}

bool FormDropDownSelect::GetSubmitValue(int32_t /*encoding*/, SharedWideString* value) {
  if (list_.FromQuery()) {
    list_.GetSelectedText(value);
  } else {
    list_.GetSelectedValue(value);
  }
  return true;
}

bool FormDropDownSelect::GetValue(SharedWideString* value) { return list_.SaveValue(value); }

bool FormDropDownSelect::SetValue(const SharedWideString& value) {
  if (!list_.RestoreValue(value)) return false;
  RefreshText();
  return true;
}

// ---- Commands and events

bool FormDropDownSelect::HandleCommand(const CommandEvent& event) {
  if (shown_ == 0 || oneLine_ == 0) return false;
  if (ElementCode(event, kKeyContext) != kActionCode) return false;
  OpenDropDown(true);
  return true;
}

void FormDropDownSelect::HandleEvent(FormControl* control, int32_t kind, Point /*point*/) {
  if (control == arrow_ || (control == field_ && kind == kEventClick)) OpenDropDown(true);
}

void FormDropDownSelect::OnListPartEvent(int32_t code) {
  if (code != kSelectChanged && code != kSelectCancelled) return;
  AddRef();  // the change script may lay the page out again
  if (code == kSelectChanged) RefreshText();
  if (oneLine_ != 0 && field_ != nullptr && shown_ != 0) field_->TakeFocus();
  FireEvent(code == kSelectChanged ? kEventChange : kEventSelect, Point{box_.x, box_.y});
  Release();
}

void FormDropDownSelect::OnScriptChange() {
  CloseDropDown();
  RefreshText();
  FireEvent(kEventChange, Point{box_.x, box_.y});
}

bool FormDropDownSelect::OpenDropDown(bool /*takeFocus*/) { return false; }

void FormDropDownSelect::CloseDropDown() {}

bool FormDropDownSelect::IsDropDownOpen() const { return false; }
