// The value store's conversions between value types: to boolean, number,
// text and integer, copy on write for operators, and the reading of member
// references.
//
// An object value converts by asking its owner for the value (the owner's
// GetMemberValue with the wanted type). The answer may again be an object
// value with an owner, even the same reference (a variable that holds a
// reference to itself), so the reading is a loop bounded by
// kScriptReferenceDepthLimit instead of a recursion.
#include <cmath>

#include "script/values/number_text.h"
#include "script/values/name_table.h"
#include "script/objects/script_object.h"
#include "script/values/script_status.h"
#include "script/values/script_value_escape.h"
#include "script/values/value_store.h"

// Follows a chain of references: each step asks the current owner for the member's value in the
// wanted type. An answer that is no object, or a null object, ends the walk and passes to *result,
// which the caller must release. An answer that is itself a reference becomes the next step. For
// example, a variable holding a reference to itself answers with the same reference each time, so
// the read fails with kScriptConversionFailed once the limit is reached.
int32_t* ScriptValueStore::FetchObjectValue(int32_t* status, const ScriptMemberRef& ref,
                                            int32_t wantedType, ScriptValueHandle* result,
                                            bool* noOwnValue) {
  *result = kScriptEmptyHandle;
  // noOwnValue is optional and is set to true only on the failure path below.
  if (noOwnValue != nullptr) *noOwnValue = false;
  ScriptMemberRef current = ref;
  // Holds the value whose reference is being read, so that its owner stays
  // alive until the next answer is in.
  ScriptValueHandle keep = kScriptEmptyHandle;
  for (int32_t depth = 0;; ++depth) {
    // The limit is checked before each reading, so at most kScriptReferenceDepthLimit readings are
    // made: depth runs from 0 to the limit minus one.
    if (depth == kScriptReferenceDepthLimit) {
      Release(&keep);
      *status = kScriptConversionFailed;
      return status;
    }
    ScriptValueHandle answer = kScriptEmptyHandle;
    // The answer may hold a value even when the reading fails, so it is released on this path too.
    // The failure code is kept in a local and written back last.
    if (*current.owner->GetMemberValue(status, current, this, &answer, wantedType) != kScriptOk) {
      int32_t failure = *status;
      Release(&answer);
      Release(&keep);
      // Only a failed reading of the object itself counts. A failure further down the chain, or
      // any other failure code, leaves *noOwnValue false.
      if (noOwnValue != nullptr && current.IsSelf()) {
        // Objects without a value answer a reading of themselves so: most
        // "could not get value", a plain object "member code is not
        // valid" (it is no member of itself).
        *noOwnValue = failure == kScriptCannotGet || failure == kScriptBadMemberCode;
      }
      *status = failure;
      return status;
    }
    ScriptObjectSlot* slot = GetObjectSlot(answer);
    // A non-object answer (no object slot) or a null object is a final value, and the caller takes
    // ownership of it.
    if (slot == nullptr || slot->ref.owner == nullptr) {
      Release(&keep);
      *result = answer;
      *status = kScriptOk;
      return status;
    }
    // The reference is copied out of answer's slot. Then answer replaces the previous keep, which
    // is no longer needed once its owner has answered.
    current = slot->ref;
    Release(&keep);
    keep = answer;
  }
}

// Holds the object case shared by the number, integer and string conversions. A null object runs
// convertNull and leaves status as the caller set it. Otherwise the final fetched value goes to
// convert, which writes its own outcome into status, and that outcome is kept while the fetched
// value is released.
template <typename ConvertNull, typename Convert>
int32_t* ScriptValueStore::ConvertObjectValue(int32_t* status, const ScriptObjectSlot* objectSlot,
                                              int32_t wantedType, ConvertNull convertNull,
                                              Convert convert) {
  const ScriptMemberRef& ref = objectSlot->ref;
  if (ref.owner == nullptr) {
    convertNull();
    return status;
  }
  ScriptValueHandle value = kScriptEmptyHandle;
  if (*FetchObjectValue(status, ref, wantedType, &value) != kScriptOk) return status;
  convert(status, value);
  int32_t result = *status;
  Release(&value);
  *status = result;
  return status;
}

// Truthiness follows the value's type: zero, NaN, empty text, null and undefined are false. A
// string or object handle without its slot ends in kScriptBadHeapState.
int32_t* ScriptValueStore::ConvertToBoolean(int32_t* status, ScriptValueHandle from,
                                            uint8_t* out) {
  *status = kScriptOk;
  switch (ScriptHandleType(from)) {
    case kScriptTypeBoolean:
      *out = ScriptHandleBoolean(from);
      return status;
    case kScriptTypeNumber: {
      double v = ScriptHandleNumber(from);
      *out = (v != 0.0 && !std::isnan(v)) ? 1 : 0;
      return status;
    }
    case kScriptTypeInteger:
      *out = ScriptHandleInteger(from) != 0 ? 1 : 0;
      return status;
    case kScriptTypeString: {
      const ScriptStringSlot* slot = GetStringSlot(from);
      if (slot == nullptr) break;
      *out = slot->text.length != 0 ? 1 : 0;
      return status;
    }
    case kScriptTypeObject: {
      const ScriptObjectSlot* slot = GetObjectSlot(from);
      if (slot == nullptr) break;
      if (slot->ref.owner == nullptr) {  // null
        *out = 0;
        return status;
      }
      // An object with no value of its own (a plain object, a function,
      // Math) is there, so true: `if (node)` and `while (n)` are how scripts
      // ask whether a variable or a member holds an object. The one reading
      // of the object tells which it is.
      ScriptValueHandle value = kScriptEmptyHandle;
      bool noOwnValue = false;
      // The object is read as a boolean. A failure that marks an object without a value of its own
      // turns into true with kScriptOk. Any other failure is passed on and leaves *out untouched.
      if (*FetchObjectValue(status, slot->ref, kScriptTypeBoolean, &value, &noOwnValue) != kScriptOk) {
        if (noOwnValue) {
          *out = 1;
          *status = kScriptOk;
        }
        return status;
      }
      // FetchObjectValue never returns a non-null reference, so this recursion goes only one level
      // deep.
      ConvertToBoolean(status, value, out);
      const int32_t result = *status;
      Release(&value);
      *status = result;
      return status;
    }
    case kScriptTypeUndefined:
    case kScriptTypeEmpty:
      // Undefined reads as false, so that "if (u)" and "!u" work on a
      // variable that was never assigned.
      *out = 0;
      return status;
    default:
      break;
  }
  *status = kScriptBadHeapState;
  return status;
}

// Strings go through ParseScriptNumber, which reports no failure. An object is read for a number
// and converted again, and null gives 0. Undefined, empty and any other type give NaN with
// kScriptOk.
int32_t* ScriptValueStore::ConvertToNumber(int32_t* status, ScriptValueHandle from, double* out) {
  *status = kScriptOk;
  switch (ScriptHandleType(from)) {
    case kScriptTypeBoolean:
      *out = ScriptHandleBoolean(from) != 0 ? 1.0 : 0.0;
      return status;
    case kScriptTypeNumber:
      *out = ScriptHandleNumber(from);
      return status;
    case kScriptTypeInteger:
      *out = ScriptHandleInteger(from);
      return status;
    case kScriptTypeString: {
      const ScriptStringSlot* slot = GetStringSlot(from);
      if (slot == nullptr) break;
      *out = ParseScriptNumber(slot->text);
      return status;
    }
    case kScriptTypeObject: {
      const ScriptObjectSlot* slot = GetObjectSlot(from);
      if (slot == nullptr) break;
      return ConvertObjectValue(status, slot, kScriptTypeNumber, [&] { *out = 0.0; },
                                [&](int32_t* fetched, ScriptValueHandle value) {
                                  ConvertToNumber(fetched, value, out);
                                });
    }
    default:
      *out = std::nan("");
      return status;
  }
  *status = kScriptBadHeapState;
  return status;
}

// Numbers go through ScriptNumberToInt32. Strings are parsed in base 10, and a text that ParseInt
// rejects fails with kScriptConversionFailed, unlike ConvertToNumber, which never fails on text.
// Null and other types give 0.
int32_t* ScriptValueStore::ConvertToInteger(int32_t* status, ScriptValueHandle from,
                                            int32_t* out) {
  *status = kScriptOk;
  switch (ScriptHandleType(from)) {
    case kScriptTypeBoolean:
      *out = ScriptHandleBoolean(from) != 0 ? 1 : 0;
      return status;
    case kScriptTypeNumber:
      *out = ScriptNumberToInt32(ScriptHandleNumber(from));
      return status;
    case kScriptTypeInteger:
      *out = ScriptHandleInteger(from);
      return status;
    case kScriptTypeString: {
      const ScriptStringSlot* slot = GetStringSlot(from);
      if (slot == nullptr) break;
      int32_t value = 0;
      if (!slot->text.ParseInt(10, &value)) {
        *status = kScriptConversionFailed;  // not lack of memory: a text that is no integer
        return status;
      }
      *out = value;
      return status;
    }
    case kScriptTypeObject: {
      const ScriptObjectSlot* slot = GetObjectSlot(from);
      if (slot == nullptr) break;
      return ConvertObjectValue(status, slot, kScriptTypeInteger, [&] { *out = 0; },
                                [&](int32_t* fetched, ScriptValueHandle value) {
                                  ConvertToInteger(fetched, value, out);
                                });
    }
    default:
      *out = 0;
      return status;
  }
  *status = kScriptBadHeapState;
  return status;
}

namespace {

// *out becomes text between apostrophes, escaped.
int32_t* QuoteText(int32_t* status, const SharedWideString& text, SharedWideString* out) {
  SharedWideString escaped;
  if (*EscapeScriptString(status, text, &escaped) != kScriptOk) return status;
  SharedWideString quoted;
  // Room for the escaped text plus two apostrophes is reserved first. If any step fails, the
  // result is kScriptNoMemory and *out keeps its old text.
  if (!quoted.Reserve(escaped.length + 2) || !quoted.AppendChars(u"'", 1) ||
      !quoted.Append(escaped) || !quoted.AppendChars(u"'", 1)) {
    *status = kScriptNoMemory;
    return status;
  }
  out->Assign(quoted);
  *status = kScriptOk;
  return status;
}

}  // namespace

// quote affects only strings. With it, the text is escaped and put between apostrophes, and
// because quote is passed down, an object's final string value gets the same treatment. Numbers go
// through FormatScriptNumber, null becomes the null literal, and undefined and other types become
// the undefined literal.
int32_t* ScriptValueStore::ConvertToString(int32_t* status, ScriptValueHandle from,
                                           SharedWideString* out, uint8_t quote) {
  *status = kScriptOk;
  switch (ScriptHandleType(from)) {
    case kScriptTypeBoolean:
      GetLiteralText(ScriptHandleBoolean(from) != 0 ? kLiteralTrue : kLiteralFalse, out);
      return status;
    case kScriptTypeNumber:
      return FormatScriptNumber(status, ScriptHandleNumber(from), out);
    case kScriptTypeInteger: {
      // The integer is formatted into a local string and assigned only on success, so *out keeps
      // its old text when memory runs out.
      SharedWideString text;
      if (!text.AppendInt(ScriptHandleInteger(from))) {
        *status = kScriptNoMemory;
        return status;
      }
      out->Assign(text);
      return status;
    }
    case kScriptTypeString: {
      const ScriptStringSlot* slot = GetStringSlot(from);
      if (slot == nullptr) break;
      if (quote != 0) return QuoteText(status, slot->text, out);
      out->Assign(slot->text);
      return status;
    }
    case kScriptTypeObject: {
      const ScriptObjectSlot* slot = GetObjectSlot(from);
      if (slot == nullptr) break;
      return ConvertObjectValue(status, slot, kScriptTypeString,
                                [&] { GetLiteralText(kLiteralNull, out); },
                                [&](int32_t* fetched, ScriptValueHandle value) {
                                  ConvertToString(fetched, value, out, quote);
                                });
    }
    default:
      GetLiteralText(kLiteralUndefined, out);
      return status;
  }
  *status = kScriptBadHeapState;
  return status;
}

// True only for a non-null object whose reading of itself fails with one of the codes that mark an
// object without a value. The reading's status and value are discarded.
bool ScriptValueStore::HasNoOwnValue(ScriptValueHandle handle) {
  const ScriptObjectSlot* slot = GetObjectSlot(handle);
  if (slot == nullptr || slot->ref.owner == nullptr) return false;
  int32_t status = kScriptOk;
  ScriptValueHandle value = kScriptEmptyHandle;
  bool noOwnValue = false;
  FetchObjectValue(&status, slot->ref, kScriptTypeAny, &value, &noOwnValue);
  Release(&value);
  return noOwnValue;
}

// Makes a new value of the wanted type from source. Booleans, numbers and integers live in the
// handle itself, so *slot stays null for them. Strings and objects get a freshly allocated slot,
// returned through *slot. An object can be made only from an object; any other source or type ends
// in kScriptBadHeapState.
int32_t* ScriptValueStore::NewConvertedValue(int32_t* status, ScriptValueHandle source,
                                             int32_t type, ScriptValueHandle* handle,
                                             void** slot) {
  *handle = kScriptEmptyHandle;
  if (slot != nullptr) *slot = nullptr;
  switch (type) {
    case kScriptTypeBoolean: {
      uint8_t value = 0;
      if (*ConvertToBoolean(status, source, &value) == kScriptOk) {
        *handle = MakeScriptBooleanHandle(value != 0);
      }
      return status;
    }
    case kScriptTypeNumber: {
      double value = 0.0;
      if (*ConvertToNumber(status, source, &value) == kScriptOk) {
        *handle = MakeScriptNumberHandle(value);
      }
      return status;
    }
    case kScriptTypeInteger: {
      int32_t value = 0;
      if (*ConvertToInteger(status, source, &value) == kScriptOk) {
        *handle = MakeScriptIntegerHandle(value);
      }
      return status;
    }
    case kScriptTypeString: {
      SharedWideString text;
      // The text is converted unquoted and built before the slot is allocated, so a failed
      // conversion leaves no slot to free.
      if (*ConvertToString(status, source, &text, 0) != kScriptOk) return status;
      ScriptValueHandle fresh = kScriptEmptyHandle;
      void* freshSlot = nullptr;
      if (*AllocateSlot(status, kScriptTypeString, &fresh, &freshSlot) != kScriptOk) {
        return status;
      }
      static_cast<ScriptStringSlot*>(freshSlot)->text.Assign(text);
      *handle = fresh;
      if (slot != nullptr) *slot = freshSlot;
      return status;
    }
    case kScriptTypeObject: {
      // An object value is copied as a new slot holding the same reference;
      // no other type converts to an object.
      const ScriptObjectSlot* from = GetObjectSlot(source);
      if (from == nullptr) break;
      ScriptMemberRef ref = from->ref;
      ScriptValueHandle fresh = kScriptEmptyHandle;
      void* freshSlot = nullptr;
      if (*AllocateSlot(status, kScriptTypeObject, &fresh, &freshSlot) != kScriptOk) {
        return status;
      }
      // If attaching fails, the fresh slot is released so no half-made object slot remains, and
      // the failure code survives the release.
      if (*AttachToSlot(status, static_cast<ScriptObjectSlot*>(freshSlot), ref) != kScriptOk) {
        int32_t failure = *status;
        Release(&fresh);
        *status = failure;
        return status;
      }
      *handle = fresh;
      if (slot != nullptr) *slot = freshSlot;
      return status;
    }
    default:
      break;
  }
  *status = kScriptBadHeapState;
  return status;
}

// Copy on write for operators. A handle already of the wanted type is kept when it is a boolean,
// number or integer, or a string held only here (refcount 1); the caller may then change that
// string through *slot. Anything else, including a shared string or any object, is replaced by a
// new converted value. For example, a string with refcount 2 is copied into a new slot, and the
// other holder keeps the old text.
int32_t* ScriptValueStore::ConvertInPlace(int32_t* status, ScriptValueHandle* handle, int32_t type,
                                          void** slot) {
  if (slot != nullptr) *slot = nullptr;
  if (ScriptHandleType(*handle) == type) {
    if (type != kScriptTypeString) {
      if (type == kScriptTypeBoolean || type == kScriptTypeNumber || type == kScriptTypeInteger) {
        *status = kScriptOk;
        return status;
      }
    } else if (ScriptStringSlot* own = GetStringSlot(*handle); own != nullptr && own->refcount == 1) {
      if (slot != nullptr) *slot = own;
      *status = kScriptOk;
      return status;
    }
  }
  ScriptValueHandle converted = kScriptEmptyHandle;
  void* convertedSlot = nullptr;
  if (*NewConvertedValue(status, *handle, type, &converted, &convertedSlot) != kScriptOk) {
    return status;
  }
  // *handle is replaced only after the conversion succeeded, so on failure it is left as it was.
  MoveValue(&converted, handle);
  if (slot != nullptr) *slot = convertedSlot;
  return status;
}

// Reads one step of a reference, unlike FetchObjectValue's loop. Non-objects and self references
// are copied as they are, and a null object fails with kScriptCannotGet. Otherwise the owner's
// answer of any type is returned, which may itself be a reference.
int32_t* ScriptValueStore::GetReferencedObjectValue(int32_t* status, ScriptValueHandle handle,
                                                    ScriptValueHandle* out) {
  *status = kScriptOk;
  ScriptValueHandle value = kScriptEmptyHandle;
  ScriptObjectSlot* slot = GetObjectSlot(handle);
  if (slot == nullptr || slot->ref.IsSelf()) {
    CopyValue(handle, &value);
  } else {
    ScriptMemberRef ref = slot->ref;
    if (ref.owner == nullptr) {
      *status = kScriptCannotGet;
      return status;
    }
    if (*ref.owner->GetMemberValue(status, ref, this, &value, kScriptTypeAny) != kScriptOk) {
      int32_t failure = *status;
      Release(&value);
      *status = failure;
      return status;
    }
  }
  // Replaced last: out may be the very variable that holds handle.
  MoveValue(&value, out);
  return status;
}

// ---- Reading values

int32_t* ScriptValueStore::ToBoolean(int32_t* status, ScriptValueHandle handle, uint8_t* out) {
  return ConvertToBoolean(status, handle, out);
}

int32_t* ScriptValueStore::ToNumber(int32_t* status, ScriptValueHandle handle, double* out) {
  return ConvertToNumber(status, handle, out);
}

int32_t* ScriptValueStore::ToString(int32_t* status, ScriptValueHandle handle,
                                    SharedWideString* out, uint8_t quote) {
  SharedWideString text;
  // The text is converted into a local string, so *out is assigned only on success.
  if (*ConvertToString(status, handle, &text, quote) == kScriptOk) out->Assign(text);
  return status;
}

int32_t* ScriptValueStore::ToInteger(int32_t* status, ScriptValueHandle handle, int32_t* out) {
  return ConvertToInteger(status, handle, out);
}
