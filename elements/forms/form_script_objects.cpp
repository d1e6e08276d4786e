// The script faces of forms and controls: member names, reads, writes and
// the methods.
#include "elements/forms/form_script_objects.h"

#include "elements/controls/form_check_box.h"
#include "elements/controls/form_control.h"
#include "elements/controls/form_text_field.h"
#include "elements/forms/form_collection.h"
#include "elements/forms/html_form.h"
#include "layout/elements/ui_element.h"
#include "script/builtins/builtin_arguments.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

// Stores the code in the status and hands the status back, so that a member method can end with a
// single `return Fail(status, code)` in the same form as its successful returns.
int32_t* Fail(int32_t* status, int32_t code) {
  *status = code;
  return status;
}

bool NameIs(const ScriptNameToken& name, const char16_t* word) {
  uint32_t n = 0;
  while (word[n] != 0) ++n;
  // An index token never matches a word, and the lengths must be equal, so a name that only begins
  // with the word (such as "values" against "value") is not taken for it.
  return !name.IsIndex() && name.text.length == n && name.text.Compare(word, n, false) == 0;
}

// Form members; entries follow from kFormEntryBase.
constexpr int32_t kFormReset = 1;
constexpr int32_t kFormSubmit = 2;
constexpr int32_t kFormName = 3;
// Entry i of the form's list resolves to kFormEntryBase + i, so entry 3 becomes 103 and
// GetMemberValue subtracts the base to get 3 back. Codes 1 to 3 stay below the base, and 0 means
// "not found" during the look-up.
constexpr int32_t kFormEntryBase = 100;
// Given to a name that matches nothing when the caller asked for the member to be created; reading
// it gives an empty result.
constexpr int32_t kDynamicMember = -2;

// Control members.
constexpr int32_t kControlForm = 1;
constexpr int32_t kControlValue = 2;
constexpr int32_t kControlChecked = 3;
constexpr int32_t kControlFocus = 4;
constexpr int32_t kControlBlur = 5;
constexpr int32_t kControlScrollIntoView = 6;
constexpr int32_t kControlHasFocus = 7;

}  // namespace

// The store is remembered when it is attached. It is forgotten only when that same store is
// released, so the release of some other store leaves the held one in place.
void StoreAttachment::Notify(int32_t event, ScriptValueStore* store) {
  if (event == kScriptStoreAttached) store_ = store;
  if (event == kScriptStoreReleased && store == store_) store_ = nullptr;
}

void StoreAttachment::Leave(ScriptObject* object) {
  // Run from each script object's destructor: the store drops the object, so scripts that still
  // hold it meet the null object.
  if (store_ != nullptr) store_->DetachObject(object);
  store_ = nullptr;
}

// ---- The forms of the page

int32_t* FormsScriptObject::ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref,
                                          uint8_t) {
  *status = kScriptOk;
  // Only the object's own members resolve, and only by name: a numeric index finds no form.
  if (!ref->IsSelf() || name.IsIndex()) return Fail(status, kScriptMemberUnknown);
  for (uint32_t i = 0; i < forms_->FormCount(); ++i) {
    const SharedWideString& formName = forms_->FormAt(i)->Name();
    // A form without a name is never reachable by name here.
    if (formName.length != 0 && formName.length == name.text.length && formName.CompareTo(name.text) == 0) {
      ref->owner = this;
      ref->memberCode = static_cast<int32_t>(i);
      return status;
    }
  }
  // A form the book's index defines is made when a script names it.
  bool keyExists = false;
  // This may add a form to the collection. The form's position is then found by scanning, because
  // FormFromIndexKey returns only the form.
  HtmlForm* form = forms_->FormFromIndexKey(name.text, &keyExists);
  // If the key is in the index but no form came of it, the failure is reported as kScriptNoMemory,
  // even when the entry was unreadable or out of range.
  if (form == nullptr) return Fail(status, keyExists ? kScriptNoMemory : kScriptMemberUnknown);
  for (uint32_t i = 0; i < forms_->FormCount(); ++i) {
    if (forms_->FormAt(i) != form) continue;
    ref->owner = this;
    ref->memberCode = static_cast<int32_t>(i);
    return status;
  }
  return Fail(status, kScriptMemberUnknown);
}

int32_t* FormsScriptObject::GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                                           ScriptValueHandle* result, int32_t) {
  *status = kScriptOk;
  // The code is a position that was taken at resolve time, so it is checked again against the
  // current count before use.
  if (ref.memberCode < 0 || static_cast<uint32_t>(ref.memberCode) >= forms_->FormCount())
    return Fail(status, kScriptCannotGet);
  store->Release(result);
  return store->NewObject(status, forms_->FormAt(static_cast<uint32_t>(ref.memberCode))->ScriptPart(), result);
}

// ---- The form

int32_t* FormScriptObject::ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref,
                                         uint8_t create) {
  *status = kScriptOk;
  if (!ref->IsSelf()) return Fail(status, kScriptMemberUnknown);
  int32_t code = 0;
  // The three fixed names take precedence over a control of the same name, because the entry
  // search below runs only when code is still 0.
  if (NameIs(name, u"reset")) code = kFormReset;
  if (NameIs(name, u"submit")) code = kFormSubmit;
  if (NameIs(name, u"name")) code = kFormName;
  // Entries without a live control (values waiting for a control, or values left behind) do not
  // resolve here.
  if (code == 0 && !name.IsIndex()) {
    for (uint32_t i = 0; i < form_->EntryCount(); ++i) {
      FormControlEntry* entry = form_->EntryAt(i);
      if (entry->control != nullptr && entry->name.length == name.text.length &&
          entry->name.CompareTo(name.text) == 0) {
        code = kFormEntryBase + static_cast<int32_t>(i);
        break;
      }
    }
  }
  if (code == 0 && !name.IsIndex() && name.text.length != 0) {
    // No live control of that name: the book's index may define one, which
    // a hidden field of its kind stands for.
    FormControlEntry* entry = form_->FindEntryByName(name.text);
    // The key of an existing entry of that name is passed on, so the hidden field takes over that
    // entry and its saved value. Passing -1 lets the field use the index's own key.
    FormControl* control =
        form_->Collection()->ControlFromIndex(form_, name.text, entry != nullptr ? entry->key : -1);
    // ControlFromIndex returns only the control, so the entry it was registered under is found by
    // comparing pointers.
    for (uint32_t i = 0; control != nullptr && i < form_->EntryCount(); ++i) {
      if (form_->EntryAt(i)->control == control) code = kFormEntryBase + static_cast<int32_t>(i);
    }
  }
  if (code == 0) {
    if (create == 0) return Fail(status, kScriptMemberUnknown);
    code = kDynamicMember;
  }
  ref->owner = this;
  ref->memberCode = code;
  return status;
}

int32_t* FormScriptObject::Invoke(int32_t* status, const ScriptMemberRef& ref, uint32_t argumentCount,
                                  ScriptOperandStack*, ScriptValueHandle*) {
  *status = kScriptOk;
  if (ref.subCode != 0 || (ref.memberCode != kFormReset && ref.memberCode != kFormSubmit))
    return Fail(status, kScriptInvalidType);
  if (argumentCount != 0) return Fail(status, kScriptBadParameterCount);
  if (ref.memberCode == kFormReset) {
    form_->Reset();
    return status;
  }
  // A submission may close the page and the form with it.
  LifetimeGuard alive(form_->Anchor());
  // The reset runs only when SubmitWithScript returns true and the guard still watches, that is,
  // when the form outlived its submit script and the submission.
  if (form_->SubmitWithScript() && alive.IsWatching()) form_->Reset();
  return status;
}

int32_t* FormScriptObject::GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                                          ScriptValueHandle* result, int32_t) {
  *status = kScriptOk;
  if (ref.subCode != 0) return Fail(status, kScriptBadMemberCode);
  if (ref.memberCode == kFormName) return ResultString(status, store, form_->Name(), result);
  if (ref.memberCode == kDynamicMember) {
    // A dynamic member carries no value; the old result is released and status stays kScriptOk.
    store->Release(result);
    return status;
  }
  const int32_t entry = ref.memberCode - kFormEntryBase;
  if (entry >= 0 && static_cast<uint32_t>(entry) < form_->EntryCount()) {
    FormControl* control = form_->EntryAt(static_cast<uint32_t>(entry))->control;
    if (control == nullptr) return Fail(status, kScriptCannotGet);
    store->Release(result);
    return store->NewObject(status, control->ScriptPart(), result);
  }
  return Fail(status, kScriptCannotGet);
}

// ---- The control

ScriptObject* ControlScriptObject::GetOwnerForm() {
  // A control with no form answers null here, and reading "form" then fails with kScriptCannotGet.
  HtmlForm* form = control_->Form();
  return form != nullptr ? form->ScriptPart() : nullptr;
}

int32_t* ControlScriptObject::ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref,
                                            uint8_t) {
  *status = kScriptOk;
  if (!ref->IsSelf()) return Fail(status, kScriptMemberUnknown);
  const int32_t kind = control_->GetControlKind();
  int32_t code = 0;
  if (NameIs(name, u"form")) code = kControlForm;
  if (NameIs(name, u"focus")) code = kControlFocus;
  if (NameIs(name, u"blur")) code = kControlBlur;
  if (NameIs(name, u"scrollIntoView")) code = kControlScrollIntoView;
  if (NameIs(name, u"hasFocus")) code = kControlHasFocus;
  // "value" is offered to every kind except the push button. "checked" is offered only to check
  // boxes and to kind 11.
  if (NameIs(name, u"value") && kind != kControlPushButton) code = kControlValue;
  if (NameIs(name, u"checked") && (kind == kControlCheckBox || kind == 11)) code = kControlChecked;
  if (code == 0) return Fail(status, kScriptMemberUnknown);
  ref->owner = this;
  ref->memberCode = code;
  return status;
}

int32_t* ControlScriptObject::Invoke(int32_t* status, const ScriptMemberRef& ref, uint32_t argumentCount,
                                     ScriptOperandStack*, ScriptValueHandle*) {
  *status = kScriptOk;
  // Every control method takes no arguments; any arguments make the member unknown rather than a
  // count error.
  if (argumentCount != 0 || ref.subCode != 0) return Fail(status, kScriptMemberUnknown);
  switch (ref.memberCode) {
    case kControlFocus:
      // On a control that is not shown, or that has no element, focus is a silent success.
      if (UIElement* element = control_->AsElement(); element != nullptr && control_->IsShown())
        element->TakeFocus();
      return status;
    case kControlBlur:
      return status;
    case kControlScrollIntoView:
      control_->ScrollIntoView();
      return status;
    default:
      return Fail(status, kScriptInvalidType);
  }
}

int32_t* ControlScriptObject::SetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                                             ScriptValueHandle value) {
  *status = kScriptOk;
  if (ref.memberCode == kControlChecked) {
    uint8_t on = 0;
    if (*store->ToBoolean(status, value, &on) != kScriptOk) return status;
    // The state is written as the same texts that FormCheckBox::ParseState reads back in
    // GetMemberValue.
    control_->SetValue(SharedWideString(on != 0 ? u"checked" : u"unchecked"));
    return status;
  }
  if (ref.memberCode == kControlValue) {
    SharedWideString text;
    if (*store->ToString(status, value, &text, 0) != kScriptOk) return status;
    // For a check box, "value" is the text it submits, not its checked state; that state goes
    // through "checked".
    if (FormCheckBox* box = dynamic_cast<FormCheckBox*>(control_); box != nullptr) {
      if (!box->SetSubmitValue(text)) return Fail(status, kScriptCannotSet);
      return status;
    }
    if (!control_->SetValue(text)) return Fail(status, kScriptCannotSet);
    return status;
  }
  return Fail(status, kScriptCannotSet);
}

int32_t* ControlScriptObject::GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                                             ScriptValueHandle* result, int32_t) {
  *status = kScriptOk;
  switch (ref.memberCode) {
    case kControlForm: {
      ScriptObject* form = GetOwnerForm();
      if (form == nullptr) return Fail(status, kScriptCannotGet);
      store->Release(result);
      return store->NewObject(status, form, result);
    }
    case kControlHasFocus: {
      UIElement* element = control_->AsElement();
      // A control without an element always reports that it has no focus.
      return ResultBoolean(status, store, element != nullptr && element->HasFocus(), result);
    }
    case kControlChecked: {
      SharedWideString state;
      control_->GetValue(&state);
      return ResultBoolean(status, store, FormCheckBox::ParseState(state) == FormCheckBox::kChecked, result);
    }
    case kControlValue: {
      SharedWideString text;
      if (FormCheckBox* box = dynamic_cast<FormCheckBox*>(control_); box != nullptr) {
        text = box->SubmitValue();
      } else {
        control_->GetValue(&text);
      }
      return ResultString(status, store, text, result);
    }
    default:
      return Fail(status, kScriptCannotGet);
  }
}
