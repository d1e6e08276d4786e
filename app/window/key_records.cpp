// The key records, the key-down table, the keypad map and the edit keys.
#include "app/window/key_records.h"

#include "platform/input/virtual_keys.h"

namespace {

// Columns: the element contexts 0-11 (see key_records.h).
namespace code_table {
using enum ElementKeyCode;
// Rows follow KeyRecordId's order, since KeyRecord indexes by its value. Each row holds one code
// per element context, which CodeForContext reads. Enter gives kRunCommand in context 0 and
// kActivate in context 1, and Space gives kTypedCharacter in context 3.
constexpr KeyCodeRecord kRecords[static_cast<uint32_t>(KeyRecordId::kCount)] = {
    // up, jog wheel follows links
    {{kPreviousField, kPreviousField, kUp, kFaster, kPreviousField, kPreviousItem,
      kPreviousItem, kPreviousItem, kPreviousField, kPreviousField, kUp, kUp}},
    // up
    {{kPrevious, kPrevious, kUp, kFaster, kPrevious, kPreviousItem,
      kPreviousItem, kPreviousItem, kPreviousField, kPreviousField, kUp, kUp}},
    // down, jog wheel follows links
    {{kNextField, kNextField, kDown, kSlower, kNextField, kNextItem,
      kNextItem, kNextItem, kNextField, kNextField, kDown, kDown}},
    // down
    {{kNext, kNext, kDown, kSlower, kNext, kNextItem,
      kNextItem, kNextItem, kNextField, kNextField, kDown, kDown}},
    // left
    {{kPrevious, kPrevious, kLeft, kSlower, kLeft, kLeft,
      kLeft, kLeft, kPrevious, kPrevious, kLeft, kLeft}},
    // right
    {{kNext, kNext, kRight, kFaster, kRight, kRight,
      kRight, kRight, kNext, kNext, kRight, kRight}},
    // Enter
    {{kRunCommand, kActivate, kActivate, kRunCommand, kActivate, kActivate,
      kActivate, kActivate, kActivate, kActivate, kRunCommand, kActivate}},
    // Space
    {{kNext, kNext, kNext, kTypedCharacter, kActivate, kTypedCharacter,
      kTypedCharacter, kTypedCharacter, kActivate, kTypedCharacter, kTypedCharacter, kActivate}},
    // Backspace
    {{kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kBackspace,
      kRunCommand, kRunCommand, kRunCommand, kBackspace, kRunCommand, kRunCommand}},
    // keypad 0
    {{kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kTypedCharacter,
      kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand}},
    // keypad 1
    {{kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kTypedCharacter,
      kRunCommand, kRunCommand, kRunCommand, kRunCommand, kUpLeft, kRunCommand}},
    // keypad 2
    {{kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kTypedCharacter,
      kRunCommand, kRunCommand, kRunCommand, kRunCommand, kUp, kRunCommand}},
    // keypad 3
    {{kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kTypedCharacter,
      kRunCommand, kRunCommand, kRunCommand, kRunCommand, kUpRight, kRunCommand}},
    // keypad 4
    {{kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kTypedCharacter,
      kRunCommand, kRunCommand, kRunCommand, kRunCommand, kLeft, kRunCommand}},
    // keypad 5
    {{kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter,
      kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter, kRunCommand, kTypedCharacter}},
    // keypad 6
    {{kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter,
      kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter, kRight, kTypedCharacter}},
    // keypad 7
    {{kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter,
      kTypedCharacter, kTypedCharacter, kTypedCharacter, kTypedCharacter, kDownLeft, kTypedCharacter}},
    // keypad 8
    {{kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kTypedCharacter,
      kRunCommand, kRunCommand, kRunCommand, kRunCommand, kDown, kRunCommand}},
    // keypad 9
    {{kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kTypedCharacter,
      kRunCommand, kRunCommand, kRunCommand, kRunCommand, kDownRight, kRunCommand}},
    // keypad star
    {{kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kTypedCharacter,
      kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand}},
    // keypad hash
    {{kRunCommand, kRunCommand, kRunCommand, kRunCommand, kRunCommand, kTypedCharacter,
      kRunCommand, kRunCommand, kRunCommand, kRunCommand, kNone, kRunCommand}},
    // minus
    {{kRunCommand, kRunCommand, kRunCommand, kSlower, kRunCommand, kTypedCharacter,
      kRunCommand, kRunCommand, kRunCommand, kRunCommand, kNone, kRunCommand}},
    // plus
    {{kRunCommand, kRunCommand, kRunCommand, kFaster, kRunCommand, kTypedCharacter,
      kRunCommand, kRunCommand, kRunCommand, kRunCommand, kNone, kRunCommand}},
};
}  // namespace code_table

// Contexts 0-9 and 11 take the row's command; the picture view (10) its own.
namespace command_table {
using enum CommandId;
// Rows follow KeyCommandRecordId's order. They are read only for commands built with
// kCommandIsRecord, which are the keypad 0, minus and plus keys; plus, for instance, gives
// kTextLarger in context 0 and kZoomIn in context 10.
constexpr KeyCommandRecord kRecords[static_cast<uint32_t>(KeyCommandRecordId::kCount)] = {
    // keypad 0
    {{kToggleAutoScroll, kToggleAutoScroll, kToggleAutoScroll, kToggleAutoScroll, kToggleAutoScroll, kToggleAutoScroll,
      kToggleAutoScroll, kToggleAutoScroll, kToggleAutoScroll, kToggleAutoScroll, kZoomOut, kToggleAutoScroll}},
    // minus
    {{kTextSmaller, kTextSmaller, kTextSmaller, kTextSmaller, kTextSmaller, kTextSmaller,
      kTextSmaller, kTextSmaller, kTextSmaller, kTextSmaller, kZoomOut, kTextSmaller}},
    // plus
    {{kTextLarger, kTextLarger, kTextLarger, kTextLarger, kTextLarger, kTextLarger,
      kTextLarger, kTextLarger, kTextLarger, kTextLarger, kZoomIn, kTextLarger}},
};
}  // namespace command_table

// The record's address as an integer, kept in a UiCommand's value or command and cast back by
// CodeForContext or CommandForContext. An id out of range gives 0, which they read as no code or
// no command.
uintptr_t RecordValue(KeyRecordId id) { return reinterpret_cast<uintptr_t>(KeyRecord(id)); }
uintptr_t RecordValue(KeyCommandRecordId id) { return reinterpret_cast<uintptr_t>(KeyCommands(id)); }

// A code with the Shift or Control bit stands for no name of its own.
UiCommand PlainVariant(uint32_t code, CommandId command = CommandId::kNone, uint32_t character = 0) {
  UiCommand c;
  // With kind 0, value is the code itself and command the command id itself, the same in every
  // context.
  c.kind = 0;
  c.value = code;
  c.command = ToUint(command);
  c.character = character;
  return c;
}

// Plain names a code by its enum; PlainVariant takes a raw number so that modifier bits can be
// added to it.
UiCommand Plain(ElementKeyCode code, CommandId command = CommandId::kNone, uint32_t character = 0) {
  return PlainVariant(ToUint(code), command, character);
}

UiCommand WithRecord(KeyRecordId id, CommandId command, uint32_t character) {
  UiCommand c;
  // Only the code is a record here; the command stays one id for every context.
  c.kind = kValueIsRecord;
  c.value = RecordValue(id);
  c.command = ToUint(command);
  c.character = character;
  return c;
}

}  // namespace

const KeyCodeRecord* KeyRecord(KeyRecordId id) {
  const uint32_t i = static_cast<uint32_t>(id);
  // Ids at or past kCount give null.
  return i < static_cast<uint32_t>(KeyRecordId::kCount) ? &code_table::kRecords[i] : nullptr;
}

const KeyCommandRecord* KeyCommands(KeyCommandRecordId id) {
  const uint32_t i = static_cast<uint32_t>(id);
  return i < static_cast<uint32_t>(KeyCommandRecordId::kCount) ? &command_table::kRecords[i] : nullptr;
}

ElementKeyCode CodeForContext(const UiCommand& command, uint32_t context) {
  // The Space record gives kActivate in context 4 and kTypedCharacter in context 3. A context at
  // or past kElementContexts, or a null record, gives kNone.
  if ((command.kind & kValueIsRecord) == 0) return static_cast<ElementKeyCode>(command.value);
  const auto* record = reinterpret_cast<const KeyCodeRecord*>(command.value);
  return record != nullptr && context < kElementContexts ? record->codes[context] : ElementKeyCode::kNone;
}

CommandId CommandForContext(const UiCommand& command, uint32_t context) {
  // The minus record gives kZoomOut in context 10 and kTextSmaller in context 0.
  if ((command.kind & kCommandIsRecord) == 0) return static_cast<CommandId>(command.command);
  const auto* record = reinterpret_cast<const KeyCommandRecord*>(command.command);
  return record != nullptr && context < kElementContexts ? record->commands[context] : CommandId::kNone;
}

// Only the low two bits of orientation count, so 5 turns as 1. Direction 2 with orientation 3
// reads the row {2, 1, 4, 3} and gives 1.
uint32_t TurnDirection(uint32_t direction, uint32_t orientation) {
  // Rows: orientation; columns: up, down, left, right.
  static constexpr uint32_t kTurned[4][4] = {
      {1, 2, 3, 4},  // upright
      {3, 4, 2, 1},  // turned 270 degrees
      {4, 3, 1, 2},  // turned 90 degrees
      {2, 1, 4, 3},  // upside down
  };
  // Values outside 1-4 are not directions and pass through unchanged.
  if (direction < 1 || direction > 4) return direction;
  return kTurned[orientation & 3][direction - 1];
}

// A key it does not list returns false and leaves out unchanged; every listed key fills out and
// returns true.
bool BuildKeyDownCommand(uint32_t virtualKey, const KeyState& state, UiCommand* out) {
  switch (virtualKey) {
    // The record gives kRunCommand, and so kBack, in contexts 0-4, 6-8, 10 and 11, and kBackspace
    // in contexts 5 and 9.
    case VK_BACK:
      *out = WithRecord(KeyRecordId::kBackspace, CommandId::kBack, 0);
      return true;
    case VK_TAB:
      *out = Plain(state.shift ? ElementKeyCode::kPreviousField : ElementKeyCode::kNextField);
      return true;
    // Enter carries the full-screen command only when the state asks for it. Otherwise a context
    // whose record says kRunCommand gets no command.
    case VK_RETURN:
      *out = WithRecord(KeyRecordId::kEnter,
                        state.actionKeyTogglesFullScreen ? CommandId::kToggleFullScreen : CommandId::kNone, 0);
      return true;
    case VK_ESCAPE:
      *out = Plain(ElementKeyCode::kCancel);
      return true;
    // The space character travels with the record for the contexts that read it as typed.
    case VK_SPACE:
      *out = WithRecord(KeyRecordId::kSpace, CommandId::kNone, ' ');
      return true;
    case VK_PRIOR:
      *out = Plain(ElementKeyCode::kPrevious);
      return true;
    case VK_NEXT:
      *out = Plain(ElementKeyCode::kNext);
      return true;
    case VK_END:
      *out = Plain(state.shift ? ElementKeyCode::kShiftEnd : ElementKeyCode::kEnd);
      return true;
    case VK_HOME:
      *out = Plain(state.shift ? ElementKeyCode::kShiftHome : ElementKeyCode::kHome);
      return true;
    case VK_DELETE:
      *out = Plain(ElementKeyCode::kDelete);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      // VK_LEFT, VK_UP, VK_RIGHT and VK_DOWN are consecutive, so the key minus VK_LEFT indexes
      // this table. The turn by orientation comes before the modifier test, so modified arrows are
      // turned too.
      static constexpr ElementKeyCode kDirection[4] = {ElementKeyCode::kLeft, ElementKeyCode::kUp,
                                                       ElementKeyCode::kRight, ElementKeyCode::kDown};
      const auto turned =
          static_cast<ElementKeyCode>(TurnDirection(ToUint(kDirection[virtualKey - VK_LEFT]), state.orientation));
      if (state.shift || state.control) {
        *out = PlainVariant(ToUint(turned) + (state.control ? kElementKeyCodeControl : kElementKeyCodeShift));
        return true;
      }
      // Up and down take the link-following rows when the state asks for them; any other turned
      // value falls to the right row.
      KeyRecordId id = KeyRecordId::kLeft;
      switch (turned) {
        case ElementKeyCode::kUp:
          id = state.jogWheelFollowsLinks ? KeyRecordId::kUpFollowLinks : KeyRecordId::kUp;
          break;
        case ElementKeyCode::kDown:
          id = state.jogWheelFollowsLinks ? KeyRecordId::kDownFollowLinks : KeyRecordId::kDown;
          break;
        case ElementKeyCode::kLeft:
          id = KeyRecordId::kLeft;
          break;
        default:
          id = KeyRecordId::kRight;
          break;
      }
      *out = WithRecord(id, CommandId::kNone, 0);
      return true;
    }
    default:
      return false;
  }
}

// Action 3 gives add note and 7 gives copy; 12, past the table, gives the menu.
CommandId SelectionActionCommand(uint32_t action) {
  // By the default selection action 0-9; the others open the menu.
  static constexpr CommandId kByAction[10] = {
      CommandId::kSelectionActionMenu,   CommandId::kSelectionActionHighlight, CommandId::kSelectionActionLookup,
      CommandId::kSelectionActionAddNote, CommandId::kSelectionActionModify,   CommandId::kSelectionActionMenu,
      CommandId::kSelectionActionMenu,   CommandId::kSelectionActionCopy,      CommandId::kSelectionActionMenu,
      CommandId::kSelectionActionMenu};
  return action < 10 ? kByAction[action] : CommandId::kSelectionActionMenu;
}

UiCommand BuildKeypadCommand(uint32_t character, uint32_t defaultSelectionAction) {
  switch (character) {
    case '1': return WithRecord(KeyRecordId::kKeypad1, CommandId::kLibrary, character);
    case '2': return WithRecord(KeyRecordId::kKeypad2, CommandId::kAnnotations, character);
    case '3': return WithRecord(KeyRecordId::kKeypad3, CommandId::kFirstPage, character);
    case '4': return WithRecord(KeyRecordId::kKeypad4, CommandId::kTextLarger, character);
    case '5': return WithRecord(KeyRecordId::kKeypad5, CommandId::kZoomIn, character);
    case '6': return WithRecord(KeyRecordId::kKeypad6, CommandId::kNone, character);
    case '7': return WithRecord(KeyRecordId::kKeypad7, CommandId::kNone, character);
    case '8': return WithRecord(KeyRecordId::kKeypad8, CommandId::kOptions, character);
    // The command here depends on the default selection action: '9' with action 7 carries copy.
    // '6' and '7' carry no command.
    case '9': return WithRecord(KeyRecordId::kKeypad9, SelectionActionCommand(defaultSelectionAction), character);
    case '*': return WithRecord(KeyRecordId::kKeypadStar, CommandId::kToggleFullScreen, character);
    case '#': return WithRecord(KeyRecordId::kKeypadHash, CommandId::kNextOrientation, character);
    // These three take both records, so their command also changes with the context: in context
    // 10, '-' zooms out instead of making text smaller.
    case '0':
    case '-':
    case '+': {
      UiCommand c;
      c.kind = kValueIsRecord | kCommandIsRecord;
      const bool zero = character == '0';
      const bool minus = character == '-';
      c.value = RecordValue(zero ? KeyRecordId::kKeypad0 : minus ? KeyRecordId::kMinus : KeyRecordId::kPlus);
      c.command = RecordValue(zero    ? KeyCommandRecordId::kKeypad0
                              : minus ? KeyCommandRecordId::kMinus
                                      : KeyCommandRecordId::kPlus);
      c.character = character;
      return c;
    }
    default:
      // Any other character becomes typed input in every context and is carried as itself.
      return Plain(ElementKeyCode::kTypedCharacter, CommandId::kNone, character);
  }
}

// True sets code and takes the key away from the box; false leaves the key to the box. The caret
// is the selection's start.
bool EditBoxKeyCode(uint32_t virtualKey, bool shift, uint32_t caret, uint32_t textLength, bool selectionEmpty,
                    ElementKeyCode* code) {
  switch (virtualKey) {
    case VK_TAB: *code = shift ? ElementKeyCode::kPreviousField : ElementKeyCode::kNextField; return true;
    // Enter becomes kActivate here, and EditProcedure adds the full-screen command when no element
    // takes it.
    case VK_RETURN: *code = ElementKeyCode::kActivate; return true;
    case VK_ESCAPE: *code = ElementKeyCode::kCancel; return true;
    case VK_PRIOR: *code = ElementKeyCode::kPrevious; return true;
    case VK_NEXT: *code = ElementKeyCode::kNext; return true;
    case VK_LEFT:
      // Left leaves the box only from position 0; anywhere else the box moves its own caret.
      if (caret != 0) return false;
      *code = ElementKeyCode::kPrevious;
      return true;
    // Up and Down leave the box wherever the caret is.
    case VK_UP: *code = ElementKeyCode::kPreviousField; return true;
    case VK_RIGHT:
      // Right leaves only at the end with nothing selected. With a text of 5 and the caret at 5 it
      // leaves, but a selection from 2 to 5 starts at 2, so the key stays in the box.
      if (caret < textLength || !selectionEmpty) return false;
      *code = ElementKeyCode::kRight;
      return true;
    case VK_DOWN: *code = ElementKeyCode::kNextField; return true;
    default: return false;
  }
}

bool EditBoxSwallowsChar(uint32_t character) {
  // Ctrl+F, Tab, Enter and Escape as characters.
  return character == 6 || character == '\t' || character == '\r' || character == 27;
}
