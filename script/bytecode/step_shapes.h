// Step shapes: runs of instructions that the run loop takes as one step,
// found once per script (CompiledScript::StepShapes) so that the loop need
// not compare the words of a run each time it comes to it. A shape says only
// what the words are; whether the step can be taken is decided when it runs
// (the values, the site's memo, the room left in the grant), and the loop
// takes the words one at a time when it cannot.
#pragma once

#include <cstdint>

// No shape: the words are taken as they come.
inline constexpr uint8_t kScriptStepGeneral = 0;
// A variable compared with an integer literal and a conditional jump on
// the answer (`i < count` of a loop):
//   PushNameString/PushAtom k; ResolveName; PushInteger i;
//   Operate <comparison>; JumpIfFalse/JumpIfTrue target
// nine words, five instructions.
inline constexpr uint8_t kScriptStepCompareJump = 1;
inline constexpr uint32_t kScriptCompareJumpWords = 9;
inline constexpr uint32_t kScriptCompareJumpInstructions = 5;
// The same as the first statement of a line (`if (n < 2)`), the line mark
// before it: eleven words, six instructions.
inline constexpr uint8_t kScriptStepLineCompareJump = 3;
// Two variables compared and a conditional jump on the answer:
//   PushNameString/PushAtom k; ResolveName; PushNameString/PushAtom l;
//   ResolveName; Operate <comparison>; JumpIfFalse/JumpIfTrue target
// ten words, six instructions; and as the first statement of a line
// (`if (y < x)`), the line mark before it: twelve words, seven
// instructions.
inline constexpr uint8_t kScriptStepCompareVariablesJump = 4;
inline constexpr uint32_t kScriptCompareVariablesJumpWords = 10;
inline constexpr uint32_t kScriptCompareVariablesJumpInstructions = 6;
inline constexpr uint8_t kScriptStepLineCompareVariablesJump = 5;

// `return name;` as the statement of a line:
//   Line n; PushNameString/PushAtom k; ResolveName; Return 1
// seven words, four instructions.
inline constexpr uint8_t kScriptStepLineReturnName = 2;
inline constexpr uint32_t kScriptLineReturnNameWords = 7;
inline constexpr uint32_t kScriptLineReturnNameInstructions = 4;

// A member of the this-value by a name literal (`this.size`), the last
// two shapes (the run loop tells them by that):
//   PushAtom this; ResolveName; PushNameString/PushAtom k; Operate .
// seven words, four instructions; and as the first statement of a line
// (`return this.side * this.side`), the line mark before it: nine words,
// five instructions.
inline constexpr uint8_t kScriptStepThisMember = 6;
inline constexpr uint32_t kScriptThisMemberWords = 7;
inline constexpr uint32_t kScriptThisMemberInstructions = 4;
inline constexpr uint8_t kScriptStepLineThisMember = 7;

// Whether the operator code compares two values into a boolean (< <= > >=
// == != === !==).
bool IsScriptComparisonOperator(uint32_t code);

// Writes the shape of every word of code[0, count) into shapes[0, count).
void FindScriptStepShapes(const uint32_t* code, uint32_t count, uint8_t* shapes);
