// The stack of the activations of calls (see call_stack.h).
#include "script/frames/call_stack.h"

#include <typeinfo>

#include "script/objects/dynamic_object.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

// The layout stamp of a kept chain's variables (its innermost scope, the
// variable scope, a plain object); 0 for any other chain.
uint64_t VariablesStamp(const ScriptScopeChain& chain) {
  uint32_t depth = chain.Depth();
  ScriptValueStore* store = chain.GetStore();
  if (depth == 0 || store == nullptr || chain.VariableScope() != static_cast<int32_t>(depth - 1)) {
    return 0;
  }
  ScriptObjectSlot* slot = store->GetObjectSlot(chain.At(depth - 1));
  if (slot == nullptr || !slot->ref.IsSelf() || slot->ref.owner == nullptr ||
      &typeid(*slot->ref.owner) != &typeid(ScriptDynamicObject)) {
    return 0;
  }
  return static_cast<ScriptDynamicObject*>(slot->ref.owner)->NameStamp();
}

}  // namespace

ScriptActivation* ScriptCallStack::EnterGrowing(int32_t* status, ScriptValueStore* store) {
  if (depth_ >= kScriptMaxCallDepth) {
    *status = kScriptNoResources;
    return nullptr;
  }
  if (depth_ >= activations_.capacity && !activations_.Reserve(depth_ + 1)) {
    *status = kScriptNoMemory;
    return nullptr;
  }
  // The block's places stay constructed: a place left is a cleared
  // activation, reused by the next call.
  ScriptActivation* place = activations_.AtGrow(depth_);
  if (place->GetStore() != store) place->SetStore(store);
  ++depth_;
  *status = kScriptOk;
  return place;
}

void ScriptCallStack::Leave() {
  if (depth_ == 0) return;
  // Counted off first: what the clearing releases sees the stack as it is
  // after the call.
  ScriptActivation* top = activations_.At(--depth_);
  top->Clear();
}

bool ScriptCallStack::SwapSpareChain(ScriptActivation* place, uint64_t wanted) {
  ScriptScopeChain& chain = place->scopes;
  // The place's chain goes with what the place knows of it; a chain known
  // as a kept call's has that call's variables innermost.
  uint64_t serial = place->keptSerial;
  ScriptDynamicObject* kept = place->keptVariables;
  uint64_t held = serial != 0 && kept != nullptr ? kept->NameStamp() : VariablesStamp(chain);
  if (held == wanted) return held != 0;  // the place keeps the wanted chain already
  place->keptSerial = 0;
  place->keptVariables = nullptr;
  for (uint32_t i = 0; i < kSpareChains; ++i) {
    if (spareStamps_[i] != wanted) continue;
    chain.SwapWith(spares_[i]);
    place->keptSerial = spareSerials_[i];
    place->keptVariables = spareVariables_[i];
    place->keptNamed = 0;
    spareStamps_[i] = held;
    spareSerials_[i] = held != 0 ? serial : 0;
    spareVariables_[i] = held != 0 ? kept : nullptr;
    if (held == 0) spares_[i].Clear();
    return true;
  }
  if (held == 0) {
    chain.Clear();
    return false;
  }
  uint32_t room = nextSpare_;
  nextSpare_ = (nextSpare_ + 1) % kSpareChains;
  // Marked empty before the old chain goes: what its release frees sees no
  // stale stamp.
  spareStamps_[room] = 0;
  spareSerials_[room] = 0;
  spareVariables_[room] = nullptr;
  spares_[room].Clear();
  chain.SwapWith(spares_[room]);
  spareStamps_[room] = held;
  spareSerials_[room] = serial;
  spareVariables_[room] = kept;
  return false;
}

void ScriptCallStack::DropKeptScopes() {
  // Counted off first, as in Leave.
  uint32_t end = keptEnd_;
  keptEnd_ = depth_;
  for (uint32_t i = depth_; i < end; ++i) activations_.At(i)->Clear();
  for (uint32_t i = 0; i < kSpareChains; ++i) {
    spareStamps_[i] = 0;
    spareSerials_[i] = 0;
    spareVariables_[i] = nullptr;
    spares_[i].Clear();
  }
}

void ScriptCallStack::Clear() {
  while (depth_ != 0) Leave();
  DropKeptScopes();
  activations_.Free();
  activations_.SetGeometry(kBlockShift);
}
