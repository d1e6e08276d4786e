// FormatMessageW for the system's own messages: the text the device gives
// for an error code, so that a failure can be told in the system's words
// (a save on a full disk says the disk is full).
#pragma once

#include "platform/types/device_types.h"

constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;

// Only FORMAT_MESSAGE_FROM_SYSTEM (with or without IGNORE_INSERTS) into the
// caller's buffer of `size` characters: the message of `messageId` ended by
// a zero, its length answered; 0 with ERROR_MR_MID_NOT_FOUND for a code
// that has no text here, ERROR_INSUFFICIENT_BUFFER when it does not fit,
// ERROR_INVALID_PARAMETER for other flags or no buffer. The language is
// ignored (the texts are English).
DWORD FormatMessageW(DWORD flags, const void* source, DWORD messageId, DWORD languageId, WCHAR* buffer, DWORD size,
                     void* arguments);
