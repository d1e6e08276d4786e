// The host object base (see script_host_object.h).
#include "script/host/script_host_object.h"

#include "foundation/system/platform_detection.h"
#include "platform/locale/locale_ids.h"
#include "platform/system/system_parameters.h"
#include "script/builtins/builtin_arguments.h"
#include "script/builtins/global_functions.h"
#include "script/builtins/uri_functions.h"
#include "script/host/host_properties.h"
#include "script/values/atoms.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

// The atoms the base answers on itself or a sub-object.
bool InBuiltinRange(int32_t atom) {
  // Atoms in this set are the built-in names. On navigator or device, such an atom that AcceptedOn
  // rejects is unknown. An atom outside the set falls through to the later steps of ResolveMember.
  return (atom >= 45 && atom <= 267) || atom == kAtom_length || atom == kAtom_getenv ||
         (atom >= 295 && atom <= 317);
}

// Members the object itself answers by atom as sub-code: the two database entries, the URI coders,
// and the global functions and values.
bool AcceptedOnSelf(int32_t atom) {
  return atom == kAtom_sql_execute || atom == kAtom_OpenDatabase || IsScriptUriFunction(atom) ||
         IsScriptGlobalFunction(atom) || IsScriptGlobalValue(atom);
}

// A member code of -1 means the object itself. Navigator answers two atoms. Device answers
// language plus the atoms from platform to getenv, so that run of atoms must stay contiguous. Any
// other code answers none.
bool AcceptedOn(int32_t memberCode, int32_t atom) {
  switch (memberCode) {
    case -1:
      return AcceptedOnSelf(atom);
    case ScriptHostObject::kHostNavigator:
      return atom == kAtom_appVersion || atom == kAtom_language;
    case ScriptHostObject::kHostDevice:
      return atom == kAtom_language || (atom >= kAtom_platform && atom <= kAtom_getenv);
    default:
      return false;
  }
}

// The integers of the column-type constants TYPE_STRING to TYPE_UINT.
constexpr int32_t kTypeConstants[] = {0, 6, 5, 2};

}  // namespace

ScriptHostObject::~ScriptHostObject() {
  // A host that was never attached has no store, so there is nothing to detach.
  if (GetStore() != nullptr) GetStore()->DetachObject(this);
}

// The reference is copied in every case, so on false the caller still holds it unchanged. For
// example, code 321 gives dynamic member 2, while -1 (the object itself) and every built-in code
// give false.
bool ScriptHostObject::DynamicRef(const ScriptMemberRef& ref, ScriptMemberRef* inner) {
  *inner = ref;
  if (ref.memberCode < kHostDynamicBase) return false;
  inner->memberCode = ref.memberCode - kHostDynamicBase;
  return true;
}

int32_t* ScriptHostObject::ResolveMember(int32_t* status, const ScriptNameToken& name,
                                         ScriptMemberRef* ref, uint8_t create) {
  *status = kScriptOk;
  const int32_t atom = name.atom;
  // Navigator and device resolve only from the object itself with no sub-code. The member code
  // becomes the atom itself, which the later steps and GetMemberValue compare with kHostNavigator
  // and kHostDevice.
  if (ref->memberCode == -1 && ref->subCode == 0 &&
      (atom == kAtom_navigator || atom == kAtom_device)) {
    ref->owner = this;
    ref->memberCode = atom;
    return status;
  }
  const int32_t code = ref->memberCode;
  // An accepted built-in name keeps the member code and takes the atom as sub-code. On the object
  // itself, a built-in name it does not accept is not an error. It goes on to the dynamic look-up,
  // so a script may hold a member under that name.
  if ((code == -1 || code == kHostNavigator || code == kHostDevice) && InBuiltinRange(atom)) {
    if (AcceptedOn(code, atom)) {
      ref->owner = this;
      ref->subCode = atom;
      return status;
    }
    if (code != -1) {
      *status = kScriptMemberUnknown;
      return status;
    }
  }
  // The code is reset to -1 so that the dynamic look-up, called without the virtual dispatch,
  // works on the object itself; this is also true for the window code. Success shifts the code
  // past the built-ins. Failure puts the caller's code back.
  if ((code == -1 || code == kHostWindow) && ref->subCode == 0) {
    ref->memberCode = -1;
    if (*ScriptDynamicObject::ResolveMember(status, name, ref, create) == kScriptOk) {
      ref->memberCode += kHostDynamicBase;
    } else {
      ref->memberCode = code;
    }
    return status;
  }
  // A sub-object's member outside the built-in names: it exists, but has no
  // value (reading it gives kScriptCannotGet). A name on anything else (a
  // member made by a script that holds no value) is unknown.
  if (code != kHostNavigator && code != kHostDevice) {
    *status = kScriptMemberUnknown;
    return status;
  }
  ref->owner = this;
  return status;
}

int32_t* ScriptHostObject::EnumerateMember(int32_t* status, int32_t index, ScriptMemberRef* ref,
                                           SharedWideString* name) {
  // Only the base's enumeration is used. Its codes are shifted so the references it gives come
  // back through this class's getters and setters as dynamic members.
  if (*ScriptDynamicObject::EnumerateMember(status, index, ref, name) == kScriptOk) {
    ref->memberCode += kHostDynamicBase;
  }
  return status;
}

int32_t* ScriptHostObject::SetMemberValue(int32_t* status, const ScriptMemberRef& ref,
                                          ScriptValueStore* store, ScriptValueHandle value) {
  // The unsigned compare lets -1 through, so only codes 0 to 318 are refused. For example, 43
  // gives kScriptCannotSet, while 320 sets dynamic member 1.
  if (static_cast<uint32_t>(ref.memberCode) < static_cast<uint32_t>(kHostDynamicBase)) {
    *status = kScriptCannotSet;
    return status;
  }
  ScriptMemberRef inner = ref;
  inner.memberCode = ref.memberCode - kHostDynamicBase;  // -1 becomes no member at all
  return ScriptDynamicObject::SetMemberValue(status, inner, store, value);
}

int32_t* ScriptHostObject::GetMemberValue(int32_t* status, const ScriptMemberRef& ref,
                                          ScriptValueStore* store, ScriptValueHandle* result,
                                          int32_t wantedType) {
  *status = kScriptOk;
  ScriptMemberRef inner;
  // Dynamic members come first, so no built-in check below sees a shifted code.
  if (DynamicRef(ref, &inner)) {
    return ScriptDynamicObject::GetMemberValue(status, inner, store, result, wantedType);
  }
  if (ref.memberCode == -1 && IsScriptGlobalValue(ref.subCode)) {
    return GetScriptGlobalValue(status, ref.subCode, store, result);
  }
  // Codes 38 to 41 index the table in order, so 38 reads its first entry and 41 its last. The old
  // result is released before the new integer is written.
  if (ref.memberCode >= kHostTypeString && ref.memberCode <= kHostTypeUint) {
    store->Release(result);
    return store->NewInteger(status, kTypeConstants[ref.memberCode - kHostTypeString], result);
  }
  if (ref.memberCode == kHostNavigator && ref.subCode == kAtom_appVersion) {
    SharedWideString text;
    // A failure to build the version text is reported as kScriptNoMemory.
    if (!GetVersionText(&text)) {
      *status = kScriptNoMemory;
      return status;
    }
    return ResultString(status, store, text, result);
  }
  if (ref.memberCode == kHostNavigator && ref.subCode == kAtom_language) {
    ScriptAppEnvironment* environment = GetAppEnvironment(ref.memberCode, ref.subCode);
    // Without an environment, a fixed language identifier stands in. The header describes it as
    // English.
    const uint32_t language = environment != nullptr ? environment->GetUiLanguage() : 0x0409;
    SharedWideString text;
    if (!GetLanguageName(language, &text)) {
      *status = kScriptNoMemory;
      return status;
    }
    return ResultString(status, store, text, result);
  }
  // Any other reference gives kScriptCannotGet. This includes a sub-object member that
  // ResolveMember let through, and a callable member of the object itself read as a value.
  if (ref.memberCode == kHostDevice) return GetDeviceValue(status, ref.subCode, store, result);
  *status = kScriptCannotGet;
  return status;
}

int32_t* ScriptHostObject::GetDeviceValue(int32_t* status, int32_t atom, ScriptValueStore* store,
                                          ScriptValueHandle* result) {
  // The platform is read once, although only the three keyboard and pointer cases use it.
  const int32_t platform = GetPlatformType();
  switch (atom) {
    case kAtom_language: {
      SharedWideString text;
      // Device language comes from the system default locale, while navigator language comes from
      // the application's user-interface language.
      if (!GetLanguageName(GetSystemDefaultLCID(), &text)) {
        *status = kScriptNoMemory;
        return status;
      }
      return ResultString(status, store, text, result);
    }
    case kAtom_platform: {
      SharedWideString text;
      if (!GetPlatformName(&text)) {
        *status = kScriptNoMemory;
        return status;
      }
      return ResultString(status, store, text, result);
    }
    case kAtom_screenWidth:
    case kAtom_screenHeight: {
      RECT area{};
      // If the work area cannot be read, it is zeroed, so both sizes are 0.
      if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) area = RECT{};
      // For example, a work area with left 0 and right 240 gives a width of 240.
      const int32_t size = atom == kAtom_screenWidth ? area.right - area.left
                                                     : area.bottom - area.top;
      return ResultInteger(status, store, size, result);
    }
    case kAtom_hasPointer:
      return ResultBoolean(status, store, platform != kPlatformSmartphone, result);
    case kAtom_hasNumericKeyboard:
      return ResultBoolean(status, store, platform == kPlatformSmartphone, result);
    case kAtom_hasFullKeyboard:
      // A full keyboard is reported on every platform except the pocket PC and the smartphone.
      return ResultBoolean(status, store,
                           platform != kPlatformPocketPc && platform != kPlatformSmartphone,
                           result);
    default:
      *status = kScriptCannotGet;
      return status;
  }
}

int32_t* ScriptHostObject::Invoke(int32_t* status, const ScriptMemberRef& ref,
                                  uint32_t argumentCount, ScriptOperandStack* stack,
                                  ScriptValueHandle* result) {
  *status = kScriptOk;
  ScriptMemberRef inner;
  if (DynamicRef(ref, &inner)) {
    return ScriptDynamicObject::Invoke(status, inner, argumentCount, stack, result);
  }
  // Members of the object itself are tried in order: global functions, then URI coders, then the
  // database entries.
  if (ref.memberCode == -1) {
    const int32_t atom = ref.subCode;
    if (IsScriptGlobalFunction(atom)) {
      return InvokeScriptGlobalFunction(status, atom, argumentCount, stack, result);
    }
    if (IsScriptUriFunction(atom)) {
      return InvokeScriptUriFunction(status, atom, argumentCount, stack, result);
    }
    if (atom == kAtom_sql_execute || atom == kAtom_OpenDatabase) {
      // Only argument 0, the query or the address, is read; further arguments are ignored.
      if (argumentCount == 0) {
        *status = kScriptBadParameterCount;
        return status;
      }
      ScriptDataServices* services = GetDataServices();
      if (services == nullptr) {
        *status = kScriptNotImplemented;
        return status;
      }
      SharedWideString text;
      if (*ArgumentToString(status, stack, argumentCount, 0, &text) != kScriptOk) return status;
      ScriptValueStore* store = CallStore(stack);
      DocumentSource* owner = GetDataDocument();
      *status = atom == kAtom_sql_execute ? services->ExecuteQuery(owner, text, store, result)
                                          : services->OpenDatabase(owner, text, store, result);
      return status;
    }
  }
  // Getenv is the only device member that can be called.
  if (ref.memberCode == kHostDevice && ref.subCode == kAtom_getenv) {
    if (argumentCount == 0) {
      *status = kScriptBadParameterCount;
      return status;
    }
    SharedWideString name;
    if (*ArgumentToString(status, stack, argumentCount, 0, &name) != kScriptOk) return status;
    ScriptAppEnvironment* environment = GetAppEnvironment(ref.memberCode, ref.subCode);
    SharedWideString value;
    if (environment != nullptr && environment->GetEnvironmentValue(name, &value)) {
      return ResultString(status, CallStore(stack), value, result);
    }
    return status;  // nothing found: the result stays undefined
  }
  *status = kScriptMemberUnknown;
  return status;
}
