// The record a command travels in through the element tree (HandleCommand):
// the window message that carried it and the command identifier it names.
// The application frame fills it; elements read what they need.
#pragma once

#include <cstdint>

#include "platform/types/device_types.h"

struct CommandEvent {
  UINT message = 0;   // the window message (WM_COMMAND, WM_KEYDOWN, ...)
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  int32_t command = 0;  // the command identifier, 0 when the message names none
  // A key's code for the display manager, which reads its own entry of the
  // key record (Up and Down change the speed of automatic scrolling there);
  // -1 when the event carries none, and `command` stands for it.
  int32_t displayCode = -1;
  // A key names one code per element context (a text field reads Backspace
  // as a deletion where the reading text reads it as "back"): the record
  // and how to read it. Null: `command` is every element's code.
  const void* keyRecord = nullptr;
  uint32_t (*codeForContext)(const void* keyRecord, uint32_t context) = nullptr;
};

// The code an element of that context reads from the event.
inline int32_t ElementCode(const CommandEvent& event, uint32_t context) {
  if (event.keyRecord == nullptr || event.codeForContext == nullptr) return event.command;
  return static_cast<int32_t>(event.codeForContext(event.keyRecord, context));
}
