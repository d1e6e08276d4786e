// SelectScriptObject: the select's members, read from and written to its
// list part; every other name is the control's.
#include "elements/select/select_script_object.h"

#include "elements/controls/form_control.h"
#include "elements/forms/html_form.h"
#include "elements/select/form_drop_down_select.h"
#include "script/builtins/builtin_arguments.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

// Codes that ResolveMember stores in the reference's memberCode and that the get and set methods
// switch on. A code of 0 means the name is none of the select's.
constexpr int32_t kSelectValue = 1;
constexpr int32_t kSelectIndex = 2;
constexpr int32_t kSelectSource = 3;
constexpr int32_t kSelectRecordSet = 4;

// Matches the whole token against a null-terminated word. The length test keeps a longer name such
// as "values" from matching "value", and index tokens never match.
bool NameIs(const ScriptNameToken& name, const char16_t* word) {
  uint32_t n = 0;
  while (word[n] != 0) ++n;
  return !name.IsIndex() && name.text.length == n && name.text.Compare(word, n, false) == 0;
}

// Stores the failure code in the status and returns the status pointer, which is the form every
// member method returns.
int32_t* Fail(int32_t* status, int32_t code) {
  *status = code;
  return status;
}

}  // namespace

ScriptObject* SelectScriptObject::GetOwnerForm() {
  HtmlForm* form = select_->Form();
  return form != nullptr ? form->ScriptPart() : nullptr;
}

int32_t* SelectScriptObject::ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref,
                                           uint8_t create) {
  *status = kScriptOk;
  int32_t code = 0;
  if (NameIs(name, u"value")) code = kSelectValue;
  if (NameIs(name, u"selectedIndex")) code = kSelectIndex;
  if (NameIs(name, u"source")) code = kSelectSource;
  if (NameIs(name, u"recordset")) code = kSelectRecordSet;
  // Any other name, or a reference that is not on this object itself, goes to the control's script
  // part, so "form" and the element methods resolve there.
  if (code == 0 || !ref->IsSelf()) return select_->ControlScriptPart()->ResolveMember(status, name, ref, create);
  ref->owner = this;
  ref->memberCode = code;
  return status;
}

int32_t* SelectScriptObject::SetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                                            ScriptValueHandle value) {
  *status = kScriptOk;
  FormListSelect* list = select_->ListPart();
  bool changed = false;
  if (ref.memberCode == kSelectIndex) {
    double index = 0;
    if (*store->ToNumber(status, value, &index) != kScriptOk) return status;
    *status = list->SetSelectedIndex(index, &changed);
  } else if (ref.memberCode == kSelectSource) {
    SharedWideString query;
    if (*store->ToString(status, value, &query, 0) != kScriptOk) return status;
    *status = list->SetSource(query, &changed);
  } else {
    // Only selectedIndex and source can be written. Writing value or recordset fails without
    // touching the list.
    return Fail(status, kScriptCannotSet);
  }
  // The control hears OnScriptChange only when the list part reported a change through the changed
  // flag, not on every successful write.
  if (changed) select_->OnScriptChange();
  return status;
}

int32_t* SelectScriptObject::GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                                            ScriptValueHandle* result, int32_t) {
  *status = kScriptOk;
  FormListSelect* list = select_->ListPart();
  switch (ref.memberCode) {
    case kSelectValue: {
      // value and selectedIndex are refused while the rows come from a query; source and recordset
      // can be read either way.
      if (list->FromQuery()) return Fail(status, kScriptCannotGet);
      SharedWideString value;
      list->GetSelectedValue(&value);
      return ResultString(status, store, value, result);
    }
    case kSelectIndex:
      if (list->FromQuery()) return Fail(status, kScriptCannotGet);
      // The ordinal can be -1 (before the start) or -2 (past the end) when nothing is selected.
      return ResultInteger(status, store, list->SelectedOrdinal(), result);
    case kSelectSource:
      return ResultString(status, store, list->QueryText(), result);
    case kSelectRecordSet: {
      const int32_t code = list->CreateRecordSet(store, result);
      return code == kScriptOk ? status : Fail(status, code);
    }
    default:
      return Fail(status, kScriptCannotGet);
  }
}
