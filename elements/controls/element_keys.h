// The element contexts the form controls read their key codes from, and
// the codes they act on.
#pragma once

#include <cstdint>

#include "layout/elements/command_event.h"

inline constexpr uint32_t kButtonContext = 4;     // push buttons and check boxes
inline constexpr uint32_t kTextFieldContext = 5;  // text fields

inline constexpr int32_t kCaretLeftCode = 3;
inline constexpr int32_t kCaretRightCode = 4;
inline constexpr int32_t kCaretHomeCode = 17;
inline constexpr int32_t kCaretEndCode = 18;
inline constexpr int32_t kShiftFlag = 0x100;
inline constexpr int32_t kBackspaceCode = 19;
inline constexpr int32_t kDeleteCode = 20;
inline constexpr int32_t kActionCode = 23;
inline constexpr int32_t kClearCode = 24;
inline constexpr int32_t kCharacterCode = 25;
