// ScriptFunctionObject: the value of a script function (see
// interpreter_function_object.h).
#include "script/objects/interpreter_function_object.h"

#include <atomic>

#include "script/frames/activation.h"
#include "script/bytecode/compiled_script.h"
#include "script/frames/operand_stack.h"
#include "script/objects/dynamic_object.h"
#include "script/frames/scope_declarations.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

// The serials of function objects: never 0, never given twice.
uint64_t NewCallSerial() {
  // One counter for every function object of the process; the atomic add keeps two threads from
  // drawing the same serial, and relaxed order is enough because only uniqueness is needed.
  static std::atomic<uint64_t> last{0};
  // Adding 1 to the old value makes the first serial 1, so no function object is ever given 0.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

ScriptFunctionObject::~ScriptFunctionObject() {
  chain_.Clear();
  if (script_ != nullptr) script_->Release();
}

int32_t* ScriptFunctionObject::Init(int32_t* status, CompiledScript* script, int32_t rangeIndex,
                                    const ScriptScopeChain& chain, const SharedWideString& name) {
  CompiledScript::Assign(&script_, script);
  rangeIndex_ = rangeIndex;
  // The range must be checked again for the new index, and EnterKeptCall also refuses a function
  // whose range is unchecked.
  rangeChecked_ = 0;
  ownLayout_ = ScriptCallLayout{};
  // Every function object of one range shares the script's layout, so the variables of their calls
  // can share one stamp; without one, the function's own layout, reset above, is used.
  layout_ = script_ != nullptr ? script_->CallLayoutOf(rangeIndex) : nullptr;
  if (layout_ == nullptr) layout_ = &ownLayout_;
  name_.Assign(name);
  // A new serial, so that no place kept by a call under an earlier binding of this object matches
  // it any more.
  serial_ = NewCallSerial();
  chain_.SetStore(chain.GetStore());
  return chain_.CopyFrom(status, chain);
}

int32_t* ScriptFunctionObject::BindArguments(int32_t* status, ScriptOperandStack* stack,
                                             uint32_t argumentCount, ScriptScopeChain* chain) {
  // A function with no script has no code to run.
  if (script_ == nullptr) {
    *status = kScriptNoMemory;
    return status;
  }
  return PrepareFunctionActivation(status, script_, chain_, rangeIndex_, argumentCount, stack,
                                   chain, layout_);
}

int32_t* ScriptFunctionObject::EnterCode(int32_t* status, ScriptActivation* activation) {
  ScriptRunRange range;
  if (script_ == nullptr) {
    *status = kScriptNoMemory;
    return status;
  }
  // Once the range is checked, the saved words are used directly, skipping GetCodeRange and its
  // counted reference.
  if (rangeChecked_ != 0) {
    // The script's ranges never change once it is made.
    activation->SetCode(script_, rangeStart_, rangeEnd_);
    // A call stack place may still hold this function's name from its
    // last call there.
    if (activation->name.buffer != name_.buffer || activation->name.offset != name_.offset ||
        activation->name.length != name_.length) {
      activation->name.Assign(name_);
    }
    *status = kScriptOk;
    return status;
  }
  if (!script_->GetCodeRange(rangeIndex_, &range)) {
    *status = kScriptDataCorrupted;
    return status;
  }
  // For example, start 10 and end 40 need at least 40 words of code; start 50 with end 40, or a
  // negative start, is rejected.
  if (range.start < 0 || range.start > range.end ||
      static_cast<uint32_t>(range.end) > script_->CodeCount()) {
    range.script->Release();
    *status = kScriptDataCorrupted;
    return status;
  }
  activation->SetCode(range.script, range.start, range.end);
  // Only a range of the function's own script is saved, because the fast path above points the
  // activation at script_.
  if (range.script == script_) {
    rangeStart_ = range.start;
    rangeEnd_ = range.end;
    rangeChecked_ = 1;
  }
  range.script->Release();  // the activation holds its own reference
  activation->name.Assign(name_);
  *status = kScriptOk;
  return status;
}

int32_t ScriptFunctionObject::GetKind() { return kScriptObjectKindFunction; }

int32_t* ScriptFunctionObject::ResolveMember(int32_t* status, const ScriptNameToken& name,
                                             ScriptMemberRef* ref, uint8_t) {
  if (!ref->IsSelf() || name.atom != kScriptSubCodeConstruct) {
    *status = kScriptMemberUnknown;
    return status;
  }
  ref->owner = this;
  ref->memberCode = -1;
  ref->subCode = kScriptSubCodeConstruct;
  *status = kScriptOk;
  return status;
}

int32_t* ScriptFunctionObject::GetMemberValue(int32_t* status, const ScriptMemberRef&,
                                              ScriptValueStore*, ScriptValueHandle*, int32_t) {
  *status = kScriptCannotGet;
  return status;
}

bool ScriptFunctionObject::VisitHeldValues(HeldValueVisitor visit, void* data) {
  for (uint32_t i = 0; i < chain_.Depth(); ++i) visit(data, chain_.At(i));
  return true;
}

void ScriptFunctionObject::DropHeldValues() {
  chain_.Clear();
  // After the chain goes, any place kept from a call on it no longer matches the serial, so
  // EnterKeptCall will not reuse it.
  serial_ = NewCallSerial();
}

void ScriptFunctionObject::NotifyStore(int32_t event, ScriptValueStore*) {
  if (event == kScriptStoreReleased) delete this;
}
