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
  uint32_t made = activations_.capacity;
  bool grown = depth_ < made || activations_.Reserve(depth_ + 1);
  // The first places of the blocks added (even when memory ran out after
  // some of them) are found through places_ from now on.
  for (uint32_t i = made; i < activations_.capacity && i < kKeptPlaces; ++i) {
    places_[i] = activations_.At(i);
  }
  if (!grown) {
    *status = kScriptNoMemory;
    return nullptr;
  }
  // The block's places stay constructed: a place left is a cleared
  // activation, reused by the next call.
  activations_.AtGrow(depth_);
  ScriptActivation* place = PlaceAt(depth_);
  if (place->GetStore() != store) place->SetStore(store);
  ++depth_;
  *status = kScriptOk;
  return place;
}

void ScriptCallStack::Leave() {
  if (depth_ == 0) return;
  // Counted off first: what the clearing releases sees the stack as it is
  // after the call.
  ScriptActivation* top = PlaceAt(--depth_);
  top->Clear();
}

ScriptActivation* ScriptCallStack::SwapSparePlace(ScriptActivation* place, uint64_t wanted,
                                                  bool* found) {
  *found = false;
  uint32_t at = depth_ - 1;
  // What the place knows of its chain; a chain known as a kept call's has
  // that call's variables innermost.
  uint64_t serial = place->keptSerial;
  ScriptDynamicObject* kept = place->keptVariables;
  uint64_t held =
      serial != 0 && kept != nullptr ? kept->NameStamp() : VariablesStamp(place->scopes);
  if (held == wanted) {
    *found = held != 0;  // the place keeps the wanted chain already
    return place;
  }
  // Only the first places are exchanged; a place deeper keeps nothing when
  // its call ends.
  if (depth_ == 0 || at >= kKeptPlaces || place != places_[at]) return place;
  for (uint32_t i = 0; i < kSpareChains; ++i) {
    if (spareStamps_[i] != wanted) continue;
    ScriptActivation* taken = spares_[i];
    places_[at] = taken;
    if (held != 0) {
      spares_[i] = place;
      spareStamps_[i] = held;
    } else {
      // A chain that is no call's is not worth keeping.
      spareStamps_[i] = 0;
      spares_[i] = place;
      place->Clear();
    }
    if (taken->GetStore() != place->GetStore()) taken->SetStore(place->GetStore());
    *found = true;
    return taken;
  }
  if (held == 0) {
    place->keptSerial = 0;
    place->keptVariables = nullptr;
    place->scopes.Clear();
    return place;
  }
  uint32_t room = nextSpare_;
  nextSpare_ = (nextSpare_ + 1) % kSpareChains;
  // Marked empty before the old activation is cleared: what its release
  // frees sees no stale stamp.
  ScriptActivation* released = spares_[room];
  spareStamps_[room] = 0;
  released->Clear();
  spares_[room] = place;
  spareStamps_[room] = held;
  places_[at] = released;
  if (released->GetStore() != place->GetStore()) released->SetStore(place->GetStore());
  return released;
}

void ScriptCallStack::DropKeptScopes() {
  // Counted off first, as in Leave.
  uint32_t end = keptEnd_;
  keptEnd_ = depth_;
  for (uint32_t i = depth_; i < end; ++i) PlaceAt(i)->Clear();
  for (uint32_t i = 0; i < kSpareChains; ++i) {
    spareStamps_[i] = 0;
    spares_[i]->Clear();
  }
}

void ScriptCallStack::Clear() {
  while (depth_ != 0) Leave();
  DropKeptScopes();
  activations_.Free();
  activations_.SetGeometry(kBlockShift);
  // Every activation is cleared; the array's are gone.
  for (uint32_t i = 0; i < kKeptPlaces; ++i) places_[i] = nullptr;
  for (uint32_t i = 0; i < kSpareChains; ++i) spares_[i] = &spareRooms_[i];
}
