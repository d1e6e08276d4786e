// ResolveName: a name on the stack becomes a reference to the variable it
// names, found through the current activation's scope chain (see
// interpreter_steps.h).
#include <typeinfo>

#include "script/builtins/builtin_global_object.h"
#include "script/values/atoms.h"
#include "script/interpreter/interpreter.h"
#include "script/interpreter/interpreter_steps.h"
#include "script/objects/dynamic_object.h"
#include "script/frames/scope_chain.h"
#include "script/objects/script_object.h"
#include "script/operators/operators.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

void ResolveScriptName(ScriptInterpreter*, ScriptCallFrame* frame) {
  ScriptValueStore* store = frame->store;
  frame->current->variablesUnseen = 0;  // the look-up may reach the call's variables
  if (frame->operands.Depth() == 0) {
    frame->Fail(kScriptStackUnderflow);
    return;
  }
  ScriptValueHandle name = kScriptEmptyHandle;
  frame->operands.Pop(&name, 1);

  ScriptNameToken token;
  if (ScriptStringSlot* text = store->GetStringSlot(name)) {
    token.SetText(text->text);
  } else if (ScriptHandleType(name) == kScriptTypeName) {
    token.SetAtom(static_cast<int32_t>(ScriptHandleIndex(name)));
  } else {
    store->Release(&name);
    frame->Fail(kScriptCannotResolve);
    return;
  }
  store->Release(&name);
  ResolveScriptToken(frame, token, nullptr, 0);
}

namespace {

// `null` is a word of the language, not a variable: it is the null object
// whatever the scopes hold, and no scope is asked for it (nor made to
// create it, which left a member without a value that no read could get).
bool NamesNull(const ScriptNameToken& token) {
  return token.text.length == 4 && !token.IsIndex() && token.text.Compare(u"null", 4, false) == 0;
}

}  // namespace

void ResolveScriptToken(ScriptCallFrame* frame, const ScriptNameToken& token,
                        ScriptSiteCacheEntry* entry, uint32_t site, bool readNow) {
  frame->current->variablesUnseen = 0;  // the look-up may reach the call's variables
  ScriptValueStore* store = frame->store;
  ScriptValueHandle reference = kScriptEmptyHandle;
  int32_t status = kScriptOk;
  if (NamesNull(token)) {
    if (*store->NewObject(&status, nullptr, &reference) != kScriptOk) {
      frame->Fail(status);
      return;
    }
  } else if (token.atom == kAtom_this) {
    ScriptValueHandle self = frame->current->thisValue;
    if (self == kScriptEmptyHandle) self = kScriptUndefinedHandle;
    store->CopyValue(self, &reference);
  } else {
    ScriptScopeChain& scopes = frame->current->scopes;
    ScriptMemberRef ref;
    if (*scopes.FindCached(&status, token, &ref, entry, site) != kScriptOk) {
      if (status == kScriptObjectUnknown || status == kScriptMemberUnknown) {
        frame->Fail(status, token.text);
      } else {
        frame->Fail(status);
      }
      return;
    }
    PushScopeReference(frame, ref, readNow);
    return;
  }
  frame->Fail(*frame->operands.Push(&status, &reference));
}

namespace {

// The frame's kept reference for a member of the global object that equals
// ref, copied into *reference; false when none is kept (*keep then is the
// place for the one about to be made, or null for a member of any other
// object).
bool CopyHeldReference(ScriptCallFrame* frame, const ScriptMemberRef& ref,
                       ScriptValueHandle* reference, ScriptValueHandle** keep) {
  *keep = nullptr;
  if (ref.owner == nullptr || ref.memberCode < 0 ||
      &typeid(*ref.owner) != &typeid(ScriptGlobalObject)) {
    return false;
  }
  ScriptValueHandle* held =
      &frame->heldReferences[static_cast<uint32_t>(ref.memberCode) %
                             ScriptCallFrame::kHeldReferences];
  *keep = held;
  ScriptObjectSlot* slot = frame->store->GetObjectSlot(*held);
  if (slot == nullptr || slot->refcount <= 0) return false;
  const ScriptMemberRef& kept = slot->ref;
  if (kept.owner != ref.owner || kept.memberCode != ref.memberCode ||
      kept.subCode != ref.subCode || kept.resolved != ref.resolved) {
    return false;
  }
  frame->store->CopyObjectValue(*held, slot, reference);
  return true;
}

}  // namespace

void PushScopeReference(ScriptCallFrame* frame, const ScriptMemberRef& ref, bool readNow) {
  // The reference may reach the call's variables.
  frame->current->variablesUnseen = 0;
  ScriptValueStore* store = frame->store;
  ScriptValueHandle reference = kScriptEmptyHandle;
  int32_t status = kScriptOk;
  if (!(readNow && ReadMemberAtOnce(store, ref, &reference))) {
    ScriptValueHandle* keep = nullptr;
    if (!CopyHeldReference(frame, ref, &reference, &keep)) {
      if (*store->NewReference(&status, ref, &reference) != kScriptOk) {
        frame->Fail(status);
        return;
      }
      if (keep != nullptr) {
        ScriptValueHandle copy = kScriptEmptyHandle;
        store->CopyValue(reference, &copy);
        store->MoveValue(&copy, keep);
      }
    }
  }
  frame->Fail(*frame->operands.Push(&status, &reference));
}

int32_t* MakeHeldMemberReference(ScriptValueStore* store, int32_t* status,
                                 const ScriptMemberRef& ref, ScriptValueHandle* result,
                                 ScriptValueHandle* kept) {
  if (ref.owner == nullptr || &typeid(*ref.owner) != &typeid(ScriptDynamicObject) ||
      ref.IsSelf()) {
    return store->NewReference(status, ref, result);
  }
  // The owner's address and the member index mixed by a multiplicative
  // hash: objects made one after another lie at even distances, which a
  // few low bits of the address would map onto the same few places.
  uint64_t key = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(ref.owner)) >> 3) * 64 +
                 static_cast<uint64_t>(static_cast<uint32_t>(ref.memberCode + 1));
  uint32_t at = static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 58);
  static_assert(ScriptCallFrame::kHeldMemberReferences == 64, "the hash gives 6 bits");
  ScriptValueHandle* held = &kept[at];
  ScriptObjectSlot* slot = store->GetObjectSlot(*held);
  if (slot != nullptr && slot->refcount > 0 && slot->ref.owner == ref.owner &&
      slot->ref.memberCode == ref.memberCode && slot->ref.subCode == ref.subCode &&
      slot->ref.resolved == ref.resolved) {
    store->CopyObjectValue(*held, slot, result);
    *status = kScriptOk;
    return status;
  }
  if (*store->NewReference(status, ref, result) != kScriptOk) return status;
  ScriptValueHandle copy = kScriptEmptyHandle;
  store->CopyValue(*result, &copy);
  store->MoveValue(&copy, held);
  return status;
}
