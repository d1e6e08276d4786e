// FormControl: what every control of a form shares: its form and key, its
// event scripts, the focus-order keys, and drawing itself again outside a
// page paint.
#include "elements/controls/form_control.h"

#include "browser/view/document_view.h"
#include "elements/controls/control_painting.h"
#include "elements/forms/form_collection.h"
#include "elements/forms/html_form.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/elements/ui_container.h"
#include "script/values/value_store.h"

FormControl::~FormControl() {
  DetachFromForm();
  // A script still holding the control meets its replacement from now on
  // (or the null object when it has none).
  ScriptValueStore* store = script_.Store();
  if (store != nullptr && replacement_ != nullptr) {
    int32_t status = 0;
    store->ReplaceAttachedObject(&status, &script_, replacement_->ScriptPart());
  }
  if (replacement_ != nullptr) replacement_->Release();
}

void FormControl::SetReplacement(FormControl* replacement) {
  if (replacement == this || replacement == replacement_) return;
  if (replacement != nullptr) replacement->AddRef();
  if (replacement_ != nullptr) replacement_->Release();
  replacement_ = replacement;
}

bool FormControl::GetSize(Size* size, bool* scalable, bool* secondFlag) {
  if (scalable != nullptr) *scalable = false;
  if (secondFlag != nullptr) *secondFlag = false;
  return Measure(size);
}

void FormControl::SetBox(const Rect& placed, uint8_t /*alignment*/) { box_ = placed; }

void FormControl::ShowInPage(bool shown) {
  shown_ = shown ? 1 : 0;
  // A control built only to be measured that reached a page shown
  // without being handed to its form: the form takes it now.
  if (shown && form_ != nullptr) {
    FormControl* standing = form_->TakeMeasuredControl(this);
    if (standing != nullptr) standing->Release();
  }
}

void FormControl::FireEvent(int32_t kind, Point point) {
  if (handler_ != nullptr) {
    handler_->HandleEvent(this, kind, point);
    return;
  }
  if (form_ == nullptr || kind < 0 || kind >= kEventKinds || scripts_[kind].length == 0) return;
  form_->Collection()->RunControlScript(this, scripts_[kind], point);
}

bool FormControl::SetEventScript(int32_t kind, const SharedWideString& script) {
  if (kind < 0 || kind >= kEventKinds) return false;
  SharedWideString copy;
  if (!copy.FromChars(script.Chars(), script.length)) return false;
  scripts_[kind] = static_cast<SharedWideString&&>(copy);
  return true;
}

const SharedWideString& FormControl::EventScript(int32_t kind) const {
  static const SharedWideString kNone;
  return kind >= 0 && kind < kEventKinds ? scripts_[kind] : kNone;
}

void FormControl::SetEnvironment(DrawingSurface* surface, UIContainer* parent, const FontSpec& font) {
  surface_ = surface;
  parent_ = parent;
  font_ = font;
  hasFont_ = 1;
}

void FormControl::SetStyle(const FontSpec& font) {
  font_ = font;
  hasFont_ = 1;
}

void FormControl::ApplyFont() {
  if (surface_ != nullptr && hasFont_ != 0) surface_->SetFont(font_);
}

int32_t FormControl::FontDescent() {
  if (surface_ == nullptr) return 0;
  MeasuringPass pass(surface_);
  const FontSpec before = surface_->GetFont();
  ApplyFont();
  const int32_t descent = surface_->GetDescent();
  surface_->SetFont(before);
  return descent;
}

bool FormControl::AttachToForm(HtmlForm* form, int32_t key, int32_t owner) {
  form_ = form;
  key_ = key;
  owner_ = owner;
  return true;
}

void FormControl::DetachFromForm() {
  HtmlForm* form = form_;
  form_ = nullptr;
  if (form != nullptr) form->UnregisterControl(this);
}

// Controls with a tab index sort first (grouped by form in text order, by
// tab index inside a form); the subtractions keep the order as signed
// 32-bit numbers.
bool FormControl::GetFocusKeys(int32_t* first, int32_t* second) const {
  if (focusable_ == 0) return false;
  const bool hasIndex = tabIndex_ != -1;
  *first = form_ != nullptr && hasIndex
               ? static_cast<int32_t>(form_->TextStart() - 0x80000000u)
               : 0;
  if (hasIndex) *second = static_cast<int32_t>(static_cast<uint32_t>(tabIndex_) - 0x40000000u);
  return true;
}

void FormControl::ScrollIntoView() {
  if (form_ == nullptr || key_ < 0 || parent_ == nullptr) return;
  parent_->AdjustPosition(0, static_cast<uint32_t>(key_));
}

bool FormControl::NotifyChanged() { return form_ != nullptr && form_->AutoSubmit(); }

namespace {

// Whether an element placed after `element` in the tree (painted over it),
// with bounds of its own, overlaps the box: an open panel (a select's
// list, a tip) does; a closed one answers no bounds.
bool CoveredOnScreen(UIElement* element, const Rect& box) {
  UIElement* child = element;
  for (UIContainer* parent = element->GetParent(); parent != nullptr; child = parent, parent = parent->GetParent()) {
    bool after = false;
    for (uint32_t i = 0; i < parent->ChildCount(); ++i) {
      UIElement* sibling = parent->ChildAt(i);
      if (sibling == child) {
        after = true;
        continue;
      }
      Rect bounds;
      if (after && sibling->GetBounds(&bounds) && Rect::Intersects(bounds, box)) return true;
    }
  }
  return false;
}

}  // namespace

void FormControl::RedrawNow() {
  if (surface_ == nullptr || shown_ == 0 || box_.width <= 0 || box_.height <= 0) return;
  if (parent_ != nullptr) parent_->Notify(1);
  // A panel open over the control (its own drop-down among them) keeps
  // the screen there: the control is drawn again when the panel closes
  // and the page under it is repainted.
  UIElement* element = AsElement();
  if (element != nullptr && CoveredOnScreen(element, box_)) return;
  if (!surface_->BeginDraw(false)) return;
  Draw(surface_, box_, nullptr);
  surface_->EndDraw();
}
