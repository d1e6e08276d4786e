// The dispatcher of `Operate`: the arity table, the preparation of operands
// and the push of the result (see operators.h).
#include "script/operators/operators.h"

#include <cmath>
#include <typeinfo>

#include "script/builtins/builtin_global_object.h"
#include "script/bytecode/instruction_set.h"
#include "script/interpreter/interpreter.h"
#include "script/operators/integer_operator.h"
#include "script/operators/operators_internal.h"
#include "script/objects/dynamic_object.h"
#include "script/objects/script_object.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

// Operands of each operator code 0-73; 0 where there is no operator.
constexpr uint8_t kArity[] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0-9
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 10-19
    0, 0, 0, 0, 2, 0, 2, 0, 2, 3,  // 20-29: . [ call ?:
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2,  // 30-39: = and compound assignments
    2, 2, 2, 2, 2, 2, 1, 1, 2, 2,  // 40-49: ^= % * / - --x ++x + !=
    2, 1, 1, 2, 2, 2, 2, 2, 2, 2,  // 50-59: ^ ~ ! === == >= <= >>> >> >
    2, 2, 2, 2, 2, 2, 2, 1, 1, 1,  // 60-69: << < && & || | !== x-- x++ typeof
    1, 0, 1, 1,                    // 70-73: delete new __litteralstr -x
};
constexpr uint32_t kArityCount = sizeof(kArity) / sizeof(kArity[0]);
static_assert(kArityCount == kOperatorNegate + 1, "one arity per operator code");

// Operators whose first operand stays a reference.
bool KeepsReference(uint32_t code) {
  return code == kOperatorMember || code == kOperatorIndex ||
         (code >= kOperatorAssign && code <= kOperatorXorAssign) ||
         code == kOperatorPrefixDecrement || code == kOperatorPrefixIncrement ||
         code == kOperatorPostfixDecrement || code == kOperatorPostfixIncrement;
}

int32_t Apply(ScriptInterpreter* interpreter, ScriptCallFrame* frame, uint32_t code,
              ScriptValueHandle* operands, ScriptValueHandle* result) {
  if (IsScriptBinaryValueOperator(code)) {
    int32_t status = ComputeBinaryValue(frame, code, &operands[0], operands[1]);
    if (status == kScriptOk) {
      *result = operands[0];
      operands[0] = kScriptEmptyHandle;
    }
    return status;
  }
  switch (code) {
    case kOperatorMember:
    case kOperatorIndex:
      return ApplyMemberAccess(frame, code, operands, result);
    case kOperatorAssign:
    case kOperatorSubtractAssign:
    case kOperatorAddAssign:
    case kOperatorRemainderAssign:
    case kOperatorDivideAssign:
    case kOperatorMultiplyAssign:
      return ApplyAssignment(frame, code, operands, result);
    case kOperatorPrefixDecrement:
    case kOperatorPrefixIncrement:
    case kOperatorPostfixDecrement:
    case kOperatorPostfixIncrement:
      return ApplyStep(frame, code, operands, result);
    case kOperatorLogicalNot:
    case kOperatorTypeof:
    case kOperatorLiteralString:
    case kOperatorNegate:
      return ApplyUnary(interpreter, frame, code, operands, result);
    case kOperatorCall:
    case kOperatorDelete:
      return kScriptBadOperator;
    default:
      // ?:, the bitwise operators and their assignments, the shifts.
      return kScriptNotImplemented;
  }
}

}  // namespace

uint32_t ScriptOperatorArity(uint32_t code) { return code < kArityCount ? kArity[code] : 0; }

bool ReadScriptOperand(ScriptCallFrame* frame, ScriptValueHandle* operand) {
  ScriptObjectSlot* slot = frame->store->GetObjectSlot(*operand);
  if (slot == nullptr || slot->ref.IsSelf()) return true;
  int32_t status = kScriptOk;
  frame->store->GetReferencedValue(&status, *operand, operand);
  if (status == kScriptOk || status == kScriptCannotGet) return true;
  frame->store->Release(operand);
  *operand = kScriptUndefinedHandle;
  frame->Fail(status);
  return false;
}

namespace {

// ReadMemberAtOnce (below) of a member of another class than the plain
// object's: asked through the owner. Out of line, so that the plain read, the
// frequent one, saves and restores few registers.
[[gnu::noinline]] bool ReadOtherMemberAtOnce(ScriptValueStore* store, const ScriptMemberRef& ref,
                                            ScriptValueHandle* value) {
  ScriptObject* owner = ref.owner;
  if (owner->GetKind() != kScriptObjectKindDynamic ||
      !static_cast<ScriptDynamicObject*>(owner)->ReadsWithoutEffects()) {
    return false;
  }
  int32_t status = kScriptOk;
  ScriptValueHandle read = kScriptEmptyHandle;
  if (*owner->GetMemberValue(&status, ref, store, &read, kScriptTypeAny) != kScriptOk) {
    store->Release(&read);
    return false;
  }
  // A value that is itself a reference would be read once more by the
  // reader of a value, where the reader of the reference stops at it.
  ScriptObjectSlot* slot = store->GetObjectSlot(read);
  if (slot != nullptr && !slot->ref.IsSelf()) {
    store->Release(&read);
    return false;
  }
  *value = read;
  return true;
}

// ReadMemberAtOnce but for a plain object known to read without effects:
// every owner's way.
[[gnu::noinline]] bool ReadMemberAtOnceInGeneral(ScriptValueStore* store,
                                                 const ScriptMemberRef& ref,
                                                 ScriptValueHandle* value) {
  ScriptObject* owner = ref.owner;
  if (owner == nullptr || ref.IsSelf()) return false;
  // A plain object's member, or a member that scripts made on the global
  // object, read in place as their GetMemberValue reads it. (The type's own
  // record compares by address; another record of the same type takes the
  // general way.) Both are dynamic objects: their kind need not be asked.
  const std::type_info* type = &typeid(*owner);
  int32_t code = ref.memberCode;
  bool plain = type == &typeid(ScriptDynamicObject);
  if (!plain && type == &typeid(ScriptGlobalObject) &&
      code >= ScriptGlobalObject::kGlobalDynamicBase) {
    plain = true;
    code -= ScriptGlobalObject::kGlobalDynamicBase;
  }
  if (plain) {
    auto* object = static_cast<ScriptDynamicObject*>(owner);
    if (!object->ReadsWithoutEffects() || ref.subCode != 0 ||
        static_cast<uint32_t>(code) >= object->MemberCount()) {
      return false;
    }
    return store->CopyMemberValue(object->MemberValue(static_cast<uint32_t>(code)), value);
  }
  return ReadOtherMemberAtOnce(store, ref, value);
}

}  // namespace

bool ReadMemberAtOnce(ScriptValueStore* store, const ScriptMemberRef& ref,
                      ScriptValueHandle* value) {
  // The frequent reads first, with little to save and restore: a member of a
  // plain object whose class is known to read without effects (a variable
  // of a call, a member of an object made by a script), or a member that
  // scripts made on the global object (a global variable).
  ScriptObject* owner = ref.owner;
  if (owner != nullptr && ref.subCode == 0) {
    const std::type_info* type = &typeid(*owner);
    uint32_t code = static_cast<uint32_t>(ref.memberCode);
    if (type == &typeid(ScriptGlobalObject)) {
      code -= static_cast<uint32_t>(ScriptGlobalObject::kGlobalDynamicBase);
    } else if (type != &typeid(ScriptDynamicObject)) {
      return ReadMemberAtOnceInGeneral(store, ref, value);
    }
    auto* object = static_cast<const ScriptDynamicObject*>(owner);
    if (object->ReadsWithoutEffectsAsFound() && code < object->MemberCount()) {
      return store->CopyMemberValue(object->MemberValue(code), value);
    }
  }
  return ReadMemberAtOnceInGeneral(store, ref, value);
}


void ApplyScriptOperator(ScriptInterpreter* interpreter, ScriptCallFrame* frame, uint32_t code) {
  if (IntegerOperatorInPlace(&frame->operands, code)) return;
  ApplyScriptOperatorInGeneral(interpreter, frame, code);
}

namespace {

// An arithmetic operator (+ - * / %) on two numbers on top of the stack, at
// least one of them no integer or an answer that leaves the integers (a sum
// grown past 32 bits): computed in place as Arithmetic computes it, without
// the operands popped, read and released. False, with nothing done, for
// any other operator or operand.
bool NumberOperatorInPlace(ScriptOperandStack* stack, uint32_t code) {
  if (code != kOperatorAdd && code != kOperatorSubtract && code != kOperatorMultiply &&
      code != kOperatorDivide && code != kOperatorRemainder) {
    return false;
  }
  if (stack->Depth() < 2) return false;
  ScriptValueHandle left = stack->Peek(1);
  ScriptValueHandle right = stack->Peek(0);
  int32_t leftType = ScriptHandleType(left);
  int32_t rightType = ScriptHandleType(right);
  if ((leftType != kScriptTypeNumber && leftType != kScriptTypeInteger) ||
      (rightType != kScriptTypeNumber && rightType != kScriptTypeInteger)) {
    return false;
  }
  if (leftType == kScriptTypeInteger && rightType == kScriptTypeInteger) {
    int32_t integer = 0;
    if (ScriptIntegerArithmetic(code, ScriptHandleInteger(left), ScriptHandleInteger(right),
                                &integer)) {
      stack->ReplaceImmediates(2, MakeScriptIntegerHandle(integer));
      return true;
    }
  }
  double l = leftType == kScriptTypeInteger ? ScriptHandleInteger(left) : ScriptHandleNumber(left);
  double r =
      rightType == kScriptTypeInteger ? ScriptHandleInteger(right) : ScriptHandleNumber(right);
  l = ScriptNumberArithmetic(code, l, r);
  stack->ReplaceImmediates(2, MakeScriptNumberHandle(l));  // numbers: nothing to release
  return true;
}

}  // namespace

void ApplyScriptOperatorInGeneral(ScriptInterpreter* interpreter, ScriptCallFrame* frame,
                                  uint32_t code) {
  if (NumberOperatorInPlace(&frame->operands, code)) return;
  uint32_t arity = ScriptOperatorArity(code);
  if (arity == 0 || arity > 3) {
    frame->Fail(kScriptBadOperator);
    return;
  }
  if (frame->operands.Depth() < arity) {
    frame->Fail(kScriptStackUnderflow);
    return;
  }
  ScriptValueHandle operands[3] = {kScriptEmptyHandle, kScriptEmptyHandle, kScriptEmptyHandle};
  frame->operands.Pop(operands, arity);
  bool ready = true;
  for (uint32_t i = KeepsReference(code) ? 1 : 0; i < arity; ++i) {
    if (!ReadScriptOperand(frame, &operands[i])) ready = false;
  }
  ScriptValueHandle result = kScriptEmptyHandle;
  if (ready) frame->Fail(Apply(interpreter, frame, code, operands, &result));
  for (uint32_t i = 0; i < arity; ++i) frame->store->Release(&operands[i]);
  if (frame->Failed()) {
    frame->store->Release(&result);
    return;
  }
  if (result != kScriptEmptyHandle) {
    int32_t status = kScriptOk;
    frame->Fail(*frame->operands.Push(&status, &result));
  }
}
