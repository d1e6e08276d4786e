// Comparisons and logic. Two values compare as texts when one is a string
// and the other a string, an object or undefined; otherwise as numbers, by
// IEEE rules (NaN is unequal to everything). Objects that have a value of
// their own (a String or a Date object) compare by that value. === and !==
// first compare the types, taking integers and numbers as one type. && and
// || convert both operands: the language evaluates both sides.
//
// Objects are also what scripts test against null (`node.next == null`, `o
// === null`), so three cases are settled before any value is asked for: an
// object is equal to itself (as is null to null), an object is never equal
// to null, and an object with no value of its own (a plain object, a
// function, Math) is unordered against everything else: unequal to it, and
// neither less nor greater. Asking such an object for its value fails, and
// failing would stop the script on an ordinary test.
#include "script/bytecode/instruction_set.h"
#include "script/interpreter/interpreter.h"
#include "script/objects/script_object.h"
#include "script/operators/operators_internal.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

// The type as === sees it: integers are numbers.
int32_t StrictType(ScriptValueHandle value) {
  int32_t type = ScriptHandleType(value);
  return type == kScriptTypeInteger ? kScriptTypeNumber : type;
}

// Whether a conversion of `value` that failed with `status` failed because
// the object it stands for has no value of its own: such objects refuse the
// reading of themselves with "could not get value" or, a plain object,
// "member code is not valid".
bool Valueless(ScriptValueStore* store, ScriptValueHandle value, int32_t status) {
  return (status == kScriptCannotGet || status == kScriptBadMemberCode) &&
         store->HasNoOwnValue(value);
}

// The comparison of two object values settled without their values, as c
// for Outcome: 0 for an object and itself (or null and null), 2 for an
// object and null under == != === !== (ordering compares null as 0);
// -3 when it is not settled so.
int CompareObjectsByIdentity(const ScriptValueStore* store, uint32_t code,
                             ScriptValueHandle left, ScriptValueHandle right) {
  const ScriptObjectSlot* a = store->GetObjectSlot(left);
  const ScriptObjectSlot* b = store->GetObjectSlot(right);
  if (a == nullptr || b == nullptr) return -3;
  bool selfA = a->ref.owner == nullptr || a->ref.IsSelf();
  bool selfB = b->ref.owner == nullptr || b->ref.IsSelf();
  if (!selfA || !selfB) return -3;
  if (a->ref.owner == b->ref.owner) return 0;
  bool equality = code == kOperatorEqual || code == kOperatorNotEqual ||
                  code == kOperatorStrictEqual || code == kOperatorStrictNotEqual;
  if (equality && (a->ref.owner == nullptr || b->ref.owner == nullptr)) return 2;
  return -3;
}

bool ComparesAsText(int32_t l, int32_t r) {
  if (l == kScriptTypeString) {
    return r == kScriptTypeObject || r == kScriptTypeString || r == kScriptTypeUndefined;
  }
  return (l == kScriptTypeObject || l == kScriptTypeUndefined) && r == kScriptTypeString;
}

// The answer of the comparison for c < 0, c == 0 or c > 0 (c: -1, 0, 1), or
// for unordered operands (c: 2, NaN involved).
bool Outcome(uint32_t code, int c) {
  bool unordered = c == 2;
  switch (code) {
    case kOperatorNotEqual:
    case kOperatorStrictNotEqual: return unordered || c != 0;
    case kOperatorStrictEqual:
    case kOperatorEqual: return !unordered && c == 0;
    case kOperatorGreaterOrEqual: return !unordered && c >= 0;
    case kOperatorLessOrEqual: return !unordered && c <= 0;
    case kOperatorGreater: return !unordered && c > 0;
    default: return !unordered && c < 0;  // kOperatorLess
  }
}

int32_t Compare(ScriptValueStore* store, uint32_t code, ScriptValueHandle left,
                ScriptValueHandle right, bool* answer) {
  int32_t status = kScriptOk;
  int32_t l = ScriptHandleType(left);
  int32_t r = ScriptHandleType(right);
  bool strict = code == kOperatorStrictEqual || code == kOperatorStrictNotEqual;
  if (strict && StrictType(left) != StrictType(right)) {
    *answer = code == kOperatorStrictNotEqual;
    return kScriptOk;
  }
  if (l == kScriptTypeUndefined && r == kScriptTypeUndefined) {
    *answer = code == kOperatorStrictEqual || code == kOperatorEqual;
    return kScriptOk;
  }
  if (l == kScriptTypeObject && r == kScriptTypeObject) {
    int c = CompareObjectsByIdentity(store, code, left, right);
    if (c != -3) {
      *answer = Outcome(code, c);
      return kScriptOk;
    }
  }
  if (ComparesAsText(l, r)) {
    SharedWideString a;
    SharedWideString b;
    if (*store->ToString(&status, left, &a, 0) != kScriptOk) {
      if (!Valueless(store, left, status)) return status;
      *answer = Outcome(code, 2);
      return kScriptOk;
    }
    if (*store->ToString(&status, right, &b, 0) != kScriptOk) {
      if (!Valueless(store, right, status)) return status;
      *answer = Outcome(code, 2);
      return kScriptOk;
    }
    int c = a.CompareTo(b);
    *answer = Outcome(code, c < 0 ? -1 : (c > 0 ? 1 : 0));
    return kScriptOk;
  }
  double a = 0.0;
  double b = 0.0;
  if (*store->ToNumber(&status, left, &a) != kScriptOk) {
    if (!Valueless(store, left, status)) return status;
    *answer = Outcome(code, 2);
    return kScriptOk;
  }
  if (*store->ToNumber(&status, right, &b) != kScriptOk) {
    if (!Valueless(store, right, status)) return status;
    *answer = Outcome(code, 2);
    return kScriptOk;
  }
  int c = a < b ? -1 : (a > b ? 1 : (a == b ? 0 : 2));
  *answer = Outcome(code, c);
  return kScriptOk;
}

int32_t Logic(ScriptValueStore* store, uint32_t code, ScriptValueHandle left,
              ScriptValueHandle right, bool* answer) {
  int32_t status = kScriptOk;
  uint8_t a = 0;
  uint8_t b = 0;
  if (*store->ToBoolean(&status, left, &a) != kScriptOk ||
      *store->ToBoolean(&status, right, &b) != kScriptOk) {
    return status;
  }
  *answer = code == kOperatorLogicalAnd ? (a != 0 && b != 0) : (a != 0 || b != 0);
  return kScriptOk;
}

}  // namespace

int32_t ComputeComparison(ScriptCallFrame* frame, uint32_t code, ScriptValueHandle* left,
                          ScriptValueHandle right) {
  ScriptValueStore* store = frame->store;
  bool answer = false;
  int32_t status = code == kOperatorLogicalAnd || code == kOperatorLogicalOr
                       ? Logic(store, code, *left, right, &answer)
                       : Compare(store, code, *left, right, &answer);
  if (status != kScriptOk) return status;
  ScriptValueHandle value = kScriptEmptyHandle;
  if (*store->NewBoolean(&status, answer ? 1 : 0, &value) != kScriptOk) return status;
  store->MoveValue(&value, left);
  return kScriptOk;
}
