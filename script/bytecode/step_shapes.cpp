// Step shapes (see step_shapes.h).
#include "script/bytecode/step_shapes.h"

#include "script/bytecode/instruction_set.h"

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

bool IsLineCompareJump(const uint32_t* w) {
  return w[0] == kWordLine && (w[2] == kWordPushNameString || w[2] == kWordPushAtom) &&
         w[4] == kWordResolveName && w[5] == kWordPushInteger && w[7] == kWordOperate &&
         IsScriptComparisonOperator(w[8]) && (w[9] == kWordJumpIfFalse || w[9] == kWordJumpIfTrue);
}

bool IsLineReturnName(const uint32_t* w) {
  return w[0] == kWordLine && (w[2] == kWordPushNameString || w[2] == kWordPushAtom) &&
         w[4] == kWordResolveName && w[5] == kWordReturn && w[6] == 1;
}

}  // namespace

void FindScriptStepShapes(const uint32_t* code, uint32_t count, uint8_t* shapes) {
  for (uint32_t p = 0; p < count; ++p) {
    uint8_t shape = kScriptStepGeneral;
    if (count - p >= kScriptLineCompareJumpWords && IsLineCompareJump(code + p)) {
      shape = kScriptStepLineCompareJump;
    } else if (count - p >= kScriptLineReturnNameWords && IsLineReturnName(code + p)) {
      shape = kScriptStepLineReturnName;
    }
    shapes[p] = shape;
  }
}
