// ScriptCallStack: the activations of the calls under way, the innermost on
// top. A call builds its callee's activation in a cleared place above the
// caller's, which waits where it is; the end of the callee clears that place
// again. Activations never move while they run, so a call costs no copies
// of them.
//
// Activations are kept by value in blocks of four; a place once made stays
// constructed (cleared) for the next call. The depth is capped at
// kScriptMaxCallDepth, so that runaway recursion in a book's script ends with
// kScriptNoResources instead of eating the device's memory.
#pragma once

#include <cstdint>

#include "foundation/containers/segmented_array_typed.h"
#include "script/frames/activation.h"
#include "script/values/script_status.h"

inline constexpr uint32_t kScriptMaxCallDepth = 3000;

class ScriptCallStack {
 public:
  ScriptCallStack() {
    activations_.SetGeometry(kBlockShift);
    for (uint32_t i = 0; i < kSpareChains; ++i) spares_[i] = &spareRooms_[i];
  }
  ~ScriptCallStack() { Clear(); }
  ScriptCallStack(const ScriptCallStack&) = delete;
  ScriptCallStack& operator=(const ScriptCallStack&) = delete;

  // The activations on the stack.
  uint32_t Depth() const { return depth_; }

  // A cleared activation of the store on top of the others; null, with
  // *status kScriptNoResources at the depth cap or kScriptNoMemory when the
  // stack cannot grow.
  // Inline while the places made so far have room: every call enters.
  ScriptActivation* Enter(int32_t* status, ScriptValueStore* store) {
    if (depth_ >= activations_.capacity || depth_ >= kScriptMaxCallDepth) {
      return EnterGrowing(status, store);
    }
    ScriptActivation* place = PlaceAt(depth_);
    if (place->GetStore() != store) place->SetStore(store);
    ++depth_;
    *status = kScriptOk;
    return place;
  }
  // Enter when the caller has just asked NextPlace: `place` is its answer
  // (not null), the place on top of the others, so it is taken without
  // being found again.
  ScriptActivation* EnterNextPlace(ScriptActivation* place, ScriptValueStore* store) {
    if (place->GetStore() != store) place->SetStore(store);
    ++depth_;
    return place;
  }
  // Clears the top activation and takes it off; nothing on an empty stack.
  void Leave();
  // The same, but the place keeps the activation's scope chain for the
  // next call made there (ScriptActivation::ClearKeepingScopes).
  // Inline for the first places, which are the ones that keep chains.
  void LeaveKeepingScopes() {
    if (depth_ == 0 || depth_ > kKeptPlaces) {
      Leave();
      return;
    }
    ScriptActivation* top = PlaceAt(--depth_);
    if (keptEnd_ <= depth_) keptEnd_ = depth_ + 1;
    top->ClearKeepingScopes();
  }
  // A call of another function than the one whose chain `place` (the top
  // place, just entered) keeps: when an activation set aside holds a chain
  // of the wanted layout (the stamp of its variables), that activation
  // becomes the top place and the place is set aside in its room, with its
  // chain, its code, its name and its this-value as they are; otherwise the
  // place's chain is set aside so in the room of the oldest (released) and
  // the top place is left cleared. Calls of a few functions in turn at one
  // depth (a loop calling f, then g, then h) so find their activations
  // again, nothing in them moved or built anew. Answers the top place;
  // *found tells whether it holds a chain of the wanted layout.
  ScriptActivation* SwapSparePlace(ScriptActivation* place, uint64_t wanted, bool* found);
  // Releases the chains that places above the top still keep, and the
  // activations set aside: a run that has ended leaves the store as it
  // would be without them.
  void DropKeptScopes();
  // The place the next Enter takes, as the call that ended there left it
  // (ClearKeepingScopes), or null when no place is made there yet.
  ScriptActivation* NextPlace() const {
    return depth_ < activations_.capacity && depth_ < kScriptMaxCallDepth
               ? PlaceAt(depth_)
               : nullptr;
  }
  // The top activation, null on an empty stack.
  ScriptActivation* Top() const { return depth_ != 0 ? PlaceAt(depth_ - 1) : nullptr; }
  // Clears every activation, the top first, and frees the places.
  void Clear();

 private:
  // Enter when the stack must grow first (or is at the depth cap).
  ScriptActivation* EnterGrowing(int32_t* status, ScriptValueStore* store);

  static constexpr uint8_t kBlockShift = 2;  // 4 activations a block

  static constexpr uint32_t kKeptPlaces = 64;  // places that may keep a chain

  // Place i (made already). The first kKeptPlaces are found through
  // places_, since SwapSparePlace exchanges them with activations set
  // aside; the others in the array, with its geometry known here, so that
  // the calls and ends that find places load neither shift nor mask.
  ScriptActivation* PlaceAt(uint32_t i) const {
    if (i < kKeptPlaces) return places_[i];
    return reinterpret_cast<ScriptActivation*>(activations_.blocks[i >> kBlockShift]) +
           (i & ((1u << kBlockShift) - 1));
  }
  static constexpr uint32_t kSpareChains = 16;

  SegmentedTypedArray<ScriptActivation> activations_;
  // The activation of each of the first places, once made: one of the
  // array's or one of spareRooms_, as SwapSparePlace exchanged them.
  ScriptActivation* places_[kKeptPlaces] = {};
  // The activations set aside by SwapSparePlace, each with the layout stamp
  // of its chain's variables (0: it keeps no chain), and the room the next
  // one set aside without an exchange takes. Each is one of spareRooms_ or
  // of the array's, as they were exchanged.
  ScriptActivation spareRooms_[kSpareChains];
  ScriptActivation* spares_[kSpareChains];
  uint64_t spareStamps_[kSpareChains] = {};
  uint32_t nextSpare_ = 0;
  uint32_t depth_ = 0;
  uint32_t keptEnd_ = 0;  // places [depth_, keptEnd_) may keep a chain
};
