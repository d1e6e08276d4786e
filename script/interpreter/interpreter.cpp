// The interpreter, the state of a run, and the run loop that executes
// instruction words one at a time (see interpreter.h).
#include "script/interpreter/interpreter.h"

#include <cstring>
#include <typeinfo>

#include "script/bytecode/compiled_script.h"
#include "script/bytecode/instruction_set.h"
#include "script/builtins/builtin_global_object.h"
#include "script/builtins/math_object.h"
#include "script/bytecode/site_cache.h"
#include "script/bytecode/step_shapes.h"
#include "script/interpreter/interpreter_steps.h"
#include "script/operators/integer_operator.h"
#include "script/operators/operators.h"
#include "script/objects/dynamic_object.h"
#include "script/objects/script_object.h"
#include "script/values/atoms.h"
#include "script/values/name_table.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

constexpr WCHAR kTypeofText[] = u"undefinedobjectbooleannumberstringfunction";
constexpr uint32_t kTypeofTextLength = 42;
static_assert(sizeof(kTypeofText) / sizeof(WCHAR) == kTypeofTextLength + 1, "typeof text");

struct TextPiece {
  uint32_t offset;
  uint32_t length;
};
constexpr TextPiece kTypeofPieces[] = {{0, 9}, {9, 6}, {15, 7}, {22, 6}, {28, 6}, {34, 8}};

}  // namespace

// ---- The frame

ScriptCallFrame::ScriptCallFrame(ScriptValueStore* s) : store(s), operands(s) {
  outer.SetStore(s);
  for (ScriptValueHandle& held : heldReferences) held = kScriptEmptyHandle;
  for (ScriptValueHandle& held : heldMemberReferences) held = kScriptEmptyHandle;
  for (ScriptValueHandle& held : heldSelves) held = kScriptEmptyHandle;
}

ScriptCallFrame::~ScriptCallFrame() {
  calls.DropKeptScopes();
  DropHeldReferences();
  store->Release(&result);
  operands.Pop(nullptr, operands.Depth());
  calls.Clear();
  outer.Clear();
}

void ScriptCallFrame::DropHeldReferences() {
  for (ScriptValueHandle& held : heldReferences) store->Release(&held);
  for (ScriptValueHandle& held : heldMemberReferences) store->Release(&held);
  for (ScriptValueHandle& held : heldSelves) store->Release(&held);
}

void ScriptCallFrame::Fail(int32_t status, const SharedWideString& detail) {
  if (status != kScriptOk && error.status == kScriptOk) {
    error.status = status;
    error.detail.Assign(detail);
  }
}

// ---- The interpreter

ScriptInterpreter::ScriptInterpreter() {
  math_ = DeviceNew<ScriptMathObject>();
}

ScriptInterpreter::~ScriptInterpreter() {
  delete math_;
  typeofText_.Clear();
}

bool ScriptInterpreter::EnsureTypeofText() {
  if (typeofText_.length != 0) return true;
  return typeofText_.AttachExternal(kTypeofText, kTypeofTextLength);
}

void ScriptInterpreter::GetTypeofName(int32_t piece, SharedWideString* text) const {
  if (piece < kTypeofUndefined || piece > kTypeofFunction || typeofText_.length == 0) {
    text->Clear();
    return;
  }
  text->AssignSubstring(typeofText_, kTypeofPieces[piece].offset, kTypeofPieces[piece].length);
}

// ---- The run loop

namespace {

void PushNew(ScriptCallFrame* frame, ScriptValueHandle* value) {
  int32_t status = kScriptOk;
  frame->Fail(*frame->operands.Push(&status, value));
}

// Pops the top value into *value; kScriptStackUnderflow on an empty stack.
bool PopOne(ScriptCallFrame* frame, ScriptValueHandle* value) {
  if (frame->operands.Depth() == 0) {
    frame->Fail(kScriptStackUnderflow);
    return false;
  }
  frame->operands.Pop(value, 1);
  return true;
}

void PopIntoResult(ScriptCallFrame* frame) {
  ScriptValueHandle top = kScriptEmptyHandle;
  if (PopOne(frame, &top)) frame->store->MoveValue(&top, &frame->result);
}

// A conditional jump: pops the condition and jumps when it converts to
// `when`.
void JumpIf(ScriptCallFrame* frame, bool when, uint32_t target) {
  ScriptValueHandle condition = kScriptEmptyHandle;
  if (!PopOne(frame, &condition)) return;
  if (ScriptHandleType(condition) == kScriptTypeBoolean) {
    // A comparison's answer, the usual condition: nothing to convert or release.
    if ((ScriptHandleBoolean(condition) != 0) == when) {
      frame->current->position = static_cast<int32_t>(target);
    }
    return;
  }
  int32_t status = kScriptOk;
  uint8_t value = 0;
  frame->store->ToBoolean(&status, condition, &value);
  frame->store->Release(&condition);
  if (status != kScriptOk) {
    frame->Fail(status);
    return;
  }
  if ((value != 0) == when) frame->current->position = static_cast<int32_t>(target);
}

// PushNameString and PushAtom with their one operand word.
constexpr uint32_t kPushNameStringWord =
    static_cast<uint32_t>(ScriptOpcode::PushNameString) | (1u << kScriptOperandCountShift);
constexpr uint32_t kPushAtomWord =
    static_cast<uint32_t>(ScriptOpcode::PushAtom) | (1u << kScriptOperandCountShift);

// Executes one instruction whose operand words are `words`. Answers true
// when the run ended (the outermost activation returned).
bool ExecuteInstruction(ScriptInterpreter* interpreter, ScriptCallFrame* frame, uint32_t opcode,
                        uint32_t count, const uint32_t* words) {
  ScriptValueStore* store = frame->store;
  int32_t status = kScriptOk;
  ScriptValueHandle value = kScriptEmptyHandle;
  switch (static_cast<ScriptOpcode>(opcode)) {
    case ScriptOpcode::Return: {
      if (words[0] == 1) {
        PopIntoResult(frame);
      } else if (words[0] == 0) {
        store->Release(&frame->result);
      } else {
        frame->Fail(kScriptBadOpcode);
        return false;
      }
      if (frame->Failed()) return false;
      bool ended = false;
      EndScriptFunction(frame, true, &ended);
      return ended;
    }
    case ScriptOpcode::Operate:
      if ((words[0] == kOperatorCall || words[0] == kOperatorNew) && count == 2) {
        CallScriptFunction(interpreter, frame, words[1], words[0] == kOperatorNew);
      } else {
        ApplyScriptOperator(interpreter, frame, words[0]);
      }
      return false;
    case ScriptOpcode::ResolveName:
      ResolveScriptName(interpreter, frame);
      return false;
    case ScriptOpcode::PopResult:
      if (words[0] != 1) {
        frame->Fail(kScriptBadOpcode);
      } else {
        PopIntoResult(frame);
      }
      return false;
    case ScriptOpcode::PushBoolean:
      store->NewBoolean(&status, words[0] != 0 ? 1 : 0, &value);
      break;
    case ScriptOpcode::PushNumber: {
      uint64_t bits = (static_cast<uint64_t>(words[1]) << 32) | words[0];
      double number;
      std::memcpy(&number, &bits, sizeof number);
      store->NewNumber(&status, number, &value);
      break;
    }
    case ScriptOpcode::PushInteger:
      store->NewInteger(&status, static_cast<int32_t>(words[0]), &value);
      break;
    case ScriptOpcode::PushString:
    case ScriptOpcode::PushNameString: {
      const CompiledScript* script = frame->current->code;
      if (words[0] >= script->StringCount()) {
        frame->Fail(kScriptBadStringLiteral);
        return false;
      }
      store->NewString(&status, script->StringAt(words[0]), &value);
      break;
    }
    case ScriptOpcode::PushAtom:
      value = MakeScriptNameHandle(static_cast<int32_t>(words[0] & kScriptMaxSlotIndex));
      break;
    case ScriptOpcode::Jump:
      frame->current->position = static_cast<int32_t>(words[0]);
      return false;
    case ScriptOpcode::JumpIfFalse:
      JumpIf(frame, false, words[0]);
      return false;
    case ScriptOpcode::JumpIfTrue:
      JumpIf(frame, true, words[0]);
      return false;
    case ScriptOpcode::Line:
      frame->current->line = static_cast<int32_t>(words[0]);
      return false;
    default:
      frame->Fail(kScriptBadOpcode);
      return false;
  }
  if (status != kScriptOk) {
    frame->Fail(status);
    return false;
  }
  PushNew(frame, &value);
  return false;
}

// Whether the activation has run off the end of its code. Positions
// compare without sign: a jump to a negative word index ends the function
// like one past its end. An activation without code has an empty range
// (ScriptActivation::end), so the code need not be asked here, on every
// instruction.
bool IsAtEnd(const ScriptActivation& activation) {
  return static_cast<uint32_t>(activation.position) >= static_cast<uint32_t>(activation.end);
}

// The run has used up its budget. When its last instruction left nothing
// more to execute, only functions that have run off their ends, those end
// now as the loop would end them next, and so does the run; otherwise the
// run is stopped.
void StopUnlessOver(ScriptCallFrame* frame) {
  while (!frame->Failed() && frame->ended == 0 && IsAtEnd(*frame->current)) {
    bool ended = false;
    EndScriptFunction(frame, false, &ended);
  }
  if (frame->ended == 0) frame->Fail(kScriptStopped);
}

// Operators that read their top operand before anything else happens to
// it: the binary values (arithmetic, concatenation, comparisons, logic),
// the key of a[key], the value of "=" and its compound forms, and the
// unary ! and -. `binaryValue` asks for the binary values alone, which read
// the operand below the top as well.
bool ReadsTopOperand(uint32_t code, bool binaryValue) {
  if (IsScriptBinaryValueOperator(code)) return true;
  switch (code) {
    case kOperatorIndex:
    case kOperatorAssign:
    case kOperatorSubtractAssign:
    case kOperatorAddAssign:
    case kOperatorRemainderAssign:
    case kOperatorDivideAssign:
    case kOperatorMultiplyAssign:
    case kOperatorLogicalNot:
    case kOperatorNegate:
      return !binaryValue;
    default:
      return false;
  }
}

constexpr uint32_t kResolveWord = static_cast<uint32_t>(ScriptOpcode::ResolveName);
constexpr uint32_t kOperateWord =
    static_cast<uint32_t>(ScriptOpcode::Operate) | (1u << kScriptOperandCountShift);

// Whether the instruction at word `at` reads the operand `depth` places
// below the top of the stack (0 or 1) before anything else happens to it:
// an operator above, or a call or `new`, whose arguments are read as values
// by every callee (a script function binding its parameters, a host method
// reading its arguments, eval its text) while the callee below them is not.
bool ReadsOperand(const uint32_t* code, uint32_t at, uint32_t end, uint32_t depth) {
  if (end - at < 2) return false;
  if (code[at] == kOperateWord) return ReadsTopOperand(code[at + 1], depth != 0);
  if (code[at] != kWordOperateCall || end - at < 3) return false;
  if (code[at + 1] != kOperatorCall && code[at + 1] != kOperatorNew) return false;
  return code[at + 2] > depth;  // the argument count
}

// Whether the value pushed before word `next` is read by what follows
// before anything could change it: the next instruction reads it (above, or
// member access by a name literal, which reads its object), or a literal or
// a variable is pushed and the instruction after reads both. Those in
// between cannot change a variable, so reading the value when it is pushed
// gives what the reader would read.
bool ReadAtOnce(const uint32_t* code, uint32_t next, uint32_t end) {
  if (end - next < 2) return false;
  uint32_t word = code[next];
  if (word == kOperateWord || word == kWordOperateCall) return ReadsOperand(code, next, end, 0);
  // `return name`: the function's end reads the value (RunNameLiteralPair
  // leaves the end of a run alone, whose caller takes what is returned).
  if (word == kWordReturn) return code[next + 1] == 1;
  if (word == kPushAtomWord || word == kPushNameStringWord) {
    if (end - next < 4) return false;
    if (code[next + 2] == kOperateWord) return code[next + 3] == kOperatorMember;
    if (code[next + 2] != kResolveWord) return false;
    return ReadsOperand(code, next + 3, end, 1);
  }
  uint32_t literal = 0;
  if (word == kWordPushInteger || word == kWordPushBoolean || word == kWordPushString) {
    literal = 2;
  } else if (word == kWordPushNumber) {
    literal = 3;
  } else {
    return false;
  }
  if (end - next < literal) return false;
  return ReadsOperand(code, next + literal, end, 1);
}

// Instructions that may run before a value pushed early is read
// (ReadAtOnce): the grant must cover them, so that no pause falls between
// the push and the read.
constexpr uint32_t kReadAtOnceReach = 4;

// The most common variable read, done in place: the site's cache entry
// holds (as ScriptScopeChain::HitsCache checks it) with scopes that are plain
// objects, each the very object recorded or another of its shared layout
// (the variables of another call of the same function), the last one being
// a plain object or the global object holding a member that scripts made;
// the member holds a value that is no member reference. The value read is
// what the cache and ReadMemberAtOnce would give. False, with nothing done,
// in any other case (the general way decides then).
bool ReadCachedAtOnce(const ScriptCallFrame* frame, const ScriptSiteCacheEntry* entry,
                      uint32_t site, ScriptValueHandle* value) {
  const ScriptScopeChain& scopes = frame->current->scopes;
  if (entry == nullptr || entry->position != site || entry->scopes == 0 ||
      entry->scopes > scopes.Depth() || entry->ref.subCode != 0) {
    return false;
  }
  ScriptValueStore* store = frame->store;
  uint32_t last = entry->scopes - 1;
  ScriptObject* owner = nullptr;
  bool onGlobal = false;  // the last scope is the global object
  ScriptDynamicObject* variables = frame->current->variables;
  if (last == 0 && variables != nullptr) {
    // A variable of the running call, found in its variables last time:
    // the innermost scope is known to be that plain object, and only its
    // names are checked, as the walk below checks them.
    if (variables->NameStamp() != entry->stamps[0] ||
        (variables != entry->objects[0] &&
         (!variables->KeepsSharedLayout() || entry->foundPlain == 0))) {
      return false;
    }
    owner = variables;
  }
  for (uint32_t k = owner != nullptr ? 1 : 0; k <= last; ++k) {
    ScriptObjectSlot* slot = store->GetObjectSlot(scopes.At(scopes.Depth() - 1 - k));
    if (slot == nullptr || !slot->ref.IsSelf() || slot->ref.owner == nullptr) return false;
    owner = slot->ref.owner;
    const std::type_info* type = &typeid(*owner);
    if (type == &typeid(ScriptDynamicObject)) {
      auto* scope = static_cast<ScriptDynamicObject*>(owner);
      if (scope->NameStamp() != entry->stamps[k]) return false;
      if (scope != entry->objects[k] &&
          (!scope->KeepsSharedLayout() || (k == last && entry->foundPlain == 0))) {
        return false;
      }
    } else if (type == &typeid(ScriptGlobalObject) && k == last) {
      if (owner != entry->objects[k] ||
          static_cast<ScriptDynamicObject*>(owner)->NameStamp() != entry->stamps[k]) {
        return false;
      }
      onGlobal = true;
    } else {
      return false;
    }
  }
  // The member was found in the last scope recorded: in this one at the
  // same index.
  if (entry->ref.owner != entry->objects[last]) return false;
  int32_t code = entry->ref.memberCode;
  if (onGlobal) {
    if (code < ScriptGlobalObject::kGlobalDynamicBase) return false;
    code -= ScriptGlobalObject::kGlobalDynamicBase;
  }
  auto* object = static_cast<ScriptDynamicObject*>(owner);
  if (static_cast<uint32_t>(code) >= object->MemberCount() || !object->ReadsWithoutEffects()) {
    return false;
  }
  return store->CopyMemberValue(object->MemberValue(static_cast<uint32_t>(code)), value);
}

// A variable of the running call, or a global of top-level code, read at
// a site whose memo holds for the call's variables or the global object
// (ScriptSiteCacheEntry::localAt): the value is pushed as ReadCachedAtOnce
// would read it, and the position moves past the pair.
// `room` is what the grant leaves after the pair, as RunNameLiteralPair
// gets it. False, with nothing done, in any other case.
inline bool ReadLocalAtOnce(ScriptCallFrame* frame, ScriptActivation& activation,
                            const ScriptSiteCacheEntry* entry, uint32_t position, uint32_t end,
                            uint32_t room) {
  if (room <= kReadAtOnceReach || entry->localEnd != end) return false;
  ScriptDynamicObject* holder = activation.variables;
  if (holder != nullptr) {
    // A call's variables: their stamp, checked below, is the recorded one
    // only for variables of the same names at the same indexes. A call
    // is never the outermost activation, whose `return` ends the run.
    if (entry->localGlobal != nullptr) return false;
  } else {
    // Top-level code: the chain is the global object alone.
    const ScriptScopeChain& scopes = activation.scopes;
    if (entry->localGlobal == nullptr || scopes.Depth() != 1 ||
        (entry->localBeforeReturn != 0 && frame->calls.Depth() == 0)) {
      return false;
    }
    ScriptObjectSlot* slot = frame->store->GetObjectSlot(scopes.At(0));
    if (slot == nullptr || !slot->ref.IsSelf() || slot->ref.owner != entry->localGlobal) {
      return false;
    }
    holder = static_cast<ScriptDynamicObject*>(slot->ref.owner);
  }
  ScriptValueHandle value = kScriptEmptyHandle;
  if (holder->NameStamp() != entry->localStamp ||
      !frame->store->CopyMemberValue(holder->MemberValue(entry->localCode), &value)) {
    return false;
  }
  activation.position = static_cast<int32_t>(position + 3);
  int32_t status = kScriptOk;
  frame->Fail(*frame->operands.Push(&status, &value));
  return true;
}

// The object that holds the variable whose site `site` of the running
// activation has a memo that holds (ScriptSiteCacheEntry::localAt, as
// ReadLocalAtOnce checks it): the call's variables, or the global object of
// top-level code. Null when the memo does not hold.
[[gnu::always_inline]] inline ScriptDynamicObject* RememberedHolder(const ScriptCallFrame* frame,
                                             const ScriptActivation& activation,
                                             const ScriptSiteCacheEntry* entry, uint32_t site) {
  if (entry == nullptr || entry->localAt != site ||
      entry->localEnd != static_cast<uint32_t>(activation.end)) {
    return nullptr;
  }
  ScriptDynamicObject* holder = activation.variables;
  if (holder != nullptr) {
    if (entry->localGlobal != nullptr) return nullptr;
  } else {
    const ScriptScopeChain& scopes = activation.scopes;
    if (entry->localGlobal == nullptr || scopes.Depth() != 1) return nullptr;
    ScriptObjectSlot* slot = frame->store->GetObjectSlot(scopes.At(0));
    if (slot == nullptr || !slot->ref.IsSelf() || slot->ref.owner != entry->localGlobal) {
      return nullptr;
    }
    holder = static_cast<ScriptDynamicObject*>(slot->ref.owner);
  }
  return holder->NameStamp() == entry->localStamp ? holder : nullptr;
}

// The integer a remembered variable read at `site` gives (the site's memo
// holds, as ReadLocalAtOnce checks it, and the variable holds an integer):
// into *value, true. False otherwise.
[[gnu::always_inline]] inline bool ReadRememberedInteger(const ScriptCallFrame* frame, const ScriptActivation& activation,
                                  uint32_t site, int32_t* value) {
  const ScriptSiteCacheEntry* entry = activation.code->SiteCacheAt(site);
  ScriptDynamicObject* holder = RememberedHolder(frame, activation, entry, site);
  if (holder == nullptr) return false;
  ScriptValueHandle held = holder->MemberValue(entry->localCode);
  if (ScriptHandleType(held) != kScriptTypeInteger) return false;
  *value = ScriptHandleInteger(held);
  return true;
}

// A step of the shape kScriptStepCompareJump (`literal` true) or
// kScriptStepCompareVariablesJump at `site`: a variable compared with an
// integer literal or with another variable, and a conditional jump on the
// answer (`i < count` of a loop, `if (y < x)`), all five or six
// instructions at once; the line shapes take their line mark before them. Taken only when
// the variables' sites have memos that hold and the variables hold
// integers: the comparison then is that of two integers, and what they
// would push and pop leaves the stack as it was. The stack must have room
// for the two values all the same, so that it grows where it would have
// grown. The caller sees to the grant's room. False, with nothing done, in
// any other case.
[[gnu::always_inline]] inline bool RunCompareJump(ScriptCallFrame* frame, ScriptActivation& activation, uint32_t site,
                           bool literal) {
  const uint32_t* code = activation.code->Code();
  if (!frame->operands.HasRoom(2)) return false;
  int32_t a = 0;
  int32_t b = 0;
  if (!ReadRememberedInteger(frame, activation, site, &a)) return false;
  uint32_t operate = site + 5;
  if (literal) {
    b = static_cast<int32_t>(code[site + 4]);
  } else {
    if (!ReadRememberedInteger(frame, activation, site + 3, &b)) return false;
    operate = site + 6;
  }
  bool answer = false;
  switch (code[operate + 1]) {
    case kOperatorLess: answer = a < b; break;
    case kOperatorLessOrEqual: answer = a <= b; break;
    case kOperatorGreater: answer = a > b; break;
    case kOperatorGreaterOrEqual: answer = a >= b; break;
    case kOperatorEqual:
    case kOperatorStrictEqual: answer = a == b; break;
    case kOperatorNotEqual:
    case kOperatorStrictNotEqual: answer = a != b; break;
    default: return false;
  }
  bool when = code[operate + 2] == kWordJumpIfTrue;
  activation.position = answer == when ? static_cast<int32_t>(code[operate + 3])
                                       : static_cast<int32_t>(operate + 4);
  return true;
}

// A step of the shape kScriptStepLineReturnName at `position`: a line mark,
// then `return name` of a call, all four instructions at once. Taken only
// when the variable's site has a memo that holds and the variable holds a
// value that is no counted cell (a number, a boolean, undefined, null): it
// becomes the result as the return's pop would move it there, and the
// call ends. The stack must have room for the value all the same. The
// caller sees to the grant's room. False, with nothing done, in any other
// case.
inline bool RunLineReturnName(ScriptCallFrame* frame, ScriptActivation& activation,
                                         uint32_t position) {
  uint32_t site = position + 2;
  if (activation.variables == nullptr || frame->calls.Depth() == 0 ||
      !frame->operands.HasRoom(1)) {
    return false;
  }
  const ScriptSiteCacheEntry* entry = activation.code->SiteCacheAt(site);
  ScriptDynamicObject* holder = RememberedHolder(frame, activation, entry, site);
  if (holder == nullptr) return false;
  ScriptValueHandle value = holder->MemberValue(entry->localCode);
  if (ScriptHandleIsBoxed(value) &&
      (ScriptTypeHasSlot(ScriptHandleType(value)) || value == kScriptEmptyHandle)) {
    return false;
  }
  activation.line = static_cast<int32_t>(activation.code->Code()[position + 1]);
  activation.position = static_cast<int32_t>(position + kScriptLineReturnNameWords);
  frame->store->MoveValue(&value, &frame->result);
  bool ended = false;
  EndScriptFunction(frame, true, &ended);
  return true;
}

inline bool RunThisMember(ScriptCallFrame* frame, ScriptActivation& activation, uint32_t position,
                          uint32_t end, uint32_t room);

// A step of the shape found at `position` (not kScriptStepGeneral), taken
// while the grant (`untilCheck` instructions left) has room for all its
// instructions and one more: it never uses the grant up, so the budget and
// the pauses fall where they would fall one instruction at a time. Answers
// the instructions run, 0 when the step cannot be taken (nothing done).
[[gnu::noinline]] uint32_t RunShapedStep(ScriptCallFrame* frame, ScriptActivation& activation,
                                         uint8_t shape, uint32_t position, uint32_t end,
                                         uint32_t untilCheck) {
  if (shape == kScriptStepLineReturnName) {
    return untilCheck > kScriptLineReturnNameInstructions &&
                   end - position >= kScriptLineReturnNameWords &&
                   RunLineReturnName(frame, activation, position)
               ? kScriptLineReturnNameInstructions
               : 0;
  }
  if (shape == kScriptStepLineCompareJump) {
    if (untilCheck <= kScriptCompareJumpInstructions + 1 ||
        end - position < kScriptCompareJumpWords + 2 ||
        !RunCompareJump(frame, activation, position + 2, true)) {
      return 0;
    }
    activation.line = static_cast<int32_t>(activation.code->Code()[position + 1]);
    return kScriptCompareJumpInstructions + 1;
  }
  if (shape == kScriptStepCompareJump) {
    if (untilCheck <= kScriptCompareJumpInstructions || end - position < kScriptCompareJumpWords ||
        !RunCompareJump(frame, activation, position, true)) {
      return 0;
    }
    // A loop's condition that holds goes on to the jump into the loop's
    // body: taken in the same step while the grant has room for it too.
    const uint32_t* code = activation.code->Code();
    uint32_t at = static_cast<uint32_t>(activation.position);
    if (untilCheck > kScriptCompareJumpInstructions + 1 && at < end && end - at > 1 &&
        code[at] == kWordJump) {
      activation.position = static_cast<int32_t>(code[at + 1]);
      return kScriptCompareJumpInstructions + 1;
    }
    return kScriptCompareJumpInstructions;
  }
  if (shape == kScriptStepLineCompareVariablesJump) {
    if (untilCheck <= kScriptCompareVariablesJumpInstructions + 1 ||
        end - position < kScriptCompareVariablesJumpWords + 2 ||
        !RunCompareJump(frame, activation, position + 2, false)) {
      return 0;
    }
    activation.line = static_cast<int32_t>(activation.code->Code()[position + 1]);
    return kScriptCompareVariablesJumpInstructions + 1;
  }
  if (shape == kScriptStepCompareVariablesJump) {
    return untilCheck > kScriptCompareVariablesJumpInstructions &&
                   end - position >= kScriptCompareVariablesJumpWords &&
                   RunCompareJump(frame, activation, position, false)
               ? kScriptCompareVariablesJumpInstructions
               : 0;
  }
  return 0;
}

// RunShapedStep of the two shapes of `this.name`, called by the run loop
// without RunShapedStep's own frame.
[[gnu::noinline]] uint32_t RunThisMemberStep(ScriptCallFrame* frame, ScriptActivation& activation,
                                             uint8_t shape, uint32_t position, uint32_t end,
                                             uint32_t untilCheck) {
  if (shape == kScriptStepThisMember) {
    return untilCheck > kScriptThisMemberInstructions &&
                   end - position >= kScriptThisMemberWords &&
                   RunThisMember(frame, activation, position, end,
                                 untilCheck - kScriptThisMemberInstructions)
               ? kScriptThisMemberInstructions
               : 0;
  }
  if (untilCheck <= kScriptThisMemberInstructions + 1 ||
      end - position < kScriptThisMemberWords + 2 ||
      !RunThisMember(frame, activation, position + 2, end,
                     untilCheck - kScriptThisMemberInstructions - 1)) {
    return 0;
  }
  activation.line = static_cast<int32_t>(activation.code->Code()[position + 1]);
  return kScriptThisMemberInstructions + 1;
}

// The live reference the frame keeps for ref (ScriptCallFrame::
// heldReferences) when it is one equal to ref; null when not.
inline ScriptObjectSlot* HeldReferenceSlot(const ScriptCallFrame* frame,
                                           const ScriptMemberRef& ref) {
  if (ref.memberCode < 0) return nullptr;
  ScriptObjectSlot* kept = frame->store->GetObjectSlot(
      frame->heldReferences[static_cast<uint32_t>(ref.memberCode) %
                            ScriptCallFrame::kHeldReferences]);
  if (kept == nullptr || kept->refcount <= 0 || kept->ref.owner != ref.owner ||
      kept->ref.memberCode != ref.memberCode || kept->ref.subCode != ref.subCode ||
      kept->ref.resolved != ref.resolved) {
    return nullptr;
  }
  return kept;
}

// Pushes a copy of the kept reference (HeldReferenceSlot's answer for ref).
// Inline where it is used: out of line, its call cost every call of a
// global function by name some five instructions more.
[[gnu::always_inline]] inline void PushHeldReference(ScriptCallFrame* frame,
                                                     const ScriptMemberRef& ref,
                                                     ScriptObjectSlot* kept) {
  ScriptValueHandle reference = kScriptEmptyHandle;
  frame->store->CopyObjectValue(
      frame->heldReferences[static_cast<uint32_t>(ref.memberCode) %
                            ScriptCallFrame::kHeldReferences],
      kept, &reference);
  int32_t status = kScriptOk;
  frame->Fail(*frame->operands.Push(&status, &reference));
}

// A name found on the global object through the site's cache, as the
// callee of a call by name (`f(...)`) most often is: when the entry holds
// (as ScriptScopeChain::HitsCache checks it: the scopes passed over are
// plain objects of the recorded names, each the recorded object or another
// of its shared layout, the last is the very global object recorded with
// its recorded names) and the frame keeps a reference equal to the entry's
// (ScriptCallFrame::heldReferences), a copy of that reference is pushed, as
// the look-up and PushScopeReference would push it. One pass over the
// scopes, without the found reference copied out and the owner's class
// asked again. False, with nothing done, in any other case (the general
// way decides then, and keeps a reference for the next time). Out of the
// run loop's line: inlined there it cost every other step of the loop more
// than its call saves.
[[gnu::noinline]] bool PushCachedGlobalReference(ScriptCallFrame* frame,
                                                 const ScriptSiteCacheEntry* entry, uint32_t site) {
  const ScriptScopeChain& scopes = frame->current->scopes;
  if (entry == nullptr || entry->position != site || entry->scopes == 0 ||
      entry->scopes > scopes.Depth()) {
    return false;
  }
  uint32_t last = entry->scopes - 1;
  const ScriptMemberRef& ref = entry->ref;
  if (ref.owner == nullptr || ref.owner != entry->objects[last] || ref.memberCode < 0) {
    return false;
  }
  ScriptValueStore* store = frame->store;
  ScriptObjectSlot* kept = HeldReferenceSlot(frame, ref);
  if (kept == nullptr) return false;
  uint32_t k = 0;
  // The innermost scope known to be the running call's variables, a plain
  // object, which the global object is not: only its names are checked,
  // as the walk below checks them.
  if (ScriptDynamicObject* variables = frame->current->variables) {
    if (last == 0 || variables->NameStamp() != entry->stamps[0] ||
        (variables != entry->objects[0] && !variables->KeepsSharedLayout())) {
      return false;
    }
    k = 1;
  }
  for (; k <= last; ++k) {
    ScriptObjectSlot* slot = store->GetObjectSlot(scopes.At(scopes.Depth() - 1 - k));
    if (slot == nullptr || !slot->ref.IsSelf() || slot->ref.owner == nullptr) return false;
    ScriptObject* owner = slot->ref.owner;
    const std::type_info* type = &typeid(*owner);
    if (k == last) {
      if (owner != entry->objects[k] || type != &typeid(ScriptGlobalObject)) return false;
    } else if (type != &typeid(ScriptDynamicObject)) {
      return false;
    }
    auto* scope = static_cast<ScriptDynamicObject*>(owner);
    if (scope->NameStamp() != entry->stamps[k]) return false;
    if (scope != entry->objects[k] && !scope->KeepsSharedLayout()) return false;
  }
  PushHeldReference(frame, ref, kept);
  return true;
}

// The site's memo of a global found from a call (ScriptSiteCacheEntry::
// globalAt) holds for the running call: the reference is pushed as
// PushCachedGlobalReference pushes it, and the position moves past the
// pair. False, with nothing done, when it does not hold.
inline bool PushGlobalAtOnce(ScriptCallFrame* frame, ScriptActivation& activation,
                             const ScriptSiteCacheEntry* entry, uint32_t position, uint32_t end) {
  ScriptDynamicObject* variables = activation.variables;
  const ScriptScopeChain& scopes = activation.scopes;
  if (entry->globalAt != position || entry->globalEnd != end ||
      scopes.Depth() != entry->globalScopes) {
    return false;
  }
  if (entry->globalScopes == 1 ? variables != nullptr
                               : variables == nullptr ||
                                     variables->NameStamp() != entry->globalVariablesStamp ||
                                     !variables->KeepsSharedLayout()) {
    return false;
  }
  ScriptObjectSlot* slot = frame->store->GetObjectSlot(scopes.At(0));
  if (slot == nullptr || !slot->ref.IsSelf() || slot->ref.owner != entry->globalObject ||
      static_cast<ScriptDynamicObject*>(slot->ref.owner)->NameStamp() != entry->globalStamp) {
    return false;
  }
  ScriptObjectSlot* kept = HeldReferenceSlot(frame, entry->globalRef);
  if (kept == nullptr) return false;
  activation.position = static_cast<int32_t>(position + 3);
  PushHeldReference(frame, entry->globalRef, kept);
  return true;
}

// A variable or a global read at a site whose memo holds (ReadLocalAtOnce,
// PushGlobalAtOnce): the pair run as one step of two instructions.
inline bool RunRememberedNamePair(ScriptCallFrame* frame, ScriptActivation& activation,
                                  const ScriptSiteCacheEntry* entry, uint32_t position,
                                  uint32_t end, uint32_t room) {
  if (entry == nullptr) return false;
  if (entry->localAt == position) return ReadLocalAtOnce(frame, activation, entry, position, end, room);
  return PushGlobalAtOnce(frame, activation, entry, position, end);
}

// Whether `owner`, another object than the one the member site's entry
// recorded, is a plain object holding the site's name at the index the
// entry recorded: objects made by the same steps (the objects of one
// constructor, the nodes of a list) hold their names at the same indexes.
// A plain object holds a name at one index at most and resolves it there,
// so the look-up would answer that very member.
bool HoldsCachedMemberName(ScriptObject* owner, const ScriptSiteCacheEntry* entry,
                           const CompiledScript* script, bool atomWord, uint32_t index) {
  if (&typeid(*owner) != &typeid(ScriptDynamicObject) || entry->ref.subCode != 0 ||
      entry->ref.owner != entry->objects[0]) {
    return false;
  }
  auto* object = static_cast<ScriptDynamicObject*>(owner);
  uint32_t code = static_cast<uint32_t>(entry->ref.memberCode);
  if (code >= object->MemberCount() || !object->IsPlainByNames()) return false;
  const SharedWideString& held = object->MemberName(code);
  SharedWideString atomText;
  const SharedWideString* name = nullptr;
  if (atomWord) {
    GetAtomText(static_cast<int32_t>(index & kScriptMaxSlotIndex), &atomText);
    name = &atomText;
  } else {
    name = &script->StringAt(index);
  }
  if (held.length == 0 || held.length != name->length) return false;
  if (held.buffer == name->buffer && held.offset == name->offset) return true;
  return held.CompareTo(*name) == 0;
}

// Whether `owner`, another object than the one the member site's entry
// recorded last, is a plain object of a layout the site has resolved its
// name on before (RecordScriptSiteLayout): *ref becomes the reference to
// the name's member there.
bool FindRecordedLayout(ScriptObject* owner, const ScriptSiteCacheEntry* entry, uint32_t site,
                        ScriptMemberRef* ref) {
  if (entry->layoutsAt != site || &typeid(*owner) != &typeid(ScriptDynamicObject)) return false;
  auto* object = static_cast<ScriptDynamicObject*>(owner);
  int32_t code = FindScriptSiteLayout(entry, site, object->NameStamp());
  if (code < 0 || static_cast<uint32_t>(code) >= object->MemberCount() ||
      !object->IsPlainByNames()) {
    return false;
  }
  ref->owner = owner;
  ref->memberCode = code;
  ref->subCode = 0;
  ref->resolved = 1;
  return true;
}

// The member the site's cache entry (the entry of the name literal at
// `site`) gives for the object of `slot` when that entry holds for it: that
// very plain object (a value of its own, not a reference to it) with the
// name stamp recorded, or another of a layout the site met before, or one
// that holds the recorded member under the same name. False when it does
// not hold.
bool CachedMemberOf(ScriptObjectSlot* slot, const ScriptSiteCacheEntry* entry, uint32_t site,
                    const CompiledScript* script, bool atomWord, uint32_t index,
                    ScriptMemberRef* ref) {
  if (entry == nullptr || entry->position != site || entry->scopes != 1) return false;
  // The kind is asked first, as AccessMember asks it: an object at the
  // address of one that went away may be of another class.
  ScriptObject* owner = slot != nullptr && slot->ref.IsSelf() ? slot->ref.owner : nullptr;
  if (owner == nullptr) return false;
  *ref = entry->ref;
  if (owner != entry->objects[0]) {
    // A layout the site met before is found by its stamp first: a site
    // meeting several layouts in turn (a method of objects of several
    // constructors) would otherwise compare the name as text every time.
    if (!FindRecordedLayout(owner, entry, site, ref)) {
      if (!HoldsCachedMemberName(owner, entry, script, atomWord, index)) return false;
      ref->owner = owner;
    }
  } else if (owner->GetKind() != kScriptObjectKindDynamic ||
             static_cast<ScriptDynamicObject*>(owner)->NameStamp() != entry->stamps[0]) {
    return false;
  }
  return true;
}

// Member access by a name literal (a.name) whose site's cache entry holds
// for the object on top of the stack: that very plain object (a value of
// its own, not a reference to it) with the name stamp recorded. The member
// is the one recorded, so neither the name nor the look-up is needed: the
// top becomes the member's value (readNow, when it reads at once) or a
// reference to it, as ApplyMemberByToken would make it. False, with nothing
// done, in any other case.
bool RunCachedMember(ScriptCallFrame* frame, const ScriptSiteCacheEntry* entry, uint32_t site,
                     bool readNow, const CompiledScript* script, bool atomWord, uint32_t index) {
  if (frame->operands.Depth() == 0) return false;
  ScriptValueStore* store = frame->store;
  ScriptObjectSlot* slot = store->GetObjectSlot(frame->operands.Peek(0));
  ScriptMemberRef ref;
  if (!CachedMemberOf(slot, entry, site, script, atomWord, index, &ref)) return false;
  ScriptValueHandle result = kScriptEmptyHandle;
  int32_t status = kScriptOk;
  if (!readNow || !ReadMemberAtOnce(store, ref, &result)) {
    MakeHeldMemberReference(store, &status, ref, &result, frame->heldMemberReferences);
  }
  // The object goes after the result is made: the reference holds its owner.
  ScriptValueHandle object = kScriptEmptyHandle;
  frame->operands.Pop(&object, 1);
  store->Release(&object);
  if (status != kScriptOk) {
    store->Release(&result);
    frame->Fail(status);
    return true;
  }
  frame->Fail(*frame->operands.Push(&status, &result));
  return true;
}

// Whether the value that the name pair at `position` (its next
// instruction at `next`) pushes is read at once (ReadAtOnce), remembered in
// the site's entry, while `room` instructions may still run before the next
// pause: RunNameLiteralPair's decision, which that function makes in its
// own lines (the run loop's code is laid out better so).
inline bool SiteReadsAtOnce(const ScriptCallFrame* frame, ScriptSiteCacheEntry* entry,
                            const uint32_t* code, uint32_t position, uint32_t next, uint32_t end,
                            uint32_t room) {
  if (room <= kReadAtOnceReach) return false;
  bool readNow = false;
  if (entry != nullptr && entry->decodedAt == position && entry->decodedEnd == end) {
    readNow = entry->readsAtOnce != 0;
  } else {
    readNow = ReadAtOnce(code, next, end);
    if (entry != nullptr) {
      entry->decodedAt = position;
      entry->decodedEnd = end;
      entry->readsAtOnce = readNow ? 1 : 0;
    }
  }
  // The outermost activation's return ends the run: its caller gets the
  // reference as before.
  return readNow && !(code[next] == kWordReturn && frame->calls.Depth() == 0);
}

// Whether the member of the this-value that a `this.name` step at `next`
// follows is read by the binary operator right after that step (`this.width
// * this.height`), while `room` instructions may still run before the next pause:
// the first member may then be read when it is pushed. Only a plain object's
// member reads at once (ReadMemberAtOnce), and the second step reads a member
// of the same object, which has no effect, so both read what the operator
// would read.
inline bool ThisMemberReadBeforeOperator(const ScriptActivation& activation, const uint32_t* code,
                                         uint32_t next, uint32_t end, uint32_t room) {
  if (room <= kScriptThisMemberInstructions + 1 || end - next <= kScriptThisMemberWords) {
    return false;
  }
  const uint8_t* shapes = activation.code->StepShapes();
  if (shapes[next] != kScriptStepThisMember) return false;
  uint32_t at = next + kScriptThisMemberWords;
  return code[at] == kOperateWord && end - at >= 2 && IsScriptBinaryValueOperator(code[at + 1]);
}

// `this.name` as a step: the this-value's member read (or its reference
// made) where the value lies, without a copy of it pushed and dropped, when
// the member's site has a memo that holds for it (CachedMemberOf). The pair
// of `this` and the pair of the member, four instructions; the caller sees
// to the grant's room (`room` is what is left of it after them). False,
// with nothing done, in any other case.
inline bool RunThisMember(ScriptCallFrame* frame, ScriptActivation& activation, uint32_t position,
                          uint32_t end, uint32_t room) {
  uint32_t site = position + 3;
  uint32_t next = position + kScriptThisMemberWords;
  const CompiledScript* script = activation.code;
  const uint32_t* code = script->Code();
  bool atomWord = code[site] == kPushAtomWord;
  uint32_t index = code[site + 1];
  if (!atomWord && index >= script->StringCount()) return false;  // the ordinary path reports it
  if (!frame->operands.HasRoom(1)) return false;
  ScriptValueStore* store = frame->store;
  ScriptSiteCacheEntry* entry = script->SiteCacheAt(site);
  ScriptMemberRef ref;
  if (!CachedMemberOf(store->GetObjectSlot(activation.thisValue), entry, site, script, atomWord,
                      index, &ref)) {
    return false;
  }
  bool readNow = SiteReadsAtOnce(frame, entry, code, site, next, end, room) ||
                 ThisMemberReadBeforeOperator(activation, code, next, end, room);
  activation.position = static_cast<int32_t>(next);
  ScriptValueHandle result = kScriptEmptyHandle;
  int32_t status = kScriptOk;
  if (!readNow || !ReadMemberAtOnce(store, ref, &result)) {
    MakeHeldMemberReference(store, &status, ref, &result, frame->heldMemberReferences);
  }
  if (status != kScriptOk) {
    store->Release(&result);
    frame->Fail(status);
    return true;
  }
  frame->Fail(*frame->operands.Push(&status, &result));
  return true;
}

// `name++` and its kin as a variable look-up compiles them: a variable
// found through its site's cache and directly followed by ++ or -- is
// stepped in place, as the operator steps it through the reference that the
// look-up would push, without that reference made and dropped. Answers
// false, having done nothing, unless the next instruction is such an
// operator and the variable reads in place (ReadMemberAtOnce); otherwise the
// position is past the operator and its result is on the stack.
bool RunStepOfName(ScriptCallFrame* frame, const ScriptMemberRef& found, uint32_t next,
                   uint32_t end) {
  const uint32_t* code = frame->current->code->Code();
  if (end - next < 2 || code[next] != kOperateWord) return false;
  uint32_t op = code[next + 1];
  if (op != kOperatorPrefixDecrement && op != kOperatorPrefixIncrement &&
      op != kOperatorPostfixDecrement && op != kOperatorPostfixIncrement) {
    return false;
  }
  ScriptValueStore* store = frame->store;
  ScriptValueHandle old = kScriptEmptyHandle;
  if (!ReadMemberAtOnce(store, found, &old)) return false;
  frame->current->position = static_cast<int32_t>(next + 2);
  ScriptValueHandle result = kScriptEmptyHandle;
  int32_t status = StepMemberValue(store, op, found, &old, &result);
  if (status != kScriptOk) {
    store->Release(&result);
    frame->Fail(status);
    return true;
  }
  frame->Fail(*frame->operands.Push(&status, &result));
  return true;
}

// `this` names no variable: a copy of the activation's this-value is
// pushed, as ResolveScriptToken gives it. Out of the run loop's line: rare
// beside the variables.
[[gnu::noinline]] void PushThisValue(ScriptCallFrame* frame) {
  ScriptValueHandle self = frame->current->thisValue;
  if (self == kScriptEmptyHandle) self = kScriptUndefinedHandle;
  ScriptValueHandle value = kScriptEmptyHandle;
  frame->store->CopyValue(self, &value);
  int32_t status = kScriptOk;
  frame->Fail(*frame->operands.Push(&status, &value));
}

// PushNameString or PushAtom directly followed by ResolveName or by
// `Operate 24` (a.name), the way every variable access and every member
// access by name is compiled: the name goes to the look-up as a token made
// from the script's string and its atom (looked up once per script), or
// from the atom, without a name value made and dropped in between. When
// what follows reads the result at once and `room` instructions may still
// run before the next pause, the value is pushed instead of the reference.
// A variable stepped by ++ or -- right after may take the operator along
// (RunStepOfName) when room is left for it, and a PopResult after that:
// *ran receives the instructions run, 2 to 4. `entry` is the site's cache
// entry (SiteCacheAt). Answers false, having done nothing, when the two
// instructions are not there.
bool RunNameLiteralPair(ScriptCallFrame* frame, ScriptSiteCacheEntry* entry, uint32_t position,
                        uint32_t end, uint32_t room, uint32_t* ran) {
  *ran = 2;
  const CompiledScript* script = frame->current->code;
  const uint32_t* code = script->Code();
  if (end - position < 3) return false;
  bool member = false;
  if (code[position + 2] != kResolveWord) {
    if (end - position < 4 || code[position + 2] != kOperateWord ||
        code[position + 3] != kOperatorMember) {
      return false;
    }
    member = true;
  }
  bool atomWord = code[position] == kPushAtomWord;
  uint32_t index = code[position + 1];
  if (!atomWord && index >= script->StringCount()) return false;  // the ordinary path reports it
  uint32_t next = position + (member ? 4 : 3);
  frame->current->position = static_cast<int32_t>(next);
  if (!member && atomWord && index == static_cast<uint32_t>(kAtom_this)) {
    PushThisValue(frame);
    return true;
  }
  bool readNow = false;
  if (room > kReadAtOnceReach) {
    if (entry != nullptr && entry->decodedAt == position && entry->decodedEnd == end) {
      readNow = entry->readsAtOnce != 0;
    } else {
      readNow = ReadAtOnce(code, next, end);
      if (entry != nullptr) {
        entry->decodedAt = position;
        entry->decodedEnd = end;
        entry->readsAtOnce = readNow ? 1 : 0;
      }
    }
  }
  // The outermost activation's return ends the run: its caller gets the
  // reference as before.
  if (readNow && code[next] == kWordReturn && frame->calls.Depth() == 0) readNow = false;
  // The cached ways need no name: a site of `this` or `null` never records
  // a look-up in its entry (neither is looked up in the scopes), so an
  // entry of the site is one of a variable.
  if (!member && readNow) {
    ScriptValueHandle value = kScriptEmptyHandle;
    if (ReadCachedAtOnce(frame, entry, position, &value)) {
      // Found in the call's variables, or on the global object by
      // top-level code: the site's memo for the next visits
      // (ReadLocalAtOnce).
      bool inCall = frame->current->variables != nullptr;
      if (entry->scopes == 1 && (inCall ? entry->foundPlain != 0
                                        : frame->current->scopes.Depth() == 1 &&
                                              &typeid(*entry->objects[0]) ==
                                                  &typeid(ScriptGlobalObject))) {
        entry->localAt = position;
        entry->localEnd = end;
        entry->localCode = static_cast<uint32_t>(entry->ref.memberCode) -
                           (inCall ? 0u : ScriptGlobalObject::kGlobalDynamicBase);
        entry->localStamp = entry->stamps[0];
        entry->localBeforeReturn = code[next] == kWordReturn ? 1 : 0;
        entry->localGlobal = inCall ? nullptr : entry->objects[0];
      }
      int32_t status = kScriptOk;
      frame->Fail(*frame->operands.Push(&status, &value));
      return true;
    }
  }
  // Not before a step (`i++` of a global is stepped in place below).
  if (!member && !readNow && (end - next < 2 || code[next] != kOperateWord) &&
      PushCachedGlobalReference(frame, entry, position)) {
    // Found on the global object, alone in the chain or past a call's
    // variables, at a site whose next instruction never reads at once: the
    // site's memo for the next visits (PushGlobalAtOnce).
    ScriptDynamicObject* variables = frame->current->variables;
    uint32_t depth = frame->current->scopes.Depth();
    if (entry->scopes == depth && (variables != nullptr ? depth == 2 : depth == 1) &&
        entry->decodedAt == position && entry->decodedEnd == end && entry->readsAtOnce == 0) {
      entry->globalAt = position;
      entry->globalEnd = end;
      entry->globalScopes = depth;
      entry->globalVariablesStamp = variables != nullptr ? variables->NameStamp() : 0;
      entry->globalObject = entry->objects[depth - 1];
      entry->globalStamp = entry->stamps[depth - 1];
      entry->globalRef = entry->ref;
    }
    return true;
  }
  if (member && RunCachedMember(frame, entry, position, readNow, script, atomWord, index)) {
    return true;
  }
  ScriptMemberRef found;
  if (!member && frame->current->scopes.HitsCache(entry, position, &found)) {
    // Found as last time: the name itself is not needed.
    if (!readNow && room > 0 && RunStepOfName(frame, found, next, end)) {
      *ran = 3;
      // `i++;` as a statement (a loop's step): the PopResult after it
      // joins the step too while there is room.
      uint32_t after = next + 2;
      if (room > 1 && !frame->Failed() && end - after > 1 && code[after] == kWordPopResult &&
          code[after + 1] == 1) {
        frame->current->position = static_cast<int32_t>(after + 2);
        PopIntoResult(frame);
        *ran = 4;
      }
      return true;
    }
    PushScopeReference(frame, found, readNow);
    return true;
  }
  int32_t atom = atomWord ? static_cast<int32_t>(index & kScriptMaxSlotIndex)
                         : script->NameAtomAt(index);
  ScriptNameToken token;
  if (atomWord) {
    token.SetAtom(atom);
  } else {
    token.text.Assign(script->StringAt(index));
    token.atom = atom;
  }
  if (member) {
    ApplyMemberByToken(frame, token, entry, position, readNow);
  } else {
    ResolveScriptToken(frame, token, entry, position, readNow);
  }
  return true;
}

// `a = v`, the most common assignment: the target a reference to a member
// of a plain object or one that scripts made on the global object (a
// variable, this.x), the value one that needs no reading through (no member
// reference). The value is stored as SetMemberValue stores it and the
// reference stays on the stack as the assignment's result, as the general
// way leaves it. False, with nothing done, in any other case.
[[gnu::noinline]] bool AssignInPlace(ScriptCallFrame* frame) {
  if (frame->operands.Depth() < 2) return false;
  ScriptValueStore* store = frame->store;
  ScriptValueHandle value = frame->operands.Peek(0);
  if (ScriptHandleType(value) == kScriptTypeObject) {
    ScriptObjectSlot* held = store->GetObjectSlot(value);
    if (held == nullptr || !held->ref.IsSelf()) return false;
  }
  ScriptObjectSlot* slot = store->GetObjectSlot(frame->operands.Peek(1));
  if (slot == nullptr || slot->ref.owner == nullptr || slot->ref.subCode != 0) return false;
  ScriptObject* owner = slot->ref.owner;
  int32_t code = slot->ref.memberCode;
  const std::type_info* type = &typeid(*owner);
  if (type == &typeid(ScriptGlobalObject)) {
    if (code < ScriptGlobalObject::kGlobalDynamicBase) return false;
    code -= ScriptGlobalObject::kGlobalDynamicBase;
  } else if (type != &typeid(ScriptDynamicObject)) {
    return false;
  }
  auto* object = static_cast<ScriptDynamicObject*>(owner);
  if (static_cast<uint32_t>(code) >= object->MemberCount()) return false;
  // The value moves from the stack into the member: its reference is the
  // stack's, so nothing is counted; the member's old value goes after.
  ScriptValueHandle popped = kScriptEmptyHandle;
  frame->operands.Pop(&popped, 1);
  object->MoveIntoMember(static_cast<uint32_t>(code), store, &popped);
  return true;
}

// A binary operator of those IntegerOperatorInPlace computes, with an
// operand that is a reference to a member that reads in place
// (ReadMemberAtOnce: a variable, a member of a plain object), as when the
// left operand was looked up before a call or a member access on the right
// (`total + f(x)`, `this.size + by`): such operands are read where they
// lie, which has no effect the general way's reading would not have, and
// the operator is computed on integers when they are. False when it is not
// (the operands read so far stay read; the general way then computes it).
[[gnu::noinline]] bool ReadOperandsOfInteger(ScriptCallFrame* frame, uint32_t op) {
  switch (op) {
    case kOperatorLess:
    case kOperatorLessOrEqual:
    case kOperatorGreater:
    case kOperatorGreaterOrEqual:
    case kOperatorEqual:
    case kOperatorStrictEqual:
    case kOperatorNotEqual:
    case kOperatorStrictNotEqual:
    case kOperatorAdd:
    case kOperatorSubtract:
    case kOperatorMultiply:
    case kOperatorRemainder:
      break;
    default:
      return false;
  }
  if (frame->operands.Depth() < 2) return false;
  ScriptValueStore* store = frame->store;
  for (uint32_t below = 0; below < 2; ++below) {
    ScriptObjectSlot* slot = store->GetObjectSlot(frame->operands.Peek(below));
    if (slot == nullptr || slot->ref.IsSelf()) continue;
    ScriptValueHandle value = kScriptEmptyHandle;
    if (!ReadMemberAtOnce(store, slot->ref, &value)) return false;
    // The reference goes after its value is read: it may hold the owner.
    store->ReleaseObjectValue(frame->operands.Exchange(below, value), slot);
  }
  return IntegerOperatorInPlace(&frame->operands, op);
}

// A comparison of two integers just computed, that the conditional jump at
// word `next` takes at once (`n < 2`, `i < count` of a loop): the jump runs
// in the same step while the grant has room for it, counted as one more
// instruction (as the name pairs). Nothing is done otherwise.
inline void JumpOnComparison(ScriptCallFrame* frame, const uint32_t* code, uint32_t next,
                             uint32_t end, uint32_t* untilCheck) {
  if (*untilCheck <= 1 || end - next < 2 ||
      (code[next] != kWordJumpIfFalse && code[next] != kWordJumpIfTrue) ||
      ScriptHandleType(frame->operands.Peek(0)) != kScriptTypeBoolean) {
    return;
  }
  --*untilCheck;
  ScriptValueHandle condition = kScriptEmptyHandle;
  frame->operands.Pop(&condition, 1);  // a boolean: nothing to release
  bool when = code[next] == kWordJumpIfTrue;
  frame->current->position = (ScriptHandleBoolean(condition) != 0) == when
                                 ? static_cast<int32_t>(code[next + 1])
                                 : static_cast<int32_t>(next + 2);
}

}  // namespace

int32_t* ExecuteInstructions(ScriptInterpreter* interpreter, int32_t* status,
                             ScriptCallFrame* frame, bool* finished, ScriptPauseCallback pause,
                             void* data) {
  *finished = false;
  if (!interpreter->EnsureTypeofText()) frame->Fail(kScriptNoMemory);
  // A run stopped by its budget stays stopped.
  if (frame->budget.Exhausted() && frame->ended == 0) frame->Fail(kScriptStopped);
  // The instructions the loop may run before it next settles them with the
  // budget and asks the pause callback; counting them down is the whole
  // per-instruction cost of both.
  uint32_t granted = frame->budget.Grant(pause != nullptr);
  uint32_t untilCheck = granted;
  uint32_t ran = 0;  // instructions run in one step by RunNameLiteralPair
  // What the instructions allocate counts against the run's memory bound;
  // past it allocations fail, and the run ends with kScriptNoMemory below.
  DeviceMeterScope metered(&frame->memory);
  while (!frame->Failed() && frame->ended == 0) {
    ScriptActivation& activation = *frame->current;
    uint32_t position = static_cast<uint32_t>(activation.position);
    uint32_t end = static_cast<uint32_t>(activation.end);
    if (IsAtEnd(activation)) {
      bool ended = false;
      EndScriptFunction(frame, false, &ended);
      continue;
    }
    // A run of instructions whose shape was found beforehand, taken as one
    // step while the grant has room for all of them and one more: it
    // never uses the grant up, so the budget and the pauses fall where
    // they would fall one instruction at a time.
    const uint8_t* shapes = activation.code->StepShapes();
    if (shapes != nullptr && shapes[position] != kScriptStepGeneral) {
      uint8_t shape = shapes[position];
      uint32_t shaped =
          shape >= kScriptStepThisMember
              ? RunThisMemberStep(frame, activation, shape, position, end, untilCheck)
              : RunShapedStep(frame, activation, shape, position, end, untilCheck);
      if (shaped != 0) {
        untilCheck -= shaped;
        continue;
      }
    }
    const uint32_t* code = activation.code->Code();
    uint32_t word = code[position];
    // The two most frequent instructions that cannot fail but for lack of
    // memory run here without the general decoding. A line mark takes the
    // instruction after it along in the same step while the grant has room
    // for both, counted as two (as the name pairs below): the budget and
    // the pauses fall where they would fall one instruction at a time.
    bool markOnly = false;
    if (word == kWordLine && end - position > 1) {
      activation.line = static_cast<int32_t>(code[position + 1]);
      position += 2;
      activation.position = static_cast<int32_t>(position);
      markOnly = untilCheck <= 1 || position >= end;
      if (!markOnly) {
        --untilCheck;
        word = code[position];
      }
    }
    // A variable or a global read through its site's memo (two
    // instructions, the first counted here) takes an integer literal after
    // it along (`n - 1`, `n < 2`) while the grant has room for it.
    ScriptSiteCacheEntry* entry = nullptr;
    bool namePair = !markOnly && (word == kPushNameStringWord || word == kPushAtomWord);
    if (namePair) entry = activation.code->SiteCacheAt(position);
    if (namePair && untilCheck > 1 &&
        RunRememberedNamePair(frame, activation, entry, position, end, untilCheck - 2)) {
      --untilCheck;
      position += 3;
      markOnly = untilCheck <= 1 || frame->Failed() || end - position < 2 ||
                 code[position] != kWordPushInteger ||
                 ScriptHandleType(frame->operands.Peek(0)) != kScriptTypeInteger;
      if (!markOnly) {
        --untilCheck;
        word = kWordPushInteger;
      }
    }
    if (markOnly) {
      // Counted below.
    } else if (word == kWordLine && end - position > 1) {
      activation.line = static_cast<int32_t>(code[position + 1]);
      activation.position = static_cast<int32_t>(position + 2);
    } else if (word == kWordPushInteger && end - position > 1) {
      uint32_t next = position + 2;
      activation.position = static_cast<int32_t>(next);
      ScriptValueHandle value = MakeScriptIntegerHandle(static_cast<int32_t>(code[position + 1]));
      int32_t pushed = kScriptOk;
      frame->Fail(*frame->operands.Push(&pushed, &value));
      // An integer literal most often is the right operand of an operator
      // right after (`n - 1`, `i < count`): on two integers that runs in
      // the same step while the grant has room for both, counted as two.
      if (untilCheck > 1 && end - next > 1 && code[next] == kOperateWord &&
          pushed == kScriptOk && IntegerOperatorInPlace(&frame->operands, code[next + 1])) {
        --untilCheck;
        activation.position = static_cast<int32_t>(next + 2);
        JumpOnComparison(frame, code, next + 2, end, &untilCheck);
        // The answer most often is an argument of the call right after
        // (`f(n - 1)`): the call joins the step too while there is room.
        uint32_t at = static_cast<uint32_t>(activation.position);
        if (untilCheck > 1 && at < end && end - at > 2 && code[at] == kWordOperateCall &&
            code[at + 1] == kOperatorCall) {
          --untilCheck;
          activation.position = static_cast<int32_t>(at + 3);
          CallScriptFunction(interpreter, frame, code[at + 2], false);
        }
      }
    } else if ((word == kPushNameStringWord || word == kPushAtomWord) && untilCheck > 1 &&
               RunNameLiteralPair(frame, entry, position, end, untilCheck - 2, &ran)) {
      // Two or three instructions in one step, counted as such: only while
      // the grant has room for all, so that the budget and the pauses fall
      // where they would fall one instruction at a time.
      untilCheck -= ran - 1;  // all but the last, which is counted below
    } else if (word == kOperateWord && end - position > 1) {
      // An operator (calls have two words): on two integers computed here,
      // anything else by the general dispatcher, without asking again.
      uint32_t next = position + 2;
      activation.position = static_cast<int32_t>(next);
      uint32_t op = code[position + 1];
      if (!IntegerOperatorInPlace(&frame->operands, op)) {
        if (op == kOperatorAssign) {
          if (!AssignInPlace(frame)) {
            ApplyScriptOperatorInGeneral(interpreter, frame, op);
          } else if (untilCheck > 1 && end - next > 1 && code[next] == kWordPopResult &&
                     code[next + 1] == 1) {
            // `a = v;` as a statement: the PopResult after it takes the
            // reference left on the stack in the same step while the grant
            // has room for both, counted as two (as the name pairs).
            --untilCheck;
            activation.position = static_cast<int32_t>(next + 2);
            PopIntoResult(frame);
          }
        } else if (ReadOperandsOfInteger(frame, op)) {
          JumpOnComparison(frame, code, next, end, &untilCheck);
        } else {
          ApplyScriptOperatorInGeneral(interpreter, frame, op);
        }
      } else if (untilCheck > 1 && end - next > 1 && code[next] == kWordReturn &&
                 code[next + 1] == 1) {
        // `return a + b;`: the return takes the answer in the same step
        // while the grant has room for both, counted as two, as the
        // return below runs it.
        --untilCheck;
        activation.position = static_cast<int32_t>(next + 2);
        ScriptValueHandle top = kScriptEmptyHandle;
        frame->operands.Pop(&top, 1);
        frame->store->MoveValue(&top, &frame->result);
        bool ended = false;
        EndScriptFunction(frame, true, &ended);
        if (ended) break;
      } else {
        JumpOnComparison(frame, code, next, end, &untilCheck);
      }
    } else if (word == kWordOperateCall && end - position > 2 &&
               code[position + 1] == kOperatorCall) {
      // A call (not `new`), the most frequent instruction of the general
      // way: entered here without its decoding. It never ends the run.
      activation.position = static_cast<int32_t>(position + 3);
      CallScriptFunction(interpreter, frame, code[position + 2], false);
    } else if (word == kWordReturn && end - position > 1 && code[position + 1] == 1 &&
               frame->operands.Depth() != 0) {
      // `return value`, as the general way runs it: the top popped into the
      // result, then the end of the function.
      activation.position = static_cast<int32_t>(position + 2);
      // The stack holds the value (checked above): moved into the result.
      ScriptValueHandle top = kScriptEmptyHandle;
      frame->operands.Pop(&top, 1);
      frame->store->MoveValue(&top, &frame->result);
      bool ended = false;
      EndScriptFunction(frame, true, &ended);
      if (ended) break;
    } else if (word == kWordJump && end - position > 1) {
      // A jump (the ends of loops, of their bodies, of `if` branches):
      // nothing to decode.
      activation.position = static_cast<int32_t>(code[position + 1]);
    } else {
      uint32_t opcode = InstructionOpcode(word);
      uint32_t count = InstructionOperandCount(word);
      if (count >= end - position || !IsValidOperandCount(opcode, count)) {
        frame->Fail(kScriptBadOpcode);
        break;
      }
      const uint32_t* words = code + position + 1;
      // Set before the instruction runs: a call suspends the activation at
      // the next instruction, a jump overwrites it.
      activation.position = static_cast<int32_t>(position + 1 + count);
      ExecuteInstruction(interpreter, frame, opcode, count, words);
      if (frame->ended != 0) break;
    }
    if (--untilCheck != 0 || frame->Failed()) continue;
    // The grant is used up: settle it, then ask the callback.
    if (!frame->budget.Spend(granted)) {
      StopUnlessOver(frame);
      break;
    }
    granted = frame->budget.Grant(pause != nullptr);
    untilCheck = granted;
    if (pause != nullptr && pause(data)) {
      *status = kScriptOk;
      return status;
    }
  }
  // What is left of the grant needs no settling: the run is over. A run
  // that reached its memory bound reports that, whatever the failed
  // allocation made of it on the way.
  if (frame->memory.exceeded && frame->ended == 0) frame->error.status = kScriptNoMemory;
  *finished = true;
  // A run that has ended leaves the store as it would be without the
  // chains that places of its call stack keep, nor the references the
  // frame kept for look-ups.
  frame->calls.DropKeptScopes();
  frame->DropHeldReferences();
  *status = frame->error.status;
  return status;
}
