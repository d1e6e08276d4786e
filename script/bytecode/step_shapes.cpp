// Step shapes (see step_shapes.h).
#include "script/bytecode/step_shapes.h"

#include "script/bytecode/instruction_set.h"
#include "script/values/atoms.h"

bool IsScriptComparisonOperator(uint32_t code) {
  switch (code) {
    case kOperatorLess:
    case kOperatorLessOrEqual:
    case kOperatorGreater:
    case kOperatorGreaterOrEqual:
    case kOperatorEqual:
    case kOperatorStrictEqual:
    case kOperatorNotEqual:
    case kOperatorStrictNotEqual:
      return true;
    default:
      return false;
  }
}

namespace {

// Reads words 0 to 7 of a nine-word run: word 1 is the name operand, word 4 the integer and word 8
// the jump target, so none of those three is checked. The caller must leave nine words.
bool IsCompareJump(const uint32_t* w) {
  return (w[0] == kWordPushNameString || w[0] == kWordPushAtom) && w[2] == kWordResolveName &&
         w[3] == kWordPushInteger && w[5] == kWordOperate && IsScriptComparisonOperator(w[6]) &&
         (w[7] == kWordJumpIfFalse || w[7] == kWordJumpIfTrue);
}

// Ten-word run with name operands at words 1 and 4 and the comparison operator at word 7. The
// target at word 9 is not read.
bool IsCompareVariablesJump(const uint32_t* w) {
  return (w[0] == kWordPushNameString || w[0] == kWordPushAtom) && w[2] == kWordResolveName &&
         (w[3] == kWordPushNameString || w[3] == kWordPushAtom) && w[5] == kWordResolveName &&
         w[6] == kWordOperate && IsScriptComparisonOperator(w[7]) &&
         (w[8] == kWordJumpIfFalse || w[8] == kWordJumpIfTrue);
}

// Word 6 is the operand of Return and must be 1.
bool IsLineReturnName(const uint32_t* w) {
  return w[0] == kWordLine && (w[2] == kWordPushNameString || w[2] == kWordPushAtom) &&
         w[4] == kWordResolveName && w[5] == kWordReturn && w[6] == 1;
}

// Only a PushAtom whose operand is the this atom qualifies; a PushNameString for the same name
// does not match.
bool IsThisMember(const uint32_t* w) {
  return w[0] == kWordPushAtom && w[1] == static_cast<uint32_t>(kAtom_this) &&
         w[2] == kWordResolveName && (w[3] == kWordPushNameString || w[3] == kWordPushAtom) &&
         w[5] == kWordOperate && w[6] == kOperatorMember;
}

}  // namespace

// Every word, operand words included, gets a shape. The first matching test wins, and each length
// check runs before its matcher so no read goes past count. For example, with count 12 and p 4,
// eight words remain, fewer than nine, so p stays general.
void FindScriptStepShapes(const uint32_t* code, uint32_t count, uint8_t* shapes) {
  for (uint32_t p = 0; p < count; ++p) {
    uint8_t shape = kScriptStepGeneral;
    if (count - p >= kScriptCompareJumpWords && IsCompareJump(code + p)) {
      shape = kScriptStepCompareJump;
    } else if (count - p >= kScriptCompareJumpWords + 2 && code[p] == kWordLine &&
               IsCompareJump(code + p + 2)) {
      // The Line mark takes two words, so the compare run is tested at p + 2.
      shape = kScriptStepLineCompareJump;
    } else if (count - p >= kScriptCompareVariablesJumpWords && IsCompareVariablesJump(code + p)) {
      shape = kScriptStepCompareVariablesJump;
    } else if (count - p >= kScriptCompareVariablesJumpWords + 2 && code[p] == kWordLine &&
               IsCompareVariablesJump(code + p + 2)) {
      shape = kScriptStepLineCompareVariablesJump;
    } else if (count - p >= kScriptLineReturnNameWords && IsLineReturnName(code + p)) {
      shape = kScriptStepLineReturnName;
    } else if (count - p >= kScriptThisMemberWords && IsThisMember(code + p)) {
      shape = kScriptStepThisMember;
    } else if (count - p >= kScriptThisMemberWords + 2 && code[p] == kWordLine &&
               IsThisMember(code + p + 2)) {
      shape = kScriptStepLineThisMember;
    }
    shapes[p] = shape;
  }
}
