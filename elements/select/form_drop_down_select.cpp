// FormDropDownSelect: the parts of a select, their places, drawing, the
// saved value, and the events that open and close its drop-down.
#include "elements/select/form_drop_down_select.h"

#include <new>

#include "browser/host/view_environment.h"
#include "elements/controls/control_painting.h"
#include "elements/controls/element_keys.h"
#include "elements/controls/form_button.h"
#include "elements/controls/form_text_field.h"
#include "elements/lists/list_box_element.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/objects/icon_image.h"

namespace {

// The key passed to the environment's GetDefaultSetting for the field's padding.
constexpr int32_t kPaddingSetting = 44;
constexpr Color kPressedArrow{0xDCDCDC};
// A default Color, passed to the arrow as the first colour beside the pressed one.
constexpr Color kTransparent{};

}  // namespace

// The list part gets this select as its owner, so its changes, cancels and closing come back
// through the SelectListOwner slots.
FormDropDownSelect::FormDropDownSelect(TimerTable* timers, ViewEnvironment* environment)
    : timers_(timers), environment_(environment), list_(this, environment, timers) {}

// Guards watching this select see it gone first. Each part then loses its handler, outer object
// and parent before its reference is released, so no later event of theirs reaches this select.
FormDropDownSelect::~FormDropDownSelect() {
  anchor_.InvalidateGuards();
  list_.DetachOwner();
  list_.CloseDropDown();
  list_.LeaveParent();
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

// On a failed allocation, whichever part was made stays in its member and is released by the
// destructor.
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
  // The field gets padding only when an environment exists.
  if (environment_ != nullptr) field_->SetPadding(environment_->GetDefaultSetting(kPaddingSetting));
  arrow_->SetEnvironment(Surface(), ParentContainer(), font);
  arrow_->SetEventHandler(this);
  arrow_->SetOuterObject(this);
  arrow_->SetTakesFocusOnPress(false);
  arrow_->SetColors(kTransparent, kPressedArrow);
  arrowIcon_ = IconImage::Create(kArrowIcon);
  if (arrowIcon_ != nullptr) {
    arrow_->SetImages(arrowIcon_, false);
    Size icon{};
    // The arrow is the icon's width plus 6: a 12-wide icon gives 18. Without an icon or its
    // placement, arrowWidth_ stays 0.
    if (arrowIcon_->QueryPlacement(&icon, nullptr, nullptr)) arrowWidth_ = icon.width + 6;
  }
  // The list is initialised and then parented, followed by the field and then the arrow; the first
  // failure gives false.
  return list_.Init(Surface(), font) && field_->SetParent(this) && arrow_->SetParent(this);
}

void FormDropDownSelect::SetStyle(const FontSpec& font) {
  FormControl::SetStyle(font);
  font_ = font;
  // Before Init has made the field, only the base control and font_ take the font.
  if (field_ == nullptr) return;
  field_->SetEnvironment(Surface(), ParentContainer(), font);
  arrow_->SetEnvironment(Surface(), ParentContainer(), font);
  list_.SetFont(font);
}

void FormDropDownSelect::SetRows(int32_t rows) {
  // 1 row gives a one-line select with a list of 0 rows. 3 rows gives an in-page list of 3 rows.
  oneLine_ = rows == 1 ? 1 : 0;
  list_.SetRows(oneLine_ != 0 ? 0 : rows);
}

// The field is refreshed after binding; a new query leaves nothing selected, so the field then
// shows no text.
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
  // A select of several rows has no field text; its list shows the selection.
  if (field_ == nullptr || oneLine_ == 0) return;
  SharedWideString text;
  list_.GetSelectedText(&text);
  field_->SetText(text);
}

// ---- Measuring, places and drawing

int32_t FormDropDownSelect::GetBaseline() {
  if (field_ == nullptr) return 0;
  // The added 1 is the frame line drawn around the parts.
  return (oneLine_ != 0 ? field_->GetBaseline() : FontDescent()) + 1;
}

bool FormDropDownSelect::Measure(Size* size) {
  if (field_ == nullptr) return false;
  // The list's preferred size is the whole size of a multi-row select, and the least width of a
  // one-line one.
  const Size list = list_.PreferredSize(nullptr);
  if (oneLine_ == 0) {
    *size = list;
    return true;
  }
  Size field{};
  if (!field_->Measure(&field)) return false;
  // Wide enough for the widest row, with the arrow beside it.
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
  if (oneLine_ == 0) {
    Rect rest;
    if (!list_.IsDropDownOpen()) list_.Arrange(&rest, box_);
    return;
  }
  // Shrinking by 1 keeps the frame line clear. The arrow takes arrowWidth_ at the right, or the
  // whole inner width when that is narrower: inner 10 with arrow 18 gives an arrow of 10 and a
  // field of 0.
  const Rect inner = ShrinkBox(box_, 1, 1);
  const int32_t arrow = inner.width > arrowWidth_ ? arrowWidth_ : (inner.width > 0 ? inner.width : 0);
  field_->SetBox(Rect{inner.x, inner.y, inner.width - arrow, inner.height}, 0);
  arrow_->SetBox(Rect{inner.x + inner.width - arrow, inner.y, arrow, inner.height}, 0);
}

bool FormDropDownSelect::Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) {
  // The box comes from each draw call, and the parts are placed again before the clip test, so
  // they follow the box even when this draw is clipped out.
  box_ = box;
  PlaceParts();
  // The first draw of a hidden select shows it in the page.
  if (shown_ == 0) ShowInPage(true);
  if (clip != nullptr) {
    Rect meet;
    if (!Rect::Intersect(box, *clip, &meet)) return true;
  }
  if (field_ == nullptr) return true;
  if (oneLine_ == 0) {
    list_.PaintInto(surface, box_);
    return true;
  }
  if (!field_->IsShown()) field_->SetReadOnly(true);
  // FrameBox runs between SaveState and RestoreState, so its drawing state does not carry into the
  // parts' drawing.
  surface->SaveState();
  FrameBox(surface, box_, kBlack);
  surface->RestoreState();
  field_->Draw(surface, field_->Box(), clip);
  arrow_->Draw(surface, arrow_->Box(), clip);
  return true;
}

// A hidden select is hit nowhere.
bool FormDropDownSelect::HitTest(Point point) { return shown_ != 0 && BoxHolds(box_, point); }

bool FormDropDownSelect::Intersects(const Rect& rect) {
  Rect meet;
  return Rect::Intersect(box_, rect, &meet);
}

// ---- Showing and the focus

void FormDropDownSelect::ShowInPage(bool shown) {
  // A call that repeats the current state does nothing.
  if (shown == (shown_ != 0)) return;
  FormControl::ShowInPage(shown);
  if (shown) {
    // A select without a parent joins the parent container when it is shown.
    if (GetParent() == nullptr && ParentContainer() != nullptr) SetParent(ParentContainer());
  } else {
    // Hiding closes any open drop-down first.
    CloseDropDown();
  }
  if (field_ == nullptr) return;
  if (oneLine_ == 0) {
    if (shown) list_.SetParent(this);
    list_.Show(shown);
    return;
  }
  if (shown) field_->SetReadOnly(true);
  field_->ShowInPage(shown);
  arrow_->ShowInPage(shown);
}

void FormDropDownSelect::SetLinkFocus(bool focused) {
  // An unfocusable select refuses focus, but losing focus always passes through.
  if (focused && !IsFocusable()) return;
  if (field_ == nullptr) return;
  if (oneLine_ != 0) {
    field_->SetLinkFocus(focused);
    return;
  }
  // In a multi-row select the list box itself takes the focus, and only while the select is shown.
  UIElement* list = list_.ListBox();
  if (focused && shown_ != 0 && !list->HasFocus()) list->TakeFocus();
  if (!focused && list->HasFocus()) list->DropFocus();
}

void FormDropDownSelect::OnChildFocusChanged(UIElement* element, UIElement* /*origin*/, bool focused) {
  // The field draws its focus look while its focus changes, before the
  // change is recorded: it is drawn again now that it is.
  if (element == field_ && shown_ != 0) RedrawField();
  UIContainer* parent = GetParent();
  if (parent != nullptr) parent->OnChildFocusChanged(element, this, focused);
}

void FormDropDownSelect::RedrawField() {
  DrawingSurface* surface = Surface();
  if (surface == nullptr || field_ == nullptr || !field_->IsShown()) return;
  if (ParentContainer() != nullptr) ParentContainer()->Notify(1);  // the page's kept image is old now
  // The field is drawn straight onto the surface; a failed BeginDraw skips the drawing.
  if (!surface->BeginDraw(false)) return;
  field_->Draw(surface, field_->Box(), nullptr);
  surface->EndDraw();
}

// ---- Values

bool FormDropDownSelect::IsSuccessful() {
  // Only a row counts as a selection: before-start, past-end or a negative ordinal leaves nothing
  // to submit.
  const RecordPosition at = list_.SelectedPosition();
  return at.pastEnd == 0 && at.beforeStart == 0 && at.ordinal >= 0;
}

bool FormDropDownSelect::GetSubmitValue(int32_t /*encoding*/, SharedWideString* value) {
  // Query rows have no option value, so their shown text is submitted instead.
  if (list_.FromQuery()) {
    list_.GetSelectedText(value);
  } else {
    list_.GetSelectedValue(value);
  }
  return true;
}

bool FormDropDownSelect::GetValue(SharedWideString* value) { return list_.SaveValue(value); }

bool FormDropDownSelect::SetValue(const SharedWideString& value) {
  // The field text changes only when the restore succeeded.
  if (!list_.RestoreValue(value)) return false;
  RefreshText();
  return true;
}

// ---- Commands and events

bool FormDropDownSelect::HandleCommand(const CommandEvent& event) {
  // Only a shown one-line select answers commands, and only the action code read under
  // kKeyContext. Anything else returns false for the caller to handle.
  if (shown_ == 0 || oneLine_ == 0) return false;
  if (ElementCode(event, kKeyContext) != kActionCode) return false;
  OpenDropDown(true);
  return true;
}

void FormDropDownSelect::HandleEvent(FormControl* control, int32_t kind, Point /*point*/) {
  // Any event from the arrow opens the list; the field opens it only on a click.
  if (control == arrow_ || (control == field_ && kind == kEventClick)) OpenDropDown(true);
}

void FormDropDownSelect::OnListPartEvent(int32_t code) {
  if (code != kSelectChanged && code != kSelectCancelled) return;
  AddRef();  // the change script may lay the page out again
  if (code == kSelectChanged) RefreshText();
  // After a change or a cancel, a shown one-line select gives the focus back to its field.
  if (oneLine_ != 0 && field_ != nullptr && shown_ != 0) field_->TakeFocus();
  // A change fires kEventChange and a cancel fires kEventSelect, both at the select's top-left
  // corner.
  FireEvent(code == kSelectChanged ? kEventChange : kEventSelect, Point{box_.x, box_.y});
  Release();
}

void FormDropDownSelect::OnScriptChange() {
  // The reference holds this select through the change handler that FireEvent runs. The drop-down
  // closes before the text is refreshed, and an in-page list scrolls to the new selection.
  AddRef();
  CloseDropDown();
  RefreshText();
  if (oneLine_ == 0) list_.ShowSelectionInList();
  FireEvent(kEventChange, Point{box_.x, box_.y});
  Release();
}

void FormDropDownSelect::OnDropDownClosed() {
  DrawingSurface* surface = Surface();
  // A shown select's box is invalidated so the page draws it again.
  if (surface != nullptr && shown_ != 0) surface->InvalidateRect(&box_);
}

// The list goes under the select (its top on the row below the frame), or
// over it (its bottom on the row above), the select's width.
bool FormDropDownSelect::OpenDropDown(bool takeFocus) {
  // Multi-row, hidden or uninitialised selects return false without asking the list part.
  if (oneLine_ == 0 || shown_ == 0 || field_ == nullptr) return false;
  const Point below{box_.x, box_.y + box_.height};
  const Point above{box_.x, box_.y};
  return list_.OpenDropDown(below, above, box_.width, takeFocus);
}

void FormDropDownSelect::CloseDropDown() { list_.CloseDropDown(); }

bool FormDropDownSelect::IsDropDownOpen() const { return list_.IsDropDownOpen(); }
