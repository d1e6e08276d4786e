// Running a script of the window within a bound of real time (see
// timed_script_run.h).
#include "browser/view/timed_script_run.h"

#include "platform/modals/modal_loop.h"
#include "platform/time/tick_count.h"
#include "script/interpreter/interpreter.h"
#include "script/interpreter/script_run.h"
#include "script/values/script_status.h"

namespace {

// Instructions between two readings of the clock: a reading costs a lock,
// so not every instruction; a slow step costs milliseconds, so not many.
constexpr uint32_t kInstructionsPerReading = 64;

// The time a run has taken, read every kInstructionsPerReading pause tests.
struct RunClock {
  DWORD last = 0;
  int modals = 0;        // ModalLoopsStarted at the last reading
  uint32_t counted = 0;  // milliseconds of script work so far
  uint32_t checks = 0;
  bool over = false;
};

// The pause test of the run: true once the run has taken its time; the run
// is then stopped, not resumed.
bool TimeIsUp(void* data) {
  RunClock* clock = static_cast<RunClock*>(data);
  if (clock->over || ++clock->checks < kInstructionsPerReading) return clock->over;
  clock->checks = 0;
  const DWORD now = GetTickCount();
  const uint32_t elapsed = now - clock->last;
  const int modals = ModalLoopsStarted();
  clock->last = now;
  // A stretch in which a modal ran (a box or a dialog the script opened)
  // waited on the user, however briefly; so did one call that took long.
  if (modals == clock->modals && elapsed <= kViewScriptWaitMilliseconds) clock->counted += elapsed;
  clock->modals = modals;
  clock->over = clock->counted > kViewScriptMilliseconds;
  return clock->over;
}

}  // namespace

int32_t* RunViewScript(ScriptInterpreter* interpreter, int32_t* status, CompiledScript* script,
                       const ScriptScopeChain& chain, ScriptValueStore* store, ScriptValueHandle thisValue,
                       const SharedWideString* functionName, ScriptValueHandle* result, ScriptRuntimeError* error) {
  ScriptCallFrame* frame = nullptr;
  PrepareScriptRun(interpreter, status, &frame, script, chain, store, thisValue, functionName);
  if (frame != nullptr && *status == kScriptOk) {
    RunClock clock;
    clock.last = GetTickCount();
    clock.modals = ModalLoopsStarted();
    bool finished = false;
    ExecuteInstructions(interpreter, status, frame, &finished, &TimeIsUp, &clock);
    if (!finished) {
      // Out of time: stopped as a run out of budget is; the failed frame
      // ends at once.
      frame->Fail(kScriptStopped);
      ExecuteInstructions(interpreter, status, frame, &finished, nullptr, nullptr);
    }
  }
  ScriptRuntimeError record;
  ScriptRuntimeError* target = error != nullptr ? error : &record;
  FinishScriptRun(interpreter, target, frame, result);
  *status = target->status;
  return status;
}
