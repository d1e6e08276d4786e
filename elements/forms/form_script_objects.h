// What scripts see of a form and of its controls. A form answers "name",
// "reset", "submit" and the names of its controls; a control answers
// "form", its value members ("value", "checked") and the element methods
// ("focus", "blur", "scrollIntoView", "hasFocus"). Both are parts of the
// objects they stand for: they leave every script store they were handed
// to when those objects go, so a script holding one afterwards meets the
// null object rather than freed memory.
#pragma once

#include "browser/host/page_script_objects.h"
#include "script/objects/script_object.h"

class FormCollection;
class FormControl;
class HtmlForm;
class ScriptValueStore;

// The store an object was handed to, left when the object goes.
class StoreAttachment {
 public:
  void Notify(int32_t event, ScriptValueStore* store);
  void Leave(ScriptObject* object);
  ScriptValueStore* Store() const { return store_; }

 private:
  ScriptValueStore* store_ = nullptr;
};

// The forms of the page by name, at the bottom of the page's scopes.
class FormsScriptObject final : public ScriptObject {
 public:
  explicit FormsScriptObject(FormCollection* forms) : forms_(forms) {}
  ~FormsScriptObject() override { attachment_.Leave(this); }

  int32_t* ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref, uint8_t create) override;
  int32_t* GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                          ScriptValueHandle* result, int32_t wantedType) override;
  void NotifyStore(int32_t event, ScriptValueStore* store) override { attachment_.Notify(event, store); }

 private:
  FormCollection* forms_;
  StoreAttachment attachment_;
};

class FormScriptObject final : public ScriptObject {
 public:
  static constexpr int32_t kKind = 4;

  explicit FormScriptObject(HtmlForm* form) : form_(form) {}
  ~FormScriptObject() override { attachment_.Leave(this); }

  int32_t GetKind() override { return kKind; }
  int32_t* ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref, uint8_t create) override;
  int32_t* Invoke(int32_t* status, const ScriptMemberRef& ref, uint32_t argumentCount, ScriptOperandStack* stack,
                  ScriptValueHandle* result) override;
  int32_t* GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                          ScriptValueHandle* result, int32_t wantedType) override;
  void NotifyStore(int32_t event, ScriptValueStore* store) override { attachment_.Notify(event, store); }

 private:
  HtmlForm* form_;
  StoreAttachment attachment_;
};

class ControlScriptObject final : public ScriptObject, public FormControlScriptObject {
 public:
  static constexpr int32_t kKind = 3;

  explicit ControlScriptObject(FormControl* control) : control_(control) {}
  ~ControlScriptObject() override { attachment_.Leave(this); }

  int32_t GetKind() override { return kKind; }
  int32_t* ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref, uint8_t create) override;
  int32_t* Invoke(int32_t* status, const ScriptMemberRef& ref, uint32_t argumentCount, ScriptOperandStack* stack,
                  ScriptValueHandle* result) override;
  int32_t* SetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                          ScriptValueHandle value) override;
  int32_t* GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                          ScriptValueHandle* result, int32_t wantedType) override;
  void NotifyStore(int32_t event, ScriptValueStore* store) override { attachment_.Notify(event, store); }
  ScriptObject* GetOwnerForm() override;
  // The store scripts reached the control through; null while none has.
  ScriptValueStore* Store() const { return attachment_.Store(); }

 private:
  FormControl* control_;
  StoreAttachment attachment_;
};
