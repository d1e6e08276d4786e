// Calls of script functions, host methods and eval texts, and the end of a
// function (see interpreter_steps.h).
//
// A call never recurses in C: a script function or an eval text gets a new
// activation that becomes current while the caller's waits on the call
// stack; its end moves the caller back and pushes the result where the
// callee and the arguments were.
#include <typeinfo>

#include "platform/memory/allocator.h"
#include "script/builtins/builtin_global_object.h"
#include "script/objects/dynamic_object.h"
#include "script/values/atoms.h"
#include "script/bytecode/compiled_script.h"
#include "script/compiler/compiler.h"
#include "script/interpreter/interpreter.h"
#include "script/objects/interpreter_function_object.h"
#include "script/interpreter/interpreter_steps.h"
#include "script/frames/scope_declarations.h"
#include "script/objects/function_kept_call.h"
#include "script/objects/script_object.h"
#include "script/operators/operators.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

constexpr WCHAR kEvalName[] = u"__eval_text";

// Pops the callee and the arguments and pushes *result (undefined when it
// is empty).
void ReplaceCall(ScriptCallFrame* frame, uint32_t argumentCount, ScriptValueHandle* result) {
  frame->operands.Pop(nullptr, argumentCount + 1);
  if (*result == kScriptEmptyHandle) *result = kScriptUndefinedHandle;
  int32_t status = kScriptOk;
  frame->Fail(*frame->operands.Push(&status, result));
}

// Reads *value through a member reference; kScriptCannotGet keeps the reference.
int32_t ReadThrough(ScriptValueStore* store, ScriptValueHandle* value) {
  int32_t status = kScriptOk;
  store->GetReferencedValue(&status, *value, value);
  return status == kScriptCannotGet ? kScriptOk : status;
}

// Suspends the caller and makes `callee` the current activation.
int32_t Enter(ScriptCallFrame* frame, ScriptActivation* callee) {
  int32_t status = kScriptOk;
  ScriptActivation* place = frame->calls.Enter(&status, frame->store);
  if (place == nullptr) return status;
  place->MoveFrom(*callee);
  frame->current = place;
  return kScriptOk;
}

// The activation that runs once the innermost call has ended.
ScriptActivation* CallerOf(ScriptCallFrame* frame) {
  ScriptActivation* top = frame->calls.Top();
  return top != nullptr ? top : &frame->outer;
}

// Inline where a recursion or a loop of calls enters (CallHeldFunction's
// place that holds the this-value already); a call elsewhere through
// EnterFunction.
[[gnu::always_inline]] inline int32_t EnterFunctionInline(ScriptCallFrame* frame,
                                                          ScriptFunctionObject* function,
                                                          uint32_t argumentCount,
                                                          bool construct,
                                                          ScriptValueHandle thisValue,
                                                          ScriptActivation* next = nullptr) {
  // The callee is built in a place above the caller, which waits where it
  // is; a callee that cannot be built gives its place up again. At the
  // depth cap no place is given (kScriptNoResources) before any argument
  // is bound, so that a runaway recursion stops cheaply.
  int32_t status = kScriptOk;
  // The place NextPlace gave the caller, when it asked, is the one Enter
  // would find.
  ScriptActivation* place = next != nullptr ? frame->calls.EnterNextPlace(next, frame->store)
                                            : frame->calls.Enter(&status, frame->store);
  if (place == nullptr) return status;
  // The place most often keeps this very function's chain from its last
  // call there: only the arguments are bound then.
  bool kept = function->EnterKeptCall(&status, &frame->operands, argumentCount, place);
  // Otherwise the function's chain may be in an activation set aside by a
  // call of another function in this place, which then takes the place.
  if (!kept && function->LayoutStamp() != 0) {
    bool found = false;
    place = frame->calls.SwapSparePlace(place, function->LayoutStamp(), &found);
    if (found) {
      kept = function->EnterKeptCall(&status, &frame->operands, argumentCount, place, true);
    }
  }
  ScriptActivation& callee = *place;
  // A chain built anew replaces whatever the place kept.
  if (!kept) place->keptSerial = 0;
  if (kept ? status != kScriptOk
           : (*function->BindArguments(&status, &frame->operands, argumentCount,
                                       &callee.scopes) != kScriptOk ||
              *function->EnterCode(&status, &callee) != kScriptOk)) {
    frame->calls.Leave();
    return status;
  }
  frame->current = place;
  callee.argumentCount = argumentCount;
  callee.construct = construct ? 1 : 0;
  callee.SetThis(thisValue);
  callee.stackDepth = frame->operands.Depth();
  callee.line = -1;  // not known until a Line runs; found from the code when reported
  return kScriptOk;
}

[[gnu::noinline]] int32_t EnterFunction(ScriptCallFrame* frame, ScriptFunctionObject* function,
                                        uint32_t argumentCount, bool construct,
                                        ScriptValueHandle thisValue) {
  return EnterFunctionInline(frame, function, argumentCount, construct, thisValue);
}

// eval(text): the text is compiled and runs as a new activation in the
// caller's scope chain with the caller's this-value; the value of its last
// PopResult is the call's value. Any other argument is the value itself.
int32_t EvaluateScriptText(ScriptCallFrame* frame, uint32_t argumentCount) {
  ScriptValueStore* store = frame->store;
  if (argumentCount != 1) return kScriptBadEval;
  if (frame->calls.Depth() >= kScriptMaxCallDepth) return kScriptNoResources;
  // The text runs in the caller's variables.
  frame->current->variablesUnseen = 0;
  ScriptValueHandle argument = kScriptEmptyHandle;
  store->CopyValue(frame->operands.Peek(0), &argument);
  int32_t status = ReadThrough(store, &argument);
  if (status != kScriptOk) {
    store->Release(&argument);
    return status;
  }
  ScriptStringSlot* text = store->GetStringSlot(argument);
  if (text == nullptr) {
    ReplaceCall(frame, argumentCount, &argument);
    return kScriptOk;
  }
  CompiledScript* script = DeviceNew<CompiledScript>();
  if (script == nullptr) {
    store->Release(&argument);
    return kScriptNoMemory;
  }
  script->AddReference();
  ScriptCompileError error;
  bool compiled = CompileScript(text->text, script, &error, nullptr);
  store->Release(&argument);
  if (!compiled) {
    script->Release();
    return kScriptCannotParse;
  }

  script->MakeRunCaches();

  ScriptActivation callee;
  callee.SetStore(store);
  callee.SetCode(script, 0, static_cast<int32_t>(script->CodeCount()));
  script->Release();  // the activation holds it now
  callee.argumentCount = argumentCount;
  callee.keepResult = 1;
  callee.SetThis(frame->current->thisValue);
  callee.stackDepth = frame->operands.Depth();
  callee.line = 1;
  if (!callee.name.FromChars(kEvalName, WideStrLen(kEvalName)) ||
      *callee.scopes.CopyFrom(&status, frame->current->scopes) != kScriptOk) {
    return kScriptNoMemory;
  }
  if (*ExecuteCompiledScript(&status, callee.code, callee.scopes.GetTopObject(), callee.scopes,
                             store) != kScriptOk) {
    return status;
  }
  // A text without any expression statement gives undefined, not what the
  // caller computed last.
  store->Release(&frame->result);
  return Enter(frame, &callee);
}

// The value held by a member of a plain object, or by one that scripts made
// on the global object, borrowed: as ReadMemberAtOnce reads it, without a
// reference taken. Empty for any other member. Entering a function changes
// no member of the object that holds it, and the callee's reference on the
// stack holds that object: the function stays held through its entry.
ScriptValueHandle PeekHeldMember(const ScriptMemberRef& ref) {
  ScriptObject* owner = ref.owner;
  int32_t code = ref.memberCode;
  if (owner == nullptr || ref.subCode != 0) return kScriptEmptyHandle;
  const std::type_info* type = &typeid(*owner);
  if (type == &typeid(ScriptGlobalObject)) {
    if (code < ScriptGlobalObject::kGlobalDynamicBase) return kScriptEmptyHandle;
    code -= ScriptGlobalObject::kGlobalDynamicBase;
  } else if (type != &typeid(ScriptDynamicObject)) {
    return kScriptEmptyHandle;
  }
  auto* object = static_cast<ScriptDynamicObject*>(owner);
  if (!object->ReadsWithoutEffects() || static_cast<uint32_t>(code) >= object->MemberCount()) {
    return kScriptEmptyHandle;
  }
  return object->MemberValue(static_cast<uint32_t>(code));
}

// The place of ScriptCallFrame::heldSelves for the object: the value of the
// object itself kept there, or an empty place (what another object kept
// there released).
ScriptValueHandle* HeldSelfOf(ScriptCallFrame* frame, ScriptObject* owner) {
  // The address mixed by a multiplicative hash, as the kept member
  // references are found: objects made one after another lie at even
  // distances.
  uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(owner)) >> 3;
  uint32_t at = static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 58);
  static_assert(ScriptCallFrame::kHeldSelves == 64, "the hash gives 6 bits");
  ScriptValueHandle* held = &frame->heldSelves[at];
  ScriptObjectSlot* slot = frame->store->GetObjectSlot(*held);
  if (slot != nullptr && slot->ref.owner == owner && slot->ref.IsSelf()) return held;
  frame->store->Release(held);
  return held;
}

// The common calls, f(...) with f a script function held by a plain object
// or the global object that stands for a scope of the chain, and o.f(...)
// with f held by the plain object o: the steps of Call without the callee's
// value copied and moved on the way. False, with nothing done, for any
// other call; otherwise *status is the call's.
bool CallHeldFunction(ScriptCallFrame* frame, uint32_t argumentCount, int32_t* status) {
  ScriptValueStore* store = frame->store;
  ScriptObjectSlot* slot = store->GetObjectSlot(frame->operands.Peek(argumentCount));
  if (slot == nullptr || slot->ref.IsSelf() || slot->ref.owner == nullptr) return false;
  ScriptObject* owner = slot->ref.owner;
  ScriptObjectSlot* held = store->GetObjectSlot(PeekHeldMember(slot->ref));
  if (held == nullptr || !held->ref.IsSelf() || held->ref.owner == nullptr ||
      &typeid(*held->ref.owner) != &typeid(ScriptFunctionObject)) {
    return false;
  }
  auto* function = static_cast<ScriptFunctionObject*>(held->ref.owner);
  // The place the call enters may hold a value of that very object as the
  // this-value of the call that ended there (o.f() then o.g(), a recursion
  // or a loop calling a function of the global object): it serves again as
  // it is. A value of the object itself is as good as the scope that
  // stands for it, and needs no search of the chain.
  if (ScriptActivation* next = frame->calls.NextPlace()) {
    ScriptObjectSlot* last = store->GetObjectSlot(next->thisValue);
    if (last != nullptr && last->ref.owner == owner && last->ref.IsSelf()) {
      *status = EnterFunctionInline(frame, function, argumentCount, false, next->thisValue, next);
      return true;
    }
  }
  // A value of a plain object that the frame keeps from a method call
  // before serves as well, without the chain searched.
  bool plain = &typeid(*owner) == &typeid(ScriptDynamicObject);
  ScriptValueHandle* self = plain ? HeldSelfOf(frame, owner) : nullptr;
  if (self != nullptr && *self != kScriptEmptyHandle) {
    *status = EnterFunction(frame, function, argumentCount, false, *self);
    return true;
  }
  // The owner as the this-value: the scope that stands for it (borrowed;
  // the chain holds it through the call's start).
  ScriptValueHandle scope = frame->current->scopes.ValueOf(owner);
  if (scope != kScriptEmptyHandle) {
    *status = EnterFunction(frame, function, argumentCount, false, scope);
    return true;
  }
  // A method of a plain object (o.f(...)): a value of the object itself,
  // the one the frame keeps for it or a new one it keeps then. The
  // callee's reference on the stack holds the object, and so the function,
  // until the call ends.
  if (!plain) return false;
  if (*store->NewObject(status, owner, self) != kScriptOk) {
    store->Release(self);
    return true;
  }
  *status = EnterFunction(frame, function, argumentCount, false, *self);
  return true;
}

// Steps 1-6 of a call that CallHeldFunction left; the callee and the
// arguments stay on the stack unless a host method answered or eval gave
// its argument back. Out of the line of the common calls: its locals would
// cost every call the set-up of its frame.
[[gnu::noinline]] int32_t Call(ScriptCallFrame* frame, uint32_t argumentCount, bool construct) {
  ScriptValueStore* store = frame->store;
  ScriptValueHandle callee = kScriptEmptyHandle;
  ScriptValueHandle thisValue = kScriptEmptyHandle;
  store->CopyValue(frame->operands.Peek(argumentCount), &callee);
  int32_t status = kScriptOk;

  if (construct) {
    // The callee's value first, then its construct member (kAtomConstruct).
    status = ReadThrough(store, &callee);
    ScriptObjectSlot* slot = store->GetObjectSlot(callee);
    if (status == kScriptOk && (slot == nullptr || slot->ref.owner == nullptr)) {
      status = kScriptInvalidType;
    }
    if (status == kScriptOk) store->NewPlainObject(&status, &thisValue);
    if (status == kScriptOk && &typeid(*slot->ref.owner) == &typeid(ScriptFunctionObject) &&
        slot->ref.IsSelf()) {
      // A script function answers its construct member with itself: it is
      // entered at once, without that member's reference made and read.
      status = EnterFunction(frame, static_cast<ScriptFunctionObject*>(slot->ref.owner),
                             argumentCount, true, thisValue);
      store->Release(&callee);
      store->Release(&thisValue);
      return status;
    }
    if (status == kScriptOk) {
      ScriptNameToken token;
      token.SetAtom(kScriptSubCodeConstruct);
      ScriptMemberRef ref = slot->ref;
      ref.owner->ResolveMember(&status, token, &ref, 0);
      if (status == kScriptMemberUnknown) status = kScriptInvalidType;
      if (status == kScriptOk) {
        ScriptValueHandle member = kScriptEmptyHandle;
        if (*store->NewReference(&status, ref, &member) == kScriptOk) {
          store->MoveValue(&member, &callee);
        }
      }
    }
  } else {
    ScriptObjectSlot* slot = store->GetObjectSlot(callee);
    if (slot == nullptr) {
      status = kScriptInvalidType;
    } else if (slot->ref.owner != nullptr &&
               slot->ref.owner->GetKind() == kScriptObjectKindDynamic) {
      // The owner as the this-value: a scope that stands for it already
      // (a function of the global object called by name) is shared.
      ScriptValueHandle scope = frame->current->scopes.ValueOf(slot->ref.owner);
      if (scope != kScriptEmptyHandle) {
        store->CopyValue(scope, &thisValue);
      } else {
        store->NewObject(&status, slot->ref.owner, &thisValue);
      }
    } else {
      store->CopyValue(callee, &thisValue);
    }
    if (status == kScriptOk) {
      // A function held by a plain object or the global object is read
      // there at once; anything else through its owner.
      ScriptObjectSlot* held = store->GetObjectSlot(callee);
      ScriptValueHandle read = kScriptEmptyHandle;
      if (held != nullptr && !held->ref.IsSelf() && ReadMemberAtOnce(store, held->ref, &read)) {
        store->MoveValue(&read, &callee);
      } else {
        status = ReadThrough(store, &callee);
      }
    }
  }

  if (status == kScriptOk) {
    ScriptObjectSlot* slot = store->GetObjectSlot(callee);
    ScriptObject* owner = slot != nullptr ? slot->ref.owner : nullptr;
    if (slot == nullptr) {
      status = kScriptInvalidType;
    } else if (owner == nullptr) {
      status = slot->ref.subCode == kScriptSubCodeEval && slot->ref.memberCode == -1
                   ? EvaluateScriptText(frame, argumentCount)
                   : kScriptInvalidType;
    } else if (owner->GetKind() != kScriptObjectKindFunction) {
      // A host or built-in method answers at once.
      ScriptValueHandle result = kScriptUndefinedHandle;
      ScriptMemberRef ref = slot->ref;
      if (*owner->Invoke(&status, ref, argumentCount, &frame->operands, &result) == kScriptOk) {
        ReplaceCall(frame, argumentCount, &result);
      } else {
        store->Release(&result);
      }
    } else {
      // The exact class compares by the address of its type record;
      // anything else is asked.
      ScriptFunctionObject* function = &typeid(*owner) == &typeid(ScriptFunctionObject)
                                           ? static_cast<ScriptFunctionObject*>(owner)
                                           : dynamic_cast<ScriptFunctionObject*>(owner);
      status = function == nullptr
                   ? kScriptInvalidType
                   : EnterFunction(frame, function, argumentCount, construct, thisValue);
    }
  }
  store->Release(&callee);
  store->Release(&thisValue);
  return status;
}

}  // namespace

void CallScriptFunction(ScriptInterpreter*, ScriptCallFrame* frame, uint32_t argumentCount,
                        bool construct) {
  if (argumentCount >= frame->operands.Depth()) {
    frame->Fail(kScriptStackUnderflow);
    return;
  }
  // Between instructions every value the run uses is held (the stack, the
  // activations, the result), so objects that only hold each other are
  // garbage here. Calls are where objects are made.
  if (frame->store->CycleCollectionDue()) frame->store->CollectCycles();
  int32_t status = kScriptOk;
  if (construct || !CallHeldFunction(frame, argumentCount, &status)) {
    status = Call(frame, argumentCount, construct);
  }
  if (status != kScriptOk) {
    frame->Fail(status);
    ScriptValueHandle undefined = kScriptUndefinedHandle;
    ReplaceCall(frame, argumentCount, &undefined);
  }
}

namespace {

// The most common end, `return value` of a call that is no constructor,
// whose value needs no reading through (no string, no object), whose
// variables nothing saw (ScriptActivation::variablesUnseen) and which left
// nothing above its arguments on the stack: the steps of the general end
// without what cannot apply. False, with nothing done, in any other case.
[[gnu::always_inline]] inline bool EndPlainCall(ScriptCallFrame* frame,
                                                ScriptActivation& activation) {
  ScriptValueHandle result = frame->result;
  uint32_t taken = activation.argumentCount + 1;
  uint32_t depth = frame->operands.Depth();
  uint32_t calls = frame->calls.Depth();
  if (activation.variablesUnseen == 0 || activation.construct != 0 ||
      activation.variables == nullptr || depth != activation.stackDepth || taken > 4 ||
      depth < taken || calls == 0 ||
      (ScriptHandleIsBoxed(result) &&
       (ScriptTypeHasSlot(ScriptHandleType(result)) || result == kScriptEmptyHandle))) {
    return false;
  }
  ScriptValueStore* store = frame->store;
  if (!store->HeldOnce(activation.scopes.At(activation.scopes.Depth() - 1))) return false;
  frame->result = kScriptEmptyHandle;
  // The result takes the callee's place; the callee and the arguments are
  // released once off the stack, as the general end releases them.
  ScriptValueHandle popped[4];
  for (uint32_t i = 0; i < taken; ++i) popped[i] = frame->operands.Peek(i);
  frame->operands.ReplaceImmediates(taken, result);
  for (uint32_t i = 0; i < taken; ++i) store->Release(&popped[i]);
  activation.variables->ForgetImmediates();
  frame->calls.LeaveKeepingScopes();
  frame->current = CallerOf(frame);
  return true;
}

}  // namespace

void EndScriptFunction(ScriptCallFrame* frame, bool returned, bool* runEnded) {
  ScriptValueStore* store = frame->store;
  ScriptActivation& activation = *frame->current;
  *runEnded = false;
  if (returned && EndPlainCall(frame, activation)) return;
  if (!returned && activation.keepResult == 0) store->Release(&frame->result);
  if (frame->calls.Depth() == 0) {
    frame->ended = 1;
    *runEnded = true;
    return;
  }
  ScriptValueHandle result = frame->result;
  frame->result = kScriptEmptyHandle;
  // Only an object value may be a member reference to read through.
  if (ScriptHandleType(result) == kScriptTypeObject) {
    int32_t status = ReadThrough(store, &result);
    if (status != kScriptOk) {
      store->Release(&result);
      result = kScriptUndefinedHandle;
      frame->Fail(status);
    }
  }
  if (activation.construct != 0 && ScriptHandleType(result) != kScriptTypeObject) {
    store->Release(&result);
    store->CopyValue(activation.thisValue, &result);
  }
  // Whatever the callee left above its entry depth goes, then the callee's
  // value and the arguments below it.
  uint32_t depth = frame->operands.Depth();
  uint32_t taken = activation.argumentCount + 1;
  uint32_t floor = activation.stackDepth >= taken ? activation.stackDepth - taken : 0;
  if (depth < floor || activation.stackDepth < taken) frame->Fail(kScriptStackUnderflow);
  if (depth > floor) {
    // Most often the callee and a few arguments: moved out and released
    // here, without the general pop's call.
    uint32_t n = depth - floor;
    ScriptValueHandle popped[4];
    if (n <= 4) {
      frame->operands.Pop(popped, n);
      for (uint32_t i = 0; i < n; ++i) store->Release(&popped[i]);
    } else {
      frame->operands.Pop(nullptr, n);
    }
  }
  // The variables of a call that nothing else holds are kept for the next
  // call of the function, as they are, instead of being released.
  // The chain of a call whose variables nothing else holds stays in its
  // place on the call stack, the values emptied, for the next call made
  // there: a recursion or a loop of calls builds no chain again.
  // A call entered in a kept place knows its variables (the innermost
  // scope) already: only what the call may have changed of them is asked.
  // The variables of a call that nothing saw but its remembered reads and
  // steps (`n++` of a variable, which writes a number) hold no counted
  // value: written over, they are empty again.
  int32_t variables = activation.scopes.VariableScope();
  bool unseen = activation.variablesUnseen != 0 && activation.variables != nullptr &&
                store->HeldOnce(activation.scopes.At(activation.scopes.Depth() - 1));
  if (unseen) activation.variables->ForgetImmediates();
  if (unseen ||
      (activation.variables != nullptr
           ? store->EmptyCallVariables(activation.scopes.At(activation.scopes.Depth() - 1),
                                       activation.variables)
           : variables >= 0 &&
                 store->EmptyVariables(activation.scopes.At(static_cast<uint32_t>(variables))))) {
    frame->calls.LeaveKeepingScopes();
  } else {
    frame->calls.Leave();
  }
  frame->current = CallerOf(frame);
  if (result == kScriptEmptyHandle) result = kScriptUndefinedHandle;
  int32_t status = kScriptOk;
  frame->Fail(*frame->operands.Push(&status, &result));
}
