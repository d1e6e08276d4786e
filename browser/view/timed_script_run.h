// Running a script of the window (a page event, a timer's text, a script
// resource of the book) within a bound of real time. The instruction budget
// bounds a run by its count of instructions; a loop whose every step is
// slow (each copies a text of megabytes) stays inside that budget for
// hours, and the window's one thread, frozen meanwhile, takes no key. Such
// a run is stopped once it has run kViewScriptMilliseconds, as a run out of
// budget is (kScriptStopped, with its error box).
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"
#include "script/interpreter/script_errors.h"
#include "script/values/script_value.h"

class CompiledScript;
class ScriptInterpreter;
class ScriptScopeChain;
class ScriptValueStore;

// The real time a run of the window's scripts may take.
inline constexpr uint32_t kViewScriptMilliseconds = 3000;

// Waits on the user are not script work and are not counted: a stretch
// between two readings of the clock in which a modal loop ran (a box or a
// dialog that a method of the script opened), and one longer than this (a
// single call that took long).
inline constexpr uint32_t kViewScriptWaitMilliseconds = 2000;

// RunCompiledScript (script_run.h) with that bound.
int32_t* RunViewScript(ScriptInterpreter* interpreter, int32_t* status, CompiledScript* script,
                       const ScriptScopeChain& chain, ScriptValueStore* store, ScriptValueHandle thisValue,
                       const SharedWideString* functionName, ScriptValueHandle* result,
                       ScriptRuntimeError* error = nullptr);
