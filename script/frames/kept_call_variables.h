// KeptCallVariables: whether a call stack place keeps the chain of an
// earlier call of a function, answering that call's variables (see
// KeepsScriptCallChain in scope_declarations.h). Inline in a header of its
// own: a call of a script function asks it on its way in unless its place
// is known as one its last call there kept (ScriptActivation::keptSerial),
// and only the call path and the declarations include it.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "script/frames/scope_chain.h"
#include "script/objects/dynamic_object.h"
#include "script/values/value_store.h"

// The variables (the innermost scope of callChain) when callChain is the
// very scopes of `chain` and then variables of the layout `stamp` that
// nothing else holds; null when not.
inline ScriptDynamicObject* KeptCallVariables(const ScriptScopeChain& callChain,
                                              const ScriptScopeChain& chain, uint64_t stamp) {
  uint32_t depth = chain.Depth();
  if (callChain.Depth() != depth + 1 || callChain.VariableScope() != static_cast<int32_t>(depth)) {
    return nullptr;
  }
  for (uint32_t i = 0; i < depth; ++i) {
    if (callChain.At(i) != chain.At(i)) return nullptr;
  }
  ScriptValueStore* store = callChain.GetStore();
  ScriptObjectSlot* slot = store != nullptr ? store->GetObjectSlot(callChain.At(depth)) : nullptr;
  if (slot == nullptr || slot->refcount != 1 || !slot->ref.IsSelf() ||
      slot->ref.owner == nullptr || &typeid(*slot->ref.owner) != &typeid(ScriptDynamicObject)) {
    return nullptr;
  }
  auto* variables = static_cast<ScriptDynamicObject*>(slot->ref.owner);
  return variables->NameStamp() == stamp ? variables : nullptr;
}
