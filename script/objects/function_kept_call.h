// ScriptFunctionObject::EnterKeptCall (see interpreter_function_object.h),
// inline in a header of its own that only the call path includes: every
// call of a script function tries it first, and its checks fold into the
// caller's.
#pragma once

#include <cstdint>

#include "script/bytecode/compiled_script.h"
#include "script/frames/activation.h"
#include "script/frames/kept_call_variables.h"
#include "script/frames/operand_stack.h"
#include "script/objects/dynamic_object.h"
#include "script/objects/interpreter_function_object.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

[[gnu::always_inline]] inline bool ScriptFunctionObject::EnterKeptCall(int32_t* status, ScriptOperandStack* stack,
                                                uint32_t argumentCount, ScriptActivation* place,
                                                bool adopt) {
  ScriptDynamicObject* variables = nullptr;
  bool same = true;
  if (place->keptSerial == serial_ && place->keptVariables != nullptr && rangeChecked_ != 0) {
    // The chain is the one this function's call left (in this place, or
    // in an activation set aside and given back whole): nothing has taken
    // it since. That call was entered so with
    // this serial, which the function renews whenever it changes: what
    // the entry asks of the function below held then and holds still (a
    // layout's stamp and what it declares never change once set).
    variables = place->keptVariables;
    if (variables->NameStamp() != layout_->stamp) return false;
    same = place->keptNamed != 0;
  } else {
    if (rangeChecked_ == 0 || layout_->stamp == 0 || layout_->declaresFunctions != 0 ||
        script_ == nullptr) {
      return false;
    }
    same = place->code == script_ && place->name.buffer == name_.buffer &&
           place->name.offset == name_.offset && place->name.length == name_.length;
    if (!same && !adopt) return false;
    variables = KeptCallVariables(place->scopes, chain_, layout_->stamp);
    if (variables == nullptr) return false;
  }
  if (stack->Depth() < argumentCount) return false;
  if (!same) {
    // A chain of the same layout that another function left: the place
    // still names that function.
    place->SetCode(script_, rangeStart_, rangeEnd_);
    place->name.Assign(name_);
  }
  ScriptValueStore* store = stack->GetStore();
  uint32_t bound = argumentCount < layout_->parameters ? argumentCount : layout_->parameters;
  if (bound > variables->MemberCount()) return false;
  *status = kScriptOk;
  uint8_t immediates = 1;
  for (uint32_t i = 0; i < bound; ++i) {
    ScriptValueHandle argument = stack->Argument(argumentCount, i);
    if (!ScriptHandleIsBoxed(argument) || !ScriptTypeHasSlot(ScriptHandleType(argument))) {
      // A number, a boolean, undefined or null: its word is the value,
      // written over the undefined the member was emptied to.
      variables->SetEmptiedMember(i, argument);
      continue;
    }
    immediates = 0;
    if (ScriptHandleType(argument) != kScriptTypeObject) {
      // A value that is no object is its own value: bound as it is.
      variables->SetMemberAt(i, store, argument);
      continue;
    }
    ScriptValueHandle value = kScriptEmptyHandle;
    if (*store->GetReferencedValue(status, argument, &value) == kScriptOk) {
      variables->SetMemberAt(i, store, value);
    }
    store->Release(&value);
    if (*status != kScriptOk) return true;
  }
  place->position = rangeStart_;
  place->end = rangeEnd_;
  place->variables = variables;
  place->keptSerial = serial_;
  place->keptNamed = 1;
  place->variablesUnseen = immediates;
  return true;
}
