// Running standalone script programs (see builtin_script_runner.h).
#include "script/builtins/builtin_script_runner.h"

#include "platform/memory/allocator.h"
#include "script/values/atoms.h"
#include "script/builtins/builtin_arguments.h"
#include "script/bytecode/compiled_script.h"
#include "script/interpreter/interpreter_builtins.h"
#include "script/values/name_table.h"
#include "script/frames/operand_stack.h"
#include "script/interpreter/script_run.h"
#include "script/values/script_status.h"

// While attached, the object is taken out of its store before it goes, so the store keeps no
// pointer to it.
ScriptResponseObject::~ScriptResponseObject() {
  if (store_ != nullptr) store_->DetachObject(this);
}

// Any event other than kScriptStoreAttached clears the pointer, so the destructor never calls into
// a store that has already let the object go.
void ScriptResponseObject::NotifyStore(int32_t event, ScriptValueStore* store) {
  store_ = event == kScriptStoreAttached ? store : nullptr;
}

// Only the object's own Write member resolves, and nothing is ever created. The owner and subCode
// recorded here are what Invoke checks. Any other name, or a member asked of something else,
// answers kScriptMemberUnknown.
int32_t* ScriptResponseObject::ResolveMember(int32_t* status, const ScriptNameToken& name,
                                             ScriptMemberRef* ref, uint8_t /*create*/) {
  if (!ref->IsSelf() || name.atom != kAtom_Write) {
    *status = kScriptMemberUnknown;
    return status;
  }
  ref->owner = this;
  ref->subCode = kAtom_Write;
  *status = kScriptOk;
  return status;
}

int32_t* ScriptResponseObject::Invoke(int32_t* status, const ScriptMemberRef& ref,
                                      uint32_t argumentCount, ScriptOperandStack* stack,
                                      ScriptValueHandle* /*result*/) {
  // A reference that lacks the Write subCode, or that carries a member code, is refused.
  if (ref.memberCode != -1 || ref.subCode != kAtom_Write) {
    *status = kScriptInvalidType;
    return status;
  }
  if (argumentCount != 1) {
    *status = kScriptBadParameterCount;
    return status;
  }
  // A failed conversion of argument 0 is returned with the status ArgumentToString set. Empty text
  // is not handed on, so the sink never gets a zero-length call. The result handle is never
  // written.
  SharedWideString text;
  if (*ArgumentToString(status, stack, argumentCount, 0, &text) != kScriptOk) return status;
  if (sink_ != nullptr && text.length > 0) sink_(data_, text.Chars(), text.length);
  return status;
}

ScriptProgramRunner::ScriptProgramRunner(ScriptWriteSink sink, void* data)
    : response_(sink, data) {
  // Setup failures are kept in setupStatus_ and never thrown. Run and RunCompiled report them as
  // the run's error. A missing math object counts as out of memory.
  interpreter_ = DeviceNew<ScriptInterpreter>();
  if (interpreter_ == nullptr || interpreter_->GetMathObject() == nullptr) {
    setupStatus_ = kScriptNoMemory;
    return;
  }
  chain_.SetStore(&store_);
  int32_t status = kScriptOk;
  if (*InstallBuiltinObjects(interpreter_, &status, &store_, &globalValue_, &global_) !=
      kScriptOk) {
    setupStatus_ = status;
    return;
  }
  ScriptValueHandle response = kScriptEmptyHandle;
  SharedWideString name;
  GetAtomText(kAtom_Response, &name);
  // The handle from NewObject is released right after it is bound as the global's Response member.
  // If creating or binding fails, the status stays set, the global is not pushed, and the runner
  // is not ready.
  if (*store_.NewObject(&status, &response_, &response) == kScriptOk) {
    SetScriptMemberByName(&status, &store_, &global_, name, response);
    store_.Release(&response);
  }
  // The global value is pushed last, as the outermost scope, so hosts added later through
  // PushScope answer before it.
  if (status == kScriptOk) chain_.PushValue(&status, globalValue_, true);
  setupStatus_ = status;
}

// Teardown runs opposite to setup. The chain drops its entries before the global value and the
// global's members are released, and the interpreter goes last.
ScriptProgramRunner::~ScriptProgramRunner() {
  chain_.Clear();
  store_.Release(&globalValue_);
  global_.ReleaseMembers();
  delete interpreter_;
}

bool ScriptProgramRunner::PushScope(ScriptObject* host) {
  int32_t status = kScriptOk;
  return *chain_.PushObject(&status, host, false) == kScriptOk;
}

void ScriptProgramRunner::SetInstructionBudget(uint32_t instructions) {
  if (interpreter_ != nullptr) interpreter_->SetInstructionBudget(instructions);
}

void ScriptProgramRunner::SetMemoryBudget(uint32_t bytes) {
  if (interpreter_ != nullptr) interpreter_->SetMemoryBudget(bytes);
}

bool ScriptProgramRunner::Run(const SharedWideString& source, ScriptProgramOutcome* outcome) {
  outcome->compiled = false;
  outcome->error.Clear();
  if (setupStatus_ != kScriptOk) {
    outcome->error.status = setupStatus_;
    return false;
  }
  // Each Run compiles into a fresh script. The reference taken here keeps it alive through the
  // run. A compile failure leaves error.status at kScriptOk, so callers tell the two failures
  // apart by compiled.
  CompiledScript* script = DeviceNew<CompiledScript>();
  if (script == nullptr) {
    outcome->error.status = kScriptNoMemory;
    return false;
  }
  script->AddReference();
  outcome->compiled = CompileScript(source, script, &outcome->compileError);
  if (outcome->compiled) RunCompiled(script, outcome);
  script->Release();
  return outcome->compiled && outcome->error.status == kScriptOk;
}

bool ScriptProgramRunner::RunCompiled(CompiledScript* script, ScriptProgramOutcome* outcome) {
  outcome->compiled = true;
  outcome->error.Clear();
  if (setupStatus_ != kScriptOk) {
    outcome->error.status = setupStatus_;
    return false;
  }
  int32_t status = kScriptOk;
  // Success is read from the error record that RunCompiledScript fills, not from the local status.
  RunCompiledScript(interpreter_, &status, script, chain_, &store_, globalValue_, nullptr,
                    nullptr, &outcome->error);
  return outcome->error.status == kScriptOk;
}

namespace {

// Each byte is widened unchanged, so bytes 128 to 255 become the code points of the same value.
bool AppendAscii(SharedWideString* text, const char* ascii) {
  while (*ascii != '\0') {
    WCHAR c = static_cast<WCHAR>(static_cast<unsigned char>(*ascii++));
    if (!text->AppendChars(&c, 1)) return false;
  }
  return true;
}

}  // namespace

bool FormatScriptProgramFailure(const ScriptProgramOutcome& outcome, SharedWideString* text) {
  text->Clear();
  if (!outcome.compiled) {
    const ScriptCompileError& e = outcome.compileError;
    SharedWideString message;
    return AppendAscii(text, "compile error ") && text->AppendInt(e.code) &&
           AppendAscii(text, " at ") && text->AppendInt(e.line) && AppendAscii(text, ":") &&
           text->AppendInt(e.column) && AppendAscii(text, ": ") &&
           FormatScriptCompileError(e, &message) && text->Append(message);
  }
  const ScriptRuntimeError& e = outcome.error;
  // A status with no message is passed over, so the detail follows ": " directly.
  const WCHAR* message = GetScriptStatusMessage(e.status);
  return AppendAscii(text, "script error ") && text->AppendInt(e.status) &&
         AppendAscii(text, " at line ") && text->AppendInt(e.line) && AppendAscii(text, ": ") &&
         (message == nullptr || text->AppendChars(message, WideStrLen(message))) &&
         text->Append(e.detail);
}
