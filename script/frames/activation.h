// ScriptActivation: the state of one running invocation of script code (the
// top-level code of a run, a function call, an eval text): its code and the
// position in it, the values it was called with, its scope chain and what an
// error report names (function name, current line).
//
// An activation holds one reference of its CompiledScript (kept alive while
// the activation exists, even when the function object that started it is
// gone) and one of its this-value. Activations are moved, never copied: the
// call stack keeps the suspended ones by value.
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"
#include "script/frames/scope_chain.h"
#include "script/values/script_value.h"

class CompiledScript;
class ScriptDynamicObject;
class ScriptValueStore;

class ScriptActivation {
 public:
  ScriptActivation() = default;
  // Releases the script, the this-value and the scopes.
  ~ScriptActivation() { Clear(); }
  ScriptActivation(const ScriptActivation&) = delete;
  ScriptActivation& operator=(const ScriptActivation&) = delete;

  // The store of the handles (this-value, scopes).
  void SetStore(ScriptValueStore* store);
  ScriptValueStore* GetStore() const { return store; }

  // Points the activation at words [start, end) of the script (a reference
  // taken; the previous script released) and positions it at start. A
  // null script gives an empty range.
  void SetCode(CompiledScript* script, int32_t start, int32_t end);
  // *this-value (released first) becomes a copy of the value. Inline for
  // the place that holds this very value from its last call, as a
  // recursion's places do.
  void SetThis(ScriptValueHandle value) {
    if (value == thisValue && store != nullptr) return;
    ReplaceThis(value);
  }
  // Releases everything and returns to the state of a new activation (the
  // store kept).
  void Clear();
  // Clear, except for the scope chain, the code, the name and the
  // this-value: a call stack
  // place keeps them from the call that ended there (its variables
  // emptied), so that the next call of the same function in that place
  // need not build them again. The position and the range are cleared.
  void ClearKeepingScopes() {
    keptVariables = variables;
    variables = nullptr;
    position = 0;
    end = 0;
    argumentCount = 0;
    keepResult = 0;
    construct = 0;
    stackDepth = 0;
    line = 0;
    variablesUnseen = 0;
  }
  // Takes everything of the other (which is left cleared); this one's own
  // contents are released first.
  void MoveFrom(ScriptActivation& other);

  CompiledScript* code = nullptr;  // counted reference
  int32_t position = 0;            // next instruction word
  int32_t end = 0;                 // one past the last word of the range; empty without code
  uint32_t argumentCount = 0;      // the call leaves argumentCount + 1 values to pop
  uint8_t keepResult = 0;          // the last PopResult is the result at the end (eval)
  uint8_t construct = 0;           // a constructor called with new
  ScriptValueHandle thisValue = kScriptEmptyHandle;
  ScriptScopeChain scopes;
  // The plain object of a call's variables, the innermost scope of
  // `scopes` (which holds it) from the call's entry to its end; null for
  // other code and for calls whose entry did not find it. The chain of a
  // running activation never changes, so that a variable found in the
  // innermost scope is read there without the chain asked for it.
  ScriptDynamicObject* variables = nullptr;
  // The serial of the function object (ScriptFunctionObject::serial_)
  // whose call entered this place as a kept call (EnterKeptCall): while it
  // runs and, once it has left the place keeping its chain
  // (ClearKeepingScopes), until anything else takes the place or its
  // chain, that call's chain is the place's and keptVariables its
  // variables, emptied. 0 when not known so.
  uint64_t keptSerial = 0;
  ScriptDynamicObject* keptVariables = nullptr;
  // The code and the name are those of the function of keptSerial too (an
  // activation set aside by ScriptCallStack::SwapSparePlace keeps them with
  // its chain).
  uint8_t keptNamed = 0;
  uint32_t stackDepth = 0;         // operand-stack depth when the code was entered
  // 1 while the call's variables hold nothing but numbers, booleans,
  // undefined and null (its start bound no other value to its parameters)
  // and nothing has reached them otherwise than through a remembered read
  // of a variable or a step of one (`n++` writes a number); a look-up by
  // name, a reference to a variable or an eval entering clears it. Its end
  // then needs only to write undefined over them (ScriptDynamicObject::
  // ForgetImmediates) to keep them for the next call.
  uint8_t variablesUnseen = 0;
  int32_t line = 0;                // set by Line
  SharedWideString name;           // empty for top-level code
  ScriptValueStore* store = nullptr;

 private:
  // SetThis of another value.
  void ReplaceThis(ScriptValueHandle value);
};
