// A binary operator on two integers on top of the operand stack, computed
// in place: nothing to read through, nothing to release. The run loop asks
// it for every `Operate` of one word before the general dispatcher
// (ApplyScriptOperator), so that `n < 2`, `n - 1` and `a + b` on small
// integers cost no call; the dispatcher asks it too.
#pragma once

#include <cstdint>

#include "script/bytecode/instruction_set.h"
#include "script/frames/operand_stack.h"
#include "script/operators/operators_internal.h"
#include "script/values/script_value.h"

// False, with nothing done, when the operator or the operands are not of
// that kind, or the answer is no integer (the general path computes it
// then, as a number).
inline bool IntegerOperatorInPlace(ScriptOperandStack* stack, uint32_t code) {
  if (stack->Depth() < 2) return false;
  ScriptValueHandle left = stack->Peek(1);
  ScriptValueHandle right = stack->Peek(0);
  if (ScriptHandleType(left) != kScriptTypeInteger ||
      ScriptHandleType(right) != kScriptTypeInteger) {
    return false;
  }
  int32_t a = ScriptHandleInteger(left);
  int32_t b = ScriptHandleInteger(right);
  ScriptValueHandle result;
  int32_t value = 0;
  switch (code) {
    case kOperatorLess: result = MakeScriptBooleanHandle(a < b); break;
    case kOperatorLessOrEqual: result = MakeScriptBooleanHandle(a <= b); break;
    case kOperatorGreater: result = MakeScriptBooleanHandle(a > b); break;
    case kOperatorGreaterOrEqual: result = MakeScriptBooleanHandle(a >= b); break;
    case kOperatorEqual:
    case kOperatorStrictEqual: result = MakeScriptBooleanHandle(a == b); break;
    case kOperatorNotEqual:
    case kOperatorStrictNotEqual: result = MakeScriptBooleanHandle(a != b); break;
    // The sum and the difference leave the 32-bit range only by overflow;
    // -0 cannot come of them.
    case kOperatorAdd:
      if (__builtin_add_overflow(a, b, &value)) return false;
      result = MakeScriptIntegerHandle(value);
      break;
    case kOperatorSubtract:
      if (__builtin_sub_overflow(a, b, &value)) return false;
      result = MakeScriptIntegerHandle(value);
      break;
    case kOperatorMultiply:
    case kOperatorRemainder:
      if (!ScriptIntegerArithmetic(code, a, b, &value)) return false;
      result = MakeScriptIntegerHandle(value);
      break;
    default:
      return false;
  }
  stack->ReplaceImmediates(2, result);  // integers: nothing to release
  return true;
}
