// The action table's rows.
#include "app/commands/action_table.h"

#include "foundation/language/string_ids.h"

namespace {
// Puts the icon number in the high 16 bits and the string id in the low 16; for example, Pack(151,
// kStringLibrary) is (151 << 16) | kStringLibrary. The two stay apart only while the string id
// fits in 16 bits.
constexpr uint32_t Pack(uint32_t icon, uint32_t stringId) { return (icon << 16) | stringId; }
}  // namespace

// The second value of each row is a single bit, 0x1 through 0x10000, with no bit used twice across
// the 17 rows.
const ActionRow kActionTable[kActionTableRows] = {
    {Pack(151, kStringLibrary), 0x8, 0},
    {Pack(179, kStringProperties), 0x4000, 1},
    {Pack(127, kStringAnnotations), 0x800, 15},
    {Pack(149, kStringEbookStore), 0x200, 9},
    {Pack(154, kStringTableOfContents), 0x4, 24},
    {Pack(152, kStringOrientateScreen), 0x10, 74},
    {Pack(153, kStringAutoscroll), 0x20, 82},
    {Pack(200, kStringFindEllipsis), 0x400, 4},
    {Pack(201, kStringFindNext), 0x10000, 113},
    {Pack(150, kStringFontSize), 0x2, 11},
    {Pack(202, kStringAddBookmark), 0x1000, 16},
    {Pack(197, kStringPrev), 0x100, 67},
    {Pack(198, kStringNext), 0x80, 66},
    {Pack(199, kStringFullscreen), 0x40, 55},
    {Pack(205, kStringOptions), 0x2000, 6},
    {Pack(155, kStringBack), 0x1, 23},
    {Pack(208, kStringForward), 0x8000, 22},
};

// Returns the first row whose action bit equals the argument exactly, so a value with several bits
// set matches nothing. For example, 0x10 yields 74. On no match it returns false and leaves
// *command untouched.
bool CommandForAction(uint32_t actionBit, uint32_t* command) {
  for (const ActionRow& row : kActionTable) {
    if (row.actionBit == actionBit) {
      *command = row.command;
      return true;
    }
  }
  return false;
}
