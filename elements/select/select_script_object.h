// What scripts see of a form select: "value", "selectedIndex", "source"
// and "recordset" of its selection; "form" and the element methods are the
// control's own (ControlScriptObject).
#pragma once

#include "elements/forms/form_script_objects.h"

class FormDropDownSelect;

class SelectScriptObject final : public ScriptObject, public FormControlScriptObject {
 public:
  explicit SelectScriptObject(FormDropDownSelect* select) : select_(select) {}
  ~SelectScriptObject() override { attachment_.Leave(this); }

  int32_t GetKind() override { return ControlScriptObject::kKind; }
  int32_t* ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref, uint8_t create) override;
  int32_t* SetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                          ScriptValueHandle value) override;
  int32_t* GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                          ScriptValueHandle* result, int32_t wantedType) override;
  void NotifyStore(int32_t event, ScriptValueStore* store) override { attachment_.Notify(event, store); }
  ScriptObject* GetOwnerForm() override;

 private:
  FormDropDownSelect* select_;
  StoreAttachment attachment_;
};
