// Arithmetic (% * / -) and addition, which concatenates when either operand
// is a string. Numbers live in their value words, so arithmetic allocates
// nothing; a concatenation appends to the left operand's string slot when no
// one else holds it (copy on write).
#include <cmath>
#include <cstdint>

#include "script/bytecode/instruction_set.h"
#include "script/interpreter/interpreter.h"
#include "script/operators/operators.h"
#include "script/operators/operators_internal.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

// Answers false, with *out untouched, when the answer is no 32-bit integer: division is never
// handled here, and products or remainders that the language makes -0 are excluded (-3 * 0, -4 %
// 2), so the caller computes them as numbers.
bool ScriptIntegerArithmetic(uint32_t code, int32_t a, int32_t b, int32_t* out) {
  int64_t r;
  switch (code) {
    case kOperatorSubtract: r = static_cast<int64_t>(a) - b; break;
    case kOperatorAdd: r = static_cast<int64_t>(a) + b; break;
    case kOperatorMultiply:
      r = static_cast<int64_t>(a) * b;
      if (r == 0 && (a < 0 || b < 0)) return false;
      break;
    case kOperatorRemainder:
      // A zero divisor gives NaN on the number path, and INT32_MIN % -1 would overflow in C.
      if (b == 0 || b == -1) return false;
      r = a % b;  // C's sign rule is the language's: the dividend's sign
      if (r == 0 && a < 0) return false;
      break;
    default:
      return false;
  }
  // The sum, difference or product is exact in 64 bits, so INT32_MAX + 1 = 2147483648 lands here
  // and answers false.
  if (r < INT32_MIN || r > INT32_MAX) return false;
  *out = static_cast<int32_t>(r);
  return true;
}

namespace {

// The answer replaces *left. Two integers whose answer is an integer give an integer immediate;
// anything else is converted to doubles, right operand first, and a number handle is moved into
// *left.
int32_t Arithmetic(ScriptValueStore* store, uint32_t code, ScriptValueHandle* left,
                   ScriptValueHandle right) {
  int32_t status = kScriptOk;
  int32_t integer = 0;
  if (ScriptHandleType(*left) == kScriptTypeInteger &&
      ScriptHandleType(right) == kScriptTypeInteger &&
      ScriptIntegerArithmetic(code, ScriptHandleInteger(*left), ScriptHandleInteger(right),
                              &integer)) {
    *left = MakeScriptIntegerHandle(integer);  // an immediate: nothing to release
    return kScriptOk;
  }
  double r = 0.0;
  // A failed conversion returns its status with *left as it was.
  if (*store->ToNumber(&status, right, &r) != kScriptOk) return status;
  double l = 0.0;
  if (*store->ToNumber(&status, *left, &l) != kScriptOk) return status;
  l = ScriptNumberArithmetic(code, l, r);
  ScriptValueHandle result = MakeScriptNumberHandle(l);
  store->MoveValue(&result, left);
  return kScriptOk;
}

// The right operand becomes text first, then *left is converted in place to a string slot and the
// tail is appended to that slot's text.
int32_t Concatenate(ScriptValueStore* store, ScriptValueHandle* left, ScriptValueHandle right) {
  int32_t status = kScriptOk;
  SharedWideString tail;
  if (*store->ToString(&status, right, &tail, 0) != kScriptOk) return status;
  void* slot = nullptr;
  if (*store->ConvertInPlace(&status, left, kScriptTypeString, &slot) != kScriptOk) return status;
  SharedWideString& text = static_cast<ScriptStringSlot*>(slot)->text;
  // The sum is taken in 64 bits so it cannot wrap: 4194300 + 10 = 4194310 exceeds 1 << 22 and
  // fails.
  if (static_cast<uint64_t>(text.length) + tail.length > kScriptMaxStringLength ||
      !text.Append(tail)) {
    return kScriptNoMemory;
  }
  return kScriptOk;
}

}  // namespace

int32_t ComputeBinaryValue(ScriptCallFrame* frame, uint32_t code, ScriptValueHandle* left,
                           ScriptValueHandle right) {
  ScriptValueStore* store = frame->store;
  switch (code) {
    case kOperatorRemainder:
    case kOperatorMultiply:
    case kOperatorDivide:
    case kOperatorSubtract:
      return Arithmetic(store, code, left, right);
    case kOperatorAdd:
      // Either side a string means concatenation, so 1 + "2" gives "12".
      if (ScriptHandleType(*left) == kScriptTypeString ||
          ScriptHandleType(right) == kScriptTypeString) {
        return Concatenate(store, left, right);
      }
      return Arithmetic(store, code, left, right);
    // Comparisons and the logical operators.
    default:
      return ComputeComparison(frame, code, left, right);
  }
}
