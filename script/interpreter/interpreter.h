// ScriptInterpreter and the run loop: executes the instruction words of a
// CompiledScript against a ScriptValueStore and a scope chain.
//
// The whole state of one run is a ScriptCallFrame: the running activation,
// the activations suspended by calls, the operand stack, the run's result and
// its error record. The loop reads one instruction at a time (a switch on the
// opcode, operand words read in place) and stops when the outermost
// activation ends or a status is set; the first status of a run is kept and
// the run stops after the instruction that set it. Calls of script functions
// do not recurse in C: the caller's activation is suspended on the call
// stack and the loop goes on in the callee's code, so recursion in a script
// costs only heap, capped at kScriptMaxCallDepth activations.
//
// A run can pause after any instruction (a callback answers true) and be
// resumed by calling ExecuteInstructions again with the same frame; script
// pages use this. Preparing and finishing runs is in script_run.h.
//
// A run executes at most its interpreter's instruction budget (set by the
// host): one that has used it up and not ended stops with kScriptStopped,
// kScriptStopped (instruction_budget.h).
//
// Code from storage is not trusted by the loop: an instruction whose operand
// words run past its function's range, an unknown opcode or a wrong operand
// count gives kScriptBadOpcode, and a jump outside the range ends the function.
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"
#include "platform/memory/allocator.h"
#include "script/frames/activation.h"
#include "script/frames/call_stack.h"
#include "script/interpreter/instruction_budget.h"
#include "script/frames/operand_stack.h"
#include "script/interpreter/script_errors.h"
#include "script/values/script_status.h"
#include "script/values/script_value.h"

class ScriptErrorReporter;
class ScriptObject;
class ScriptValueStore;

// The whole state of one run.
struct ScriptCallFrame {
  explicit ScriptCallFrame(ScriptValueStore* store);
  // Releases the result and the operand stack, then clears the activations
  // of the calls (the innermost first) and the outer one.
  ~ScriptCallFrame();
  ScriptCallFrame(const ScriptCallFrame&) = delete;
  ScriptCallFrame& operator=(const ScriptCallFrame&) = delete;

  // Keeps the first failure of the run: a later status does not overwrite
  // it. kScriptOk is ignored.
  void Fail(int32_t status) {
    if (status != kScriptOk && error.status == kScriptOk) error.status = status;
  }
  // The same with the detail text (the unknown name or member).
  void Fail(int32_t status, const SharedWideString& detail);
  bool Failed() const { return error.status != 0; }

  ScriptValueStore* store;
  uint8_t functionCall = 0;  // the run calls a named function of the script
  uint8_t ended = 0;         // the outermost activation has ended
  // The activation of the run's own code, under every call's.
  ScriptActivation outer;
  // The running activation: outer, or the innermost call's on `calls`.
  ScriptActivation* current = &outer;
  ScriptValueHandle result = kScriptEmptyHandle;
  // References to members of the global object made by name look-ups (the
  // callee of f(...) above all), kept by the member index modulo their
  // number: a look-up that finds the same member again pushes a copy
  // instead of making, attaching and freeing a reference each time. A
  // reference is never changed once made, so copies are as good as new
  // ones; the global object is held by the run's scopes all along. Dropped
  // when the run ends (DropHeldReferences).
  // As many as the globals a page's script commonly reads (its functions
  // and its variables), so that they seldom take each other's place.
  static constexpr uint32_t kHeldReferences = 32;
  ScriptValueHandle heldReferences[kHeldReferences];  // all empty at first
  void DropHeldReferences();
  ScriptOperandStack operands;
  ScriptCallStack calls;
  ScriptRuntimeError error;
  ScriptInstructionBudget budget;  // no limit until PrepareScriptRun sets one
  // What the run's instructions hold of the heap, counted while they
  // execute; PrepareScriptRun sets the bound.
  DeviceAllocationMeter memory;
  // References to members of plain objects made by member access by name
  // (the callee of o.f(...), the target of this.x = v), kept by the owner
  // and the member index: the same member reached again pushes a copy. A
  // kept reference holds its owner until another takes its place or the
  // run ends, so only as many as a loop's method calls commonly reach.
  static constexpr uint32_t kHeldMemberReferences = 64;
  ScriptValueHandle heldMemberReferences[kHeldMemberReferences];  // all empty at first
  // Values of plain objects themselves made as the this-value of their
  // method calls (o.f(...)), kept by the object: a method called on the
  // same object again gets a copy instead of a value made and freed each
  // call. A kept value holds its object until another takes its place or
  // the run ends, as the kept member references do.
  static constexpr uint32_t kHeldSelves = 64;
  ScriptValueHandle heldSelves[kHeldSelves];  // all empty at first
  // Dropped with heldReferences (DropHeldReferences).
};

// Answers true when the run should pause after the instruction just
// executed.
using ScriptPauseCallback = bool (*)(void* data);

class ScriptInterpreter {
 public:
  // No error sink; its own Math object (null when memory ran out).
  ScriptInterpreter();
  // Destroys the Math object.
  ~ScriptInterpreter();
  ScriptInterpreter(const ScriptInterpreter&) = delete;
  ScriptInterpreter& operator=(const ScriptInterpreter&) = delete;

  // The application that shows script errors (none: errors are not shown).
  void SetErrorSink(ScriptErrorReporter* sink) { errorSink_ = sink; }
  ScriptErrorReporter* GetErrorSink() const { return errorSink_; }

  // The interpreter's Math object (owned), or null when memory ran out.
  ScriptObject* GetMathObject() const { return math_; }

  // The number of instructions each run may execute before it is stopped
  // with kScriptStopped (0: no limit). A run takes the budget when it is
  // prepared; kScriptDefaultInstructionBudget until the host sets one.
  void SetInstructionBudget(uint32_t instructions) { instructionBudget_ = instructions; }
  uint32_t GetInstructionBudget() const { return instructionBudget_; }
  // The bytes each run may hold at once beyond what it started with before
  // it is stopped with kScriptNoMemory (0: no bound); a run takes the bound
  // when it is prepared; kScriptDefaultMemoryBudget until the host sets one.
  void SetMemoryBudget(uint32_t bytes) { memoryBudget_ = bytes; }
  uint32_t GetMemoryBudget() const { return memoryBudget_; }

  // "undefinedobjectbooleannumberstringfunction", set on the first run;
  // false when it cannot be set (no memory).
  bool EnsureTypeofText();
  // A piece of the typeof text: 0 undefined, 1 object, 2 boolean, 3 number,
  // 4 string, 5 function.
  void GetTypeofName(int32_t piece, SharedWideString* text) const;

 private:
  SharedWideString typeofText_;
  ScriptErrorReporter* errorSink_ = nullptr;
  ScriptObject* math_ = nullptr;
  uint32_t instructionBudget_ = kScriptDefaultInstructionBudget;
  uint32_t memoryBudget_ = kScriptDefaultMemoryBudget;
};

inline constexpr int32_t kTypeofUndefined = 0;
inline constexpr int32_t kTypeofObject = 1;
inline constexpr int32_t kTypeofBoolean = 2;
inline constexpr int32_t kTypeofNumber = 3;
inline constexpr int32_t kTypeofString = 4;
inline constexpr int32_t kTypeofFunction = 5;

// Runs the frame's instructions until the outermost activation ends, a
// status is set, the frame's instruction budget is used up (kScriptStopped), or
// the pause callback (when given) answers true after an instruction that
// set no status. *finished tells which: false after a pause (the status is
// then 0 and another call goes on where the run stopped), true otherwise,
// with the run's status.
int32_t* ExecuteInstructions(ScriptInterpreter* interpreter, int32_t* status,
                             ScriptCallFrame* frame, bool* finished, ScriptPauseCallback pause,
                             void* data);
